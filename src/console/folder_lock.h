// The lock of a whole folder, beside the locks of the files in it. Every
// program that locks a file of a folder (a catalog's main file, the
// planner's list) first holds the folder's lock shared, so that a backup or
// a restore holds every catalog of the folder at once with one exclusive
// lock of the folder: one descriptor however many catalogs there are. Both
// are flock locks, on descriptors opened close-on-exec, so a hand-over
// never passes one on and ending the program gives them up.
#pragma once

#include <string>

namespace console {

class FolderLock {
 public:
  enum class Mode { kShared, kExclusive };

  FolderLock() = default;
  ~FolderLock() { Release(); }
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  // Takes the lock of `folder` without waiting: true when held now, false
  // when another holder's lock is in the way (an exclusive one, or any one
  // for kExclusive). Any lock held before is given up first. Throws
  // DeviceError when the folder cannot be opened.
  bool Take(const std::string& folder, Mode mode);
  void Release();
  bool held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

// Whether another open file, in this or another program, holds the flock
// lock of the file at `path` (false for a file that cannot be opened).
// Nothing is kept open.
bool FileLockIsHeld(const std::string& path);

}  // namespace console
