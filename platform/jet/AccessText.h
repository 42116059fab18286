#pragma once
// Text comparison the way the Access engine does it with its general sort
// order: case never matters; accented letters are distinct letters for
// equality and patterns (à equals À, not a) but sort right after their
// base letter.
#include <QByteArray>
#include <QString>
#include <QStringView>
#include <cstddef>
#include <string>
#include <vector>

namespace jet::text {

// UTF-8 to QString, keeping a leading U+FEFF: QString::fromUtf8 drops
// it as a byte-order mark, but here it is a character of the value.
QString fromUtf8(const char *utf8, std::size_t size);

// Case-folded form (accents kept): equal texts have equal folds.
QString fold(QStringView s);
QByteArray foldUtf8(const char *utf8, std::size_t size);
// The same into a buffer of at least foldedCapacity(size) bytes; returns
// the length.
std::size_t foldUtf8(const char *utf8, std::size_t size, char *out);
// (Each byte gives at most three: a bad byte becomes U+FFFD.)
constexpr std::size_t foldedCapacity(std::size_t size) { return 3 * size + 4; }

// Sort order of two UTF-8 texts: <0, 0, >0. Base letters (case ignored)
// decide first, then accents.
int compareUtf8(const char *a, std::size_t na, const char *b, std::size_t nb);
int compare(QStringView a, QStringView b);

// A Like pattern of the engine: * any run, ? any one character, # one
// digit, [abc] one of, [a-z] range, [!...] none of; brackets make the
// other signs literal ([*]). Matching is on folded text.
class LikePattern {
public:
    // Compiles a pattern (folded here). False for a malformed one
    // (an unclosed '[').
    bool compile(QStringView pattern);
    // `utf8` must already be folded (fold/foldUtf8).
    bool matches(const char *utf8, std::size_t size) const;
    bool matches(QStringView folded) const;

private:
    struct Token {
        enum Kind { Char, Any, Digit, Set, Star } kind = Char;
        char32_t c = 0;
        bool negated = false;
        std::vector<std::pair<char32_t, char32_t>> ranges; // single chars as [c, c]
    };
    bool matchTokens(const std::u32string &text) const;
    bool setContains(const Token &t, char32_t c) const;

    std::vector<Token> m_tokens;
    // Fast path: literal text with a leading and/or trailing star.
    bool m_simple = false;
    bool m_leadingStar = false;
    bool m_trailingStar = false;
    std::string m_literal; // UTF-8
};

} // namespace jet::text
