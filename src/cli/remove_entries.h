// The "remove" verb: taking files and folders out of the program folder, as
// the uninstaller asks, without ever deleting through a link.
//
// Names are relative to the program folder ("prisd.dat", "skins\frmmain.skn",
// "plus-in"). An entry is removed only when it really lies in the program
// folder: no folder on the way to it is a link (junction, symbolic link, or a
// host symlink under Wine), and a file's final path is its own place. A link
// is left where it is, and so is everything behind it. A folder goes with
// everything in it that is its own (links inside stay, and keep the folder).
// Folders that held a named entry and are left empty go too, up to the
// program folder itself, which is the uninstaller's to remove. Every deletion
// goes through the erasure primitives.
#pragma once

#include <ostream>
#include <span>
#include <string>

namespace cli {

struct RemoveResult {
  bool usageError = false;  // a name that is not a plain relative name; nothing was removed
  bool everythingGone = true;
};

// Prints "removed: NAME" for each entry removed and "left: NAME (why)" for
// each one that stays; a name that is not there prints nothing.
RemoveResult RemoveProgramEntries(const std::string& programFolder,
                                  std::span<const std::string> names, std::ostream& out,
                                  std::ostream& err);

}  // namespace cli
