#pragma once

#include <cstddef>
#include <string_view>

namespace rms {

// Finds the closest known name to a misspelt word for "did you mean". The
// distance is the edit distance ignoring ASCII case (a name that differs in
// case only is reported separately, as a wrong-case error). A word gets a
// suggestion only when few edits separate it from the name, relative to
// its length, so that unrelated words get none.
class NameSuggester {
public:
    explicit NameSuggester(std::string_view word);

    // Considers one candidate; keeps the closest so far (the first on ties).
    void Consider(std::string_view candidate);
    std::string_view Best() const { return m_best; }

    // Edit distance ignoring ASCII case, or `limit + 1` when it exceeds `limit`.
    static std::size_t Distance(std::string_view a, std::string_view b, std::size_t limit);

private:
    std::string_view m_word;
    std::size_t m_limit;
    std::size_t m_bestDistance;
    std::string_view m_best;
};

}  // namespace rms
