/*
 * Checks the winner-list options: the integer arithmetic that places the preview rectangle,
 * copying a chosen picture into the custom folder, and the TfrmWinnerOptionSetup dialog built over
 * a temporary folder layout. Each dialog test starts from SetUp, which points the process-wide
 * folders at a fresh temporary directory and seeds the custom folder before the dialog is built,
 * so the picture lists see those files. Settings go in through LoadFrom and come out through
 * StoreTo, and the tests compare the two records field by field. Prompts go to ScriptedPrompts,
 * whose recorded calls the tests compare, and the picture chooser is replaced through the
 * ChoosePicture hook.
 */
#include "EditorsTestSupport.h"

#include "access/UpDownEdit.h"
#include "core/AppFolders.h"
#include "core/Settings.h"
#include "platform/Prompts.h"
#include "winneropts/CustomPicture.h"
#include "winneropts/WinnerArea.h"
#include "winneropts/WinnerOptionSetup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Preview box the rectangle is scaled into; every expected rectangle below is in its 80 by 56
// pixel space.
constexpr QSize kBox(80, 56);
// Screen size the X and Y offsets are scaled against: an offset of 960 on 1920 moves the rectangle
// by 960 * 80 / 1920 = 40 box pixels.
constexpr QSize kScreen(1920, 1080);

// Keeps the process-wide folder layout as it was before a test.
struct FoldersGuard {
    // Copied when the guard is constructed, so the guard must exist before any code reassigns
    // appFolders().
    AppFolders saved = appFolders();
    ~FoldersGuard() { appFolders() = saved; }
};

// Item texts of the combo box in list order, so a whole list can be compared in one assertion.
QStringList items(const QComboBox* box)
{
    QStringList names;
    for (int i = 0; i < box->count(); ++i)
        names << box->itemText(i);
    return names;
}

// Saves an 8 by 8 image of one colour, so a later read can tell which write a file came from by
// one pixel; the format follows the extension of path.
void writePicture(const QString& path, QColor color)
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(color);
    ASSERT_TRUE(image.save(path));
}

} // namespace

// The expected values follow one rule: width = 80 * widthR / 100 and height = 56 * heightR / 100,
// each truncated, left = (80 - width) / 2 - 1, top = (56 - height) / 2 - 1, plus the offset scaled
// to the box. For the defaults: 80% of 80 is 64, 60% of 56 is 33.6 giving 33, left (80 - 64) / 2 -
// 1 = 7, top 23 / 2 - 1 = 10 plus 30 * 56 / 1080 = 1.55 giving 1, so (7, 11, 64, 33).
TEST(WinnerArea, PreviewRectangleInIntegers)
{
    struct Case {
        const char* name;
        int widthR, heightR, x, y;
        QSize screen;
        QRect expected;
    };
    // In the negative case -1000 * 80 / 1920 = -41.7 gives -41 and -1000 * 56 / 1080 = -51.9 gives
    // -51, so the offsets truncate toward zero rather than floor; with ratios of 1 both sizes
    // round down to 0 and the rectangle sits at the centre minus one.
    const Case cases[] = {
        {"full size, no offset fills the box", 100, 100, 0, 0, kScreen, QRect(-1, -1, 80, 56)},
        {"the defaults", 80, 60, 0, 30, kScreen, QRect(7, 11, 64, 33)},
        {"half the screen to the right moves by half the box", 50, 50, 960, 0, kScreen, QRect(19 + 40, 13, 40, 28)},
        {"half the screen up", 50, 50, 0, -540, kScreen, QRect(19, 13 - 28, 40, 28)},
        {"negative offsets truncate toward zero", 10, 10, -1000, -1000, kScreen, QRect(35 - 41, 24 - 51, 8, 5)},
        {"smallest ratios", 1, 1, 0, 0, kScreen, QRect(39, 27, 0, 0)},
        {"no screen size: offsets ignored", 50, 50, 500, 500, QSize(), QRect(19, 13, 40, 28)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(winnerAreaPreview(c.widthR, c.heightR, c.x, c.y, kBox, c.screen), c.expected) << c.name;
}

// copyPictureInto returns the file name the copy got, or an empty string with error filled when it
// fails, and the error pointer may be left out. The Media/Custom folder does not exist before the
// first call, which therefore has to create it.
TEST(CustomPicture, CopiesUnderItsOwnNameReplacingAnOlderFile)
{
    QTemporaryDir temp;
    const QString folder = temp.filePath(QStringLiteral("Media/Custom"));
    // A non-ASCII name checks that the copy keeps the name exactly as given.
    const QString source = temp.filePath(QStringLiteral("标志.png"));
    writePicture(source, Qt::red);

    QString error;
    EXPECT_EQ(copyPictureInto(source, folder, &error), QStringLiteral("标志.png")) << error.toStdString();
    QFile copied(folder + QStringLiteral("/标志.png"));
    ASSERT_TRUE(copied.open(QIODevice::ReadOnly));
    QFile original(source);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    EXPECT_EQ(copied.readAll(), original.readAll());
    copied.close();

    // Overwriting the source with another colour shows that a second copy replaces the file rather
    // than adding a renamed one, as the pixel check and the final listing confirm.
    writePicture(source, Qt::blue);
    EXPECT_EQ(copyPictureInto(source, folder), QStringLiteral("标志.png"));
    EXPECT_EQ(QImage(folder + QStringLiteral("/标志.png")).pixelColor(0, 0), QColor(Qt::blue))
        << "a file of that name is replaced";

    // Choosing the file already in the folder keeps it.
    EXPECT_EQ(copyPictureInto(folder + QStringLiteral("/标志.png"), folder), QStringLiteral("标志.png"));
    EXPECT_EQ(QImage(folder + QStringLiteral("/标志.png")).pixelColor(0, 0), QColor(Qt::blue));

    // A missing source yields an empty name and a non-empty error.
    EXPECT_TRUE(copyPictureInto(temp.filePath(QStringLiteral("missing.png")), folder, &error).isEmpty());
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("标志.png")})
        << "no temporary file is left behind";
}

