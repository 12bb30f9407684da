/*
 * Wraps another audio output and passes every call through, but on the first open records the
 * library-version and device-error messages for later collection.
 */
#include "mainwin/ReportingAudioOutput.h"

#include <utility>

ReportingAudioOutput::ReportingAudioOutput(std::unique_ptr<AudioOutput> output) : m_output(std::move(output)) {}

DeviceError ReportingAudioOutput::open(int sampleRate, AudioRenderer* renderer)
{
    const DeviceError error = m_output->open(sampleRate, renderer);
    // Later opens return their error without recording anything, so a retry never repeats the
    // start-up messages.
    if (!m_opened) {
        m_opened = true;
        const QString library = m_output->incompatibleLibrary();
        if (!library.isEmpty())
            m_startMessages << LibraryVersionMessage(library);
        if (error != DeviceError::None)
            m_startMessages << DeviceErrorMessage(error);
    }
    return error;
}

QStringList ReportingAudioOutput::takeStartMessages()
{
    return std::exchange(m_startMessages, {});
}
