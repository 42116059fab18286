#include "RtfKeywords.h"

#include <unordered_map>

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

const std::unordered_map<std::string_view, Keyword> &table()
{
    static const std::unordered_map<std::string_view, Keyword> words = [] {
        std::unordered_map<std::string_view, Keyword> m;
#define RTF_ENTRY(name) m.emplace(spelling(#name), Keyword::name);
        RTF_READ_DESTINATIONS(RTF_ENTRY)
        RTF_SKIPPED_DESTINATIONS(RTF_ENTRY)
        RTF_WORDS(RTF_ENTRY)
#undef RTF_ENTRY
        return m;
    }();
    return words;
}
} // namespace

Keyword lookupKeyword(std::string_view word)
{
    if (word.empty())
        return Keyword::None;
    const auto &m = table();
    const auto it = m.find(word);
    return it == m.end() ? Keyword::None : it->second;
}

} // namespace richtext
