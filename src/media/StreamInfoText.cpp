/*
 * Builds the player's information line from sample rate, file size and length. Length shows only
 * its non-zero minutes and seconds, so under one second it is empty.
 */
#include "media/StreamInfoText.h"

#include <cmath>

QString StreamInfoText(int sampleRate, qint64 fileBytes, double lengthSeconds)
{
    // Bytes times 8, over 1000, per second: 4,000,000 bytes over 250 s gives 128. Zero length
    // gives 0 instead of dividing by zero.
    const long kbps = lengthSeconds > 0 ? std::lrint(double(fileBytes) / (lengthSeconds * 125)) : 0;
    const qint64 seconds = qint64(lengthSeconds);
    QString length;
    if (seconds / 60 > 0)
        length += QStringLiteral("%1分钟").arg(seconds / 60);
    if (seconds % 60 > 0)
        length += QStringLiteral("%1秒").arg(seconds % 60);
    return QStringLiteral("频率:%1khz 码率:%2kbps 长度:%3").arg(sampleRate / 1000).arg(kbps).arg(length);
}
