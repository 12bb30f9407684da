/*
 * Tests how template files are kept in a folder (TemplateFiles) and the commands built on them
 * (TemplateManager), which ask through scripted prompts and keep a TemplateChoice of names and a
 * current index in step with the files. Each test gets a temporary app folder holding two
 * templates with the contents "one" and "two", so a file's bytes show which template it came from.
 * The manager's designer, save-file and open-file callbacks are replaced by fixture fields, so a
 * test sets its answers before calling a command. The tests cover which names are accepted, that
 * rejected names write nothing anywhere, copy, rename, delete, creating through the designer, and
 * export and import.
 */
#include "platform/Prompts.h"
#include "setup/TemplateFiles.h"
#include "setup/TemplateManager.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A file that cannot be opened reads as "<missing>", so it cannot be mistaken for an empty
// template.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// A failed ASSERT here returns only from this helper, and the test goes on after recording the
// failure.
void write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Every file below `root`, relative, sorted.
QStringList allFiles(const QString& root)
{
    QStringList files;
    QDir dir(root);
    // Subfolders are listed recursively, with their names as a prefix, and each level is sorted,
    // so two snapshots of the tree compare regardless of the order the directory was read in.
    for (const QFileInfo& info : dir.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (info.isDir())
            for (const QString& inner : allFiles(info.filePath()))
                files << info.fileName() + QLatin1Char('/') + inner;
        else
            files << info.fileName();
    }
    files.sort();
    return files;
}

class TemplateFilesTest : public ::testing::Test {
protected:
    // The temporary folder and everything in it are removed when the test object is destroyed.
    QTemporaryDir dir;
    QString root;
    QString folder;
    ScriptedPrompts prompts;
    // designerSaves is what the designer callback returns, and the two answers are the paths the
    // save and open callbacks hand back.
    QStringList designed;        // template names the designer was opened on
    bool designerSaves = true;
    QString saveAnswer, openAnswer;

    void SetUp() override
    {
        // Both paths end with '/', so file names are appended directly.
        root = dir.path() + QStringLiteral("/app/");
        folder = root + QStringLiteral("Templates/");
        QDir().mkpath(folder);
        write(folder + QStringLiteral("模板一"), "one");
        write(folder + QStringLiteral("模板二"), "two");
    }

    // The designer callback records the template name it was given and ignores its second
    // argument.
    TemplateManager manager(const TemplateFiles& files)
    {
        return TemplateManager(
            files, prompts,
            {[this](const QString& name, const QString&) {
                 designed << name;
                 return designerSaves;
             },
             [this](const QString&, const QString&, const QString&) { return saveAnswer; },
             [this](const QString&, const QString&) { return openAnswer; }});
    }
};

