#pragma once

#include "media/AudioDecoder.h"

#include <QString>
#include <memory>

struct sf_private_tag;

// wav, mp3, ogg, flac and the other formats libsndfile reads.
class SndfileDecoder final : public AudioDecoder {
public:
    // nullptr when libsndfile cannot read the file.
    static std::unique_ptr<SndfileDecoder> open(const QString& path);
    ~SndfileDecoder() override;

    int sampleRate() const override { return sampleRate_; }
    int channels() const override { return channels_; }
    qint64 frameCount() const override { return frames_; }
    qint64 read(float* interleaved, qint64 frames) override;
    bool seek(qint64 frame) override;

private:
    SndfileDecoder(sf_private_tag* file, int sampleRate, int channels, qint64 frames);

    sf_private_tag* file_;
    int sampleRate_;
    int channels_;
    qint64 frames_;
};
