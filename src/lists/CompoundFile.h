#pragma once

#include <QByteArray>
#include <QString>

// A compound document (the container of .xls files) holding one stream. Streams shorter
// than the 4096-byte cut-off are padded with zeros to it, so no mini stream is needed.
QByteArray compoundFileWithStream(const QString& streamName, QByteArray stream);
