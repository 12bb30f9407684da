// The program's application object: faults escaping event handlers, and termination
// signals ending the run without questions. Its own main() makes the application a
// ShellApplication.

#include "MainTestSupport.h"

#include "access/InputLockPassword.h"
#include "core/FileError.h"
#include "mainwin/ShellApplication.h"

#include <QTimer>

#include <csignal>
#include <stdexcept>

namespace {

ShellApplication& shellApp()
{
    return *static_cast<ShellApplication*>(QCoreApplication::instance());
}

// An object whose handler for user events throws what it is told to.
class Faulty final : public QObject {
public:
    std::function<void()> onEvent;
    int handled = 0;

    bool event(QEvent* e) override
    {
        if (e->type() != QEvent::User)
            return QObject::event(e);
        ++handled;
        if (onEvent)
            onEvent();
        return true;
    }
};

class ShellApplicationTest : public ::testing::Test {
protected:
    QStringList faults;

    void SetUp() override
    {
        shellApp().setFaultHandler([this](const QString& text) { faults << text; });
    }
    void TearDown() override { shellApp().setFaultHandler(nullptr); }

    static void deliver(Faulty& target)
    {
        QEvent event(QEvent::User);
        QCoreApplication::sendEvent(&target, &event);
    }
};

TEST_F(ShellApplicationTest, AFaultInAHandlerIsReportedOnceAndTheProgramCarriesOn)
{
    struct Case {
        const char* what;
        std::function<void()> thrower;
        QString text;
    };
    const Case cases[] = {
        {"program error", [] { throw FileError(QStringLiteral("文件“a.png”无法打开")); },
         QStringLiteral("文件“a.png”无法打开")},
        {"standard error", [] { throw std::out_of_range("index 7"); }, QStringLiteral("index 7")},
        {"anything else", [] { throw 42; }, QStringLiteral("未知错误")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        faults.clear();
        Faulty target;
        target.onEvent = c.thrower;
        deliver(target);
        EXPECT_EQ(faults, QStringList{c.text});
        // The next event is handled as usual.
        target.onEvent = nullptr;
        deliver(target);
        EXPECT_EQ(target.handled, 2);
        EXPECT_EQ(faults.size(), 1);
    }
}

TEST_F(ShellApplicationTest, FaultsWhileTheFirstIsReportedGiveNoFurtherMessages)
{
    Faulty ticking;   // stands for a timer firing inside the report's message box
    ticking.onEvent = [] { throw std::runtime_error("again"); };
    int reports = 0;
    shellApp().setFaultHandler([&](const QString&) {
        ++reports;
        deliver(ticking);
        deliver(ticking);
    });
    Faulty target;
    target.onEvent = [] { throw std::runtime_error("first"); };
    deliver(target);
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(ticking.handled, 2);
    // A later fault is reported again.
    deliver(target);
    EXPECT_EQ(reports, 2);
}

TEST(ShellApplicationText, ReportSaysWhetherTheFilesWereSaved)
{
    EXPECT_EQ(ShellApplication::faultReport(QStringLiteral("坏了"), true),
              QStringLiteral("程序运行出错：坏了\n\n奖项和设置已保存，已记录的中奖结果不受影响。"));
    EXPECT_EQ(ShellApplication::faultReport(QStringLiteral("坏了"), false),
              QStringLiteral("程序运行出错：坏了\n\n奖项和设置未能保存！"));
}

// ---- Termination signals ------------------------------------------------------------

class TerminationTest : public MainWindowFixture {
protected:
    // Runs the application's loop with `during` inside it, a SIGTERM once it runs; the
    // loop's exit code, or -1 when the signal did not end it within a generous bound.
    int runUntilSignalled(std::function<void()> during)
    {
        static bool installed = false;
        if (!installed) {
            onTerminationSignals([this] { current->endSession(); });
            installed = true;
        }
        current = window.get();
        QTimer::singleShot(0, [during = std::move(during)] {
            QTimer::singleShot(0, [] { std::raise(SIGTERM); });
            if (during)
                during();
        });
        QTimer bound;
        bound.setSingleShot(true);
        QObject::connect(&bound, &QTimer::timeout, [] { QCoreApplication::exit(-1); });
        bound.start(30000);
        return QApplication::exec();
    }

    static inline TfrmMain* current = nullptr;
};

TEST_F(TerminationTest, SignalEndsTheRunWithoutAskingTheExitPassword)
{
    settings.ExitAuthenticate = true;
    start();
    EXPECT_EQ(runUntilSignalled(nullptr), 0);
    EXPECT_EQ(access.passwordQuestions, 0);
    EXPECT_TRUE(window->endingSession());
}

TEST_F(TerminationTest, SignalEndsTheRunWhileTheScreenIsLocked)
{
    start();
    TfrmInputLockPassword lock(prompts);
    bool lockReturned = false;
    EXPECT_EQ(runUntilSignalled([&] {
                  lock.exec();
                  lockReturned = true;
              }),
              0);
    EXPECT_TRUE(lockReturned);
    EXPECT_TRUE(prompts.calls.isEmpty()) << prompts.calls.join('|').toStdString();
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    ShellApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
