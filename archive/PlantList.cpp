#include "archive/PlantList.h"

#include "archive/PlantListModel.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <utility>

namespace archive {

PlantList::PlantList(QWidget *parent) : QListView(parent), m_model(new PlantListModel(this))
{
    setObjectName(QStringLiteral("DBList1"));
    // Every line has the height of the first: the view lays out ten
    // thousand lines without asking for their text.
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setModel(m_model);
}

void PlantList::bind(jet::DataSource *source, const QString &listField)
{
    m_model->bind(source, listField);
}

void PlantList::redraw()
{
    viewport()->update();
}

void PlantList::mousePressEvent(QMouseEvent *e)
{
    m_releaseEndsDoubleClick = false;
    QListView::mousePressEvent(e);
}

void PlantList::mouseReleaseEvent(QMouseEvent *e)
{
    QListView::mouseReleaseEvent(e);
    if (e->button() != Qt::LeftButton || std::exchange(m_releaseEndsDoubleClick, false))
        return;
    const QModelIndex line = indexAt(e->position().toPoint());
    emit clicked(line.isValid() ? m_model->line(line.row()) : QString());
}

void PlantList::mouseDoubleClickEvent(QMouseEvent *e)
{
    QListView::mouseDoubleClickEvent(e);
    if (e->button() != Qt::LeftButton)
        return;
    m_releaseEndsDoubleClick = true;
    emit doubleClicked();
}

void PlantList::keyPressEvent(QKeyEvent *e)
{
    const bool typesCharacter = !e->text().isEmpty() && e->key() != Qt::Key_Tab
                                && e->key() != Qt::Key_Backtab
                                && !(e->modifiers() & (Qt::ControlModifier | Qt::MetaModifier));
    if (typesCharacter) {
        // Any typed key shows the photo; the key itself is not used.
        e->accept();
        emit keyPressed();
        return;
    }
    const QModelIndex before = currentIndex();
    QListView::keyPressEvent(e);
    if (currentIndex() != before && currentIndex().isValid())
        emit clicked(m_model->line(currentIndex().row()));
}

} // namespace archive
