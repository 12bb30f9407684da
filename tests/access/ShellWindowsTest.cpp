/*
 * Tests the smaller shell windows: the task-bar settings dialog, the extended-monitor window and
 * how its monitor is chosen, the tip wizard with its help window, the picture resize and format
 * dialogs, and the splash. Most tests show a window, act on its controls and check the settings or
 * the signals it leaves behind. QSignalSpy records the signals so their counts and arguments can
 * be compared. The task-bar fixture replaces the global skin list and several settings before each
 * test and puts the skin list back afterwards, while SettingsGuard restores the settings.
 */
#include "AccessTestSupport.h"

#include "access/EhTrackBar.h"
#include "access/ExpandMonitor.h"
#include "access/ImageButton.h"
#include "access/Logo.h"
#include "access/OperatHelp.h"
#include "access/PictureAdjustSize.h"
#include "access/PictureFormatConver.h"
#include "access/TaskBarAttrib.h"
#include "access/TipWizard.h"
#include "access/UpDownEdit.h"
#include "core/SysPublic.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Gives each test two known skins and a known set of task-bar settings, so the dialog's starting
// controls can be predicted.
class TaskBarAttribTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The global skin list is saved here so that TearDown can put it back.
        m_skins = themeSkins();
        themeSkins() = {{QStringLiteral("富贵金"), QStringLiteral("/skins/富贵金/")},
                        {QStringLiteral("科技蓝"), QStringLiteral("/skins/科技蓝/")}};
        TSettings& s = settings();
        // Index 1 picks the second skin, which the test expects as the combo box's current text.
        s.ThemeSkin = 1;
        s.ThemeSkinHue = -32;
        // Index 2 selects the third entry of the hide-task-bar box.
        s.HideTaskBar = 2;
        s.ShowFFTGraphic = true;
        s.HideSoundButton = false;
        s.HideOperatTips = true;
        s.HideOperatButton = false;
    }
    void TearDown() override { themeSkins() = m_skins; }

    // Members are built before SetUp and destroyed after TearDown, so the settings are restored
    // after the skin list is put back.
    SettingsGuard m_guard;
    std::vector<TThemeSkin> m_skins;
};

} // namespace

TEST_F(TaskBarAttribTest, ShowsTheSettingsAndStoresThemHoweverItCloses)
{
    TfrmTaskBarAttrib dialog;
    // closed carries a flag telling whether the skin or the hue changed during this showing.
    QSignalSpy closed(&dialog, &TfrmTaskBarAttrib::closed);
    QSignalSpy skin(&dialog, &TfrmTaskBarAttrib::themeSkinChanged);
    dialog.show();
    EXPECT_EQ(dialog.cbThemeSkin->count(), 2);
    EXPECT_EQ(dialog.cbThemeSkin->currentText(), QStringLiteral("科技蓝"));
    EXPECT_EQ(dialog.tbThemeSkinHue->value(), -32);
    EXPECT_EQ(dialog.tbThemeSkinHue->minimum(), -128);
    EXPECT_EQ(dialog.tbThemeSkinHue->maximum(), 128);
    EXPECT_EQ(dialog.cbHideTaskBar->currentText(), QStringLiteral("快捷键F1切换显示/隐藏"));
    EXPECT_TRUE(dialog.ckShowFFTGraphic->isChecked());
    EXPECT_TRUE(dialog.ckHideOperatTips->isChecked());
    // Filling the controls in show() must not fire the skin signal.
    EXPECT_EQ(skin.count(), 0) << "filling the controls changes nothing";

    dialog.cbHideTaskBar->setCurrentIndex(1);
    dialog.ckHideSoundButton->setChecked(true);
    dialog.cbHideOperatButton->setChecked(true);
    dialog.reject();   // closing by Escape or the close button stores as well
    // Every changed setting is stored on reject just as on accept.
    EXPECT_EQ(settings().HideTaskBar, 1);
    EXPECT_TRUE(settings().HideSoundButton);
    EXPECT_TRUE(settings().HideOperatButton);
    ASSERT_EQ(closed.count(), 1);
    // The flag is false because neither the skin nor the hue moved.
    EXPECT_FALSE(closed.at(0).at(0).toBool()) << "the skin was not touched";
}

