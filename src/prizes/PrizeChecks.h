#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// What the prize dialog checks before it closes with OK.

enum class PrizeField { Name, GroupName, Total, EachDraw, Picture, DesignatedList };

// A refused value: a balloon of `kind` (0 information, 2 error) at the field, or a
// prompt when the field is the designated list.
struct PrizeCheckFailure {
    PrizeField field;
    int kind = 0;
    QString text;

    bool operator==(const PrizeCheckFailure&) const = default;
};

struct PrizeEditValues {
    QString name;
    QStringList otherNames;     // the names of every other prize
    bool listChosen = true;
    int total = 0;
    int eachDraw = 0;           // 0 when not given
    QString picture;            // file name in the prize picture folder, may be empty
    QString prizeFolder;        // ends in '/'
    QStringList designated;     // "number=round" lines
};

// The first failing check, in the order the operator meets them; nothing when the
// values can be taken.
std::optional<PrizeCheckFailure> checkPrizeEdit(const PrizeEditValues& values);

// A file name alone: no folder part, no drive, not "." or "..". Typed picture names
// must be one, so that they stay inside the prize picture folder.
bool isBareFileName(const QString& name);

// No more designated winners than quotas, and no round with more than it draws.
bool designatedWinnersFit(const QStringList& designated, int total, int eachDraw);