class WinnerOptionSetupTest : public ::testing::Test {
protected:
    // Order matters: the folder layout is switched and the custom folder seeded before the dialog
    // is constructed, because the lists are filled at construction, and
    // PictureListsHoldTheCustomFolderPictures calls no LoadFrom. notes.txt is there to show that
    // files other than pictures stay out of the lists.
    void SetUp() override
    {
        appFolders() = AppFolders(temp.path());
        QDir().mkpath(appFolders().customFolder());
        // customFolder() is joined without a separator, so it ends with one.
        writePicture(appFolders().customFolder() + QStringLiteral("a顶部.png"), Qt::red);
        writePicture(appFolders().customFolder() + QStringLiteral("b底部.jpg"), Qt::green);
        QFile(appFolders().customFolder() + QStringLiteral("notes.txt")).open(QIODevice::WriteOnly);
        dialog = std::make_unique<TfrmWinnerOptionSetup>(prompts);
        // Without a screen size the offsets are ignored, as the last WinnerArea case shows, so the
        // preview test depends on this call.
        dialog->SetScreenSize(kScreen);
    }

    // Members are destroyed in reverse order: dialog, prompts, the temporary directory, and the
    // guard last, so the folder layout is restored only after everything that used it is gone.
    FoldersGuard guard;
    QTemporaryDir temp;
    ScriptedPrompts prompts;
    std::unique_ptr<TfrmWinnerOptionSetup> dialog;
};

