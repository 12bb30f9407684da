/*
 * Runs the command tool in process through runCtl and returns its exit status together with
 * everything it wrote to its output and error streams.
 */
#pragma once

#include "ctl/Ctl.h"

#include <QString>
#include <QStringList>
#include <QTextStream>

// One in-process run of sortivoctl with what it printed.
struct CtlResult {
    int status;
    QString out;
    QString err;
};

inline CtlResult ctl(const QStringList& args, const QString& app)
{
    QString out, err;
    QTextStream outStream(&out), errStream(&err);
    const int status = runCtl(args, app, outStream, errStream);
    outStream.flush();
    errStream.flush();
    return {status, out, err};
}
