#pragma once

#include "graphics/GDICtrlsButton.h"

#include <QString>
#include <QtGlobal>
#include <array>

// The player window's fixed values and small conversions, free of widgets.
namespace PlayerParts {

struct EqualizerPreset {
    QString caption;
    std::array<int, 10> gains;  // dB for the bands 80 Hz .. 16 kHz
};

// The eighteen presets of the preset menu, in menu order (their tags).
const std::array<EqualizerPreset, 18>& presets();

// "mm:ss" of whole minutes (not limited to two digits) and remaining seconds; a
// negative count reads as 0.
QString timeText(qint64 ms);

// The disc turns one degree per 10 ms of playing, kept within a turn.
int discAngle(qint64 positionMs);

// Balance of the balance slider (−20 .. 20): a real division, −10 gives −0.5.
float balanceOf(int sliderPosition);

// Left edge of equaliser band slider `band` (0 .. 9).
int bandSliderLeft(int band);

struct ButtonLooks {
    TPictureRect normal, hot, down;
};
// Source areas of the play/pause picture: the pause look while playing.
ButtonLooks playPauseLooks(bool playing);

}  // namespace PlayerParts
