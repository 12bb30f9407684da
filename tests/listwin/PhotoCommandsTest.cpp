/*
 * Tests the photo side of the list manager through a ListTask. Covered are how stored image names
 * map into the photo folder, adding pictures as records, replacing, clearing and saving a photo,
 * the resize-size table, and batch resizing and format conversion. The last test covers the switch
 * between text and picture lottery modes. Each test checks three things: the database rows through
 * rows(), the files on disk, and the exact prompt texts logged by ScriptedPrompts. Every picture
 * is one solid colour, so reading one pixel tells which source file lies behind a name.
 */
#include "ListTestSupport.h"

#include "listwin/LotteryMode.h"
#include "core/Settings.h"

#include <QFile>
#include <QImageReader>

namespace {

// QImageReader reports the size from the file without the test decoding it into a QImage.
QSize sizeOf(const QString& path) { return QImageReader(path).size(); }

// The pictures are filled with a single colour, so pixel (0, 0) is enough to tell two files apart.
QColor colourOf(const QString& path) { return QImage(path).pixelColor(0, 0); }

} // namespace

TEST(PhotoFolderNames, StoredValuesNeverLeaveTheFolder)
{
    ListTask task;
    const QString folder = task.photos->folder();
    struct Case {
        QString stored, path;
    };
    // Only the last path component of a stored value is kept: "C:\x\b.png" maps to b.png and
    // "../../etc/passwd" to passwd. Values that name no file ("..", "x/.", empty) map to an empty
    // path, so no stored value resolves outside the folder.
    for (const Case& c : {Case{"a.jpg", folder + "a.jpg"}, Case{"C:\\x\\b.png", folder + "b.png"},
                          Case{"../../etc/passwd", folder + "passwd"}, Case{"..", ""},
                          Case{"x/.", ""}, Case{"", ""}}) {
        SCOPED_TRACE(c.stored.toStdString());
        EXPECT_EQ(task.photos->path(c.stored), c.path);
    }
    // Only the last suffix is removed ("a.jpg.jpg" gives "a.jpg"), and a name with no dot comes
    // back unchanged.
    EXPECT_EQ(nameWithoutExtension(QStringLiteral("a.jpg.jpg")), QStringLiteral("a.jpg"));
    EXPECT_EQ(nameWithoutExtension(QStringLiteral("jpg.jpg")), QStringLiteral("jpg"));
    EXPECT_EQ(nameWithoutExtension(QStringLiteral("张三")), QStringLiteral("张三"));
}

TEST(PhotoAdd, EachFileBecomesARecordWithoutOverwritingAnotherPhoto)
{
    ListTask task;
    // Another participant already shows a "王五.png" of their own.
    task.picture(task.photoPath(QStringLiteral("王五.png")), 8, 8, Qt::blue);
    // The record belongs to a second list, so the existing 王五.png in the shared folder is another
    // participant's photo.
    task.addUser(task.addGroup(QStringLiteral("二")), QStringLiteral("X"), {}, QStringLiteral("王五.png"));
    const QString src = task.dir.filePath(QStringLiteral("in/"));
    // The three sources are a double extension, a name that clashes with the existing photo, and a
    // 600-pixel-wide picture.
    const QStringList files = {task.picture(src + "张三.jpg.jpg", 10, 10),
                               task.picture(src + "王五.png", 12, 12, Qt::green),
                               task.picture(src + "李四.png", 600, 20)};
    const auto result = task.pictures->addPictures(1, files, nullptr);
    EXPECT_EQ(result.added, 3);
    EXPECT_FALSE(result.stopped);
    // The number is the file name minus its last suffix, and the clashing 王五.png is copied as
    // 王五(1).png. replaceInStrings turns "||" into "|<null>|", so "李四||李四.png" becomes
    // "李四|<null>|李四.png" with a NULL memo.
    EXPECT_EQ(task.rows(1), (QStringList{"张三.jpg||张三.jpg.jpg", "王五||王五(1).png",
                                         "李四||李四.png"})
                                .replaceInStrings("||", "|<null>|"));
    // The blue original still sits under its own name and the green copy under the new one, so
    // nothing was overwritten.
    EXPECT_EQ(colourOf(task.photoPath(QStringLiteral("王五.png"))), QColor(Qt::blue));
    EXPECT_EQ(colourOf(task.photoPath(QStringLiteral("王五(1).png"))), QColor(Qt::green));
    // lastId is the record added last, the 600×20 picture, which is the one expected to count as
    // large.
    EXPECT_TRUE(task.pictures->isLarge(result.lastId));
    EXPECT_TRUE(task.prompts.calls.isEmpty());
}

