#include "menus/DialogFilter.h"

#include <QRegularExpression>

QString FileFilter::nameFilter() const
{
    // Qt takes the last parenthesised part as the patterns; one written the other way
    // ("(*.xls;*.txt)") would be read as a single pattern.
    static const QRegularExpression ownPatterns(QStringLiteral("\\s*\\([^()]*\\*[^()]*\\)$"));
    QString text = description;
    text.remove(ownPatterns);
    // "*.*" means every file here; to Qt it would mean names with a dot only.
    QStringList qtPatterns = patterns;
    for (QString& pattern : qtPatterns)
        if (pattern == QLatin1String("*.*"))
            pattern = QStringLiteral("*");
    return text + QLatin1Char('(') + qtPatterns.join(QLatin1Char(' ')) + QLatin1Char(')');
}

QString FileFilter::extension() const
{
    const QString first = patterns.value(0);
    if (!first.startsWith(QLatin1String("*.")))
        return {};
    const QString suffix = first.mid(2);
    if (suffix.isEmpty() || suffix.contains(QRegularExpression(QStringLiteral("[*?\\[\\]]"))))
        return {};
    return suffix;
}

QList<FileFilter> ParseFileFilter(const QString& filter)
{
    QList<FileFilter> filters;
    const QStringList parts = filter.split(QLatin1Char('|'));
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns;
        for (const QString& pattern : parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts))
            if (!pattern.trimmed().isEmpty())
                patterns << pattern.trimmed();
        if (!patterns.isEmpty())
            filters.append({parts[i], patterns});
    }
    return filters;
}
