// Shared by the menu test programs: Chinese font substitution (so captions have real
// glyphs) and small picture helpers.
#include "MenusTestSupport.h"

#include "core/FontSubstitution.h"

#include <QWidget>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {
class FontEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        // Without one, every caption would be drawn in boxes and fail far from the cause.
        ASSERT_FALSE(InstallFontSubstitutions().isEmpty())
            << "missing a CJK font (WenQuanYi Micro Hei or Noto Sans CJK SC; scripts/setup installs it)";
    }
};
const auto* const kFonts = ::testing::AddGlobalTestEnvironment(new FontEnvironment);
} // namespace

bool writePicture(const QString& fileName, QSize size, QColor color)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(color);
    return image.save(fileName, "PNG");
}

QImage grabImage(QWidget* widget)
{
    return widget->grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

int countPixels(const QImage& image, const QRect& area, const std::function<bool(QColor)>& test)
{
    int count = 0;
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            count += test(image.pixelColor(x, y)) ? 1 : 0;
    return count;
}

bool near(QColor a, QColor b, int tolerance)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}
