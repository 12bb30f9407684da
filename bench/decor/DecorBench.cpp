// One animation tick of the scene decorations: what runs every 10 ms (marquee) or every
// TransInterval (lights) beside the rolling display. Frames go to a memory overlay, so
// the figure is the control's own work: building and showing one frame.
#include "graphics/ColorLights.h"
#include "graphics/MarqueeText.h"
#include "graphics/OverlayHost.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QWidget>

namespace {

class MemoryHost : public OverlayHost {
public:
    QImage& BeginFrame(const QSize& size) override
    {
        if (m_frame.size() != size)
            m_frame = QImage(size, QImage::Format_ARGB32_Premultiplied);
        m_frame.fill(Qt::transparent);
        return m_frame;
    }
    void EndFrame() override {}

private:
    QImage m_frame;
};

QApplication& app()
{
    static int argc = 1;
    static char name[] = "decor_bench";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication application(argc, argv);
    SetOverlayFactory([](QWidget*) { return std::make_unique<MemoryHost>(); });
    return application;
}

void MarqueeTick(benchmark::State& state)
{
    app();
    QWidget scene;
    scene.resize(1600, 200);
    scene.show();
    TAMarqueeText marquee(&scene);
    marquee.setGeometry(0, 0, 1500, 80);
    marquee.SetCaption(QStringLiteral("热烈庆祝年度盛典圆满成功 · 幸运大抽奖现在开始 · Lucky Draw"));
    marquee.Font()->SetSize(32);
    marquee.MarqueeLace()->SetWidth(3);
    marquee.show();
    for (auto _ : state)
        marquee.Tick();
    state.counters["strip_px"] = double(marquee.StripImage().width()) * marquee.StripImage().height();
}
BENCHMARK(MarqueeTick)->Unit(benchmark::kMicrosecond);

void LightsTick(benchmark::State& state)
{
    app();
    QWidget scene;
    scene.resize(800, 600);
    scene.show();
    TAColorLights lights(&scene);
    lights.setGeometry(0, 0, 400, 200);
    lights.SetCols(20);
    lights.SetRows(10);
    lights.LightStyle()->SetLightShape(Lights::TLightShape(state.range(0)));
    lights.SetTransformMode(Lights::tmLeftDiagonal);
    lights.show();
    for (auto _ : state)
        lights.Tick();
    state.counters["lights"] = double(lights.LastLights().size());
}
BENCHMARK(LightsTick)
    ->Arg(Lights::lsRectangle)
    ->Arg(Lights::lsFiveStar)
    ->Arg(Lights::lsStaticText)
    ->Unit(benchmark::kMicrosecond);

// The first frame after a change draws every distinct light once.
void LightsRebuild(benchmark::State& state)
{
    app();
    QWidget scene;
    scene.resize(800, 600);
    scene.show();
    TAColorLights lights(&scene);
    lights.setGeometry(0, 0, 400, 200);
    lights.SetCols(20);
    lights.SetRows(10);
    lights.LightStyle()->SetLightShape(Lights::lsHeart);
    lights.show();
    int brightness = 0;
    for (auto _ : state) {
        lights.LightStyle()->SetBrightness(brightness++ % 100);   // rebuilds the frame
    }
}
BENCHMARK(LightsRebuild)->Unit(benchmark::kMicrosecond);

} // namespace
