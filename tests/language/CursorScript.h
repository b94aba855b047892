#pragma once

#include <cstdint>
#include <string>

namespace rms {

// A test script with the cursor written into it as "|": the text without
// the mark and the cursor's byte offset.
struct CursorScript {
    std::string text;
    std::uint32_t cursor = 0;

    static CursorScript From(const std::string &marked)
    {
        const std::size_t at = marked.find('|');
        return {marked.substr(0, at) + marked.substr(at + 1), static_cast<std::uint32_t>(at)};
    }
};

}  // namespace rms
