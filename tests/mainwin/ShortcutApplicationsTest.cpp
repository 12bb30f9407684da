/*
 * Tests how lines of the form "kind:argument=key text" become shortcut applications and are run
 * against a target. parse cuts the kind at the first ":" and the key text at the last "=", maps
 * the kind to a Kind and the key text to a shortcut value, and gives nothing when either is
 * unknown or the "=" is missing. run parses a list, calls the target for each line whose value
 * equals the pressed one, in list order, and returns how many ran. The last test ties the editor's
 * key names and lines to this reading.
 */
#include "mainwin/ShortcutApplications.h"

#include "core/AppFolders.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

using Kind = ShortcutApplication::Kind;

TEST(ShortcutApplications, LinesAreSplitAtTheLastEquals)
{
    struct Case {
        const char* line;
        std::optional<ShortcutApplication> expected;
    };
    // Values pack the key in the low byte with Shift as 0x2000 and Ctrl as 0x4000. For example,
    // "Shift+Ctrl+F12" gives 0x2000 + 0x4000 + 0x7B = 0x607B. The path "D:\图片\a=b.jpg" keeps both
    // its ":" and its "=", since only the first ":" and the last "=" split. An empty argument is
    // still accepted, but an empty key text is not.
    const Case cases[] = {
        {"更换模板:模板样式02=F5", ShortcutApplication{Kind::ChangeTemplate, QString::fromUtf8("模板样式02"), 0x0074}},
        // A path holding "=" survives: shortcut texts never contain one.
        {"更换背景:D:\\图片\\a=b.jpg=Ctrl+F6",
         ShortcutApplication{Kind::ChangeBackground, QString::fromUtf8("D:\\图片\\a=b.jpg"), 0x4075}},
        {"打开文件:/x/k=v=w.txt=Shift+Ctrl+F12",
         ShortcutApplication{Kind::OpenFile, QString::fromUtf8("/x/k=v=w.txt"), 0x607B}},
        {"播放音乐:/m/a=F3.mp3", std::nullopt},   // the text after the last "=" is no key
        {"更换背景:蓝色.jpg=Shift+F7", ShortcutApplication{Kind::ChangeBackground, QString::fromUtf8("蓝色.jpg"), 0x2076}},
        {"播放音乐:/music/a.mp3=Shift+Ctrl+F8", ShortcutApplication{Kind::PlayOnce, QString::fromUtf8("/music/a.mp3"), 0x6077}},
        {"循环播放音乐:/music/b.mp3=F9", ShortcutApplication{Kind::PlayLooping, QString::fromUtf8("/music/b.mp3"), 0x0078}},
        {"打开文件:/docs/rules.pdf=F12", ShortcutApplication{Kind::OpenFile, QString::fromUtf8("/docs/rules.pdf"), 0x007B}},
        {"打开文件:=F1", ShortcutApplication{Kind::OpenFile, QString::fromUtf8(""), 0x0070}},
        {"删除文件:/x=F2", std::nullopt},
        {"更换模板:abc", std::nullopt},
        {"更换模板:abc=", std::nullopt},
        {"", std::nullopt},
    };
    // Each result is compared whole (kind, argument and value), and the failing line is printed.
    for (const Case& c : cases)
        EXPECT_EQ(ShortcutApplications::parse(QString::fromUtf8(c.line)), c.expected) << c.line;
}

// Records each call as text so that the order and arguments of everything run can be compared in
// one check. A looping play shows as 1 in the expected texts.
class RecordingTarget final : public ShortcutApplicationTarget {
public:
    QStringList calls;
    void changeTemplate(const QString& name) override { calls << "template:" + name; }
    void changeBackground(const QString& name) override { calls << "background:" + name; }
    void playMusic(const QString& file, bool loop) override
    {
        calls << QStringLiteral("play:%1:%2").arg(file).arg(loop);
    }
    void openFile(const QString& file) override { calls << "open:" + file; }
};

