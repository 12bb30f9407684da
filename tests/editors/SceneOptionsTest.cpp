/*
 * Checks how the two scene setting strings convert to and from SceneOptionChoices, and how the
 * setup dialog edits them. SceneOptions::read fills choices from the hidden-objects text and the
 * scene-text text. hideSceneObjectsText and sceneTextOptionText write them back, so each round
 * trip shows how a stored string gets normalised. The dialog tests drive TfrmSceneOptionSetup
 * through Execute. They use onNextModal to change controls on the open modal dialog, then press OK
 * or reject, and they count calls of OnChanged.
 */
#include "EditorsTestSupport.h"

#include "core/Settings.h"
#include "editors/SceneOptionSetup.h"
#include "editors/SceneOptions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

TEST(SceneOptions, ReadingAndStoringTheTwoSettings)
{
    struct Case {
        const char* name;
        QString hide, text;
        QString storedHide, storedText;
    };
    // Hidden marks come back as six 0/1 digits, one per list row, and text choices as four digits.
    // For example "F5A9" is stored as "3112" because each digit is cut to the last index of its
    // list (3, 1, 1 and 2). "3b1c" gives the same result, since b and c are 11 and 12.
    const Case cases[] = {
        {"first run", {}, {}, "000000", "0000"},
        {"start button hidden", "000001", "0000", "000001", "0000"},
        {"the other wordings", "000000", "3112", "000000", "3112"},
        {"short texts read missing digits as 0", "11", "2", "110000", "2000"},
        {"any non-zero digit hides", "0a0F00", "0010", "010100", "0010"},
        {"digits beyond a list are clamped to its last entry", "000000", "F5A9", "000000", "3112"},
        {"lower-case hex", "000000", "3b1c", "000000", "3112"},
        {"non-hex digits read as 0", "x1zzzz", "?!x#", "010000", "0000"},
        {"extra digits are dropped", "1111119", "01020", "111111", "0102"},
    };
    for (const Case& c : cases) {
        SceneOptionChoices choices;
        // choices starts default-built, so the first-run case shows the defaults: every mark off
        // and every list at index 0.
        SceneOptions::read(choices, c.hide, c.text);
        EXPECT_EQ(SceneOptions::hideSceneObjectsText(choices), c.storedHide) << c.name;
        EXPECT_EQ(SceneOptions::sceneTextOptionText(choices), c.storedText) << c.name;
    }
}

TEST(SceneOptions, AnEmptyHiddenSettingLeavesTheMarksAsTheyWere)
{
    SceneOptionChoices choices;
    choices.hidden = {true, false, true, false, false, true};
    // An empty hidden text leaves choices.hidden untouched, while the text setting is still read
    // in full.
    SceneOptions::read(choices, QString(), QStringLiteral("1010"));
    EXPECT_EQ(SceneOptions::hideSceneObjectsText(choices), QStringLiteral("101001"));
    EXPECT_EQ(choices.titleFormat, 1);
    EXPECT_TRUE(choices.replaceDrawWording);
}

namespace {

struct DialogCase {
    const char* name;
    QString hide, text;
    std::function<void(TfrmSceneOptionSetup&)> act;
    QString storedHide, storedText;
};

} // namespace

