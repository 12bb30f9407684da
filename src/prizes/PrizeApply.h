#pragma once

#include "prizes/PrizeRows.h"

class Database;
class Prompts;
class TIniFileEx;

// Everything a change of the prize table touches.
struct PrizeTableTarget {
    TPrizeTable& prizes;
    TIniFileEx& store;               // "prizes.cfg"
    Database& db;                    // its Winners follow their prizes
    QStringList& designationIndex;   // every prize's designated lines together
    Prompts& prompts;
};

// Turns the page's rows into the prize table and writes the prize file. Refused, with
// a prompt and nothing changed, when a number is designated by two prizes or when a
// prize that already has winners was deleted. Winners are stored with their prize's
// position and name: when a prize with winners moved or was renamed, its winner rows
// are rewritten in one transaction that commits only once the prize file is written.
// Throws IniError or DbError when a file cannot be written; nothing is changed then.
bool applyPrizeRows(const PrizeRows& rows, PrizeTableTarget target);

// Appends one prize to the table and writes the prize file (the temporary prize).
// Throws IniError; the table is left as it was then.
void appendPrize(const TPrize& prize, PrizeTableTarget target);
