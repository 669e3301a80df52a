// The drives a drive list offers, and the folder a drive is "at", as the
// classic drive and folder lists see them. Texts are 8-bit ANSI; nothing here
// asks for a disk to be inserted or shows a message.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace platform {

struct DriveInfo {
  std::string letter;  // "c:"
  std::string shown;   // "c: [SYSTEM]" for a fixed drive with a label, else "c:"
};

std::vector<DriveInfo> LogicalDrives();

// The drive's current folder ("c:\work"), without a trailing backslash except
// at the root; nullopt when the drive cannot be read (no disk, not there).
std::optional<std::string> DriveCurrentFolder(const std::string& letter);

// The full form of a folder path, without a trailing backslash except at a
// drive root; nullopt when it is not an existing folder.
std::optional<std::string> ExistingFolder(const std::string& folder);

}  // namespace platform
