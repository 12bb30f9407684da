/*
 * Holds an INI file in memory as an ordered list of sections, each a list of normalised
 * "key=value" lines, and enciphers every file line on its own with the store's DES cipher. The
 * constructor loads at once: raw lines are deciphered, then fromLines parses them; updateFile
 * reverses this through toLines and an atomic write. Lookups go through findSection and
 * indexOfKey, both case-blind and first-match. The typed readers all parse the string form and
 * fall back to the default. Writers change only memory until updateFile is called.
 */
#include "core/IniFilesEx.h"

#include "platform/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QRegularExpression>

#include <cmath>

namespace {

// Blanks and control characters, as the file loader trims them.
QString trimmedLine(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    // Every code unit up to space counts as blank; inner blanks are kept, and an all-blank text
    // gives an empty string.
    while (begin < end && text[begin].unicode() <= ' ')
        ++begin;
    while (end > begin && text[end - 1].unicode() <= ' ')
        --end;
    return text.mid(begin, end - begin);
}

// The key part of an entry line, or a null string for a line without "=".
QString keyOf(const QString& entry)
{
    const qsizetype eq = entry.indexOf(u'=');
    // An entry "=x" gives an empty but non-null key, which keys() still lists.
    return eq < 0 ? QString() : entry.left(eq);
}

bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

qsizetype indexOfKey(const QStringList& entries, const QString& key)
{
    // Lines without "=" are skipped, and the first matching key wins if a key repeats.
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const qsizetype eq = entries[i].indexOf(u'=');
        if (eq >= 0 && sameName(entries[i].left(eq), key))
            return i;
    }
    return -1;
}

// Decimal with an optional sign, or "0x"/"0X" and up to 8 hex digits (a 32-bit
// pattern, so "0xFFFFFFFF" is -1).
bool parseInteger(const QString& text, int& value)
{
    bool ok = false;
    // Example: "0xFF" gives 255 and "0x80000000" gives INT_MIN; a ninth digit or a sign after the
    // prefix fails the pattern.
    if (text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        static const QRegularExpression hexDigits(QStringLiteral("^[0-9A-Fa-f]{1,8}$"));
        const QString digits = text.mid(2);
        if (!hexDigits.match(digits).hasMatch())
            return false;
        value = static_cast<int>(digits.toUInt(nullptr, 16));
        return true;
    }
    // Base 10 only, so a leading zero is not octal; an out-of-range number fails and value keeps
    // the caller's default.
    const int parsed = text.toInt(&ok, 10);
    if (ok)
        value = parsed;
    return ok;
}

const QString kTimeFormat = QStringLiteral("hh:mm:ss");

} // namespace

TIniFileEx::TIniFileEx(const QString& fileName, const QString& cipherKey)
    : TIniFileEx(fileName, cipherKey, QString())
{
}

TIniFileEx::TIniFileEx(const QString& fileName, const QString& cipherKey, const QString& keySource)
    : m_fileName(fileName),
      m_keySource(!keySource.isEmpty()        ? keySource
                  : cipherKey == kDefaultCipherKey ? QStringLiteral("默认密钥")
                                                   : QStringLiteral("自定义密钥")),
      m_cipher(cipherKey)
{
    load();
}

void TIniFileEx::load()
{
    QFile file(m_fileName);
    if (!file.exists())
        return;
    if (!file.open(QIODevice::ReadOnly))
        throw IniError(QStringLiteral("无法读取文件 \"%1\"：%2")
                           .arg(QDir::toNativeSeparators(m_fileName), file.errorString()));
    QByteArray content = file.readAll();
    // All line endings become LF before splitting, so CR LF, LF and CR files read alike.
    content.replace("\r\n", "\n");
    content.replace('\r', '\n');

    QStringList lines;
    bool hasContent = false;
    for (const QByteArray& line : content.split('\n')) {
        // An empty or blank-only file leaves this false, so it gives an empty store without the
        // wrong-key error.
        hasContent = hasContent || !line.trimmed().isEmpty();
        // A blank line deciphers to an empty string; a non-hex line throws from decipher before
        // anything is parsed.
        lines.append(m_cipher.decipher(QString::fromLatin1(line)));
    }
    fromLines(lines);
    // Every file this program writes starts with a section. Lines that decipher to no
    // section at all were written with another key, or the file is damaged.
    if (hasContent && m_sections.empty()) {
        throw IniError(QStringLiteral("无法读取文件 \"%1\"：内容无法解密（使用的密钥：%2）。"
                                      "可能是密钥文件不符或文件已损坏，为保护数据，程序不会改写此文件。")
                           .arg(QDir::toNativeSeparators(m_fileName), m_keySource));
    }
}

