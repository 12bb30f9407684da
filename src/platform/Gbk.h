#pragma once

#include <QByteArray>
#include <QString>

// The program's 8-bit code page. Files, the settings cipher and byte lengths of
// texts are all in GBK (decoded as Windows code page 936).
namespace Gbk {

// Characters GBK cannot hold become '?'.
QByteArray encode(const QString& text);
QString decode(const QByteArray& bytes);
int byteLength(const QString& text);

// Imports accept UTF-8 too: a UTF-8 byte-order mark or valid UTF-8 means UTF-8,
// anything else is GBK.
QString decodeAuto(const QByteArray& bytes);
bool isValidUtf8(const QByteArray& bytes);

} // namespace Gbk
