/*
 * Stores a sheet as one text pool plus a flat cell list, indexed by the offset at which each row
 * starts. Readers call addCell in row order, then finish or finishWithNames; after that,
 * m_rowStart holds one entry per row plus an end marker. cellView maps a data row past any title
 * row and binary-searches that row's cells by column. widths computes GBK widths once and caches
 * them until the next finish.
 */
#include "lists/SourceTable.h"

#include "lists/GbkWidth.h"

#include <algorithm>

QStringView SourceTable::cellView(qint64 row, int column) const
{
    const qint64 r = row + m_firstDataRow;
    // r + 1 must also index m_rowStart, since a row's cells end where the next row's start.
    if (row < 0 || r + 1 >= qint64(m_rowStart.size()) || column < 0)
        return {};
    const auto first = m_cells.begin() + m_rowStart[size_t(r)];
    const auto last = m_cells.begin() + m_rowStart[size_t(r + 1)];
    const auto it = std::lower_bound(first, last, column,
                                     [](const Cell& c, int col) { return c.column < col; });
    // A column with no stored cell, such as an empty one the reader left out, reads as empty.
    if (it == last || it->column != column)
        return {};
    return QStringView(m_pool).mid(it->offset, it->length);
}

void SourceTable::closeRowsUpTo(qint64 row)
{
    // Every row before `row` ends where the cells stand now.
    while (m_currentRow < row) {
        m_rowStart.push_back(qint64(m_cells.size()));
        ++m_currentRow;
    }
}

void SourceTable::addCell(qint64 row, int column, QStringView text)
{
    // Empty texts are not stored. A row below m_currentRow is ignored, because the rows before it
    // are already closed.
    if (text.isEmpty() || row < m_currentRow)
        return;
    closeRowsUpTo(row);
    m_cells.push_back({qint64(m_pool.size()), qint32(text.size()), qint32(column)});
    m_pool.append(text);
    m_maxColumn = std::max(m_maxColumn, column);
}

void SourceTable::finish(bool firstRowTitles)
{
    // Rows up to the last one holding a cell; trailing empty rows are dropped.
    m_rowStart.push_back(qint64(m_cells.size()));
    // With no cells at all, m_rowStart shrinks back to the single end marker, so rowCount is 0.
    if (m_cells.empty())
        m_rowStart.assign(1, 0);
    m_firstDataRow = 0;
    m_columnNames.clear();
    const int columns = m_maxColumn + 1;
    for (int c = 0; c < columns; ++c) {
        QString name = firstRowTitles ? cellView(0, c).toString().trimmed() : QString();
        if (name.isEmpty())
            name = QStringLiteral("F%1").arg(c + 1);
        m_columnNames << name;
    }
    // The title row is skipped only when at least one row exists.
    if (firstRowTitles && m_rowStart.size() > 1)
        m_firstDataRow = 1;
    m_widthsKnown = false;
}

void SourceTable::finishWithNames(const QStringList& names)
{
    m_rowStart.push_back(qint64(m_cells.size()));
    if (m_cells.empty())
        m_rowStart.assign(1, 0);
    m_firstDataRow = 0;
    m_columnNames = names;
    m_widthsKnown = false;
}

const QStringList& SourceTable::widths() const
{
    if (m_widthsKnown)
        return m_widths;
    // -1 marks a column without any cell; it is written out as an empty text.
    std::vector<int> widest(size_t(columnCount()), -1);
    // Counting starts at the first data row, so titles do not widen a column.
    const qint64 firstCell = m_rowStart[size_t(m_firstDataRow)];
    for (size_t i = size_t(firstCell); i < m_cells.size(); ++i) {
        const Cell& c = m_cells[i];
        // finishWithNames may give fewer names than there are cell columns; such cells are left
        // out.
        if (c.column >= columnCount())
            continue;
        const int w = GbkWidth::of(QStringView(m_pool).mid(c.offset, c.length));
        widest[size_t(c.column)] = std::max(widest[size_t(c.column)], w);
    }
    m_widths.clear();
    for (int w : widest)
        m_widths << (w < 0 ? QString() : QString::number(w));
    m_widthsKnown = true;
    return m_widths;
}
