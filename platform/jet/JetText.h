#pragma once
// Text as Jet stores it: Jet 3 in the database's code page, Jet 4 in
// UCS-2 little-endian, optionally "compressed" (a FF FE mark, then runs of
// one-byte Latin-1 characters and two-byte characters, toggled by 00).
#include <QByteArray>
#include <QString>
#include <cstddef>
#include <string>

namespace jet {

class CodePage {
public:
    // A Windows code page number; 0 or an unknown one means Windows-1252.
    explicit CodePage(int codePage = 1252);
    ~CodePage();
    CodePage(const CodePage &) = delete;
    CodePage &operator=(const CodePage &) = delete;

    QString decode(const char *data, std::size_t size) const;
    void toUtf8(const char *data, std::size_t size, std::string *out) const;
    int number() const { return m_number; }

private:
    int m_number = 1252;
    void *m_iconv = nullptr; // iconv_t for code pages other than 1252
};

// Jet 4 text value (plain or compressed UCS-2) as UTF-8, replacing *out.
void jet4TextToUtf8(const unsigned char *data, std::size_t size, std::string *out);
void jet4TextToUtf8(const unsigned char *data, std::size_t size, QByteArray *out);
// The same into a buffer of at least 2 * size + 4 bytes; returns the length.
std::size_t jet4TextToUtf8(const unsigned char *data, std::size_t size, char *out);

} // namespace jet
