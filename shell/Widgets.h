#pragma once
// Small controls of the windows: a picture control that shows a stored
// picture and reports clicks, and a caption label that takes its clicks
// for itself instead of passing them to the window beneath.
#include "shell/ClickTracker.h"
#include <QLabel>
#include <QWidget>

namespace shell {

class PictureBox : public QWidget {
    Q_OBJECT
public:
    // stretch: scale the picture to the control; otherwise it keeps its
    // own size (pictureSize) from the top left corner and is clipped.
    PictureBox(QWidget *parent, const QRect &rect, const QString &picture,
               bool stretch = true, const QSize &pictureSize = QSize());
    QString picture() const { return m_picture; }

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;

private:
    QString m_picture;
    bool m_stretch;
    QSize m_pictureSize;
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

// The caption of a painted exit button: blanks, then "Uscita", white bold
// 9.75-point MS Sans Serif; the blanks push the word onto the second line.
void styleExitCaption(QLabel *label, int blanks);

// Shrinks the label's font until its one-line text fits its width.
void fitFontToWidth(QLabel *label, qreal smallestPoints = 7.0);

// A font as the windows name it, e.g. designFont("MS Sans Serif", 9.75, true).
QFont designFont(const QString &family, qreal points, bool bold = false, bool underline = false);

} // namespace shell
