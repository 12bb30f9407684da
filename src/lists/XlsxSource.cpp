/*
 * Reads .xlsx workbooks as import sources by unpacking their zip parts with minizip and parsing
 * the XML with QXmlStreamReader. The constructor follows the package relationships to the workbook
 * part and lists its worksheets. It also loads the shared strings, and the styles that mark date
 * formats. Each readTable call reopens the zip, reads one sheet part, and feeds its cells to a
 * SourceTable. A Zip counts unpacked bytes against the budget passed to openXlsxSource, so the
 * constructor's reads share one budget and each readTable gets its own.
 */
#include "lists/CellText.h"
#include "lists/ImportSources.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <minizip/unzip.h>

#include <vector>

namespace {

const QString kDamaged = QStringLiteral("文件已损坏或不是 .xlsx 工作簿");

// The zip container of a workbook, counting every byte it unpacks against a budget.
class Zip {
public:
    // unzOpen64 returns null on failure; callers check isOpen before any other call.
    Zip(const QString& fileName, qint64 budget) : m_fileName(fileName), m_budget(budget)
    {
        m_zip = unzOpen64(QFile::encodeName(fileName).constData());
    }
    ~Zip()
    {
        if (m_zip)
            unzClose(m_zip);
    }
    Zip(const Zip&) = delete;
    Zip& operator=(const Zip&) = delete;

