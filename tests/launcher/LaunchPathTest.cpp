#include "launcher/LaunchPath.h"

#include <gtest/gtest.h>

using openlet::resolveTarget;
using openlet::settingsFilePath;

namespace {

struct TargetCase
{
    const char *program;
    const char *document;
    const char *path;
    const char *workingFolder;
    int upCount;
};

const TargetCase kTargetCases[] = {
    // Climbing out of the launcher's folder, Windows and Linux style.
    {R"(C:\a\b\c\l.exe)", R"(..\..\x\y.exe)", "C:/a/x/y.exe", "C:/a/x", 2},
    {"/a/b/c/l", "../../x/y.exe", "/a/x/y.exe", "/a/x", 2},
    {"/a/b/c/l", R"(..\../x\y.exe)", "/a/x/y.exe", "/a/x", 2},
    // An extended-length program path counts like the plain drive path.
    {R"(\\?\C:\a\b\c\l.exe)", R"(..\..\x\y.exe)", "C:/a/x/y.exe", "C:/a/x", 2},
    // A "..\" in the middle is removed and still climbs.
    {R"(C:\a\b\c\l.exe)", R"(x\..\y.exe)", "C:/a/b/x/y.exe", "C:/a/b/x", 1},
    {"/a/b/c/l", "x/../y.exe", "/a/b/x/y.exe", "/a/b/x", 1},
    // Up to the root is fine; past it the value stays in the launcher's folder.
    {"/a/l", "../y.exe", "/y.exe", "/", 1},
    {"/a/l", "../../y.exe", "/a/y.exe", "/a", 2},
    {R"(C:\a\l.exe)", R"(..\..\..\y.exe)", "C:/a/y.exe", "C:/a", 3},
    // No climbing: the launcher's own folder; the default value "0" too.
    {"/opt/app/openlet", R"(Program\Main.exe)", "/opt/app/Program/Main.exe", "/opt/app/Program", 0},
    {"/opt/app/openlet", "0", "/opt/app/0", "/opt/app", 0},
    // Characters a shell would act on are just part of the name.
    {"/a/l", R"(x; rm -rf $(pwd) & 'q".txt)", R"(/a/x; rm -rf $(pwd) & 'q".txt)", "/a", 0},
};

TEST(ResolveTarget, FollowsTheUpCountAndFolderPrefix)
{
    for (const TargetCase &c : kTargetCases) {
        SCOPED_TRACE(std::string(c.program) + " + " + c.document);
        const openlet::LaunchTarget target = resolveTarget(QString::fromUtf8(c.program), QString::fromUtf8(c.document));
        EXPECT_EQ(target.path.toStdString(), c.path);
        EXPECT_EQ(target.workingFolder.toStdString(), c.workingFolder);
        EXPECT_EQ(target.upCount, c.upCount);
    }
}

TEST(SettingsFilePath, UsesTheFirstPartOfTheFileNameBesideTheProgram)
{
    const std::pair<const char *, const char *> cases[] = {
        {R"(C:\a\b\c\Show.Me.exe)", "C:/a/b/c/Show.ini"},
        {"/opt/app/Show.Me", "/opt/app/Show.ini"},
        {"/opt/app/openlet", "/opt/app/openlet.ini"},
        {R"(\\?\C:\x\l.exe)", "C:/x/l.ini"},
        {"/opt/app/.hidden.exe", "/opt/app/hidden.ini"},
    };
    for (const auto &[program, expected] : cases)
        EXPECT_EQ(settingsFilePath(QString::fromUtf8(program)).toStdString(), expected) << program;
}

} // namespace
