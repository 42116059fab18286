/*
 * Implements the picture box, the caption label and the font helpers of the windows. A picture box
 * draws a pixmap loaded from a file when it holds one, and otherwise renders its stored picture
 * through the pictures module on every paint. Mouse presses and releases pass through the click
 * tracker, while keys become press() or keyPressed() depending on whether the box is pressable.
 * Places and fonts go through the window-scale helpers in design pixels and points. The fitting
 * helpers shrink a font in quarter-point steps before setting it.
 */
#include "shell/kit/Widgets.h"

#include "pictures/Pictures.h"
#include "platform/files/RegularFile.h"
#include "shell/kit/Accessibility.h"
#include "shell/kit/FocusOutline.h"
#include "shell/kit/DisplayScale.h"
#include "shell/kit/WindowScale.h"

#include <QBuffer>
#include <QImageReader>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace shell {

PictureBox::PictureBox(QWidget *parent) : QWidget(parent)
{
    installAccessibility();
}

PictureBox::PictureBox(QWidget *parent, const QRect &rect, const QString &picture,
                       const QSize &pictureSize)
    : QWidget(parent)
{
    installAccessibility();
    setGeometry(rect);
    // The accessible name is the part after the last slash, e.g. ":/pics/leaf.png" gives
    // "leaf.png".
    setAccessibleName(picture.section(QLatin1Char('/'), -1));
    setStoredPicture(picture, pictureSize);
}

void PictureBox::setStoredPicture(const QString &resource, const QSize &pictureSize)
{
    m_picture = resource;
    m_pictureSize = pictureSize;
    update();
}

bool PictureBox::loadPicture(const QString &path)
{
    // When the read fails or the bytes decode to a null image, m_loaded and the geometry stay as
    // they were.
    const files::FileRead file = files::readRegularFile(path, kMaxPictureFileBytes);
    const QImage image = file.ok() ? decodePicture(file.data) : QImage();
    if (image.isNull())
        return false;
    showPicture(image);
    return true;
}

void PictureBox::showPicture(const QImage &image)
{
    // A 200×100 image makes the box's design rectangle 200×100 at its old top-left corner, and
    // place() turns that into screen pixels through the window's factor.
    m_loaded = QPixmap::fromImage(image);
    // The picture's pixels are design pixels: at a larger scale it is
    // drawn larger.
    place(this, QRect(designPlace(this).topLeft(), image.size()));
    update();
}

QImage decodePicture(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // Applies the orientation stored in the image, so a rotated photo is shown upright; read()
    // returns a null image when the bytes are no picture.
    reader.setAutoTransform(true);
    return reader.read();
}

void PictureBox::clearPicture()
{
    // With no loaded pixmap, painting falls back to the stored picture.
    m_loaded = QPixmap();
    update();
}

void PictureBox::setPressable(bool pressable)
{
    m_pressable = pressable;
    // Only Tab gives the focus, so a mouse click never moves it here.
    setFocusPolicy(pressable ? Qt::TabFocus : Qt::NoFocus);
}

void PictureBox::press()
{
    // Key and screen-reader presses do nothing on a box that is not pressable or is disabled.
    if (m_pressable && isEnabled())
        emit clicked();
}

void PictureBox::paintEvent(QPaintEvent *)
{
    paintPicture();
    if (m_showsFocus && hasFocus())
        paintFocusOutline(this);
}

void PictureBox::paintPicture()
{
    QPainter painter(this);
    // The background is filled first, so transparent parts of the picture show the palette colour.
    if (autoFillBackground())
        painter.fillRect(rect(), palette().color(backgroundRole()));
    if (!m_loaded.isNull()) {
        // A pixmap already at the box's size is drawn pixel for pixel; only a stretched one is
        // smoothed.
        if (m_loaded.size() != size())
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawPixmap(rect(), m_loaded);
        return;
    }
    // A design pictureSize is turned into screen pixels; without one the picture fills the box.
    const QSize size = m_pictureSize.isValid() ? scale::toScreen(m_pictureSize, scaleOf(this)) : this->size();
    const QPixmap pixmap = pictures::render(m_picture, size, devicePixelRatioF());
    // A picture that renders to nothing leaves only the background.
    if (!pixmap.isNull())
        painter.drawPixmap(0, 0, pixmap);
}

void PictureBox::mousePressEvent(QMouseEvent *e)
{
    m_click.press(e);
    // Accepting the press keeps it from reaching the window beneath.
    e->accept();
}

