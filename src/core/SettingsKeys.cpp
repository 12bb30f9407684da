/*
 * Builds the single table of every settings key, with its file, its section, its key text and the
 * TSettings member it fills. The macros stringize the member name, so each key text is exactly its
 * member's name. Renaming a member therefore changes the key stored in the files, and values
 * stored under the old name are no longer read. The order of the table is the order in which
 * Settings.cpp reads and writes the keys.
 */
#include "core/SettingsKeys.h"

namespace {

// Section names used in both files; the file, not the section, keeps config and sortivo keys
// apart.
const QString kGeneral = QStringLiteral("%General%");
const QString kSystem = QStringLiteral("%System%");

// The type of the member pointer picks the SettingsMember alternative, and with it how the value
// is read and written.
#define GENERAL(name) SettingsKey{SettingsFile::Config, kGeneral, QStringLiteral(#name), &TSettings::name}
// Wrapping the member in EffectMember sends it to the effect branch instead of the plain string
// branch, so an empty stored text reads as the record default.
#define GENERAL_EFFECT(name) \
    SettingsKey{SettingsFile::Config, kGeneral, QStringLiteral(#name), EffectMember{&TSettings::name}}
// SYSTEM and SECURE both use the %System% section; only the target file differs.
#define SYSTEM(name) SettingsKey{SettingsFile::Config, kSystem, QStringLiteral(#name), &TSettings::name}
// Keys that go to sortivo.ini rather than config.ini.
#define SECURE(name) SettingsKey{SettingsFile::Sortivo, kSystem, QStringLiteral(#name), &TSettings::name}

const std::vector<SettingsKey>& keyTable()
{
    // Built once, on the first call; moving an entry within the list moves where that key is
    // written in its file.
    static const std::vector<SettingsKey> keys = {
        GENERAL(ThemeSkin),
        GENERAL(HideSceneObjects),
        GENERAL(SceneTextOption),
        GENERAL(ThemeSkinHue),
        GENERAL(BackgroundPicture),
        GENERAL(BackPictureMode),
        GENERAL(HideTaskBar),
        GENERAL(ShowFFTGraphic),
        GENERAL(HideSoundButton),
        GENERAL(HideOperatTips),
        GENERAL(HideOperatButton),
        GENERAL(MainTitle),
        GENERAL(SubTitle),
        GENERAL(SceneTemplate),
        GENERAL(LotteryDispMode),
        GENERAL(CaptionVisible),
        GENERAL(CaptionInOutside),
        GENERAL(RefreshSpeed),
        GENERAL(MaxDisplayCount),
        GENERAL(ExpandDisplayArea),
        GENERAL(TextListFont),
        GENERAL_EFFECT(TextListEffect),
        GENERAL(TextListColor),
        GENERAL(TextListAlpha),
        GENERAL(TextListSpacing),
        GENERAL(TextListNoStyle),
        GENERAL(TextListAlign),
        GENERAL(TextListLayout),
        GENERAL(TextListOffsetX),
        GENERAL(TextListOffsetY),
        GENERAL(ReplaceEnabled),
        GENERAL(InterceptEnabled),
        GENERAL(ReplaceStart),
        GENERAL(ReplaceEnd),
        GENERAL(InterceptStart),
        GENERAL(InterceptEnd),
        GENERAL(ReplaceChar),
        GENERAL(WinnerListNotFormat),
        GENERAL(LotteryOrder),
        GENERAL(EachWinningOnce),
        GENERAL(AuditTrail),
        GENERAL(DefaultPicture),
        GENERAL(RandomDefaultList),
        GENERAL(SpecificSwitchMode),
        GENERAL(AutoDelSpecificList),
        GENERAL(WinnerListFont),
        GENERAL(WinnerTitleFont),
        GENERAL_EFFECT(WinnerListEffect),
        GENERAL_EFFECT(WinnerTitleEffect),
        GENERAL(WinnerListColor1),
        GENERAL(WinnerListColor2),
        GENERAL(WinnerListAlpha1),
        GENERAL(WinnerListAlpha2),
        GENERAL(WinnerTitleColor1),
        GENERAL(WinnerTitleColor2),
        GENERAL(WinnerTitleAlpha),
        GENERAL(WinnerTitleStyle),
        GENERAL(WinnerBackColor),
        GENERAL(WinnerBackAlpha),
        GENERAL(WinnerListStyle),
        GENERAL(WinnerListKind),
        GENERAL(WinnerListMode),
        GENERAL(WinnerListMaxCols),
        GENERAL(WinnerListAlign),
        GENERAL(WinnerListRecNo),
        GENERAL(WinnerListRollStep),
        GENERAL(WinnerListWidthR),
        GENERAL(WinnerListHeightR),
        GENERAL(WinnerListX),
        GENERAL(WinnerListY),
        GENERAL(WinnerListImageWidth),
        GENERAL(WinnerListImageCaption),
        GENERAL(WinnerListTopSotp),
        GENERAL(WinnerListAutoClose),
        GENERAL(WinnerTitleFormat),
        GENERAL(WinnerTopPicture),
        GENERAL(WinnerBottomPicture),
        GENERAL(StartMusic),
        GENERAL(EndMusic),
        GENERAL(WinnerMusic),
        GENERAL(BackMusic),
        GENERAL(BackMusicLoop),
        GENERAL(AutoPrintEnabled),
        GENERAL(AutoPrintMode),
        GENERAL(AutoPrintCopies),
        GENERAL(AutoExportEnabled),
        GENERAL(AutoExportMode),
        GENERAL(AutoExportPath),
        GENERAL(AutoStopEnabled),
        GENERAL(AutoStopTime),
        GENERAL(NotContinueState),
        GENERAL(StopMinInterva),
        GENERAL(ContinueMinInterval),

        SYSTEM(HidePrizeAdvancedBt),
        SYSTEM(AfterInvalidExecAdded),
        SYSTEM(ShortCutList),
        SYSTEM(ShortCutApplic),

        SECURE(UserPassword),
        SECURE(AdminPassword),
        SECURE(LoginAuthenticate),
        SECURE(ExitAuthenticate),
        SECURE(AutoLockEnabled),
        SECURE(NewTaskAuthenticate),
        SECURE(UserListAuthenticate),
        SECURE(LockWaitTime),
        SECURE(SoundVolume),
        SECURE(SoundEffect),
    };
    // The vector is a function-local static, so it lives until the program ends and references to
    // it stay valid.
    return keys;
}

} // namespace

std::span<const SettingsKey> settingsKeys()
{
    // The span views that static vector, so it stays valid for the life of the program and gives
    // callers read-only access.
    return keyTable();
}
