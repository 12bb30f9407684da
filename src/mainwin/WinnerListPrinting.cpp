/*
 * Prints whatever tab of the winner list manager is current. For the list tab, flatWinnerRows
 * copies the tree's winner rows, group headings left out, into a flat table with the tree's
 * titles. That table, sized like the tree's columns, goes to the print guide. The non-winner grid
 * goes to the guide directly, and the picture and history text go through the system print dialog.
 * Nothing is printed when there is no printer.
 */
#include "mainwin/WinnerListPrinting.h"

#include "platform/Prompts.h"
#include "print/GridReport.h"
#include "print/PlainPrinting.h"
#include "print/PrintGuide.h"
#include "print/ReportPrinter.h"
#include "winners/WinnerListEdit.h"

#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QTableView>
#include <QTreeView>

namespace {

void appendRow(QStandardItemModel& flat, const QAbstractItemModel& list, const QModelIndex& parent, int row,
               const QList<bool>& ticks)
{
    QList<QStandardItem*> cells;
    for (int column = 0; column < list.columnCount(); ++column) {
        const QModelIndex cell = list.index(row, column, parent);
        auto* item = new QStandardItem;
        // ticks is decided once from the first winner row, so every row's column is read the same
        // way: a checked cell becomes 1, anything else 0.
        if (ticks[column])
            item->setData(cell.data(Qt::CheckStateRole).toInt() == Qt::Checked ? 1 : 0, Qt::DisplayRole);
        else
            item->setData(cell.data(Qt::DisplayRole), Qt::DisplayRole);
        cells << item;
    }
    flat.appendRow(cells);
}

// The system's print dialog, then one job on the chosen printer.
template <typename Print>
void printWithDialog(QWidget* parent, Print print)
{
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, parent);
    if (dialog.exec() == QDialog::Accepted)
        print(printer);
}

} // namespace

std::unique_ptr<QStandardItemModel> flatWinnerRows(const QTreeView& list)
{
    // The tree must have a model; it is dereferenced without a check.
    const QAbstractItemModel& model = *list.model();
    auto flat = std::make_unique<QStandardItemModel>(0, model.columnCount());
    // A tick column holds check states in the winner rows; the first one tells.
    const QModelIndex firstTop = model.index(0, 0);
    // With groups, winners sit under the top rows and the first group's first child is sampled;
    // without, the first top row is itself a winner.
    const QModelIndex firstWinnerParent = model.hasChildren(firstTop) ? firstTop : QModelIndex();
    QList<bool> ticks;
    for (int column = 0; column < model.columnCount(); ++column) {
        // On an empty model this index is invalid and so is its check state, so no column becomes
        // a tick column.
        ticks << model.index(0, column, firstWinnerParent).data(Qt::CheckStateRole).isValid();
        flat->setHeaderData(column, Qt::Horizontal, model.headerData(column, Qt::Horizontal));
        if (ticks.back())
            flat->setHeaderData(column, Qt::Horizontal, true, kYesNoColumnRole);
        // A column with its own delegate is marked as a picture column, the one the header calls
        // unprintable.
        if (list.itemDelegateForColumn(column))
            flat->setHeaderData(column, Qt::Horizontal, true, kPictureColumnRole);
    }
    for (int row = 0; row < model.rowCount(); ++row) {
        const QModelIndex top = model.index(row, 0);
        // A top row with children counts as a heading and only its children are copied; a top row
        // without them is copied itself.
        if (model.hasChildren(top)) {
            for (int child = 0; child < model.rowCount(top); ++child)
                appendRow(*flat, model, top, child, ticks);
        } else {
            appendRow(*flat, model, QModelIndex(), row, ticks);
        }
    }
    return flat;
}

void printWinnerListTab(TfrmWinnerListEdit& window, ReportPrinter& printer, Prompts& prompts)
{
    if (!printer.hasPrinter()) {
        prompts.ShowTip(&window, 1, QStringLiteral("系统没有默认打印机，请先安装打印机！"));
        return;
    }
    switch (window.currentTab()) {
    case TfrmWinnerListEdit::ListTab: {
        const std::unique_ptr<QStandardItemModel> rows = flatWinnerRows(*window.listView());
        // The grid and rows live only until this case ends, so the guide works with them within
        // this call.
        QTableView grid;
        grid.setModel(rows.get());
        for (int column = 0; column < rows->columnCount(); ++column)
            grid.setColumnWidth(column, window.listView()->header()->sectionSize(column));
        showPrintGuide(grid, QStringLiteral("中奖名单"), printer, prompts, &window);
        break;
    }
    case TfrmWinnerListEdit::NonWinnerTab:
        showPrintGuide(*window.nonWinnerView(), QStringLiteral("未中奖名单"), printer, prompts, &window);
        break;
    case TfrmWinnerListEdit::PictureTab: {
        const QImage picture = window.picture();
        const double dpi = window.logicalDpiX();
        printWithDialog(&window, [&](QPrinter& device) { printPicture(picture, dpi, device); });
        break;
    }
    case TfrmWinnerListEdit::HistoryTab: {
        // Split on newlines, so each line of the text is passed on as one line.
        const QStringList lines = window.historyText()->toPlainText().split(QLatin1Char('\n'));
        printWithDialog(&window, [&](QPrinter& device) { printTextLines(lines, device); });
        break;
    }
    }
}
