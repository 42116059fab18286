#pragma once
// The footer of every printed page but a booklet's title page: the
// association's name and address on the left, the page number and the date
// on the right, under a thin rule.
class QPainter;

namespace printing {

struct PageGeometry;
struct SheetSettings;

// pageCount 0: the number alone ("Pagina 3").
void drawPageFooter(QPainter *painter, const PageGeometry &geometry, const SheetSettings &settings,
                    int pageNumber, int pageCount);

} // namespace printing
