/*
 * Holds the process-wide settings record and moves it to and from two INI stores by walking the
 * key table from SettingsKeys. For each key, the type of its member pointer picks, through
 * std::visit, how the value is read or written. Loading reads each key from config or sortivo
 * according to its file and falls back to a freshly constructed TSettings. Saving writes sortivo
 * and then config, each followed by its own file update. The file also builds the computed font
 * and effect defaults and reads and sets single hex flag digits.
 */
#include "core/Settings.h"

#include "core/IniFilesEx.h"
#include "core/SettingsHex.h"
#include "core/SettingsKeys.h"

#include <QRegularExpression>

#include <charconv>

namespace {

// Merges the lambdas into one visitor, so std::visit calls the overload that matches the variant's
// current alternative.
template <class... Ts> struct Overloaded : Ts... {
    using Ts::operator()...;
};

// The fields of a text effect, at the renderer's defaults, and their 62-digit text.
struct EffectFields {
    bool shadow = false;
    quint32 shadowColor = 0;
    quint32 shadowAlpha = 50;
    quint32 shadowX = 4;
    quint32 shadowY = 3;
    bool gradual = false;
    quint32 startColor = 4227327;   // orange, 0x004080FF
    quint32 endColor = 0x0000FFFF;
    bool reverse = false;
    quint32 gradualStyle = 0;   // 1: vertical
    bool outline = false;
    quint32 outlineColor = 0x000000FF;
    quint32 lineSize = 1;
    bool hollow = false;
    quint32 alpha = 100;
    qint16 angle = 0;
    bool horzMirror = false;
    bool vertMirror = false;

