// Opening a task on disk: a store that does not decipher stops the opening and leaves
// every file as it was; drawn counts are brought in line with the winners table.

#include "core/AppFolders.h"
#include "core/IniError.h"
#include "core/PrizeFile.h"
#include "core/Settings.h"
#include "core/SysPublic.h"
#include "core/TaskStores.h"
#include "db/DrawDatabase.h"
#include "platform/Gbk.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace {

QByteArray readBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

class TaskStoresTest : public ::testing::Test {
public:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        folders = AppFolders(dir.path());
        appFolders() = folders;
        settings() = TSettings();
        shellState() = ShellState();
    }

    QString keyFile() const { return folders.appFolder() + QStringLiteral("sortivo.key"); }

    // A task as a run leaves it: both settings files and two prizes, one half drawn.
    void writeTask()
    {
        TaskStores stores(folders);
        settings().SubTitle = QStringLiteral("年会抽奖");
        TPrize first;
        first.Name = QStringLiteral("一等奖");
        first.Total = 2;
        first.Accumul = 1;
        TPrize second;
        second.Name = QStringLiteral("二等奖");
        second.Total = 4;
        stores.prizes() = {first, second};
        savePrizes(stores.prizeStore(), stores.prizes());
        stores.saveSettings();
    }

    std::map<QString, QByteArray> snapshot() const
    {
        std::map<QString, QByteArray> files;
        for (const QString& path : {folders.configFile(), folders.sortivoIniFile(), folders.prizesFile(),
                                    folders.databaseFile(), folders.historyFile()})
            files[path] = readBytes(path);
        return files;
    }

    QTemporaryDir dir;
    AppFolders folders;
};

// The task was written with one key; this run reads it with another, or a store is
// damaged. The opening stops with a message naming the file and the key in use, and
// no file of the task changes (the program then ends before its shut-down writes).
TEST_F(TaskStoresTest, AStoreThatDoesNotDecipherStopsTheOpeningAndChangesNothing)
{
    struct Case {
        const char* what;
        QByteArray keyWritten;          // empty: no key file when the task is written
        std::function<void(TaskStoresTest&)> change;
        QString failingFile;            // file name the message names
        QString keyNamed;               // key source the message names
    };
    const QString keyPath = QDir::toNativeSeparators(dir.path() + QStringLiteral("/sortivo.key"));
    const Case cases[] = {
        {"another key file", "K3yOne77\n",
         [](TaskStoresTest& t) { writeBytes(t.keyFile(), "OtherKey\n"); },
         QStringLiteral("sortivo.ini"), keyPath},
        {"key file gone", "K3yOne77\n",
         [](TaskStoresTest& t) { QFile::remove(t.keyFile()); },
         QStringLiteral("sortivo.ini"), QStringLiteral("默认密钥")},
        {"key file added", "",
         [](TaskStoresTest& t) { writeBytes(t.keyFile(), "NewKey12\n"); },
         QStringLiteral("sortivo.ini"), keyPath},
        {"damaged prize file", "",
         [](TaskStoresTest& t) {
             // Hexadecimal still, but no longer what the key enciphered.
             QByteArray bytes = readBytes(t.folders.prizesFile());
             const QByteArray digits = "0123456789ABCDEF";
             for (char& b : bytes)
                 if (digits.contains(b))
                     b = digits[(digits.indexOf(b) + 5) % 16];
             writeBytes(t.folders.prizesFile(), bytes);
         },
         QStringLiteral("prizes.cfg"), QStringLiteral("默认密钥")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(dir.path()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(dir.path()));
        if (!c.keyWritten.isEmpty())
            writeBytes(keyFile(), c.keyWritten);
        writeTask();
        c.change(*this);
        const auto before = snapshot();
        ASSERT_FALSE(before.at(folders.prizesFile()).isEmpty());

        settings() = TSettings();
        try {
            TaskStores stores(folders);
            ADD_FAILURE() << "the task opened";
        } catch (const IniError& e) {
            EXPECT_TRUE(e.message().contains(c.failingFile)) << e.what();
            EXPECT_TRUE(e.message().contains(QStringLiteral("（使用的密钥：") + c.keyNamed + u'）')) << e.what();
        }
        EXPECT_FALSE(drawDatabase().isOpen());
        EXPECT_TRUE(snapshot() == before) << "a file of the task changed";
        EXPECT_NE(settings().SubTitle, QStringLiteral("年会抽奖"));
    }
}

// A key file that is there but cannot be read must not fall back to the default key
// (the stores would read as empty and a fresh task would be written over them).
TEST_F(TaskStoresTest, AKeyFileThatCannotBeReadStopsTheOpening)
{
    ASSERT_TRUE(QDir().mkpath(keyFile()));   // a folder: no text can be read from it
    try {
        TaskStores stores(folders);
        ADD_FAILURE() << "the task opened";
    } catch (const IniError& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("无法读取密钥文件 \"") + QDir::toNativeSeparators(keyFile())))
            << e.what();
    }
    EXPECT_FALSE(drawDatabase().isOpen());
    EXPECT_FALSE(QFile::exists(folders.databaseFile()));
}

