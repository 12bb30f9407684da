#pragma once

#include "media/AudioDecoder.h"

#include <QString>
#include <memory>

// Opens a sound file with the decoder that reads it; on failure says why in the
// operator's words.
struct OpenedAudio {
    std::unique_ptr<AudioDecoder> decoder;
    QString error;  // empty on success
};

OpenedAudio OpenAudioFile(const QString& path, const QString& soundFont);
