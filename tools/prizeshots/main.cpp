// A whole draw task defined in the prize windows of the running program: three prizes,
// the first with a designated winner, the second with zone quotas, the third filtered to
// one zone with an excluded participant; then a temporary prize. The windows open from
// their real keys (Ctrl+X, Ctrl+T), the task is drawn with Space and Escape through the X
// server, and the tool fails unless the recorded winners keep every rule. Pictures of the
// prize page, the prize dialog and the advanced dialog go to --out.

#include "access/InputPassword.h"
#include "access/UpDownEdit.h"
#include "core/AppFolders.h"
#include "core/Settings.h"
#include "core/SysPublicModule.h"
#include "db/DrawDatabase.h"
#include "db/Statement.h"
#include "db/Transaction.h"
#include "draw/SceneForm.h"
#include "mainwin/Main.h"
#include "mainwin/Startup.h"
#include "media/OfflineAudioOutput.h"
#include "prizes/PrizeAdvancedEdit.h"
#include "prizes/PrizeEdit.h"
#include "prizes/PrizeFilterListEdit.h"
#include "prizes/PrizePage.h"
#include "scene/GLSceneObject.h"
#include "setup/Setup.h"

#include "ShotSupport.h"
#include "XKeyboard.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>

namespace {

using shots::run;
using shots::say;

// Runs `act` in the modal window once it is open.
void whenModal(std::function<void()> act)
{
    // The timer has to be set before the click that opens the window, because a window run modally
    // keeps that click from returning until it closes. The 300 ms give the window time to open
    // before `act` runs inside its event loop.
    QTimer::singleShot(300, std::move(act));
}

// Participants A001-A020 in zone 1 and B001-B020 in zone 2, in the default list.
void addParticipants(Database& db)
{
    // The 40 inserts share one transaction and are committed together at the end.
    Transaction t = db.transaction();
    Statement insert = db.prepare(QStringLiteral("INSERT INTO Users (Number, Group_ID, ZoneNo) VALUES (:n, 1, :z)"));
    for (int zone = 1; zone <= 2; ++zone)
        for (int i = 1; i <= 20; ++i) {
            // The zone picks the letter and `i` the zero-padded serial: zone 2, i = 7 gives
            // "B007", the participant the first prize designates.
            insert.bind(":n", QStringLiteral("%1%2").arg(QChar(u'A' + zone - 1)).arg(i, 3, 10, QLatin1Char('0')));
            insert.bind(":z", zone);
            insert.run();
            // Reset after each run so the same statement can run again with the next bindings.
            insert.reset();
        }
    t.commit();
}

// One prize as typed into the prize editor. `extra` runs after the plain fields, while the editor
// is still open, to reach its filter and advanced dialogs.
struct PrizeScript {
    QString name;
    int total, each;
    QString picture;
    std::function<void(TfrmPrizeEdit&)> extra;   // filter and advanced settings
};

void typePrize(TfrmPrizeEdit& editor, const PrizeScript& p)
{
    editor.edName->setText(p.name);
    editor.edTotal->setText(QString::number(p.total));
    editor.edEachDraw->setText(QString::number(p.each));
    // The goods name is the picture's file name up to its first dot: "行李包.png" gives "行李包".
    editor.edPrizeName->setText(p.picture.section(QLatin1Char('.'), 0, 0));
    // Without the staged pictures the prize goes without one.
    editor.cbPicture->setEditText(QFile::exists(appFolders().prizeFolder() + p.picture) ? p.picture : QString());
    if (p.extra)
        p.extra(editor);
}

// `act` is scheduled before the Advanced button is clicked. It must end by pressing OK, or the
// dialog stays open and the click never returns.
void inAdvanced(TfrmPrizeEdit& editor, std::function<void(TfrmPrizeAdvancedEdit&)> act)
{
    whenModal([&editor, act] {
        TfrmPrizeAdvancedEdit& a = editor.advancedDialog();
        act(a);
        a.btOK->click();
    });
    editor.btAdvanced->click();
}

// With `batch` 0 the `:b = 0` test takes every round; otherwise only that round. Rows marked
// Invalid are left out, and ORDER BY ID keeps the order in which winners were recorded. For
// example, winnersOf(1, 2) gives the second prize's round-2 winners.
QStringList winnersOf(int prizeId, int batch = 0)
{
    Statement q = drawDatabase().connection().prepare(QStringLiteral(
        "SELECT Number FROM Winners WHERE PrizeID = :p AND (:b = 0 OR BatchNo = :b) AND Invalid = 0 ORDER BY ID"));
    q.bind(":p", prizeId);
    q.bind(":b", batch);
    QStringList numbers;
    while (q.step())
        numbers << q.columnText(0);
    return numbers;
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
    // The copied prize file and draw database are removed, so the prizes and winners read at the
    // end come only from this run.
    QFile::remove(work.path() + QStringLiteral("/prizes.cfg"));
    QFile::remove(work.path() + QStringLiteral("/Data/Sortidata.db"));
    appFolders() = AppFolders(work.path());
    shots::giveUpAfter(120);
    shots::Shooter pictures(outFolder);
    shots::Checks checks;

    return shots::sayingFailures([&] {
        ProgramShell shell(std::make_unique<OfflineAudioOutput>());
        TfrmPublic& module = shell.module();
        // Participants go into the database before login, so the task can draw from them.
        addParticipants(drawDatabase().connection());
        if (!shell.showAndLogin())
            return 1;
        TfrmMain& window = shell.mainWindow();
        XKeyboard keys;
        // Counts every key sent. The draw loop below stops at 200.
        int strokes = 0;
        const auto press = [&](XKeyboard::Key key) {
            keys.type(key);
            ++strokes;
        };
        if (!keys.available()) {
            say(QStringLiteral("needs an X display with the XTEST extension"));
            return 1;
        }
        window.activateWindow();
        run(1500);

        // The order of this table matches prize ids 0, 1 and 2 as read back by winnersOf, and the
        // expected winners in the checks follow from these settings.
        const PrizeScript script[] = {
            {QStringLiteral("一等奖"), 1, 1, QStringLiteral("苹果ipod.png"),
             [&pictures](TfrmPrizeEdit& e) {
                 inAdvanced(e, [&pictures](TfrmPrizeAdvancedEdit& a) {
                     // Typed in lower case; the check at the end expects "B007" as the designated
                     // winner.
                     a.ComboBox1->setEditText(QStringLiteral("b007"));
                     a.btAdd1Click();
                     pictures.shoot(&a, QStringLiteral("03-advanced-designated.png"));
                 });
             }},
            {QStringLiteral("二等奖"), 4, 2, QStringLiteral("行李包.png"),
             [&pictures](TfrmPrizeEdit& e) {
                 inAdvanced(e, [&pictures](TfrmPrizeAdvancedEdit& a) {
                     // On the quota page: zone 2 gives 2 winners in round 1, then zone 1 gives 1
                     // winner in round 2. The checks on the second prize's two rounds test exactly
                     // this.
                     a.PageControl1->setCurrentIndex(2);
                     a.edZoneNo->setText(QStringLiteral("2"));
                     a.edNumber->setText(QStringLiteral("2"));
                     a.edBatch->setText(QStringLiteral("1"));
                     a.btAdd3Click();
                     a.edZoneNo->setText(QStringLiteral("1"));
                     a.edNumber->setText(QStringLiteral("1"));
                     a.edBatch->setText(QStringLiteral("2"));
                     a.btAdd3Click();
                     pictures.shoot(&a, QStringLiteral("04-advanced-quotas.png"));
                     // The explanation box is answered by a timer set before its button is
                     // clicked. The box is closed with the first push button found in it.
                     whenModal([&pictures] {
                         QWidget* explain = QApplication::activeModalWidget();
                         pictures.shoot(explain, QStringLiteral("04b-zone-explain.png"));
                         if (auto* ok = explain->findChild<QPushButton*>())
                             ok->click();
                     });
                     a.btZoneExplain->click();
                     a.PageControl1->setCurrentIndex(0);
                 });
             }},
            {QStringLiteral("三等奖"), 5, 5, QStringLiteral("优盘.png"),
             [&pictures](TfrmPrizeEdit& e) {
                 // The filter dialog is filled in by a timer set before BitBtn2 opens it.
                 // Comparison entry 1 with value "1" is the setting the final check expects to
                 // keep the third prize inside zone 1.
                 whenModal([&e, &pictures] {
                     e.filterDialog().cbFilterComp->setCurrentIndex(1);
                     e.filterDialog().edFilterValue->setText(QStringLiteral("1"));
                     pictures.shoot(&e.filterDialog(), QStringLiteral("05-zone-filter.png"));
                     e.filterDialog().btOK->click();
                 });
                 e.BitBtn2->click();
                 inAdvanced(e, [&pictures](TfrmPrizeAdvancedEdit& a) {
                     a.PageControl1->setCurrentIndex(1);
                     a.ComboBox2->setEditText(QStringLiteral("A001"));
                     a.btAdd2Click();
                     pictures.shoot(&a, QStringLiteral("06-advanced-excluded.png"));
                     a.PageControl1->setCurrentIndex(0);
                 });
             }},
        };

        // The prize settings are behind the system password: a wrong one keeps them shut.
        settings().AdminPassword = QStringLiteral("8642");
        // Answers the password window that the next key press opens. If the password is refused, a
        // message box comes up: 600 ms after OK it is rejected and its text reported. 300 ms
        // later, Cancel closes the password window if it is still visible, so the key press can
        // return.
        const auto answerPassword = [](const QString& typed) {
            whenModal([typed] {
                auto* password = qobject_cast<TfrmInputPassword*>(QApplication::activeModalWidget());
                if (!password)
                    return;
                // A refusal comes as a message box over the password window: close it, then
                // give up.
                QTimer::singleShot(600, [password] {
                    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                        say(QStringLiteral("refused: ") + box->text());
                        box->reject();
                    }
                    QTimer::singleShot(300, [password] {
                        if (password->isVisible())
                            password->btCancel->click();
                    });
                });
                password->Edit1->setText(typed);
                password->btOK->click();
            });
        };
        answerPassword(QStringLiteral("1111"));
        press(XKeyboard::Key::CtrlX);
        run(1500);
        // The setup window counts as opened if it is either the active modal window or any child
        // of the main window.
        const bool shutOut = !qobject_cast<TfrmSetup*>(QApplication::activeModalWidget())
                             && window.findChild<TfrmSetup*>() == nullptr;
        if (!checks.expect(shutOut, QStringLiteral("a wrong system password keeps the prize settings shut")))
            return 1;
        answerPassword(QStringLiteral("8642"));

        bool setupOpened = false;
        // Fires after the 300 ms password answer has let the setup window open. If no setup window
        // is active, setupOpened stays false and the check below fails.
        QTimer::singleShot(1200, [&] {
            auto* setup = qobject_cast<TfrmSetup*>(QApplication::activeModalWidget());
            if (!setup)
                return;
            setupOpened = true;
            setup->PageControl1->setCurrentIndex(1);
            TPrizePage& page = *setup->prizePage;
            // The prize editor is looked up once and reused for each New click. Each click returns
            // only after the scheduled typePrize has pressed OK.
            auto* editor = window.findChild<TfrmPrizeEdit*>();
            for (const PrizeScript& p : script) {
                // `p` is captured by reference; it names an element of `script`, which lives for
                // the whole run.
                whenModal([&, editor] {
                    typePrize(*editor, p);
                    if (p.name == QStringLiteral("二等奖"))
                        pictures.shoot(editor, QStringLiteral("02-prize-dialog.png"));
                    editor->btOK->click();
                });
                page.btNew->click();
            }
            pictures.shoot(setup, QStringLiteral("01-prize-page.png"));
            setup->btOK->click();
        });
        press(XKeyboard::Key::CtrlX);   // "系统选项设置"
        // Two seconds cover the 1200 ms timer and the whole scripted setup.
        run(2000);
        if (!checks.expect(setupOpened, QStringLiteral("Ctrl+X opened the prize settings")))
            return 1;
        say(QStringLiteral("prizes defined: %1").arg(module.prizes().size()));

        // Space through every round; Escape closes the credits, Ctrl+O opens the task again.
        TSceneObject& scene = window.scene();
        press(XKeyboard::Key::CtrlO);
        run(800);
        pictures.shoot(nullptr, QStringLiteral("07-ready.png"));
        // Credits shown while every prize is finished ends the draw; other credits are closed with
        // Escape. A hidden scene is reopened with Ctrl+O; otherwise Space starts or stops a roll.
        // The 200-stroke cap bounds the loop if the draw never finishes.
        while (strokes < 200) {
            if (scene.winnerWindowVisible()) {
                if (scene.engine().allFinished())
                    break;
                press(XKeyboard::Key::Escape);
            } else if (!scene.sceneShown()) {
                press(XKeyboard::Key::CtrlO);
            } else {
                press(XKeyboard::Key::Space);
            }
            run(scene.state() == DrawState::Rolling ? 300 : 150);
        }
        run(500);
        // Closes the credits that ended the last round.
        press(XKeyboard::Key::Escape);
        run(500);

        // A temporary prize during the draw: drawn at once.
        whenModal([&] {
            // The editor here is the modal window opened by Ctrl+T below. If something else is on
            // top, nothing is typed and the temporary-prize check fails.
            auto* editor = qobject_cast<TfrmPrizeEdit*>(QApplication::activeModalWidget());
            if (!editor)
                return;
            typePrize(*editor, {QStringLiteral("加奖"), 1, 1, QStringLiteral("[默认图片].png"), {}});
            pictures.shoot(editor, QStringLiteral("08-temporary-prize.png"));
            editor->btOK->click();
        });
        press(XKeyboard::Key::CtrlT);   // "增加临时奖项"
        run(800);
        // The temporary prize is appended after the three scripted ones, so its index is 3 when
        // those were all defined.
        const int tempIndex = module.prizes().size() - 1;
        // Read before Space, so it records whether Ctrl+T alone selected the new prize and showed
        // the scene.
        const bool tempSelected = scene.engine().prizeIndex() == tempIndex && scene.sceneShown();
        press(XKeyboard::Key::Space);
        run(1200);
        pictures.shoot(nullptr, QStringLiteral("09-temporary-rolling.png"));
        press(XKeyboard::Key::Space);
        run(1500);
        pictures.shoot(nullptr, QStringLiteral("10-temporary-drawn.png"));

        // Prize ids follow the script order: 0 is 一等奖, 1 is 二等奖 (read by round), 2 is 三等奖.
        const QStringList first = winnersOf(0), second1 = winnersOf(1, 1), second2 = winnersOf(1, 2),
                          third = winnersOf(2), temporary = winnersOf(tempIndex);
        say(QStringLiteral("一等奖: %1").arg(first.join(' ')));
        say(QStringLiteral("二等奖 round 1: %1; round 2: %2").arg(second1.join(' '), second2.join(' ')));
        say(QStringLiteral("三等奖: %1").arg(third.join(' ')));
        say(QStringLiteral("加奖: %1").arg(temporary.join(' ')));
        say(QStringLiteral("%1 key strokes").arg(strokes));
        checks.expect(module.prizes().size() == 4, QStringLiteral("three prizes and the temporary one"));
        checks.expect(first == QStringList{QStringLiteral("B007")}, QStringLiteral("一等奖 went to the designated B007"));
        // filter keeps the numbers that contain the letter: two of two containing "B" means both
        // winners came from zone 2.
        checks.expect(second1.size() == 2 && second1.filter(QStringLiteral("B")).size() == 2,
                      QStringLiteral("二等奖 round 1 took its 2 winners from zone 2"));
        checks.expect(second2.size() == 2 && !second2.filter(QStringLiteral("A")).isEmpty(),
                      QStringLiteral("二等奖 round 2 took a winner from zone 1"));
        checks.expect(third.size() == 5 && third.filter(QStringLiteral("A")).size() == 5
                          && !third.contains(QStringLiteral("A001")),
                      QStringLiteral("三等奖 drew 5 from zone 1 without the excluded A001"));
        checks.expect(tempSelected && temporary.size() == 1, QStringLiteral("the temporary prize was selected and drawn"));
        shell.shutDown();
        // Exits with 1 if any check failed or any picture was not saved.
        return checks.ok() && pictures.ok() ? 0 : 1;
    });
}
