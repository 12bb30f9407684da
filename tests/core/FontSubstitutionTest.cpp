/*
 * Checks that InstallFontSubstitutions maps common Chinese face names, in Chinese or Latin
 * spelling, onto an installed CJK family it reports, and that calling it again returns the same
 * list.
 */
#include "core/FontSubstitution.h"

#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>

#include <gtest/gtest.h>

TEST(FontSubstitution, ChineseFaceNamesReachAnInstalledCjkFont)
{
    const QStringList used = InstallFontSubstitutions();
    ASSERT_FALSE(used.isEmpty()) << "no CJK font installed";
    EXPECT_EQ(InstallFontSubstitutions(), used);  // a second call changes nothing

    for (const char* face : {"宋体", "黑体", "微软雅黑", "楷体", "仿宋", "新宋体", "SimSun",
                             "SimHei", "Microsoft YaHei"}) {
        const QFont font(QString::fromUtf8(face), 20);
        // QFontInfo gives the family actually matched, not the one requested.
        const QString family = QFontInfo(font).family();
        EXPECT_TRUE(used.contains(family, Qt::CaseInsensitive))
            << face << " became " << family.toStdString();
        EXPECT_TRUE(QFontMetrics(font).inFontUcs4(U'奖')) << face;
    }
}
