/*
 * Checks FileInUse against a real temporary file: a free or missing file is not in use, while one
 * that cannot be opened for writing (read-only, or a folder) or that another descriptor holds a
 * lock on is. Each test starts from the writable file SetUp makes, and openOther gives the second
 * descriptor that takes the locks.
 */
#include "core/SysPublic.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

class FileInUseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QFile file(m_path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("data");
    }
    // A second open of the file, as another program would hold it.
    int openOther() const { return ::open(QFile::encodeName(m_path).constData(), O_RDWR); }

    QTemporaryDir m_dir;
    // Declared after m_dir so the folder exists before its path is built, since members initialise
    // in declaration order.
    QString m_path = m_dir.filePath(QStringLiteral("winners.txt"));
};

} // namespace

TEST_F(FileInUseTest, AFreeOrMissingFileIsNotInUse)
{
    EXPECT_FALSE(FileInUse(m_path));
    EXPECT_FALSE(FileInUse(m_dir.filePath(QStringLiteral("missing.txt"))));
}

TEST_F(FileInUseTest, AReadOnlyFileOrAFolderCannotBeOpenedForWriting)
{
    ASSERT_TRUE(QFile::setPermissions(m_path, QFile::ReadOwner | QFile::ReadUser));
    EXPECT_TRUE(FileInUse(m_path));
    EXPECT_TRUE(FileInUse(m_dir.path()));
}

TEST_F(FileInUseTest, ALockHeldElsewhereMeansInUse)
{
    const int other = openOther();
    ASSERT_GE(other, 0);
    ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
    EXPECT_TRUE(FileInUse(m_path));
    ::flock(other, LOCK_UN);
    EXPECT_FALSE(FileInUse(m_path));

    struct flock lock = {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    // Zero-initialised, the lock covers the whole file; an OFD lock belongs to the open file
    // description, so closing other drops it.
    ASSERT_EQ(::fcntl(other, F_OFD_SETLK, &lock), 0);
    EXPECT_TRUE(FileInUse(m_path));
    ::close(other);  // releases the lock
    EXPECT_FALSE(FileInUse(m_path));
}

TEST_F(FileInUseTest, ThisProcesssOwnRecordLockCounts)
{
    const int other = openOther();
    ASSERT_GE(other, 0);
    struct flock lock = {};
    lock.l_type = F_RDLCK;
    lock.l_whence = SEEK_SET;
    lock.l_len = 1;
    // A process's own POSIX record locks never block its own lock requests, yet FileInUse must
    // still report this one-byte read lock.
    ASSERT_EQ(::fcntl(other, F_SETLK, &lock), 0);
    EXPECT_TRUE(FileInUse(m_path));
    ::close(other);
}
