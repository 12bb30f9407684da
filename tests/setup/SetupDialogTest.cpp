/*
 * Tests the setup dialog end to end against a real settings record, temporary media folders and
 * hook callbacks. The fixture fills the folders with small files and two theme skins, builds a
 * prize editor, and wires hooks to append a word to `events`, so a test can check which program
 * actions the dialog asked for and in what order. Each test sets the hooks it needs, calls open()
 * to build a fresh dialog from the fixture's current settings, then drives controls or click
 * handlers. Finally it compares the settings record with a copy taken before opening.
 */
#include "../draw/DrawTestSupport.h"
#include "SetupTestSupport.h"

#include "access/EhTrackBar.h"
#include "access/PasswordHash.h"
#include "access/UpDownEdit.h"
#include "media/BassPlayer.h"
#include "media/OfflineAudioOutput.h"
#include "prizes/PrizeEdit.h"
#include "setup/ColorBox.h"
#include "setup/Setup.h"
#include "inspector/DFPropertyInspector.h"
#include "inspector/DFPropertyInspectorItem.h"
#include "setup/SetupScenePreview.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QCheckBox>
#include <QMouseEvent>
#include <QProgressBar>
#include <QTabWidget>
#include <QTimer>
#include <QComboBox>
#include <QDataStream>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeEdit>

