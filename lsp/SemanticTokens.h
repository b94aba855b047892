#pragma once

#include "language/Checker.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <list>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace lsp {

// Semantic tokens in the highlighter's categories: the whole script, a
// range of it, or the change since the client's last result. The last
// result of the most recently asked scripts is kept for the deltas.
class SemanticTokens {
public:
    // The legend of token types and modifiers, for the capabilities.
    static nlohmann::json Legend();

    nlohmann::json Full(const std::string &uri, const rms::Analysis &analysis);
    nlohmann::json Delta(const std::string &uri, const std::string &previousResultId, const rms::Analysis &analysis);
    static nlohmann::json Range(const rms::Analysis &analysis, std::uint32_t begin, std::uint32_t end);
    void Forget(const std::string &uri);

private:
    // How many scripts keep their last result (five numbers per token).
    static constexpr std::size_t kKeptResults = 8;

    struct Result {
        std::string uri;
        std::string id;
        std::vector<std::uint32_t> data;
    };
    // The tokens that begin in [begin, end), encoded as the protocol wants.
    static std::vector<std::uint32_t> Encode(const rms::Analysis &analysis, std::uint32_t begin, std::uint32_t end);
    // Takes the script's kept result when it is the one named.
    std::optional<std::vector<std::uint32_t>> Take(const std::string &uri, const std::string &id);
    // Keeps `data` as the script's newest result and returns its id.
    std::string Keep(const std::string &uri, std::vector<std::uint32_t> data);

    std::mutex m_mutex;
    std::list<Result> m_results;  // the most recent first
    std::uint64_t m_nextId = 1;
};

}  // namespace lsp