// Three records, defaults, range ends and middle values, must pass through the controls unchanged,
// including lists, check boxes and signed offsets.
TEST_F(WinnerOptionSetupTest, SettingsThroughTheControlsComeBackUnchanged)
{
    auto defaults = [](TSettings&) {};
    auto extremes = [](TSettings& s) {
        s.WinnerListKind = 3;
        s.WinnerListMode = 2;
        s.WinnerListRollStep = 100;
        s.WinnerListTopSotp = true;
        s.WinnerListAutoClose = false;
        s.WinnerListWidthR = 1;
        s.WinnerListHeightR = 100;
        s.WinnerListX = -1000;
        s.WinnerListY = 1000;
        s.WinnerListImageWidth = 0;
        s.WinnerListImageCaption = 2;
        s.WinnerTopPicture = QStringLiteral("a顶部.png");
        // A name absent from the custom folder must still come back, which relies on the list
        // being editable.
        s.WinnerBottomPicture = QStringLiteral("不在列表中.png");
        s.WinnerTitleFormat = 4;
    };
    auto middle = [](TSettings& s) {
        s.WinnerListKind = 1;
        s.WinnerListMode = 1;
        s.WinnerListRollStep = 7;
        s.WinnerListWidthR = 55;
        s.WinnerListX = 12;
        s.WinnerListY = -30;
        s.WinnerListImageWidth = 1000;
        s.WinnerListImageCaption = 1;
        s.WinnerBottomPicture = QStringLiteral("b底部.jpg");
        s.WinnerTitleFormat = 2;
    };
    for (const auto& change : {std::function<void(TSettings&)>(defaults), std::function<void(TSettings&)>(extremes),
                               std::function<void(TSettings&)>(middle)}) {
        TSettings record;
        change(record);
        dialog->LoadFrom(record);
        TSettings back;
        // Seeded with a value no case uses, so a StoreTo that skipped the field fails the
        // comparison instead of passing by luck.
        back.WinnerTopPicture = QStringLiteral("stale");
        dialog->StoreTo(back);
        EXPECT_EQ(back.WinnerListKind, record.WinnerListKind);
        EXPECT_EQ(back.WinnerListMode, record.WinnerListMode);
        EXPECT_EQ(back.WinnerListRollStep, record.WinnerListRollStep);
        EXPECT_EQ(back.WinnerListTopSotp, record.WinnerListTopSotp);
        EXPECT_EQ(back.WinnerListAutoClose, record.WinnerListAutoClose);
        EXPECT_EQ(back.WinnerListWidthR, record.WinnerListWidthR);
        EXPECT_EQ(back.WinnerListHeightR, record.WinnerListHeightR);
        EXPECT_EQ(back.WinnerListX, record.WinnerListX);
        EXPECT_EQ(back.WinnerListY, record.WinnerListY);
        EXPECT_EQ(back.WinnerListImageWidth, record.WinnerListImageWidth);
        EXPECT_EQ(back.WinnerListImageCaption, record.WinnerListImageCaption);
        EXPECT_EQ(back.WinnerTopPicture, record.WinnerTopPicture);
        EXPECT_EQ(back.WinnerBottomPicture, record.WinnerBottomPicture);
        EXPECT_EQ(back.WinnerTitleFormat, record.WinnerTitleFormat);
    }
    EXPECT_TRUE(prompts.calls.isEmpty()) << "loading shows no balloon";
}

// Each out-of-range value comes back as the nearest end of its control's range: kind 9 gives 3,
// roll step 0 gives 1, 200 gives 100, -5000 gives -1000, 4000 gives 1000 and 255 gives 4.
TEST_F(WinnerOptionSetupTest, StoredValuesOutsideTheRangesComeBackInside)
{
    TSettings record;
    record.WinnerListKind = 9;
    record.WinnerListRollStep = 0;
    record.WinnerListWidthR = 200;
    record.WinnerListX = -5000;
    record.WinnerListImageWidth = 4000;
    record.WinnerTitleFormat = 255;
    dialog->LoadFrom(record);
    TSettings back;
    dialog->StoreTo(back);
    EXPECT_EQ(back.WinnerListKind, 3);
    EXPECT_EQ(back.WinnerListRollStep, 1);
    EXPECT_EQ(back.WinnerListWidthR, 100);
    EXPECT_EQ(back.WinnerListX, -1000);
    EXPECT_EQ(back.WinnerListImageWidth, 1000);
    EXPECT_EQ(back.WinnerTitleFormat, 4);
}