void TIniFileEx::fromLines(const QStringList& lines)
{
    m_sections.clear();
    for (const QString& raw : lines) {
        const QString line = trimmedLine(raw);
        // Comments and blank lines are dropped here, so they are gone once the store is written
        // back.
        if (line.isEmpty() || line.startsWith(u';'))
            continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            // The inner name is trimmed, so "[ A ]" becomes section "A".
            m_sections.push_back({trimmedLine(line.mid(1, line.size() - 2)), {}});
            continue;
        }
        // Lines before the first header have no section to go into and are dropped.
        if (m_sections.empty())
            continue;
        const qsizetype eq = line.indexOf(u'=');
        QString entry = line;
        // Blanks around "=" are removed: " k = v " becomes "k=v". A line without "=" is kept
        // whole; it is never found by key but is written back.
        if (eq >= 0)
            entry = trimmedLine(line.left(eq)) + u'=' + trimmedLine(line.mid(eq + 1));
        m_sections.back().entries.append(entry);
    }
}

QStringList TIniFileEx::toLines() const
{
    QStringList lines;
    for (const Section& section : m_sections) {
        // Sections come out in stored order, each header followed directly by its entries, with no
        // blank separators.
        lines.append(u'[' + section.name + u']');
        lines.append(section.entries);
    }
    return lines;
}

void TIniFileEx::updateFile() const
{
    QByteArray content;
    for (const QString& line : toLines()) {
        // CR LF is appended after enciphering, outside the hex text, so load can split on it.
        content.append(m_cipher.encipher(line).toLatin1());
        content.append("\r\n");
    }
    QString reason;
    if (!writeFileAtomically(m_fileName, content, &reason)) {
        throw IniError(QStringLiteral("无法写入文件 \"%1\"：%2")
                           .arg(QDir::toNativeSeparators(m_fileName), reason));
    }
}

const TIniFileEx::Section* TIniFileEx::findSection(const QString& name) const
{
    for (const Section& section : m_sections)
        if (sameName(section.name, name))
            return &section;
    return nullptr;
}

TIniFileEx::Section* TIniFileEx::findSection(const QString& name)
{
    // Reuses the const search and strips const from its result, since this overload is only
    // reached through a non-const store.
    return const_cast<Section*>(std::as_const(*this).findSection(name));
}

QString TIniFileEx::readString(const QString& section, const QString& key,
                               const QString& def) const
{
    const Section* s = findSection(section);
    if (!s)
        return def;
    const qsizetype i = indexOfKey(s->entries, key);
    if (i < 0)
        return def;
    const QString& entry = s->entries[i];
    // Everything after the first "=" is the value, so a value may itself contain "=".
    return entry.mid(entry.indexOf(u'=') + 1);
}

int TIniFileEx::readInteger(const QString& section, const QString& key, int def) const
{
    int value = def;
    // An absent key reaches parseInteger as an empty string, which fails, so def comes back.
    return parseInteger(readString(section, key, QString()), value) ? value : def;
}

bool TIniFileEx::readBool(const QString& section, const QString& key, bool def) const
{
    // Any non-zero integer is true; text that is not an integer gives def.
    return readInteger(section, key, def ? 1 : 0) != 0;
}

