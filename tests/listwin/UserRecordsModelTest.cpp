/*
 * Tests UserRecordsModel, the table model over one list's Users rows, through ModelTask. ModelTask
 * adds the model and a magenta error picture to a ListTask. The tests check several things: rows
 * paged in ID order across other lists and deleted IDs, edits checked against the list's rules, an
 * appended row held as pending until it has a number, thumbnail and duplicate-mark roles, and
 * PhotoCache dropping a stale picture from every cache.
 */
#include "ListTestSupport.h"

#include "graphics/PhotoCache.h"
#include "listwin/UserRecordsModel.h"

#include <QApplication>
#include <QPalette>

namespace {

// The error picture is written before the model is built, since the model is given its path.
struct ModelTask : ListTask {
    QString errorPicture;
    std::unique_ptr<UserRecordsModel> model;
    ModelTask()
    {
        // Magenta appears in no other test picture, so a thumbnail in that colour can only be the
        // error fallback.
        errorPicture = picture(dir.filePath(QStringLiteral("Media/Systems/Error.png")), 5, 5, Qt::magenta);
        model = std::make_unique<UserRecordsModel>(db(), *records, *photos, errorPicture);
    }
    QVariant cell(int row, int column, int role = Qt::DisplayRole)
    {
        return model->data(model->index(row, column), role);
    }
};

} // namespace

TEST(UserRecordsModel, PagesRowsInIdOrderAcrossGapsAndLists)
{
    ModelTask task;
    const int other = task.addGroup(QStringLiteral("二"));
    // 1,000 rows whose IDs interleave with another list's, with gaps after deletions.
    Transaction t = task.db().transaction();
    for (int i = 0; i < 1000; ++i) {
        // Only every third record (i % 3 == 0) gets a memo; the others store NULL, which the model
        // shows as empty text.
        task.addUser(1, QStringLiteral("N%1").arg(i), i % 3 ? QVariant() : QVariant(QStringLiteral("m%1").arg(i)));
        task.addUser(other, QStringLiteral("O%1").arg(i));
    }
    // Deleting N10 and N500 leaves 998 rows in list 1, with gaps in its IDs.
    task.db().exec(QStringLiteral("DELETE FROM Users WHERE Number IN ('N10', 'N500')"));
    t.commit();
    task.model->setGroup(1);
    ASSERT_EQ(task.model->rowCount(), 998);
    EXPECT_EQ(task.model->columnCount(), 5);
    struct Case {
        int row;
        QString number, memo;
    };
    // Rows past a deleted ID shift by one: row 10 is N11, and after the second gap row 997 is
    // N999. Row 257 is N258, which has a memo since 258 % 3 == 0.
    for (const Case& c : {Case{0, "N0", "m0"}, Case{9, "N9", "m9"}, Case{10, "N11", ""},
                          Case{255, "N256", ""}, Case{257, "N258", "m258"}, Case{997, "N999", "m999"}}) {
        SCOPED_TRACE(c.row);
        EXPECT_EQ(task.cell(c.row, UserRecordsModel::NumberColumn).toString(), c.number);
        EXPECT_EQ(task.cell(c.row, UserRecordsModel::MemoColumn).toString(), c.memo);
    }
    // The vertical header is 1-based: row 997 shows 998.
    EXPECT_EQ(task.model->headerData(997, Qt::Vertical, Qt::DisplayRole).toInt(), 998);
    EXPECT_EQ(task.model->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(),
              QStringLiteral("抽奖显示内容(号码/姓名)"));
    EXPECT_EQ(task.model->rowOfId(task.model->idAt(600)), 600);
    // The inserts alternate between the lists, so the ID after a list-1 row belongs to the other
    // list, and rowOfId answers -1.
    EXPECT_EQ(task.model->rowOfId(task.model->idAt(600) + 1), -1);   // the other list's
}