TEST(SceneOptionSetup, OkStoresWhatTheControlsShow)
{
    // Each case sets the stored strings, lets act change controls while the dialog is open,
    // presses OK, and expects the record to hold what the controls showed. The "3112" case reaches
    // the top entry of each list by picking its text.
    const DialogCase cases[] = {
        {"first run, OK at once", {}, {}, [](TfrmSceneOptionSetup&) {}, "000000", "0000"},
        {"only the start button checked", {}, {},
         [](TfrmSceneOptionSetup& d) { d.ListView1->topLevelItem(5)->setCheckState(0, Qt::Checked); },
         "000001", "0000"},
        {"title, prize name, wording and heading", {}, {},
         [](TfrmSceneOptionSetup& d) {
             d.ComboBox1->setCurrentText(QStringLiteral("[奖项名称]"));
             d.ComboBox2->setCurrentText(QStringLiteral("[奖品名称]"));
             d.CheckBox1->setChecked(true);
             d.ComboBox3->setCurrentText(QStringLiteral("中奖名单(3名)："));
         },
         "000000", "3112"},
        {"stored choices shown and kept", "101010", "2101", [](TfrmSceneOptionSetup&) {}, "101010", "2101"},
        {"out-of-range digits come back valid", "000000", "99F9", [](TfrmSceneOptionSetup&) {}, "000000", "3112"},
        {"unchecking", "111111", "0000",
         [](TfrmSceneOptionSetup& d) { d.ListView1->topLevelItem(0)->setCheckState(0, Qt::Unchecked); },
         "011111", "0000"},
    };
    for (const DialogCase& c : cases) {
        TfrmSceneOptionSetup dialog;
        TSettings record;
        record.HideSceneObjects = c.hide;
        record.SceneTextOption = c.text;
        int redraws = 0;
        // OnChanged counts redraw requests; each accepted case must request exactly one, even when
        // nothing was changed.
        dialog.OnChanged = [&redraws] { ++redraws; };
        // The callback runs once Execute has shown the dialog modally, so act works on the live
        // controls before OK is pressed.
        onNextModal([&c](QWidget* modal) {
            auto* d = qobject_cast<TfrmSceneOptionSetup*>(modal);
            ASSERT_NE(d, nullptr);
            c.act(*d);
            d->btOK->click();
        });
        EXPECT_TRUE(dialog.Execute(record)) << c.name;
        EXPECT_EQ(record.HideSceneObjects, c.storedHide) << c.name;
        EXPECT_EQ(record.SceneTextOption, c.storedText) << c.name;
        EXPECT_EQ(redraws, 1) << c.name;
    }
}

TEST(SceneOptionSetup, ClosingOtherwiseChangesNothing)
{
    TfrmSceneOptionSetup dialog;
    // Checks the fixed layout first: the title, six hide rows with the start-button row last, and
    // no header.
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("界面选项"));
    ASSERT_EQ(dialog.ListView1->topLevelItemCount(), 6);
    EXPECT_EQ(dialog.ListView1->topLevelItem(5)->text(0),
              QStringLiteral("隐藏“抽奖按钮”(可使用空格键或其它快捷键代替操作)"));
    EXPECT_TRUE(dialog.ListView1->isHeaderHidden());

    TSettings record;
    record.HideSceneObjects = QStringLiteral("1");
    record.SceneTextOption = QStringLiteral("7");
    int redraws = 0;
    dialog.OnChanged = [&redraws] { ++redraws; };
    onNextModal([](QWidget* modal) {
        auto* d = static_cast<TfrmSceneOptionSetup*>(modal);
        // The stored "1" checks row 0 only. "7" is beyond the title list, so ComboBox1 shows its
        // last entry, index 3.
        EXPECT_EQ(d->ListView1->topLevelItem(0)->checkState(0), Qt::Checked);
        EXPECT_EQ(d->ComboBox1->currentIndex(), 3);
        d->ListView1->topLevelItem(1)->setCheckState(0, Qt::Checked);
        d->ComboBox2->setCurrentIndex(1);
        // Rejecting after changing row 1 and ComboBox2 must leave the record and the redraw count
        // as they were.
        d->reject();
    });
    EXPECT_FALSE(dialog.Execute(record));
    EXPECT_EQ(record.HideSceneObjects, QStringLiteral("1"));
    EXPECT_EQ(record.SceneTextOption, QStringLiteral("7"));
    EXPECT_EQ(redraws, 0);

    // Reused: an empty hidden setting keeps the marks of the last showing.
    record.HideSceneObjects.clear();
    onNextModal([](QWidget* modal) { static_cast<TfrmSceneOptionSetup*>(modal)->btOK->click(); });
    EXPECT_TRUE(dialog.Execute(record));
    // Row 0 comes from the earlier "1" and row 1 from the check made before the reject, so the
    // dialog's own controls carry marks across showings when the record gives none.
    EXPECT_EQ(record.HideSceneObjects, QStringLiteral("110000"));
}
