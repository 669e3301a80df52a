#include "platform/drives.h"

#include <cctype>

#include "platform/win.h"

namespace platform {
namespace {

// No "insert a disk" box for an empty floppy or card reader while we look.
class QuietErrors {
 public:
  QuietErrors() : previous_(SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX)) {}
  ~QuietErrors() { SetErrorMode(previous_); }
  QuietErrors(const QuietErrors&) = delete;
  QuietErrors& operator=(const QuietErrors&) = delete;

 private:
  UINT previous_;
};

std::string WithoutTrailingBackslash(std::string path) {
  while (path.size() > 3 && path.back() == '\\') path.pop_back();
  if (path.size() == 2 && path[1] == ':') path += '\\';
  return path;
}

}  // namespace

std::vector<DriveInfo> LogicalDrives() {
  QuietErrors quiet;
  std::vector<DriveInfo> drives;
  const DWORD mask = GetLogicalDrives();
  for (int i = 0; i < 26; ++i) {
    if (!(mask & (1u << i))) continue;
    DriveInfo drive;
    drive.letter = std::string(1, static_cast<char>('a' + i)) + ":";
    drive.shown = drive.letter;
    const std::string root = drive.letter + "\\";
    // Only fixed drives are asked for their label: others may wait for a disk.
    if (GetDriveTypeA(root.c_str()) == DRIVE_FIXED) {
      char label[MAX_PATH + 1] = {};
      if (GetVolumeInformationA(root.c_str(), label, sizeof(label), nullptr, nullptr, nullptr,
                                nullptr, 0) &&
          label[0]) {
        drive.shown += " [" + std::string(label) + "]";
      }
    }
    drives.push_back(drive);
  }
  return drives;
}

std::optional<std::string> DriveCurrentFolder(const std::string& letter) {
  if (letter.size() < 2 || !std::isalpha(static_cast<unsigned char>(letter[0])) ||
      letter[1] != ':') {
    return std::nullopt;
  }
  QuietErrors quiet;
  char full[MAX_PATH] = {};
  // "c:" alone is the drive's current folder.
  const DWORD length = GetFullPathNameA(letter.substr(0, 2).c_str(), sizeof(full), full, nullptr);
  if (length == 0 || length >= sizeof(full)) return std::nullopt;
  return ExistingFolder(full);
}

std::optional<std::string> ExistingFolder(const std::string& folder) {
  if (folder.empty()) return std::nullopt;
  QuietErrors quiet;
  char full[MAX_PATH] = {};
  const DWORD length = GetFullPathNameA(folder.c_str(), sizeof(full), full, nullptr);
  if (length == 0 || length >= sizeof(full)) return std::nullopt;
  const DWORD attributes = GetFileAttributesA(full);
  if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    return std::nullopt;
  }
  return WithoutTrailingBackslash(full);
}

}  // namespace platform
