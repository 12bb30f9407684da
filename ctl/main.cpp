#include "ctl/Ctl.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    // A console tool: fonts and printing work without any display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStringList args = app.arguments();
    args.removeFirst();
    QTextStream out(stdout);
    QTextStream err(stderr);
    const int status = runCtl(args, QCoreApplication::applicationDirPath(), out, err);
    out.flush();
    err.flush();
    return status;
}
