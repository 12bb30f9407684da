#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class Database;

// The participants a prize draws from: its list (0 = every list) narrowed by its zone
// filter, read straight from the database so that a million participants need no copy.
struct CandidateSource {
    int groupId = 0;
    int filterComp = 0;
    QString filterValue;

    bool operator==(const CandidateSource&) const = default;
};

// The candidate's number as stored, when `number` (compared without case) is among the
// candidates.
std::optional<QString> candidateNumber(Database& db, const CandidateSource& source, const QString& number);

// The first `limit` candidate numbers in record order, for a drop-down.
QStringList candidateNumbers(Database& db, const CandidateSource& source, int limit);

struct ListChoice {
    int groupId = 0;
    QString name;
};

// Every participant list in record order.
QList<ListChoice> participantLists(Database& db);
