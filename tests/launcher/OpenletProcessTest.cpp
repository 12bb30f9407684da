// Runs the real openlet executable, copied into a scratch folder tree, with a
// recording stand-in for the desktop opener first on PATH.
#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace {

// Holds what awaitRecord parsed from a record file. written stays false when no file could be
// opened before the deadline, so tests assert it before comparing cwd and args.
struct Record
{
    bool written = false;
    QString cwd;
    QStringList args;
};

// Each test gets its own temporary tree under root. SetUp puts a recording script named xdg-open
// in root/bin, and runLauncher puts that folder first on PATH, so a PATH lookup of xdg-open finds
// the script.
class OpenletProcess : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(scratch.isValid());
        // The canonical path resolves any symlink in the temporary location. Paths built from root
        // then match the physical folder that the script records with pwd -P.
        root = QDir(scratch.path()).canonicalPath();
        // The stand-in writes its record in one rename, so a reader never sees half of it.
        writeScript(path("bin/xdg-open"), openerRecord());
    }

    QString path(const QString &relative) const { return root + u'/' + relative; }
    QString openerRecord() const { return path("opener.record"); }

    static void writeFile(const QString &file, const QByteArray &content)
    {
        QDir().mkpath(QFileInfo(file).absolutePath());
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly)) << file.toStdString();
        out.write(content);
    }

    // A shell script that records its working folder and arguments, one per line.
    static void writeScript(const QString &file, const QString &record)
    {
        // Example: for record /t/opener.record the script writes /t/opener.record.tmp, then moves
        // it onto /t/opener.record. The record path is pasted into the script between single
        // quotes.
        writeFile(file, "#!/bin/sh\n"
                        "{ printf 'cwd=%s\\n' \"$(pwd -P)\"; for a in \"$@\"; do printf 'arg=%s\\n' \"$a\"; done; } > '"
                            + record.toUtf8() + ".tmp' && mv '" + record.toUtf8() + ".tmp' '" + record.toUtf8() + "'\n");
        // Adds owner execute so the "#!" line runs the script and a PATH lookup accepts it.
        QFile::setPermissions(file, QFile::permissions(file) | QFile::ExeOwner | QFile::ExeUser);
    }

    // Copies the built launcher into the tree, so its settings file and any climb resolve against
    // the copy's folder rather than the build folder.
    QString installLauncher(const QString &relative)
    {
        const QString launcher = path(relative);
        QDir().mkpath(QFileInfo(launcher).absolutePath());
        EXPECT_TRUE(QFile::copy(QStringLiteral(OPENLET_PATH), launcher));
        QFile::setPermissions(launcher, QFile::permissions(launcher) | QFile::ExeOwner | QFile::ExeUser);
        return launcher;
    }

    // Starts the launcher with no arguments in startFolder. It allows 30 s and expects a normal
    // exit with code 0 and nothing written to either output stream.
    void runLauncher(const QString &launcher, const QString &startFolder)
    {
        QDir().mkpath(startFolder);
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("PATH", path("bin") + u':' + env.value("PATH"));
        process.setProcessEnvironment(env);
        process.setWorkingDirectory(startFolder);
        process.start(launcher, {});
        ASSERT_TRUE(process.waitForFinished(30000));
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), 0);
        EXPECT_TRUE(process.readAllStandardOutput().isEmpty());
        EXPECT_TRUE(process.readAllStandardError().isEmpty());
    }

    // The opened program runs detached, so its record may come a little later.
    static Record awaitRecord(const QString &file)
    {
        Record record;
        const QDeadlineTimer deadline(30000);
        // Polls every 20 ms for up to 30 s. Because the record arrives by rename, its presence
        // means it is complete.
        while (!QFile::exists(file) && !deadline.hasExpired())
            QThread::msleep(20);
        QFile in(file);
        if (!in.open(QIODevice::ReadOnly))
            return record;
        record.written = true;
        // Each line starting with "cwd=" or "arg=" loses its four-character prefix; other lines
        // are ignored.
        for (const QString &line : QString::fromUtf8(in.readAll()).split(u'\n', Qt::SkipEmptyParts)) {
            if (line.startsWith("cwd="))
                record.cwd = line.mid(4);
            else if (line.startsWith("arg="))
                record.args.append(line.mid(4));
        }
        return record;
    }

    // Removed with all its contents when the fixture is destroyed, so no test sees another's
    // files.
    QTemporaryDir scratch;
    QString root;
};

