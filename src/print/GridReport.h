#pragma once

#include "print/Report.h"
#include "print/ReportPainter.h"

#include <QDate>
#include <QList>
#include <QString>

class QAbstractItemModel;
class QTableView;

// One column of a grid as the print guide lists it.
struct GridColumn {
    int modelColumn = 0;
    QString caption;
    int width = 100;          // the grid's width of the column (any unit, only ratios count)
    QString field;            // the data field; a name with "NONE_" keeps its zeros
    bool printable = true;    // false for hidden and picture columns
};

// Header role of a column that cannot be printed (a picture column): true.
constexpr int kPictureColumnRole = Qt::UserRole + 40;
// Header role holding a column's data field name.
constexpr int kFieldNameRole = Qt::UserRole + 41;
// Header role of a yes/no column whose cells hold 0/1 (from the database): true. A
// column whose cells are bool or check states needs no mark.
constexpr int kYesNoColumnRole = Qt::UserRole + 42;

// The columns of a view in column order, with their captions and widths; hidden columns
// and picture columns are listed but not printable.
QList<GridColumn> gridColumnsOf(const QTableView& view);
// The same from a model alone (every column 100 wide).
QList<GridColumn> gridColumnsOf(const QAbstractItemModel& model);

struct GridReportOptions {
    QString title;
    QFont font;               // of the table cells
    PageSetup page;
    bool lineNumbers = true;  // a first column "序号"
    double rowUnits = 10;
    QDate date;               // printed in the header
};

// Page width in report units (96 to the inch) of a page setup.
double pageWidthUnits(const PageSetup& page);

// The table report of the chosen grid columns (in the order given). The table starts
// 40 units from the left and spans the page width less 80; each column gets its share
// of that width by its grid width. Cells: a tick for a true yes/no value, nothing for
// false; zeros print as nothing unless the field name holds "NONE_"; text left, numbers
// right, anything else centred. The report reads the model while it paints: keep the
// model alive and unchanged meanwhile.
Report buildGridReport(const QAbstractItemModel& model, const QList<GridColumn>& columns,
                       const GridReportOptions& options);