double TIniFileEx::readFloat(const QString& section, const QString& key, double def) const
{
    const QString text = readString(section, key, QString()).trimmed();
    bool ok = false;
    double value = text.toDouble(&ok); // the point notation we write
    if (!ok)
        value = QLocale().toDouble(text, &ok);
    return ok && std::isfinite(value) ? value : def;
}

QTime TIniFileEx::readTime(const QString& section, const QString& key, const QTime& def) const
{
    const QString text = readString(section, key, QString()).trimmed();
    // Tried in order; "h:m:s" accepts the "hh:mm:ss" this store writes, and the locale formats
    // catch what is left.
    for (const QString& format : {QStringLiteral("h:m:s"), QStringLiteral("h:m:s.z"),
                                  QStringLiteral("h:m")}) {
        const QTime time = QTime::fromString(text, format);
        if (time.isValid())
            return time;
    }
    const QLocale locale;
    for (const QLocale::FormatType format : {QLocale::LongFormat, QLocale::ShortFormat}) {
        const QTime time = locale.toTime(text, format);
        if (time.isValid())
            return time;
    }
    return def;
}

void TIniFileEx::writeString(const QString& section, const QString& key, const QString& value)
{
    Section* s = findSection(section);
    if (!s) {
        // A missing section is appended under the name as given; s then points at the new last
        // element.
        m_sections.push_back({section, {}});
        s = &m_sections.back();
    }
    // The key is written as given, so writing "KEY" over "Key" also changes the stored spelling.
    const QString entry = key + u'=' + value;
    const qsizetype i = indexOfKey(s->entries, key);
    if (i < 0)
        s->entries.append(entry);
    else
        s->entries[i] = entry;
}

void TIniFileEx::writeInteger(const QString& section, const QString& key, int value)
{
    writeString(section, key, QString::number(value));
}

void TIniFileEx::writeBool(const QString& section, const QString& key, bool value)
{
    writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void TIniFileEx::writeFloat(const QString& section, const QString& key, double value)
{
    // The shortest text that reads back as the same double, with a point, so readFloat's first
    // parse takes it.
    writeString(section, key, QString::number(value, 'g', QLocale::FloatingPointShortest));
}

void TIniFileEx::writeTime(const QString& section, const QString& key, const QTime& value)
{
    // Only whole seconds are kept; milliseconds are dropped.
    writeString(section, key, value.toString(kTimeFormat));
}

bool TIniFileEx::sectionExists(const QString& section) const
{
    return findSection(section) != nullptr;
}

bool TIniFileEx::valueExists(const QString& section, const QString& key) const
{
    const Section* s = findSection(section);
    return s && indexOfKey(s->entries, key) >= 0;
}

void TIniFileEx::eraseSection(const QString& section)
{
    // Only the first section with that name is erased; a later duplicate then becomes the one
    // lookups find.
    for (auto it = m_sections.begin(); it != m_sections.end(); ++it) {
        if (sameName(it->name, section)) {
            m_sections.erase(it);
            return;
        }
    }
}

void TIniFileEx::deleteKey(const QString& section, const QString& key)
{
    Section* s = findSection(section);
    if (!s)
        return;
    const qsizetype i = indexOfKey(s->entries, key);
    if (i >= 0)
        s->entries.removeAt(i);
}

QStringList TIniFileEx::sections() const
{
    QStringList names;
    for (const Section& section : m_sections)
        names.append(section.name);
    return names;
}

QStringList TIniFileEx::keys(const QString& section) const
{
    QStringList result;
    if (const Section* s = findSection(section)) {
        for (const QString& entry : s->entries) {
            const QString key = keyOf(entry);
            if (!key.isNull())
                result.append(key);
        }
    }
    return result;
}

QStringList TIniFileEx::entries(const QString& section) const
{
    const Section* s = findSection(section);
    // Returns a copy of the lines, including any without "=".
    return s ? s->entries : QStringList();
}

void TIniFileEx::clear()
{
    m_sections.clear();
}
