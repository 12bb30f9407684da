#pragma once

#include <QList>

class Database;

// Voiding winners (and taking a void back). One transaction: the rows' marks and, when
// the task keeps an audit trail, one record per round naming the winners that changed,
// so a replay can tell a void made here from a mark set behind the program's back.
namespace WinnerVoids {

// Marks the winner rows `ids` void (or valid again); rows already so are left alone.
// Returns how many changed. Throws DbError (then nothing changed).
int mark(Database& db, const QList<qint64>& ids, bool voided);

} // namespace WinnerVoids
