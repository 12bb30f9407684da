#pragma once

#include <QList>
#include <QPair>
#include <QString>

// The selected row's path per inspected class, so that inspecting another object of
// a class selects the row last used for that class. Holds the newest 20 classes.
class TDFPathHistory {
public:
    static constexpr int MaxEntries = 20;

    // Records `path` for `className`, replacing an older entry for the same class.
    void Record(const QString& className, const QString& path);
    // The path recorded for a class; empty when none.
    QString PathFor(const QString& className) const;
    // The paths from the newest entry to the oldest.
    QStringList NewestFirst() const;
    int Count() const { return int(m_entries.size()); }
    QStringList Classes() const;

private:
    QList<QPair<QString, QString>> m_entries;   // oldest first
};
