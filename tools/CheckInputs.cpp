/*
 * Turns the command line's arguments into the list of scripts to check, and reads one when asked.
 * "-" becomes the standard input entry. A folder is replaced by the .rms files beneath it, sorted
 * by path. Anything else is passed on as a file name unchanged. ReadInput returns an error
 * recorded while listing a folder without reading anything; otherwise it reads standard input or
 * the file.
 */
#include "tools/CheckInputs.h"

#include <algorithm>
#include <filesystem>
#include <iterator>

namespace fs = std::filesystem;

namespace {

bool IsScriptName(const fs::path &path)
{
    // Lowercased byte by byte so "MAP.RMS" and "map.Rms" both match; only the last extension
    // counts, so "a.rms.bak" does not.
    std::string extension = path.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".rms";
}

// Searches folder and its subfolders, by an explicit stack of folders still
// to list. A folder that cannot be listed is named, with why, among the
// inputs; symbolic links to folders are not followed, so that a loop cannot
// hold the search.
void AddFolder(const std::string &folder, std::vector<CheckInput> &inputs)
{
    // Collected apart and sorted only among themselves, so inputs from earlier arguments keep
    // their place ahead of this folder's.
    std::vector<CheckInput> found;
    std::vector<fs::path> pending{folder};
    while (!pending.empty()) {
        // Taking from the back searches depth first; the order does not matter because found is
        // sorted at the end.
        const fs::path current = std::move(pending.back());
        pending.pop_back();
        std::error_code error;
        fs::directory_iterator it(current, error);
        // increment(error) rather than ++, so a failure partway through ends this folder's listing
        // with error set instead of throwing.
        for (const fs::directory_iterator end; !error && it != end; it.increment(error)) {
            std::error_code typeError;
            // A link to a folder fails here and, because is_directory is tested again below, is
            // not taken as a script either, whatever its name.
            if (it->is_directory(typeError) && !it->is_symlink(typeError))
                pending.push_back(it->path());
            else if (IsScriptName(it->path()) && !it->is_directory(typeError))
                found.push_back({it->path().string(), false, {}});
        }
        // Files found before the failure are kept; the folder itself is added as an input that
        // carries the message.
        if (error)
            found.push_back({current.string(), false, error.message()});
    }
    // Byte-wise comparison of whole paths, e.g. "b/Z.rms" sorts before "b/a.rms".
    std::sort(found.begin(), found.end(), [](const CheckInput &a, const CheckInput &b) { return a.path < b.path; });
    std::move(found.begin(), found.end(), std::back_inserter(inputs));
}

}  // namespace

std::vector<CheckInput> CollectInputs(const std::vector<std::string> &arguments)
{
    std::vector<CheckInput> inputs;
    for (const std::string &argument : arguments) {
        if (argument == "-") {
            inputs.push_back({"<stdin>", true, {}});
            continue;
        }
        std::error_code error;
        // The error is ignored: a path whose type cannot be found is treated as not a folder and
        // passed on as a file.
        if (fs::is_directory(argument, error))
            AddFolder(argument, inputs);
        else
            inputs.push_back({argument, false, {}});
    }
    return inputs;
}

ReadScript ReadInput(const CheckInput &input)
{
    // Only folders that could not be listed carry an error.
    if (!input.error.empty())
        return {std::nullopt, input.error};
    return input.standardInput ? ScriptFileReader::ReadStandardInput() : ScriptFileReader::Read(input.path);
}
