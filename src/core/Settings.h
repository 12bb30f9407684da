#pragma once

#include "core/FontText.h"
#include "core/ShortCutList.h"

#include <QString>
#include <QStringList>
#include <QTime>

class TIniFileEx;

// The process-wide options. Members are named as their keys in the settings files and
// start at their defaults. Byte members hold 0..255 (a larger stored number keeps its
// low 8 bits); colours are TColor values; effects are the text-effect text of the
// renderer (empty: its default effect); flags are one hex digit per position (see
// flagDigit).
struct TSettings {
    // "config.ini", section "%General%", in the order they are written.
    quint8 ThemeSkin = 0;
    QString HideSceneObjects;        // 1 frame, 2 prize name, 3 prize picture, 4 title, 5 tip, 6 draw button
    QString SceneTextOption;         // 1 title format, 2 prize-name format, 3 draw wording, 4 winners header
    int ThemeSkinHue = 0;
    QString BackgroundPicture = QStringLiteral("红色喜庆5.jpg");
    quint8 BackPictureMode = 0;
    quint8 HideTaskBar = 0;
    bool ShowFFTGraphic = false;
    bool HideSoundButton = false;
    bool HideOperatTips = false;
    bool HideOperatButton = false;
    QString MainTitle = QStringLiteral("幸 运 大 抽 奖");
    QString SubTitle = QStringLiteral("抽 奖 仪 式");
    QString SceneTemplate = QStringLiteral("模板样式01(经典)");
    quint8 LotteryDispMode = 0;
    bool CaptionVisible = true;
    bool CaptionInOutside = false;
    quint8 RefreshSpeed = 50;
    int MaxDisplayCount = 10000;
    quint8 ExpandDisplayArea = 0;
    TFontData TextListFont = defaultTextListFont();
    QString TextListEffect;
    TColor TextListColor = 0;
    quint8 TextListAlpha = 10;
    quint8 TextListSpacing = 2;
    quint8 TextListNoStyle = 0;
    quint8 TextListAlign = 0;
    quint8 TextListLayout = 0;
    int TextListOffsetX = 0;
    int TextListOffsetY = 0;
    bool ReplaceEnabled = false;
    bool InterceptEnabled = false;
    quint8 ReplaceStart = 0;
    quint8 ReplaceEnd = 0;
    quint8 InterceptStart = 0;
    quint8 InterceptEnd = 0;
    QString ReplaceChar = QStringLiteral("*");
    bool WinnerListNotFormat = false;
    quint8 LotteryOrder = 0;
    bool EachWinningOnce = true;
    // Every round leaves a verifiable record (seed commitment, window, winners).
    bool AuditTrail = true;
    QString DefaultPicture = QStringLiteral("[默认图片].png");
    bool RandomDefaultList = true;
    quint8 SpecificSwitchMode = 0;
    bool AutoDelSpecificList = false;
    TFontData WinnerListFont = defaultWinnerFont();
    TFontData WinnerTitleFont = defaultWinnerFont();
    QString WinnerListEffect = defaultWinnerListEffect();
    QString WinnerTitleEffect = defaultWinnerTitleEffect();
    TColor WinnerListColor1 = 0;
    TColor WinnerListColor2 = 0;
    quint8 WinnerListAlpha1 = 10;
    quint8 WinnerListAlpha2 = 3;
    TColor WinnerTitleColor1 = 4227327;   // orange
    TColor WinnerTitleColor2 = 255;       // red
    quint8 WinnerTitleAlpha = 80;
    quint8 WinnerTitleStyle = 1;
    TColor WinnerBackColor = 128;         // maroon
    quint8 WinnerBackAlpha = 20;
    quint8 WinnerListStyle = 0;
    quint8 WinnerListKind = 0;
    quint8 WinnerListMode = 0;
    quint8 WinnerListMaxCols = 5;
    quint8 WinnerListAlign = 0;
    bool WinnerListRecNo = false;
    quint8 WinnerListRollStep = 1;
    quint8 WinnerListWidthR = 80;
    quint8 WinnerListHeightR = 60;
    int WinnerListX = 0;
    int WinnerListY = 30;
    int WinnerListImageWidth = 320;
    quint8 WinnerListImageCaption = 0;
    bool WinnerListTopSotp = false;
    bool WinnerListAutoClose = true;
    quint8 WinnerTitleFormat = 0;
    QString WinnerTopPicture;
    QString WinnerBottomPicture;
    QString StartMusic = QStringLiteral("worldcup.mp3");
    QString EndMusic = QStringLiteral("dong.wav");
    QString WinnerMusic = QStringLiteral("背景音乐1.mp3");
    QString BackMusic;
    bool BackMusicLoop = false;
    bool AutoPrintEnabled = false;
    quint8 AutoPrintMode = 0;
    int AutoPrintCopies = 1;
    bool AutoExportEnabled = false;
    quint8 AutoExportMode = 0;
    QString AutoExportPath = QStringLiteral("D:\\");
    bool AutoStopEnabled = false;
    QTime AutoStopTime = QTime(0, 0, 5);
    bool NotContinueState = false;
    int StopMinInterva = 0;
    int ContinueMinInterval = 0;

    // "config.ini", section "%System%".
    bool HidePrizeAdvancedBt = false;
    bool AfterInvalidExecAdded = false;
    TShortCutList ShortCutList;
    QStringList ShortCutApplic;      // one "command=shortcut" line per application

    // "sortivo.ini", section "%System%". Passwords are kept exactly as stored.
    QString UserPassword;
    QString AdminPassword;
    bool LoginAuthenticate = false;
    bool ExitAuthenticate = false;
    bool AutoLockEnabled = false;
    bool NewTaskAuthenticate = false;
    bool UserListAuthenticate = false;
    QTime LockWaitTime = QTime(0, 10, 0);
    float SoundVolume = 1.0f;        // 0..1; the audio player owns it while running
    QString SoundEffect;             // the player's equaliser text

    // The computed defaults that fill empty font and effect keys.
    static TFontData defaultTextListFont();
    static TFontData defaultWinnerFont();
    static QString defaultWinnerListEffect();
    static QString defaultWinnerTitleEffect();
};

// The one process-wide record.
TSettings& settings();

// Flags: position (1-based) read as one hex digit; a missing or non-hex position is 0.
int flagDigit(const QString& flags, int position);
// Sets one position to a digit 0..15, padding earlier missing positions with "0".
void setFlagDigit(QString& flags, int position, int digit);

// Reads every key (its default where missing or unconvertible), then the computed
// defaults where font and effect keys are empty. The stores are not changed.
void loadSettings(TSettings& record, const TIniFileEx& config, const TIniFileEx& sortivo);

// Writes "sortivo.ini" and updates its file, then "config.ini" and its file. Throws
// IniError when a file cannot be written (then "config.ini" is left as it was if the
// first write failed).
void saveSettings(const TSettings& record, TIniFileEx& config, TIniFileEx& sortivo);
