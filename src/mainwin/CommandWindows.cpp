#include "mainwin/CommandWindows.h"

#include "core/Settings.h"
#include "core/SysPublicModule.h"
#include "db/DbError.h"
#include "mainwin/BottomBar.h"
#include "mainwin/Main.h"
#include "platform/Prompts.h"
#include "print/AutoPrintWinners.h"
#include "print/ReportPrinter.h"
#include "scene/GLSceneObject.h"

#include <QDateTime>
#include <QObject>

struct CommandWindows::Windows {
    TfrmMain& main;
    TfrmPublic& module;
    DrawContext draw;
    std::unique_ptr<ReportPrinter> printer = std::make_unique<SystemReportPrinter>();
};

CommandWindows::CommandWindows(TfrmMain& main, TfrmPublic& module, const DrawContext& draw)
    : d(std::make_unique<Windows>(Windows{main, module, draw}))
{
    // Printing: the print command and the automatic print after a round, both of the
    // winner report on the default printer; a database failure shows on the button.
    Windows* w = d.get();
    auto printWinners = [w](bool automatic) {
        QObject* button = w->main.bottomBar().btPrint;
        try {
            const QDateTime now = QDateTime::currentDateTime();
            if (automatic)
                AutoPrintWinners(w->draw.db, w->draw.settings, *w->printer, w->draw.prompts, button, now);
            else
                PrintWinnersCommand(w->draw.db, w->draw.settings, *w->printer, w->draw.prompts, button, now);
        } catch (const DbError& e) {
            w->draw.prompts.ShowTip(button, 2, e.message());
        }
    };
    main.setCommandWindow(MainCommand::PrintWinners, [printWinners] { printWinners(false); });
    QObject::connect(&main.scene(), &TSceneObject::autoPrintRequested, &main, [printWinners] { printWinners(true); });
}

CommandWindows::~CommandWindows() = default;
