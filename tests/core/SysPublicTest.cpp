/*
 * Tests the shared helpers in SysPublic: masking numbers by replace and intercept ranges, numbered
 * item labels, photo paths kept inside the Photo folder, skin picture lookup with its fallback to
 * the Default skin, folder listings by kind, and StartShell filling the shared state. The
 * TempAppFolder fixture swaps the global appFolders() for a temporary folder in SetUp and puts the
 * saved layout back in TearDown, so tests that touch disk never see the real application folder.
 * Several tests also change the global settings(), themeSkins() or shellState() and put some of
 * them back by hand at their end.
 */
#include "core/AppFolders.h"
#include "core/Settings.h"
#include "core/SysPublic.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Builds a mask with only replacement on; positions are 1-based and inclusive, so replace(3, 6) on
// ABCDEFGH covers C to F and gives AB****GH.
NumberMask replace(int start, int end, const QString& c = QStringLiteral("*"))
{
    NumberMask m;
    m.replaceEnabled = true;
    m.replaceStart = start;
    m.replaceEnd = end;
    m.replaceChar = c;
    return m;
}

// Takes the mask by value so an intercept can be layered on a replace mask; replacement runs
// first, so intercept(replace(3, 6), 1, 3) keeps characters 1 to 3 of AB****GH, giving AB*.
NumberMask intercept(NumberMask m, int start, int end)
{
    m.interceptEnabled = true;
    m.interceptStart = start;
    m.interceptEnd = end;
    return m;
}

// Creates an empty file; a failed ASSERT here returns only from this helper, so the calling test
// keeps running.
void touch(const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
}

// Points the run's layout at a temporary application folder for one test.
class TempAppFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // The current layout is saved so TearDown can restore it; m_saved is overwritten here, so
        // its initial root does not matter.
        m_saved = appFolders();
        appFolders() = AppFolders(m_dir.path());
    }
    void TearDown() override { appFolders() = m_saved; }
    // The root is joined to the relative part with no separator added, so relative paths are
    // written without a leading slash.
    QString path(const QString& relative) const { return appFolders().appFolder() + relative; }

private:
    QTemporaryDir m_dir;
    AppFolders m_saved{QStringLiteral("/")};
};

} // namespace

TEST(MaskNumber, ReplacesThenIntercepts)
{
    const NumberMask off;
    // Positions count characters, not UTF-16 units; a zero position switches that step off, ranges
    // past the end are cut to the length, and a start after the end leaves the text alone for
    // replace but empties it for intercept.
    const struct {
        const char* number;
        NumberMask mask;
        const char* expected;
    } cases[] = {
        {"ABCDEFGH", replace(3, 6), "AB****GH"},
        {"ABCDEFGH", intercept(replace(3, 6), 1, 3), "AB*"},
        {"ABCDEFGH", off, "ABCDEFGH"},
        {"ABCDE", replace(3, 10), "AB***"},          // end beyond the length
        {"ABC", replace(5, 9), "AB*"},               // both cut to the length
        {"ABCD", replace(3, 2), "ABCD"},             // start after end
        {"ABCD", replace(0, 3), "ABCD"},             // a position of 0 switches it off
        {"", replace(1, 3), ""},                     // nothing to mask
        {"ABCD", replace(2, 3, ""), "A__D"},         // empty character means "_"
        {"ABCD", replace(2, 3, "xy"), "AxxD"},       // only the first character counts
        {"ABCD", replace(2, 3, "○"), "A○○D"},
        {"张三丰李四", replace(2, 3), "张**李四"},   // a Chinese character counts once
        {"张三丰李四", intercept(off, 2, 4), "三丰李"},
        {"A\U00020000B", replace(2, 2), "A*B"},     // so does one beyond 16 bits
        {"ABC", intercept(off, 2, 10), "BC"},
        {"ABC", intercept(off, 5, 6), ""},
        {"ABC", intercept(off, 3, 2), ""},
        {"ABC", intercept(off, 0, 2), "ABC"},
    };
    // fromUtf8 is needed so the Chinese and supplementary-plane cases reach MaskNumber as
    // characters rather than raw bytes.
    for (const auto& c : cases)
        EXPECT_EQ(MaskNumber(QString::fromUtf8(c.number), c.mask), QString::fromUtf8(c.expected))
            << c.number;
}

