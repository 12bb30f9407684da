#pragma once

#include <QFont>
#include <QList>
#include <QString>

#include <memory>

// The cells of a report's table, read row by row while pages are painted, so that a
// long list never has to be copied first.
class ReportRows {
public:
    virtual ~ReportRows() = default;
    virtual int rowCount() const = 0;
    virtual QString cell(int row, int column) const = 0;
};

// One table column. Positions are report units: 96 to the inch, from the page's left
// edge, whatever the resolution of the printer.
struct ReportColumn {
    QString caption;
    double x = 0;
    double width = 0;
    Qt::Alignment cellAlignment = Qt::AlignLeft;
};

// A table report: a title, a line under it, a caption row and one row per data row,
// split over as many pages as the rows need, with a page footer.
// "{PAGE}" and "{PAGES}" in the header and footer texts become page numbers.
struct Report {
    static constexpr double kUnitsPerInch = 96;

    QString title;
    QFont titleFont;
    QFont cellFont;
    QString headerLeft;       // under the title, at the table's left edge
    QString headerRight;      // under the title, ending at the table's right edge
    QString footer;           // centred in the page footer
    QList<ReportColumn> columns;
    double rowUnits = 18;     // least height of a row; taller when the font needs it
    std::shared_ptr<const ReportRows> rows;
};