// LoadFrom has to set every control from the record, not only those that differ from the defaults;
// five controls are edited by hand first, and the StoreTo in between proves the edits took.
TEST_F(WinnerOptionSetupTest, ReloadingAfterACancelRestoresEveryField)
{
    const TSettings original;
    dialog->LoadFrom(original);
    dialog->edWinnerListWidthR->setText(QStringLiteral("33"));
    dialog->edWinnerListX->setText(QStringLiteral("-200"));
    dialog->cbWinnerListKind->setCurrentIndex(2);
    dialog->ckWinnerListAutoClose->click();
    dialog->cbWinnerTopPicture->setCurrentText(QStringLiteral("a顶部.png"));
    TSettings changed;
    dialog->StoreTo(changed);
    EXPECT_EQ(changed.WinnerListWidthR, 33);
    EXPECT_EQ(changed.WinnerListX, -200);

    // The options dialog was cancelled: it fills this dialog again on its next opening.
    dialog->LoadFrom(original);
    TSettings back;
    dialog->StoreTo(back);
    EXPECT_EQ(back.WinnerListWidthR, original.WinnerListWidthR);
    EXPECT_EQ(back.WinnerListX, original.WinnerListX);
    EXPECT_EQ(back.WinnerListKind, original.WinnerListKind);
    EXPECT_EQ(back.WinnerListAutoClose, original.WinnerListAutoClose);
    EXPECT_EQ(back.WinnerTopPicture, original.WinnerTopPicture);
}

// The preview follows each text change with no explicit refresh. Halving WidthR narrows the box
// from 80 to 40 with left 19; X = 960 adds 40, giving 59; halving HeightR gives 28 high at top 13,
// and Y = -540 subtracts 28, giving -15.
TEST_F(WinnerOptionSetupTest, ThePreviewFollowsTheFourAreaFields)
{
    TSettings record;
    record.WinnerListWidthR = 100;
    record.WinnerListHeightR = 100;
    record.WinnerListX = 0;
    record.WinnerListY = 0;
    dialog->LoadFrom(record);
    EXPECT_EQ(dialog->AreaRect(), QRect(-1, -1, 80, 56));
    dialog->edWinnerListWidthR->setText(QStringLiteral("50"));
    EXPECT_EQ(dialog->AreaRect(), QRect(19, -1, 40, 56));
    dialog->edWinnerListX->setText(QStringLiteral("960"));
    EXPECT_EQ(dialog->AreaRect(), QRect(59, -1, 40, 56));
    dialog->edWinnerListHeightR->setText(QStringLiteral("50"));
    dialog->edWinnerListY->setText(QStringLiteral("-540"));
    EXPECT_EQ(dialog->AreaRect(), QRect(59, -15, 40, 28));
}

// Both lists hold the same two pictures in the order a, b, and notes.txt from SetUp is absent.
TEST_F(WinnerOptionSetupTest, PictureListsHoldTheCustomFolderPictures)
{
    EXPECT_EQ(items(dialog->cbWinnerTopPicture), (QStringList{QStringLiteral("a顶部.png"), QStringLiteral("b底部.jpg")}));
    EXPECT_EQ(items(dialog->cbWinnerBottomPicture), items(dialog->cbWinnerTopPicture));
    EXPECT_TRUE(dialog->cbWinnerTopPicture->isEditable());
}

// The button asks ChoosePicture for a path, and an empty return means the choice was cancelled. A
// successful choice copies the file into the custom folder, adds it to both lists and selects it
// only in the list whose button was clicked.
TEST_F(WinnerOptionSetupTest, CustomPictureIsCopiedChosenAndOfferedToBothLists)
{
    QTemporaryDir elsewhere;
    const QString source = elsewhere.filePath(QStringLiteral("c新图.png"));
    writePicture(source, Qt::yellow);
    QStringList asked;
    dialog->ChoosePicture = [&](QWidget*) {
        asked << QStringLiteral("ask");
        return source;
    };
    // Gives the bottom list a known choice, so the later checks can see it left alone.
    dialog->cbWinnerBottomPicture->setCurrentText(QStringLiteral("b底部.jpg"));

    dialog->btTopPicture->click();
    EXPECT_EQ(asked.size(), 1);
    EXPECT_TRUE(QFile::exists(appFolders().customFolder() + QStringLiteral("c新图.png")));
    const QStringList expected = {QStringLiteral("a顶部.png"), QStringLiteral("b底部.jpg"), QStringLiteral("c新图.png")};
    EXPECT_EQ(items(dialog->cbWinnerTopPicture), expected);
    EXPECT_EQ(items(dialog->cbWinnerBottomPicture), expected);
    EXPECT_EQ(dialog->cbWinnerTopPicture->currentText(), QStringLiteral("c新图.png"));
    EXPECT_EQ(dialog->cbWinnerBottomPicture->currentText(), QStringLiteral("b底部.jpg"))
        << "the other list keeps its choice";

    dialog->ChoosePicture = [](QWidget*) { return QString(); };   // cancelled
    dialog->btBottomPicture->click();
    EXPECT_EQ(dialog->cbWinnerBottomPicture->currentText(), QStringLiteral("b底部.jpg"));

    // A path to a file that does not exist makes the copy fail: one InfoBox prompt is recorded and
    // the bottom choice stays.
    dialog->ChoosePicture = [&](QWidget*) { return elsewhere.filePath(QStringLiteral("gone.png")); };
    dialog->btBottomPicture->click();
    ASSERT_EQ(prompts.calls.size(), 1);
    EXPECT_TRUE(prompts.calls[0].startsWith(QStringLiteral("InfoBox:无法复制图片“"))) << prompts.calls[0].toStdString();
    EXPECT_EQ(dialog->cbWinnerBottomPicture->currentText(), QStringLiteral("b底部.jpg"));
}

