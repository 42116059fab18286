#include "shell/kit/Accessibility.h"

#include "shell/kit/HotSpot.h"
#include "shell/kit/PictureWindow.h"
#include "shell/kit/Widgets.h"

#include <QAccessibleWidget>

namespace shell {

namespace {

// A hot spot or a picture box. Whether it serves as a button is asked
// each time: an interface, once made, lives as long as its control.
template <class Control>
class AccessibleControl : public QAccessibleWidget {
public:
    AccessibleControl(Control *control, QAccessible::Role otherwise)
        : QAccessibleWidget(control, otherwise), m_otherwise(otherwise)
    {
    }

    Control *control() const { return static_cast<Control *>(widget()); }

    QAccessible::Role role() const override
    {
        return control()->pressable() ? QAccessible::Button : m_otherwise;
    }

    QString text(QAccessible::Text t) const override
    {
        // The painted caption when the control names none; blanks that
        // place a caption on the picture are not part of its name.
        QString text = QAccessibleWidget::text(t);
        if (t != QAccessible::Name)
            return text;
        if (text.isEmpty())
            if (auto *label = qobject_cast<QLabel *>(widget()))
                text = label->text();
        return text.simplified();
    }

    QStringList actionNames() const override
    {
        if (!control()->pressable())
            return QAccessibleWidget::actionNames();
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString &action) override
    {
        if (action == pressAction())
            control()->press(); // nothing when switched off or not a button
        else
            QAccessibleWidget::doAction(action);
    }

    QStringList keyBindingsForAction(const QString &action) const override
    {
        if (action == pressAction() && control()->pressable())
            return {QStringLiteral("Return"), QStringLiteral("Space")};
        return QAccessibleWidget::keyBindingsForAction(action);
    }

private:
    QAccessible::Role m_otherwise;
};

// A hot spot: a push button, or over a caption that reacts to nothing the
// label of the box it names.
class AccessibleHotSpot : public AccessibleControl<HotSpot> {
public:
    explicit AccessibleHotSpot(HotSpot *spot) : AccessibleControl(spot, QAccessible::StaticText) {}

    QList<QPair<QAccessibleInterface *, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override
    {
        auto all = AccessibleControl::relations(match);
        if ((match & QAccessible::Labelled) && !control()->pressable() && control()->buddy())
            if (QAccessibleInterface *box = QAccessible::queryAccessibleInterface(control()->buddy()))
                all.append({box, QAccessible::Labelled});
        return all;
    }
};

// A picture box: a push button where it serves as one, otherwise an
// image, described where its window says what it shows.
class AccessiblePicture : public AccessibleControl<PictureBox>, public QAccessibleImageInterface {
public:
    explicit AccessiblePicture(PictureBox *box) : AccessibleControl(box, QAccessible::Graphic) {}

    void *interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::ImageInterface && !control()->pressable())
            return static_cast<QAccessibleImageInterface *>(this);
        return AccessibleControl::interface_cast(t);
    }

    QString imageDescription() const override { return text(QAccessible::Description); }
    QSize imageSize() const override { return widget()->size(); }
    QPoint imagePosition() const override { return rect().topLeft(); }
};

QAccessibleInterface *windowKitFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String("shell::HotSpot"))
        return new AccessibleHotSpot(static_cast<HotSpot *>(object));
    if (className == QLatin1String("shell::PictureBox"))
        return new AccessiblePicture(static_cast<PictureBox *>(object));
    if (className == QLatin1String("shell::PictureWindow")) {
        // Named by its caption (or by the accessible name it gives itself).
        auto *window = static_cast<PictureWindow *>(object);
        return new QAccessibleWidget(window, QAccessible::Window);
    }
    return nullptr;
}

} // namespace

void installAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(windowKitFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace shell