TEST_F(TaskBarAttribTest, SkinAndHueTakeEffectAtOnceAndRebuildTheScene)
{
    TfrmTaskBarAttrib dialog;
    QSignalSpy closed(&dialog, &TfrmTaskBarAttrib::closed);
    QSignalSpy skin(&dialog, &TfrmTaskBarAttrib::themeSkinChanged);
    QSignalSpy hue(&dialog, &TfrmTaskBarAttrib::themeSkinHueChanged);

    dialog.show();
    // Moving the slider stores the hue and signals at once, before the dialog closes.
    dialog.tbThemeSkinHue->setValue(64);
    EXPECT_EQ(settings().ThemeSkinHue, 64) << "stored at once";
    EXPECT_EQ(hue.count(), 1);
    // BitBtn1 closes the dialog, and closed reports true because the hue moved.
    dialog.BitBtn1->click();
    ASSERT_EQ(closed.count(), 1);
    EXPECT_TRUE(closed.at(0).at(0).toBool()) << "moving only the hue still rebuilds";

    dialog.show();
    dialog.cbThemeSkin->setCurrentIndex(0);
    EXPECT_EQ(settings().ThemeSkin, 0);
    EXPECT_EQ(skin.count(), 1);
    dialog.accept();
    // closed.at(1) is the second closing; the skin change makes its flag true.
    EXPECT_TRUE(closed.at(1).at(0).toBool());

    dialog.show();
    dialog.accept();
    // The changed flag is reset on each show(), so a showing without changes reports false even
    // after earlier changes.
    EXPECT_FALSE(closed.at(2).at(0).toBool()) << "each showing starts unchanged";
}

