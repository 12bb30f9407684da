#pragma once

#include "core/IniFilesEx.h"

#include <QList>
#include <QString>
#include <QStringList>

// One prize of the draw task. Its position in the prize table is its PrizeID.
struct TPrize {
    QString Name;        // section name in the prize file; unique among prizes
    QString PrizeName;   // what is won
    QString PictureName; // file in the prize-pictures folder
    int Total = 1;       // quotas (winners) of the prize
    int Accumul = 0;     // quotas drawn so far in normal draws
    int EachDraw = 0;    // quotas per round; the draw treats values below 1 as 1
    int FontSize = 0;    // rolling display font size; 0 = the general setting
    int Group_ID = 0;    // list the candidates come from; 0 = all lists
    QStringList DefaultList;    // designated winners, "number=round"
    QStringList ExcludeList;    // excluded participants, "number=0"
    QStringList DistributeList; // zone rules, see PrizeLines.h
    quint8 FilterComp = 0;      // zone filter operator 0-6
    QString FilterValue;        // its comma-separated or single whole number(s)
    quint8 ColsNumber = 0;      // rolling display columns; 0 = automatic
};

using TPrizeTable = QList<TPrize>;

// Replaces the table with the prizes of the store, one per section in file order, and
// rebuilds the designation index: every designated line of every prize, in prize order.
// Throws IniError naming both prizes when two section names differ only in letter case
// or in blanks at the ends (the store cannot keep them apart); the table is unchanged.
void loadPrizes(const TIniFileEx& store, TPrizeTable& prizes, QStringList& designationIndex);

// Rewrites the whole store from the table and writes its file. Throws IniError when the
// file cannot be written, or, before touching the store, when two prize names differ
// only in letter case or in blanks at the ends.
void savePrizes(TIniFileEx& store, const TPrizeTable& prizes);

// Writes the prize's drawn count ("Accumul") alone and writes the file. Throws IniError.
void storeDrawnCount(TIniFileEx& store, const TPrize& prize);

// Sets the drawn count to 0 in the prize and in the store; the caller writes the file.
void resetDrawnCount(TIniFileEx& store, TPrize& prize);