TEST_F(TemplateFilesTest, OnlyBareNamesAreTemplateNames)
{
    struct Case {
        QString name;
        bool bare;
    };
    // Refused: empty, blank, "." and "..", any slash, backslash or colon, "..", even inside a
    // name, and a tab; a single dot inside a name is allowed.
    const Case cases[] = {
        {QStringLiteral("模板样式01(经典)"), true}, {QStringLiteral("a.b"), true},
        {QString(), false}, {QStringLiteral("  "), false}, {QStringLiteral("."), false},
        {QStringLiteral(".."), false}, {QStringLiteral("../escape"), false}, {QStringLiteral("a/b"), false},
        {QStringLiteral("a\\b"), false}, {QStringLiteral("C:x"), false}, {QStringLiteral("/etc/passwd"), false},
        {QStringLiteral("x..y"), false}, {QStringLiteral("tab\there"), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TemplateFiles::isBareName(c.name), c.bare) << c.name.toStdString();
}

TEST_F(TemplateFilesTest, HostileNamesWriteNothingAnywhere)
{
    const TemplateFiles files(folder);
    // before is taken before the source file exists and withSource after, so the final comparison
    // shows that no attempt added, changed or removed a file.
    const QStringList before = allFiles(dir.path());
    write(dir.path() + QStringLiteral("/outside.tmz"), "outside");
    const QStringList withSource = allFiles(dir.path());
    for (const QString& name : {QStringLiteral("../evil"), QStringLiteral("..\\evil"), QStringLiteral("sub/evil"),
                                QStringLiteral("C:evil"), QString()}) {
        QString error;
        // A refused copy must also give a non-empty error text.
        EXPECT_FALSE(files.copy(QStringLiteral("模板一"), name, &error)) << name.toStdString();
        EXPECT_FALSE(error.isEmpty());
        EXPECT_FALSE(files.rename(QStringLiteral("模板一"), name));
        EXPECT_FALSE(files.importFrom(dir.path() + QStringLiteral("/outside.tmz"), name));
        EXPECT_FALSE(files.remove(name));
        EXPECT_FALSE(files.exportTo(name, dir.path() + QStringLiteral("/x.tmz")));
    }
    EXPECT_EQ(allFiles(dir.path()), withSource);
    // The only file added is the import source outside.tmz.
    EXPECT_EQ(before.size() + 1, withSource.size());

    // Through the commands: the typed name is refused with its message.
    prompts.inputAnswers = {QStringLiteral("../evil")};
    // A choice starts with the folder's names and index 0.
    TemplateChoice choice{files.list(), 0};
    TemplateManager commands = manager(files);
    commands.copy(choice);
    // The typed name is refused after the input prompt, with a message quoting it.
    EXPECT_EQ(prompts.calls, (QStringList{QStringLiteral("InputText:复制模板|复制到新模板名称："),
                                          QStringLiteral("InfoBox:模板名称\"../evil\"无效！")}));
    EXPECT_EQ(allFiles(dir.path()), withSource);
}

TEST_F(TemplateFilesTest, CopyRenameDeleteWithTheirMessages)
{
    const TemplateFiles files(folder);
    TemplateManager commands = manager(files);
    // Selects 模板一 by its index, so the commands below act on it.
    TemplateChoice choice{files.list(), files.list().indexOf(QStringLiteral("模板一"))};

    prompts.inputAnswers = {QStringLiteral("模板三")};
    commands.copy(choice);
    // The copy takes the current template's bytes ("one"), and the new name joins the choice.
    EXPECT_EQ(readAll(folder + QStringLiteral("模板三")), "one");
    EXPECT_TRUE(choice.names.contains(QStringLiteral("模板三")));
    EXPECT_EQ(prompts.calls.last(), QStringLiteral("InfoBox:模板复制完成！"));

    // A name already in the list is refused before anything is written.
    prompts.calls.clear();
    // A duplicate name is refused, and the existing 模板二 keeps "two".
    prompts.inputAnswers = {QStringLiteral("模板二")};
    commands.copy(choice);
    EXPECT_EQ(prompts.calls.last(), QStringLiteral("InfoBox:模板名称\"模板二\"已存在，不能重复！"));
    EXPECT_EQ(readAll(folder + QStringLiteral("模板二")), "two");

    prompts.calls.clear();
    prompts.inputAnswers = {QStringLiteral("模板四")};
    // Renaming shows only the input prompt, with no completion message, and the current name
    // follows the file.
    commands.rename(choice);
    EXPECT_EQ(prompts.calls, QStringList{QStringLiteral("InputText:更改模板名称|将模板名称更名为：")});
    EXPECT_EQ(choice.currentName(), QStringLiteral("模板四"));
    EXPECT_EQ(readAll(folder + QStringLiteral("模板四")), "one");
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("模板一")));

    prompts.calls.clear();
    // Confirmed deletion removes the file and the name, and the current index goes back to 0.
    prompts.yesNoAnswers = {true};
    EXPECT_TRUE(commands.remove(choice));
    EXPECT_EQ(prompts.calls, QStringList{QStringLiteral("AskYesNo:确定删除模板\"模板四\"？")});
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("模板四")));
    EXPECT_FALSE(choice.names.contains(QStringLiteral("模板四")));
    EXPECT_EQ(choice.current, 0);

    // A file that is already gone still leaves the list.
    QFile::remove(folder + choice.currentName());
    prompts.yesNoAnswers = {true};
    const int before = int(choice.names.size());
    commands.remove(choice);
    EXPECT_EQ(choice.names.size(), before - 1);
}

