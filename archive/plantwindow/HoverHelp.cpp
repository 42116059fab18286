// Help under the pointer (the unrolling box for long short fields, the
// highlight of the clickable captions) and the guards that keep the sheet
// display-only.
#include "archive/plantwindow/PlantWindow.h"

#include "archive/plantwindow/PlantWindowLayout.h"
#include "archive/Widgets.h"
#include "platform/richtext/RichTextView.h"
#include "shell/kit/HotSpot.h"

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
    int index;
    int longerThan;
};
constexpr Unrolling kUnrolling[4] = {{1, 24}, {4, 36}, {6, 36}, {9, 36}};
} // namespace

void PlantWindow::txtfields_MouseMove(int index)
{
    const Unrolling *rule = nullptr;
    for (const Unrolling &r : kUnrolling)
        if (r.index == index)
            rule = &r;
    if (!rule)
        return;
    const QString text = txtfields[index]->text();
    RichTextBox1->setPlainText(QString());
    if (text.size() <= rule->longerThan)
        return;
    const PlantWindowLayout &design = plantWindowLayout();
    const QPoint corner = design.txtfields[index].topLeft();
    RichTextBox1->show();
    RichTextBox1->move(RichTextBox1->x(), corner.y());
    RichTextBox1->move(corner);
    // Unrolls downwards from the field's top edge, one pixel at a time.
    for (int height = 1; height <= design.RichTextBox1.height(); ++height)
        RichTextBox1->resize(RichTextBox1->width(), height);
    RichTextBox1->setPlainText(text);
}

void PlantWindow::Lbllabels_MouseMove(int index)
{
    switch (index) {
    case 7: case 10: case 11: case 12: case 13: case 14:
        Lbllabels[index]->setFrameShape(QFrame::Box);
        setTextColour(Lbllabels[index], kHighlight);
        break;
    default:
        break;
    }
}

void PlantWindow::Form_MouseMove()
{
    for (int i = 7; i <= 14; ++i) {
        setTextColour(Lbllabels[i], kRest);
        Lbllabels[i]->setFrameShape(QFrame::NoFrame);
    }
    RichTextBox1->hide();
}

void PlantWindow::txtfields_KeyDown(int)
{
    applyView(view::SheetLocked);
    showMessage(QStringLiteral("Fermo con le mani !! "));
}

void PlantWindow::txtfields_KeyPress(int)
{
    applyView(view::SheetLocked);
    showMessage(QStringLiteral("Attenzione alle mani !!"));
}

} // namespace archive
