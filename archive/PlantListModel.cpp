#include "archive/PlantListModel.h"

#include "platform/jet/DataSource.h"

namespace archive {

PlantListModel::PlantListModel(QObject *parent) : QAbstractListModel(parent) {}

void PlantListModel::bind(jet::DataSource *source, const QString &listField)
{
    if (m_source)
        disconnect(m_source, nullptr, this, nullptr);
    m_source = source;
    m_field = listField;
    if (m_source)
        connect(m_source, &jet::DataSource::refreshed, this, &PlantListModel::takeResult);
    takeResult();
}

void PlantListModel::takeResult()
{
    beginResetModel();
    m_rows = m_source ? m_source->recordset().RecordCount() : 0;
    m_read.clear();
    m_read.resize(m_rows);
    endResetModel();
}

int PlantListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

QVariant PlantListModel::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole)
        return QVariant();
    if (!index.isValid() || index.column() != 0)
        return QVariant();
    return line(index.row());
}

QString PlantListModel::line(int row) const
{
    if (row < 0 || row >= m_rows || !m_source)
        return QString();
    std::optional<QString> &text = m_read[row];
    if (!text)
        text = m_source->recordset().value(row, m_field).value_or(QString());
    return *text;
}

} // namespace archive
