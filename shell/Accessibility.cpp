#include "shell/Accessibility.h"

#include "shell/HotSpot.h"
#include "shell/PictureWindow.h"
#include "shell/Widgets.h"

#include <QAccessibleWidget>

namespace shell {

namespace {

// A control that does what a click does when pressed: a hot spot or a
// picture box that serves as a button.
template <class Control>
class AccessibleButton : public QAccessibleWidget {
public:
    explicit AccessibleButton(Control *control) : QAccessibleWidget(control, QAccessible::Button) {}

    QString text(QAccessible::Text t) const override
    {
        // The painted caption when the control names none; blanks that
        // place a caption on the picture are not part of its name.
        QString text = QAccessibleWidget::text(t);
        if (t != QAccessible::Name)
            return text;
        if (text.isEmpty())
            text = displayText();
        return text.simplified();
    }

    QStringList actionNames() const override
    {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString &action) override
    {
        auto *control = static_cast<Control *>(widget());
        if (action == pressAction())
            control->press();
        else
            QAccessibleWidget::doAction(action);
    }

    QStringList keyBindingsForAction(const QString &action) const override
    {
        if (action == pressAction())
            return {QStringLiteral("Return"), QStringLiteral("Space")};
        return QAccessibleWidget::keyBindingsForAction(action);
    }

private:
    QString displayText() const
    {
        if (auto *label = qobject_cast<QLabel *>(widget()))
            return label->text();
        return QString();
    }
};

// A hot spot over a caption that reacts to nothing: the caption's text.
class AccessibleCaption : public QAccessibleWidget {
public:
    explicit AccessibleCaption(HotSpot *spot) : QAccessibleWidget(spot, QAccessible::StaticText) {}

    QList<QPair<QAccessibleInterface *, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override
    {
        auto all = QAccessibleWidget::relations(match);
        auto *spot = static_cast<HotSpot *>(widget());
        if ((match & QAccessible::Labelled) && spot->buddy())
            if (QAccessibleInterface *box = QAccessible::queryAccessibleInterface(spot->buddy()))
                all.append({box, QAccessible::Labelled});
        return all;
    }
};

// A picture: an image, described where its window says what it shows.
class AccessiblePicture : public QAccessibleWidget, public QAccessibleImageInterface {
public:
    explicit AccessiblePicture(PictureBox *box) : QAccessibleWidget(box, QAccessible::Graphic) {}

    void *interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::ImageInterface)
            return static_cast<QAccessibleImageInterface *>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QString imageDescription() const override { return text(QAccessible::Description); }
    QSize imageSize() const override { return widget()->size(); }
    QPoint imagePosition() const override { return rect().topLeft(); }
};

QAccessibleInterface *windowKitFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String("shell::HotSpot")) {
        auto *spot = static_cast<HotSpot *>(object);
        if (spot->pressable())
            return new AccessibleButton<HotSpot>(spot);
        return new AccessibleCaption(spot);
    }
    if (className == QLatin1String("shell::PictureBox")) {
        auto *box = static_cast<PictureBox *>(object);
        if (box->pressable())
            return new AccessibleButton<PictureBox>(box);
        return new AccessiblePicture(box);
    }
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
