#pragma once

#include <QByteArray>
#include <QString>

// The program's 8-bit code page. Files, the settings cipher and byte lengths of
// texts are all in GBK, written as GB18030: a text GBK can hold keeps its GBK bytes
// (the euro sign its Windows byte 0x80), and any other character is kept too instead
// of becoming '?'.
namespace Gbk {

QByteArray encode(const QString& text);
// GB18030 (and so GBK); the GBK euro byte 0x80 reads as the euro sign. A byte
// sequence that is neither becomes U+FFFD.
QString decode(const QByteArray& bytes);
int byteLength(const QString& text);
// True when the bytes hold no GB18030 four-byte sequence: every character is one that
// GBK itself has, so an older GBK reader gets the text back.
bool isPlainGbk(const QByteArray& encoded);

// Imports accept UTF-8 too: a UTF-8 byte-order mark or valid UTF-8 means UTF-8,
// anything else is GBK.
QString decodeAuto(const QByteArray& bytes);
bool isValidUtf8(const QByteArray& bytes);

} // namespace Gbk