TEST(ShortcutApplications, EveryApplicationOfTheKeyRunsInListOrder)
{
    // Three lines are keyed F5 (0x0074). The Ctrl+F5 line sits between them, and the line without
    // "=" cannot be parsed. That line is skipped without stopping the lines after it.
    const QStringList lines{
        QStringLiteral("循环播放音乐:song.mp3=F5"),
        QStringLiteral("更换模板:T2=Ctrl+F5"),
        QStringLiteral("更换背景:bg.jpg=F5"),
        QStringLiteral("not an application"),
        QStringLiteral("打开文件:/a b/c.txt=F5"),
    };
    RecordingTarget target;
    // F5 runs the play, background and open lines in list order and passes over the Ctrl+F5 line,
    // so the count is 3.
    EXPECT_EQ(ShortcutApplications::run(lines, 0x0074, target), 3);
    EXPECT_EQ(target.calls, (QStringList{"play:song.mp3:1", "background:bg.jpg", "open:/a b/c.txt"}));

    target.calls.clear();
    // 0x4074 is Ctrl+F5, which only the template line carries.
    EXPECT_EQ(ShortcutApplications::run(lines, 0x4074, target), 1);
    EXPECT_EQ(target.calls, QStringList{"template:T2"});

    target.calls.clear();
    // F6 (0x0075) matches no line, and neither does the value 0, so no call is made at all.
    EXPECT_EQ(ShortcutApplications::run(lines, 0x0075, target), 0);
    EXPECT_EQ(ShortcutApplications::run(lines, 0, target), 0);
    EXPECT_TRUE(target.calls.isEmpty());
}

// A document is always handed to the desktop as an absolute file path, so a name that
// looks like an option ("-x", "--help") can never be read as one.
TEST(ShortcutApplications, DocumentsAreOpenedByTheirAbsolutePath)
{
    // A relative name is expected under the application folder. QDir::cleanPath folds "." and ".."
    // segments, as "/a b/../c d.txt" becomes "/c d.txt".
    const QString app = appFolders().appFolder();
    const std::pair<const char*, QString> cases[] = {
        {"/docs/rules.pdf", QStringLiteral("/docs/rules.pdf")},
        {"/a b/../c d.txt", QStringLiteral("/c d.txt")},
        {"-x", QDir::cleanPath(app + QStringLiteral("/-x"))},
        {"--help", QDir::cleanPath(app + QStringLiteral("/--help"))},
        {"docs/a;rm -rf ~.pdf", QDir::cleanPath(app + QStringLiteral("/docs/a;rm -rf ~.pdf"))},
    };
    for (const auto& [argument, path] : cases) {
        RecordingTarget target;
        // Each argument goes into a line keyed F4 (0x0073) and is run with that same value, so
        // exactly one open call is expected per case.
        ShortcutApplications::run({QStringLiteral("打开文件:%1=F4").arg(QString::fromUtf8(argument))}, 0x0073, target);
        EXPECT_EQ(target.calls, QStringList{QStringLiteral("open:") + path}) << argument;
    }
}

} // namespace

#include "mainwin/VirtualKeys.h"
#include "player/ShortcutApplicList.h"

namespace {

// What the editor writes is what the main window reads: its 48 shortcut names are the
// key texts of their values, and its lines run the application they name.
TEST(ShortcutApplications, EditorsShortcutNamesAreTheKeyTexts)
{
    // The two lists run in parallel: entry i of the names is the text of entry i of the values,
    // and this is checked in both directions.
    const QStringList& names = ShortcutApplicList::shortcutNames();
    const QList<int>& values = ShortcutApplicList::shortcutValues();
    ASSERT_EQ(names.size(), 48);
    for (int i = 0; i < names.size(); ++i) {
        EXPECT_EQ(VirtualKeys::shortcutToText(TShortCut(values[i])), names[i]);
        EXPECT_EQ(VirtualKeys::textToShortcut(names[i]), TShortCut(values[i])) << names[i].toStdString();
    }
    // linesFromRows joins an application and its key text into one line. The "=" inside
    // "/m/a=b.mp3" survives, because parsing splits at the last "=". Shift+Ctrl+F2 is 0x2000 +
    // 0x4000 + 0x71 = 0x6071.
    const QStringList lines = ShortcutApplicList::linesFromRows(
        {{QStringLiteral("循环播放音乐:/m/a=b.mp3"), QStringLiteral("Shift+Ctrl+F2")}});
    RecordingTarget target;
    EXPECT_EQ(ShortcutApplications::run(lines, 0x6071, target), 1);
    EXPECT_EQ(target.calls, QStringList{"play:/m/a=b.mp3:1"});
}

} // namespace