TEST(MaskNumber, TakesTheMaskFromTheSettings)
{
    // settings() is global, so it is copied first and assigned back at the end; a failed EXPECT
    // does not return, so the restore is still reached.
    const TSettings saved = settings();
    settings().ReplaceEnabled = true;
    settings().ReplaceStart = 2;
    settings().ReplaceEnd = 3;
    settings().ReplaceChar = QStringLiteral("#");
    settings().InterceptEnabled = true;
    settings().InterceptStart = 1;
    settings().InterceptEnd = 4;
    // Replacing 2 to 3 with # turns 123456 into 1##456, then keeping 1 to 4 gives 1##4.
    EXPECT_EQ(MaskNumber(QStringLiteral("123456"), numberMaskFromSettings()), QStringLiteral("1##4"));
    settings() = saved;
}

TEST(NumberedItem, FormatsEveryStyle)
{
    // The array index is the style number; index 7 is padded to three digits because the count,
    // 120, has three.
    const char* expected[] = {
        "text",     "007 text",   "007. text",  "007) text",  "007> text",
        "007| text", "(007) text", "<007> text", "|007| text", "[007] text",
        "007# text", "007* text",  "007号 text",
    };
    for (int style = 0; style < 13; ++style)
        EXPECT_EQ(NumberedItem(QStringLiteral("text"), 7, 120, style), QString::fromUtf8(expected[style]))
            << "style " << style;
}

TEST(NumberedItem, PadsToTheDigitsOfTheCount)
{
    // The pad width is the digit count of count: 10 gives two digits, 9 gives one, 1000 gives
    // four; styles outside 0 to 12 give the text alone.
    const struct {
        int index, count, style;
        const char* expected;
    } cases[] = {
        {3, 10, 9, "[03] text"},
        {3, 9, 1, "3 text"},
        {12, 5, 1, "12 text"},      // a longer index is never cut
        {1, 1000, 2, "0001. text"},
        {4, 10, 13, "text"},        // an unknown style shows the text alone
        {4, 10, -1, "text"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NumberedItem(QStringLiteral("text"), c.index, c.count, c.style),
                  QString::fromUtf8(c.expected));
}

using PhotoPathTest = TempAppFolder;

TEST_F(PhotoPathTest, KeepsOnlyTheFileNamePart)
{
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"a.jpg", "Photo/a.jpg"},
        {"C:\\pics\\张三.jpg", "Photo/张三.jpg"},
        {"/home/x/b.png", "Photo/b.png"},
        {"..\\..\\etc\\passwd", "Photo/passwd"},
        {"a/b\\c.bmp", "Photo/c.bmp"},
        {"x/..", ""},     // no file name: nothing, and never a way out of the folder
        {"pics\\", ""},
    };
    for (const auto& [stored, expected] : cases) {
        // An empty expected entry means PhotoPath returns a null QString, not the Photo folder
        // itself.
        const QString want = *expected ? path(QString::fromUtf8(expected)) : QString();
        EXPECT_EQ(PhotoPath(QString::fromUtf8(stored)), want) << stored;
    }
}

using SkinFileTest = TempAppFolder;

TEST_F(SkinFileTest, OnlyTheDefaultSkinServesEveryPicture)
{
    // With only Default present the table stays empty, so SkinFile names the Default picture even
    // though no such file is created.
    ASSERT_TRUE(QDir().mkpath(path("Skins/Default")));
    themeSkins() = LoadThemeSkins(appFolders().skinsFolder());
    EXPECT_TRUE(themeSkins().empty());
    settings().ThemeSkin = 0;
    EXPECT_EQ(SkinFile(QStringLiteral("Mainbar.png")), path("Skins/Default/Mainbar.png"));
}

