// Painting an overlay's changed parts, as its paint event does: the painter arrives clipped
// to the whole changed region (ten name-sized parts here). Drawn under that clip, each copy
// and blend goes span by span; clipped to the one part it draws, it goes row by row.
#include "graphics/BandedDraw.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QPainter>

namespace {

QRegion changedParts()
{
    QRegion parts;
    for (int k = 0; k < 10; ++k)
        parts += QRect(40 + (k % 5) * 300, 60 + (k / 5) * 300, 220, 60);
    return parts;
}

// Parts with transparency: the backdrop, then the frame over it; opaque parts (photos): a
// copy.
void paintParts(benchmark::State& state, bool clipEachPart, bool opaque)
{
    QImage window(1920, 1080, QImage::Format_RGB32);
    window.fill(Qt::black);
    QImage backdrop(1560, 710, QImage::Format_RGB32);
    backdrop.fill(QColor(150, 20, 20));
    QImage frame(backdrop.size(), QImage::Format_ARGB32_Premultiplied);
    frame.fill(QColor(255, 255, 255, 100));
    const QRegion parts = changedParts();
    for (auto _ : state) {
        QPainter painter(&window);
        painter.translate(180, 120);
        painter.setClipRegion(parts);
        for (const QRect& part : parts) {
            if (clipEachPart)
                painter.setClipRect(part);
            if (opaque) {
                painter.setCompositionMode(QPainter::CompositionMode_Source);
                Banded::drawImage(painter, part.topLeft(), backdrop, part);
            } else {
                Banded::drawImage(painter, part.topLeft(), backdrop, part);
                Banded::drawImage(painter, part.topLeft(), frame, part);
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * 10 * 220 * 60);
}

void BM_UnderTheRegionClip(benchmark::State& state) { paintParts(state, false, false); }
void BM_ClippedToEachPart(benchmark::State& state) { paintParts(state, true, false); }
void BM_OpaqueUnderTheRegionClip(benchmark::State& state) { paintParts(state, false, true); }
void BM_OpaqueClippedToEachPart(benchmark::State& state) { paintParts(state, true, true); }

} // namespace

BENCHMARK(BM_UnderTheRegionClip)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ClippedToEachPart)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OpaqueUnderTheRegionClip)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OpaqueClippedToEachPart)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
