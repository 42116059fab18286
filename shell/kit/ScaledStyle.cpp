/*
 * Wraps the current style and multiplies a few fixed-size metrics by the display scale of the
 * widget asked about, leaving every other metric as the wrapped style gives it.
 */
#include "shell/kit/ScaledStyle.h"

#include "shell/kit/WindowScale.h"

#include <QApplication>

namespace shell {

ScaledStyle::ScaledStyle(const QString &base) : QProxyStyle(base) {}

void ScaledStyle::install()
{
    // Later calls return here, so each window's constructor may call install.
    if (qobject_cast<ScaledStyle *>(QApplication::style()))
        return;
    // A fresh instance of the same style to wrap: the application
    // destroys the style it replaces.
    QApplication::setStyle(new ScaledStyle(QApplication::style()->name()));
}

int ScaledStyle::pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const
{
    const int base = QProxyStyle::pixelMetric(metric, option, widget);
    switch (metric) {
    case PM_ScrollBarExtent:
    case PM_ScrollBarSliderMin:
    case PM_IndicatorWidth:
    case PM_IndicatorHeight:
    case PM_ExclusiveIndicatorWidth:
    case PM_ExclusiveIndicatorHeight:
    case PM_CheckBoxLabelSpacing:
    case PM_RadioButtonLabelSpacing:
    case PM_ButtonMargin:
        // With no widget there is no window to take a scale from, so the plain metric stands; a
        // base of 16 at scale 1.5 gives 24.
        return widget ? qRound(base * scaleOf(widget)) : base;
    default:
        return base;
    }
}

} // namespace shell