TEST_F(SkinFileTest, FallsBackToDefaultAndResetsAnIndexBeyondTheTable)
{
    // Default is left out of the table and the rest sort by name ignoring case, so blue comes
    // before Red.
    for (const char* folder : {"Skins/Default", "Skins/blue", "Skins/Red"})
        ASSERT_TRUE(QDir().mkpath(path(QString::fromUtf8(folder))));
    touch(path("Skins/blue/Mainbar.png"));

    themeSkins() = LoadThemeSkins(appFolders().skinsFolder());
    ASSERT_EQ(themeSkins().size(), 2u);
    EXPECT_EQ(themeSkins()[0].name, QStringLiteral("blue"));  // name order, case ignored
    EXPECT_EQ(themeSkins()[0].folder, path("Skins/blue/"));
    EXPECT_EQ(themeSkins()[1].name, QStringLiteral("Red"));

    const quint8 savedSkin = settings().ThemeSkin;
    settings().ThemeSkin = 0;
    EXPECT_EQ(SkinFile(QStringLiteral("Mainbar.png")), path("Skins/blue/Mainbar.png"));
    settings().ThemeSkin = 1;  // Red lacks the picture
    EXPECT_EQ(SkinFile(QStringLiteral("Mainbar.png")), path("Skins/Default/Mainbar.png"));
    // Index 2 is past the two entries: SkinFile resets ThemeSkin to 0 and answers from blue.
    settings().ThemeSkin = 2;
    EXPECT_EQ(SkinFile(QStringLiteral("Mainbar.png")), path("Skins/blue/Mainbar.png"));
    EXPECT_EQ(settings().ThemeSkin, 0);
    settings().ThemeSkin = savedSkin;
    // themeSkins() is global and is emptied so later tests start with no skins.
    themeSkins().clear();
}

using ListFolderTest = TempAppFolder;

TEST_F(ListFolderTest, FiltersByKindAndSortsByName)
{
    const QString folder = path("Media/");
    // A directory named like a picture checks that ListPictures skips directories; ListSubfolders
    // lists it later.
    ASSERT_TRUE(QDir().mkpath(folder + "sub.png"));  // a folder is never a file
    ASSERT_TRUE(QDir().mkpath(folder + "Scenes"));
    for (const char* name : {"b.jpeg", "A.JPG", "c.txt", "d.mp3", "E.WAV", "f.mid", "g.ogg",
                             "Scene1", "h.", "i.Png", "j.wmf", "k.tif"})
        touch(folder + QString::fromUtf8(name));

    // The stale entry checks that each listing replaces the list's contents rather than appending.
    QStringList list = {QStringLiteral("stale")};
    ListFolder(list, folder, ListPictures);
    // Only jpg, jpeg, png and wmf count as pictures, in any case; tif is left out.
    EXPECT_EQ(list, QStringList({"A.JPG", "b.jpeg", "i.Png", "j.wmf"}));
    ListFolder(list, folder, ListAudioFiles);
    EXPECT_EQ(list, QStringList({"d.mp3", "E.WAV", "f.mid"}));
    ListFolder(list, folder, ListNoExtension);
    EXPECT_EQ(list, QStringList({"Scene1"}));
    ListAudio(list, folder);
    // ListAudio puts a fixed first entry before the audio files, which ListFolder does not.
    EXPECT_EQ(list, QStringList({"[禁用]", "d.mp3", "E.WAV", "f.mid"}));
    ListSubfolders(list, folder);
    EXPECT_EQ(list, QStringList({"Scenes", "sub.png"}));
}

TEST_F(ListFolderTest, AMissingFolderGivesAnEmptyList)
{
    QStringList list = {QStringLiteral("stale")};
    ListFolder(list, path("nowhere/"), ListPictures);
    EXPECT_TRUE(list.isEmpty());
    ListAudio(list, path("nowhere/"));
    // The fixed first entry appears even when the folder is missing.
    EXPECT_EQ(list, QStringList({"[禁用]"}));
    list = {QStringLiteral("stale")};
    ListSubfolders(list, path("nowhere/"));
    EXPECT_TRUE(list.isEmpty());
}

using StartShellTest = TempAppFolder;

TEST_F(StartShellTest, FillsTheSharedStateFromTheApplicationFolder)
{
    ASSERT_TRUE(QDir().mkpath(path("Skins/Default")));
    ASSERT_TRUE(QDir().mkpath(path("Skins/金色")));
    {
        QFile history(path("History.txt"));
        ASSERT_TRUE(history.open(QIODevice::WriteOnly));
        history.write("line 1\r\nline 2\r\n");
    }
    // Seeded so the test can see StartShell clear it.
    shellState().designationIndex = {QStringLiteral("A001=x")};

    StartShell();
    // History lines are split on CRLF, and the trailing line end leaves no empty entry.
    EXPECT_EQ(shellState().historyLines, QStringList({"line 1", "line 2"}));
    EXPECT_TRUE(shellState().designationIndex.isEmpty());
    ASSERT_EQ(themeSkins().size(), 1u);
    EXPECT_EQ(themeSkins()[0].name, QStringLiteral("金色"));
    themeSkins().clear();
    shellState() = ShellState();
}
