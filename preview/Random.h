#pragma once

#include <cstdint>

namespace preview {

// A small seeded generator (xoshiro256**). The standard library's
// distributions differ between implementations; this one gives the same
// numbers everywhere, so equal seeds give equal maps.
class Random {
public:
    explicit Random(std::uint64_t seed);

    std::uint64_t Next();
    // Uniform in [0, n); 0 when n <= 0.
    int Below(int n);
    // Uniform in [lo, hi], both included; lo when hi < lo.
    int Between(int lo, int hi);
    double Unit();  // [0, 1)
    bool Chance(double probability) { return Unit() < probability; }

private:
    std::uint64_t s_[4];
};

}  // namespace preview