    bool isOpen() const { return m_zip != nullptr; }
    bool has(const QString& name) const
    {
        // Passing 2 asks minizip for a case-insensitive match of the entry name.
        return unzLocateFile(m_zip, name.toUtf8().constData(), 2) == UNZ_OK;
    }
    // The whole part; throws ImportError for a damaged, encrypted or oversized part.
    QByteArray read(const QString& name)
    {
        if (unzLocateFile(m_zip, name.toUtf8().constData(), 2) != UNZ_OK)
            fail(kDamaged);
        unz_file_info64 info{};
        if (unzGetCurrentFileInfo64(m_zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
            fail(kDamaged);
        // Bit 0 of the zip general-purpose flag marks an encrypted entry.
        if (info.flag & 1)
            fail(QStringLiteral("工作簿受密码保护，请先取消密码再导入"));
        if (unzOpenCurrentFile(m_zip) != UNZ_OK)
            fail(kDamaged);
        QByteArray data;
        // The stated size is only a hint: what counts is what actually comes out.
        if (info.uncompressed_size < quint64(m_budget - m_used))
            data.reserve(qsizetype(info.uncompressed_size));
        // The part is read in 64 KiB chunks. Each chunk is added to m_used before it is kept, so
        // an oversized part stops within one chunk of the budget, whatever size the header states.
        char buffer[65536];
        for (;;) {
            const int n = unzReadCurrentFile(m_zip, buffer, sizeof buffer);
            if (n < 0) {
                unzCloseCurrentFile(m_zip);
                fail(kDamaged);
            }
            if (n == 0)
                break;
            // m_used accumulates over every part this Zip reads. With a 100 MB budget, a 70 MB
            // shared-strings part followed by a 40 MB styles part fails partway through the
            // styles.
            m_used += n;
            if (m_used > m_budget) {
                unzCloseCurrentFile(m_zip);
                // m_budget >> 20 gives the budget in whole MB; 209715200 bytes shows as 200.
                fail(QStringLiteral("工作簿解压后超过 %1 MB，拒绝导入(可能是恶意的压缩文件)")
                         .arg(m_budget >> 20));
            }
            data.append(buffer, n);
        }
        if (unzCloseCurrentFile(m_zip) != UNZ_OK)
            fail(kDamaged);  // a CRC mismatch: the part is damaged
        return data;
    }
    [[noreturn]] void fail(const QString& cause) const
    {
        throw ImportError(importSourceError(m_fileName, QString(), cause));
    }

private:
    QString m_fileName;
    unzFile m_zip = nullptr;
    qint64 m_budget;
    qint64 m_used = 0;
};

QString relationshipId(const QXmlStreamAttributes& attributes)
{
    // An "id" attribute in any namespace is preferred; the literal "r:id" name is the fallback for
    // an attribute whose prefix brought no namespace.
    for (const QXmlStreamAttribute& a : attributes)
        if (a.name() == QLatin1String("id") && !a.namespaceUri().isEmpty())
            return a.value().toString();
    return attributes.value(QLatin1String("r:id")).toString();
}

// A target relative to the folder of the part that names it ("xl/"), or absolute.
QString resolve(const QString& folder, const QString& target)
{
    // Example: folder "xl/" and target "worksheets/sheet1.xml" give "xl/worksheets/sheet1.xml";
    // "/xl/a.xml" gives "xl/a.xml"; "../b.xml" from "xl/" gives "b.xml".
    QString path = target.startsWith(QLatin1Char('/')) ? target.mid(1) : folder + target;
    QStringList parts;
    for (const QString& p : path.split(QLatin1Char('/'))) {
        if (p == QLatin1String(".."))
            parts.removeLast();
        else if (!p.isEmpty() && p != QLatin1String("."))
            parts << p;
    }
    return parts.join(QLatin1Char('/'));
}

// The number formats that show a date or a time.
bool isDateFormatCode(QString code)
{
    // Quoted literals, backslash escapes, and the character after '_' or '*' are removed first, so
    // a format such as 0" days" is not taken for a date.
    code.remove(QRegularExpression(QStringLiteral("\"[^\"]*\"|\\\\.|_.|\\*.")));
    // Bracketed sections are dropped unless they hold only h, m or s. A colour or locale tag
    // therefore does not count, while an elapsed time such as [h] does.
    code.remove(QRegularExpression(QStringLiteral("\\[(?![hms]+\\])[^\\]]*\\]"), QRegularExpression::CaseInsensitiveOption));
    // Any y, m, d, h or s that is left marks a date or time; formats like "0.00" or "#,##0" have
    // none.
    return code.contains(QRegularExpression(QStringLiteral("[ymdhs]"), QRegularExpression::CaseInsensitiveOption));
}

bool isDateFormatId(int id)
{
    // Built-in ids in these ranges count as dates. Any other id counts as a number unless the
    // styles part defines that id itself, which readStyles checks first.
    return (id >= 14 && id <= 22) || (id >= 27 && id <= 36) || (id >= 45 && id <= 47)
        || (id >= 50 && id <= 58);
}

// Characters XML cannot carry are written "_xHHHH_" (a carriage return "_x000D_"); a
// literal "_x" sequence is itself escaped as "_x005F_x".
QString unescapeText(const QString& text)
{
    // A text without "_x" has nothing to unescape and is returned as it is.
    if (!text.contains(QLatin1String("_x")))
        return text;
    static const QRegularExpression escape(QStringLiteral("_x([0-9A-Fa-f]{4})_"));
    QString out;
    qsizetype last = 0;
    auto it = escape.globalMatch(text);
    // Matches are consumed left to right, so "_x005F_x0041_" becomes "_x0041_": the first escape
    // gives '_', and the rest no longer starts with '_'.
    while (it.hasNext()) {
        const auto m = it.next();
        out += QStringView(text).mid(last, m.capturedStart() - last);
        out += QChar(char16_t(m.captured(1).toUShort(nullptr, 16)));
        last = m.capturedEnd();
    }
    out += QStringView(text).mid(last);
    return out;
}

// Texts of a string item (<si> or <is>): its <t> texts in order, phonetic runs left out.
QString readStringItem(QXmlStreamReader& xml)
{
    // The item's own element name is kept, so the loop stops at its matching end tag, whether that
    // is <si> or <is>.
    const QString end = xml.name().toString();
    QString text;
    // Counts the nesting depth inside <rPh>; <t> texts are skipped while it is above zero.
    int phonetic = 0;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            if (xml.name() == QLatin1String("rPh"))
                ++phonetic;
            else if (xml.name() == QLatin1String("t") && phonetic == 0)
                text += unescapeText(xml.readElementText());
        } else if (token == QXmlStreamReader::EndElement) {
            if (xml.name() == QLatin1String("rPh"))
                --phonetic;
            else if (xml.name() == end)
                break;
        }
    }
    return text;
}

int columnOfReference(QStringView ref)
{
    int column = 0;
    bool any = false;
    for (QChar c : ref) {
        const char16_t u = c.toUpper().unicode();
        if (u < 'A' || u > 'Z')
            break;
        // Letters are read in base 26 with A=1: "AB12" gives 1*26+2 = 28, returned 0-based as 27.
        // The first digit ends the loop.
        column = column * 26 + (u - 'A' + 1);
        any = true;
        // Columns above 16384 are refused. The check inside the loop also stops a long run of
        // letters before the int overflows.
        if (column > 16384)
            return -1;
    }
    // A reference with no letters, such as "12", gives -1.
    return any ? column - 1 : -1;
}

qint64 rowOfReference(QStringView ref)
{
    qsizetype i = 0;
    // Leading letters are skipped, so "C7" reads 7 and returns 6. With no digits, toLongLong fails
    // and -1 comes back.
    while (i < ref.size() && ref[i].isLetter())
        ++i;
    bool ok = false;
    const qint64 row = ref.mid(i).toLongLong(&ok);
    return ok ? row - 1 : -1;
}

// A worksheet's display name and the zip path of its XML part, as resolved from the workbook
// relationships.
struct Sheet {
    QString name;
    QString part;
};

class XlsxSource final : public ImportSource {
public:
    XlsxSource(const QString& fileName, qint64 budget)
        : ImportSource(fileName), m_budget(budget)
    {
        // This Zip lives only during construction; each readTable opens its own.
        Zip zip(fileName, budget);
        if (!zip.isOpen()) {
            QFile f(fileName);
            if (!f.open(QIODevice::ReadOnly))
                zip.fail(QStringLiteral("无法读取文件：") + f.errorString());
            // An encrypted workbook is a compound document, not a zip.
            if (f.read(8) == QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8))
                zip.fail(QStringLiteral("工作簿受密码保护或不是 .xlsx 格式，请先取消密码再导入"));
            zip.fail(kDamaged);
        }
        readWorkbook(zip);
    }

