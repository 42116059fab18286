#pragma once
// Turns the bytes of an RTF text run into Unicode, by code page.
//
// Text is read in the code page of the font in force: the font's \cpg,
// else the one its \fcharset names, else the document's (\ansicpg, \mac,
// \pc, \pca). Single-byte pages decode byte by byte from a table made once
// per page from the system's converters (ICU, through Qt); multi-byte
// pages (the Far East, Windows' and the Mac's) go through the converter,
// which needs whole byte sequences. Pages the converters do not know read
// as Windows-1252, the usual default.
#include <QByteArray>
#include <QString>

namespace richtext {

// The code page a font's \fcharset names (ANSI is Windows-1252 whatever
// the document's page); 0 for "the document's": the default and symbol
// charsets, and charsets no code page is known for.
int codePageForCharset(int charset);

// Maps the Symbol font's byte codes (and their U+F0xx private-use aliases)
// to real Unicode characters; returns 0 when there is none.
char16_t symbolFontChar(unsigned byte);
// Same for the few Wingdings shapes documents use as bullets.
char16_t wingdingsChar(unsigned byte);

enum class FontEncoding { Text, Symbol, Wingdings };

// For each byte value, whether it starts a two-byte character.
struct LeadBytes {
    bool lead[256] = {};
};

// A byte decoder for one code page.
class ByteDecoder {
public:
    void setCodePage(int codePage, FontEncoding encoding);
    int codePage() const { return m_codePage; }
    bool isMultiByte() const { return m_lead != nullptr; }
    // The lead bytes of a multi-byte page, else null: after one of these
    // the next byte belongs to the same character, whatever it is.
    const LeadBytes *leadBytes() const { return m_lead; }
    // Whether map() gives bytes below 0x80 as they are (text fonts of
    // single-byte pages).
    bool keepsAscii() const { return !m_lead && m_encoding == FontEncoding::Text; }
    // For single-byte pages only.
    char16_t map(unsigned char byte) const
    {
        if (m_encoding != FontEncoding::Text)
            return mapSpecial(byte);
        return byte < 0x80 ? char16_t(byte) : m_upper[byte - 0x80];
    }
    // For multi-byte pages: decodes a complete byte sequence.
    QString decode(const QByteArray &bytes) const;

private:
    char16_t mapSpecial(unsigned char byte) const;
    int m_codePage = 0;
    FontEncoding m_encoding = FontEncoding::Text;
    const char16_t *m_upper = nullptr;   // bytes 0x80-0xFF of a single-byte page
    const LeadBytes *m_lead = nullptr;   // set for multi-byte pages
    QByteArray m_converter;              // the converter's name, multi-byte pages
};

} // namespace richtext
