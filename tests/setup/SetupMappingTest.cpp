/*
 * Checks how a settings record maps to the setup dialog's control values, a SetupValues map keyed
 * by control names such as "cbThemeSkin", and how the presets rewrite a group of those values. The
 * mapping tests cover four points: each settings key is bound to one control or listed as not
 * edited, loading and then storing a record with every key changed gives the record back, each
 * value has the type its control shows, and storing a partial map touches only the named keys. The
 * preset tests compare each preset with a literal table and check that restoring brings back the
 * stored record's values rather than the ones shown.
 */
#include "SetupTestSupport.h"

#include "graphics/GDIEffect.h"
#include "graphics/GDIEffectString.h"

#include <gtest/gtest.h>

#include <array>

namespace {

// Prints a list as [a|b|c], with its items joined by bars, so that a failed list comparison shows
// the items themselves.
void PrintTo(const QStringList& list, std::ostream* os)
{
    *os << '[' << list.join(QStringLiteral("|")).toStdString() << ']';
}

// Together the checks partition the keys: no binding repeats, each bound key resolves in the
// record, notEdited must be exactly keysNotInSetup(), and the two counts add up to
// settingsKeys().size().
TEST(SetupMapping, EveryKeyHasOneBindingOrIsNamedAsNotEdited)
{
    QStringList bound;
    for (const SetupBinding& b : setupBindings()) {
        // A binding whose key the record does not resolve gives an invalid value and fails here,
        // with the key printed.
        EXPECT_TRUE(settingValue(TSettings{}, b.key).isValid()) << b.key.toStdString();
        EXPECT_FALSE(bound.contains(b.key)) << "bound twice: " << b.key.toStdString();
        bound << b.key;
    }
    // Kept by the dialog (scene element options) or edited elsewhere (bar, player).
    const QStringList notEdited = {
        QStringLiteral("HideSceneObjects"), QStringLiteral("SceneTextOption"), QStringLiteral("ShowFFTGraphic"),
        QStringLiteral("HideSoundButton"),  QStringLiteral("HideOperatTips"),  QStringLiteral("HideOperatButton"),
        QStringLiteral("AuditTrail"),       QStringLiteral("AfterInvalidExecAdded"),
        QStringLiteral("SoundVolume"),      QStringLiteral("SoundEffect")};
    // QStringList equality depends on order, so keysNotInSetup() must yield these ten keys in this
    // same order.
    EXPECT_EQ(keysNotInSetup(), notEdited);
    // This compares counts only; for example, if settingsKeys() had 80 keys, exactly 70 bindings
    // would be needed.
    EXPECT_EQ(bound.size() + notEdited.size(), qsizetype(settingsKeys().size()));
}

TEST(SetupMapping, SettingsToValuesAndBackIsTheIdentityForEveryKey)
{
    // Each key of this record holds a changed value, so a key that the mapping dropped or mixed up
    // would show up in differingKeys.
    const TSettings original = recordWithEveryKeyChanged();
    // The fixture is only a proof when every key differs from a fresh record.
    EXPECT_EQ(differingKeys(original, TSettings{}).size(), qsizetype(settingsKeys().size()))
        << differingKeys(original, TSettings{}).join(QLatin1Char(',')).toStdString();

    // The copy starts fresh, so a key lost on the way through the control values would keep its
    // default and be reported.
    TSettings copy;
    storeSetupValues(loadSetupValues(original), copy);
    // What the dialog does not edit stays at the target's value.
    for (const QString& key : keysNotInSetup())
        setSettingValue(copy, key, settingValue(original, key));
    // An empty list means the values survived the trip for every key.
    EXPECT_EQ(differingKeys(original, copy), QStringList());
}

TEST(SetupMapping, ValuesHaveTheKindOfTheirControl)
{
    // Only two fields are set, and the other cases expect the fresh record's defaults, so this
    // also pins those defaults (refresh speed 50, the export path).
    TSettings record;
    record.ThemeSkin = 3;
    record.AutoStopTime = QTime(0, 1, 30);
    const SetupValues values = loadSetupValues(record);
    struct Case {
        const char* control;
        QVariant expected;
    };
    // Each kind of control has its own value type: combo and trackbar give int, check box gives
    // bool, time picker gives QTime, font box gives font text, effect button gives effect text,
    // colour gives int, edit gives string, and shortcuts give their list's text.
    const std::array cases{
        Case{"cbThemeSkin", 3},
        Case{"tbRefreshSpeed", 50},
        Case{"ckEachOnce", true},
        Case{"dtpAutoStopTime", QTime(0, 1, 30)},
        Case{"cbFontSize", fontToText(TSettings::defaultTextListFont())},
        Case{"btFontEffect2", TSettings::defaultWinnerListEffect()},
        Case{"clTitleColor1", 4227327},
        Case{"edAutoExportPath", QStringLiteral("D:\\")},
        Case{"ShortCutInspector", TShortCutList().toText()},
    };
    // A control name that is missing from the map gives an invalid QVariant, which fails the
    // comparison and prints the name.
    for (const Case& c : cases)
        EXPECT_EQ(values.value(QString::fromLatin1(c.control)), c.expected) << c.control;
}

TEST(SetupMapping, StoringOnlyTouchesTheGivenControls)
{
    TSettings record = recordWithEveryKeyChanged();
    const TSettings before = record;
    // The map names only two controls, so every other key of the changed record must keep its
    // value.
    storeSetupValues({{QStringLiteral("edMainTitle"), QStringLiteral("新标题")},
                      {QStringLiteral("cbTextListLayout"), 2}},
                     record);
    // differingKeys walks settingsKeys() in order, so this expected list follows that order, not
    // the order of the map.
    EXPECT_EQ(differingKeys(before, record), (QStringList{QStringLiteral("MainTitle"), QStringLiteral("TextListLayout")}));
    EXPECT_EQ(record.MainTitle, QStringLiteral("新标题"));
    EXPECT_EQ(record.TextListLayout, 2);
}

// The preset table, row by row: title colour 1 and 2, title opacity, title gradient,
// list colour 1 and 2, list opacity 1 and 2, fill style, outline, shadow, back colour,
// back opacity.
struct PresetRow {
    // These nine values line up one to one with the controls list in the preset test; back holds
    // the back colour and then the back opacity.
    int values[9];
    bool outline, shadow;
    int back[2];
};

// Row n - 1 holds the expected values for preset n.
const std::array<PresetRow, 12> kPresetTable{{
    {{191, 191, 100, 1, 227, 131839, 100, 100, 0}, false, true, {16777215, 0}},
    {{65535, 4227327, 80, 1, 16711935, 16777215, 40, 50, 2}, true, false, {16777215, 0}},
    {{65535, 4227327, 80, 1, 16777215, 16777215, 0, 0, 0}, false, true, {0, 10}},
    {{65535, 4227327, 0, 1, 0, 0, 10, 5, 0}, false, true, {16711935, 35}},
    {{65535, 4227327, 80, 1, 0, 0, 10, 5, 0}, false, true, {255, 40}},
    {{255, 196, 90, 1, 16777215, 16777215, 30, 20, 0}, true, false, {16777215, 0}},
    {{65280, 32768, 90, 1, 0, 16777215, 20, 20, 1}, false, true, {16744448, 70}},
    {{128, 128, 50, 1, 33023, 33023, 60, 35, 0}, false, true, {16777215, 0}},
    {{4227327, 255, 80, 1, 0, 0, 10, 3, 0}, false, true, {128, 20}},
    {{191, 255, 90, 3, 65535, 33023, 25, 100, 0}, false, true, {16777215, 0}},
    {{4227327, 255, 100, 1, 65280, 65535, 30, 30, 2}, false, true, {16777215, 0}},
    {{16777215, 8421504, 60, 1, 16711808, 16711935, 40, 40, 0}, false, true, {16777215, 0}},
}};

TEST(SetupPresets, EachPresetSetsItsRowOfTheTable)
{
    const QStringList controls = {QStringLiteral("clTitleColor1"), QStringLiteral("clTitleColor2"),
                                  QStringLiteral("tbTitleAlpha"),  QStringLiteral("cbTitleStyle"),
                                  QStringLiteral("clListColor1"),  QStringLiteral("clListColor2"),
                                  QStringLiteral("tbListAlpha1"),  QStringLiteral("tbListAlpha2"),
                                  QStringLiteral("cbListStyle")};
    // The record is never changed, so each preset starts from the same freshly loaded values and
    // presets cannot build on one another.
    TSettings record;
    for (int n = 1; n <= SetupPresets::Count; ++n) {
        SetupValues values = loadSetupValues(record);
        const SetupValues before = values;
        // apply changes the map in place; before keeps the loaded state so the untouched controls
        // can be compared.
        SetupPresets::apply(n, values);
        const PresetRow& row = kPresetTable[n - 1];
        for (int i = 0; i < controls.size(); ++i)
            EXPECT_EQ(values.value(controls[i]).toInt(), row.values[i]) << "preset " << n << " " << controls[i].toStdString();
        EXPECT_EQ(values.value(QStringLiteral("clBackColor")).toInt(), row.back[0]) << n;
        EXPECT_EQ(values.value(QStringLiteral("tbBackAlpha")).toInt(), row.back[1]) << n;
        TAEffect effect;
        // The effect control holds effect text; ASSERT ends the test if that text cannot be
        // parsed, because the checks below would be meaningless.
        ASSERT_TRUE(EffectFromString(effect, values.value(QStringLiteral("btFontEffect2")).toString()));
        EXPECT_EQ(effect.Outline()->Enabled(), row.outline) << n;
        EXPECT_EQ(effect.Shadow()->Enabled(), row.shadow) << n;
        // Only the thirteen values move; the rest of the effect (its outline colour) stays.
        TAEffect stored;
        // The outline colour is compared with the stored effect's colour, which shows that apply
        // changes only the Enabled flags of the effect.
        EffectFromString(stored, record.WinnerListEffect);
        EXPECT_EQ(effect.Outline()->Color(), stored.Outline()->Color());
        // Every control outside SetupPresets::controls() must keep its loaded value.
        for (auto it = before.begin(); it != before.end(); ++it)
            if (!SetupPresets::controls().contains(it.key()))
                EXPECT_EQ(values.value(it.key()), it.value()) << it.key().toStdString();
    }
}

TEST(SetupPresets, RestoreBringsBackTheStoredSettingsNotTheShownOnes)
{
    TSettings record;
    record.WinnerBackAlpha = 55;
    record.WinnerTitleColor1 = 0x123456;
    SetupValues values = loadSetupValues(record);
    // The shown value (77) differs from the stored one (55), so the check below can tell which
    // source restore read.
    values[QStringLiteral("tbBackAlpha")] = 77;          // shown when the dialog opened
    SetupPresets::apply(7, values);
    // restore reads back from the record, so preset 7's changes and the shown 77 are both
    // replaced.
    SetupPresets::restore(record, values);
    EXPECT_EQ(values.value(QStringLiteral("tbBackAlpha")).toInt(), 55);
    EXPECT_EQ(values.value(QStringLiteral("clTitleColor1")).toInt(), 0x123456);
    EXPECT_EQ(values.value(QStringLiteral("btFontEffect2")).toString(), record.WinnerListEffect);
    // The combo lists 14 items, with a choose-a-preset entry first and the restore entry last;
    // kPresetTable holds twelve rows.
    EXPECT_EQ(SetupPresets::items().first(), QStringLiteral("选择预设样式..."));
    EXPECT_EQ(SetupPresets::items().last(), QStringLiteral("恢复"));
    EXPECT_EQ(SetupPresets::items().size(), 14);
}

} // namespace
