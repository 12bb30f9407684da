#pragma once

#include <QStringList>

class QTableWidget;
class QTableWidgetItem;
class QWidget;

// The one-table grids of the correction dialogs: whole-row selection and the 1-based
// row number in a 30-pixel indicator.
namespace DialogGrid {

QTableWidget* make(QWidget* parent, const QStringList& headers);
QTableWidgetItem* readOnlyItem(const QString& text);

} // namespace DialogGrid
