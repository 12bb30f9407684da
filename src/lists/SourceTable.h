#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <vector>

// One sheet or table of an import source, read whole: column names and the cells as
// texts (numbers, dates and booleans already written as text; an empty cell is an empty
// text). Cells live in one text pool, so a sheet of a million rows stays compact.
class SourceTable {
public:
    const QString& name() const { return m_name; }
    const QStringList& columnNames() const { return m_columnNames; }
    int columnCount() const { return int(m_columnNames.size()); }
    qint64 rowCount() const { return qint64(m_rowStart.size()) - 1 - m_firstDataRow; }
    // 0-based data row (after the title row, when there is one).
    QString cell(qint64 row, int column) const { return cellView(row, column).toString(); }
    QStringView cellView(qint64 row, int column) const;
    // The row's number in the source as a person counts it (1-based, title row included).
    qint64 sourceRowNumber(qint64 row) const { return row + m_firstDataRow + 1; }
    // The widest value of each column in GBK bytes, as text; empty for a column without
    // values. Computed on first use.
    const QStringList& widths() const;

    // ---- filling (readers) ----
    explicit SourceTable(const QString& name = {}) : m_name(name) {}
    // Cells come row by row (rows ascending, columns ascending within a row); empty texts
    // may be left out. Rows without cells may be skipped.
    void addCell(qint64 row, int column, QStringView text);
    // Ends the filling: with `firstRowTitles` the first row gives the column names (an
    // empty title becomes "F<n>"), otherwise the names are F1, F2, ... Trailing rows
    // without any text are dropped.
    void finish(bool firstRowTitles);
    // Column names a source holds itself (a database table): no title row.
    void finishWithNames(const QStringList& names);

private:
    struct Cell {
        qint64 offset;
        qint32 length;
        qint32 column;
    };
    void closeRowsUpTo(qint64 row);

    QString m_name;
    QStringList m_columnNames;
    QString m_pool;
    std::vector<Cell> m_cells;
    std::vector<qint64> m_rowStart{0};  // index into m_cells of each row; one past the end last
    qint64 m_currentRow = 0;
    int m_maxColumn = -1;
    qint64 m_firstDataRow = 0;
    mutable QStringList m_widths;
    mutable bool m_widthsKnown = false;
};
