/*
 * Reads and writes the prize table through an INI-style store. Each prize is one section named
 * after the prize. Its scalar fields are integer or text keys, and each of its three lists is one
 * text value of CR LF–ended lines. Loading and saving both check names for clashes before changing
 * anything, so a refused load leaves the table as it was and a refused save leaves the store as it
 * was. storeDrawnCount writes one key and then the file. resetDrawnCount changes one key and
 * leaves the file write to its caller.
 */
#include "core/PrizeFile.h"

#include <QDir>
#include <QHash>
#include <QRegularExpression>

namespace {

// Lists are stored as one value: each line ended by CR LF.
QString listText(const QStringList& lines)
{
    // Every line, the last included, gets its own CR LF, so {"a","b"} becomes "a\r\nb\r\n" and an
    // empty list becomes an empty text.
    QString text;
    for (const QString& line : lines)
        text += line + QStringLiteral("\r\n");
    return text;
}

QStringList listLines(const QString& text)
{
    // CR LF is tried before the lone CR, so it counts as one break and not two.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    // SkipEmptyParts drops the trailing empty part left by the last CR LF and also any blank line,
    // so "a\r\n\r\nb\r\n" reads back as {"a","b"}.
    return text.split(lineBreak, Qt::SkipEmptyParts);
}

// The key written alone by storeDrawnCount and resetDrawnCount; it must match the text loadPrizes
// and savePrizes use for the same field.
const QString kAccumul = QStringLiteral("Accumul");

// The store compares section names without case and trims them when it reads a file,
// so two prizes whose names differ only so would share one section: the second would
// vanish on the next save and every later PrizeID would shift.
QString sectionKey(const QString& name)
{
    // Example: " Gold" and "gold" both give "gold".
    return name.trimmed().toCaseFolded();
}

void refuseNameClash(const QStringList& names, const QString& fileName)
{
    // Maps each folded key to the first name that produced it, so the error can quote both
    // spellings.
    QHash<QString, QString> seen;
    for (const QString& name : names) {
        const auto found = seen.constFind(sectionKey(name));
        // Exact duplicates clash too, since they fold to the same key.
        if (found != seen.constEnd()) {
            throw IniError(QStringLiteral("奖项名称 \"%1\" 与 \"%2\" 仅大小写或首尾空格不同，"
                                          "在奖项文件 \"%3\" 中无法区分。请修改其中一个奖项的名称。")
                               .arg(*found, name, QDir::toNativeSeparators(fileName)));
        }
        seen.insert(sectionKey(name), name);
    }
}

} // namespace

void loadPrizes(const TIniFileEx& store, TPrizeTable& prizes, QStringList& designationIndex)
{
    const QStringList names = store.sections();
    // Checked before anything is cleared, so a throw leaves both the table and the designation
    // index as they were.
    refuseNameClash(names, store.fileName());
    prizes.clear();
    prizes.reserve(names.size());
    designationIndex.clear();
    for (const QString& name : names) {
        // The lambdas read from the current section; a missing key gives the default passed here,
        // e.g. a prize with no Total key gets 1 quota.
        const auto integer = [&](const char* key, int def) {
            return store.readInteger(name, QString::fromLatin1(key), def);
        };
        const auto text = [&](const char* key) {
            return store.readString(name, QString::fromLatin1(key), QString());
        };
        TPrize p;
        p.Name = name;
        p.PrizeName = text("PrizeName");
        p.PictureName = text("PictureName");
        p.Total = integer("Total", 1);
        p.Accumul = integer("Accumul", 0);
        p.EachDraw = integer("EachDraw", 0);
        p.FontSize = integer("FontSize", 0);
        p.Group_ID = integer("Group_ID", 0);
        p.DefaultList = listLines(text("DefaultList"));
        p.ExcludeList = listLines(text("ExcludeList"));
        p.DistributeList = listLines(text("DistributeList"));
        // Only the low 8 bits of the stored number survive the cast, e.g. 258 becomes 2.
        p.FilterComp = static_cast<quint8>(integer("FilterComp", 0));
        p.FilterValue = text("FilterValue");
        p.ColsNumber = static_cast<quint8>(integer("ColsNumber", 0));
        // Appended before the move so the prize's lines are still readable; the same line in two
        // prizes appears twice in the index.
        designationIndex += p.DefaultList;
        prizes.append(std::move(p));
    }
}

void savePrizes(TIniFileEx& store, const TPrizeTable& prizes)
{
    QStringList names;
    for (const TPrize& p : prizes)
        names << p.Name;
    // The clash check runs before clear(), so a refused table leaves the store with its old
    // content.
    refuseNameClash(names, store.fileName());
    // Clearing first drops the sections of prizes that were removed or renamed; the sections are
    // then written in table order.
    store.clear();
    for (const TPrize& p : prizes) {
        const auto integer = [&](const char* key, int value) {
            store.writeInteger(p.Name, QString::fromLatin1(key), value);
        };
        const auto text = [&](const char* key, const QString& value) {
            store.writeString(p.Name, QString::fromLatin1(key), value);
        };
        text("PrizeName", p.PrizeName);
        text("PictureName", p.PictureName);
        integer("Total", p.Total);
        integer("Accumul", p.Accumul);
        integer("EachDraw", p.EachDraw);
        integer("FontSize", p.FontSize);
        integer("Group_ID", p.Group_ID);
        // Lists go through listText, so a blank line in a list is lost on the next load.
        text("DefaultList", listText(p.DefaultList));
        text("ExcludeList", listText(p.ExcludeList));
        text("DistributeList", listText(p.DistributeList));
        integer("FilterComp", p.FilterComp);
        text("FilterValue", p.FilterValue);
        integer("ColsNumber", p.ColsNumber);
    }
    // Nothing reaches the file until this one call writes the whole rewritten store.
    store.updateFile();
}

void storeDrawnCount(TIniFileEx& store, const TPrize& prize)
{
    // Only the Accumul key of this section is overwritten; every other key in the store stays as
    // it is.
    store.writeInteger(prize.Name, kAccumul, prize.Accumul);
    store.updateFile();
}

void resetDrawnCount(TIniFileEx& store, TPrize& prize)
{
    // The file is not written here, so several prizes can be reset and then written out once.
    prize.Accumul = 0;
    store.writeInteger(prize.Name, kAccumul, 0);
}
