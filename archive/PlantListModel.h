#pragma once
// The lines of the plant list: one field of every row of the data
// source's current result, in result order. A line's text is read from
// the data source when the view first asks for it, so a result of ten
// thousand plants costs what the lines on screen cost.
#include <QAbstractListModel>
#include <QVector>
#include <optional>

namespace jet {
class DataSource;
}

namespace archive {

class PlantListModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit PlantListModel(QObject *parent = nullptr);

    // Follows the data source: every new result replaces the lines.
    void bind(jet::DataSource *source, const QString &listField);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    // The text of a line; empty text for a Null value or no such line.
    QString line(int row) const;

private:
    void takeResult();

    jet::DataSource *m_source = nullptr;
    QString m_field;
    int m_rows = 0;
    mutable QVector<std::optional<QString>> m_read; // lines read so far
};

} // namespace archive
