#pragma once

#include <string>
#include <string_view>
#include <sys/stat.h>

// Rewrites a file the way the editor saves one: the new bytes go to a
// temporary file beside it (base/SiblingTempFile.h), are flushed to the
// disk and only then take the file's name by a rename, so that the name
// always holds the whole old or the whole new content. The file keeps its
// permission bits (and owner and group where the system allows); a link
// to it is followed, so the link stays a link.
class FileReplacer {
public:
    // Remembers the file as it is now; call before reading it.
    explicit FileReplacer(std::string path);

    // The errno of looking at the file, or 0.
    int StatError() const { return m_statError; }
    // Whether it is a regular file (a folder, a pipe or a device is not).
    bool IsRegularFile() const { return m_statError == 0 && S_ISREG(m_before.st_mode); }

    // Empty when the file was replaced, or why it was not (the file is then
    // unchanged). Refuses a file that is not a regular file, one with more
    // names than one (a rename would part them) and one that changed since
    // the constructor ran.
    std::string Replace(std::string_view bytes) const;

private:
    std::string m_path;
    std::string m_target;  // the file itself, after links
    struct stat m_before { };
    int m_statError = 0;
};
