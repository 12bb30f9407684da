#pragma once

#include "core/AppFolders.h"
#include "core/PrizeFile.h"

class Clock;
class Database;
class KeyboardState;
class Prompts;
class RandomSource;
class TIniFileEx;
struct ShellState;
struct TDrawStatus;
struct TSettings;

// Everything the draw engine works on, handed in so that a test can run a whole task
// on its own files: the program passes its process-wide objects.
struct DrawContext {
    TSettings& settings;
    TPrizeTable& prizes;
    TIniFileEx& prizeStore;      // "prizes.cfg"
    Database& db;
    ShellState& shell;           // designation index, distribution picks, history lines
    TDrawStatus& status;         // what the scene variables show
    AppFolders folders;
    RandomSource& random;
    Clock& clock;
    KeyboardState& keyboard;
    Prompts& prompts;
};
