/*
 * Maps each options-dialog control name to the settings key it edits, and converts values between
 * a TSettings record and a map of control name to QVariant. One static binding table, in page
 * order, drives every lookup: loadSetupValues walks it and reads each key through settingValue,
 * and storeSetupValues walks it again and writes back through setSettingValue. Both converters
 * find the key's member pointer in settingsKeys() and dispatch on its type with std::visit, so
 * loading and saving share one type switch. keysNotInSetup compares the two tables to list keys
 * that no control edits.
 */
#include "setup/SetupMapping.h"

#include "core/FontText.h"
#include "core/Settings.h"
#include "core/SettingsKeys.h"

#include <QTime>

#include <algorithm>
#include <vector>

namespace {

// Wraps both names in QStringLiteral and qualifies the storage kind so each table row stays one
// short line; it is undefined right after the table so the name is not used further down this
// file.
#define BIND(control, key, storage) SetupBinding{QStringLiteral(control), QStringLiteral(key), SetupStorage::storage}

// Built once, on first call, as a function-local static, so every caller, including the span
// handed out by setupBindings, sees the same vector for the life of the program. Rows are grouped
// by dialog page, with the page caption as a comment above each group, and the control names match
// the widget members assigned in the page builders.
const std::vector<SetupBinding>& bindingTable()
{
    static const std::vector<SetupBinding> table = {
        // "界面(&G)"
        BIND("cbThemeSkin", "ThemeSkin", Index),
        BIND("tbThemeSkinHue", "ThemeSkinHue", Position),
        BIND("cbBackgroundPicture", "BackgroundPicture", Text),
        BIND("cbBackPictureMode", "BackPictureMode", Index),
        BIND("edMainTitle", "MainTitle", Text),
        BIND("edSubTitle", "SubTitle", Text),
        BIND("cbHideTaskBar", "HideTaskBar", Index),
        BIND("cbSceneTemplate", "SceneTemplate", Text),
        // "奖项(&P)"
        BIND("cbLotteryOrder", "LotteryOrder", Index),
        BIND("cbDefaultPicture", "DefaultPicture", Text),
        BIND("ckEachOnce", "EachWinningOnce", Checked),
        // "抽奖显示(&D)"
        BIND("cbLotteryDispMode", "LotteryDispMode", Index),
        BIND("tbRefreshSpeed", "RefreshSpeed", Position),
        BIND("cbExpandDisplayArea", "ExpandDisplayArea", Index),
        BIND("ckCaptionVisible", "CaptionVisible", Checked),
        BIND("ckCaptionInOutside", "CaptionInOutside", Checked),
        BIND("cbFontSize", "TextListFont", Font),
        BIND("btFontEffect", "TextListEffect", Effect),
        BIND("clTextListColor", "TextListColor", Colour),
        BIND("tbTextListAlpha", "TextListAlpha", Position),
        BIND("edTextListSpacing", "TextListSpacing", Value),
        BIND("cbTextListNoStyle", "TextListNoStyle", Index),
        BIND("ckReplaceEnabled", "ReplaceEnabled", Checked),
        BIND("edReplaceStart", "ReplaceStart", Value),
        BIND("edReplaceEnd", "ReplaceEnd", Value),
        BIND("edReplaceChar", "ReplaceChar", Text),
        BIND("ckInterceptEnabled", "InterceptEnabled", Checked),
        BIND("edInterceptStart", "InterceptStart", Value),
        BIND("edInterceptEnd", "InterceptEnd", Value),
        BIND("ckWinnerListNotFormat", "WinnerListNotFormat", Checked),
        BIND("cbTextListAlign", "TextListAlign", Index),
        BIND("cbTextListLayout", "TextListLayout", Index),
        BIND("edTextListOffsetX", "TextListOffsetX", Value),
        BIND("edTextListOffsetY", "TextListOffsetY", Value),
        // "中奖显示(&W)"
        BIND("cbFontSize3", "WinnerTitleFont", Font),
        BIND("btFontEffect3", "WinnerTitleEffect", Effect),
        BIND("clTitleColor1", "WinnerTitleColor1", Colour),
        BIND("clTitleColor2", "WinnerTitleColor2", Colour),
        BIND("tbTitleAlpha", "WinnerTitleAlpha", Position),
        BIND("cbTitleStyle", "WinnerTitleStyle", Index),
        BIND("cbFontSize2", "WinnerListFont", Font),
        BIND("btFontEffect2", "WinnerListEffect", Effect),
        BIND("clListColor1", "WinnerListColor1", Colour),
        BIND("tbListAlpha1", "WinnerListAlpha1", Position),
        BIND("clListColor2", "WinnerListColor2", Colour),
        BIND("tbListAlpha2", "WinnerListAlpha2", Position),
        BIND("cbListStyle", "WinnerListStyle", Index),
        BIND("cbListAlign", "WinnerListAlign", Index),
        BIND("ckListRecNo", "WinnerListRecNo", Checked),
        BIND("edWinnerListMaxCols", "WinnerListMaxCols", Value),
        BIND("clBackColor", "WinnerBackColor", Colour),
        BIND("tbBackAlpha", "WinnerBackAlpha", Position),
        // The winner display options, loaded and saved with this dialog.
        BIND("cbWinnerListKind", "WinnerListKind", Index),
        BIND("cbWinnerListMode", "WinnerListMode", Index),
        BIND("edWinnerListRollStep", "WinnerListRollStep", Value),
        BIND("ckWinnerListTopSotp", "WinnerListTopSotp", Checked),
        BIND("ckWinnerListAutoClose", "WinnerListAutoClose", Checked),
        BIND("edWinnerListWidthR", "WinnerListWidthR", Value),
        BIND("edWinnerListHeightR", "WinnerListHeightR", Value),
        BIND("edWinnerListX", "WinnerListX", Value),
        BIND("edWinnerListY", "WinnerListY", Value),
        BIND("edWinnerListImageWidth", "WinnerListImageWidth", Value),
        BIND("cbWinnerListImageCaption", "WinnerListImageCaption", Index),
        BIND("cbWinnerTopPicture", "WinnerTopPicture", Text),
        BIND("cbWinnerBottomPicture", "WinnerBottomPicture", Text),
        BIND("cbWinnerTitleFormat", "WinnerTitleFormat", Index),
        // "音乐(&M)"
        BIND("cbStartMusic", "StartMusic", Text),
        BIND("cbEndMusic", "EndMusic", Text),
        BIND("cbWinnerMusic", "WinnerMusic", Text),
        BIND("cbBackMusic", "BackMusic", Text),
        BIND("ckBackMusicLoop", "BackMusicLoop", Checked),
        // "扩展功能(&E)"
        BIND("ckAutoPrintEnabled", "AutoPrintEnabled", Checked),
        BIND("cbAutoPrintMode", "AutoPrintMode", Index),
        BIND("edAutoPrintCopies", "AutoPrintCopies", Value),
        BIND("cbAutoExportEnabled", "AutoExportEnabled", Checked),
        BIND("cbAutoExportMode", "AutoExportMode", Index),
        BIND("edAutoExportPath", "AutoExportPath", Text),
        BIND("ckAutoStopEnabled", "AutoStopEnabled", Checked),
        BIND("dtpAutoStopTime", "AutoStopTime", Time),
        BIND("ckNotContinueState", "NotContinueState", Checked),
        BIND("edStopMinInterval", "StopMinInterva", Value),
        BIND("edContinueMinInterval", "ContinueMinInterval", Value),
        BIND("edMaxDisplayCount", "MaxDisplayCount", Value),
        // "高级(&A)"
        BIND("edAdminPassword", "AdminPassword", Password),
        BIND("edUserPassword", "UserPassword", Password),
        BIND("CheckBox1", "AutoLockEnabled", Checked),
        BIND("dtpLockWaitTime", "LockWaitTime", Time),
        BIND("CheckBox2", "LoginAuthenticate", Checked),
        BIND("CheckBox3", "ExitAuthenticate", Checked),
        BIND("CheckBox4", "NewTaskAuthenticate", Checked),
        BIND("CheckBox5", "UserListAuthenticate", Checked),
        BIND("ckHidePrizeAdvancedBt", "HidePrizeAdvancedBt", Checked),
        BIND("ShortCutInspector", "ShortCutList", ShortCuts),
        BIND("btShortCutApplic", "ShortCutApplic", Lines),
        // The advanced prize dialog's global options, loaded and saved with this dialog.
        BIND("ckRandomDefaultList", "RandomDefaultList", Checked),
        BIND("cbSwitchMode", "SpecificSwitchMode", Index),
        BIND("ckAutoDelSpecificList", "AutoDelSpecificList", Checked),
    };
    return table;
}

#undef BIND

// Linear search of settingsKeys() by key text; returns a pointer into that list, or nullptr when
// nothing matches, which both converters treat as an unknown key.
const SettingsKey* findKey(const QString& key)
{
    for (const SettingsKey& k : settingsKeys())
        if (k.key == key)
            return &k;
    return nullptr;
}

// Merges several lambdas into one callable whose operator() overloads are all visible, so
// std::visit picks the lambda whose parameter type matches the member pointer held in the variant.
// No deduction guide is declared, so Overload{...} relies on class template argument deduction for
// aggregates.
template <class... F>
struct Overload : F... {
    using F::operator()...;
};

} // namespace

