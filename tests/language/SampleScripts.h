#pragma once

#include <string>

namespace rms {

// The bytes of a sample script in tests/language/samples, or nothing when it
// cannot be read.
std::string ReadSample(const std::string &name);

}  // namespace rms
