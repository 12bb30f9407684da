#pragma once

#include "media/AudioOutput.h"

#include <QStringList>

#include <memory>

// An audio output that keeps what its first opening had to tell the operator (a sound
// library of the wrong version, a device that failed), so the start-up can show it once
// the main window is up: the player reports it before any window exists.
class ReportingAudioOutput final : public AudioOutput {
public:
    explicit ReportingAudioOutput(std::unique_ptr<AudioOutput> output);

    QString incompatibleLibrary() const override { return m_output->incompatibleLibrary(); }
    DeviceError open(int sampleRate, AudioRenderer* renderer) override;
    void close() override { m_output->close(); }
    bool isOpen() const override { return m_output->isOpen(); }

    // The messages of the first opening, in the player's words; empty afterwards.
    QStringList takeStartMessages();

private:
    std::unique_ptr<AudioOutput> m_output;
    QStringList m_startMessages;
    bool m_opened = false;
};
