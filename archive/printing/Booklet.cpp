/*
 * Lays many plants' sheets into one document in two passes over a PlantSource. The first pass asks
 * the writer how many pages each sheet takes, which gives every contents entry and the total. The
 * second pass writes the title page, the contents and then the sheets. setTotalPages is called
 * before begin, so the footers can state the total.
 */
#include "archive/printing/Booklet.h"

#include "archive/printing/PrintedPlant.h"
#include "archive/printing/SheetWriter.h"

#include <QVector>

namespace printing {

namespace {

// The name a plant goes by in the contents.
QString contentsName(const PrintedPlant &plant)
{
    // A name made only of blanks counts as missing: the Latin name wins, then the shown common
    // name, then a placeholder.
    if (!plant.latinName().trimmed().isEmpty())
        return plant.latinName();
    if (!plant.commonNameShown().trimmed().isEmpty())
        return plant.commonNameShown();
    return QStringLiteral("(pianta senza nome)");
}

} // namespace

bool writeBooklet(SheetWriter &writer, PlantSource &source, const BookletProgress &progress, QString *error)
{
    const int plants = source.count();
    const int contentsPages = writer.contents().pageCount(plants);
    QVector<ContentsEntry> contents;
    contents.reserve(plants);
    // The title page is page 1 and the contents follow it, so the first sheet starts at
    // contentsPages + 2; with 2 contents pages that is page 4.
    int nextPage = 1 + contentsPages + 1;
    for (int i = 0; i < plants; ++i) {
        PrintedPlant plant;
        if (!source.read(i, &plant, error))
            return false;
        contents.append({contentsName(plant), nextPage});
        nextPage += writer.pageCount(plant);
        if (progress)
            progress(BookletStage::Counting, i + 1, plants);
    }

    // nextPage now points one past the last sheet's page, so the total is nextPage - 1.
    writer.setTotalPages(nextPage - 1);
    if (!writer.begin(error))
        return false;
    writer.writeTitlePage(plants);
    int written = 0;
    for (int page = 0; page < contentsPages; ++page) {
        // Each contents page takes its full share, except the last one, which gets only the
        // entries left.
        const int count = std::min(writer.contents().entriesOnPage(page), plants - written);
        writer.writeContentsPage(page, contents.constData() + written, count);
        written += count;
    }
    for (int i = 0; i < plants; ++i) {
        PrintedPlant plant;
        if (!source.read(i, &plant, error))
            return false;
        writer.writePlant(plant);
        // The count of the first pass holds: the contents are right.
        if (i + 1 < plants && writer.pagesWritten() + 1 != contents[i + 1].page) {
            *error = QStringLiteral("La scheda di «%1» non ha occupato le pagine previste.").arg(contents[i].name);
            return false;
        }
        if (progress)
            progress(BookletStage::Writing, i + 1, plants);
    }
    return writer.end(error);
}

// The same two reads of every plant, without front matter, so the total is just the sum of the
// sheets' pages.
bool writeSheets(SheetWriter &writer, PlantSource &source, QString *error)
{
    int total = 0;
    for (int i = 0; i < source.count(); ++i) {
        PrintedPlant plant;
        if (!source.read(i, &plant, error))
            return false;
        total += writer.pageCount(plant);
    }
    writer.setTotalPages(total);
    if (!writer.begin(error))
        return false;
    for (int i = 0; i < source.count(); ++i) {
        PrintedPlant plant;
        if (!source.read(i, &plant, error))
            return false;
        writer.writePlant(plant);
    }
    return writer.end(error);
}

} // namespace printing
