/*
 * Tests loading and saving of the settings record through two enciphered ini files, config.ini and
 * sortivo.ini. The settingsKeys() table drives generic helpers: each entry pairs a key name with a
 * typed member pointer, and std::visit with Overloaded dispatches on that type to change, compare
 * or check the member. saveSettings writes a record into two TIniFileEx objects, and loadSettings
 * reads them back, falling back to computed defaults for absent or unreadable values.
 * decipheredLines reopens the written files and deciphers every line, so tests can compare the
 * exact text with the expected default lines.
 */
#include "core/Settings.h"

#include "core/DES.h"
#include "core/IniFilesEx.h"
#include "core/SettingsKeys.h"

#include <QFile>
#include <QTemporaryDir>

#include <functional>

#include <gtest/gtest.h>

namespace {

// Merges the given lambdas into one visitor whose call operator overloads all of theirs, so
// std::visit picks the lambda that matches the member type a key holds.
template <class... Ts> struct Overloaded : Ts... {
    using Ts::operator()...;
};

// What a default record writes, file by file, in the writer's order.
const QStringList kDefaultSortivoLines = {
    QStringLiteral("[%System%]"),
    QStringLiteral("UserPassword="),
    QStringLiteral("AdminPassword="),
    QStringLiteral("LoginAuthenticate=0"),
    QStringLiteral("ExitAuthenticate=0"),
    QStringLiteral("AutoLockEnabled=0"),
    QStringLiteral("NewTaskAuthenticate=0"),
    QStringLiteral("UserListAuthenticate=0"),
    QStringLiteral("LockWaitTime=00:10:00"),
    QStringLiteral("SoundVolume=1"),
    QStringLiteral("SoundEffect="),
};

// Holds %General% first, then %System%, which carries the shortcut keys. ShortCutList packs four
// hex digits per key in TShortCutList order.
const QStringList kDefaultConfigLines = {
    QStringLiteral("[%General%]"),
    QStringLiteral("ThemeSkin=0"),
    QStringLiteral("HideSceneObjects="),
    QStringLiteral("SceneTextOption="),
    QStringLiteral("ThemeSkinHue=0"),
    QStringLiteral("BackgroundPicture=红色喜庆5.jpg"),
    QStringLiteral("BackPictureMode=0"),
    QStringLiteral("HideTaskBar=0"),
    QStringLiteral("ShowFFTGraphic=0"),
    QStringLiteral("HideSoundButton=0"),
    QStringLiteral("HideOperatTips=0"),
    QStringLiteral("HideOperatButton=0"),
    QStringLiteral("MainTitle=幸 运 大 抽 奖"),
    QStringLiteral("SubTitle=抽 奖 仪 式"),
    QStringLiteral("SceneTemplate=模板样式01(经典)"),
    QStringLiteral("LotteryDispMode=0"),
    QStringLiteral("CaptionVisible=1"),
    QStringLiteral("CaptionInOutside=0"),
    QStringLiteral("RefreshSpeed=50"),
    QStringLiteral("MaxDisplayCount=10000"),
    QStringLiteral("ExpandDisplayArea=0"),
    // white, -53 px, 40 pt, 96 dpi, default pitch, charset 1, bold, 4 bytes
    QStringLiteral("TextListFont=" "00FFFFFF" "FFFFFFCB" "0028" "0060" "0" "01" "1" "0004" "宋体"),
    QStringLiteral("TextListEffect="),
    QStringLiteral("TextListColor=0"),
    QStringLiteral("TextListAlpha=10"),
    QStringLiteral("TextListSpacing=2"),
    QStringLiteral("TextListNoStyle=0"),
    QStringLiteral("TextListAlign=0"),
    QStringLiteral("TextListLayout=0"),
    QStringLiteral("TextListOffsetX=0"),
    QStringLiteral("TextListOffsetY=0"),
    QStringLiteral("ReplaceEnabled=0"),
    QStringLiteral("InterceptEnabled=0"),
    QStringLiteral("ReplaceStart=0"),
    QStringLiteral("ReplaceEnd=0"),
    QStringLiteral("InterceptStart=0"),
    QStringLiteral("InterceptEnd=0"),
    QStringLiteral("ReplaceChar=*"),
    QStringLiteral("WinnerListNotFormat=0"),
    QStringLiteral("LotteryOrder=0"),
    QStringLiteral("EachWinningOnce=1"),
    QStringLiteral("AuditTrail=1"),
    QStringLiteral("DefaultPicture=[默认图片].png"),
    QStringLiteral("RandomDefaultList=1"),
    QStringLiteral("SpecificSwitchMode=0"),
    QStringLiteral("AutoDelSpecificList=0"),
    // white, -47 px, 35 pt, 96 dpi, default pitch, charset 1, bold, 4 bytes
    QStringLiteral("WinnerListFont=" "00FFFFFF" "FFFFFFD1" "0023" "0060" "0" "01" "1" "0004" "黑体"),
    QStringLiteral("WinnerTitleFont=" "00FFFFFF" "FFFFFFD1" "0023" "0060" "0" "01" "1" "0004" "黑体"),
    // shadow on 40% at (2, 2); gradient off; outline off, colour 0x804000
    QStringLiteral("WinnerListEffect="
                   "1" "00000000" "0028" "0002" "0002"
                   "0" "004080FF" "0000FFFF" "0" "0"
                   "0" "00804000" "01" "0"
                   "0064" "0000" "0" "0"),
    // shadow on 50% at (3, 2); vertical gradient style; outline on, maroon
    QStringLiteral("WinnerTitleEffect="
                   "1" "00000000" "0032" "0003" "0002"
                   "0" "004080FF" "0000FFFF" "0" "1"
                   "1" "00000080" "01" "0"
                   "0064" "0000" "0" "0"),
    QStringLiteral("WinnerListColor1=0"),
    QStringLiteral("WinnerListColor2=0"),
    QStringLiteral("WinnerListAlpha1=10"),
    QStringLiteral("WinnerListAlpha2=3"),
    QStringLiteral("WinnerTitleColor1=4227327"),
    QStringLiteral("WinnerTitleColor2=255"),
    QStringLiteral("WinnerTitleAlpha=80"),
    QStringLiteral("WinnerTitleStyle=1"),
    QStringLiteral("WinnerBackColor=128"),
    QStringLiteral("WinnerBackAlpha=20"),
    QStringLiteral("WinnerListStyle=0"),
    QStringLiteral("WinnerListKind=0"),
    QStringLiteral("WinnerListMode=0"),
    QStringLiteral("WinnerListMaxCols=5"),
    QStringLiteral("WinnerListAlign=0"),
    QStringLiteral("WinnerListRecNo=0"),
    QStringLiteral("WinnerListRollStep=1"),
    QStringLiteral("WinnerListWidthR=80"),
    QStringLiteral("WinnerListHeightR=60"),
    QStringLiteral("WinnerListX=0"),
    QStringLiteral("WinnerListY=30"),
    QStringLiteral("WinnerListImageWidth=320"),
    QStringLiteral("WinnerListImageCaption=0"),
    QStringLiteral("WinnerListTopSotp=0"),
    QStringLiteral("WinnerListAutoClose=1"),
    QStringLiteral("WinnerTitleFormat=0"),
    QStringLiteral("WinnerTopPicture="),
    QStringLiteral("WinnerBottomPicture="),
    QStringLiteral("StartMusic=worldcup.mp3"),
    QStringLiteral("EndMusic=dong.wav"),
    QStringLiteral("WinnerMusic=背景音乐1.mp3"),
    QStringLiteral("BackMusic="),
    QStringLiteral("BackMusicLoop=0"),
    QStringLiteral("AutoPrintEnabled=0"),
    QStringLiteral("AutoPrintMode=0"),
    QStringLiteral("AutoPrintCopies=1"),
    QStringLiteral("AutoExportEnabled=0"),
    QStringLiteral("AutoExportMode=0"),
    QStringLiteral("AutoExportPath=D:\\"),
    QStringLiteral("AutoStopEnabled=0"),
    QStringLiteral("AutoStopTime=00:00:05"),
    QStringLiteral("NotContinueState=0"),
    QStringLiteral("StopMinInterva=0"),
    QStringLiteral("ContinueMinInterval=0"),
    QStringLiteral("[%System%]"),
    QStringLiteral("HidePrizeAdvancedBt=0"),
    QStringLiteral("AfterInvalidExecAdded=0"),
    QStringLiteral("ShortCutList="
                   "0020" "404F" "404E" "001B" "4041" "4054" "4055" "4056" "4057" "0020"
                   "001B" "4050" "4058" "4043" "405A" "4048" "4051" "404C" "4021" "402D"
                   "4024" "4023" "4026" "4028" "4053" "400D" "4025" "4027" "4047"),
    QStringLiteral("ShortCutApplic="),
};

// Section lines whole, entries by their key.
QStringList keysOf(const QStringList& lines)
{
    // Lets key order be compared when the values differ, as after changeEveryKey. Section lines
    // stay whole, so a key that moved to the other section is still caught.
    QStringList keys;
    for (const QString& line : lines)
        keys.append(line.startsWith(u'[') ? line : line.section(u'=', 0, 0));
    return keys;
}

// The lines of a written file, deciphered one by one.
QStringList decipheredLines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot open " << path.toStdString();
        return {};
    }
    const QByteArray content = file.readAll();
    EXPECT_TRUE(content.endsWith("\r\n"));
    // Each line is enciphered on its own, so the content is split first and each line deciphered
    // separately; Latin-1 maps each byte to one character. SkipEmptyParts drops the empty piece
    // after the final CRLF checked above.
    const TDesCipher cipher(kDefaultCipherKey);
    QStringList lines;
    for (const QString& line : QString::fromLatin1(content).split(QStringLiteral("\r\n"),
                                                                  Qt::SkipEmptyParts))
        lines.append(cipher.decipher(line));
    return lines;
}