void PictureBox::mouseReleaseEvent(QMouseEvent *e)
{
    // The tracker decides from the press and this release, given the box's own rectangle, whether
    // a click took place.
    const bool click = m_click.release(e, rect());
    e->accept();
    if (click)
        emit clicked();
}

void PictureBox::keyPressEvent(QKeyEvent *e)
{
    if (m_pressable) {
        if (isPressKey(e)) {
            e->accept();
            press();
        } else {
            // QWidget's handler ignores the key, so it travels on to the parent window.
            QWidget::keyPressEvent(e);
        }
        return;
    }
    switch (e->key()) {
    // A modifier key on its own is passed on, so it does not count as a key press of the box.
    case Qt::Key_Shift: case Qt::Key_Control: case Qt::Key_Alt: case Qt::Key_Meta:
    case Qt::Key_AltGr: case Qt::Key_CapsLock: case Qt::Key_NumLock:
        QWidget::keyPressEvent(e);
        return;
    default:
        e->accept();
        emit keyPressed();
    }
}

void PictureBox::focusInEvent(QFocusEvent *e)
{
    // Whether the outline shows depends on how the focus arrived and on whether it showed before.
    m_showsFocus = showsFocusAfter(e->reason(), m_showsFocus);
    QWidget::focusInEvent(e);
    update();
}

void PictureBox::focusOutEvent(QFocusEvent *e)
{
    // Losing the focus to another window or to a popup keeps the outline, so it is back when the
    // focus returns.
    if (e->reason() != Qt::ActiveWindowFocusReason && e->reason() != Qt::PopupFocusReason)
        m_showsFocus = false;
    QWidget::focusOutEvent(e);
    update();
}

Caption::Caption(QWidget *parent, const QRect &rect, const QString &text)
    : QLabel(text, parent)
{
    setGeometry(rect);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setWordWrap(true);
    // Plain text, so markup in the text is shown as written.
    setTextFormat(Qt::PlainText);
}

// Both handlers accept the event, so clicks on a caption never reach the window beneath.
void Caption::mousePressEvent(QMouseEvent *e) { e->accept(); }
void Caption::mouseReleaseEvent(QMouseEvent *e) { e->accept(); }

QFont designFont(const QString &family, qreal points, bool bold, bool underline)
{
    QFont font(family);
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setUnderline(underline);
    return font;
}

void styleExitCaption(QLabel *label, int blanks)
{
    label->setText(QString(blanks, QLatin1Char(' ')) + QStringLiteral("Uscita"));
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    label->setFont(designFont(QStringLiteral("MS Sans Serif"), 9.75, true));
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(pal);
}

// Both fit in design pixels and points, as the window was designed: the
// result is the same at every scale.
void fitFontToWidth(QLabel *label, qreal smallestPoints)
{
    QFont font = designFontOf(label);
    // A design width of 120 gives 116 pixels of room.
    const int room = designPlace(label).width() - 4;
    while (QFontMetrics(font).horizontalAdvance(label->text()) > room && font.pointSizeF() > smallestPoints)
        font.setPointSizeF(font.pointSizeF() - 0.25);
    setDesignFont(label, font);
}

void fitTextToShownPart(QLabel *label, const QString &text, QFont font, qreal smallestPoints)
{
    // The text is centred on the label's centre: the room is what lies in
    // the window on both sides of it.
    const QRect place = designPlace(label);
    const int centre = place.left() + place.width() / 2;
    const QWidget *window = label->parentWidget();
    // The window's width is divided by its factor to compare in design pixels; with no parent, the
    // window is taken to end at the label's right edge.
    const int windowWidth = window ? qRound(window->width() / scaleOf(window)) : place.right() + 1;
    // Example: label at design x −40 and width 200, window 400 wide: centre 60, half = min(60,
    // 340, 100) = 60, room 116.
    const int half = qMin(qMin(centre, windowWidth - centre), place.width() / 2);
    const int room = qMax(0, 2 * half - 4);
    while (QFontMetrics(font).horizontalAdvance(text) > room && font.pointSizeF() > smallestPoints)
        font.setPointSizeF(font.pointSizeF() - 0.25);
    setDesignFont(label, font);
    const QString shown = QFontMetrics(font).elidedText(text, Qt::ElideMiddle, room);
    label->setText(shown);
    // The tool tip carries the whole text only when it had to be shortened.
    label->setToolTip(shown == text ? QString() : text);
}

} // namespace shell
