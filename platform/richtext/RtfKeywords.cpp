#include "RtfKeywords.h"

#include <array>
#include <cstdint>

namespace richtext {

namespace {
// Names that are C++ keywords carry a trailing underscore in the enum.
std::string_view spelling(const char *name)
{
    std::string_view s(name);
    if (!s.empty() && s.back() == '_')
        s.remove_suffix(1);
    return s;
}

// An open-addressed table: every control word of a document is looked up
// here, most of them more than once per sentence.
class KeywordTable {
public:
    KeywordTable()
    {
#define RTF_ENTRY(name) add(spelling(#name), Keyword::name);
        RTF_READ_DESTINATIONS(RTF_ENTRY)
        RTF_SKIPPED_DESTINATIONS(RTF_ENTRY)
        RTF_WORDS(RTF_ENTRY)
#undef RTF_ENTRY
    }

    Keyword find(std::string_view word) const
    {
        for (std::size_t i = hash(word);; i = (i + 1) & kMask) {
            const Slot &slot = m_slots[i];
            if (slot.keyword == Keyword::None)
                return Keyword::None;
            if (slot.word == word)
                return slot.keyword;
        }
    }

private:
    static constexpr std::size_t kSize = 1024; // a power of two, over four times the words
    static constexpr std::size_t kMask = kSize - 1;
    struct Slot {
        std::string_view word;
        Keyword keyword = Keyword::None;
    };

    static std::size_t hash(std::string_view word)
    {
        std::uint32_t h = 2166136261u; // FNV-1a
        for (char c : word)
            h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
        return h & kMask;
    }

    void add(std::string_view word, Keyword keyword)
    {
        std::size_t i = hash(word);
        while (m_slots[i].keyword != Keyword::None)
            i = (i + 1) & kMask;
        m_slots[i] = Slot{word, keyword};
    }

    std::array<Slot, kSize> m_slots{};
};
} // namespace

Keyword lookupKeyword(std::string_view word)
{
    if (word.empty())
        return Keyword::None;
    static const KeywordTable table;
    return table.find(word);
}

} // namespace richtext
