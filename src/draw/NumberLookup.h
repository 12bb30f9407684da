#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

// The numbers of a list of "number=value" lines (excluded list, designation index),
// looked up without case, as participant numbers are compared everywhere else.
class NumberLookup {
public:
    NumberLookup() = default;
    explicit NumberLookup(const QStringList& lines);

    bool isEmpty() const { return m_keys.isEmpty(); }
    bool contains(const QString& number) const;

private:
    QSet<QString> m_keys;
};
