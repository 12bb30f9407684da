#pragma once

#include <QByteArray>
#include <QString>

namespace synth {
class Mix;
}

// A mix as a 16-bit PCM stereo RIFF/WAVE file.
QByteArray wavBytes(const synth::Mix& mix);

// Encodes WAVE bytes to MP3 with the `lame` program. Lame writes to a real file so it
// can add its gapless-playback header (encoder delay and padding), which lets decoders
// give back exactly the frames that went in: a looping piece stays seamless.
// Returns the MP3 bytes, or empty with `error` set.
QByteArray mp3Bytes(const QByteArray& wav, const QString& lame, QString& error);
