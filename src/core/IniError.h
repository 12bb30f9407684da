#pragma once

#include <QString>

#include <stdexcept>

// Raised when an enciphered file or text cannot be read or written. what() holds the
// message shown to the operator, UTF-8 encoded (for a damaged file: "Error: not a Hex String").
class IniError : public std::runtime_error {
public:
    explicit IniError(const QString& message)
        : std::runtime_error(message.toUtf8().toStdString()) {}

    QString message() const { return QString::fromUtf8(what()); }
};