TEST_F(OpenletProcess, ReadsTheFirstNamePartsSettingsAndOpensTheTargetInItsFolder)
{
    const QString launcher = installLauncher("a/b/c/Show.Me");
    // From a/b/c, two climbs reach a, then x/y.txt gives a/x/y.txt. The launcher is named Show.Me,
    // so Show.ini is read and the decoy Show.Me.ini must be ignored.
    writeFile(path("a/b/c/Show.ini"), "[velko]\r\ndocument=..\\..\\x\\y.txt\r\n");
    writeFile(path("a/b/c/Show.Me.ini"), "[velko]\r\ndocument=wrong.txt\r\n");
    // Only the folder is needed: the opener script records the path without touching y.txt.
    QDir().mkpath(path("a/x"));

    runLauncher(launcher, root);

    const Record record = awaitRecord(openerRecord());
    ASSERT_TRUE(record.written);
    EXPECT_EQ(record.args, QStringList{path("a/x/y.txt")});
    EXPECT_EQ(record.cwd, path("a/x"));
}

TEST_F(OpenletProcess, HostileTargetNameReachesTheOpenerUnchangedAndRunsNothing)
{
    const QString launcher = installLauncher("a/l");
    // Every shell form here would create a pwned file if any shell read the name.
    const QByteArray name = "x; touch pwned1; $(touch pwned2) `touch pwned3` | touch pwned4 & 'q\".txt";
    writeFile(path("a/l.ini"), "[velko]\ndocument=" + name + "\n");

    runLauncher(launcher, root);

    const Record record = awaitRecord(openerRecord());
    ASSERT_TRUE(record.written);
    EXPECT_EQ(record.args, QStringList{path("a/") + QString::fromUtf8(name)});
    EXPECT_EQ(record.cwd, path("a"));
    // Searches every file under root, recursively, for a name containing "pwned".
    for (QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
        EXPECT_FALSE(it.next().contains("pwned")) << it.filePath().toStdString();
    // Also checks the test process's own current folder, which lies outside root.
    EXPECT_FALSE(QFile::exists(QDir::current().filePath("pwned1")));
}

TEST_F(OpenletProcess, MissingSettingsFileOpensTheDefaultBesideTheLauncher)
{
    const QString launcher = installLauncher("a/l");

    runLauncher(launcher, root);

    const Record record = awaitRecord(openerRecord());
    ASSERT_TRUE(record.written);
    // Without l.ini the default value "0" resolves beside the launcher, to a/0.
    EXPECT_EQ(record.args, QStringList{path("a/0")});
    EXPECT_EQ(record.cwd, path("a"));
}

TEST_F(OpenletProcess, ClimbingPastTheTopStaysInTheLauncherFolderNotTheStartFolder)
{
    const QString launcher = installLauncher("a/l");
    // Forty climbs from a/l pass the top, so the target stays in the launcher's folder a. The
    // start folder "elsewhere" shows that the process's working folder plays no part.
    writeFile(path("a/l.ini"), "[velko]\ndocument=" + QByteArray("..\\").repeated(40) + "y.txt\n");

    runLauncher(launcher, path("elsewhere"));

    const Record record = awaitRecord(openerRecord());
    ASSERT_TRUE(record.written);
    EXPECT_EQ(record.args, QStringList{path("a/y.txt")});
    EXPECT_EQ(record.cwd, path("a"));
}

TEST_F(OpenletProcess, ExecutableTargetIsStartedDirectly)
{
    const QString launcher = installLauncher("a/b/l");
    writeFile(path("a/b/l.ini"), "[velko]\ndocument=..\\tool.sh\n");
    // tool.sh gets a "#!" line and the execute bit, which is what makes it a program rather than a
    // document.
    writeScript(path("a/tool.sh"), path("tool.record"));

    runLauncher(launcher, root);

    const Record record = awaitRecord(path("tool.record"));
    ASSERT_TRUE(record.written);
    EXPECT_TRUE(record.args.isEmpty());
    EXPECT_EQ(record.cwd, path("a"));
    // The opener must not have been used for a program target.
    EXPECT_FALSE(QFile::exists(openerRecord()));
}

TEST_F(OpenletProcess, DocumentWithTheExecuteBitIsOpenedNotRun)
{
    const QString launcher = installLauncher("a/b/l");
    writeFile(path("a/b/l.ini"), "[velko]\ndocument=..\\notes.txt\n");
    // As it comes from an NTFS or SMB mount: the execute bit on a plain text.
    writeFile(path("a/notes.txt"), "touch ran\n");
    // The content would create a/ran if it were executed in its folder a.
    QFile::setPermissions(path("a/notes.txt"), QFile::permissions(path("a/notes.txt")) | QFile::ExeOwner | QFile::ExeUser);

    runLauncher(launcher, root);

    const Record record = awaitRecord(openerRecord());
    ASSERT_TRUE(record.written);
    EXPECT_EQ(record.args, QStringList{path("a/notes.txt")});
    EXPECT_EQ(record.cwd, path("a"));
    EXPECT_FALSE(QFile::exists(path("a/ran")));
}

} // namespace
