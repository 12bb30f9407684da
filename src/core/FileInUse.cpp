#include "core/SysPublic.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_WIN
#include <windows.h>

bool FileInUse(const QString& fileName)
{
    if (!QFileInfo::exists(fileName))
        return false;
    const QString native = QDir::toNativeSeparators(fileName);
    HANDLE handle = CreateFileW(reinterpret_cast<LPCWSTR>(native.utf16()),
                                GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return true;
    CloseHandle(handle);
    return false;
}

#else
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Another open file holds a record lock (POSIX or open-file-description) that
// conflicts with writing the whole file.
bool hasRecordLock(int fd)
{
    struct flock probe = {};
    probe.l_type = F_WRLCK;
    probe.l_whence = SEEK_SET;
#ifdef F_OFD_GETLK
    // The open-file-description query also sees this process's own POSIX locks.
    if (::fcntl(fd, F_OFD_GETLK, &probe) == 0)
        return probe.l_type != F_UNLCK;
#else
    if (::fcntl(fd, F_GETLK, &probe) == 0)
        return probe.l_type != F_UNLCK;
#endif
    return false;
}

// Another open file holds a BSD lock; the probe's own lock is released at once.
bool hasFlock(int fd)
{
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        ::flock(fd, LOCK_UN);
        return false;
    }
    return errno == EWOULDBLOCK;
}

} // namespace

// Caveat of POSIX locks: closing the probe's descriptor drops every POSIX lock this
// process holds on the same file, so do not probe a file this process is locking
// (the open database in the middle of a transaction).
bool FileInUse(const QString& fileName)
{
    const QByteArray path = QFile::encodeName(fileName);
    struct stat info = {};
    if (::stat(path.constData(), &info) != 0)
        return false;
    // The read-only attribute keeps even an administrator from writing on Windows;
    // root ignores permission bits here, so ask them directly.
    if ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        return true;

    const int fd = ::open(path.constData(), O_RDWR | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return errno != ENOENT;
    const bool locked = hasRecordLock(fd) || hasFlock(fd);
    ::close(fd);
    return locked;
}
#endif