// The span views the static vector, so it stays valid after this call returns.
std::span<const SetupBinding> setupBindings()
{
    return bindingTable();
}

// Linear search by control name; returns the first matching row, or nullptr for a control with no
// binding.
const SetupBinding* findSetupBinding(const QString& control)
{
    for (const SetupBinding& b : bindingTable())
        if (b.control == control)
            return &b;
    return nullptr;
}

// The result keeps the order of settingsKeys(). Every key is checked against the whole binding
// table, so the cost grows with the number of keys times the number of bindings.
QStringList keysNotInSetup()
{
    QStringList keys;
    for (const SettingsKey& k : settingsKeys()) {
        const auto& table = bindingTable();
        // A key counts as edited if any binding names it, whatever its storage kind.
        if (std::none_of(table.begin(), table.end(), [&](const SetupBinding& b) { return b.key == k.key; }))
            keys << k.key;
    }
    return keys;
}

// Each case widens the member to a type QVariant holds directly: a quint8 becomes int, a float
// becomes double, a font becomes its font text and a shortcut list becomes its text. For example,
// a quint8 member holding 200 reads back as QVariant(int 200).
QVariant settingValue(const TSettings& record, const QString& key)
{
    const SettingsKey* k = findKey(key);
    // An unknown key yields a default, invalid QVariant; loadSetupValues still inserts it under
    // the control name.
    if (!k)
        return {};
    return std::visit(
        Overload{
            [&](quint8 TSettings::*m) { return QVariant(int(record.*m)); },
            [&](int TSettings::*m) { return QVariant(record.*m); },
            [&](bool TSettings::*m) { return QVariant(record.*m); },
            [&](float TSettings::*m) { return QVariant(double(record.*m)); },
            [&](QTime TSettings::*m) { return QVariant(record.*m); },
            [&](QString TSettings::*m) { return QVariant(record.*m); },
            [&](EffectMember m) { return QVariant(record.*(m.member)); },
            [&](TFontData TSettings::*m) { return QVariant(fontToText(record.*m)); },
            [&](QStringList TSettings::*m) { return QVariant(record.*m); },
            [&](TShortCutList TSettings::*m) { return QVariant((record.*m).toText()); },
        },
        k->member);
}

