/*
 * Implements the header's seeded generator. The constructor expands the one seed into four state
 * words with SplitMix. Next then advances that state on each call, and Below, Between and Unit
 * each turn one Next value into a bounded number.
 */
#include "preview/Random.h"

namespace preview {
namespace {

    std::uint64_t SplitMix(std::uint64_t &x)
    {
        std::uint64_t z = (x += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }

    std::uint64_t Rotl(std::uint64_t x, int k)
    {
        return (x << k) | (x >> (64 - k));
    }

}  // namespace

Random::Random(std::uint64_t seed)
{
    // Each pass advances the local copy of the seed, so the four state words come from four
    // successive SplitMix outputs.
    for (std::uint64_t &s : s_)
        s = SplitMix(seed);
}

std::uint64_t Random::Next()
{
    // The output is taken from s_[1] before the state is stirred below.
    const std::uint64_t result = Rotl(s_[1] * 5, 7) * 9;
    const std::uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 45);
    return result;
}

int Random::Below(int n)
{
    if (n <= 0)
        return 0;
    // Takes the top 32 bits and scales them to [0, n) with a multiply and a shift: n = 6 with the
    // top bits at 2^31 gives 3.
    return static_cast<int>((Next() >> 32) * static_cast<std::uint64_t>(n) >> 32);
}

int Random::Between(int lo, int hi)
{
    if (hi <= lo)
        return lo;
    // Reduces the top 53 bits modulo the span size: lo = 2 and hi = 5 give a remainder from 0 to
    // 3, so the result is 2 to 5.
    return lo + static_cast<int>((Next() >> 11) % (static_cast<std::uint64_t>(hi) - lo + 1));
}

double Random::Unit()
{
    // The top 53 bits times 2^-53 fill a double in [0, 1).
    return static_cast<double>(Next() >> 11) * 0x1.0p-53;
}

}  // namespace preview
