#pragma once
// Small controls of the windows: a picture box that shows a stored picture
// or a picture file and reports clicks and keys, and a caption label that
// takes its clicks for itself instead of passing them to the window
// beneath; and the helpers that give controls their design look.
#include "shell/kit/ClickTracker.h"

#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QWidget>

namespace shell {

class PictureBox : public QWidget {
    Q_OBJECT
public:
    explicit PictureBox(QWidget *parent);
    // A box at rect showing a stored picture, named for screen readers by
    // the picture's file name; see setStoredPicture.
    PictureBox(QWidget *parent, const QRect &rect, const QString &picture,
               const QSize &pictureSize = QSize());

    // A stored picture (resource): stretched to the box, or, when
    // pictureSize is given, drawn at that size from the top left corner
    // and clipped by the box.
    void setStoredPicture(const QString &resource, const QSize &pictureSize = QSize());
    QString picture() const { return m_picture; }

    // A box that serves as a button: Tab reaches it, an outline shows the
    // focus, and Return, Space or a screen reader's press click it. Other
    // keys are left to the window.
    bool pressable() const { return m_pressable; }
    void setPressable(bool pressable);
    void press();

    // Loads a picture file (a regular file only, never waited on) and
    // takes the picture's size; false (and nothing changed) when the file
    // is not a readable picture.
    bool loadPicture(const QString &path);
    // Shows a picture already read, at its own size.
    void showPicture(const QImage &image);
    void clearPicture();

signals:
    void clicked();
    void keyPressed(); // any key but a modifier alone, while the box has the focus

protected:
    void paintEvent(QPaintEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;

private:
    void paintPicture();

    bool m_pressable = false;
    bool m_showsFocus = false;
    QString m_picture;
    QSize m_pictureSize;
    QPixmap m_loaded;
    ClickTracker m_click;
};

class Caption : public QLabel {
    Q_OBJECT
public:
    Caption(QWidget *parent, const QRect &rect, const QString &text);

protected:
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
};

// A font as the windows name it, e.g. designFont("MS Sans Serif", 9.75, true);
// where the family is missing a metric-compatible one stands in.
QFont designFont(const QString &family, qreal points, bool bold = false, bool underline = false);

// The caption of a painted exit button: blanks, then "Uscita", white bold
// 9.75-point MS Sans Serif; the blanks push the word onto the second line.
void styleExitCaption(QLabel *label, int blanks);

// A picture file's bytes, as read from outside: a regular file only, at
// most this size.
inline constexpr qint64 kMaxPictureFileBytes = 64 * 1024 * 1024;
// The picture in bytes read from a file; null when they are no picture.
QImage decodePicture(const QByteArray &bytes);

// Shrinks the label's font until its one-line text fits its width (design
// sizes, so the fit holds at every scale).
void fitFontToWidth(QLabel *label, qreal smallestPoints = 7.0);

// Shows text on one line of a centred label that may reach past its
// window's edges, within the part that lies in the window: starting from
// font (of design size), the size shrinks down to smallestPoints, then the text is elided in
// the middle and the whole text becomes the tool tip.
void fitTextToShownPart(QLabel *label, const QString &text, QFont font, qreal smallestPoints = 7.0);

} // namespace shell
