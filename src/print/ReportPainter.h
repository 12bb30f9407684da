#pragma once

#include "print/Report.h"

#include <QList>

class QPagedPaintDevice;
class QPainter;

// Paper and orientation of a print job.
struct PageSetup {
    int paperCode = 9;        // printer interface code, see PaperSizes.h
    bool landscape = false;
};

// Gives the device the page setup, without margins: the report places everything
// itself, in report units from the paper's corner.
void applyPageSetup(QPagedPaintDevice& device, const PageSetup& setup);

// Lays a report out on a device's pages and paints them. Rows advance by the cell
// font's line spacing measured on the device itself, so that a printer's resolution
// never squeezes or spreads the rows; report units map to the device at 96 to the inch.
class ReportPainter {
public:
    ReportPainter(const Report& report, const QPagedPaintDevice& device);

    int pageCount() const { return m_pageCount; }
    int rowsPerPage() const { return m_rowsPerPage; }
    // Row height in device pixels.
    double rowHeight() const { return m_rowHeight; }

    // Paints the listed pages (1-based, ascending; pages past the end are left out), the
    // whole list `copies` times, on a device that was not yet painted on. Returns the
    // number of sheets painted. Throws PrintError when the device cannot be painted on.
    int paint(QPagedPaintDevice& device, const QList<int>& pages, int copies = 1) const;
    // Every page once.
    int paintAll(QPagedPaintDevice& device) const;

private:
    void paintPage(QPainter& painter, int page) const;
    double units(double u) const { return u * m_scale; }

    const Report& m_report;
    double m_scale = 1;        // device pixels per report unit
    double m_pageWidth = 0;    // device pixels
    double m_pageHeight = 0;
    double m_rowHeight = 0;
    double m_tableTop = 0;
    int m_rowsPerPage = 1;
    int m_pageCount = 1;
};
