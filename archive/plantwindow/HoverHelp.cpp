// Help under the pointer (the unrolling box for long short fields, the
// highlight of the clickable captions) and the guards that keep the sheet
// display-only.
#include "archive/plantwindow/PlantWindow.h"

#include "archive/Widgets.h"
#include "archive/plantwindow/PlantWindowLayout.h"
#include "platform/richtext/RichTextView.h"
#include "shell/kit/HotSpot.h"
#include "shell/kit/WindowScale.h"

#include <QLabel>

namespace archive {

namespace {
const QColor kHighlight(0x80, 0x00, 0x80);
const QColor kRest(0x00, 0x00, 0x80);

void setTextColour(QLabel *label, const QColor &colour)
{
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, colour);
    label->setPalette(pal);
}

// The short fields whose text can outgrow their box, and from what length
// on the box unrolls over them, from the field's top left corner.
struct Unrolling {
    Field field;
    int longerThan;
};
constexpr Unrolling kUnrolling[4] = {
    {Field::CommonName, 24}, {Field::Habitat, 36}, {Field::PartsUsed, 36}, {Field::SecondaryElements, 36}};

// The captions that react to a click, and so light up under the pointer:
// the long texts' and the photo's.
bool isClickableCaption(Field field)
{
    switch (field) {
    case Field::ActivePrinciples: case Field::Properties: case Field::Indications: case Field::Dosage:
    case Field::Tcm: case Field::PhotoName:
        return true;
    default:
        return false;
    }
}
} // namespace

void PlantWindow::unrollField(Field field)
{
    const Unrolling *rule = nullptr;
    for (const Unrolling &r : kUnrolling)
        if (r.field == field)
            rule = &r;
    if (!rule)
        return;
    const QString text = fieldBoxes[field]->text();
    unrollingBox->setPlainText(QString());
    if (text.size() <= rule->longerThan)
        return;
    const PlantWindowLayout &design = plantWindowLayout();
    const QPoint corner = design.fieldBoxes[field].topLeft();
    const int width = shell::designPlace(unrollingBox).width();
    unrollingBox->show();
    // Unrolls downwards from the field's top edge, one pixel at a time.
    for (int height = 1; height <= design.unrollingBox.height(); ++height)
        shell::place(unrollingBox, QRect(corner, QSize(width, height)));
    unrollingBox->setPlainText(text);
}

void PlantWindow::highlightCaption(Field field)
{
    if (!isClickableCaption(field))
        return;
    fieldCaptions[field]->setFrameShape(QFrame::Box);
    setTextColour(fieldCaptions[field], kHighlight);
}

void PlantWindow::pointerOnSurface()
{
    for (int i = indexOf(Field::ActivePrinciples); i <= indexOf(Field::PhotoName); ++i) {
        setTextColour(fieldCaptions[Field(i)], kRest);
        fieldCaptions[Field(i)]->setFrameShape(QFrame::NoFrame);
    }
    unrollingBox->hide();
}

void PlantWindow::keyDownInSheet()
{
    applyView(view::SheetLocked);
    showMessage(QStringLiteral("Fermo con le mani !! "));
}

void PlantWindow::keyTypedInSheet()
{
    applyView(view::SheetLocked);
    showMessage(QStringLiteral("Attenzione alle mani !!"));
}

} // namespace archive
