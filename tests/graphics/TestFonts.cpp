// Shared by every graphics test program: font substitution for the Chinese face names
// (so text never falls back to an outline-less face) and small pixel probes.
#include "TestSupport.h"

#include "core/FontSubstitution.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {
// Installs the font substitutions once, before any test in the program runs.
class FontEnvironment : public ::testing::Environment {
public:
    void SetUp() override { InstallFontSubstitutions(); }
};
// gtest takes ownership of the environment; the pointer exists only so the registration runs
// during static initialisation.
const auto* const kFonts = ::testing::AddGlobalTestEnvironment(new FontEnvironment);
} // namespace

QImage blankImage(int width, int height, QColor fill)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    // 3780 dots per metre is about 96 dpi (3780 / 39.37 ≈ 96).
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    image.fill(fill);
    return image;
}

int countPixels(const QImage& image, const std::function<bool(QColor)>& test)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (test(image.pixelColor(x, y)))
                ++n;
    return n;
}

QRect paintedBounds(const QImage& image)
{
    QRect r;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 0)
                r |= QRect(x, y, 1, 1);
    return r;
}

bool near(QColor a, QColor e, int tolerance)
{
    // Alpha is not compared.
    return std::abs(a.red() - e.red()) <= tolerance && std::abs(a.green() - e.green()) <= tolerance
           && std::abs(a.blue() - e.blue()) <= tolerance;
}

#include <QWidget>

QImage paintControl(QWidget& control)
{
    QImage image = blankImage(control.width(), control.height());
    // Renders at the canvas origin over the whole widget with DrawChildren only, without drawing a
    // window background, so pixels the control does not paint stay transparent.
    control.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}
