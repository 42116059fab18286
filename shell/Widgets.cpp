#include "shell/Widgets.h"

#include "shell/DocumentView.h"
#include "shell/Pictures.h"

#include <QAbstractScrollArea>
#include <QMouseEvent>
#include <QPainter>
#include <QTextEdit>

namespace shell {

PictureBox::PictureBox(QWidget *parent, const QRect &rect, const QString &picture,
                       bool stretch, const QSize &pictureSize)
    : QWidget(parent), m_picture(picture), m_stretch(stretch), m_pictureSize(pictureSize)
{
    setGeometry(rect);
    setAccessibleName(picture.section(QLatin1Char('/'), -1));
}

void PictureBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (autoFillBackground())
        painter.fillRect(rect(), palette().color(backgroundRole()));
    const QSize size = m_stretch || !m_pictureSize.isValid() ? this->size() : m_pictureSize;
    const QPixmap pixmap = renderPicture(m_picture, size, devicePixelRatioF());
    if (!pixmap.isNull())
        painter.drawPixmap(0, 0, pixmap);
}

void PictureBox::mousePressEvent(QMouseEvent *e)
{
    m_click.press(e);
    e->accept();
}

void PictureBox::mouseReleaseEvent(QMouseEvent *e)
{
    const bool click = m_click.release(e, rect());
    e->accept();
    if (click)
        emit clicked();
}

Caption::Caption(QWidget *parent, const QRect &rect, const QString &text)
    : QLabel(text, parent)
{
    setGeometry(rect);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setWordWrap(true);
    setTextFormat(Qt::PlainText);
}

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

void fitFontToWidth(QLabel *label, qreal smallestPoints)
{
    QFont font = label->font();
    const int room = label->width() - 4;
    while (QFontMetrics(font).horizontalAdvance(label->text()) > room && font.pointSizeF() > smallestPoints)
        font.setPointSizeF(font.pointSizeF() - 0.25);
    label->setFont(font);
}

void prepareDocumentView(QWidget *view, const QColor &background, bool verticalScrollBar)
{
    if (auto *edit = qobject_cast<QTextEdit *>(view)) {
        edit->setReadOnly(true);
        edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        edit->setVerticalScrollBarPolicy(verticalScrollBar ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
        QPalette pal = edit->palette();
        pal.setColor(QPalette::Base, background);
        edit->setPalette(pal);
    }
}

} // namespace shell
