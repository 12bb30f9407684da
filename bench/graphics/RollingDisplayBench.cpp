// Frame times of the rolling display on a 1500 × 600 area: what one roll-timer tick
// costs (clearing the frame and rendering the cells into it), for text and photos.
#include "core/FontSubstitution.h"
#include "core/Settings.h"
#include "graphics/GDICtrlsList.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QTemporaryDir>

namespace {

constexpr int kWidth = 1500;
constexpr int kHeight = 600;

// Keeps one frame buffer, like the real overlay.
struct BufferOverlay : OverlayHost {
    QImage frame;
    QImage& BeginFrame(const QSize& size) override
    {
        if (frame.size() != size) {
            // 96 dpi, as the scene's overlay frames are.
            frame = QImage(size, QImage::Format_ARGB32_Premultiplied);
            frame.setDotsPerMeterX(3780);
            frame.setDotsPerMeterY(3780);
        }
        frame.fill(Qt::transparent);
        return frame;
    }
    void EndFrame() override {}
    // Kept between frames, as the scene's overlay keeps it: rolling frames redraw only
    // where the names changed.
    QImage* ShownFrame(const QSize& size) override
    {
        return frame.size() == size ? &frame : nullptr;
    }
};

struct Scene {
    QWidget panel;
    TATextImageList* list;
    Scene()
    {
        SetOverlayFactory([](QWidget*) { return std::make_unique<BufferOverlay>(); });
        panel.resize(kWidth, kHeight);
        list = new TATextImageList(&panel);
        list->SetBounds(0, 0, kWidth, kHeight);
        list->SetTextFont(settings().TextListFont);
        list->SetCellAlpha(settings().TextListAlpha);
        panel.show();
    }
};

// The candidates come from a list of `pool` participants, taken in turn as the draw
// engine walks its candidate set; each frame shows the next `n` of them.
struct Candidates {
    QStringList numbers;
    int next = 0;
    explicit Candidates(int pool)
    {
        for (int i = 0; i < pool; ++i)
            numbers << QStringLiteral("%1").arg(20240000 + i * 7);
    }
    void fill(TATextImageList& list, int n)
    {
        list.Clear();
        for (int i = 0; i < n; ++i) {
            list.Add(numbers[next], QString());
            next = (next + 1) % numbers.size();
        }
    }
};

void textFrames(benchmark::State& state, bool effects, int poolFactor)
{
    const int n = int(state.range(0));
    Scene scene;
    if (effects) {
        scene.list->Effect()->Shadow()->SetEnabled(true);
        scene.list->Effect()->Outline()->SetEnabled(true);
        scene.list->Effect()->Gradual()->SetEnabled(true);
    }
    // poolFactor 0: every frame shows names never shown before.
    Candidates candidates(poolFactor > 0 ? std::max(5000, poolFactor * n) : 2 * n);
    int fresh = 0;
    auto freshNames = [&] {
        scene.list->Clear();
        for (int i = 0; i < n; ++i)
            scene.list->Add(QString::number(900000000 + fresh++), QString());
    };
    // The first frame lays the grid out; for a pool, two rounds give every name that
    // comes back its cached picture (a name earns one the second time it shows).
    const int warmFrames = poolFactor > 0 ? 2 * (int(candidates.numbers.size()) / n + 1) : 1;
    for (int i = 0; i < warmFrames; ++i) {
        candidates.fill(*scene.list, n);
        scene.list->ShowContent(true);
    }
    for (auto _ : state) {
        state.PauseTiming();
        if (poolFactor > 0)
            candidates.fill(*scene.list, n);
        else
            freshNames();
        state.ResumeTiming();
        scene.list->ShowContent(true);
    }
    state.counters["rows"] = scene.list->Rows();
    state.counters["cols"] = scene.list->Cols();
    state.counters["font_pt"] = scene.list->Font()->Size();
}

// Rolling frames with an unchanged count; the names come round again from a list of
// participants (5000, or twice the count when larger).
void BM_TextRolling(benchmark::State& state) { textFrames(state, false, 2); }
// The same with shadow, gradient and outline on.
void BM_TextRollingEffects(benchmark::State& state) { textFrames(state, true, 2); }
// Every frame shows names never seen before (nothing to reuse).
void BM_TextRollingAllNew(benchmark::State& state) { textFrames(state, false, 0); }

// The first frame after the count changed: the grid is laid out again.
void BM_TextCountChange(benchmark::State& state)
{
    const int n = int(state.range(0));
    Scene scene;
    Candidates candidates(std::max(5000, 2 * n));
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The count changes every frame; the display font is the setting's again, as
        // the engine sets it when a prize is selected.
        scene.list->SetTextFont(settings().TextListFont);
        candidates.fill(*scene.list, n - (round++ % 2));
        state.ResumeTiming();
        scene.list->ShowContent(true);
    }
}

QString photoFolder()
{
    static QTemporaryDir dir;
    static bool made = false;
    if (!made) {
        // 120 distinct 1000 × 750 photos (JPEG, as cameras write them).
        for (int i = 0; i < 120; ++i) {
            QImage photo(1000, 750, QImage::Format_RGB32);
            QPainter p(&photo);
            QLinearGradient g(0, 0, 1000, 750);
            g.setColorAt(0, QColor::fromHsv(i * 3 % 360, 160, 230));
            g.setColorAt(1, QColor::fromHsv((i * 3 + 120) % 360, 200, 90));
            p.fillRect(photo.rect(), g);
            p.setBrush(QColor(250, 220, 200));
            p.drawEllipse(QPoint(500, 330), 180, 230);
            p.end();
            photo.save(dir.filePath(QStringLiteral("p%1.jpg").arg(i)), "JPG", 90);
        }
        made = true;
    }
    return dir.path() + QLatin1Char('/');
}

void BM_PictureRolling(benchmark::State& state)
{
    const int n = int(state.range(0));
    const QString folder = photoFolder();
    Scene scene;
    scene.list->SetImageMode(1);
    int next = 0;
    auto fill = [&] {
        scene.list->Clear();
        for (int i = 0; i < n; ++i) {
            scene.list->Add(QString::number(30000 + next), folder + QStringLiteral("p%1.jpg").arg(next));
            next = (next + 1) % 120;
        }
    };
    // After two rounds every photo has its thumbnail and every caption its picture.
    for (int i = 0; i < 2 * (120 / n + 2); ++i) {
        fill();
        scene.list->ShowContent(true);
    }
    for (auto _ : state) {
        state.PauseTiming();
        fill();
        state.ResumeTiming();
        scene.list->ShowContent(true);
    }
    state.counters["rows"] = scene.list->Rows();
    state.counters["cols"] = scene.list->Cols();
}

// The final picture of the winners (best quality, photos scaled smoothly once).
void BM_PictureFinal(benchmark::State& state)
{
    const int n = int(state.range(0));
    const QString folder = photoFolder();
    Scene scene;
    scene.list->SetImageMode(1);
    for (int i = 0; i < n; ++i)
        scene.list->Add(QString::number(30000 + i), folder + QStringLiteral("p%1.jpg").arg(i % 120));
    for (auto _ : state)
        scene.list->ShowContent(false);
}

} // namespace

BENCHMARK(BM_TextRolling)->Arg(1)->Arg(10)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextRollingEffects)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextRollingAllNew)->Arg(1)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextCountChange)->Arg(1)->Arg(10)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PictureRolling)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PictureFinal)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InstallFontSubstitutions();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
