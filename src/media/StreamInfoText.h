#pragma once

#include <QString>
#include <QtGlobal>

// "频率:%dkhz 码率:%dkbps 长度:%s" for the player's information line. The bit rate of
// an empty stream reads 0.
QString StreamInfoText(int sampleRate, qint64 fileBytes, double lengthSeconds);
