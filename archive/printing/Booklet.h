#pragma once
// Sheets of many plants in one document. A booklet opens with a title page
// and the contents, then one plant's sheet after the other; its footers
// count every page. The plants are read one at a time, twice: once to learn
// how many pages each sheet takes, which the contents must say before the
// sheets come, and once to draw them. Nothing of a plant is kept between
// the two but its name and first page, so memory does not grow with the
// archive.
#include <QString>
#include <functional>

namespace printing {

class PrintedPlant;
class SheetWriter;

class PlantSource {
public:
    virtual ~PlantSource() = default;
    virtual int count() const = 0;
    // The plant at index (0 .. count() - 1), in the order they are printed.
    virtual bool read(int index, PrintedPlant *plant, QString *error) = 0;
};

enum class BookletStage { Counting, Writing };
// Told after each plant of each stage.
using BookletProgress = std::function<void(BookletStage stage, int done, int total)>;

// Title page, contents and every plant of source. The writer is not begun.
bool writeBooklet(SheetWriter &writer, PlantSource &source, const BookletProgress &progress, QString *error);
// Only the plants' sheets, one after the other.
bool writeSheets(SheetWriter &writer, PlantSource &source, QString *error);

} // namespace printing
