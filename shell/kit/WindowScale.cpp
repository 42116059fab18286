#include "shell/kit/WindowScale.h"

#include "pictures/Pictures.h"
#include "shell/kit/DisplayScale.h"

#include <QAbstractScrollArea>
#include <QAbstractTextDocumentLayout>
#include <QGuiApplication>
#include <QHash>
#include <QPaintDevice>
#include <QScreen>
#include <QTextEdit>
#include <QWidget>

#include <climits>

namespace shell {

namespace {

// What the kit records on a window and its controls.
const char *const kScale = "virenta.scale";
const char *const kDesignPlace = "virenta.designPlace";
const char *const kDesignFont = "virenta.designFont";
const char *const kPointer = "virenta.pointer";

QCursor pointerCursor(Pointer pointer, qreal deviceScale)
{
    // One cursor per shape and scale: making one converts its picture.
    static QHash<QPair<int, int>, QCursor> made;
    const QPair<int, int> key(int(pointer), qRound(deviceScale * 1000));
    auto it = made.find(key);
    if (it == made.end()) {
        const QCursor cursor = pointer == Pointer::Hand ? pictures::handCursor(deviceScale)
                                                        : pictures::openHandCursor(deviceScale);
        it = made.insert(key, cursor);
    }
    return it.value();
}

// What a text document lays itself out for: the screen's resolution times
// the factor. Every size the document holds (fonts in points, table
// widths, pictures) is then drawn at the factor, the document's own as
// well as the view's font.
class ScaledTextDevice : public QPaintDevice {
public:
    explicit ScaledTextDevice(qreal factor) : m_factor(factor) {}
    QPaintEngine *paintEngine() const override { return nullptr; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        const QScreen *screen = QGuiApplication::primaryScreen();
        const qreal dpi = screen ? screen->logicalDotsPerInch() : 96.0;
        switch (metric) {
        case PdmDpiX: case PdmDpiY: case PdmPhysicalDpiX: case PdmPhysicalDpiY:
            return qRound(dpi * m_factor);
        case PdmWidth: case PdmHeight:
            return 100000;
        case PdmWidthMM: case PdmHeightMM:
            return qRound(100000 * 25.4 / (dpi * m_factor));
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return INT_MAX;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        default:
            return 0;
        }
    }

private:
    qreal m_factor;
};

void layOutAt(QTextEdit *view, qreal factor)
{
    static QHash<int, QPaintDevice *> devices; // one per factor, for the run
    QPaintDevice *device = nullptr;
    if (!qFuzzyCompare(factor, 1.0)) {
        const int key = qRound(factor * 1000);
        device = devices.value(key);
        if (!device)
            device = devices[key] = new ScaledTextDevice(factor);
    }
    QTextDocument *document = view->document();
    if (document->documentLayout()->paintDevice() == device)
        return;
    document->documentLayout()->setPaintDevice(device);
    document->markContentsDirty(0, document->characterCount());
}

// A text view keeps its font at design size: its document is laid out at
// the factor instead.
void showFont(QWidget *widget, const QFont &design, qreal factor)
{
    if (auto *view = qobject_cast<QTextEdit *>(widget)) {
        // Every property its own, the size too: the window's font is larger.
        QFont own = design;
        own.setResolveMask(QFont::AllPropertiesResolved);
        view->setFont(own);
        layOutAt(view, factor);
        return;
    }
    widget->setFont(scaledFont(design, factor));
}

void showPointer(QWidget *widget)
{
    const QVariant pointer = widget->property(kPointer);
    if (!pointer.isValid() || !widget->testAttribute(Qt::WA_SetCursor))
        return;
    const qreal deviceScale = scaleOf(widget) * widget->window()->devicePixelRatioF();
    widget->setCursor(pointerCursor(Pointer(pointer.toInt()), deviceScale));
}

void scalePlace(QWidget *control, qreal factor, bool changed)
{
    QVariant design = control->property(kDesignPlace);
    if (!design.isValid()) {
        // Built by the table, at its design place.
        design = control->geometry();
        control->setProperty(kDesignPlace, design);
        changed = true;
    }
    if (changed)
        control->setGeometry(scale::toScreen(design.toRect(), factor));
}

void scaleFont(QWidget *widget, qreal factor, bool changed)
{
    QVariant design = widget->property(kDesignFont);
    if (!design.isValid()) {
        if (widget->isWindow() || widget->testAttribute(Qt::WA_SetFont))
            design = widget->font();
        else if (qobject_cast<QTextEdit *>(widget))
            design = widget->window()->property(kDesignFont); // the window's, at design size
        else
            return; // a control without a font of its own takes its parent's
        widget->setProperty(kDesignFont, design);
        changed = true;
    }
    if (changed)
        showFont(widget, design.value<QFont>(), factor);
}

void scaleControls(QWidget *parent, qreal factor, bool changed)
{
    for (QObject *child : parent->children()) {
        auto *control = qobject_cast<QWidget *>(child);
        if (!control || control->isWindow())
            continue;
        scalePlace(control, factor, changed);
        scaleFont(control, factor, changed);
        // A scroll area lays out its own viewport and scroll bars.
        if (!qobject_cast<QAbstractScrollArea *>(control))
            scaleControls(control, factor, changed);
    }
}

} // namespace

qreal scaleOf(const QWidget *widget)
{
    if (!widget)
        return 1.0;
    const QVariant factor = widget->window()->property(kScale);
    return factor.isValid() ? factor.toReal() : 1.0;
}

void place(QWidget *control, const QRect &design)
{
    control->setProperty(kDesignPlace, design);
    control->setGeometry(scale::toScreen(design, scaleOf(control)));
}

QRect designPlace(const QWidget *control)
{
    const QVariant design = control->property(kDesignPlace);
    return design.isValid() ? design.toRect() : control->geometry();
}

void setDesignFont(QWidget *control, const QFont &design)
{
    control->setProperty(kDesignFont, design);
    showFont(control, design, scaleOf(control));
}

QFont designFontOf(const QWidget *control)
{
    const QVariant design = control->property(kDesignFont);
    if (design.isValid())
        return design.value<QFont>();
    if (control->testAttribute(Qt::WA_SetFont))
        return control->font();
    return scaledFont(control->font(), 1.0 / scaleOf(control));
}

QFont scaledFont(QFont design, qreal factor)
{
    if (design.pointSizeF() > 0)
        design.setPointSizeF(design.pointSizeF() * factor);
    else if (design.pixelSize() > 0)
        design.setPixelSize(qMax(1, qRound(design.pixelSize() * factor)));
    return design;
}

void setPointer(QWidget *widget, Pointer pointer)
{
    widget->setProperty(kPointer, int(pointer));
    widget->setCursor(Qt::ArrowCursor); // marks the pointer as the widget's own
    showPointer(widget);
}

void applyScale(QWidget *window, qreal factor)
{
    const bool changed = !qFuzzyCompare(scaleOf(window), factor);
    window->setProperty(kScale, factor);
    scaleFont(window, factor, changed);
    scaleControls(window, factor, changed);
    showPointer(window);
    for (QWidget *widget : window->findChildren<QWidget *>())
        showPointer(widget);
}

} // namespace shell
