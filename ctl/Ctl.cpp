/*
 * Parses the command line and dispatches to the command table. runCtl strips leading --app
 * options, handles help, finds the command by name and builds a CtlRun with the absolute
 * application folder. It turns each known error type thrown by the command into one line on err
 * with exit status 1. CtlArgs splits one command's arguments into positionals, valued options and
 * flags against the sets that command declares. openTask maps task-loading errors into CtlError.
 */
#include "ctl/Ctl.h"

#include "core/FileError.h"
#include "core/IniError.h"
#include "core/TaskStores.h"
#include "db/DbError.h"

#include <QDir>

// Any argument not starting with "--", and a bare "--" itself, is a positional, so there is no
// end-of-options marker. A name in both sets acts as a flag, because flags are checked first.
// Example: ["a.txt","--list","X","--align"], with --list valued and --align a flag, gives
// positionals [a.txt], value X for --list and flag --align.
CtlArgs::CtlArgs(const QStringList& args, const std::set<QString>& valueOptions,
                 const std::set<QString>& flags)
{
    for (int i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        if (!arg.startsWith(QStringLiteral("--")) || arg == QStringLiteral("--")) {
            m_positionals << arg;
            continue;
        }
        if (flags.count(arg)) {
            m_flags.insert(arg);
        } else if (valueOptions.count(arg)) {
            if (i + 1 >= args.size())
                throw CtlError(QStringLiteral("%1 needs a value").arg(arg));
            // Takes the next argument as the value even when it starts with "--". A repeated
            // option keeps its last value.
            m_values[arg] = args[++i];
        } else {
            throw CtlError(QStringLiteral("unknown option %1").arg(arg));
        }
    }
}

QString CtlArgs::positional(int index, const QString& what) const
{
    if (index >= m_positionals.size())
        throw CtlError(QStringLiteral("missing %1").arg(what));
    return m_positionals[index];
}

QString CtlArgs::value(const QString& name, const QString& fallback) const
{
    const auto it = m_values.find(name);
    return it == m_values.end() ? fallback : it->second;
}

std::unique_ptr<TaskStores> openTask(const CtlRun& run)
{
    try {
        return std::make_unique<TaskStores>(run.folders);
    } catch (const IniError& e) {
        throw CtlError(e.message());
    } catch (const FileError& e) {
        throw CtlError(e.message());
    } catch (const DbError& e) {
        throw CtlError(e.message());
    }
}

namespace {

void printHelp(QTextStream& out)
{
    out << "usage: sortivoctl [--app DIR] COMMAND [ARGS]\n"
           "Works on the application folder of the executable, or on DIR.\n\ncommands:\n";
    for (const CtlCommand& c : ctlCommands())
        out << "  " << c.name << ' ' << c.usage << "\n      " << c.summary << '\n';
}

} // namespace

int runCtl(const QStringList& args, const QString& defaultApp, QTextStream& out, QTextStream& err)
{
    QStringList rest = args;
    QString app = defaultApp;
    // Several --app options may precede the command, and the last one wins. An --app after the
    // command name goes to the command, which rejects it as unknown.
    while (!rest.isEmpty() && rest.front() == QStringLiteral("--app")) {
        if (rest.size() < 2) {
            err << "sortivoctl: --app needs a folder\n";
            return 2;
        }
        app = rest[1];
        rest.remove(0, 2);
    }
    if (rest.isEmpty() || rest.front() == QStringLiteral("--help") || rest.front() == QStringLiteral("-h")) {
        printHelp(out);
        // Status 2 marks a usage problem: no command at all prints help and returns 2, while an
        // explicit --help or -h returns 0.
        return rest.isEmpty() ? 2 : 0;
    }
    const QString name = rest.takeFirst();
    for (const CtlCommand& command : ctlCommands()) {
        if (name != QLatin1String(command.name))
            continue;
        // --help anywhere after the command name prints that command's usage instead of running
        // it, even where it stands as an option's value.
        if (rest.contains(QStringLiteral("--help"))) {
            out << "usage: sortivoctl " << command.name << ' ' << command.usage << '\n'
                << command.summary << '\n';
            return 0;
        }
        // AppFolders always receives an absolute path ending in '/', whatever form --app or the
        // default took.
        QString folder = QDir(app).absolutePath();
        if (!folder.endsWith(QLatin1Char('/')))
            folder += QLatin1Char('/');
        CtlRun run{AppFolders(folder), rest, out, err};
        try {
            return command.run(run);
        } catch (const CtlError& e) {
            err << "sortivoctl " << command.name << ": " << e.message() << '\n';
        } catch (const DbError& e) {
            err << "sortivoctl " << command.name << ": " << e.message() << '\n';
        } catch (const IniError& e) {
            err << "sortivoctl " << command.name << ": " << e.message() << '\n';
        } catch (const FileError& e) {
            err << "sortivoctl " << command.name << ": " << e.message() << '\n';
        }
        // Reached only after one of the four caught error types; any other exception propagates
        // out of runCtl.
        return 1;
    }
    err << "sortivoctl: unknown command " << name << " (see --help)\n";
    return 2;
}
