// What a name drawn directly costs the rolling display: its painted box, then the
// drawing, for 10 distinct 7-digit numbers per iteration, in the cells and at the font
// the display picks for 10 names on a 1500 × 600 area.
#include "core/FontSubstitution.h"
#include "core/Settings.h"
#include "graphics/GDICtrlsList.h"
#include "graphics/GDIFont.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPainter>

namespace {

constexpr int kWidth = 1500;
constexpr int kHeight = 600;
constexpr int kNames = 10;

struct NullOverlay : OverlayHost {
    QImage frame;
    QImage& BeginFrame(const QSize& size) override
    {
        if (frame.size() != size)
            frame = QImage(size, QImage::Format_ARGB32_Premultiplied);
        frame.fill(Qt::transparent);
        return frame;
    }
    void EndFrame() override {}
};

// The second argument 1 clips the frame to one pixel: what is left is the text's layout,
// shaping and glyph placing, without the pixels.

// The font and cell size the display settles on for 10 names.
struct DisplayCells {
    TFontData font;
    QSizeF cell;
    DisplayCells()
    {
        SetOverlayFactory([](QWidget*) { return std::make_unique<NullOverlay>(); });
        QWidget panel;
        panel.resize(kWidth, kHeight);
        auto* list = new TATextImageList(&panel);
        list->SetBounds(0, 0, kWidth, kHeight);
        list->SetTextFont(settings().TextListFont);
        for (int i = 0; i < kNames; ++i)
            list->Add(QString::number(1000000 + i), QString());
        panel.show();
        list->ShowContent(true);
        font = list->Font()->Data();
        cell = QSizeF(qreal(kWidth) / list->Cols(), qreal(kHeight) / list->Rows());
    }
};

// 0: the rolling text's default effect (none); 1: outline and shadow; 2: those and a
// gradient fill; 3: outline and shadow with the outline 4 wide (16 stamps).
void applyEffect(TAEffect& e, int which)
{
    if (which >= 1) {
        e.Outline()->SetEnabled(true);
        e.Shadow()->SetEnabled(true);
    }
    if (which == 2)
        e.Gradual()->SetEnabled(true);
    if (which == 3)
        e.Outline()->SetLineSize(4);
}

void BM_DirectNames(benchmark::State& state)
{
    static const DisplayCells cells;
    TAFont renderer;
    renderer.SetAlignment(2);
    renderer.SetLayout(1);
    applyEffect(*renderer.Effect(), int(state.range(0)));

    QImage frame(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    frame.setDotsPerMeterX(3780);
    frame.setDotsPerMeterY(3780);
    frame.fill(Qt::transparent);
    QPainter painter(&frame);
    if (state.range(1) == 1)
        painter.setClipRect(QRect(0, 0, 1, 1));

    // A pool of 1000 participants taken in turn: no name comes back within a frame or
    // the next few.
    QStringList pool;
    for (int i = 0; i < 1000; ++i)
        pool << QString::number(2024000 + i * 7);
    const int cols = std::max(1, int(kWidth / cells.cell.width()));
    int next = 0;
    for (auto _ : state) {
        for (int k = 0; k < kNames; ++k) {
            const QString& name = pool[next];
            next = (next + 1) % pool.size();
            const qreal x = (k % cols) * cells.cell.width();
            const qreal y = (k / cols) * cells.cell.height();
            const QRectF box = renderer.PaintedBounds(name, cells.font, x, y, cells.cell.width(),
                                                      cells.cell.height());
            benchmark::DoNotOptimize(box);
            renderer.DrawEffectText(painter, name, cells.font, x, y, cells.cell.width(),
                                    cells.cell.height());
        }
    }
    state.counters["font_pt"] = cells.font.size();
    state.counters["cell_w"] = cells.cell.width();
    state.counters["cell_h"] = cells.cell.height();
}

} // namespace

BENCHMARK(BM_DirectNames)->ArgsProduct({{0, 1, 2, 3}, {0, 1}})->Unit(benchmark::kMicrosecond);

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
