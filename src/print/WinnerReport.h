#pragma once

#include "print/Report.h"

#include <QDateTime>
#include <QList>
#include <QString>

class Database;

// One printed winner: the cells of the fixed winner report.
struct WinnerReportRow {
    QString dateTime;
    QString prize;    // the prize, with its item name in brackets when it has one
    QString batch;
    QString winner;   // number (with "(补抽)" for an added draw) and memo
    QString fingerprint;   // the round's audit fingerprint; empty without a trail
};

// Which winners the report holds. Void winners are always included.
struct WinnerReportSelection {
    // 0: the last recorded round; 1: the prize of the last recorded winner; 2: all.
    int mode = 2;
    QString prize;    // when not empty: only the winners of this prize name
};

// The winners of the selection in prize order, then in the order they were drawn.
// Throws DbError.
QList<WinnerReportRow> loadWinnerReportRows(Database& db, const WinnerReportSelection& selection);

// The fixed winner report: title "中奖名单", the print time and the page number, then
// 序号, 中奖时间, 奖项名称, 批次, 中奖者 and an empty 备注 column for a signature; when
// a row has an audit fingerprint, a 指纹 column before 备注 (taken from 中奖者's width).
Report buildWinnerReport(QList<WinnerReportRow> rows, const QDateTime& printedAt);