namespace {

// Creates the file's parent folders, then writes the bytes; the default single byte is enough for
// files the dialog only lists by name. On a failed open, ASSERT_TRUE ends only this helper, not
// the calling test. The QFile closes when it goes out of scope.
void touch(const QString& path, const QByteArray& bytes = "x")
{
    // The folder is the text before the last '/', so for a path ending in "/back1.jpg" it creates
    // the folder that holds back1.jpg.
    QDir().mkpath(path.left(path.lastIndexOf(QLatin1Char('/'))));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// One second of a quiet 440 Hz tone, 16-bit stereo PCM.
QByteArray toneWav()
{
    // Frames equal the rate, so the tone lasts exactly one second: 44100 frames of two 16-bit
    // samples make 176400 data bytes.
    const int rate = 44100, frames = rate;
    QByteArray data;
    QDataStream out(&data, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    for (int i = 0; i < frames; ++i) {
        // An amplitude of 3000 against a 16-bit peak of 32767 keeps the tone quiet; the same
        // sample is written to the left and the right channel.
        const qint16 s = qint16(3000 * std::sin(2 * M_PI * 440 * i / rate));
        out << s << s;
    }
    // A 44-byte WAV header. The RIFF size counts everything after its own field: 36 header bytes
    // plus 176400 data bytes, giving 176436.
    QByteArray wav;
    QDataStream head(&wav, QIODevice::WriteOnly);
    head.setByteOrder(QDataStream::LittleEndian);
    head.writeRawData("RIFF", 4);
    head << quint32(36 + data.size());
    head.writeRawData("WAVEfmt ", 8);
    // A 16-byte fmt chunk: PCM format 1, 2 channels, 44100 frames per second, 176400 bytes per
    // second (rate times 4), 4-byte frames and 16 bits per sample.
    head << quint32(16) << quint16(1) << quint16(2) << quint32(rate) << quint32(rate * 4) << quint16(4) << quint16(16);
    head.writeRawData("data", 4);
    head << quint32(data.size());
    return wav + data;
}

// Members are destroyed in reverse order, so `dialog` goes before the `editor` it holds by
// reference.
class SetupDialogTest : public DrawFixture {
protected:
    std::unique_ptr<TfrmPrizeEdit> editor;
    std::unique_ptr<TfrmSetup> dialog;
    SetupHooks hooks;
    QStringList events;             // what the dialog asked of the program, in order
    // Answers handed out one per password confirmation, front first; once the list is empty, every
    // confirmation is refused.
    QList<bool> confirmAnswers;
    // The global skin list as it was before the test, put back in TearDown so that tests do not
    // see each other's skins.
    std::vector<TThemeSkin> savedSkins;

    void SetUp() override
    {
        // Base setup comes first, because everything below uses its folders, settings and
        // database.
        DrawFixture::SetUp();
        const AppFolders& f = appFolders();
        touch(f.mediaFolder() + QStringLiteral("back1.jpg"));
        touch(f.mediaFolder() + QStringLiteral("back2.jpg"));
        touch(f.prizeFolder() + QStringLiteral("gift.png"));
        touch(f.startMusicFolder() + QStringLiteral("go.mp3"));
        // The end music is a real WAV so that the player test can play it; the other media files
        // only need to exist to appear in the dialog's lists.
        touch(f.endMusicFolder() + QStringLiteral("stop.wav"), toneWav());
        touch(f.musicFolder() + QStringLiteral("credits.mp3"));
        touch(f.musicFolder() + QStringLiteral("back.mp3"));
        // Two templates, so a test can switch between them and a new-template name can collide
        // with an existing one.
        touch(f.templatesFolder() + QStringLiteral("模板一"));
        touch(f.templatesFolder() + QStringLiteral("模板二"));
        savedSkins = themeSkins();
        // Exactly two skins: index 1 is the last valid one, and index 9 in a later test has no
        // skin.
        themeSkins() = {TThemeSkin{QStringLiteral("蓝色"), f.skinsFolder() + QStringLiteral("蓝色/")},
                        TThemeSkin{QStringLiteral("红色"), f.skinsFolder() + QStringLiteral("红色/")}};
        // Built once per test and handed by reference to every dialog opened in that test.
        editor = std::make_unique<TfrmPrizeEdit>(prompts, db(), settings, f.prizeFolder());
        hooks.skinChanged = [this] { events << QStringLiteral("skin"); };
        hooks.optionsRestored = [this] { events << QStringLiteral("restored"); };
        hooks.applyToMain = [this] { events << QStringLiteral("main"); };
        hooks.saveSettings = [this] { events << QStringLiteral("save"); };
        // Records the typed text, then answers with the next queued reply; an empty queue answers
        // false.
        hooks.confirmPassword = [this](const QString& typed) {
            events << QStringLiteral("confirm:") + typed;
            return !confirmAnswers.isEmpty() && confirmAnswers.takeFirst();
        };
    }

    void TearDown() override
    {
        // The dialog is destroyed first, while the skin list it was built with is still in place.
        dialog.reset();
        themeSkins() = savedSkins;
    }

    // Builds a dialog from the fixture's current settings, folders, prize target, editor and
    // optional player, replacing and destroying any dialog from an earlier call. prepare() fills
    // the controls, so tests read them right away. The returned reference is valid only until the
    // next open() or TearDown.
    TfrmSetup& open(TBassPlay* player = nullptr)
    {
        // The context is rebuilt on every call, so settings changed by a test between two opens
        // are what the new dialog loads.
        SetupContext context{settings, appFolders(), prompts,
                             PrizeTableTarget{prizes, *prizeStore, db(), shell.designationIndex, prompts},
                             *editor, player};
        dialog = std::make_unique<TfrmSetup>(context, hooks);
        dialog->prepare();
        return *dialog;
    }

    // Controls whose values differ between two sets.
    static QStringList differing(const SetupValues& a, const SetupValues& b)
    {
        // Only the keys of `a` are walked: a key present only in `b` is never reported. A key
        // missing from `b` compares against an empty QVariant.
        QStringList controls;
        for (auto it = a.begin(); it != a.end(); ++it)
            if (b.value(it.key()) != it.value())
                controls << it.key();
        return controls;
    }
};

// recordWithEveryKeyChanged moves every key off its default, so a control that loads or stores the
// wrong key shows up as a difference.
TEST_F(SetupDialogTest, TheControlsShowExactlyWhatTheTableLoadsAndApplyChangesNoKey)
{
    settings = recordWithEveryKeyChanged();
    // One of the two templates created in SetUp.
    settings.SceneTemplate = QStringLiteral("模板二");
    const TSettings original = settings;
    TfrmSetup& setup = open();

    // Every control's value, read through the key table, must equal what loadSetupValues derives
    // from the same record.
    EXPECT_EQ(differing(loadSetupValues(original), setup.controlValues()), QStringList());
    // A few controls read directly, beside the table.
    EXPECT_EQ(setup.cbThemeSkin->currentText(), QStringLiteral("红色"));
    EXPECT_EQ(setup.cbEndMusic->currentText(), QStringLiteral("stop.wav"));
    EXPECT_EQ(setup.cbFontSize->currentText(), QStringLiteral("30"));
    EXPECT_EQ(setup.clFontColor->color(), 0x00FF00);
    // A stored password is never shown; the field holds the placeholder instead.
    EXPECT_EQ(setup.edAdminPassword->text(), TfrmSetup::kPasswordPlaceholder);
    EXPECT_EQ(setup.dtpLockWaitTime->time(), original.LockWaitTime);

    // Applying unchanged controls must leave every key as loaded and ask the program to refresh
    // the main window and then save, in that order.
    ASSERT_TRUE(setup.btApplyClick());
    EXPECT_EQ(differingKeys(original, settings), QStringList());
    EXPECT_EQ(events, (QStringList{QStringLiteral("main"), QStringLiteral("save")}));
    // And again from the applied state: still nothing moves.
    ASSERT_TRUE(setup.btApplyClick());
    EXPECT_EQ(differingKeys(original, settings), QStringList());
}

TEST_F(SetupDialogTest, EveryControlSetByTheOperatorIsStoredUnderItsKey)
{
    settings.EndMusic.clear();
    settings.StartMusic.clear();
    const TSettings before = settings;
    TfrmSetup& setup = open();
    TSettings target = recordWithEveryKeyChanged();
    target.SceneTemplate = QStringLiteral("模板二");
    const SetupValues values = loadSetupValues(target);
    // Password fields are skipped because they go through the confirm-on-leave flow, not plain
    // setting.
    for (auto it = values.begin(); it != values.end(); ++it)
        if (!it.key().endsWith(QLatin1String("Password")))
            setup.setControlValue(it.key(), it.value());
    ASSERT_TRUE(setup.btApplyClick());

    // The expected changes are every key the target moved, minus the keys the dialog has no
    // control for and the two passwords.
    QStringList expected = differingKeys(before, target);
    for (const QString& key : keysNotInSetup() + QStringList{QStringLiteral("AdminPassword"), QStringLiteral("UserPassword")})
        expected.removeAll(key);
    EXPECT_EQ(differingKeys(before, settings), expected);
    // What is left differing: the keys the dialog does not edit, and the passwords.
    QStringList left = differingKeys(target, settings);
    QStringList untouched = keysNotInSetup() << QStringLiteral("AdminPassword") << QStringLiteral("UserPassword");
    // Both lists are sorted, so the comparison does not depend on the order each helper returns.
    left.sort();
    untouched.sort();
    EXPECT_EQ(left, untouched);
}

TEST_F(SetupDialogTest, ValuesTheControlsCannotShowStayAsStoredUnlessChanged)
{
    settings.ThemeSkin = 9;                                   // no such skin
    settings.StartMusic = QStringLiteral("gone.mp3");         // not in its folder
    settings.SceneTemplate = QStringLiteral("不存在的模板");
    settings.TextListNoStyle = 40;
    settings.MaxDisplayCount = 50000;                         // above the field's limit
    const TSettings original = settings;
    TfrmSetup& setup = open();
    // A stored start music that is not in its folder shows the "[禁用]" entry, yet applying must not
    // store that entry in its place.
    EXPECT_EQ(setup.cbStartMusic->currentText(), QStringLiteral("[禁用]"));
    ASSERT_TRUE(setup.btApplyClick());
    EXPECT_EQ(differingKeys(original, settings), QStringList());

    // A change by the operator is stored.
    setup.cbStartMusic->setCurrentIndex(setup.cbStartMusic->findText(QStringLiteral("go.mp3")));
    // An operator choice: TextListNoStyle moves from the stored 40 to 3, and only the two touched
    // keys change.
    setup.cbTextListNoStyle->setCurrentIndex(3);
    ASSERT_TRUE(setup.btApplyClick());
    EXPECT_EQ(differingKeys(original, settings),
              (QStringList{QStringLiteral("TextListNoStyle"), QStringLiteral("StartMusic")}));
    EXPECT_EQ(settings.StartMusic, QStringLiteral("go.mp3"));
    EXPECT_EQ(settings.TextListNoStyle, 3);
}

// One control of each widget kind is set, then checked after apply.
TEST_F(SetupDialogTest, EachKindOfControlStoresWhatItShows)
{
    settings.EndMusic = QStringLiteral("stop.wav");
    TfrmSetup& setup = open();
    setup.tbRefreshSpeed->setValue(12);
    setup.edTextListSpacing->setValue(7);
    setup.edReplaceChar->setText(QStringLiteral("#"));
    setup.ckEachOnce->setChecked(false);
    setup.clTextListColor->setColor(255);
    setup.dtpAutoStopTime->setTime(QTime(0, 0, 42));
    setup.cbEndMusic->setCurrentIndex(0);                     // "[禁用]"
    // Editing the size text of the second font changes only its size; the name stays the default
    // winner font.
    setup.cbFontSize2->setEditText(QStringLiteral("36"));
    setup.cbListAlign->setCurrentIndex(2);
    setup.cbBackgroundPicture->setEditText(QStringLiteral("back2.jpg"));
    // Only shortcut entry 3 is changed. Entry 2 is checked afterwards to still hold the list's
    // default.
    TDFPropertyInspectorItem* row = setup.ShortCutInspector->RowForPath(TShortCutList::nameAt(3));
    ASSERT_NE(row, nullptr);
    setup.ShortCutInspector->ApplyRowText(row, QStringLiteral("Ctrl+Q"));
    ASSERT_TRUE(setup.btApplyClick());

    EXPECT_EQ(settings.RefreshSpeed, 12);
    EXPECT_EQ(settings.TextListSpacing, 7);
    EXPECT_EQ(settings.ReplaceChar, QStringLiteral("#"));
    EXPECT_FALSE(settings.EachWinningOnce);
    EXPECT_EQ(settings.TextListColor, 255);
    EXPECT_EQ(settings.AutoStopTime, QTime(0, 0, 42));
    EXPECT_EQ(settings.EndMusic, QString());
    EXPECT_EQ(settings.WinnerListFont.size(), 36);
    EXPECT_EQ(settings.WinnerListFont.Name, TSettings::defaultWinnerFont().Name);
    EXPECT_EQ(settings.WinnerListAlign, 2);
    EXPECT_EQ(settings.BackgroundPicture, QStringLiteral("back2.jpg"));
    EXPECT_EQ(settings.ShortCutList.at(3), TShortCut(0x4000 | 'Q'));
    EXPECT_EQ(settings.ShortCutList.at(2), TShortCutList().at(2));
}

// Skin, hue, back picture mode and titles reach the settings at once, before any apply; cancel
// must undo them together with what the scene-options hook wrote.
TEST_F(SetupDialogTest, CancelPutsBackTheLiveChangesAndWhatTheSceneOptionsChanged)
{
    settings.ThemeSkin = 0;
    settings.ThemeSkinHue = 16;
    settings.HideSceneObjects = QStringLiteral("0000");
    const TSettings original = settings;
    // The hook edits the record directly and reports success, so its change is live like the
    // others.
    hooks.sceneOptions = [](TSettings& record) {
        record.HideSceneObjects = QStringLiteral("1111");
        return true;
    };
    TfrmSetup& setup = open();

    setup.cbThemeSkin->setCurrentIndex(1);
    setup.tbThemeSkinHue->setValue(-96);
    setup.cbBackPictureMode->setCurrentIndex(3);
    setup.edMainTitle->setText(QStringLiteral("临时标题"));
    setup.edSubTitle->setText(QStringLiteral("临时副标题"));
    setup.btSceneOptionsClick();
    setup.tbRefreshSpeed->setValue(3);
    // The running program saw the changes at once.
    EXPECT_EQ(settings.ThemeSkin, 1);
    EXPECT_EQ(settings.ThemeSkinHue, -96);
    EXPECT_EQ(settings.BackPictureMode, 3);
    EXPECT_EQ(settings.MainTitle, QStringLiteral("临时标题"));
    EXPECT_EQ(settings.HideSceneObjects, QStringLiteral("1111"));
    // These edits produce exactly two skin notifications, and no apply or save.
    EXPECT_EQ(events, (QStringList{QStringLiteral("skin"), QStringLiteral("skin")}));

    // Cancel restores every key to the copy taken before open, then reports the restore as its
    // last event, and never saves.
    setup.btCancelClick();
    EXPECT_EQ(differingKeys(original, settings), QStringList());
    EXPECT_EQ(events.last(), QStringLiteral("restored"));
    EXPECT_FALSE(events.contains(QStringLiteral("save")));
}

TEST_F(SetupDialogTest, ARefusedPrizeTableSavesNothing)
{
    // Two prizes naming the same designated winner make the prize table invalid.
    addPrize(QStringLiteral("一等奖"), 1, 1).DefaultList = QStringList{QStringLiteral("P001=1")};
    addPrize(QStringLiteral("二等奖"), 2, 1).DefaultList = QStringList{QStringLiteral("P001=1")};
    const TSettings original = settings;
    TfrmSetup& setup = open();
    setup.tbRefreshSpeed->setValue(7);
    // Apply returns false even though refresh speed changed. The duplicate is reported once, no
    // setting moves, no hook runs and the prizes file is never written.
    EXPECT_FALSE(setup.btApplyClick());
    EXPECT_EQ(prompts.calls, QStringList{QStringLiteral("InfoBox:内定中奖者\"P001\"重复定义，请核对！")});
    EXPECT_EQ(differingKeys(original, settings), QStringList());
    EXPECT_TRUE(events.isEmpty());
    EXPECT_FALSE(QFile::exists(appFolders().prizesFile()));
}

TEST_F(SetupDialogTest, DialogsOpenedFromThePagesWorkOnTheWorkingValues)
{
    // Winner options edit the dialog's working values by control name, not the settings record.
    hooks.winnerOptions = [](SetupValues& values) {
        values[QStringLiteral("edWinnerListWidthR")] = 50;
        values[QStringLiteral("cbWinnerTitleFormat")] = 4;
        return true;
    };
    hooks.editFontEffect = [](TFontData& font, QString& effect) {
        font.setSize(44);
        effect = SetupPresets::withOutlineAndShadow(effect, false, true);
        return true;
    };
    // Records the list kind it was opened for and adds one line.
    hooks.editShortcutApplications = [this](int kind, QStringList& lines) {
        events << QStringLiteral("applications:%1").arg(kind);
        lines << QStringLiteral("模板一=0070");
        return true;
    };
    const TSettings original = settings;
    TfrmSetup& setup = open();
    EXPECT_TRUE(setup.btWinnerOptions->isEnabled());
    setup.btWinnerOptionsClick();
    setup.btFontEffectClick(3);
    setup.btShortCutApplic->click();
    // The font-effect hook's size 44 shows in the third font size box at once.
    EXPECT_EQ(setup.cbFontSize3->currentText(), QStringLiteral("44"));
    // Nothing reaches the settings before applying, and a cancel discards it all.
    EXPECT_EQ(differingKeys(original, settings), QStringList());
    setup.btCancelClick();
    EXPECT_EQ(differingKeys(original, settings), QStringList());

    // The second round, on a fresh dialog: the same three dialogs, then apply.
    events.clear();
    open();
    dialog->btWinnerOptionsClick();
    dialog->btFontEffectClick(3);
    dialog->btShortCutApplic->click();
    ASSERT_TRUE(dialog->btApplyClick());
    // Only this hook records an event among the three, so it comes first; apply's own events
    // follow.
    EXPECT_EQ(events.first(), QStringLiteral("applications:0"));
    EXPECT_EQ(settings.WinnerListWidthR, 50);
    EXPECT_EQ(settings.WinnerTitleFormat, 4);
    EXPECT_EQ(settings.WinnerTitleFont.size(), 44);
    EXPECT_EQ(settings.WinnerTitleEffect, SetupPresets::withOutlineAndShadow(original.WinnerTitleEffect, false, true));
    EXPECT_EQ(settings.ShortCutApplic, QStringList{QStringLiteral("模板一=0070")});
    // Exactly these five keys move.
    EXPECT_EQ(differingKeys(original, settings),
              (QStringList{QStringLiteral("WinnerTitleFont"), QStringLiteral("WinnerTitleEffect"),
                           QStringLiteral("WinnerListWidthR"), QStringLiteral("WinnerTitleFormat"),
                           QStringLiteral("ShortCutApplic")}));
}

TEST_F(SetupDialogTest, CustomPicturesAndMusicAreCopiedInAndChosen)
{
    const QString source = dir.path() + QStringLiteral("/outside/");
    touch(source + QStringLiteral("自己的背景.jpg"), "picture bytes");
    touch(source + QStringLiteral("自己的音乐.wav"), toneWav());
    // An older file of the same name already in the media folder must be overwritten, not kept.
    touch(appFolders().mediaFolder() + QStringLiteral("自己的背景.jpg"), "older bytes");
    hooks.choosePicture = [&source] { return source + QStringLiteral("自己的背景.jpg"); };
    // Returns the music file only for the audio filter; any other request gets an empty path.
    hooks.openFile = [&source](const QString&, const QString& filter) {
        return filter == QStringLiteral("音频文件(*.mp3;*.wav;*.ogg;*.mod)|*.mp3;*.wav;*.ogg;*.mod")
                   ? source + QStringLiteral("自己的音乐.wav")
                   : QString();
    };
    TfrmSetup& setup = open();
    setup.btCustomBackgroundClick();
    EXPECT_EQ(setup.cbBackgroundPicture->currentText(), QStringLiteral("自己的背景.jpg"));
    QFile copied(appFolders().mediaFolder() + QStringLiteral("自己的背景.jpg"));
    ASSERT_TRUE(copied.open(QIODevice::ReadOnly));
    EXPECT_EQ(copied.readAll(), QByteArray("picture bytes"));   // replaced whole

    // The music is copied into the folder of the combo it was chosen for, here the end-music
    // folder, not the general music folder.
    setup.btCustomMusicClick(setup.cbEndMusic);
    EXPECT_EQ(setup.cbEndMusic->currentText(), QStringLiteral("自己的音乐.wav"));
    EXPECT_TRUE(QFile::exists(appFolders().endMusicFolder() + QStringLiteral("自己的音乐.wav")));
    EXPECT_FALSE(QFile::exists(appFolders().musicFolder() + QStringLiteral("自己的音乐.wav")));
    ASSERT_TRUE(setup.btApplyClick());
    EXPECT_EQ(settings.BackgroundPicture, QStringLiteral("自己的背景.jpg"));
    EXPECT_EQ(settings.EndMusic, QStringLiteral("自己的音乐.wav"));
    // Both copies, including the overwrite of the older picture, happened without any prompt.
    EXPECT_TRUE(prompts.calls.isEmpty());
}

TEST_F(SetupDialogTest, TemplateMenuNeedsAChosenTemplateAndANewNameMustBeFree)
{
    QStringList designed;
    // Records each design request as name|background.
    hooks.design = [&designed](const QString& name, const QString& background) {
        designed << name + QLatin1Char('|') + background;
        return true;
    };
    settings.SceneTemplate = QStringLiteral("模板一");
    settings.BackgroundPicture = QStringLiteral("back2.jpg");
    TfrmSetup& setup = open();
    QStringList items;
    for (QAction* action : setup.pmTemplate->actions())
        items << (action->isSeparator() ? QStringLiteral("-") : action->text());
    EXPECT_EQ(items, (QStringList{QStringLiteral("复制模板"), QStringLiteral("删除模板"), QStringLiteral("模板重命名"),
                                  QStringLiteral("-"), QStringLiteral("导出当前模板"), QStringLiteral("导入到当前模板"),
                                  QStringLiteral("导入到新建模板")}));
    EXPECT_TRUE(setup.pmTemplate->actions().first()->isEnabled());

    // A name that already exists is refused before the designer is asked.
    prompts.inputAnswers = {QStringLiteral("模板二")};
    setup.btNewTemplate->click();
    EXPECT_TRUE(designed.isEmpty());
    // A free name opens the designer with the current background and adds the name to the combo.
    prompts.inputAnswers = {QStringLiteral("模板三")};
    setup.btNewTemplate->click();
    EXPECT_EQ(designed, QStringList{QStringLiteral("模板三|back2.jpg")});
    EXPECT_NE(setup.cbSceneTemplate->findText(QStringLiteral("模板三")), -1);

    // Three yes answers, one for each template: the two from SetUp and 模板三. The loop ends only if
    // every delete succeeds.
    prompts.yesNoAnswers = {true, true, true};
    while (setup.cbSceneTemplate->count() > 0)
        setup.templateCommand(3);   // delete
    // With no template left, edit and the first menu command are disabled, while the last menu
    // command stays enabled.
    EXPECT_FALSE(setup.btEditTemplate->isEnabled());
    EXPECT_FALSE(setup.pmTemplate->actions().first()->isEnabled());
    EXPECT_TRUE(setup.pmTemplate->actions().last()->isEnabled());
}

// Apply makes the new skin the baseline for cancel; only the hue set afterwards is undone, back to
// 0.
TEST_F(SetupDialogTest, CancelAfterApplyKeepsWhatWasApplied)
{
    TfrmSetup& setup = open();
    setup.cbThemeSkin->setCurrentIndex(1);
    ASSERT_TRUE(setup.btApplyClick());
    setup.tbThemeSkinHue->setValue(64);
    setup.btCancelClick();
    EXPECT_EQ(settings.ThemeSkin, 1);
    EXPECT_EQ(settings.ThemeSkinHue, 0);
}

TEST_F(SetupDialogTest, DisplayModeRuleAndCaptionBox)
{
    settings.LotteryDispMode = 0;
    settings.TextListLayout = 2;
    TfrmSetup& setup = open();
    // Loading shows the stored alignment, whatever the rule would choose.
    EXPECT_EQ(setup.cbTextListLayout->currentIndex(), 2);
    EXPECT_FALSE(setup.ckCaptionVisible->isEnabled());

    struct Case {
        int mode, layoutBefore, layoutAfter;
        bool captionEnabled;
    };
    // Each case sets the layout, then switches the mode away and back, so the mode rule runs even
    // when the mode already equals c.mode. Mode 0 forces layout 0 and disables both caption boxes.
    // Mode 1 turns layout 0 into 2, keeps 2, and enables them.
    for (const Case& c : {Case{0, 2, 0, false}, Case{0, 1, 0, false}, Case{1, 0, 2, true}, Case{1, 2, 2, true}}) {
        setup.cbTextListLayout->setCurrentIndex(c.layoutBefore);
        setup.cbLotteryDispMode->setCurrentIndex(c.mode == 0 ? 1 : 0);
        setup.cbLotteryDispMode->setCurrentIndex(c.mode);
        EXPECT_EQ(setup.cbTextListLayout->currentIndex(), c.layoutAfter) << c.mode << c.layoutBefore;
        EXPECT_EQ(setup.ckCaptionVisible->isEnabled(), c.captionEnabled);
        EXPECT_EQ(setup.ckCaptionInOutside->isEnabled(), c.captionEnabled);
    }

    // Clearing the caption box sets the winner option to photos only; ticking, both.
    setup.cbLotteryDispMode->setCurrentIndex(1);
    setup.ckCaptionVisible->setChecked(false);
    // setChecked does not emit a click, so the click handler is called directly.
    setup.ckCaptionVisibleClick();
    ASSERT_TRUE(setup.btApplyClick());
    EXPECT_EQ(settings.WinnerListImageCaption, 1);
    setup.ckCaptionVisible->setChecked(true);
    setup.ckCaptionVisibleClick();
    ASSERT_TRUE(setup.btApplyClick());
    EXPECT_EQ(settings.WinnerListImageCaption, 0);

    // Reopening shows the stored alignment again.
    settings.TextListLayout = 1;
    settings.LotteryDispMode = 0;
    open();
    EXPECT_EQ(dialog->cbTextListLayout->currentIndex(), 1);
}

TEST_F(SetupDialogTest, GroupSwitchesAndTheExportFolder)
{
    settings.AutoExportEnabled = true;
    settings.AutoExportPath = QStringLiteral("/tmp");
    TfrmSetup& setup = open();
    // The print switch enables or disables only the controls of its group; the switch itself stays
    // enabled.
    setup.ckAutoPrintEnabled->setChecked(true);
    EXPECT_TRUE(setup.cbAutoPrintMode->isEnabled());
    setup.ckAutoPrintEnabled->setChecked(false);
    EXPECT_FALSE(setup.cbAutoPrintMode->isEnabled());
    EXPECT_FALSE(setup.edAutoPrintCopies->isEnabled());
    EXPECT_TRUE(setup.ckAutoPrintEnabled->isEnabled());
    EXPECT_FALSE(setup.dtpAutoStopTime->isEnabled());

    // Leaving an empty export path while export is on puts back the default folder, checks it,
    // reports it as missing and returns false.
    setup.edAutoExportPath->clear();
    EXPECT_FALSE(setup.edAutoExportPathExit());
    EXPECT_EQ(setup.edAutoExportPath->text(), QStringLiteral("D:\\"));
    EXPECT_EQ(prompts.calls, QStringList{QStringLiteral("InfoBox:文件夹 \"D:\\\" 不存在！")});

    // A disabled field takes the default without the folder check.
    prompts.calls.clear();
    setup.cbAutoExportEnabled->setChecked(false);
    setup.edAutoExportPath->clear();
    EXPECT_TRUE(setup.edAutoExportPathExit());
    EXPECT_EQ(setup.edAutoExportPath->text(), QStringLiteral("D:\\"));
    EXPECT_TRUE(prompts.calls.isEmpty());
    // The default folder is stored even though it was never checked.
    ASSERT_TRUE(setup.btApplyClick());
    EXPECT_EQ(settings.AutoExportPath, QStringLiteral("D:\\"));
}

TEST_F(SetupDialogTest, PasswordsAreConfirmedAndOnlyAChangedOneIsStoredHashed)
{
    const QString userHash = PasswordHash::hash(QStringLiteral("user1"));
    settings.UserPassword = userHash;
    settings.AdminPassword.clear();
    TfrmSetup& setup = open();
    // A stored hash shows as the placeholder; a missing password shows an empty field.
    EXPECT_EQ(setup.edUserPassword->text(), TfrmSetup::kPasswordPlaceholder);
    EXPECT_EQ(setup.edAdminPassword->text(), QString());

    // A different retype empties the field.
    setup.passwordEntered(setup.edAdminPassword);
    setup.edAdminPassword->setText(QStringLiteral("secret"));
    confirmAnswers = {false};
    EXPECT_FALSE(setup.passwordLeft(setup.edAdminPassword));
    EXPECT_EQ(setup.edAdminPassword->text(), QString());

    setup.passwordEntered(setup.edAdminPassword);
    setup.edAdminPassword->setText(QStringLiteral("secret"));
    confirmAnswers = {true};
    EXPECT_TRUE(setup.passwordLeft(setup.edAdminPassword));
    // Leaving again without a change asks nothing.
    setup.passwordEntered(setup.edAdminPassword);
    EXPECT_TRUE(setup.passwordLeft(setup.edAdminPassword));
    // Two confirmations: the refused first retype and the accepted second; the third leave asked
    // nothing.
    EXPECT_EQ(events, (QStringList{QStringLiteral("confirm:secret"), QStringLiteral("confirm:secret")}));

    // Apply stores only the changed admin password, as a hash that matches the typed text but does
    // not contain it. The field returns to the placeholder.
    ASSERT_TRUE(setup.btApplyClick());
    EXPECT_TRUE(PasswordHash::isHashed(settings.AdminPassword));
    EXPECT_TRUE(PasswordHash::matches(QStringLiteral("secret"), settings.AdminPassword));
    EXPECT_FALSE(settings.AdminPassword.contains(QStringLiteral("secret")));
    EXPECT_EQ(settings.UserPassword, userHash);            // untouched: not hashed again
    EXPECT_EQ(setup.edAdminPassword->text(), TfrmSetup::kPasswordPlaceholder);

    // Emptying a set password removes it.
    setup.edUserPassword->clear();
    ASSERT_TRUE(setup.btApplyClick());
    EXPECT_EQ(settings.UserPassword, QString());
    EXPECT_TRUE(PasswordHash::matches(QStringLiteral("secret"), settings.AdminPassword));
}

TEST_F(SetupDialogTest, PresetsSetTheControlsAndRestoreBringsBackTheStoredOnes)
{
    settings.WinnerBackAlpha = 33;
    TfrmSetup& setup = open();
    setup.tbBackAlpha->setValue(90);
    // Preset 7 sets title colours, list style, back colour and alpha together, overriding the
    // alpha of 90 just set.
    setup.cbSelectStyleChange(7);
    EXPECT_EQ(setup.clTitleColor1->color(), 65280);
    EXPECT_EQ(setup.clTitleColor2->color(), 32768);
    EXPECT_EQ(setup.cbListStyle->currentIndex(), 1);
    EXPECT_EQ(setup.clBackColor->color(), 16744448);
    EXPECT_EQ(setup.tbBackAlpha->value(), 70);
    // Selector index Count + 1 restores the controls from the stored settings: alpha 33, the
    // stored title colour, and the selector back at 0.
    setup.cbSelectStyleChange(SetupPresets::Count + 1);
    EXPECT_EQ(setup.tbBackAlpha->value(), 33);
    EXPECT_EQ(setup.clTitleColor1->color(), settings.WinnerTitleColor1);
    EXPECT_EQ(setup.cbSelectStyle->currentIndex(), 0);
}

TEST_F(SetupDialogTest, PackageExportAppliesFirstAndImportRefillsThePages)
{
    QString packed;
    // Records the file name it was given and reports success.
    hooks.exportPackage = [this, &packed](const QString& file, QString*) {
        events << QStringLiteral("pack");
        packed = file;
        return true;
    };
    hooks.saveFile = [](const QString& title, const QString& filter, const QString&) {
        return title == QStringLiteral("导出配置") && filter == QStringLiteral("配置文件(*.cfz)|*.cfz")
                   ? QStringLiteral("/tmp/task.cfz")
                   : QString();
    };
    hooks.openFile = [](const QString& title, const QString&) {
        return title == QStringLiteral("导入配置") ? QStringLiteral("/tmp/task.cfz") : QString();
    };
    bool importOk = true;
    // On success the hook writes MainTitle into the settings, as a reload would; on failure it
    // lists one failed file.
    hooks.importPackage = [this, &importOk](const QString&) {
        events << QStringLiteral("unpack");
        PackFile::UnpackResult result;
        result.ok = importOk;
        if (importOk)
            settings.MainTitle = QStringLiteral("导入的标题");   // what the reload brings
        else
            result.failed << QStringLiteral("Data\\Sortidata.db: 无法写入");
        return result;
    };
    hooks.afterImport = [this] { events << QStringLiteral("reset"); };
    TfrmSetup& setup = open();

    setup.tbRefreshSpeed->setValue(5);
    // Export applies the working values first, so the saved settings carry refresh speed 5, then
    // packs to the chosen path.
    setup.btExportClick();
    // Saved before packing; the main scene is left alone while exporting.
    EXPECT_EQ(events, (QStringList{QStringLiteral("save"), QStringLiteral("pack")}));
    EXPECT_EQ(settings.RefreshSpeed, 5);
    EXPECT_EQ(packed, QStringLiteral("/tmp/task.cfz"));
    EXPECT_EQ(prompts.calls, QStringList{QStringLiteral("InfoBox:配置文件导出成功！")});

    events.clear();
    prompts.calls.clear();
    // Import unpacks, asks the program to reset, and refills the controls from the reloaded
    // settings.
    setup.btImportClick();
    EXPECT_EQ(events, (QStringList{QStringLiteral("unpack"), QStringLiteral("reset")}));
    EXPECT_EQ(setup.edMainTitle->text(), QStringLiteral("导入的标题"));
    EXPECT_EQ(prompts.calls, QStringList{QStringLiteral("InfoBox:配置文件导入成功！")});
    // The imported values are what cancelling keeps.
    setup.edMainTitle->setText(QStringLiteral("改过"));
    setup.btCancelClick();
    EXPECT_EQ(settings.MainTitle, QStringLiteral("导入的标题"));

    events.clear();
    prompts.calls.clear();
    // A failed import on a fresh dialog: each failed file is reported, then the failure message,
    // and no reset is asked.
    importOk = false;
    open();
    dialog->btImportClick();
    EXPECT_EQ(events, QStringList{QStringLiteral("unpack")});
    EXPECT_EQ(prompts.calls, (QStringList{QStringLiteral("InfoBox:Data\\Sortidata.db: 无法写入"),
                                          QStringLiteral("InfoBox:配置文件导入失败！")}));
}

TEST_F(SetupDialogTest, MusicPreviewPlaysThroughThePlayer)
{
    TBassPlay player(std::make_unique<OfflineAudioOutput>());
    player.InitDevice();
    TfrmSetup& setup = open(&player);
    // With nothing playing, play is disabled; the level meter's range is the 16-bit peak of 32767.
    EXPECT_FALSE(setup.btPlay->isEnabled());
    EXPECT_EQ(setup.pbLeft->maximum(), 32767);

    setup.cbEndMusic->setCurrentIndex(setup.cbEndMusic->findText(QStringLiteral("stop.wav")));
    // Listening plays the selected file; the position slider's maximum is about 1000 for the
    // one-second tone, within 5.
    setup.btListenClick(setup.cbEndMusic);
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_EQ(setup.lbPlaying->text(), QStringLiteral("正在播放：stop.wav"));
    EXPECT_NEAR(setup.tbPosition->maximum(), 1000, 5);
    EXPECT_TRUE(setup.btPause->isEnabled());
    EXPECT_TRUE(setup.btStop->isEnabled());
    EXPECT_FALSE(setup.btPlay->isEnabled());
    EXPECT_TRUE(setup.tmMusic->isActive());

    // Pausing the player directly, then one timer tick, must bring the buttons in line and stop
    // the timer.
    player.Pause();
    setup.musicTick();
    EXPECT_TRUE(setup.btPlay->isEnabled());
    EXPECT_FALSE(setup.btPause->isEnabled());
    EXPECT_FALSE(setup.tmMusic->isActive());

    // Playing again and then closing the dialog must stop the player, whichever way it closes.
    setup.btListenClick(setup.cbEndMusic);
    setup.accept();   // however it closes
    EXPECT_FALSE(player.IsPlaying());
}

TEST_F(SetupDialogTest, PreviewsFollowTheirFields)
{
    QStringList scenes;
    // Records each template|background it is asked to render and returns a plain dark image.
    hooks.sceneImage = [&scenes](const QString& templateName, const QString& background) {
        scenes << templateName + QLatin1Char('|') + background;
        QImage image(320, 180, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::darkBlue);
        return image;
    };
    settings.SceneTemplate = QStringLiteral("模板一");
    settings.BackgroundPicture = QStringLiteral("back1.jpg");
    TfrmSetup& setup = open();
    setup.resize(1000, 700);
    // Opening already rendered the stored template and background; changing the template renders
    // again with the same background.
    EXPECT_EQ(scenes.last(), QStringLiteral("模板一|back1.jpg"));
    setup.cbSceneTemplate->setCurrentIndex(setup.cbSceneTemplate->findText(QStringLiteral("模板二")));
    EXPECT_EQ(scenes.last(), QStringLiteral("模板二|back1.jpg"));
    EXPECT_FALSE(setup.scenePreview().isNull());

    // The text preview follows the font size box: at 72 it differs and is at least as tall as the
    // font size.
    const QImage small = setup.textPreview();
    setup.cbFontSize->setEditText(QStringLiteral("72"));
    const QImage large = setup.textPreview();
    EXPECT_NE(small, large);
    EXPECT_GE(large.height(), setup.textFont.size());

    const QImage before = setup.winnerPreview();
    // Choosing preset 1 changes the winner preview.
    setup.cbSelectStyleChange(1);
    EXPECT_NE(before, setup.winnerPreview());
    ASSERT_FALSE(setup.winnerPreview().isNull());

    // A right click asks for another sample text.
    prompts.inputAnswers = {QStringLiteral("8888")};
    QString text = setup.sampleText();
    // The default sample text, before any right click.
    EXPECT_EQ(text, QStringLiteral("抽奖文字样式"));
    QMouseEvent click(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::RightButton, Qt::RightButton,
                      Qt::NoModifier);
    // The right click goes straight to the text preview widget, which asks for new text with the
    // recorded prompt.
    QApplication::sendEvent(setup.imgText, &click);
    EXPECT_EQ(setup.sampleText(), QStringLiteral("8888"));
    EXPECT_EQ(prompts.calls.last(), QStringLiteral("InputText:更改文字|请输入文字："));
}

TEST_F(SetupDialogTest, ScenePreviewLeavesTheRunningProgramAlone)
{
    settings.SceneTemplate = QStringLiteral("模板一");
    settings.BackgroundPicture = QStringLiteral("back1.jpg");
    const TSettings original = settings;
    DrawContext context{settings, prizes, *prizeStore, db(), shell, status, appFolders(),
                        random, clock, keyboard, prompts};
    // The preview renders a 960 by 540 image from a context that shares the fixture's settings and
    // prompts, so any change or prompt it caused would show below.
    SetupScenePreview preview(context, QSize(960, 540));
    // A template that cannot be read is neither reported nor cleared from the settings.
    const QImage image = preview.render(QStringLiteral("不存在的模板"), QStringLiteral("back2.jpg"));
    EXPECT_EQ(image.size(), QSize(960, 540));
    EXPECT_EQ(differingKeys(original, settings), QStringList());
    EXPECT_TRUE(prompts.calls.isEmpty());
    // The rolling area is still laid out even though the template could not be read.
    EXPECT_FALSE(preview.rollingArea().isEmpty());
}

TEST_F(SetupDialogTest, CommandsWithoutTheirWindowAreDisabled)
{
    TfrmSetup& setup = open();
    // None of the hooks these buttons depend on is set in this test, and each button is expected
    // to be disabled.
    for (QPushButton* b : {setup.btEditTemplate, setup.btNewTemplate, setup.btSceneOptions, setup.btWinnerOptions,
                           setup.btFontEffect, setup.btShortCutApplic, setup.btExport, setup.btImport})
        EXPECT_FALSE(b->isEnabled()) << b->text().toStdString();
    // The window title and the seven tab captions, in order.
    EXPECT_EQ(setup.windowTitle(), QStringLiteral("系统选项设置"));
    QStringList tabs;
    for (int i = 0; i < setup.PageControl1->count(); ++i)
        tabs << setup.PageControl1->tabText(i);
    EXPECT_EQ(tabs, (QStringList{QStringLiteral("界面(&G)"), QStringLiteral("奖项(&P)"), QStringLiteral("抽奖显示(&D)"),
                                 QStringLiteral("中奖显示(&W)"), QStringLiteral("音乐(&M)"),
                                 QStringLiteral("扩展功能(&E)"), QStringLiteral("高级(&A)")}));
}

} // namespace
