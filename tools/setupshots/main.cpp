// The options dialog in the running program: a picture of each of its seven pages, then
// the rolling font size, the background picture and the skin are changed in it, and the
// live scene is pictured before, while the dialog is open (the skin takes effect at once)
// and after OK. The tool fails unless the scene's pixels changed where they should.

#include "core/AppFolders.h"
#include "core/PrizeFile.h"
#include "core/Settings.h"
#include "core/SysPublic.h"
#include "core/SysPublicModule.h"
#include "db/DrawDatabase.h"
#include "db/Statement.h"
#include "db/Transaction.h"
#include "mainwin/Main.h"
#include "mainwin/Startup.h"
#include "media/OfflineAudioOutput.h"
#include "scene/GLSceneObject.h"
#include "setup/Setup.h"

#include "ShotSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

namespace {

using shots::run;
using shots::say;

// The share of pixels that differ between two pictures of the same size, inside `area`.
double changedShare(const QImage& a, const QImage& b, const QRect& area)
{
    // Drives the real program through its options dialog and checks what that does to the live
    // scene. main drops the copy's prize file and database, adds 60 participants and one prize,
    // logs in, opens the task and rolls once for a screen picture taken before. A single-shot
    // timer set before the Setup command does the dialog's work while the modal dialog is open: it
    // pictures the seven pages, changes skin, background and rolling font size, pictures the
    // screen and presses OK. The new settings and changedShare comparisons of screen pictures then
    // decide the exit code.
    if (a.size() != b.size())
        return 1;
    // Clipped to the image, so an area past an edge counts only its inner part.
    const QRect r = area.intersected(a.rect());
    qint64 changed = 0;
    // Every second row and column is sampled, a quarter of the pixels: a 1920 × 60 strip gives 960
    // × 30 = 28 800 samples, so a share above 0.05 needs more than 1440 changed.
    for (int y = r.top(); y <= r.bottom(); y += 2)
        for (int x = r.left(); x <= r.right(); x += 2)
            changed += a.pixel(x, y) != b.pixel(x, y);
    // With an empty area nothing is counted and the max with 1 avoids dividing by zero, so the
    // share is 0.
    return double(changed) / std::max<qint64>(1, qint64(r.width() / 2) * (r.height() / 2));
}

void addParticipants(Database& db)
{
    // All 60 inserts go into one transaction, committed after the last.
    Transaction t = db.transaction();
    Statement insert = db.prepare(QStringLiteral("INSERT INTO Users (Number, Group_ID) VALUES (:n, 1)"));
    for (int i = 1; i <= 60; ++i) {
        // The number is "1380000" plus i in four zero-padded digits: i = 7 gives "13800000007", i
        // = 60 gives "13800000060".
        insert.bind(":n", QStringLiteral("1380000%1").arg(i, 4, 10, QLatin1Char('0')));
        insert.run();
        // reset lets the same prepared statement be bound and run again.
        insert.reset();
    }
    t.commit();
}

// Rolls and stops once, so the rolling display shows its entries in the current font.
void rollAndStop(TSceneObject& scene)
{
    // Presses at most four times, 700 ms apart, checking for Rolling before each press; it then
    // rolls 1200 ms, presses once to stop and waits 800 ms.
    for (int presses = 0; presses < 4 && scene.state() != DrawState::Rolling; ++presses) {
        scene.press();
        run(700);
    }
    run(1200);
    scene.press();
    run(800);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QCommandLineParser options;
    shots::addFolderOptions(options, QStringLiteral(SHOTS_APP_DIR), QStringLiteral(SHOTS_DEFAULT_DIR));
    options.process(app);
    const QString outFolder = options.value(QStringLiteral("out"));

    QTemporaryDir work;
    if (!shots::prepareFolders(work, options.value(QStringLiteral("app")), outFolder))
        return 1;
    // Removed from the copy only, so this run starts without that copy's prize file and database.
    QFile::remove(work.path() + QStringLiteral("/prizes.cfg"));
    QFile::remove(work.path() + QStringLiteral("/Data/Sortidata.db"));
    appFolders() = AppFolders(work.path());
    // The whole tool ends with 1 after 150 s.
    shots::giveUpAfter(150);
    // Each picture waits 400 ms of event processing first.
    shots::Shooter pictures(outFolder, 400);
    shots::Checks checks;

    return shots::sayingFailures([&] {
        ProgramShell shell(std::make_unique<OfflineAudioOutput>());
        TfrmPublic& module = shell.module();
        addParticipants(drawDatabase().connection());
        TPrize prize;
        prize.Name = QStringLiteral("一等奖");
        prize.PrizeName = QStringLiteral("纪念品");
        prize.Total = 30;
        prize.EachDraw = 6;
        module.prizes().append(prize);
        savePrizes(module.prizeStore(), module.prizes());
        // Set to 24 beforehand so the 60 chosen in the dialog is a real change.
        settings().TextListFont.setSize(24);
        if (!shell.showAndLogin())
            return 1;
        TfrmMain& window = shell.mainWindow();
        window.activateWindow();
        run(1500);
        TSceneObject& scene = window.scene();
        if (!checks.expect(scene.openTask(), QStringLiteral("the task opened")))
            return 1;
        run(800);
        rollAndStop(scene);
        // nullptr pictures the whole screen, not one window.
        const QImage before = pictures.shoot(nullptr, QStringLiteral("00-live-before.png")).toImage();
        // Kept to split the later comparisons into the area above the display and the display
        // itself.
        const QRect display = scene.defaultDisplayArea();

        const quint8 skinBefore = settings().ThemeSkin;
        const QString backgroundBefore = settings().BackgroundPicture;
        QImage whileOpen;
        bool opened = false;
        // Set before runCommand because the dialog is modal: the timer fires while it is open and
        // finds it as the active modal widget. If none is a TfrmSetup then, `opened` stays false
        // and the run ends with 1.
        QTimer::singleShot(1500, [&] {
            auto* setup = qobject_cast<TfrmSetup*>(QApplication::activeModalWidget());
            if (!setup)
                return;
            opened = true;
            setup->resize(980, 720);
            const QStringList pages = {QStringLiteral("01-look"),  QStringLiteral("02-prizes"),
                                       QStringLiteral("03-rolling-text"), QStringLiteral("04-winner-list"),
                                       QStringLiteral("05-music"), QStringLiteral("06-extensions"),
                                       QStringLiteral("07-advanced")};
            for (int i = 0; i < pages.size(); ++i) {
                // The names follow the page order: index 0 is the look page, 2 the rolling text
                // page.
                setup->PageControl1->setCurrentIndex(i);
                pictures.shoot(setup, pages[i] + QStringLiteral(".png"));
            }
            // The skin shows on the running program at once.
            setup->PageControl1->setCurrentIndex(0);
            // The next skin, wrapping round: with four skins index 3 becomes 0.
            setup->cbThemeSkin->setCurrentIndex((setup->cbThemeSkin->currentIndex() + 1) % setup->cbThemeSkin->count());
            whileOpen = pictures.shoot(nullptr, QStringLiteral("08-live-skin-while-open.png")).toImage();
            // Picks the first background whose text differs from the current one; if every item
            // matches, nothing changes and the background check fails.
            for (int i = 0; i < setup->cbBackgroundPicture->count(); ++i)
                if (setup->cbBackgroundPicture->itemText(i) != backgroundBefore) {
                    setup->cbBackgroundPicture->setCurrentIndex(i);
                    break;
                }
            setup->PageControl1->setCurrentIndex(2);
            setup->cbFontSize->setEditText(QStringLiteral("60"));
            pictures.shoot(setup, QStringLiteral("09-changed-rolling-text.png"));
            setup->PageControl1->setCurrentIndex(0);
            pictures.shoot(setup, QStringLiteral("10-changed-look.png"));
            // OK takes the changed values into the settings, as the checks after the dialog
            // require.
            setup->btOK->click();
        });
        window.runCommand(MainCommand::Setup);
        run(1000);
        if (!checks.expect(opened, QStringLiteral("the options dialog opened")))
            return 1;
        checks.expect(settings().ThemeSkin != skinBefore, QStringLiteral("the skin setting changed"));
        checks.expect(settings().BackgroundPicture != backgroundBefore,
                      QStringLiteral("the background is now ") + settings().BackgroundPicture);
        checks.expect(settings().TextListFont.size() == 60, QStringLiteral("the rolling font size is 60"));
        // The bottom 60 px strip of the screen, where the bottom bar is.
        checks.expect(changedShare(before, whileOpen, QRect(0, before.height() - 60, before.width(), 60)) > 0.05,
                      QStringLiteral("the bottom bar took the new skin while the dialog was open"));

        // Rolls again so the display redraws its entries in the size-60 font before the after
        // picture.
        rollAndStop(scene);
        const QImage after = pictures.shoot(nullptr, QStringLiteral("11-live-after.png")).toImage();
        // The region from the top of the screen down to the display's top edge.
        checks.expect(changedShare(before, after, QRect(0, 0, before.width(), display.top())) > 0.3,
                      QStringLiteral("the background above the display changed"));
        checks.expect(changedShare(before, after, display) > 0.3,
                      QStringLiteral("the rolling display looks different"));
        // Fails when any check failed or any picture could not be saved.
        return checks.ok() && pictures.ok() ? 0 : 1;
    });
}
