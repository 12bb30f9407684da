/*
 * Builds a set of each line's key, case-folded, and answers membership by case-folding the queried
 * number the same way.
 */
#include "draw/NumberLookup.h"

#include "core/PrizeLines.h"

NumberLookup::NumberLookup(const QStringList& lines)
{
    m_keys.reserve(lines.size());
    for (const QString& line : lines)
        m_keys.insert(prizeLineKey(line).toCaseFolded());
}

bool NumberLookup::contains(const QString& number) const
{
    return !m_keys.isEmpty() && m_keys.contains(number.toCaseFolded());
}
