// One writer at a time for a file that several processes rewrite (the
// settings file: the window and the console program both change it). The
// lock is a named mutex whose name comes from the file's full path, compared
// without regard to case, so every process that names the file, however it
// spells it, takes the same lock. A process that dies holding it releases it
// (the next owner is told the mutex was abandoned, which is fine here: the
// rewrite it guards replaces the file in one step, so nothing is left half
// done). The lock lives in the user's session, as the two programs do.
#pragma once

#include <string>

#include "platform/handles.h"

namespace platform {

class PathLock {
 public:
  // Waits up to `timeoutMs` for the lock; held() says whether it came.
  PathLock(const std::string& path, unsigned long timeoutMs);
  ~PathLock();
  PathLock(const PathLock&) = delete;
  PathLock& operator=(const PathLock&) = delete;

  bool held() const { return held_; }

 private:
  KernelHandle mutex_;
  bool held_ = false;
};

}  // namespace platform
