/*
 * Catches exceptions that escape event dispatch and hands their text to a single fault handler,
 * and builds the fault text and report. On Unix, termination signals become a call on the event
 * loop through a socket pair.
 */
#include "mainwin/ShellApplication.h"

#include <QSocketNotifier>

#include <cstdio>
#include <stdexcept>

ShellApplication::ShellApplication(int& argc, char** argv) : QApplication(argc, argv) {}

void ShellApplication::setFaultHandler(std::function<void(const QString&)> handler)
{
    m_faultHandler = std::move(handler);
}

bool ShellApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        handleFault(std::current_exception());
    }
    // Reached only after a caught exception; the event counts as unhandled.
    return false;
}

void ShellApplication::handleFault(const std::exception_ptr& fault)
{
    // Logged before anything else, so a fault still shows with no handler set or during re-entry.
    const QString text = faultText(fault);
    std::fprintf(stderr, "%s\n", text.toUtf8().constData());
    if (m_handlingFault || !m_faultHandler)
        return;
    // While set, a fault raised inside the handler, such as from an event dispatched under its
    // message box, is only logged.
    m_handlingFault = true;
    try {
        m_faultHandler(text);
    } catch (...) {
        // A throwing handler is logged too, so the flag always resets.
        std::fprintf(stderr, "%s\n", faultText(std::current_exception()).toUtf8().constData());
    }
    m_handlingFault = false;
}

QString ShellApplication::faultText(const std::exception_ptr& fault)
{
    try {
        std::rethrow_exception(fault);
    } catch (const std::exception& e) {
        // The program's errors carry their message in UTF-8.
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("未知错误");
    }
}

QString ShellApplication::faultReport(const QString& text, bool saved)
{
    return QStringLiteral("程序运行出错：%1\n\n%2")
        .arg(text, saved ? QStringLiteral("奖项和设置已保存，已记录的中奖结果不受影响。")
                         : QStringLiteral("奖项和设置未能保存！"));
}

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int g_signalPipe[2] = {-1, -1};

void onSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(g_signalPipe[1], &byte, 1);
}

} // namespace

void onTerminationSignals(std::function<void()> end)
{
    // An existing pair or a failed socketpair returns early; after a failure no signal gets a
    // handler.
    if (g_signalPipe[0] >= 0 || ::socketpair(AF_UNIX, SOCK_STREAM, 0, g_signalPipe) != 0)
        return;
    // Only a byte is written in the handler; the rest happens on the event loop.
    auto* notifier = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, [end = std::move(end)] {
        char byte;
        // Each activation consumes one byte, so signals arriving close together each run end.
        [[maybe_unused]] const ssize_t n = ::read(g_signalPipe[0], &byte, 1);
        end();
    });
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int sig : {SIGTERM, SIGINT, SIGHUP})
        sigaction(sig, &action, nullptr);
}
#else
void onTerminationSignals(std::function<void()>) {}
#endif
