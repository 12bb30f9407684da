/*
 * Wraps a libsndfile handle opened for reading. It rejects files whose reported channels, rate or
 * length are unusable, and it closes the handle when the decoder is destroyed.
 */
#include "media/SndfileDecoder.h"

#include <QFile>
#include <sndfile.h>

std::unique_ptr<SndfileDecoder> SndfileDecoder::open(const QString& path)
{
    SF_INFO info{};
    SNDFILE* file = sf_open(QFile::encodeName(path).constData(), SFM_READ, &info);
    if (!file)
        return nullptr;
    if (info.channels <= 0 || info.samplerate <= 0 || info.frames < 0) {
        sf_close(file);
        return nullptr;
    }
    return std::unique_ptr<SndfileDecoder>(
        new SndfileDecoder(file, info.samplerate, info.channels, info.frames));
}

SndfileDecoder::SndfileDecoder(SNDFILE* file, int sampleRate, int channels, qint64 frames)
    : file_(file), sampleRate_(sampleRate), channels_(channels), frames_(frames)
{
}

SndfileDecoder::~SndfileDecoder()
{
    sf_close(file_);
}

qint64 SndfileDecoder::read(float* interleaved, qint64 frames)
{
    // Reads whole frames interleaved, so the buffer must hold frames × channels floats. A negative
    // result comes back as 0 frames.
    const sf_count_t got = sf_readf_float(file_, interleaved, frames);
    return got > 0 ? got : 0;
}

bool SndfileDecoder::seek(qint64 frame)
{
    return sf_seek(file_, frame, SEEK_SET) >= 0;
}
