/*
 * Decides program versus document: the path must be an executable regular file and, off Windows,
 * must also begin with the ELF magic or "#!".
 */
#include "launcher/ProgramFile.h"

#include <QFile>
#include <QFileInfo>

namespace openlet {

bool isProgramFile(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isFile() || !info.isExecutable())
        return false;
#if defined(Q_OS_WIN)
    return true;
#else
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return true;
    const QByteArray start = file.read(4);
    return start == QByteArrayLiteral("\x7f" "ELF") || start.startsWith("#!");
#endif
}

} // namespace openlet
