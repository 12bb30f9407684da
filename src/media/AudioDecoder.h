#pragma once

#include <QtGlobal>

// A source of decoded sound: interleaved float frames at the file's own rate.
// Opened on the user-interface thread, then read and sought on one decoding thread only.
class AudioDecoder {
public:
    virtual ~AudioDecoder() = default;
    virtual int sampleRate() const = 0;
    virtual int channels() const = 0;
    // Total frames; 0 when the file is empty.
    virtual qint64 frameCount() const = 0;
    // Reads up to `frames` frames; 0 at the end.
    virtual qint64 read(float* interleaved, qint64 frames) = 0;
    virtual bool seek(qint64 frame) = 0;
};
