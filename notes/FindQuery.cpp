#include "notes/FindQuery.h"

#include "notes/FindFolding.h"

#include <windows.h>
#include <emmintrin.h>

#include <algorithm>

namespace {

bool IsSpace(wchar_t unit)
{
    WORD type = 0;
    return unit == L' ' || unit == L'\t' || unit == L'\n' || unit == L'\r' ||
           (unit >= 0x80 && GetStringTypeW(CT_CTYPE1, &unit, 1, &type) && (type & C1_SPACE) != 0);
}

// Whether word stands in text. A key over 10,000 notes reads every text
// it matches: the first two units of word are looked for at eight places
// at once, and only where both stand is the rest compared.
bool Contains(const std::wstring& text, const std::wstring& word)
{
    static_assert(sizeof(wchar_t) == 2, "eight units to a register");
    const size_t length = word.size(), size = text.size();
    if (length < 2 || length > size)
        return text.find(word) != std::wstring::npos;
    const wchar_t* data = text.data();
    const wchar_t* rest = word.data() + 2;
    const size_t restLength = length - 2;
    const size_t starts = size - length + 1;
    const __m128i first = _mm_set1_epi16(short(word[0]));
    const __m128i second = _mm_set1_epi16(short(word[1]));
    size_t at = 0;
    // The second load reads up to data[at + 8], which the word's length
    // keeps inside the text.
    for (; at + 8 <= starts; at += 8) {
        __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at));
        __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at + 1));
        unsigned both = unsigned(
            _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi16(here, first), _mm_cmpeq_epi16(next, second))));
        while (both != 0) {
            unsigned byte = unsigned(__builtin_ctz(both));
            if (std::char_traits<wchar_t>::compare(data + at + byte / 2 + 2, rest, restLength) == 0)
                return true;
            both &= ~(3u << byte);
        }
    }
    for (; at < starts; ++at) {
        if (data[at] == word[0] && data[at + 1] == word[1] &&
            std::char_traits<wchar_t>::compare(data + at + 2, rest, restLength) == 0)
            return true;
    }
    return false;
}

}  // namespace

FindQuery::FindQuery(const wchar_t* typed)
{
    if (typed == nullptr)
        return;
    const wchar_t* at = typed;
    while (*at != L'\0') {
        while (*at != L'\0' && IsSpace(*at))
            ++at;
        const wchar_t* start = at;
        while (*at != L'\0' && !IsSpace(*at))
            ++at;
        // A word of marks alone folds to nothing, and nothing is in every note.
        std::wstring word = FoldForFind(start, size_t(at - start));
        if (!word.empty() && std::find(words.begin(), words.end(), word) == words.end())
            words.push_back(word);
    }
}

bool FindQuery::Matches(const std::wstring& foldedTitle, const std::wstring& foldedText) const
{
    for (const std::wstring& word : words) {
        if (!Contains(foldedTitle, word) && !Contains(foldedText, word))
            return false;
    }
    return true;
}

bool FindQuery::Within(const FindQuery& other) const
{
    for (const std::wstring& wider : other.words) {
        if (std::none_of(words.begin(), words.end(),
                         [&wider](const std::wstring& word) { return word.find(wider) != std::wstring::npos; }))
            return false;
    }
    return true;
}

std::vector<TextSpan> FindQuery::SpansIn(const std::wstring& text) const
{
    std::vector<uint32_t> origins;
    std::wstring folded = FoldForFind(text, &origins);
    std::vector<TextSpan> found;
    for (const std::wstring& word : words) {
        for (size_t at = folded.find(word); at != std::wstring::npos; at = folded.find(word, at + 1)) {
            uint32_t start = origins[at];
            uint32_t end = origins[at + word.size() - 1] + 1;
            found.push_back({start, end - start});
        }
    }
    std::sort(found.begin(), found.end(), [](const TextSpan& a, const TextSpan& b) { return a.start < b.start; });
    std::vector<TextSpan> joined;
    for (const TextSpan& span : found) {
        if (!joined.empty() && span.start <= joined.back().start + joined.back().length) {
            uint32_t end = std::max(joined.back().start + joined.back().length, span.start + span.length);
            joined.back().length = end - joined.back().start;
        } else {
            joined.push_back(span);
        }
    }
    return joined;
}
