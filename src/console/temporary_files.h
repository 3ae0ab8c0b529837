// The temporaries a writer keeps beside the file it makes until that file
// is whole, and how those of a stopped run are told from a running
// writer's. A writer holds an exclusive flock on its open temporary from
// its creation until it has renamed it into place or removed it; the
// system gives the lock up when the process ends, however it ends. So a
// temporary that nobody holds was left by a run that was killed, crashed
// or lost its power, and may go; one that is held belongs to a run still
// going and is never touched.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace console {

// The length of the unique part of a temporary's name.
inline constexpr std::size_t kUniquePartLength = 6;

// Creates a new temporary from `pattern`, whose last six characters are
// "XXXXXX" (mkostemp's form; they become the unique part, and `pattern`
// the name made): created exclusively, mode 0600, close-on-exec, and held
// by this process until the descriptor is closed. The open descriptor, or
// -1 with errno set.
int CreateHeldTemporary(std::string& pattern);

// Whether `path` is a temporary left by a stopped run: a regular file (not
// a link) of this user that no process holds.
bool IsLeftBehind(const std::string& path);

// Removes `path` when it IsLeftBehind; true when it did.
bool RemoveLeftBehind(const std::string& path);

// The names in `folder` that `is_temporary_name` takes for a writer's
// temporaries and that are left behind, sorted; none when the folder
// cannot be read.
std::vector<std::string> LeftBehindIn(const std::string& folder,
                                      const std::function<bool(std::string_view name)>& is_temporary_name);

// The same for a temporary folder, whose files are its writer's alone: made
// from `pattern` as mkdtemp makes it (mode 0700) and held through the open
// descriptor of the folder, which is returned (or -1 with errno set).
int CreateHeldTemporaryFolder(std::string& pattern);

// Removes `path`, a folder (not a link) of this user that no process holds,
// with the files in it; true when it did. A folder inside it keeps it.
bool RemoveLeftBehindFolder(const std::string& path);

// The names in `folder` that `is_temporary_name` takes for a writer's
// temporary folders and that are left behind, sorted.
std::vector<std::string> LeftBehindFoldersIn(const std::string& folder,
                                             const std::function<bool(std::string_view name)>& is_temporary_name);

// Whether `name` is "." and a name, then `mark` and a unique part: the
// hidden temporary a writer makes beside NAME (".NAME" `mark` "XXXXXX").
bool IsHiddenTemporaryName(std::string_view name, std::string_view mark);

// Whether `text` ends in a unique part as CreateHeldTemporary makes it
// (six letters or digits).
bool EndsInUniquePart(std::string_view text);

}  // namespace console
