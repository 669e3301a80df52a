// The folders a definition's %Variables% stand for, and paths resolved
// through them.
//
// Folders come from the system's known folders (SHGetKnownFolderPath), never
// from environment texts, which anyone can point elsewhere: %Temp% is the
// local application-data folder's Temp, %SystemDrive% the drive of the
// Windows folder. %ProgramFiles% and %CommonProgramFiles% stand for both the
// 64-bit and the 32-bit folder where they differ, so a path with them
// resolves to two paths. A variable with no folder (an unknown one, or one
// the system cannot name) makes the path resolve to nothing.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace definitions {

class Folders {
 public:
  // `name` without % signs, any letter case.
  void Set(const std::string& name, std::vector<std::string> folders);
  const std::vector<std::string>* Find(const std::string& name) const;

  // Every path `text` stands for, variables replaced; empty when one of its
  // variables has no folder. Trailing backslashes are removed.
  std::vector<std::string> Resolve(const std::string& text) const;

 private:
  std::map<std::string, std::vector<std::string>> folders_;
};

// The running system's folders for the current user.
Folders SystemFolders();

}  // namespace definitions
