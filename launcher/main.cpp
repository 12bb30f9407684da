#include "launcher/DesktopOpenAction.h"
#include "launcher/Launcher.h"

#include <QCoreApplication>

// Opens the document named in the settings file beside the launcher, then ends at
// once with exit code 0 whatever happened: no window, no message.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    openlet::DesktopOpenAction opener;
    openlet::launch(QCoreApplication::applicationFilePath(), opener);
    return 0;
}