TEST(ExpandMonitor, ChoosesTheFirstSecondaryMonitor)
{
    // Each row lists which monitors are flagged primary. Fewer than two monitors give -1.
    // Otherwise the result is the first monitor not flagged primary, or 0 when every monitor is
    // flagged, as with {true, true}.
    const struct {
        QList<bool> primary;
        int expected;
    } cases[] = {
        {{}, -1},     {{true}, -1},        {{true, false}, 1},        {{false, true}, 0},
        {{true, true}, 0}, {{true, false, false}, 1}, {{true, true, false}, 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(extendedMonitorIndex(c.primary), c.expected) << c.primary.size() << " monitors";

    // The live check runs only on a machine with one monitor, where no extended monitor may be
    // returned.
    if (QGuiApplication::screens().size() == 1) {
        EXPECT_EQ(extendedMonitor(), nullptr) << "no effect on a single monitor";
    }
}

TEST(ExpandMonitor, CoversTheMonitorAndPassesKeyReleasesOn)
{
    TfrmExpandMonitor window;
    const QScreen& screen = *QGuiApplication::primaryScreen();
    // showOn covers the given screen and paints the window background in the given colour.
    window.showOn(screen, QColor(128, 0, 0));
    EXPECT_TRUE(window.isVisible());
    // The position comes from the top-left of the available area, but the size comes from the
    // whole screen.
    EXPECT_EQ(window.geometry(), QRect(screen.availableGeometry().topLeft(), screen.geometry().size()));
    EXPECT_EQ(window.palette().color(QPalette::Window), QColor(128, 0, 0));

    QSignalSpy released(&window, &TfrmExpandMonitor::keyReleased);
    // A key release is passed on through keyReleased with its key and its modifiers.
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, Qt::ControlModifier);
    QApplication::sendEvent(&window, &release);
    ASSERT_EQ(released.count(), 1);
    EXPECT_EQ(released.at(0).at(0).toInt(), int(Qt::Key_Space));
    EXPECT_EQ(released.at(0).at(1).value<Qt::KeyboardModifiers>(), Qt::ControlModifier);

    // A held key repeats its release: that is no second command.
    QKeyEvent repeated(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(&window, &repeated);
    // The repeated release (last constructor argument true) emits nothing.
    EXPECT_EQ(released.count(), 1);
}

TEST(TipWizard, PicturesAreMadeAnewOnEveryShowingAndTheHelpOpens)
{
    SettingsGuard guard;
    ASSERT_TRUE(useStagedAppFolder());
    TfrmOperatHelp help;
    // The wizard is given the help window that BitBtn3 opens.
    TfrmTipWizard wizard(help);
    EXPECT_EQ(wizard.windowTitle(), QStringLiteral("操作提示"));

    wizard.show();
    // Each showing builds three picture labels.
    ASSERT_EQ(wizard.pictures().size(), 3);
    // A QPointer becomes null once its label is deleted, which lets the test see that the first
    // pictures were freed.
    QList<QPointer<QLabel>> first;
    const QPushButton* buttons[] = {wizard.BitBtn1, wizard.BitBtn2, wizard.BitBtn3};
    for (int i = 0; i < 3; ++i) {
        first.append(wizard.pictures().at(i));
        // Each picture sits 45 pixels right of its button's x and 50 pixels from the top, and is
        // 64 pixels square. A button at x 20 puts its picture at (65, 50).
        EXPECT_EQ(wizard.pictures().at(i)->geometry(), QRect(buttons[i]->x() + 45, 50, 64, 64));
    }
    wizard.BitBtn1->click();
    EXPECT_EQ(wizard.result(), QDialog::Accepted);
    for (const auto& picture : first)
        EXPECT_TRUE(picture.isNull()) << "freed when the dialog closes";

    wizard.show();
    EXPECT_EQ(wizard.pictures().size(), 3);
    // Three pictures plus the text label, so the first showing's pictures must not remain beside
    // the new ones.
    EXPECT_EQ(wizard.findChildren<QLabel*>().size(), 4) << "three pictures and the text, no more";

    // BitBtn3 rejects the wizard and opens the help window.
    wizard.BitBtn3->click();
    EXPECT_FALSE(wizard.isVisible());
    EXPECT_EQ(wizard.result(), QDialog::Rejected);
    EXPECT_TRUE(help.isVisible());
    const QPixmap picture(appFolders().systemsFolder() + QStringLiteral("Help_PictureMode.png"));
    // The size check runs only when the staged folder holds the help picture.
    if (!picture.isNull()) {
        EXPECT_EQ(help.size(), picture.size()) << "the help window takes the picture's size";
    }
}

TEST(OperatHelp, CloseButtonSitsTopRightAndDraggingMovesTheWindow)
{
    TfrmOperatHelp help;
    EXPECT_EQ(help.windowTitle(), QStringLiteral("软件操作说明"));
    EXPECT_TRUE(help.windowFlags() & Qt::WindowStaysOnTopHint);
    // No picture loads from this path, so only resize() sets the window's size.
    help.showPicture(QStringLiteral("/no/such/picture.png"));
    help.resize(600, 400);
    // The 40 by 40 close button keeps 10 pixels from the right and 5 from the top: 600 - 40 - 10 =
    // 550.
    EXPECT_EQ(help.btClose->geometry(), QRect(550, 5, 40, 40));
    help.resize(300, 200);
    EXPECT_EQ(help.btClose->pos(), QPoint(250, 5));

    help.move(100, 100);
    const QPoint start = help.pos();
    // Dragging from (20, 20) to (50, 40) is 30 right and 20 down, and the window must move by the
    // same offset.
    QTest::mousePress(&help, Qt::LeftButton, {}, QPoint(20, 20));
    QTest::mouseMove(&help, QPoint(50, 40));
    QTest::mouseRelease(&help, Qt::LeftButton, {}, QPoint(50, 40));
    EXPECT_EQ(help.pos(), start + QPoint(30, 20));

    help.btClose->click();
    EXPECT_FALSE(help.isVisible());
}

TEST(PictureDialogs, StartWithTheirDefaultsAndReportTheChoice)
{
    TfrmPictureAdjustSize size;
    EXPECT_EQ(size.windowTitle(), QStringLiteral("图像调整大小"));
    // By default the dialog sizes by width and height, 480 by 360 with proportions kept, and the
    // percent mode starts at 50.
    EXPECT_TRUE(size.bySize());
    EXPECT_EQ(size.targetWidth(), 480);
    EXPECT_EQ(size.targetHeight(), 360);
    EXPECT_TRUE(size.keepProportions());
    EXPECT_EQ(size.percent(), 50);
    // The width field runs from 1 to 32767, and the percent field goes up to 100.
    EXPECT_EQ(size.edWidth->Min(), 1);
    EXPECT_EQ(size.edWidth->Max(), 32767);
    EXPECT_EQ(size.edPercent->Max(), 100);
    size.setConvertToBmp(true);
    EXPECT_TRUE(size.convertToBmp());
    // Choosing the percent mode enables only the percent field.
    size.RadioButton2->setChecked(true);
    EXPECT_FALSE(size.bySize());
    EXPECT_TRUE(size.edPercent->isEnabled());
    EXPECT_FALSE(size.edWidth->isEnabled());

    TfrmPictureFormatConver format;
    EXPECT_EQ(format.windowTitle(), QStringLiteral("转换图片格式"));
    // The extensions follow the combo box order, with BMP first as the default.
    const char* extensions[] = {".bmp", ".jpg", ".png", ".gif", ".tif"};
    ASSERT_EQ(format.ComboBox1->count(), 5);
    EXPECT_EQ(format.ComboBox1->currentText(), QStringLiteral("BMP格式(推荐)"));
    for (int i = 0; i < 5; ++i) {
        format.ComboBox1->setCurrentIndex(i);
        EXPECT_EQ(format.extension(), QString::fromLatin1(extensions[i]));
    }
}

TEST(Logo, TakesThePictureSizeAndShowsTheVersion)
{
    SettingsGuard guard;
    ASSERT_TRUE(useStagedAppFolder());
    TfrmLogo logo;
    const QPixmap picture(appFolders().systemsFolder() + QStringLiteral("Logo.png"));
    // Without Logo.png the window falls back to 510 by 510.
    EXPECT_EQ(logo.size(), picture.isNull() ? QSize(510, 510) : picture.size());
    EXPECT_EQ(logo.Label1->text(), QStringLiteral("Ver 3.78"));
    EXPECT_EQ(logo.Label1->pos(), QPoint(328, 448));
    EXPECT_EQ(logo.Label1->font().pixelSize(), 37);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // The window is centred horizontally within one pixel, which allows for an odd difference in
    // widths.
    EXPECT_LE(std::abs(logo.geometry().center().x() - screen.center().x()), 1) << "centred";
}