    bool isSpreadsheet() const override { return true; }
    QStringList tableNames() const override
    {
        QStringList names;
        for (const Sheet& s : m_sheets)
            names << s.name;
        return names;
    }

    std::unique_ptr<SourceTable> readTable(const QString& name, bool firstRowTitles,
                                           const std::function<bool(qint64)>& progress) const override
    {
        const auto it = std::find_if(m_sheets.begin(), m_sheets.end(),
                                     [&](const Sheet& s) { return s.name == name; });
        if (it == m_sheets.end())
            throw ImportError(importSourceError(fileName(), name, QStringLiteral("没有这个工作表")));
        // Each call reopens the file, so no zip handle stays open between reads and each sheet
        // read starts a fresh budget.
        Zip zip(fileName(), m_budget);
        if (!zip.isOpen())
            zip.fail(kDamaged);
        // The whole sheet part is held in memory, bounded by the budget, before it is parsed.
        const QByteArray data = zip.read(it->part);
        auto table = std::make_unique<SourceTable>(name);
        QXmlStreamReader xml(data);
        qint64 row = -1;
        int column = -1;
        qint64 rowsRead = 0;
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            const QStringView element = xml.name();
            if (element == QLatin1String("row")) {
                const QStringView r = xml.attributes().value(QLatin1String("r"));
                // The r attribute is the 1-based row number; without it, the row follows the
                // previous one.
                const qint64 next = r.isEmpty() ? row + 1 : r.toLongLong() - 1;
                // A row number not above the previous one is taken as the next row, which keeps
                // rows strictly ascending as addCell needs: r=5 after row index 7 gives 8.
                row = next > row ? next : row + 1;
                // Resetting to -1 makes a following cell without r start at column 0.
                column = -1;
                // rowsRead counts <row> elements, not row numbers, so gaps in numbering do not
                // advance progress.
                if (progress && ++rowsRead % 1024 == 0 && !progress(rowsRead))
                    throw ImportError(importSourceError(fileName(), name, QStringLiteral("已取消")));
            } else if (element == QLatin1String("c")) {
                const QXmlStreamAttributes attributes = xml.attributes();
                const QStringView ref = attributes.value(QLatin1String("r"));
                if (!ref.isEmpty()) {
                    const int c = columnOfReference(ref);
                    const qint64 r = rowOfReference(ref);
                    if (c < 0)
                        throw ImportError(importSourceError(fileName(), name, kDamaged));
                    // A cell met before any <row> takes its row from its own reference.
                    if (r >= 0 && row < 0)
                        row = r;
                    column = c;
                } else {
                    ++column;
                }
                // A cell with no row information at all goes to row 0.
                if (row < 0)
                    row = 0;
                const QString text = readCell(xml, attributes);
                // addCell drops empty texts and any cell whose row lies below the table's current
                // row.
                table->addCell(row, column, text);
            }
        }
        // A parse error also ends the loop through atEnd, so it is checked once afterwards.
        if (xml.hasError())
            throw ImportError(importSourceError(fileName(), name, kDamaged));
        table->finish(firstRowTitles);
        return table;
    }