// A value unlike the default for every key.
void changeEveryKey(TSettings& record)
{
    // Each branch yields a value unlike the default. A quint8 plus 77 wraps modulo 256, so 200
    // becomes 21. A QTime moves by 3723 s, i.e. 1 h 2 min 3 s, wrapping past midnight. Strings
    // gain '=', ';' and non-Latin text to prove such characters survive the file.
    for (const SettingsKey& key : settingsKeys()) {
        std::visit(
            Overloaded{
                [&](quint8 TSettings::*m) { record.*m = quint8(record.*m + 77); },
                [&](int TSettings::*m) { record.*m = record.*m - 12345; },
                [&](bool TSettings::*m) { record.*m = !(record.*m); },
                [&](float TSettings::*m) { record.*m = record.*m * 0.25f + 0.125f; },
                [&](QTime TSettings::*m) { record.*m = (record.*m).addSecs(3723); },
                [&](QString TSettings::*m) {
                    record.*m += QStringLiteral("改·") + key.key + QStringLiteral("=1;x");
                },
                [&](EffectMember e) {
                    // One '1' plus 61 'C's gives 62 characters, the length of the default effects
                    // checked below.
                    record.*e.member = QStringLiteral("1") + QString(61, u'C');
                },
                [&](TFontData TSettings::*m) {
                    TFontData font = makeFont(QStringLiteral("微软雅黑"), 13, 0x123456,
                                              TFontData::Italic | TFontData::Underline);
                    font.Charset = 134;
                    font.Pitch = 2;
                    record.*m = font;
                },
                [&](QStringList TSettings::*m) {
                    // The entries hold ':', '=', backslashes and spaces; on disk they become one
                    // line joined by CRLF, as the round-trip test checks.
                    record.*m = {QStringLiteral("更换模板:模板A=F5"),
                                 QStringLiteral("播放音乐:C:\\音乐\\a b.mp3=Ctrl+F6"),
                                 QStringLiteral("打开文件:x.txt=Shift+Ctrl+F7")};
                },
                [&](TShortCutList TSettings::*m) {
                    // Alt plus 'A' + i gives each of the Count keys its own value.
                    for (int i = 0; i < TShortCutList::Count; ++i)
                        (record.*m).setAt(i, TShortCut(ShortCutBits::Alt | (0x41 + i)));
                },
            },
            key.member);
    }
}