    QString text() const
    {
        // Each %.NX prints at least N hex digits, and with values that fit, the widths add up to
        // 62. The angle goes through quint16, so a negative one takes four digits, e.g. -90 prints
        // FFA6.
        return QString::asprintf("%.1X%.8X%.4X%.4X%.4X%.1X%.8X%.8X%.1X%.1X%.1X%.8X%.2X%.1X%.4X%.4X%.1X%.1X",
                                 uint(shadow), shadowColor, shadowAlpha, shadowX, shadowY,
                                 uint(gradual), startColor, endColor, uint(reverse), gradualStyle,
                                 uint(outline), outlineColor, lineSize, uint(hollow), alpha,
                                 uint(quint16(angle)), uint(horzMirror), uint(vertMirror));
    }
};

constexpr TColor kWhite = 0x00FFFFFF;

// A several-line value: lines end with CR LF, CR or LF; a final break adds no line.
QStringList splitLines(const QString& text)
{
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    // An empty text gives no line at all, rather than the one empty line that split would return.
    if (text.isEmpty())
        return {};
    QStringList lines = text.split(lineBreak);
    // Only one trailing empty part is dropped: "a\r\nb\r\n" gives {"a","b"}, "\r\n" gives one
    // empty line, and blank lines inside the text are kept.
    if (lines.size() > 1 && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// The double that prints as the float's shortest form, so a volume of 0.3 is written
// "0.3" and not with the float's binary tail.
double shortestDouble(float value)
{
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    double result = value;
    // Parsing the float's shortest text as a double gives the double nearest that text; if parsing
    // fails, result keeps the widened float.
    std::from_chars(text, end, result);
    return result;
}

void readKey(const TIniFileEx& ini, const SettingsKey& key, const TSettings& defaults,
             TSettings& record)
{
    const QString& s = key.section;
    const QString& k = key.key;
    // A quint8 member keeps only the low 8 bits of a stored integer, e.g. 300 becomes 44.
    std::visit(
        Overloaded{
            [&](quint8 TSettings::*m) { record.*m = quint8(ini.readInteger(s, k, defaults.*m)); },
            [&](int TSettings::*m) { record.*m = ini.readInteger(s, k, defaults.*m); },
            [&](bool TSettings::*m) { record.*m = ini.readBool(s, k, defaults.*m); },
            [&](float TSettings::*m) { record.*m = float(ini.readFloat(s, k, defaults.*m)); },
            [&](QTime TSettings::*m) { record.*m = ini.readTime(s, k, defaults.*m); },
            [&](QString TSettings::*m) { record.*m = ini.readString(s, k, defaults.*m); },
            [&](EffectMember e) {
                // Reading with an empty default makes a missing key and an empty stored text both
                // fall back to the record default.
                const QString text = ini.readString(s, k, QString());
                record.*e.member = text.isEmpty() ? defaults.*e.member : text;
            },
            [&](TFontData TSettings::*m) {
                // A font text that does not read leaves the default font as it is.
                TFontData font = defaults.*m;
                fontFromText(ini.readString(s, k, QString()), font);
                record.*m = font;
            },
            [&](QStringList TSettings::*m) {
                // No default is used here: a missing key gives an empty list, whatever the member
                // held before.
                record.*m = splitLines(ini.readString(s, k, QString()));
            },
            [&](TShortCutList TSettings::*m) {
                // The default list is the starting point, and fromText applies the stored text to
                // it.
                TShortCutList list = defaults.*m;
                list.fromText(ini.readString(s, k, QString()));
                record.*m = list;
            },
        },
        key.member);
}

void writeKey(TIniFileEx& ini, const SettingsKey& key, const TSettings& record)
{
    const QString& s = key.section;
    const QString& k = key.key;
    std::visit(
        Overloaded{
            [&](quint8 TSettings::*m) { ini.writeInteger(s, k, record.*m); },
            [&](int TSettings::*m) { ini.writeInteger(s, k, record.*m); },
            [&](bool TSettings::*m) { ini.writeBool(s, k, record.*m); },
            [&](float TSettings::*m) { ini.writeFloat(s, k, shortestDouble(record.*m)); },
            [&](QTime TSettings::*m) { ini.writeTime(s, k, record.*m); },
            [&](QString TSettings::*m) { ini.writeString(s, k, record.*m); },
            [&](EffectMember e) { ini.writeString(s, k, record.*e.member); },
            [&](TFontData TSettings::*m) { ini.writeString(s, k, fontToText(record.*m)); },
            [&](QStringList TSettings::*m) {
                // Joined with no final break; splitLines reads it back line for line, inner blank
                // lines included, though a list of one empty line comes back empty.
                ini.writeString(s, k, (record.*m).join(QStringLiteral("\r\n")));
            },
            [&](TShortCutList TSettings::*m) { ini.writeString(s, k, (record.*m).toText()); },
        },
        key.member);
}

void writeFile(TIniFileEx& ini, SettingsFile file, const TSettings& record)
{
    // Only the keys of the given file are written, in table order, and the single file update
    // follows them.
    for (const SettingsKey& key : settingsKeys())
        if (key.file == file)
            writeKey(ini, key, record);
    ini.updateFile();
}

} // namespace

TFontData TSettings::defaultTextListFont()
{
    return makeFont(QStringLiteral("宋体"), 40, kWhite, TFontData::Bold);
}

TFontData TSettings::defaultWinnerFont()
{
    return makeFont(QStringLiteral("黑体"), 35, kWhite, TFontData::Bold);
}

QString TSettings::defaultWinnerListEffect()
{
    return EffectFields{.shadow = true, .shadowAlpha = 40, .shadowX = 2, .shadowY = 2,
                        .outlineColor = 0x00804000}
        .text();
}

QString TSettings::defaultWinnerTitleEffect()
{
    return EffectFields{.shadow = true, .shadowAlpha = 50, .shadowX = 3, .shadowY = 2,
                        .gradualStyle = 1, .outline = true, .outlineColor = 0x00000080}
        .text();
}

TSettings& settings()
{
    // Constructed on the first call and shared for the rest of the process; every caller gets the
    // same record.
    static TSettings record;
    return record;
}

int flagDigit(const QString& flags, int position)
{
    quint32 digit = 0;
    // Example: flags "1A0" gives 10 at position 2, and gives 0 at position 4 or wherever the
    // character is not hex.
    if (position < 1 || position > flags.size()
        || !parseHexDigits(QStringView(flags).mid(position - 1, 1), digit))
        return 0;
    return int(digit);
}

void setFlagDigit(QString& flags, int position, int digit)
{
    if (position < 1)
        return;
    if (flags.size() < position)
        flags = flags.leftJustified(position, u'0');
    // Only the low four bits of digit are kept, so 17 writes "1"; e.g. "1" with position 3 and
    // digit 5 becomes "105".
    flags[position - 1] = QLatin1Char("0123456789ABCDEF"[digit & 0xF]);
}

void loadSettings(TSettings& record, const TIniFileEx& config, const TIniFileEx& sortivo)
{
    // A freshly built record supplies the defaults, so values already in record never act as
    // defaults for missing keys.
    const TSettings defaults;
    for (const SettingsKey& key : settingsKeys())
        readKey(key.file == SettingsFile::Config ? config : sortivo, key, defaults, record);
}

void saveSettings(const TSettings& record, TIniFileEx& config, TIniFileEx& sortivo)
{
    // sortivo is written and updated first; if that throws, config is never touched.
    writeFile(sortivo, SettingsFile::Sortivo, record);
    writeFile(config, SettingsFile::Config, record);
}