TEST(PhotoAdd, APictureAlreadyInThePhotoFolderStaysWhereItIs)
{
    ListTask task;
    // This source is already inside the photo folder.
    const QString inside = task.picture(task.photoPath(QStringLiteral("a.png")), 6, 6, Qt::green);
    const auto result = task.pictures->addPictures(1, {inside}, nullptr);
    EXPECT_EQ(result.added, 1);
    EXPECT_EQ(task.rows(1), QStringList{"a|<null>|a.png"});
    EXPECT_EQ(colourOf(inside), QColor(Qt::green));
    // The folder holds only a.png, so no copy such as a(1).png was made for a file already in
    // place.
    EXPECT_EQ(QDir(task.photos->folder()).entryList(QDir::Files), QStringList{"a.png"});
}

TEST(PhotoAdd, TheSamePictureTwiceStopsAtTheDuplicateAndLeavesNoStrayFile)
{
    ListTask task;
    const QString file = task.picture(task.dir.filePath(QStringLiteral("in/a.png")), 6, 6);
    // The same file is passed three times. The first adds record "a", the second meets the
    // duplicate number, prompts once and stops, and the third is never tried.
    const auto result = task.pictures->addPictures(1, {file, file, file}, nullptr);
    EXPECT_EQ(result.added, 1);
    EXPECT_TRUE(result.stopped);
    EXPECT_EQ(task.prompts.calls, QStringList{"InfoBox:抽奖名单已存在记录\"a\"，不能重复！"});
    // The duplicate left no copied file behind, such as an a(1).png.
    EXPECT_EQ(QDir(task.photos->folder()).entryList(QDir::Files), QStringList{"a.png"});
}

TEST(PhotoReplace, CurrentRecordOrANewOne)
{
    ListTask task;
    const QString file = task.picture(task.dir.filePath(QStringLiteral("in/p.png")), 6, 6);
    // Empty list: a new record.
    auto r = task.pictures->replacePicture(1, 0, file);
    EXPECT_EQ(r.added, 1);
    // A record with a number keeps it and gets the picture (a free variant of the name).
    const qint64 id = task.addUser(1, QStringLiteral("K"));
    r = task.pictures->replacePicture(1, id, file);
    EXPECT_EQ(r.lastId, id);
    // The first record took number "p" and p.png. K keeps its number and receives p(1).png because
    // p.png is already taken.
    EXPECT_EQ(task.rows(1), (QStringList{"p|<null>|p.png", "K|<null>|p(1).png"}));
}

TEST(PhotoClearAndSave, ClearKeepsTheFileSaveWritesTheChosenFormat)
{
    ListTask task;
    task.picture(task.photoPath(QStringLiteral("p.png")), 7, 5);
    const qint64 id = task.addUser(1, QStringLiteral("A"), {}, QStringLiteral("p.png"));
    const QString target = task.dir.filePath(QStringLiteral("out/A.bmp"));
    QDir().mkpath(task.dir.filePath(QStringLiteral("out")));
    EXPECT_TRUE(task.pictures->savePhotoAs(id, target));
    // The format is read from the file's content, so the .bmp suffix of the target decided what
    // was written.
    EXPECT_EQ(QImageReader(target).format(), QByteArray("bmp"));
    EXPECT_EQ(sizeOf(target), QSize(7, 5));

    // Answers are consumed in order: the first refusal leaves the record alone and returns false,
    // and the second confirms.
    task.prompts.yesNoAnswers = {false, true};
    EXPECT_FALSE(task.pictures->clearPhoto(id));
    EXPECT_TRUE(task.pictures->clearPhoto(id));
    EXPECT_EQ(task.prompts.calls, (QStringList{"AskYesNo:确认清除当前图片？", "AskYesNo:确认清除当前图片？"}));
    EXPECT_EQ(task.rows(1), QStringList{"A|<null>|<null>"});
    // Clearing sets ImageFile to NULL but leaves the picture file on disk.
    EXPECT_TRUE(QFileInfo::exists(task.photoPath(QStringLiteral("p.png"))));
    // Once cleared, the record has no photo for savePhotoAs to write, so it returns false.
    EXPECT_FALSE(task.pictures->savePhotoAs(id, target));   // no photo any more
}

