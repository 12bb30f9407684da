#pragma once

#include <QApplication>
#include <QString>

#include <exception>
#include <functional>

// The program's application object. An exception that escapes an event handler is
// caught where the event is dispatched, instead of ending the program unsaved: the
// event is dropped and the fault handler runs with the exception's text. A fault that
// escapes while the handler runs (or its message box is up) is only logged, so one
// fault gives one message.
class ShellApplication final : public QApplication {
    Q_OBJECT
public:
    ShellApplication(int& argc, char** argv);

    // Without a handler a fault is only logged on the console.
    void setFaultHandler(std::function<void(const QString& message)> handler);

    bool notify(QObject* receiver, QEvent* event) override;

    // The text of a caught exception: the program's own errors give their message.
    static QString faultText(const std::exception_ptr& fault);
    // What the operator is told after a fault, and whether the task's files were saved.
    static QString faultReport(const QString& faultText, bool saved);

private:
    void handleFault(const std::exception_ptr& fault);

    std::function<void(const QString&)> m_faultHandler;
    bool m_handlingFault = false;
};

// Runs `end` on the event loop when SIGTERM, SIGINT or SIGHUP arrives (a session
// logout, a service stop, Ctrl+C on the console). Call once; later calls do nothing.
void onTerminationSignals(std::function<void()> end);
