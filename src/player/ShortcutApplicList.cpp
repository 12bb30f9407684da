/*
 * Holds the fixed vocabulary of the shortcut application list and converts between the setting's
 * "caption=shortcut" lines and editable rows. The vocabulary is the command prefixes, the kinds
 * offered for adding, the argument labels, and 48 function-key shortcuts with their key values.
 * Each list is built once, on its first call, and later calls return the same object.
 * rowsFromLines turns the lines into rows, checkAdd checks a new row and builds its caption from a
 * prefix, and linesFromRows writes the rows back as lines.
 */
#include "player/ShortcutApplicList.h"

namespace ShortcutApplicList {

const QStringList& prefixes()
{
    static const QStringList list{QStringLiteral("更换模板:"), QStringLiteral("更换背景:"),
                                  QStringLiteral("播放音乐:"), QStringLiteral("循环播放音乐:"),
                                  QStringLiteral("打开文件:")};
    return list;
}

const QStringList& typeNames()
{
    static const QStringList list{QStringLiteral("更换场景模板"), QStringLiteral("更换背景图片"),
                                  QStringLiteral("播放音乐"), QStringLiteral("打开文档或运行软件")};
    return list;
}

// Any type other than 0, 1 or 2 gets the file-name label, negative values included; this covers
// type 3.
QString argumentLabel(int type)
{
    switch (type) {
    case 0: return QStringLiteral("场景模板：");
    case 1: return QStringLiteral("图片文件：");
    case 2: return QStringLiteral("音乐文件：");
    default: return QStringLiteral("文件名：");
    }
}

namespace {

struct Modifier {
    const char* text;
    int bits;
};
// The order of this table sets the order of both shortcutNames and shortcutValues, so index i
// means the same shortcut in each. Ctrl is 0x4000, Shift is 0x2000, and both together are 0x6000.
constexpr Modifier kModifiers[] = {{"", 0}, {"Ctrl+", 0x4000}, {"Shift+", 0x2000}, {"Shift+Ctrl+", 0x6000}};
constexpr int kVkF1 = 0x70;

}  // namespace

const QStringList& shortcutNames()
{
    // Modifier-major order: index 0 is "F1", 12 is "Ctrl+F1", and 13 is "Ctrl+F2".
    static const QStringList names = [] {
        QStringList list;
        for (const Modifier& m : kModifiers)
            for (int f = 1; f <= 12; ++f)
                list << QString::fromLatin1(m.text) + QStringLiteral("F%1").arg(f);
        return list;
    }();
    return names;
}

const QList<int>& shortcutValues()
{
    static const QList<int> values = [] {
        QList<int> list;
        for (const Modifier& m : kModifiers)
            for (int f = 0; f < 12; ++f)
                list << (m.bits | (kVkF1 + f));
        return list;
    }();
    return values;
}

int iconOf(const QString& caption)
{
    const QStringList& list = prefixes();
    for (int i = 0; i < list.size(); ++i)
        if (caption.startsWith(list[i]))
            return i;
    return -1;
}

QList<Row> rowsFromLines(const QStringList& lines)
{
    QList<Row> rows;
    for (const QString& line : lines) {
        // Splits at the last '=' so a path may hold one: "打开文件:a=b.txt=F1" gives the caption
        // "打开文件:a=b.txt" and the shortcut "F1".
        const qsizetype equals = line.lastIndexOf(QLatin1Char('='));
        if (equals < 0)
            rows << Row{line, QString()};
        else
            rows << Row{line.left(equals), line.mid(equals + 1)};
    }
    return rows;
}

QStringList linesFromRows(const QList<Row>& rows)
{
    QStringList lines;
    for (const Row& row : rows)
        if (!row.caption.isEmpty())
            lines << row.caption + QLatin1Char('=') + row.shortcut;
    return lines;
}

AddCheck checkAdd(const AddRequest& request, const QList<Row>& rows,
                  const std::function<bool(const QString&)>& fileExists)
{
    // The duplicate-shortcut test runs before the field tests, so it is reported first; it names
    // no field to focus.
    if (!request.shortcut.isEmpty()) {
        for (const Row& row : rows)
            if (row.shortcut == request.shortcut)
                return {QStringLiteral("快捷键\"%1\"已被使用，请选用其它快捷键！").arg(request.shortcut),
                        Focus::None, {}};
    }
    if (request.type == 0) {
        if (request.templateName.isEmpty())
            return {QStringLiteral("请选择场景模板！"), Focus::Template, {}};
    } else {
        if (request.path.isEmpty()) {
            const QString what = request.type == 1   ? QStringLiteral("请选择图片文件！")
                                 : request.type == 2 ? QStringLiteral("请选择音乐文件！")
                                                     : QStringLiteral("请选择文件名！");
            return {what, Focus::Path, {}};
        }
        // File existence is tested through the caller's function, so the test needs no file system
        // of its own.
        if (!fileExists(request.path))
            return {QStringLiteral("文件\"%1\"不存在！").arg(request.path), Focus::Path, {}};
    }
    // The shortcut is tested last, so a missing template or file is reported before a missing
    // shortcut.
    if (request.shortcut.isEmpty())
        return {QStringLiteral("请选择快捷键！"), Focus::Shortcut, {}};

    QString caption;
    switch (request.type) {
    case 0: caption = prefixes()[0] + request.templateName; break;
    case 1: caption = prefixes()[1] + request.path; break;
    // A looping music request takes prefix 3 ("循环播放音乐:") in place of prefix 2.
    case 2: caption = prefixes()[request.loop ? 3 : 2] + request.path; break;
    // Type 3, and any type above 3, takes the open-file prefix.
    default: caption = prefixes()[4] + request.path; break;
    }
    // An empty message together with a filled row means the request passed every check.
    return {QString(), Focus::None, {caption, request.shortcut}};
}

}  // namespace ShortcutApplicList
