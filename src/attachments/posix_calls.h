// The few POSIX helpers the store and the encrypted file share.
#pragma once

#include <string>

namespace attachments {

// Throws std::system_error for the current errno, naming `what`.
[[noreturn]] void ThrowErrno(const std::string& what);

// The folder a path lies in ("." for a bare name).
std::string ParentFolder(const std::string& path);

// Syncs the folder, so that a rename or a new name in it is on disk.
void SyncFolderOf(const std::string& folder);

}  // namespace attachments
