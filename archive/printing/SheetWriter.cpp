#include "archive/printing/SheetWriter.h"

#include "archive/printing/PageFooter.h"
#include "archive/printing/PlantSheetDocument.h"
#include "archive/printing/PrintedPlant.h"

#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPdfWriter>

namespace printing {

SheetWriter::SheetWriter(QPagedPaintDevice *device, const SheetSettings &settings)
    : m_device(device)
    , m_settings(settings)
    , m_geometry(PageGeometry::of(device))
    , m_contents(device, m_geometry)
{
}

SheetWriter::~SheetWriter()
{
    if (m_painter.isActive())
        m_painter.end();
}

int SheetWriter::pageCount(const PrintedPlant &plant) const
{
    return PlantSheetDocument(plant, m_settings, m_device, m_geometry).pageCount();
}

bool SheetWriter::begin(QString *error)
{
    if (!m_painter.begin(m_device)) {
        *error = QStringLiteral("Impossibile cominciare la stampa.");
        return false;
    }
    m_painter.setRenderHint(QPainter::Antialiasing);
    return true;
}

void SheetWriter::startPage()
{
    if (m_pages > 0)
        m_device->newPage();
    ++m_pages;
}

void SheetWriter::finishPage()
{
    drawPageFooter(&m_painter, m_geometry, m_settings, m_pages, m_totalPages);
}

void SheetWriter::writeTitlePage(int plantCount)
{
    startPage();
    drawTitlePage(&m_painter, m_geometry, m_settings, plantCount);
}

void SheetWriter::writeContentsPage(int contentsPage, const ContentsEntry *entries, int count)
{
    startPage();
    m_contents.drawPage(&m_painter, contentsPage, entries, count);
    finishPage();
}

void SheetWriter::writePlant(const PrintedPlant &plant)
{
    const PlantSheetDocument sheet(plant, m_settings, m_device, m_geometry);
    for (int page = 0; page < sheet.pageCount(); ++page) {
        startPage();
        sheet.drawPage(&m_painter, page);
        finishPage();
    }
}

bool SheetWriter::end(QString *error)
{
    if (m_painter.isActive() && !m_painter.end()) {
        *error = QStringLiteral("Impossibile completare la stampa.");
        return false;
    }
    return true;
}

void preparePdfWriter(QPdfWriter *writer, const QString &title, const QString &creator)
{
    writer->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    writer->setResolution(1200);
    writer->setTitle(title);
    writer->setCreator(creator);
}

} // namespace printing
