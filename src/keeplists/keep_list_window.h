// What the two keep-list windows (frmcookie, frmurl) share: how they are
// opened, and the few list-box chores both do.
//
// Each window is one call with an argument struct: it opens modally over its
// owner, reads its lists when it loads, writes the keep-list file at once on
// every Add and Remove, and returns when the user closes it. A file that
// cannot be written leaves the list as it was and says so in a message box.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "keeplists/keep_list.h"
#include "platform/skin.h"
#include "platform/win.h"

namespace keeplists {

struct KeepListWindowArgs {
  std::string programFolder;
  // The main window's skin: it loads the skin file again and wears it here.
  // nullptr: the window loads the skin file into a skin of its own.
  platform::Skin* skin = nullptr;
  HWND owner = nullptr;
};

// Replaces a list box's entries, then sets its horizontal extent.
void FillList(HWND list, const std::vector<std::string>& entries);

// The selected entry of a single-selection list box.
std::optional<size_t> SelectedIndex(HWND list);

// Enables or disables a button; a button that loses its focus by it hands
// the focus to `next`, so the keyboard keeps working.
void EnableButton(HWND button, bool enabled, HWND next);

// Tells the user that `file` could not be written, when `edit` says so.
void ReportEdit(HWND owner, Edit edit, const std::string& file, const std::string& caption);

// The window's top-left corner: centred on a visible owner, else on the screen.
POINT WindowCorner(HWND owner, SIZE outer);

}  // namespace keeplists
