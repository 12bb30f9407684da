#include "ProcSample.h"

#include <QFile>
#include <QList>

#include <unistd.h>

namespace {

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

ProcSample ProcSample::of(qint64 pid)
{
    ProcSample sample;
    const QString base = QStringLiteral("/proc/%1/").arg(pid);
    const QByteArray stat = readAll(base + QStringLiteral("stat"));
    // The command name is in parentheses and may hold blanks: fields count from after it.
    const int close = stat.lastIndexOf(')');
    if (close > 0) {
        const QList<QByteArray> fields = stat.mid(close + 2).split(' ');
        // utime and stime are fields 14 and 15 of the whole line, 12 and 13 after the name.
        if (fields.size() > 12) {
            const double ticks = double(sysconf(_SC_CLK_TCK));
            sample.cpuSeconds = (fields[11].toLongLong() + fields[12].toLongLong()) / ticks;
        }
    }
    for (const QByteArray& line : readAll(base + QStringLiteral("status")).split('\n'))
        if (line.startsWith("VmRSS:"))
            sample.residentMb = line.mid(6).trimmed().split(' ').value(0).toLongLong() / 1024.0;
    return sample;
}
