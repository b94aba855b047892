#pragma once

#include <string>

// Makes a new or renamed entry in the folder of filePath durable. Best
// effort: by then the file itself is complete, and nothing can be undone.
void SyncFolderOf(const std::string &filePath);
