#pragma once
// The plant list, bound to the data source, one line per row of
// its current result showing the Latin name, in result order. A view over
// PlantListModel: only the lines on screen are read and drawn.
#include <QListView>

namespace jet {
class DataSource;
}

namespace archive {

class PlantListModel;

class PlantList : public QListView {
    Q_OBJECT
public:
    explicit PlantList(QWidget *parent);

    void bind(jet::DataSource *source, const QString &listField);
    // Redraws the lines. A new result has already replaced them, with
    // nothing highlighted and the list at its top; the same result keeps
    // its highlighted line and scroll position.
    void redraw();

signals:
    // text: the line clicked (or reached with the movement keys), empty
    // for a click below the last line.
    void clicked(const QString &text);
    void doubleClicked();
    void keyPressed(); // a key that types a character

protected:
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    PlantListModel *m_model;
    // The release that ends a double click is not a click of its own.
    bool m_releaseEndsDoubleClick = false;
};

} // namespace archive