// A hint appears only on one transition of each box: ticking ckWinnerListTopSotp and clearing
// ckWinnerListAutoClose. The reverse clicks add nothing, so exactly two prompts are recorded, in
// click order.
TEST_F(WinnerOptionSetupTest, TheTwoHintsShowAsBalloons)
{
    TSettings record;
    // Starting from TopSotp cleared and AutoClose ticked makes the first click on each box the one
    // that shows its hint.
    record.WinnerListTopSotp = false;
    record.WinnerListAutoClose = true;
    dialog->LoadFrom(record);

    dialog->ckWinnerListTopSotp->click();    // ticked
    dialog->ckWinnerListTopSotp->click();    // cleared: no hint
    dialog->ckWinnerListAutoClose->click();  // cleared
    dialog->ckWinnerListAutoClose->click();  // ticked: no hint
    EXPECT_EQ(prompts.calls, (QStringList{QStringLiteral("ShowTip0:按空格键继续滚动"),
                                          QStringLiteral("ShowTip0:按\"ESC键\"可以关闭中奖名单")}));
}

// ShowTextInPicture overrides whatever caption item was chosen: false and true each select a fixed
// item, compared here by its text.
TEST_F(WinnerOptionSetupTest, TextInPictureBoxChoosesTheCaptionMode)
{
    dialog->cbWinnerListImageCaption->setCurrentIndex(2);
    dialog->ShowTextInPicture(false);
    EXPECT_EQ(dialog->cbWinnerListImageCaption->currentText(), QStringLiteral("只显示照片"));
    dialog->ShowTextInPicture(true);
    EXPECT_EQ(dialog->cbWinnerListImageCaption->currentText(), QStringLiteral("显示照片+文字"));
}

// exec blocks, so the click on OK is queued through onNextModal to run inside the dialog's event
// loop; Accepted shows OK closes it, and the button count shows there is no other closing button.
TEST_F(WinnerOptionSetupTest, OnlyOkClosesIt)
{
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("中奖名单选项"));
    EXPECT_EQ(dialog->btOK->text(), QStringLiteral("确定(&O)"));
    EXPECT_EQ(dialog->findChildren<QPushButton*>().size(), 3) << "OK and the two picture buttons";
    onNextModal([](QWidget* modal) { static_cast<TfrmWinnerOptionSetup*>(modal)->btOK->click(); });
    EXPECT_EQ(dialog->exec(), QDialog::Accepted);
}

// Saves a rendered image of the loaded dialog; the test stops at the font assertion when the CJK
// fonts cannot be set up.
TEST_F(WinnerOptionSetupTest, Screenshot)
{
    ASSERT_TRUE(useCjkFonts());
    TSettings record;
    record.WinnerTopPicture = QStringLiteral("a顶部.png");
    dialog->LoadFrom(record);
    dialog->show();
    const QImage image = dialog->grab().toImage();
    EXPECT_TRUE(image.save(shotsFolder() + QStringLiteral("/winner-options-dialog.png")));
}
