/*
 * Implements the audit command. "verify" prints one formatted line per audit record that
 * AuditVerifier checks, and exits 1 when any line is not ok. "export" writes the records as JSON
 * lines to a file. The task is opened first and held for the whole command, and database errors
 * from either action become a CtlError message.
 */
#include "ctl/Ctl.h"

#include "core/TaskStores.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "db/DrawDatabase.h"
#include "draw/AuditVerifier.h"

#include <QDir>
#include <QSaveFile>

namespace {

int verifyTrail(CtlRun& run)
{
    const std::vector<AuditVerifier::Line> lines = AuditVerifier::verify(drawDatabase().connection());
    for (const AuditVerifier::Line& line : lines)
        run.out << AuditVerifier::format(line) << '\n';
    if (lines.empty())
        run.out << QStringLiteral("没有审计记录") << '\n';
    // Exit status 0 only when every checked line passes, so scripts can test the trail by status
    // alone.
    return AuditVerifier::allOk(lines) ? 0 : 1;
}

int exportTrail(CtlRun& run, const QString& fileName)
{
    // QSaveFile writes to a temporary file, and commit() replaces the target only when the whole
    // write succeeded, so a failed export leaves any existing file untouched.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        throw CtlError(QStringLiteral("无法写入文件“%1”").arg(QDir::toNativeSeparators(fileName)));
    AuditVerifier::exportJsonLines(drawDatabase().connection(), file);
    if (!file.commit())
        throw CtlError(QStringLiteral("无法写入文件“%1”").arg(QDir::toNativeSeparators(fileName)));
    return 0;
}

} // namespace

// sortivoctl audit verify | audit export FILE
int ctlAudit(CtlRun& run)
{
    const CtlArgs args(run.args, {}, {});
    const QString action = args.positional(0, QStringLiteral("verify or export"));
    const auto task = openTask(run);
    try {
        // Each action needs its exact positional count; an extra or missing argument falls through
        // to the usage error rather than being ignored.
        if (action == QStringLiteral("verify") && args.positionals().size() == 1)
            return verifyTrail(run);
        if (action == QStringLiteral("export") && args.positionals().size() == 2)
            return exportTrail(run, args.positional(1, QStringLiteral("FILE")));
    } catch (const DbError& e) {
        throw CtlError(e.message());
    }
    throw CtlError(QStringLiteral("usage: audit verify | audit export FILE"));
}
