// The rolling display's default font draws digits in one face at every size the display
// picks, from a few large entries to a screen of tiny ones, and in the face of its
// Chinese text: the look must not change with the number of entries.

#include "core/FontSubstitution.h"
#include "core/Settings.h"
#include "graphics/GDITextLayout.h"

#include <gtest/gtest.h>

#include <QGlyphRun>
#include <QImage>
#include <QRawFont>
#include <QSet>
#include <QTextLayout>

#include <ostream>

inline void PrintTo(const QSet<QString>& faces, std::ostream* os)
{
    *os << '{' << QStringList(faces.values()).join(',').toStdString() << '}';
}

namespace {

// The faces that draw `text` in `font`.
QSet<QString> facesOf(const QString& text, const QFont& font)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    QSet<QString> faces;
    for (const QGlyphRun& run : layout.glyphRuns())
        faces.insert(run.rawFont().familyName());
    return faces;
}

TEST(RollingFontFace, DigitsKeepOneFaceAtEverySizeTheDisplayPicks)
{
    ASSERT_FALSE(InstallFontSubstitutions().isEmpty())
        << "missing a CJK font (WenQuanYi Micro Hei or Noto Sans CJK SC; scripts/setup installs it)";
    // The display draws at 96 dpi into its frames.
    QImage frame(8, 8, QImage::Format_ARGB32_Premultiplied);
    frame.setDotsPerMeterX(3780);
    frame.setDotsPerMeterY(3780);
    TFontData font = TSettings::defaultTextListFont();
    for (const quint8 style : {quint8(0), TFontData::Bold}) {
        font.Style = style;
        QSet<QString> digitFaces, chineseFaces;
        // Many entries shrink the points to 4000 / n + 2; few grow them up to the area.
        for (int points : {2, 3, 6, 9, 10, 11, 14, 20, 40, 72, 150}) {
            const QFont qf = MakeQFont(font, EmPixelsOfPoints(points), &frame);
            digitFaces += facesOf(QStringLiteral("0123456789"), qf);
            chineseFaces += facesOf(QStringLiteral("张三李四"), qf);
        }
        SCOPED_TRACE(int(style));
        EXPECT_EQ(digitFaces.size(), 1);
        EXPECT_EQ(digitFaces, chineseFaces);
    }
}

} // namespace
