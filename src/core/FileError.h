#pragma once

#include <QString>

#include <stdexcept>

// A file of the program that cannot be read or written; what() is the message for the
// operator (UTF-8) and names the file.
class FileError : public std::runtime_error {
public:
    explicit FileError(const QString& message)
        : std::runtime_error(message.toStdString())
    {
    }
    QString message() const { return QString::fromStdString(what()); }
};
