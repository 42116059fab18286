#pragma once
// The character and paragraph properties an RTF group carries.
#include <array>
#include <cstdint>

namespace richtext {

enum class Underline : std::uint8_t { None, Single, Double, Dotted, Dash, DashDot, DashDotDot, Wave };
enum class VerticalPos : std::uint8_t { Normal, Super, Sub };
enum class Caps : std::uint8_t { None, All, Small };

struct CharState {
    int font = -1;        // font table number, -1: none given
    int halfPoints = 24;  // \fs
    int color = 0;        // colour table index, 0: automatic
    int background = 0;   // colour table index, 0: none
    int link = -1;        // index of the hyperlink target, -1: none
    bool bold = false;
    bool italic = false;
    bool strike = false;
    bool hidden = false;
    Underline underline = Underline::None;
    VerticalPos vertical = VerticalPos::Normal;
    Caps caps = Caps::None;

    bool operator==(const CharState &) const = default;
};

enum class Align : std::uint8_t { Left, Center, Right, Justify };

constexpr int kMaxTabStops = 32;

struct ParaState {
    int leftIndent = 0;   // twips
    int rightIndent = 0;
    int firstIndent = 0;
    int spaceBefore = 0;
    int spaceAfter = 0;
    int lineSpacing = 0;  // \sl, twips; negative: exact
    bool lineMultiple = false;
    bool inTable = false;
    bool pageBreakBefore = false;
    bool rightToLeft = false;
    Align align = Align::Left;
    std::uint8_t tabCount = 0;
    std::array<int, kMaxTabStops> tabs{};

    bool operator==(const ParaState &) const = default;
};

} // namespace richtext