TEST(UserRecordsModel, EditingPostsWithTheRules)
{
    ModelTask task;
    task.addUser(1, QStringLiteral("A"));
    task.addUser(1, QStringLiteral("B"));
    task.model->setGroup(1);
    auto edit = [&](int row, int column, const QString& text) {
        return task.model->setData(task.model->index(row, column), text, Qt::EditRole);
    };
    // The line break is dropped: "B\n2" is stored and shown as B2.
    EXPECT_TRUE(edit(1, UserRecordsModel::NumberColumn, QStringLiteral("B\n2")));
    // "a" is refused because it matches the existing "A" when case is ignored, and the prompt
    // quotes the typed text.
    EXPECT_FALSE(edit(1, UserRecordsModel::NumberColumn, QStringLiteral("a")));   // A exists
    EXPECT_FALSE(edit(0, UserRecordsModel::NumberColumn, QString()));
    // Non-numeric text in the zone column is refused without a prompt; only two prompts are
    // expected in all.
    EXPECT_FALSE(edit(0, UserRecordsModel::ZoneColumn, QStringLiteral("东区")));
    EXPECT_TRUE(edit(0, UserRecordsModel::ZoneColumn, QStringLiteral("12")));
    // The picture column does not accept text, again without a prompt.
    EXPECT_FALSE(edit(0, UserRecordsModel::PictureColumn, QStringLiteral("x")));
    EXPECT_EQ(task.prompts.calls, (QStringList{"InfoBox:抽奖名单已存在记录\"a\"，不能重复！",
                                               "InfoBox:抽奖号码或姓名不能为空！"}));
    EXPECT_EQ(task.cell(1, 0).toString(), QStringLiteral("B2"));
    EXPECT_EQ(task.cell(0, 0).toString(), QStringLiteral("A"));
    EXPECT_EQ(task.cell(0, UserRecordsModel::ZoneColumn).toInt(), 12);

    // An appended row waits for its number; the memo typed first goes with it.
    const int row = task.model->appendRow();
    EXPECT_EQ(row, 2);
    EXPECT_EQ(task.model->rowCount(), 3);
    // The memo is held on the pending row: the list still has two records until a number is posted
    // with it.
    EXPECT_TRUE(edit(row, UserRecordsModel::MemoColumn, QStringLiteral("新来的")));
    EXPECT_EQ(task.records->count(1), 2);
    EXPECT_TRUE(edit(row, UserRecordsModel::NumberColumn, QStringLiteral("C")));
    EXPECT_FALSE(task.model->hasPending());
    EXPECT_EQ(task.rows(1), (QStringList{"A|<null>|<null>", "B2|<null>|<null>", "C|新来的|<null>"}));
    EXPECT_EQ(task.model->rowCount(), 3);
    // An empty appended row is refused when posted and can be dropped.
    task.model->appendRow();
    // A pending row with no number is refused with EmptyNumber, and cancelPending then removes it
    // from the row count.
    EXPECT_EQ(task.model->postPending(), PostOutcome::EmptyNumber);
    task.model->cancelPending();
    EXPECT_EQ(task.model->rowCount(), 3);
}

TEST(UserRecordsModel, ThumbnailsAndDuplicateMarks)
{
    ModelTask task;
    task.picture(task.photoPath(QStringLiteral("ok.png")), 40, 20, Qt::green);
    task.addUser(1, QStringLiteral("1"), {}, QStringLiteral("ok.png"));
    task.addUser(1, QStringLiteral("2"), {}, QStringLiteral("gone.png"));
    task.addUser(1, QStringLiteral("3"));
    task.addUser(1, QStringLiteral("3(重复1)"));
    task.model->setGroup(1);
    const int role = UserRecordsModel::ThumbnailRole;
    // ThumbnailRole yields a QImage for the picture column.
    const QImage ok = task.cell(0, UserRecordsModel::PictureColumn, role).value<QImage>();
    const QImage missing = task.cell(1, UserRecordsModel::PictureColumn, role).value<QImage>();
    ASSERT_FALSE(ok.isNull());
    EXPECT_EQ(ok.pixelColor(0, 0), QColor(Qt::green));
    ASSERT_FALSE(missing.isNull());
    // A stored name whose file is missing shows the error picture, while a record with no image
    // gives a null QImage.
    EXPECT_EQ(missing.pixelColor(0, 0), QColor(Qt::magenta));
    EXPECT_TRUE(task.cell(2, UserRecordsModel::PictureColumn, role).value<QImage>().isNull());
    // The image-file column still shows the stored name even though the file is gone.
    EXPECT_EQ(task.cell(1, UserRecordsModel::ImageFileColumn).toString(), QStringLiteral("gone.png"));

    // Only the "3(重复1)" row is marked, with the palette's tooltip background and black text; the
    // plain "3" row has no background.
    EXPECT_FALSE(task.cell(2, 0, Qt::BackgroundRole).isValid());
    EXPECT_EQ(task.cell(3, 0, Qt::BackgroundRole).value<QBrush>().color(),
              QApplication::palette().color(QPalette::ToolTipBase));
    EXPECT_EQ(task.cell(3, 0, Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::black));
}

TEST(PhotoCacheForget, AReplacedPhotoIsReadAgainInEveryCache)
{
    ListTask task;
    const QString file = task.picture(task.photoPath(QStringLiteral("p.png")), 8, 8, Qt::red);
    PhotoCache a, b;
    EXPECT_EQ(a.Scaled(file, {4, 4}, true).pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(b.PictureSize(file), QSize(8, 8));
    task.picture(file, 6, 6, Qt::blue);
    // Rewriting the file alone does not refresh cache a, which still returns the red picture it
    // read before.
    EXPECT_EQ(a.Scaled(file, {4, 4}, true).pixelColor(0, 0), QColor(Qt::red));   // kept
    // ForgetEverywhere drops the entry from both caches, so a reads the blue file again and b
    // reports the new 6×6 size.
    PhotoCache::ForgetEverywhere(file);
    EXPECT_EQ(a.Scaled(file, {4, 4}, true).pixelColor(0, 0), QColor(Qt::blue));
    EXPECT_EQ(b.PictureSize(file), QSize(6, 6));
}
