/*
 * Opens a named sample from LANGUAGE_SAMPLES_DIR in binary mode and returns its bytes unchanged,
 * or an empty string when the file cannot be read.
 */
#include "tests/language/SampleScripts.h"

#include <fstream>
#include <sstream>

namespace rms {

std::string ReadSample(const std::string &name)
{
    std::ifstream in(std::string(LANGUAGE_SAMPLES_DIR) + "/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace rms
