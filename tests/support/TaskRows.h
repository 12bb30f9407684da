#pragma once

// Rows the scene and main-window tests put in, or count in, a real draw database.

#include "db/Database.h"
#include "db/Statement.h"
#include "db/Transaction.h"

#include <QString>

namespace TaskRows {

// Participants "N001", "N002", ... in the default list, in one transaction.
inline void addUsers(Database& db, int count)
{
    Transaction t = db.transaction();
    Statement insert = db.prepare(QStringLiteral("INSERT INTO Users (Number, Group_ID) VALUES (:n, 1)"));
    for (int i = 1; i <= count; ++i) {
        insert.bind(":n", QStringLiteral("N%1").arg(i, 3, 10, QLatin1Char('0')));
        insert.run();
        insert.reset();
    }
    t.commit();
}

// Every winner row of a prize, void ones included.
inline int winnerCount(Database& db, int prizeId)
{
    Statement q = db.prepare(QStringLiteral("SELECT COUNT(*) FROM Winners WHERE PrizeID = :p"));
    q.bind(":p", prizeId);
    return q.step() ? q.columnInt(0) : -1;
}

} // namespace TaskRows
