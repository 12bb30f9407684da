#pragma once

#include <QString>

#include <stdexcept>

// A print job that could not be done (no device, a file that cannot be written, a page
// list that is not one); the message is for the operator.
class PrintError : public std::runtime_error {
public:
    explicit PrintError(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString& message() const { return m_message; }

private:
    QString m_message;
};
