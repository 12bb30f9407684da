#pragma once

#include "core/AppFolders.h"

#include <QString>
#include <QStringList>
#include <QTextStream>

#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <vector>

class TaskStores;

// A failure of one command: one line for the user, naming the file, sheet, row and
// cause where they are known. The command exits non-zero.
class CtlError : public std::runtime_error {
public:
    explicit CtlError(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

// A command's arguments: positionals in order, "--name value" options and "--flag"
// switches. Which names take a value is the command's own declaration.
class CtlArgs {
public:
    // Throws CtlError for an option that is not declared or lacks its value.
    CtlArgs(const QStringList& args, const std::set<QString>& valueOptions,
            const std::set<QString>& flags);

    const QStringList& positionals() const { return m_positionals; }
    // The positional at index; throws CtlError naming `what` when it is missing.
    QString positional(int index, const QString& what) const;
    bool has(const QString& name) const { return m_values.count(name) || m_flags.count(name); }
    QString value(const QString& name, const QString& fallback = QString()) const;

private:
    QStringList m_positionals;
    std::map<QString, QString> m_values;
    std::set<QString> m_flags;
};

// One run of one command.
struct CtlRun {
    AppFolders folders;
    QStringList args;       // after the command name
    QTextStream& out;
    QTextStream& err;
};

// Opens the task of the run's application folder (settings, prizes, database) the way
// the program does. Throws CtlError with the program's message when it cannot.
std::unique_ptr<TaskStores> openTask(const CtlRun& run);

struct CtlCommand {
    const char* name;
    const char* usage;      // the arguments, after the name
    const char* summary;    // one line
    int (*run)(CtlRun& run);
};

// Every command, in the order --help lists them.
const std::vector<CtlCommand>& ctlCommands();

// The whole program: "[--app DIR] COMMAND ARGS..." or "--help". The application folder
// is `defaultApp` unless --app names another. Returns the exit status.
int runCtl(const QStringList& args, const QString& defaultApp, QTextStream& out, QTextStream& err);
