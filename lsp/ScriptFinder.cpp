/*
 * Walks each workspace folder depth first with a stack of its own, listing each folder through
 * Names and keeping regular files whose names end in .rms. One budget, shared by all roots, counts
 * every name listed. The walk also stops at kMaxScripts, and seen keeps a path that two roots
 * reach to a single entry.
 */
#include "lsp/ScriptFinder.h"

#include <algorithm>
#include <dirent.h>
#include <set>
#include <string_view>
#include <sys/stat.h>

namespace lsp {

namespace {

    bool IsScriptName(std::string_view name)
    {
        constexpr std::string_view suffix = ".rms";
        if (name.size() <= suffix.size()) {
            return false;
        }
        const std::string_view end = name.substr(name.size() - suffix.size());
        // OR-ing each byte with 0x20 lower-cases ASCII letters and leaves '.' as it is, so ".RMS"
        // matches. The name must be longer than the suffix, so ".rms" alone does not count.
        return std::equal(end.begin(), end.end(), suffix.begin(),
                          [](char a, char b) { return (a | 0x20) == b; });
    }

    // The names in a folder, sorted; none when it cannot be read.
    std::vector<std::string> Names(const std::string &folder, std::size_t &budget)
    {
        std::vector<std::string> names;
        DIR *dir = ::opendir(folder.c_str());
        if (!dir) {
            return names;
        }
        // The budget drops by one for each name, so a folder may be listed only in part once it
        // runs out. The names that were read are still sorted.
        while (budget > 0) {
            const dirent *entry = ::readdir(dir);
            if (!entry) {
                break;
            }
            const std::string_view name = entry->d_name;
            if (name != "." && name != "..") {
                names.emplace_back(name);
                --budget;
            }
        }
        ::closedir(dir);
        std::sort(names.begin(), names.end());
        return names;
    }

}  // namespace

std::vector<std::string> ScriptFinder::Find(const std::vector<std::string> &folders)
{
    std::vector<std::string> scripts;
    std::set<std::string> seen;
    std::size_t budget = kMaxEntries;
    for (const std::string &root : folders) {
        // Folder paths always end in '/', so a name is joined by simply appending it.
        std::vector<std::string> stack{root.ends_with('/') ? root : root + '/'};
        while (!stack.empty() && budget > 0 && scripts.size() < kMaxScripts) {
            const std::string folder = std::move(stack.back());
            stack.pop_back();
            std::vector<std::string> subfolders;
            for (const std::string &name : Names(folder, budget)) {
                const std::string path = folder + name;
                struct stat link { };
                // lstat does not follow links, so a link to a folder is never walked. The stat
                // below does follow them, so a link to a regular .rms file is kept.
                if (::lstat(path.c_str(), &link) != 0) {
                    continue;
                }
                if (S_ISDIR(link.st_mode)) {
                    // Only folders whose names start with '.' are passed over; such files are
                    // still checked like any other.
                    if (!name.starts_with('.')) {
                        subfolders.push_back(path + '/');
                    }
                    continue;
                }
                struct stat target { };
                if (IsScriptName(name) && ::stat(path.c_str(), &target) == 0 && S_ISREG(target.st_mode)
                    && scripts.size() < kMaxScripts && seen.insert(path).second) {
                    scripts.push_back(path);
                }
            }
            // Reversed onto the stack, so that subfolders are walked in name order.
            stack.insert(stack.end(), std::make_move_iterator(subfolders.rbegin()),
                         std::make_move_iterator(subfolders.rend()));
        }
    }
    return scripts;
}

}  // namespace lsp
