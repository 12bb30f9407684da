/*
 * Turns a NumberGeneration's range into formatted list numbers and inserts them into Users for one
 * group. format builds the prefix, the optionally zero-padded number and the suffix, and excludes
 * filters numbers by their last digit or by a contained text. check rejects a single-number or
 * reversed range before anything is written. generateNumbers inserts each kept number with one
 * prepared statement inside one transaction, and returns without committing on the first duplicate
 * or on a cancel from the progress callback.
 */
#include "lists/NumberGenerator.h"

#include "db/Database.h"
#include "db/Statement.h"

#include <algorithm>

QString NumberGeneration::format(qint64 n) const
{
    // QString::arg pads with '0' up to `width` characters but never cuts a longer number: n=123
    // with width 5 gives "00123", and with width 2 gives "123".
    const QString body = fixedWidth ? QStringLiteral("%1").arg(n, width, 10, QLatin1Char('0'))
                                    : QString::number(n);
    return prefix + body + suffix;
}

bool NumberGeneration::excludes(qint64 n) const
{
    if (exclusion.isEmpty())
        return false;
    const QString s = QString::number(n);
    if (exclusionMode == ExcludeLastDigits) {
        const QString list = QLatin1Char(',') + exclusion + QLatin1Char(',');
        // Wrapping both the list and the last digit in commas matches whole entries only: with
        // exclusion "4,17", n=27 tests ",7," against ",4,17," and finds nothing, while n=34 finds
        // ",4,".
        return list.contains(QLatin1Char(',') + s.right(1) + QLatin1Char(','));
    }
    // Contained-text mode: exclusion "13" leaves out 13, 113 and 1300.
    return s.contains(exclusion);
}

QString NumberGeneration::preview() const
{
    return format(start) + QStringLiteral(" - ") + format(end);
}

int NumberGeneration::widenedWidth() const
{
    const int needed = int(QString::number(end).size());
    // Example: end=12345 needs 5 digits, so width 3 with fixed width on gives 5, while width 8
    // stays 8.
    return fixedWidth && needed > width ? needed : width;
}

QString NumberGeneration::check() const
{
    if (start == end)
        return GenerationTexts::kStartEqualsEnd;
    if (end < start)
        return GenerationTexts::kStartAboveEnd;
    return {};
}

bool exclusionKeyAccepted(const QString& text, bool allSelected, QChar key)
{
    if (key == QLatin1Char('\b') || key == QLatin1Char('\r') || key == QLatin1Char('\n')
        || key == QLatin1Char(' '))
        return true;
    // Typing over an all-selected text replaces it, so the key is judged as if the field were
    // empty; a comma is then refused.
    const QString current = allSelected ? QString() : text;
    const bool endsInDigit = !current.isEmpty() && current.back().isDigit();
    if (key >= QLatin1Char('0') && key <= QLatin1Char('9'))
        return !endsInDigit;
    if (key == QLatin1Char(','))
        return endsInDigit;
    return false;
}

QString duplicateNumberMessage(const QString& number)
{
    return QStringLiteral("抽奖名单已存在记录\"%1\"，不能重复！").arg(number);
}

GenerationResult generateNumbers(Database& db, int groupId, const NumberGeneration& settings,
                                 const std::function<bool(qint64, qint64)>& progress)
{
    GenerationResult result;
    if (!settings.check().isEmpty())
        return result;
    const qint64 total = settings.end - settings.start + 1;
    // Progress is reported when n is a multiple of `step`. For end=5000, step is 50; for any end
    // below 200, the integer division yields 0 or 1, and max makes it 1.
    const qint64 step = std::max<qint64>(1, settings.end / 100);
    Transaction transaction = db.transaction();
    Statement insert = db.prepare(QStringLiteral(
        "INSERT OR IGNORE INTO Users (Number, Group_ID) VALUES (?1, ?2)"));
    // Group_ID is bound once before the loop; only the number is rebound for each row.
    insert.bind(2, groupId);
    qint64 appended = 0;
    for (qint64 n = settings.start; n <= settings.end; ++n) {
        if (!settings.excludes(n)) {
            const QString number = settings.format(n);
            insert.bind(1, number);
            insert.run();
            insert.reset();
            // A changes() count of 0 after INSERT OR IGNORE means the row was ignored, which is
            // taken as the number already existing.
            if (db.changes() == 0) {
                // Rolled back with the transaction: the list stays as it was.
                result.error = duplicateNumberMessage(number);
                return result;
            }
            ++appended;
        }
        // The done count is n - start + 1, so excluded numbers count too. A false return ends the
        // call before commit is reached.
        if (progress && n % step == 0 && !progress(n - settings.start + 1, total)) {
            result.cancelled = true;
            return result;
        }
    }
    transaction.commit();
    result.appended = appended;
    return result;
}
