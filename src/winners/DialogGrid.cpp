/*
 * Builds the one-table grids of the correction dialogs and their read-only cells; callers add the
 * rows themselves.
 */
#include "winners/DialogGrid.h"

#include <QHeaderView>
#include <QTableWidget>

namespace DialogGrid {

QTableWidget* make(QWidget* parent, const QStringList& headers)
{
    // The grid starts with zero rows and one column per header, and its first column stretches to
    // take the spare width.
    auto* grid = new QTableWidget(0, static_cast<int>(headers.size()), parent);
    grid->setHorizontalHeaderLabels(headers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->verticalHeader()->setFixedWidth(30);
    grid->verticalHeader()->setDefaultSectionSize(22);
    grid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    return grid;
}

QTableWidgetItem* readOnlyItem(const QString& text)
{
    auto* item = new QTableWidgetItem(text);
    // Without ItemIsEditable the cell can still be selected but not edited in place.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

} // namespace DialogGrid
