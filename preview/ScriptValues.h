#pragma once

#include "language/NumberSyntax.h"
#include "preview/Random.h"

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace preview {

// The names a script defines as it is evaluated: #define labels (with the
// lobby's predefined ones) and #const values; and how argument text turns
// into numbers: literals, constants, rnd(a,b) and "(a + b)" math.
class ScriptValues {
public:
    explicit ScriptValues(std::uint64_t seed)
        : rng_(seed)
    {
    }

    void Define(std::string name) { labels_.insert(std::move(name)); }
    void Undefine(const std::string &name) { labels_.erase(name); }
    bool IsDefined(std::string_view name) const { return labels_.count(std::string(name)) != 0; }
    void SetConst(std::string name, double value) { consts_[std::move(name)] = value; }
    std::optional<double> Const(std::string_view name) const;

    // A number as the language's number reader reads it: a literal, a
    // #const, rnd(a,b), or "(a + b - c)" left to right.
    std::optional<double> Number(std::string_view text);
    // A name of a terrain or object: a #const of the script, else a
    // predefined constant.
    std::optional<double> Named(std::string_view text);
    Random &Rng() { return rng_; }

private:
    std::optional<double> Evaluate(const rms::Expression &expression);

    std::set<std::string, std::less<>> labels_;
    std::map<std::string, double, std::less<>> consts_;
    Random rng_;
};

}  // namespace preview
