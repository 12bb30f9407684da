#pragma once

#include "core/PrizeFile.h"

class Database;
class RandomSource;
class TIniFileEx;

// The demonstration task offered on a first run: three prizes and, when no participant
// exists yet, 30 participants with random six-digit numbers in list 1.
namespace SampleTask {

// Fills the empty prize table and saves it (IniError when the file cannot be written),
// then adds the participants in one transaction (DbError).
void create(TPrizeTable& prizes, TIniFileEx& prizeStore, Database& db, RandomSource& random);

} // namespace SampleTask
