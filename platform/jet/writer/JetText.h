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
//
// Readers take a value that begins with the bytes FF FE for compressed,
// and plain UCS-2 of a text that begins with U+FEFF begins with just
// those bytes: such a text is always stored compressed. False when it
// cannot be, because a character after it has a low byte of 0 (U+0100,
// U+4E00, ...), which compressed text has no way to write.
bool encodeText(const QString &text, bool allowCompression, QByteArray *out);

// The character whose plain form reads as the compression mark.
constexpr char16_t kCompressionMarkChar = 0xFEFF;

// Memo values longer than this many characters are stored uncompressed.
constexpr int kMaxCompressedMemoChars = 1024;

} // namespace jet::detail
