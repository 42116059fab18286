#pragma once
// Splits RTF bytes into tokens. Never reads past the input and never fails:
// whatever follows a damaged spot is read as well as it can be.
#include <cstddef>
#include <string_view>

namespace richtext {

enum class TokenType { GroupStart, GroupEnd, ControlWord, ControlSymbol, Text, Hex, Binary, End };

struct Token {
    TokenType type = TokenType::End;
    std::string_view text;  // control word name, text run or binary data
    int param = 0;
    bool hasParam = false;
    char symbol = 0;        // control symbol; '\n' for a backslash before a line end
    unsigned char byte = 0; // value of \'xx
};

class RtfLexer {
public:
    explicit RtfLexer(std::string_view data) : m_data(data) {}
    Token next();
    // Skips the rest of the current group, through its closing brace.
    void skipGroup();
    std::size_t position() const { return m_pos; }
    std::size_t remaining() const { return m_data.size() - m_pos; }
    // While set (256 flags, one per byte value), a byte flagged as the
    // first of a two-byte character takes the next one with it into the
    // text, even a backslash or a brace: the double-byte code pages use
    // those as second bytes, and some writers leave such text unescaped.
    // Null for single-byte text.
    void setLeadBytes(const bool *lead) { m_lead = lead; }

private:
    Token controlWord();
    std::size_t endOfDoubleByteText(std::size_t from) const;
    std::string_view m_data;
    std::size_t m_pos = 0;
    const bool *m_lead = nullptr;
};

} // namespace richtext