// EffectMember wraps its member pointer in a field, so it needs its own branch; the generic branch
// compares any other member type with ==.
void expectSameKeys(const TSettings& actual, const TSettings& expected)
{
    for (const SettingsKey& key : settingsKeys()) {
        SCOPED_TRACE(key.key.toStdString());
        std::visit(Overloaded{
                       [&](EffectMember e) { EXPECT_EQ(actual.*e.member, expected.*e.member); },
                       [&](auto m) { EXPECT_TRUE(actual.*m == expected.*m); },
                   },
                   key.member);
    }
}

// Gives each test a fresh temporary folder; the two paths name files that do not exist until
// something writes them.
class SettingsFiles : public ::testing::Test {
protected:
    QString configPath() const { return dir.filePath(QStringLiteral("config.ini")); }
    QString sortivoPath() const { return dir.filePath(QStringLiteral("sortivo.ini")); }

    QTemporaryDir dir;
};

} // namespace

TEST_F(SettingsFiles, DefaultRecordWritesEveryKeyInOrder)
{
    TIniFileEx config(configPath());
    TIniFileEx sortivo(sortivoPath());
    // A default-constructed record must produce exactly the expected lines, in order, in each
    // file.
    saveSettings(TSettings(), config, sortivo);

    EXPECT_EQ(decipheredLines(sortivoPath()), kDefaultSortivoLines);
    EXPECT_EQ(decipheredLines(configPath()), kDefaultConfigLines);
}