TEST_F(TemplateFilesTest, NewTemplateOpensTheDesignerOnlyForAFreshName)
{
    const TemplateFiles files(folder);
    TemplateManager commands = manager(files);
    TemplateChoice choice{files.list(), 0};

    // An existing name is refused before the designer opens.
    prompts.inputAnswers = {QStringLiteral("模板一")};
    commands.create(choice, QStringLiteral("back.jpg"));
    EXPECT_TRUE(designed.isEmpty());
    EXPECT_EQ(prompts.calls.last(), QStringLiteral("InfoBox:模板名称\"模板一\"已存在，不能重复！"));

    prompts.inputAnswers = {QStringLiteral("新的")};
    // When the designer returns false, nothing is saved and the name does not join the list.
    designerSaves = false;
    commands.create(choice, QStringLiteral("back.jpg"));
    EXPECT_EQ(designed, QStringList{QStringLiteral("新的")});
    EXPECT_FALSE(choice.names.contains(QStringLiteral("新的")));

    prompts.inputAnswers = {QStringLiteral("新的")};
    // When the designer saves, the same name now joins the list.
    designerSaves = true;
    commands.create(choice, QStringLiteral("back.jpg"));
    EXPECT_TRUE(choice.names.contains(QStringLiteral("新的")));
}

TEST_F(TemplateFilesTest, ExportAndImportTmzFiles)
{
    const TemplateFiles files(folder);
    TemplateManager commands = manager(files);
    TemplateChoice choice{files.list(), files.list().indexOf(QStringLiteral("模板二"))};

    // The export writes the current template's bytes to the path the save callback returned.
    saveAnswer = dir.path() + QStringLiteral("/out.tmz");
    commands.exportCurrent(choice);
    EXPECT_EQ(readAll(saveAnswer), "two");
    EXPECT_EQ(prompts.calls.last(), QStringLiteral("InfoBox:模板导出成功！"));

    write(dir.path() + QStringLiteral("/in.tmz"), "imported");
    openAnswer = dir.path() + QStringLiteral("/in.tmz");
    prompts.calls.clear();
    // The first import is declined, returns false and leaves "two" in place; the second is
    // confirmed and overwrites it, so the confirmation appears twice.
    prompts.yesNoAnswers = {false};
    EXPECT_FALSE(commands.importOver(choice));
    EXPECT_EQ(readAll(folder + QStringLiteral("模板二")), "two");
    prompts.yesNoAnswers = {true};
    EXPECT_TRUE(commands.importOver(choice));
    EXPECT_EQ(readAll(folder + QStringLiteral("模板二")), "imported");
    EXPECT_EQ(prompts.calls,
              (QStringList{QStringLiteral("AskYesNo:确定将文件导入到当前模板\"模板二\"中？导入后原模板内容将被清除！"),
                           QStringLiteral("AskYesNo:确定将文件导入到当前模板\"模板二\"中？导入后原模板内容将被清除！"),
                           QStringLiteral("InfoBox:模板导入成功！")}));

    prompts.calls.clear();
    // importNew asks for a name, creates that template from the chosen file and makes it current.
    prompts.inputAnswers = {QStringLiteral("导入的")};
    EXPECT_TRUE(commands.importNew(choice));
    EXPECT_EQ(choice.currentName(), QStringLiteral("导入的"));
    EXPECT_EQ(readAll(folder + QStringLiteral("导入的")), "imported");
    EXPECT_EQ(prompts.calls, (QStringList{QStringLiteral("InputText:导入新建模板|导入新建模板名称："),
                                          QStringLiteral("InfoBox:模板导入成功！")}));

    // A source that cannot be read: no success message, the list unchanged.
    openAnswer = dir.path() + QStringLiteral("/missing.tmz");
    prompts.calls.clear();
    prompts.inputAnswers = {QStringLiteral("再一个")};
    const QStringList names = choice.names;
    EXPECT_FALSE(commands.importNew(choice));
    EXPECT_EQ(choice.names, names);
    EXPECT_FALSE(prompts.calls.contains(QStringLiteral("InfoBox:模板导入成功！")));
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("再一个")));
}

} // namespace
