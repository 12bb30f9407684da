/*
 * Implements the shell's shared helpers: masking and numbering of displayed participant numbers,
 * finding skin pictures and photos, and the run-time state every window shares. StartShell resets
 * the process-wide ShellState and builds the skin table once. SkinFile and shellState() later read
 * those statics, so StartShell must run after appFolders() is set and before skins are looked up.
 */
#include "core/SysPublic.h"

#include "core/AppFolders.h"
#include "core/FontSubstitution.h"
#include "core/Settings.h"

#include <QDir>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace {

// Takes the first code point of the setting; an empty setting falls back to '_'.
uint replacementChar(const QString& setting)
{
    const QList<uint> chars = setting.toUcs4();
    return chars.isEmpty() ? uint('_') : chars.first();
}

} // namespace

QString MaskNumber(const QString& number, const NumberMask& mask)
{
    // Works on UCS-4 code points, so one character counts as one position, even one outside the
    // BMP.
    QList<uint> chars = number.toUcs4();
    const qsizetype length = chars.size();

    if (mask.replaceEnabled && mask.replaceStart > 0 && mask.replaceEnd > 0) {
        // Both ends are clamped to the length: mask 3..20 on "123456" replaces positions 3 to 6.
        const qsizetype first = std::min<qsizetype>(mask.replaceStart, length);
        const qsizetype last = std::min<qsizetype>(mask.replaceEnd, length);
        const uint c = replacementChar(mask.replaceChar);
        // An empty number cuts both positions to 0: nothing to replace.
        for (qsizetype i = std::max<qsizetype>(first, 1); i <= last; ++i)
            chars[i - 1] = c;
    }

    if (mask.interceptEnabled && mask.interceptStart > 0 && mask.interceptEnd > 0) {
        // Keeps positions interceptStart..interceptEnd: start 2 and end 4 on "123456" give count 3
        // and "234". A reversed range gives an empty result, and mid trims a range that runs past
        // the end.
        const qsizetype count = qsizetype(mask.interceptEnd) - mask.interceptStart + 1;
        chars = count > 0 ? chars.mid(mask.interceptStart - 1, count) : QList<uint>();
    }

    return QString::fromUcs4(reinterpret_cast<const char32_t*>(chars.constData()), chars.size());
}

NumberMask numberMaskFromSettings()
{
    return numberMaskFrom(settings());
}

NumberMask numberMaskFrom(const TSettings& s)
{
    NumberMask mask;
    mask.replaceEnabled = s.ReplaceEnabled;
    mask.replaceStart = s.ReplaceStart;
    mask.replaceEnd = s.ReplaceEnd;
    mask.replaceChar = s.ReplaceChar;
    mask.interceptEnabled = s.InterceptEnabled;
    mask.interceptStart = s.InterceptStart;
    mask.interceptEnd = s.InterceptEnd;
    return mask;
}

QString NumberedItem(const QString& text, int index, int count, int style)
{
    struct Decoration {
        const char* before;
        const char* after;
    };
    static const Decoration styles[] = {
        {"", ""},    {"", " "},   {"", ". "},  {"", ") "},  {"", "> "},
        {"", "| "},  {"(", ") "}, {"<", "> "}, {"|", "| "}, {"[", "] "},
        {"", "# "},  {"", "* "},  {"", "号 "},
    };
    // Style 0, a negative style and any style past the table leave the text unnumbered.
    if (style <= 0 || style >= int(std::size(styles)))
        return text;

    // The width is the digit count of |count|: count 120 gives 3, so index 7 becomes "007". A
    // negative index gets its sign in front of the padded digits.
    const int width = int(QString::number(qAbs(qint64(count))).size());
    QString n = QStringLiteral("%1").arg(qAbs(qint64(index)), width, 10, QLatin1Char('0'));
    if (index < 0)
        n.prepend(QLatin1Char('-'));
    // The decorations go through fromUtf8 because the table holds non-ASCII text (style 12).
    return QString::fromUtf8(styles[style].before) + n + QString::fromUtf8(styles[style].after)
        + text;
}

std::vector<TThemeSkin> LoadThemeSkins(const QString& skinsFolder)
{
    QStringList names;
    ListSubfolders(names, skinsFolder);
    QString base = QDir::fromNativeSeparators(skinsFolder);
    if (!base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');

    std::vector<TThemeSkin> skins;
    // "Default" is left out, in any letter case; it is reached through
    // appFolders().defaultSkinFolder() instead.
    for (const QString& name : std::as_const(names))
        if (name.compare(QLatin1String("Default"), Qt::CaseInsensitive) != 0)
            skins.push_back({name, base + name + QLatin1Char('/')});
    return skins;
}

std::vector<TThemeSkin>& themeSkins()
{
    static std::vector<TThemeSkin> skins;
    return skins;
}

QString SkinFile(const QString& fileName)
{
    const std::vector<TThemeSkin>& skins = themeSkins();
    // This is a reference into the settings record, so an out-of-range index is written back there
    // as 0.
    auto& index = settings().ThemeSkin;
    if (size_t(index) >= skins.size())
        index = 0;

    if (!skins.empty()) {
        const QString path = skins[size_t(index)].folder + fileName;
        // A picture missing from the chosen skin falls back to the default skin's file of the same
        // name. The same happens for every picture when no skins were found.
        if (QFileInfo::exists(path))
            return path;
    }
    return appFolders().defaultSkinFolder() + fileName;
}

QString PhotoPath(const QString& storedName)
{
    // Whichever separator comes last wins, so "a/b\\c.jpg" gives "c.jpg". For a bare name,
    // lastIndexOf returns -1 and cut + 1 is 0.
    const qsizetype cut = std::max(storedName.lastIndexOf(QLatin1Char('/')),
                                   storedName.lastIndexOf(QLatin1Char('\\')));
    const QString name = storedName.mid(cut + 1);
    // A bare folder part, "." or ".." names no photo and must not lead out of the folder.
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return {};
    return appFolders().photoFolder() + name;
}

void ShellState::loadHistory()
{
    historyLines = LoadHistoryLines(appFolders().historyFile());
}

void ShellState::saveHistory() const
{
    SaveHistoryLines(historyLines, appFolders().historyFile());
}

ShellState& shellState()
{
    static ShellState state;
    return state;
}

void StartShell()
{
    InstallFontSubstitutions();
    ShellState& state = shellState();
    // The state is reset first, so a second start-up does not keep the previous run's lists.
    state = ShellState();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        state.screenIs96Dpi = qRound(screen->logicalDotsPerInchX()) == 96;
    // If loading the history throws, the skin table below is not rebuilt.
    state.loadHistory();
    themeSkins() = LoadThemeSkins(appFolders().skinsFolder());
}
