#pragma once

#include <QString>

class Database;
struct WinnerFilter;

// The list manager's table exports (and sortivoctl's), by the file's extension:
// ".xls", ".xlsx" or ".txt". Both throw FileError or DbError; the file is replaced only
// when complete.
namespace WinnerExport {

// The filter's winners without the void ones.
void exportWinners(Database& db, const WinnerFilter& filter, const QString& fileName);
// Every participant who has not won.
void exportNonWinners(Database& db, const QString& fileName);

} // namespace WinnerExport
