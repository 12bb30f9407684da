/*
 * Keeps (class, path) pairs oldest first: Record moves a re-recorded class to the newest end and
 * trims the oldest past MaxEntries, while the lookups scan the list linearly.
 */
#include "inspector/DFPathHistory.h"

#include <QStringList>

void TDFPathHistory::Record(const QString& className, const QString& path)
{
    for (int i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].first == className) {
            // Dropping the old entry before appending makes a re-recorded class count as newest
            // instead of keeping its old place.
            m_entries.removeAt(i);
            break;
        }
    m_entries.append({className, path});
    // A 21st new class evicts the first, oldest entry.
    while (m_entries.size() > MaxEntries)
        m_entries.removeFirst();
}

QString TDFPathHistory::PathFor(const QString& className) const
{
    for (const auto& entry : m_entries)
        if (entry.first == className)
            return entry.second;
    return {};
}

QStringList TDFPathHistory::NewestFirst() const
{
    QStringList paths;
    for (auto it = m_entries.crbegin(); it != m_entries.crend(); ++it)
        paths << it->second;
    return paths;
}

QStringList TDFPathHistory::Classes() const
{
    QStringList classes;
    for (const auto& entry : m_entries)
        classes << entry.first;
    return classes;
}
