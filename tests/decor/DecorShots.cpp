// Pictures of the decorations as a running scene shows them, for a look by eye.
#include "DecorSupport.h"

#include "graphics/ColorLights.h"
#include "graphics/GDIColor.h"
#include "graphics/MarqueeText.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <QRegion>
#include <QWidget>

namespace {

const QString kShotsDir = QStringLiteral(SORTIVO_SHOTS_DIR);

QImage stageBackdrop(QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    QRadialGradient glow(QPointF(size.width() / 2.0, size.height() * 0.4), size.width() * 0.7);
    glow.setColorAt(0, QColor(150, 10, 20));
    glow.setColorAt(1, QColor(40, 0, 8));
    p.fillRect(image.rect(), glow);
    return image;
}

// What the scene shows of a running control: its own painting with the overlay's
// latest frame above it.
void compose(QPainter& p, QWidget& control, const OverlayLog& log)
{
    control.render(&p, control.pos(), QRegion(), QWidget::DrawChildren);
    p.drawImage(control.pos(), log.last);
}

void setItems(TAColorLights& lights, std::initializer_list<TColor> colours)
{
    TColorItems items;
    for (TColor c : colours)
        items.Add(c, MakeTColor(255, 255, 230), 100);
    lights.SetColorItems(&items);
}

// Pixels of `area` where the two pictures differ.
int changedPixels(const QImage& a, const QImage& b, const QRect& area)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                ++n;
    return n;
}

// Pixels of `area` with a bright green or blue: the lights' colours, never the dark red
// of the backdrop or of a panel's fill.
int brightPixels(const QImage& image, const QRect& area)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (std::max(qGreen(image.pixel(x, y)), qBlue(image.pixel(x, y))) > 100)
                ++n;
    return n;
}

bool save(const QImage& image, const QString& name)
{
    QDir().mkpath(kShotsDir);
    return image.save(kShotsDir + QLatin1Char('/') + name);
}

} // namespace

TEST(DecorShots, LightPanels)
{
    MemoryOverlays overlays;
    QWidget scene;
    scene.resize(900, 420);
    scene.show();
    QImage shot = stageBackdrop(scene.size());
    QPainter p(&shot);
    p.setRenderHint(QPainter::Antialiasing);

    struct Panel {
        QRect at;
        Lights::TLightShape shape;
        int cols, rows;
        Lights::TTransformMode mode;
        bool frameOnly;
        QString text;
    };
    const Panel panels[] = {
        {{20, 20, 860, 70}, Lights::lsHeart, 24, 2, Lights::tmLeftDiagonal, false, {}},
        {{20, 105, 420, 125}, Lights::lsStaticText, 4, 1, Lights::tmLeftRight, false,
         QStringLiteral("恭喜发财")},
        {{460, 100, 420, 140}, Lights::lsFiveStar, 9, 3, Lights::tmAroundMid, false, {}},
        {{20, 250, 300, 150}, Lights::lsCircular, 12, 6, Lights::tmLeftRight, true, {}},
        {{340, 250, 260, 150}, Lights::lsDiamonds, 6, 3, Lights::tmDiagonalMid, false, {}},
        {{620, 250, 260, 150}, Lights::lsDynamicText, 4, 2, Lights::tmTopBottom, false,
         QStringLiteral("新春快乐幸运抽奖")},
    };
    for (const Panel& panel : panels) {
        TAColorLights lights(&scene);
        lights.setGeometry(panel.at);
        lights.SetCols(panel.cols);
        lights.SetRows(panel.rows);
        lights.SetRowSpacing(4);
        lights.SetColSpacing(4);
        lights.SetTransformMode(panel.mode);
        lights.SetOnlyDisplayFrame(panel.frameOnly);
        lights.SetStratAlpha(35);
        lights.SetEndAlpha(70);
        lights.LightStyle()->SetLightShape(panel.shape);
        lights.LightStyle()->SetBrightness(panel.text.isEmpty() ? 40 : 70);
        lights.LightStyle()->SetOutLineAlpha(60);
        if (!panel.text.isEmpty()) {
            lights.LightStyle()->SetCaption(panel.text);
            lights.LightStyle()->SetFontName(QStringLiteral("黑体"));
            lights.LightStyle()->SetStyle(Vcl::fsBold);
            setItems(lights, {MakeTColor(255, 200, 0), MakeTColor(255, 120, 0), MakeTColor(255, 60, 40)});
        } else {
            setItems(lights, {MakeTColor(255, 40, 40), MakeTColor(255, 210, 0), MakeTColor(0, 230, 255),
                              MakeTColor(255, 60, 220), MakeTColor(60, 255, 90)});
        }
        lights.show();
        for (int i = 0; i < 3; ++i)
            lights.Tick();
        compose(p, lights, overlays.log());
    }
    p.end();
    EXPECT_TRUE(save(shot, QStringLiteral("color_lights.png")));

    // Every panel lit a good part of its area (a tenth to a fifth as drawn now), and nothing outside the panels changed.
    const QImage backdrop = stageBackdrop(scene.size());
    ASSERT_EQ(brightPixels(backdrop, backdrop.rect()), 0);
    QRegion outside(shot.rect());
    for (const Panel& panel : panels) {
        const int area = panel.at.width() * panel.at.height();
        const int lit = brightPixels(shot, panel.at);
        EXPECT_GT(lit, area / 20) << "panel at " << panel.at.x() << "," << panel.at.y();
        outside -= panel.at;
    }
    for (const QRect& rect : outside)
        EXPECT_EQ(changedPixels(shot, backdrop, rect), 0) << rect.x() << "," << rect.y();
}

