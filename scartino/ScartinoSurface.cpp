#include "ScartinoSurface.h"

#include "platform/component/Interfaces.h"

#include <QLabel>
#include <QPalette>

namespace scartino {

ScartinoSurface::ScartinoSurface(component::Unknown *owner, QWidget *parent)
    : QWidget(parent), m_owner(owner)
{
    m_owner->AddRef();
    setObjectName(QStringLiteral("Scartino"));
    setFixedSize(Width, Height);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    pal.setColor(QPalette::WindowText, QColor(255, 255, 0));
    setPalette(pal);

    QFont font = this->font();
    font.setPixelSize(11);
    const char *const letters[] = {"F", "I", "L", "E"};
    for (int i = 0; i < 4; ++i) {
        auto *label = new QLabel(QString::fromLatin1(letters[i]), this);
        label->setObjectName(QStringLiteral("Letter%1").arg(letters[i]));
        label->setGeometry(8 * i, 8 * i, 9, 17); // 120 twips apart, 135 x 255
        label->setFont(font);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        label->setAutoFillBackground(false);
    }
}

ScartinoSurface::~ScartinoSurface()
{
    m_owner->Release();
}

} // namespace scartino
