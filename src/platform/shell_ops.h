// The shell's per-user lists that a cleaning pass empties: the recycle bin,
// the clipboard and the recently opened documents; and moving one file into
// the recycle bin, where the user can still get it back. Each call does its one
// thing and reports back as a value; none shows a message of its own.
#pragma once

#include <string>
#include <vector>

#include "platform/win.h"

namespace platform {

struct RecycleBinContents {
  double bytes = 0;
  double items = 0;
};

// What the recycle bins of all drives hold, as the shell counts it; zero when
// the shell cannot tell.
RecycleBinContents QueryRecycleBin();

// Empties the recycle bins of all drives without asking; the shell's progress
// display and sound stay on, owned by `owner`. Whether the shell reported
// success.
bool EmptyRecycleBin(HWND owner);

// Empties the clipboard; `owner` becomes its owner (nullptr is allowed).
// False when another program holds the clipboard open.
bool ClearClipboard(HWND owner);

// Empties the user's list of recently opened documents. True when the shell
// left no error code behind.
bool ClearRecentDocuments();

// Moves one item into the recycle bin (SHFileOperation, FO_DELETE, flags
// FOF_SILENT | FOF_NOCONFIRMATION | FOF_ALLOWUNDO: no progress, no question,
// undo kept; and FOF_WANTNUKEWARNING, so an item the bin cannot take is not
// destroyed without the user's word). The shell takes the text as a pattern and deletes folders
// whole, so callers pass the full path of a file they have checked. Whether the shell reported
// success; a refusal may show the shell's own error message.
bool MoveToRecycleBin(const std::string& path);

// Makes the recycle bin's folders when the platform keeps them where a fresh
// profile may not have them yet (Wine's XDG trash, "$XDG_DATA_HOME/Trash" or
// "~/.local/share/Trash", with its "files" and "info"); on Windows the shell
// makes its own. MoveToRecycleBin calls it first.
void EnsureRecycleBin();

// Where Wine keeps the recycle bin ("...\\Trash", holding "files" and
// "info"), as this process names that folder; empty on Windows, whose bins
// the shell alone handles, or when it cannot be named.
std::wstring WineTrashFolder();

}  // namespace platform
