/*
 * Turns a table model and a chosen set of its columns into a paged Report. gridColumnsOf reads
 * each column's caption, field name and picture flag from header roles; the view overload adds the
 * view's widths and hidden state. buildGridReport lays the columns across the page in proportion
 * to their widths. kindOf chooses each column's alignment and formatting. The report keeps a
 * GridRows object that reads the model only when the report is painted.
 */
#include "print/GridReport.h"

#include "print/PaperSizes.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QTableView>

#include <cmath>

namespace {

// In report units (96 to the inch); this margin is left on each side of the table.
constexpr double kTableMargin = 40;
constexpr double kLineNumberWidth = 30;
const QString kTick = QStringLiteral("√");

enum class CellKind { Text, Number, Check, Other };

// Only these numeric types count as numbers; text made of digits does not.
bool isNumber(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Short: case QMetaType::UShort:
    case QMetaType::Long: case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

// The kind is judged from row 0 alone, unless the header marks the column as a yes/no column. An
// empty model therefore gives Text for every column that is not so marked.
CellKind kindOf(const QAbstractItemModel& model, int column)
{
    if (model.headerData(column, Qt::Horizontal, kYesNoColumnRole).toBool())
        return CellKind::Check;
    if (model.rowCount() == 0)
        return CellKind::Text;
    const QModelIndex index = model.index(0, column);
    const QVariant display = index.data(Qt::DisplayRole);
    // A cell with no display value but a check state is a checkbox cell.
    if (display.typeId() == QMetaType::Bool || (!display.isValid() && index.data(Qt::CheckStateRole).isValid()))
        return CellKind::Check;
    if (isNumber(display))
        return CellKind::Number;
    if (display.typeId() == QMetaType::QString || !display.isValid())
        return CellKind::Text;
    return CellKind::Other;
}

// Holds a reference to the model, not a copy, so each cell is read from the model at the moment it
// is painted.
class GridRows final : public ReportRows {
public:
    struct Column {
        int modelColumn;   // -1: the line number
        CellKind kind;
        bool keepZero;
    };

    GridRows(const QAbstractItemModel& model, QList<Column> columns)
        : m_model(model), m_columns(std::move(columns)) {}

    int rowCount() const override { return m_model.rowCount(); }

    QString cell(int row, int column) const override
    {
        const Column& c = m_columns[column];
        // The line-number column prints row + 1, because model rows count from 0.
        if (c.modelColumn < 0)
            return QString::number(row + 1);
        const QModelIndex index = m_model.index(row, c.modelColumn);
        const QVariant v = index.data(Qt::DisplayRole);
        if (c.kind == CellKind::Check) {
            // A display value wins: 0/1 from the database goes through toBool. The check state is
            // read only when there is no display value.
            const bool on = v.isValid() ? v.toBool() : index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
            return on ? kTick : QString();
        }
        // Numeric zero, 0.0 included, prints as nothing unless the column keeps its zeros.
        if (isNumber(v) && v.toDouble() == 0 && !c.keepZero)
            return QString();
        if (v.typeId() == QMetaType::QDateTime)
            return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        return v.toString();
    }

private:
    const QAbstractItemModel& m_model;
    QList<Column> m_columns;
};

} // namespace

QList<GridColumn> gridColumnsOf(const QAbstractItemModel& model)
{
    QList<GridColumn> columns;
    for (int c = 0; c < model.columnCount(); ++c) {
        GridColumn column;
        column.modelColumn = c;
        column.caption = model.headerData(c, Qt::Horizontal).toString();
        column.field = model.headerData(c, Qt::Horizontal, kFieldNameRole).toString();
        column.printable = !model.headerData(c, Qt::Horizontal, kPictureColumnRole).toBool();
        columns << column;
    }
    return columns;
}

QList<GridColumn> gridColumnsOf(const QTableView& view)
{
    QList<GridColumn> columns;
    if (!view.model())
        return columns;
    columns = gridColumnsOf(*view.model());
    for (GridColumn& column : columns) {
        // Hidden columns stay in the list, with their widths, but are marked not printable.
        column.width = view.columnWidth(column.modelColumn);
        if (view.isColumnHidden(column.modelColumn))
            column.printable = false;
    }
    return columns;
}

double pageWidthUnits(const PageSetup& page)
{
    const QSizeF mm = pageSizeOf(page.paperCode).size(QPageSize::Millimeter);
    const double width = page.landscape ? mm.height() : mm.width();
    // Converts millimetres to inches, then to units, and rounds. A4 portrait: 210 / 25.4 × 96 ≈
    // 793.7, which rounds to 794.
    return std::round(width / 25.4 * Report::kUnitsPerInch);
}

Report buildGridReport(const QAbstractItemModel& model, const QList<GridColumn>& columns,
                       const GridReportOptions& options)
{
    Report report;
    report.title = options.title;
    report.titleFont = QFont(QStringLiteral("宋体"), 20, QFont::Bold);
    report.cellFont = options.font;
    report.headerRight = QStringLiteral("打印日期：%1  第{PAGE}页").arg(options.date.toString(QStringLiteral("yyyy-MM-dd")));
    report.footer = QStringLiteral("第{PAGE}页 共{PAGES}页");
    report.rowUnits = options.rowUnits;

    double left = kTableMargin;
    // A4 portrait: 794 − 80 = 714 units, or 684 once the line-number column has taken its 30.
    double tableWidth = pageWidthUnits(options.page) - 2 * kTableMargin;
    QList<GridRows::Column> cells;
    if (options.lineNumbers) {
        report.columns << ReportColumn{QStringLiteral("序号"), left, kLineNumberWidth, Qt::AlignRight};
        cells << GridRows::Column{-1, CellKind::Number, true};
        left += kLineNumberWidth;
        tableWidth -= kLineNumberWidth;
    }
    double widthSum = 0;
    for (const GridColumn& column : columns)
        widthSum += std::max(column.width, 0);
    // Edges are rounded rather than widths, so the columns always fill the table exactly.
    double share = 0;
    for (const GridColumn& column : columns) {
        // Each column's start and end are the rounded edges of its cumulative share. Widths 1, 1
        // and 1 in 100 units give edges 0, 33, 67 and 100, so the widths are 33, 34 and 33. When
        // the total width is 0, every column gets width 0.
        const double start = widthSum > 0 ? std::round(share / widthSum * tableWidth) : 0;
        share += std::max(column.width, 0);
        const double width = (widthSum > 0 ? std::round(share / widthSum * tableWidth) : 0) - start;
        const CellKind kind = kindOf(model, column.modelColumn);
        const Qt::Alignment align = kind == CellKind::Text ? Qt::AlignLeft
                                    : kind == CellKind::Number ? Qt::AlignRight
                                                               : Qt::AlignHCenter;
        report.columns << ReportColumn{column.caption, left, width, align};
        // A field name containing "NONE_" keeps its zeros.
        cells << GridRows::Column{column.modelColumn, kind, column.field.contains(QLatin1String("NONE_"))};
        left += width;
    }
    // The report shares ownership of GridRows, but GridRows still only refers to the model.
    report.rows = std::make_shared<GridRows>(model, std::move(cells));
    return report;
}
