/*
 * Temporary folders and a scoped change of current folder for tests; each object undoes its effect
 * in its destructor and ignores failures there, so neither destructor throws.
 */
#include "tests/support/ScratchFolder.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <unistd.h>

ScratchFolder::ScratchFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "mapsmith-test-XXXXXX").string();
    // mkdtemp fills in the XXXXXX inside the string's own buffer, so pattern holds the made name
    // afterwards.
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot make a temporary folder");
    m_path = pattern;
}

ScratchFolder::~ScratchFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

std::vector<std::string> ScratchFolder::Entries() const
{
    std::vector<std::string> names;
    for (const auto &entry : std::filesystem::directory_iterator(m_path))
        names.push_back(entry.path().filename().string());
    // Only the top level is listed, and in no set order, hence the sort.
    std::ranges::sort(names);
    return names;
}

CurrentFolder::CurrentFolder(const std::filesystem::path &folder)
    : m_previous(std::filesystem::current_path())
{
    // Runs after m_previous is saved; a failure throws, and then no destructor runs to restore
    // anything.
    std::filesystem::current_path(folder);
}

CurrentFolder::~CurrentFolder()
{
    std::error_code ignored;
    std::filesystem::current_path(m_previous, ignored);
}
