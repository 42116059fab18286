#include "archive/Widgets.h"

#include "shell/kit/FocusOutline.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>

namespace archive {

namespace {

// Keys that only move the cursor, select or copy: they leave the sheet as
// it is, so no guard answers them.
bool changesNothing(const QKeyEvent *e)
{
    using K = QKeySequence;
    static const K::StandardKey keys[] = {
        K::Copy, K::SelectAll, K::Deselect,
        K::MoveToNextChar, K::MoveToPreviousChar, K::MoveToNextWord, K::MoveToPreviousWord,
        K::MoveToNextLine, K::MoveToPreviousLine, K::MoveToNextPage, K::MoveToPreviousPage,
        K::MoveToStartOfLine, K::MoveToEndOfLine, K::MoveToStartOfBlock, K::MoveToEndOfBlock,
        K::MoveToStartOfDocument, K::MoveToEndOfDocument,
        K::SelectNextChar, K::SelectPreviousChar, K::SelectNextWord, K::SelectPreviousWord,
        K::SelectNextLine, K::SelectPreviousLine, K::SelectNextPage, K::SelectPreviousPage,
        K::SelectStartOfLine, K::SelectEndOfLine, K::SelectStartOfBlock, K::SelectEndOfBlock,
        K::SelectStartOfDocument, K::SelectEndOfDocument};
    for (K::StandardKey key : keys)
        if (e->matches(key))
            return true;
    return false;
}

bool isModifierAlone(const QKeyEvent *e)
{
    switch (e->key()) {
    case Qt::Key_Shift: case Qt::Key_Control: case Qt::Key_Alt: case Qt::Key_Meta:
    case Qt::Key_AltGr: case Qt::Key_CapsLock: case Qt::Key_NumLock:
        return true;
    default:
        return false;
    }
}

// A key that writes a visible character (not Escape, Return or Backspace,
// whose texts are control characters).
bool typesCharacter(const QKeyEvent *e)
{
    if (e->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))
        return false;
    const QString text = e->text();
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isPrint(); });
}

} // namespace

// ---- FieldBox ------------------------------------------------------------

FieldBox::FieldBox(Field field, bool multiLine, QWidget *parent)
    : QPlainTextEdit(parent), m_field(field), m_dataField(fieldName(field)), m_multiLine(multiLine)
{
    setObjectName(QStringLiteral("txtfields(%1)").arg(indexOf(field)));
    setReadOnly(true);
    // Read-only, yet the keyboard moves the cursor and selects, to copy.
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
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
    m_pressedAt = e->position().toPoint();
    QPlainTextEdit::mousePressEvent(e);
    e->accept();
}

void FieldBox::mouseReleaseEvent(QMouseEvent *e)
{
    const bool click = m_click.release(e);
    QPlainTextEdit::mouseReleaseEvent(e);
    e->accept();
    // Dragging over the text to select it, for copying, is no click.
    const bool selected = textCursor().hasSelection()
                          && (e->position().toPoint() - m_pressedAt).manhattanLength()
                                 >= QApplication::startDragDistance();
    if (click && !selected)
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
    // Modifier keys alone are not key strokes of their own, and moving on
    // is not touching the sheet.
    if (isModifierAlone(e) || e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab) {
        QPlainTextEdit::keyPressEvent(e);
        return;
    }
    // The box's menu from the keyboard: the menu key opens it by itself,
    // Shift+F10 here.
    if (e->key() == Qt::Key_Menu || (e->key() == Qt::Key_F10 && e->modifiers() == Qt::ShiftModifier)) {
        e->accept();
        if (e->key() == Qt::Key_F10) {
            const QPoint at = cursorRect().center();
            QContextMenuEvent menu(QContextMenuEvent::Keyboard, at, viewport()->mapToGlobal(at), e->modifiers());
            QCoreApplication::sendEvent(viewport(), &menu);
        }
        return;
    }
    if (changesNothing(e)) {
        QPlainTextEdit::keyPressEvent(e);
        return;
    }
    const bool character = typesCharacter(e);
    // The guards answer, and the key goes no further: not into the box,
    // nor to the window (Escape does not leave it).
    e->accept();
    emit keyDown(m_field);
    if (character)
        emit keyTyped(m_field);
}

void FieldBox::focusInEvent(QFocusEvent *e)
{
    m_showsFocus = shell::showsFocusAfter(e->reason(), m_showsFocus);
    QPlainTextEdit::focusInEvent(e);
    viewport()->update();
}

void FieldBox::focusOutEvent(QFocusEvent *e)
{
    // Leaving for another window keeps the outline for the return.
    if (e->reason() != Qt::ActiveWindowFocusReason && e->reason() != Qt::PopupFocusReason)
        m_showsFocus = false;
    QPlainTextEdit::focusOutEvent(e);
    viewport()->update();
}

void FieldBox::paintEvent(QPaintEvent *e)
{
    QPlainTextEdit::paintEvent(e);
    if (m_showsFocus && hasFocus())
        shell::paintFocusOutline(viewport());
}

void FieldBox::scrollContentsBy(int dx, int dy)
{
    QPlainTextEdit::scrollContentsBy(dx, dy);
    // Scrolling moves the pixels drawn, the outline with them: drawn anew.
    if (m_showsFocus && hasFocus())
        viewport()->update();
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