TEST(DecorShots, Marquee)
{
    MemoryOverlays overlays;
    QWidget scene;
    scene.resize(900, 220);
    scene.show();
    QImage shot = stageBackdrop(scene.size());
    QPainter p(&shot);

    TAMarqueeText banner(&scene);
    banner.setGeometry(20, 20, 860, 90);
    banner.SetCaption(QStringLiteral("热烈庆祝年度盛典圆满成功 · 幸运大抽奖现在开始"));
    banner.Font()->SetName(QStringLiteral("黑体"));
    banner.Font()->SetSize(36);
    banner.Font()->SetStyle(Vcl::fsBold);
    banner.Font()->SetColor(MakeTColor(255, 215, 0));
    banner.Effect()->Gradual()->SetEnabled(true);
    banner.Effect()->Gradual()->SetStyle(Vcl::gsVertical);
    banner.Effect()->Gradual()->SetStartColor(MakeTColor(255, 245, 160));
    banner.Effect()->Gradual()->SetEndColor(MakeTColor(255, 170, 0));
    banner.Effect()->Shadow()->SetEnabled(true);
    banner.Effect()->Shadow()->SetOffsetX(3);
    banner.Effect()->Shadow()->SetOffsetY(3);
    banner.SetFillColor(MakeTColor(90, 0, 10));
    banner.SetStratAlpha(80);
    banner.SetEndAlpha(40);
    banner.SetBorder(8);
    banner.MarqueeLace()->SetLaceStyle(Marquee::lsStyle5);
    banner.MarqueeLace()->SetWidth(4);
    banner.MarqueeLace()->SetBeginColor(MakeTColor(255, 230, 80));
    banner.MarqueeLace()->SetEndColor(MakeTColor(255, 40, 40));
    banner.MarqueeLace()->SetGraduaWidth(24);
    banner.show();
    for (int i = 0; i < 30; ++i)
        banner.Tick();
    compose(p, banner, overlays.log());

    TAMarqueeText names(&scene);
    names.setGeometry(20, 125, 860, 75);
    names.SetRollMode(Marquee::rdLeftRight);
    names.SetCaption(QStringLiteral("一等奖：张伟  王芳  李娜  刘洋  陈静  杨帆"));
    names.Font()->SetName(QStringLiteral("黑体"));
    names.Font()->SetSize(24);
    names.Font()->SetColor(MakeTColor(255, 255, 255));
    names.Effect()->Outline()->SetEnabled(true);
    names.Effect()->Outline()->SetColor(MakeTColor(200, 0, 0));
    names.Effect()->Outline()->SetLineSize(3);
    names.SetFillColor(0);
    names.SetStratAlpha(50);
    names.SetEndAlpha(50);
    names.MarqueeLace()->SetLaceStyle(Marquee::lsStyle3);
    names.MarqueeLace()->SetWidth(3);
    names.MarqueeLace()->SetBeginColor(MakeTColor(255, 215, 0));
    names.MarqueeLace()->SetEndColor(MakeTColor(255, 255, 255));
    names.MarqueeLace()->SetGradualMode(Marquee::gmLeftDiagonal);
    names.show();
    for (int i = 0; i < 150; ++i)
        names.Tick();
    compose(p, names, overlays.log());
    p.end();
    EXPECT_TRUE(save(shot, QStringLiteral("marquee.png")));
}
