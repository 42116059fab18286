#pragma once
// Turns the bytes of an RTF text run into Unicode, by code page.
#include <QByteArray>
#include <QString>
#include <QStringDecoder>

namespace richtext {

// The code page a font's \fcharset stands for; 0 means "the document's".
int codePageForCharset(int charset);

// Maps the Symbol font's byte codes (and their U+F0xx private-use aliases)
// to real Unicode characters; returns 0 when there is none.
char16_t symbolFontChar(unsigned byte);
// Same for the few Wingdings shapes documents use as bullets.
char16_t wingdingsChar(unsigned byte);

enum class FontEncoding { Text, Symbol, Wingdings };

// A byte decoder for one code page. Single-byte pages decode byte by byte
// from built-in tables; multi-byte pages (Far East) go through Qt's
// converter, which needs whole byte sequences.
class ByteDecoder {
public:
    void setCodePage(int codePage, FontEncoding encoding);
    int codePage() const { return m_codePage; }
    bool isMultiByte() const { return m_multi; }
    // Whether map() gives bytes below 0x80 as they are (text fonts of
    // single-byte pages).
    bool keepsAscii() const { return !m_multi && m_encoding == FontEncoding::Text; }
    // For single-byte pages only.
    char16_t map(unsigned char byte) const
    {
        if (m_encoding != FontEncoding::Text)
            return mapSpecial(byte);
        return byte < 0x80 ? char16_t(byte) : m_upper[byte - 0x80];
    }
    // For multi-byte pages: decodes a complete byte sequence.
    QString decode(const QByteArray &bytes);

private:
    char16_t mapSpecial(unsigned char byte) const;
    int m_codePage = 0;
    bool m_multi = false;
    FontEncoding m_encoding = FontEncoding::Text;
    const char16_t *m_upper = nullptr;
};

} // namespace richtext
