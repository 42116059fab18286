#include "archive/Widgets.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace archive {

// ---- FieldBox ------------------------------------------------------------

FieldBox::FieldBox(Field field, bool multiLine, QWidget *parent)
    : QPlainTextEdit(parent), m_field(field), m_dataField(fieldName(field)), m_multiLine(multiLine)
{
    setObjectName(QStringLiteral("txtfields(%1)").arg(indexOf(field)));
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
        emit clicked(m_field);
}

void FieldBox::mouseMoveEvent(QMouseEvent *e)
{
    QPlainTextEdit::mouseMoveEvent(e);
    e->accept();
    emit mouseMoved(m_field);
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
    emit keyDown(m_field);
    if (typesCharacter)
        emit keyTyped(m_field);
    // The box is read-only: the key changes nothing in it.
    QPlainTextEdit::keyPressEvent(e);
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