private:
    QString readCell(QXmlStreamReader& xml, const QXmlStreamAttributes& attributes) const
    {
        // A missing s attribute reads as 0, which is style index 0.
        const QString type = attributes.value(QLatin1String("t")).toString();
        const int style = attributes.value(QLatin1String("s")).toInt();
        QString value;
        bool haveValue = false;
        QString inlineText;
        while (!xml.atEnd()) {
            const auto token = xml.readNext();
            if (token == QXmlStreamReader::StartElement) {
                if (xml.name() == QLatin1String("v")) {
                    value = xml.readElementText();
                    haveValue = true;
                } else if (xml.name() == QLatin1String("is")) {
                    inlineText = readStringItem(xml);
                } else {
                    xml.skipCurrentElement();  // the formula: its cached value is what counts
                }
            } else if (token == QXmlStreamReader::EndElement && xml.name() == QLatin1String("c")) {
                break;
            }
        }
        // An inlineStr cell takes its <is> text even when a <v> is also present.
        if (type == QLatin1String("inlineStr"))
            return inlineText;
        if (!haveValue)
            return {};
        if (type == QLatin1String("s")) {
            bool ok = false;
            const qsizetype index = value.toLongLong(&ok);
            // A shared-string index that is not numeric or is out of range gives empty text rather
            // than an error.
            return ok && index >= 0 && index < qsizetype(m_strings.size()) ? m_strings[size_t(index)] : QString();
        }
        if (type == QLatin1String("str"))
            return unescapeText(value);
        if (type == QLatin1String("b"))
            return CellText::ofBool(value.trimmed() == QLatin1String("1"));
        if (type == QLatin1String("e"))
            return {};
        // Date cells (type "d") keep their text, with the T separator turned into a space.
        if (type == QLatin1String("d"))
            return value.replace(QLatin1Char('T'), QLatin1Char(' '));
        bool ok = false;
        const double number = value.toDouble(&ok);
        // A value that does not parse as a number is passed through as it stands.
        if (!ok)
            return value;
        // The cell's style index picks its entry in m_dateStyles. A date style turns the serial
        // number into date text, using the workbook's 1900 or 1904 base.
        if (style >= 0 && style < int(m_dateStyles.size()) && m_dateStyles[size_t(style)])
            return CellText::ofSerialDate(number, m_date1904);
        return CellText::ofNumber(number);
    }

    void readWorkbook(Zip& zip)
    {
        // This default path is used when the package relationships name no workbook.
        QString workbookPart = QStringLiteral("xl/workbook.xml");
        if (zip.has(QStringLiteral("_rels/.rels"))) {
            // Package-level targets resolve from the zip root, hence the empty folder.
            const auto rels = readRelationships(zip.read(QStringLiteral("_rels/.rels")), QString());
            for (const auto& r : rels)
                if (r.type.endsWith(QLatin1String("/officeDocument")))
                    workbookPart = r.target;
        }
        if (!zip.has(workbookPart))
            zip.fail(kDamaged);
        // Example: "xl/workbook.xml" gives folder "xl/" and relsPart "xl/_rels/workbook.xml.rels".
        const QString folder = workbookPart.left(workbookPart.lastIndexOf(QLatin1Char('/')) + 1);
        const QString relsPart = folder + QStringLiteral("_rels/")
                               + workbookPart.mid(folder.size()) + QStringLiteral(".rels");
        QHash<QString, Relationship> byId;
        QString stringsPart, stylesPart;
        if (zip.has(relsPart)) {
            // Targets are resolved against the workbook's folder, so byId holds zip paths ready
            // for has and read.
            for (const auto& r : readRelationships(zip.read(relsPart), folder)) {
                byId.insert(r.id, r);
                if (r.type.endsWith(QLatin1String("/sharedStrings")))
                    stringsPart = r.target;
                else if (r.type.endsWith(QLatin1String("/styles")))
                    stylesPart = r.target;
            }
        }

        QXmlStreamReader xml(zip.read(workbookPart));
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            if (xml.name() == QLatin1String("workbookPr")) {
                const QStringView v = xml.attributes().value(QLatin1String("date1904"));
                m_date1904 = v == QLatin1String("1") || v == QLatin1String("true");
            } else if (xml.name() == QLatin1String("sheet")) {
                // The sheet's relationship id links it through byId to its part; a sheet with no
                // matching relationship is skipped.
                const auto it = byId.constFind(relationshipId(xml.attributes()));
                // Worksheets only: chart sheets and dialog sheets hold no rows.
                if (it != byId.cend() && it->type.endsWith(QLatin1String("/worksheet")) && zip.has(it->target))
                    m_sheets.push_back({xml.attributes().value(QLatin1String("name")).toString(), it->target});
            }
        }
        if (xml.hasError())
            zip.fail(kDamaged);
        // Shared strings and styles are optional. Without a styles part, m_dateStyles stays empty
        // and no cell is read as a date.
        if (!stringsPart.isEmpty() && zip.has(stringsPart))
            readSharedStrings(zip.read(stringsPart), zip);
        if (!stylesPart.isEmpty() && zip.has(stylesPart))
            readStyles(zip.read(stylesPart), zip);
    }

    struct Relationship {
        QString id, type, target;
    };

    static std::vector<Relationship> readRelationships(const QByteArray& data, const QString& folder)
    {
        std::vector<Relationship> list;
        QXmlStreamReader xml(data);
        while (!xml.atEnd()) {
            if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("Relationship")) {
                const QXmlStreamAttributes a = xml.attributes();
                // External targets point outside the package, so they are skipped.
                if (a.value(QLatin1String("TargetMode")) == QLatin1String("External"))
                    continue;
                list.push_back({a.value(QLatin1String("Id")).toString(), a.value(QLatin1String("Type")).toString(),
                                resolve(folder, a.value(QLatin1String("Target")).toString())});
            }
        }
        return list;
    }

    void readSharedStrings(const QByteArray& data, Zip& zip)
    {
        QXmlStreamReader xml(data);
        while (!xml.atEnd())
            if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("si"))
                m_strings.push_back(readStringItem(xml));
        if (xml.hasError())
            zip.fail(kDamaged);
    }

    void readStyles(const QByteArray& data, Zip& zip)
    {
        QHash<int, bool> customDates;
        QXmlStreamReader xml(data);
        bool inCellXfs = false;
        while (!xml.atEnd()) {
            const auto token = xml.readNext();
            // The end of cellXfs is handled before the start-element filter below, since that
            // filter would skip end tags.
            if (token == QXmlStreamReader::EndElement && xml.name() == QLatin1String("cellXfs"))
                inCellXfs = false;
            if (token != QXmlStreamReader::StartElement)
                continue;
            const QXmlStreamAttributes a = xml.attributes();
            // This relies on numFmt entries coming before cellXfs, as the styles schema orders
            // them, so customDates is complete when the xf entries arrive.
            if (xml.name() == QLatin1String("numFmt")) {
                customDates.insert(a.value(QLatin1String("numFmtId")).toInt(),
                                   isDateFormatCode(a.value(QLatin1String("formatCode")).toString()));
            } else if (xml.name() == QLatin1String("cellXfs")) {
                inCellXfs = true;
            } else if (inCellXfs && xml.name() == QLatin1String("xf")) {
                const int id = a.value(QLatin1String("numFmtId")).toInt();
                // A custom numFmt id overrides the built-in meaning. The position in m_dateStyles
                // is the style index a cell's s attribute gives.
                m_dateStyles.push_back(customDates.contains(id) ? customDates.value(id) : isDateFormatId(id));
            }
        }
        if (xml.hasError())
            zip.fail(kDamaged);
    }

    qint64 m_budget;
    std::vector<Sheet> m_sheets;
    std::vector<QString> m_strings;
    std::vector<bool> m_dateStyles;
    bool m_date1904 = false;
};

} // namespace

std::unique_ptr<ImportSource> openXlsxSource(const QString& fileName, qint64 maxUnpackedBytes)
{
    // Construction already reads the workbook, shared strings and styles, so a bad file throws
    // ImportError from this call rather than from readTable.
    return std::make_unique<XlsxSource>(fileName, maxUnpackedBytes);
}