TEST(PictureResizeSize, Table)
{
    struct Case {
        const char* name;
        QSize original;
        ResizeChoice choice;
        QSize expected;
    };
    // With the first flag set, the next two values are a target box, and the fourth flag chooses
    // between stretching to it exactly and fitting inside it. Otherwise the fifth value is a
    // percentage. Worked cases: 5×3 at 50% gives 2.5×1.5, which becomes 2×2 (halves go to the even
    // neighbour). 400×390 fitted into 480×360 would be 468 high at full width, so height limits
    // it: 360 high and 400·360/390 ≈ 369.2, giving 369 wide. 10000×1 gives 480×0.048, held at 1
    // pixel.
    const QList<Case> cases = {
        {"percent, halves to even", {5, 3}, {false, 0, 0, true, 50}, {2, 2}},
        {"percent of 7 by 50", {7, 7}, {false, 0, 0, true, 50}, {4, 4}},
        {"percent never below a pixel", {1, 1}, {false, 0, 0, true, 1}, {1, 1}},
        {"exact box", {1000, 10}, {true, 480, 360, false, 50}, {480, 360}},
        {"landscape fits the width", {800, 400}, {true, 480, 360, true, 50}, {480, 240}},
        {"landscape limited by height", {400, 390}, {true, 480, 360, true, 50}, {369, 360}},
        {"portrait fits the height", {300, 600}, {true, 480, 360, true, 50}, {180, 360}},
        {"portrait limited by width", {400, 401}, {true, 100, 360, true, 50}, {100, 100}},
        {"very thin picture keeps a pixel", {10000, 1}, {true, 480, 360, true, 50}, {480, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(resizedSize(c.original, c.choice), c.expected);
    }
}

TEST(PhotoResizeAll, SharedPhotoOnceAndBmpUnderAFreeName)
{
    ListTask task;
    task.picture(task.photoPath(QStringLiteral("a.png")), 100, 50);
    task.picture(task.photoPath(QStringLiteral("b.bmp")), 40, 40);
    task.picture(task.photoPath(QStringLiteral("a.bmp")), 3, 3, Qt::blue);   // another's
    const int other = task.addGroup(QStringLiteral("二"));
    task.addUser(other, QStringLiteral("O"), {}, QStringLiteral("a.bmp"));
    task.addUser(1, QStringLiteral("1"), {}, QStringLiteral("a.png"));
    task.addUser(1, QStringLiteral("2"), {}, QStringLiteral("a.png"));
    task.addUser(1, QStringLiteral("3"), {}, QStringLiteral("b.bmp"));
    task.addUser(1, QStringLiteral("4"), {}, QStringLiteral("missing.png"));

    ResizeChoice half{false, 0, 0, true, 50, true};
    // Records 1 and 2 share a.png (100×50), which is resized once to 50×25. It is written as
    // a(1).bmp because a.bmp belongs to the other list, and both records point to the new name.
    // b.bmp is halved in place, and the record whose file is missing is left as it was.
    EXPECT_TRUE(task.pictures->resizeAll(1, half, nullptr));
    EXPECT_EQ(task.prompts.calls, QStringList{"InfoBox:图片调整成功！"});
    EXPECT_EQ(task.rows(1), (QStringList{"1|<null>|a(1).bmp", "2|<null>|a(1).bmp", "3|<null>|b.bmp",
                                         "4|<null>|missing.png"}));
    EXPECT_EQ(sizeOf(task.photoPath(QStringLiteral("a(1).bmp"))), QSize(50, 25));
    EXPECT_EQ(sizeOf(task.photoPath(QStringLiteral("b.bmp"))), QSize(20, 20));
    // The shared source a.png is removed, while the other list's a.bmp keeps its blue 3×3 content.
    EXPECT_FALSE(QFileInfo::exists(task.photoPath(QStringLiteral("a.png"))));
    EXPECT_EQ(colourOf(task.photoPath(QStringLiteral("a.bmp"))), QColor(Qt::blue));
    EXPECT_EQ(sizeOf(task.photoPath(QStringLiteral("a.bmp"))), QSize(3, 3));
}

TEST(PhotoConvertAll, ExtensionsDecideAndAPhotoOfAnotherListSurvives)
{
    ListTask task;
    task.picture(task.photoPath(QStringLiteral("a.jpeg")), 10, 10);
    task.picture(task.photoPath(QStringLiteral("b.JPG")), 10, 10);
    task.picture(task.photoPath(QStringLiteral("c.png")), 10, 10);
    task.addUser(1, QStringLiteral("1"), {}, QStringLiteral("a.jpeg"));
    task.addUser(1, QStringLiteral("2"), {}, QStringLiteral("b.JPG"));
    task.addUser(1, QStringLiteral("3"), {}, QStringLiteral("c.png"));
    task.addUser(task.addGroup(QStringLiteral("二")), QStringLiteral("9"), {}, QStringLiteral("c.png"));

    // The extension alone decides: b.JPG already matches .jpg when case is ignored and keeps its
    // name, while a.jpeg differs and is rewritten as a.jpg.
    EXPECT_TRUE(task.pictures->convertAll(1, QStringLiteral(".jpg"), nullptr));
    EXPECT_EQ(task.prompts.calls, QStringList{"InfoBox:图片格式转换成功！"});
    EXPECT_EQ(task.rows(1), (QStringList{"1|<null>|a.jpg", "2|<null>|b.JPG", "3|<null>|c.jpg"}));
    EXPECT_EQ(QImageReader(task.photoPath(QStringLiteral("c.jpg"))).format(), QByteArray("jpeg"));
    EXPECT_FALSE(QFileInfo::exists(task.photoPath(QStringLiteral("a.jpeg"))));
    // List 1's record moves to c.jpg, but c.png stays because the record in list 二 still refers to
    // it.
    EXPECT_TRUE(QFileInfo::exists(task.photoPath(QStringLiteral("c.png"))));   // list 二 shows it
}

TEST(PhotoConvertAll, AnUnreadablePhotoStopsWithItsNameAndNoSuccessPrompt)
{
    ListTask task;
    // No picture() call has run yet, so the photo folder is created here before the bad file is
    // written into it.
    QDir().mkpath(task.photos->folder());
    QFile bad(task.photoPath(QStringLiteral("bad.png")));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("not a picture");
    bad.close();
    task.addUser(1, QStringLiteral("1"), {}, QStringLiteral("bad.png"));
    // The unreadable file makes convertAll return false. The prompt names its full path, no
    // success message follows, and the record keeps bad.png.
    EXPECT_FALSE(task.pictures->convertAll(1, QStringLiteral(".bmp"), nullptr));
    EXPECT_EQ(task.prompts.calls,
              QStringList{"InfoBox:无法读取图片文件\"" + task.photoPath("bad.png") + "\"！"});
    EXPECT_EQ(task.rows(1), QStringList{"1|<null>|bad.png"});
}

TEST(LotteryModeSwitch, ChangesModeLayoutAndTellsOnce)
{
    TSettings s;
    s.LotteryDispMode = 0;
    s.TextListLayout = 0;
    ScriptedPrompts prompts;
    int rebuilt = 0;
    auto rebuild = [&] { ++rebuilt; };
    // Mode 0 is already the text mode, so switching to TextLottery returns false and neither
    // rebuilds nor prompts. Each real switch sets LotteryDispMode and TextListLayout (picture
    // mode: 1 and 2; back to text: layout 0), calls rebuild once and shows one tip.
    EXPECT_FALSE(SwitchLotteryMode(TextLottery, s, prompts, nullptr, rebuild));
    EXPECT_TRUE(SwitchLotteryMode(PictureLottery, s, prompts, nullptr, rebuild));
    EXPECT_EQ(s.LotteryDispMode, 1);
    EXPECT_EQ(s.TextListLayout, 2);
    EXPECT_TRUE(SwitchLotteryMode(TextLottery, s, prompts, nullptr, rebuild));
    EXPECT_EQ(s.TextListLayout, 0);
    EXPECT_EQ(rebuilt, 2);
    EXPECT_EQ(prompts.calls, (QStringList{"ShowTip0:抽奖模式已自动更换为“图片(照片)抽奖模式”。",
                                          "ShowTip0:抽奖模式已自动更换为“文字(号码)抽奖模式”。"}));
}
