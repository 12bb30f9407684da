#include "core/FontSubstitution.h"

#include <QFont>
#include <QFontDatabase>

namespace {

// The installed families among `wanted`, in the order of `wanted`.
QStringList installed(const QStringList& wanted)
{
    const QStringList families = QFontDatabase::families();
    QStringList found;
    for (const QString& family : wanted)
        if (families.contains(family, Qt::CaseInsensitive))
            found.append(family);
    return found;
}

} // namespace

QStringList InstallFontSubstitutions()
{
    static const QStringList used = [] {
        const QStringList sans = installed({
            QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Sans CJK SC"),
            QStringLiteral("WenQuanYi Zen Hei"), QStringLiteral("Noto Sans SC"),
        });
        // Song, kai and fang song faces take a serif CJK font when one is installed.
        const QStringList serif = installed({
            QStringLiteral("Noto Serif CJK SC"), QStringLiteral("Noto Serif SC"),
            QStringLiteral("AR PL UMing CN"), QStringLiteral("AR PL UKai CN"),
        }) + sans;

        for (const char* face : {"黑体", "SimHei", "微软雅黑", "Microsoft YaHei"})
            QFont::insertSubstitutions(QString::fromUtf8(face), sans);
        for (const char* face : {"宋体", "新宋体", "SimSun", "NSimSun", "楷体", "仿宋"})
            QFont::insertSubstitutions(QString::fromUtf8(face), serif);
        return serif;
    }();
    return used;
}