TEST_F(SettingsFiles, EveryKeyRoundTripsThroughTheFiles)
{
    TSettings written;
    changeEveryKey(written);
    {
        TIniFileEx config(configPath());
        TIniFileEx sortivo(sortivoPath());
        saveSettings(written, config, sortivo);
    }

    TIniFileEx config(configPath());
    TIniFileEx sortivo(sortivoPath());
    TSettings read;
    loadSettings(read, config, sortivo);
    expectSameKeys(read, written);

    // Every key differs from its default, so the comparison above proves each one.
    const TSettings defaults;
    for (const SettingsKey& key : settingsKeys()) {
        SCOPED_TRACE(key.key.toStdString());
        std::visit(Overloaded{
                       [&](EffectMember e) { EXPECT_NE(read.*e.member, defaults.*e.member); },
                       [&](auto m) { EXPECT_FALSE(read.*m == defaults.*m); },
                   },
                   key.member);
    }

    const QStringList configLines = decipheredLines(configPath());
    // Only keys are compared, since every value was changed; order and section placement must
    // still match the defaults.
    EXPECT_EQ(keysOf(decipheredLines(sortivoPath())), keysOf(kDefaultSortivoLines));
    EXPECT_EQ(keysOf(configLines), keysOf(kDefaultConfigLines));
    // The application list is one enciphered line that keeps its line breaks.
    EXPECT_TRUE(configLines.contains(QStringLiteral(
        "ShortCutApplic=更换模板:模板A=F5\r\n播放音乐:C:\\音乐\\a b.mp3=Ctrl+F6\r\n"
        "打开文件:x.txt=Shift+Ctrl+F7")));
}

TEST_F(SettingsFiles, ComputedDefaultsFillTheRecordButNotTheFiles)
{
    TIniFileEx config(configPath());
    TIniFileEx sortivo(sortivoPath());
    TSettings record;
    changeEveryKey(record);
    // Neither file exists, so every key is absent, and loading must replace each changed value
    // with its default rather than keep what the record held.
    loadSettings(record, config, sortivo);

    expectSameKeys(record, TSettings());
    // Fonts and effects have computed defaults whose fields match the default lines, e.g. a 40 pt
    // bold white 宋体 for the text list.
    EXPECT_EQ(record.TextListFont.Name, QStringLiteral("宋体"));
    EXPECT_EQ(record.TextListFont.size(), 40);
    EXPECT_EQ(record.TextListFont.Color, 0x00FFFFFF);
    EXPECT_EQ(record.TextListFont.Style, TFontData::Bold);
    for (const TFontData& font : {record.WinnerListFont, record.WinnerTitleFont}) {
        EXPECT_EQ(font.Name, QStringLiteral("黑体"));
        EXPECT_EQ(font.size(), 35);
        EXPECT_EQ(font.Color, 0x00FFFFFF);
        EXPECT_EQ(font.Style, TFontData::Bold);
    }
    EXPECT_EQ(record.WinnerTitleEffect.size(), 62);
    EXPECT_EQ(record.WinnerListEffect.size(), 62);
    EXPECT_TRUE(record.TextListEffect.isEmpty());

    // Loading only reads: it adds no lines in memory and creates no file.
    EXPECT_TRUE(config.toLines().isEmpty());
    EXPECT_TRUE(sortivo.toLines().isEmpty());
    EXPECT_FALSE(QFile::exists(configPath()));
    EXPECT_FALSE(QFile::exists(sortivoPath()));
}

