#pragma once

#include <QDateTime>

class Database;
class Prompts;
class QObject;
class ReportPrinter;
struct TSettings;

// Prints the winner report without a dialog: the winners that AutoPrintMode selects
// (the last round, the last prize, or all), AutoPrintCopies copies, on the default
// printer. Without a printer, or when printing fails, a balloon at `printButton` says
// so and nothing is printed. Returns true when the report was printed. Throws DbError.
bool AutoPrintWinners(Database& db, const TSettings& settings, ReportPrinter& printer, Prompts& prompts,
                      QObject* printButton, const QDateTime& now);

// The main window's print command: without a printer a balloon at `printButton` asks
// for one; otherwise the winner report prints as AutoPrintWinners prints it.
bool PrintWinnersCommand(Database& db, const TSettings& settings, ReportPrinter& printer, Prompts& prompts,
                         QObject* printButton, const QDateTime& now);
