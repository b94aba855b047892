/*
 * Finds the known name nearest to a misspelt word by case-blind edit distance, within a bound that
 * grows with the word's length. Each Consider call can only narrow the best distance so far, and
 * Distance gives up once that distance cannot be beaten.
 */
#include "language/NameSuggester.h"

#include "language/NameIndex.h"

#include <algorithm>
#include <array>

namespace rms {
namespace {

    // Longer words may be further off and still be recognisable.
    std::size_t LimitFor(std::size_t length)
    {
        // For example, "terain" has six bytes and so allows two edits.
        return length <= 3 ? 0 : length <= 5 ? 1
                             : length <= 10  ? 2
                                             : 3;
    }

    constexpr std::size_t kLongestCompared = 64;

}  // namespace

// A word over 64 bytes gets limit 0, which makes Consider return at once. The best distance starts
// at limit + 1, so only candidates within the limit are kept.
NameSuggester::NameSuggester(std::string_view word)
    : m_word(word)
    , m_limit(word.size() > kLongestCompared ? 0 : LimitFor(word.size()))
    , m_bestDistance(m_limit + 1)
{
}

void NameSuggester::Consider(std::string_view candidate)
{
    if (m_limit == 0)
        return;
    const std::size_t gap = candidate.size() > m_word.size() ? candidate.size() - m_word.size()
                                                             : m_word.size() - candidate.size();
    // The difference in length is a lower bound on the edit distance, so such a candidate cannot
    // win.
    if (gap >= m_bestDistance)
        return;
    // Passing one less than the best makes a loser come back as the best itself, which the strict
    // test rejects; on ties the earlier candidate stays.
    const std::size_t distance = Distance(m_word, candidate, m_bestDistance - 1);
    if (distance < m_bestDistance) {
        m_bestDistance = distance;
        m_best = candidate;
    }
}

std::size_t NameSuggester::Distance(std::string_view a, std::string_view b, std::size_t limit)
{
    if (a.size() > kLongestCompared || b.size() > kLongestCompared)
        return limit + 1;
    // Two rows of the classic table, on the stack; a row whose minimum
    // exceeds the limit ends the computation.
    std::array<std::size_t, kLongestCompared + 1> previous{};
    std::array<std::size_t, kLongestCompared + 1> current{};
    for (std::size_t j = 0; j <= b.size(); ++j)
        previous[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        current[0] = i;
        std::size_t rowMin = current[0];
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t substitute = previous[j - 1] + (FoldCase(a[i - 1]) == FoldCase(b[j - 1]) ? 0 : 1);
            current[j] = std::min({previous[j] + 1, current[j - 1] + 1, substitute});
            rowMin = std::min(rowMin, current[j]);
        }
        // No cell of a later row is smaller than this row's minimum, so the distance can only
        // exceed the limit.
        if (rowMin > limit)
            return limit + 1;
        std::swap(previous, current);
    }
    return std::min(previous[b.size()], limit + 1);
}

}  // namespace rms