TEST_F(SettingsFiles, StoredValuesConvertOrFallBackToTheDefault)
{
    const QString g = QStringLiteral("%General%");
    const QString s = QStringLiteral("%System%");
    // The default shortcut text is expected whenever a stored list is rejected. otherShortcuts is
    // a valid text of TextLength digits in which every key differs from its default.
    const QString shortcuts = TShortCutList().toText();
    const QString otherShortcuts = QString(TShortCutList::TextLength, u'1');
    // A string in hash format, used only to show that a stored password comes back verbatim.
    const QString hash = QStringLiteral("$argon2id$v=19$m=65536,t=2,p=1$c2FsdA$aGFzaA");
    const TFontData defaultFont = TSettings::defaultTextListFont();

    struct Case {
        SettingsFile file;
        QString section;
        QString line;
        std::function<void(const TSettings&)> check;
    };
    // Each case stores one line and checks how it loads. ThemeSkin 300 becomes 44 and RefreshSpeed
    // -1 becomes 255, so byte values keep their low 8 bits. A 0x prefix reads as hex. Trailing
    // junk, an empty value or an invalid time such as 25:00:00 falls back to the default. A
    // nonzero flag reads true. A font or shortcut text of the wrong length falls back, while an
    // effect text is kept whatever its length.
    const std::vector<Case> cases = {
        {SettingsFile::Config, g, "ThemeSkin=300", [](auto& r) { EXPECT_EQ(r.ThemeSkin, 44); }},
        {SettingsFile::Config, g, "RefreshSpeed=-1", [](auto& r) { EXPECT_EQ(r.RefreshSpeed, 255); }},
        {SettingsFile::Config, g, "MaxDisplayCount=0x1F", [](auto& r) { EXPECT_EQ(r.MaxDisplayCount, 31); }},
        {SettingsFile::Config, g, "WinnerListY=12abc", [](auto& r) { EXPECT_EQ(r.WinnerListY, 30); }},
        {SettingsFile::Config, g, "WinnerListY=", [](auto& r) { EXPECT_EQ(r.WinnerListY, 30); }},
        {SettingsFile::Config, g, "WinnerBackColor=-2147483643",
         [](auto& r) { EXPECT_EQ(r.WinnerBackColor, -2147483643); }},
        {SettingsFile::Config, g, "AutoStopTime=abc",
         [](auto& r) { EXPECT_EQ(r.AutoStopTime, QTime(0, 0, 5)); }},
        {SettingsFile::Config, g, "AutoStopTime=25:00:00",
         [](auto& r) { EXPECT_EQ(r.AutoStopTime, QTime(0, 0, 5)); }},
        {SettingsFile::Config, g, "AutoStopTime=0:01:30",
         [](auto& r) { EXPECT_EQ(r.AutoStopTime, QTime(0, 1, 30)); }},
        {SettingsFile::Config, g, "EachWinningOnce=yes", [](auto& r) { EXPECT_TRUE(r.EachWinningOnce); }},
        {SettingsFile::Config, g, "EachWinningOnce=0", [](auto& r) { EXPECT_FALSE(r.EachWinningOnce); }},
        {SettingsFile::Config, g, "AuditTrail=0", [](auto& r) { EXPECT_FALSE(r.AuditTrail); }},
        {SettingsFile::Config, g, "ShowFFTGraphic=2", [](auto& r) { EXPECT_TRUE(r.ShowFFTGraphic); }},
        {SettingsFile::Config, g, "TextListFont=" + QString(40, u'Z'),
         [&](auto& r) { EXPECT_EQ(r.TextListFont, defaultFont); }},
        {SettingsFile::Config, g, "TextListFont=00FF", [&](auto& r) { EXPECT_EQ(r.TextListFont, defaultFont); }},
        {SettingsFile::Config, g, "WinnerTitleEffect=",
         [](auto& r) { EXPECT_EQ(r.WinnerTitleEffect, TSettings::defaultWinnerTitleEffect()); }},
        {SettingsFile::Config, g, "WinnerListEffect=0123",
         [](auto& r) { EXPECT_EQ(r.WinnerListEffect, QStringLiteral("0123")); }},
        {SettingsFile::Config, s, "ShortCutList=" + otherShortcuts.left(115),
         [&](auto& r) { EXPECT_EQ(r.ShortCutList.toText(), shortcuts); }},
        {SettingsFile::Config, s, "ShortCutList=" + otherShortcuts + u'1',
         [&](auto& r) { EXPECT_EQ(r.ShortCutList.toText(), shortcuts); }},
        {SettingsFile::Config, s, "ShortCutList=" + otherShortcuts,
         [&](auto& r) { EXPECT_EQ(r.ShortCutList.toText(), otherShortcuts); }},
        {SettingsFile::Config, s, "ShortCutApplic=a=F1\r\nb=F2\rc=F3\nd=F4",
         [](auto& r) {
             // CRLF, a lone CR and a lone LF each end an entry.
             EXPECT_EQ(r.ShortCutApplic, QStringList({"a=F1", "b=F2", "c=F3", "d=F4"}));
         }},
        {SettingsFile::Sortivo, s, "SoundVolume=0.5", [](auto& r) { EXPECT_EQ(r.SoundVolume, 0.5f); }},
        {SettingsFile::Sortivo, s, "SoundVolume=loud", [](auto& r) { EXPECT_EQ(r.SoundVolume, 1.0f); }},
        {SettingsFile::Sortivo, s, "LockWaitTime=00:00:30",
         [](auto& r) { EXPECT_EQ(r.LockWaitTime, QTime(0, 0, 30)); }},
        {SettingsFile::Sortivo, s, "AdminPassword=" + hash,
         [&](auto& r) { EXPECT_EQ(r.AdminPassword, hash); }},
        {SettingsFile::Sortivo, s, "UserPassword=plain 123",
         [](auto& r) { EXPECT_EQ(r.UserPassword, QStringLiteral("plain 123")); }},
    };

    // Each case gets fresh TIniFileEx objects over absent files, so only the one line set by
    // fromLines is present and every other key loads its default.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        TIniFileEx config(configPath());
        TIniFileEx sortivo(sortivoPath());
        (c.file == SettingsFile::Config ? config : sortivo)
            .fromLines({u'[' + c.section + u']', c.line});
        TSettings record;
        loadSettings(record, config, sortivo);
        c.check(record);
    }
}

