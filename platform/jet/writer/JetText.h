#pragma once
// Text as Jet 4 stores it: UCS-2 little endian, or the compressed form
// (0xFF 0xFE, then runs of one-byte characters and of two-byte characters
// separated by 0x00 switches).
#include <QByteArray>
#include <QString>

namespace jet::detail {

QByteArray toUcs2(const QString &text);

// The stored bytes of a text or memo value. With allowCompression the
// compressed form is used when it is shorter and every character can be
// told apart from a switch byte; otherwise plain UCS-2.
QByteArray encodeText(const QString &text, bool allowCompression);

// Memo values longer than this many characters are stored uncompressed.
constexpr int kMaxCompressedMemoChars = 1024;

} // namespace jet::detail
