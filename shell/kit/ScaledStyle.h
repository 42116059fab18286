#pragma once
// The desktop's own style, with the parts it draws at fixed sizes (scroll
// bars, check boxes, option buttons, the room beside their captions)
// taken through the display scale of the window a control lies in: at a
// larger zoom they grow with the text beside them. At the desktop's scale
// nothing differs from the desktop's style.
#include <QProxyStyle>

namespace shell {

class ScaledStyle : public QProxyStyle {
    Q_OBJECT
public:
    // Makes the program's style a scaled copy of the current one (once).
    static void install();

    int pixelMetric(PixelMetric metric, const QStyleOption *option = nullptr,
                    const QWidget *widget = nullptr) const override;

private:
    explicit ScaledStyle(const QString &base);
};

} // namespace shell
