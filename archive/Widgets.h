#pragma once
// The kinds of control the plant window is made of, beyond plain Qt ones:
// the field box showing a field of the current plant, the plant list bound
// to the plant source (PlantList.h), and the text-box element panel.
#include "archive/PlantList.h"
#include "archive/PlantRecord.h"
#include "shell/kit/ClickTracker.h"
#include <QPlainTextEdit>

namespace archive {

// A box of the plant sheet. It shows the text it was given; the sheet is
// display-only, so the box is read-only and reports keys, clicks and
// pointer moves to the window, which decides what they mean. Keys that
// only look, select or copy are the box's own and are not reported; every
// other key is reported and goes no further. Dragging over the text
// selects it and is no click. Reached from the keyboard, the box shows the
// focus outline.
class FieldBox : public QPlainTextEdit {
    Q_OBJECT
public:
    FieldBox(Field field, bool multiLine, QWidget *parent);

    Field field() const { return m_field; }
    QString dataField() const { return m_dataField; }

    // The text exactly as set (line ends included); single-line boxes draw
    // line breaks as blanks.
    QString text() const { return m_text; }
    void setText(const QString &text);

signals:
    void clicked(archive::Field field);
    void mouseMoved(archive::Field field);
    void keyDown(archive::Field field);
    void keyTyped(archive::Field field);

protected:
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
    void paintEvent(QPaintEvent *e) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    Field m_field;
    bool m_showsFocus = false;
    QPoint m_pressedAt;
    QString m_dataField;
    bool m_multiLine;
    QString m_text;
    shell::ClickTracker m_click;
};

// The multi-line text box of the ACQUA YANG panel: its text keeps CR LF
// line ends, as the stored text has them.
class PanelTextBox : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit PanelTextBox(QWidget *parent) : QPlainTextEdit(parent) {}
    QString text() const;
    void setText(const QString &text);
};

// Keeps clicks on a passive control (a label, a frame) from counting as a
// click on the window's surface, as long as the control is enabled.
class ClickSink : public QObject {
public:
    explicit ClickSink(QObject *parent) : QObject(parent) {}
    bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace archive