// A round's winners are committed before its count reaches the prize file; a crash in
// between leaves the count behind (an undo's crash, ahead). Opening the task sets each
// count to the places drawn in normal draws, void ones included, and logs it.
TEST_F(TaskStoresTest, OpeningCorrectsDrawnCountsFromTheWinnersAndLogsIt)
{
    writeTask();
    writeBytes(folders.historyFile(), "earlier line\r\n");
    {
        Database db(folders.databaseFile());
        db.exec(QStringLiteral(
            "INSERT INTO Winners (PrizeID, Prize, Number, BatchNo, Added, Invalid) VALUES "
            "(1, '二等奖', 'A1', 1, 0, 0), (1, '二等奖', 'A2', 1, 0, 1), (1, '二等奖', 'A3', 2, 1, 0), "
            "(7, '旧奖项', 'A4', 1, 0, 0)"));
    }
    {
        TaskStores stores(folders);
        EXPECT_EQ(stores.prizes()[0].Accumul, 0);
        EXPECT_EQ(stores.prizes()[1].Accumul, 2);
    }
    const QStringList log = Gbk::decode(readBytes(folders.historyFile())).split(QStringLiteral("\r\n"));
    ASSERT_EQ(log.size(), 4) << log.join(u'|').toStdString();
    EXPECT_EQ(log[0], QStringLiteral("earlier line"));
    EXPECT_TRUE(log[1].startsWith(QStringLiteral(" 已抽名额校正: 奖项名称:一等奖  奖项文件:1  中奖记录:0  校正时间:")))
        << log[1].toStdString();
    EXPECT_TRUE(log[2].startsWith(QStringLiteral(" 已抽名额校正: 奖项名称:二等奖  奖项文件:0  中奖记录:2  校正时间:")))
        << log[2].toStdString();
    EXPECT_EQ(log[3], QString());
    EXPECT_EQ(shellState().historyLines, log.mid(0, 3));

    // The next opening finds nothing to correct and writes nothing.
    const auto before = snapshot();
    {
        TaskStores stores(folders);
        EXPECT_EQ(stores.prizes()[1].Accumul, 2);
        EXPECT_TRUE(stores.reconcileDrawnCounts().empty());
    }
    EXPECT_EQ(readBytes(folders.prizesFile()), before.at(folders.prizesFile()));
    EXPECT_EQ(readBytes(folders.historyFile()), before.at(folders.historyFile()));
}

} // namespace

namespace {

// After files were replaced under an open task, reload reads them into the same
// objects; a file that does not decipher leaves everything in memory as it was.
TEST_F(TaskStoresTest, ReloadReadsReplacedFilesIntoTheSameObjectsOrChangesNothing)
{
    writeTask();
    settings() = TSettings();
    TaskStores stores(folders);
    const TPrizeTable& prizes = stores.prizes();
    const TIniFileEx& prizeStore = stores.prizeStore();
    ASSERT_EQ(prizes.size(), 2u);

    // Another prize file arrives; the subtitle in memory differs from the file's.
    {
        TIniFileEx other(folders.prizesFile());
        TPrize only;
        only.Name = QStringLiteral("特等奖");
        only.Total = 1;
        savePrizes(other, {only});
    }
    settings().SubTitle = QStringLiteral("改过");
    const QByteArray config = readBytes(folders.configFile());
    writeBytes(folders.configFile(), "not hexadecimal at all");
    EXPECT_THROW(stores.reload(), IniError);
    EXPECT_EQ(prizes.size(), 2u);
    EXPECT_EQ(settings().SubTitle, QStringLiteral("改过"));

    writeBytes(folders.configFile(), config);
    stores.reload();
    ASSERT_EQ(prizes.size(), 1u);
    EXPECT_EQ(prizes[0].Name, QStringLiteral("特等奖"));
    EXPECT_TRUE(prizeStore.sectionExists(QStringLiteral("特等奖")));
    EXPECT_EQ(settings().SubTitle, QStringLiteral("年会抽奖"));
}

} // namespace
