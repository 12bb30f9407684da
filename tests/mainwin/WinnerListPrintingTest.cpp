/*
 * Tests flatWinnerRows, which turns the winner list shown in a QTreeView into a flat model for
 * printing. In a grouped tree the prize rows are dropped and their winners become consecutive
 * rows; a list without groups keeps every top-level row. Check states become 1 or 0, and their
 * columns are flagged with kYesNoColumnRole in the header. Column 1 is flagged with
 * kPictureColumnRole in the grouped test, where the view gives it its own delegate, but not in the
 * ungrouped test, where it has none.
 */
#include "mainwin/WinnerListPrinting.h"

#include "print/GridReport.h"

#include <QStyledItemDelegate>
#include <QTreeView>

#include <gtest/gtest.h>

namespace {

// Builds one winner row: the number, a picture name, then two check-only cells for received and
// invalid. Once the row is appended, the model owns the items.
QList<QStandardItem*> winner(const QString& number, bool received, bool invalid)
{
    auto* receive = new QStandardItem;
    receive->setCheckState(received ? Qt::Checked : Qt::Unchecked);
    auto* invalidCell = new QStandardItem;
    invalidCell->setCheckState(invalid ? Qt::Checked : Qt::Unchecked);
    return {new QStandardItem(number), new QStandardItem(QStringLiteral("p.jpg")), receive, invalidCell};
}

// The grouped list prints as its winners alone, ticks as yes/no values, the picture
// column marked as one the report leaves out.
TEST(WinnerListPrinting, GroupedListPrintsItsWinnersWithTicksAsYesNo)
{
    QStandardItemModel model;
    model.setHorizontalHeaderLabels({QStringLiteral("中奖者"), QStringLiteral("图片"), QStringLiteral("领奖"),
                                     QStringLiteral("作废")});
    // A prize row carries only its title and holds its winners as children, so this tree has two
    // top rows and three winners.
    auto* first = new QStandardItem(QStringLiteral("01) 一等奖 (中奖名额：2名)"));
    first->appendRow(winner(QStringLiteral("N001"), true, false));
    first->appendRow(winner(QStringLiteral("N002"), false, true));
    model.appendRow(first);
    auto* second = new QStandardItem(QStringLiteral("02) 二等奖 (中奖名额：1名)"));
    second->appendRow(winner(QStringLiteral("N003"), false, false));
    model.appendRow(second);
    QTreeView view;
    view.setModel(&model);
    QStyledItemDelegate thumbnails;
    // Column 1 gets its own delegate only in this view, and the picture flag on that column is
    // checked against it.
    view.setItemDelegateForColumn(1, &thumbnails);

    // The three rows are the winners alone, with the prize titles gone; the four columns follow
    // the headers.
    const auto flat = flatWinnerRows(view);
    ASSERT_EQ(flat->rowCount(), 3);
    ASSERT_EQ(flat->columnCount(), 4);
    const struct {
        int row;
        const char* number;
        int received;
        int invalid;
    } rows[] = {{0, "N001", 1, 0}, {1, "N002", 0, 1}, {2, "N003", 0, 0}};
    for (const auto& r : rows) {
        EXPECT_EQ(flat->index(r.row, 0).data().toString(), QString::fromUtf8(r.number));
        // The ticks read back as integers: Checked gives 1 and Unchecked gives 0.
        EXPECT_EQ(flat->index(r.row, 2).data().toInt(), r.received) << r.number;
        EXPECT_EQ(flat->index(r.row, 3).data().toInt(), r.invalid) << r.number;
    }
    // Header texts are carried over unchanged next to the role flags.
    EXPECT_EQ(flat->headerData(2, Qt::Horizontal).toString(), QStringLiteral("领奖"));
    EXPECT_TRUE(flat->headerData(2, Qt::Horizontal, kYesNoColumnRole).toBool());
    EXPECT_TRUE(flat->headerData(3, Qt::Horizontal, kYesNoColumnRole).toBool());
    EXPECT_FALSE(flat->headerData(0, Qt::Horizontal, kYesNoColumnRole).toBool());
    EXPECT_TRUE(flat->headerData(1, Qt::Horizontal, kPictureColumnRole).toBool());
    EXPECT_FALSE(flat->headerData(0, Qt::Horizontal, kPictureColumnRole).toBool());
}

TEST(WinnerListPrinting, UngroupedListPrintsEveryRow)
{
    QStandardItemModel model;
    model.setHorizontalHeaderLabels({QStringLiteral("中奖者"), QStringLiteral("图片"), QStringLiteral("领奖"),
                                     QStringLiteral("作废")});
    // Top-level rows with no children are themselves winners, and each becomes one printed row.
    model.appendRow(winner(QStringLiteral("N001"), false, false));
    model.appendRow(winner(QStringLiteral("N002"), true, true));
    QTreeView view;
    view.setModel(&model);
    const auto flat = flatWinnerRows(view);
    ASSERT_EQ(flat->rowCount(), 2);
    EXPECT_EQ(flat->index(1, 0).data().toString(), QStringLiteral("N002"));
    // The second row was created with both boxes ticked, so its received column reads 1.
    EXPECT_EQ(flat->index(1, 2).data().toInt(), 1);
    // This view sets no delegate on column 1, and the column is not flagged as a picture column.
    EXPECT_FALSE(flat->headerData(1, Qt::Horizontal, kPictureColumnRole).toBool());
}

} // namespace
