/*
 * Holds the player window's arithmetic that needs no widgets: the preset table, time text, disc
 * angle, balance, band slider placement and play/pause picture areas. Apart from the shared preset
 * table, each function depends only on its argument, so the window can call them on every timer
 * tick.
 */
#include "player/PlayerParts.h"

#include <algorithm>
#include <cmath>

namespace PlayerParts {

const std::array<EqualizerPreset, 18>& presets()
{
    // The table is built once, on the first call, and handed out by reference; its row order is
    // the preset menu's tag order.
    static const std::array<EqualizerPreset, 18> table{{
        {QStringLiteral("推荐"), {4, 2, 0, -3, -6, -6, -3, 0, 3, 5}},
        {QStringLiteral("流行音乐"), {3, 1, 0, -2, -4, -4, -2, 0, 1, 2}},
        {QStringLiteral("摇滚"), {-2, 0, 2, 4, -2, -2, 0, 0, 4, 4}},
        {QStringLiteral("蓝调"), {3, 6, 8, 3, -2, 0, 4, 7, 9, 10}},
        {QStringLiteral("金属乐"), {-6, 0, 0, 0, 0, 0, 4, 0, 4, 0}},
        {QStringLiteral("慢歌"), {5, 4, 2, 0, -2, 0, 3, 6, 7, 8}},
        {QStringLiteral("舞曲"), {-2, 3, 4, 1, -2, -2, 0, 0, 4, 4}},
        {QStringLiteral("清新"), {-2, 3, 5, 6, 4, -1, -2, -2, -2, -2}},
        {QStringLiteral("重低音"), {10, 0, 2, 0, 0, -2, -6, -10, -10, -10}},
        {QStringLiteral("重高音"), {-8, -8, -8, -3, 0, 2, 4, 4, 8, 10}},
        {QStringLiteral("电子乐"), {-6, 1, 4, -2, -2, -4, 0, 0, 6, 6}},
        {QStringLiteral("乡村音乐"), {-2, 0, 0, 2, 2, 0, 0, 0, 4, 4}},
        {QStringLiteral("爵士乐"), {0, 0, 0, 4, 4, 4, 0, 2, 3, 4}},
        {QStringLiteral("古典乐"), {0, 8, 8, 4, 0, 0, 0, 0, 2, 2}},
        {QStringLiteral("布鲁斯"), {-2, 0, 2, 1, 0, 0, 0, 0, -2, -4}},
        {QStringLiteral("瑞格乐"), {-1, 0, 0, -3, 0, 3, 4, 0, 3, 4}},
        {QStringLiteral("怀旧音乐"), {-4, 0, 2, 1, 0, 0, 0, 0, -4, -6}},
        {QStringLiteral("歌剧"), {0, 0, 0, 4, 5, 3, 6, 3, 0, 0}},
    }};
    return table;
}

QString timeText(qint64 ms)
{
    // Clamping before dividing keeps minus signs out of the text; e.g. 125400 ms gives 125 s, and
    // 125 / 60 = 2 with 5 left, shown as 02:05.
    const qint64 seconds = std::max<qint64>(ms, 0) / 1000;
    return QStringLiteral("%1:%2")
        .arg(seconds / 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

int discAngle(qint64 positionMs)
{
    // E.g. 3725 ms gives 372 steps of 10 ms, and 372 % 360 = 12 degrees.
    return int(std::max<qint64>(positionMs, 0) / 10 % 360);
}

float balanceOf(int sliderPosition)
{
    return float(sliderPosition) / 20.f;
}

int bandSliderLeft(int band)
{
    // Bands sit 22.8 px apart, rounded per band: band 9 gives 125 + lround(205.2) = 330.
    return 125 + int(std::lround(22.8 * band));
}

ButtonLooks playPauseLooks(bool playing)
{
    // The 50 px column offset picks the pause art; the three rows, starting at y 0, 50 and 100,
    // give the normal, hot and down looks.
    const int a = playing ? 50 : 0;
    return {{a, 0, a + 49, 49}, {a, 50, a + 49, 98}, {a, 100, a + 49, 149}};
}

}  // namespace PlayerParts
