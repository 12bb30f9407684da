/*
 * Turns a synth mix into a 16-bit stereo WAVE file in memory and can pass those bytes through the
 * external lame encoder to get MP3. wavBytes writes the 44-byte header, then interleaves the left
 * and right samples. mp3Bytes copies the WAVE bytes into a temporary folder, runs lame there and
 * reads its output back. Every failure leaves the result empty and fills the caller's error
 * string.
 */
#include "AudioFiles.h"

#include "Synth.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>

#include <algorithm>
#include <cmath>

namespace {

void put16(QByteArray& out, quint16 v)
{
    char b[2];
    qToLittleEndian(v, b);
    out.append(b, 2);
}

void put32(QByteArray& out, quint32 v)
{
    char b[4];
    qToLittleEndian(v, b);
    out.append(b, 4);
}

qint16 pcm(float v)
{
    // Samples are clamped to [-1, 1] before scaling, so out-of-range values saturate instead of
    // wrapping; 1.0 gives 32767 and 0.5 gives lround(16383.5) = 16384.
    return qint16(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
}

} // namespace

QByteArray wavBytes(const synth::Mix& mix)
{
    const quint32 frames = quint32(mix.frames());
    // Each frame is two channels of two bytes, so 1000 frames give 4000 data bytes and a RIFF size
    // of 4036.
    const quint32 dataBytes = frames * 4;
    QByteArray out;
    out.reserve(int(44 + dataBytes));
    out.append("RIFF");
    // The RIFF size counts everything after this field: "WAVE" (4), the fmt chunk (8 + 16) and the
    // data chunk header (8), which is 36, plus the samples.
    put32(out, 36 + dataBytes);
    out.append("WAVE");
    out.append("fmt ");
    put32(out, 16);
    put16(out, 1); // PCM
    put16(out, 2); // channels
    put32(out, synth::kRate);
    put32(out, synth::kRate * 4); // bytes per second
    put16(out, 4);                // bytes per frame
    put16(out, 16);               // bits per sample
    out.append("data");
    put32(out, dataBytes);
    for (quint32 i = 0; i < frames; ++i) {
        // Casting to quint16 keeps the two's-complement bit pattern, so negative samples come out
        // right in little-endian order.
        put16(out, quint16(pcm(mix.left()[i])));
        put16(out, quint16(pcm(mix.right()[i])));
    }
    return out;
}

QByteArray mp3Bytes(const QByteArray& wav, const QString& lame, QString& error)
{
    if (lame.isEmpty()) {
        error = QStringLiteral("the MP3 encoder 'lame' was not found (Debian package lame)");
        return {};
    }
    QTemporaryDir work;
    QFile input(work.filePath(QStringLiteral("in.wav")));
    // An invalid temporary folder also makes the open fail, so every setup problem gets the same
    // message.
    if (!work.isValid() || !input.open(QIODevice::WriteOnly) || input.write(wav) != wav.size()) {
        error = QStringLiteral("cannot write a temporary file for lame");
        return {};
    }
    input.close();
    const QString output = work.filePath(QStringLiteral("out.mp3"));
    QProcess process;
    // These are lame's own options: -V 2 is its variable-bitrate quality level 2, and
    // --noreplaygain skips gain analysis.
    process.start(lame, {QStringLiteral("--quiet"), QStringLiteral("--noreplaygain"), QStringLiteral("-V"),
                         QStringLiteral("2"), input.fileName(), output});
    // lame gets up to 300000 ms. A timeout, a crash or a non-zero exit all become an error that
    // carries lame's stderr.
    if (!process.waitForFinished(300000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        error = QStringLiteral("lame failed: %1 %2").arg(process.errorString(), QString::fromLocal8Bit(process.readAllStandardError()));
        return {};
    }
    QFile encoded(output);
    if (!encoded.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("lame wrote no output");
        return {};
    }
    // The temporary folder and both files go away when `work` leaves scope, after the bytes have
    // been read.
    return encoded.readAll();
}
