#pragma once

#include <QStandardItemModel>

#include <memory>

class Prompts;
class QTreeView;
class ReportPrinter;
class TfrmWinnerListEdit;

// The winner list manager's "打印" for its current tab: the print guide on the list or
// the non-winner grid, the system's print dialog for the picture and the history.
void printWinnerListTab(TfrmWinnerListEdit& window, ReportPrinter& printer, Prompts& prompts);

// The winners the list shows, group headings left out, as one flat table with the
// list's titles: tick columns become 0/1 yes/no columns, the picture column is marked
// as one that cannot be printed.
std::unique_ptr<QStandardItemModel> flatWinnerRows(const QTreeView& list);