TEST_F(SettingsFiles, VolumeIsWrittenInItsShortestForm)
{
    TSettings written;
    // 0.7f is not exactly 0.7: nine significant digits would write 0.699999988, while the shortest
    // text that reads back to the same float is 0.7.
    written.SoundVolume = 0.7f;
    {
        TIniFileEx config(configPath());
        TIniFileEx sortivo(sortivoPath());
        saveSettings(written, config, sortivo);
    }
    EXPECT_TRUE(decipheredLines(sortivoPath()).contains(QStringLiteral("SoundVolume=0.7")));

    TSettings read;
    loadSettings(read, TIniFileEx(configPath()), TIniFileEx(sortivoPath()));
    EXPECT_EQ(read.SoundVolume, 0.7f);
}

TEST_F(SettingsFiles, WriteFailureIsReportedAndLeavesConfigUnwritten)
{
    TIniFileEx config(configPath());
    TIniFileEx sortivo(dir.filePath(QStringLiteral("missing/sortivo.ini")));
    // sortivo.ini cannot be created in a missing folder. The IniError must surface before
    // config.ini reaches disk, so no config.ini is written alongside the failed save.
    EXPECT_THROW(saveSettings(TSettings(), config, sortivo), IniError);
    EXPECT_FALSE(QFile::exists(configPath()));
}

TEST(SettingsFlags, ReadAndWriteOneHexDigitPerPosition)
{
    struct Case {
        QString flags;
        int position;
        int digit;
    };
    // Positions count from 1. A position past the end, zero, negative, or holding a non-hex
    // character such as the x of 0x1 reads 0; lower-case hex digits count too.
    for (const Case& c : std::vector<Case>{{"", 1, 0}, {"1", 1, 1}, {"1", 2, 0}, {"01F", 3, 15},
                                           {"01f", 3, 15}, {"0x1", 2, 0}, {"123", 0, 0},
                                           {"123", -1, 0}}) {
        EXPECT_EQ(flagDigit(c.flags, c.position), c.digit)
            << c.flags.toStdString() << " @" << c.position;
    }

    // setFlagDigit pads with '0' up to the position and writes upper-case hex. Setting 4 to 2
    // gives 0002, setting 1 to 1 gives 1002, and setting 6 to 11 gives 10020B.
    QString flags;
    setFlagDigit(flags, 4, 2);
    EXPECT_EQ(flags, QStringLiteral("0002"));
    setFlagDigit(flags, 1, 1);
    setFlagDigit(flags, 6, 11);
    EXPECT_EQ(flags, QStringLiteral("10020B"));
}
