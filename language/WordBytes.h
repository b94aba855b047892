#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace rms {

// Eight bytes of a script or a name as one integer, in memory order.
[[gnu::always_inline]] inline std::uint64_t Load8(const void *at)
{
    std::uint64_t bytes;
    std::memcpy(&bytes, at, 8);
    return bytes;
}

// 1 to 7 bytes as one integer, from overlapping whole loads: copying them
// byte by byte into a word stalls when it is read back whole. Equal bytes
// give equal integers; the integer is not the bytes in order.
[[gnu::always_inline]] inline std::uint64_t LoadShort(const char *at, std::size_t count)
{
    if (count >= 4) {
        std::uint32_t head;
        std::uint32_t tail;
        std::memcpy(&head, at, 4);
        std::memcpy(&tail, at + count - 4, 4);
        return head | (std::uint64_t{tail} << ((count - 4) * 8));
    }
    const auto byte = [&](std::size_t i) { return std::uint64_t{static_cast<unsigned char>(at[i])} << (i * 8); };
    return byte(0) | byte(count / 2) | byte(count - 1);
}

}  // namespace rms
