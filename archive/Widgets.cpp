#include "archive/Widgets.h"

#include "platform/jet/DataSource.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>

namespace archive {

// ---- FieldBox ------------------------------------------------------------

FieldBox::FieldBox(int index, const QString &dataField, bool multiLine, QWidget *parent)
    : QPlainTextEdit(parent), m_index(index), m_dataField(dataField), m_multiLine(multiLine)
{
    setObjectName(QStringLiteral("txtfields(%1)").arg(index));
    setReadOnly(true);
    setTabChangesFocus(true);
    setUndoRedoEnabled(false);
    viewport()->setMouseTracking(true);
    setMouseTracking(true);
    if (multiLine) {
        setLineWrapMode(QPlainTextEdit::WidgetWidth);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    } else {
        setLineWrapMode(QPlainTextEdit::NoWrap);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        document()->setDocumentMargin(2);
    }
}

void FieldBox::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    QString shown = text;
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    if (!m_multiLine)
        shown.replace(QLatin1Char('\n'), QLatin1Char(' '));
    setPlainText(shown);
}

void FieldBox::mousePressEvent(QMouseEvent *e)
{
    m_click.press(e);
    QPlainTextEdit::mousePressEvent(e);
    e->accept();
}

void FieldBox::mouseReleaseEvent(QMouseEvent *e)
{
    const bool click = m_click.release(e);
    QPlainTextEdit::mouseReleaseEvent(e);
    e->accept();
    if (click)
        emit clicked(m_index);
}

void FieldBox::mouseMoveEvent(QMouseEvent *e)
{
    QPlainTextEdit::mouseMoveEvent(e);
    e->accept();
    emit mouseMoved(m_index);
}

void FieldBox::keyPressEvent(QKeyEvent *e)
{
    // Modifier keys alone are not key strokes of their own.
    switch (e->key()) {
    case Qt::Key_Shift: case Qt::Key_Control: case Qt::Key_Alt: case Qt::Key_Meta:
    case Qt::Key_AltGr: case Qt::Key_CapsLock: case Qt::Key_NumLock:
        QPlainTextEdit::keyPressEvent(e);
        return;
    case Qt::Key_Tab: case Qt::Key_Backtab:
        QPlainTextEdit::keyPressEvent(e); // moving on is not touching the sheet
        return;
    default:
        break;
    }
    const bool typesCharacter = !e->text().isEmpty() && !(e->modifiers() & (Qt::ControlModifier | Qt::MetaModifier));
    emit keyDown(m_index);
    if (typesCharacter)
        emit keyTyped(m_index);
    // The box is read-only: the key changes nothing in it.
    QPlainTextEdit::keyPressEvent(e);
}

// ---- PlantList -----------------------------------------------------------

PlantList::PlantList(QWidget *parent) : QListWidget(parent)
{
    setObjectName(QStringLiteral("DBList1"));
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void PlantList::bind(jet::DataSource *source, const QString &listField)
{
    m_source = source;
    m_listField = listField;
}

void PlantList::Refresh()
{
    QStringList lines;
    if (m_source) {
        const jet::Recordset &rs = m_source->recordset();
        int column = -1;
        for (int i = 0; i < rs.fieldNames().size() && column < 0; ++i)
            if (rs.fieldNames().at(i).compare(m_listField, Qt::CaseInsensitive) == 0)
                column = i;
        if (column >= 0) {
            lines.reserve(rs.rows().size());
            for (const auto &row : rs.rows())
                lines << (column < row.size() && row[column] ? *row[column] : QString());
        }
    }
    if (lines == m_lines && count() == lines.size())
        return;
    // A new result: new lines, nothing highlighted, back at the top.
    m_lines = lines;
    setUpdatesEnabled(false);
    clear();
    addItems(lines);
    setUpdatesEnabled(true);
}

void PlantList::mouseReleaseEvent(QMouseEvent *e)
{
    QListWidget::mouseReleaseEvent(e);
    if (e->button() != Qt::LeftButton)
        return;
    const QListWidgetItem *item = itemAt(e->position().toPoint());
    emit clicked(item ? item->text() : QString());
}

void PlantList::mouseDoubleClickEvent(QMouseEvent *e)
{
    QListWidget::mouseDoubleClickEvent(e);
    if (e->button() == Qt::LeftButton)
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
    const int before = currentRow();
    QListWidget::keyPressEvent(e);
    if (currentRow() != before && currentItem())
        emit clicked(currentItem()->text());
}

// ---- PanelTextBox --------------------------------------------------------

QString PanelTextBox::text() const
{
    QString text = toPlainText();
    return text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
}

void PanelTextBox::setText(const QString &text)
{
    QString shown = text;
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    setPlainText(shown);
}

// ---- ClickSink -----------------------------------------------------------

bool ClickSink::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        if (auto *w = qobject_cast<QWidget *>(watched); w && w->isEnabled()) {
            event->accept();
            return true;
        }
        break;
    default:
        break;
    }
    return false;
}

} // namespace archive