// The reverse of settingValue: each case narrows the QVariant back to the member's own type, so a
// value read by settingValue and written back here round-trips.
void setSettingValue(TSettings& record, const QString& key, const QVariant& value)
{
    const SettingsKey* k = findKey(key);
    // An unknown key or an invalid value leaves the record untouched, so an invalid entry cannot
    // overwrite a setting.
    if (!k || !value.isValid())
        return;
    // quint8 members are clamped, not wrapped: 300 is stored as 255 and -5 as 0. Font and shortcut
    // members are filled by parsing the string form that settingValue produced.
    std::visit(Overload{
                   [&](quint8 TSettings::*m) { record.*m = quint8(std::clamp(value.toInt(), 0, 255)); },
                   [&](int TSettings::*m) { record.*m = value.toInt(); },
                   [&](bool TSettings::*m) { record.*m = value.toBool(); },
                   [&](float TSettings::*m) { record.*m = float(value.toDouble()); },
                   [&](QTime TSettings::*m) { record.*m = value.toTime(); },
                   [&](QString TSettings::*m) { record.*m = value.toString(); },
                   [&](EffectMember m) { record.*(m.member) = value.toString(); },
                   [&](TFontData TSettings::*m) { fontFromText(value.toString(), record.*m); },
                   [&](QStringList TSettings::*m) { record.*m = value.toStringList(); },
                   [&](TShortCutList TSettings::*m) { (record.*m).fromText(value.toString()); },
               },
               k->member);
}

// Produces one entry per binding, keyed by control name, including an invalid value for any key
// that findKey does not know.
SetupValues loadSetupValues(const TSettings& record)
{
    SetupValues values;
    for (const SetupBinding& b : bindingTable())
        values.insert(b.control, settingValue(record, b.key));
    return values;
}

// Walks the table in page order and writes only controls present in values; a control missing from
// the map keeps its setting, and a present but invalid value is dropped by setSettingValue.
void storeSetupValues(const SetupValues& values, TSettings& record)
{
    for (const SetupBinding& b : bindingTable()) {
        const auto it = values.find(b.control);
        if (it != values.end())
            setSettingValue(record, b.key, *it);
    }
}
