// What the keep-list windows (frmcookie, frmurl, frmsites) share: how they
// are opened and closed, and the few list-box chores they all do.
//
// Each window is one call with an argument struct: it opens modally over its
// owner, reads its lists when it loads, writes the keep-list file at once on
// every Add and Remove, and returns when the user closes it. A file that
// cannot be written leaves the list as it was and says so in a message box.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "keeplists/keep_list.h"
#include "platform/skin.h"
#include "platform/win.h"
#include "platform/window.h"

namespace keeplists {

struct KeepListWindowArgs {
  std::string programFolder;
  // The main window's skin: it loads the skin file again and wears it here.
  // nullptr: the window loads the skin file into a skin of its own.
  platform::Skin* skin = nullptr;
  HWND owner = nullptr;
};

// The style of the windows' list boxes: single selection, scrolling both
// ways, drawn by DrawListEntry.
inline constexpr DWORD kKeepListStyle = WS_VISIBLE | WS_TABSTOP | WS_BORDER | WS_VSCROLL |
                                        WS_HSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT |
                                        LBS_OWNERDRAWFIXED | LBS_HASSTRINGS;

// Creates such a list box, at `at` in pixels, with rows as high as its font
// (at its parent's resolution) needs.
HWND CreateKeepList(HWND parent, int id, const RECT& at);

// Draws one entry. The entries are full paths and addresses that mostly
// share their beginning (the cookie folder), so an entry wider than the list
// is shown with its middle left out while the list is scrolled to its left
// edge, keeping the file name or last part in view (cut at its end when
// even that is too wide); scrolled sideways, the list shows the whole text.
// Returns false for a message that is not about a list entry.
bool DrawListEntry(const DRAWITEMSTRUCT& item);

// Replaces a list box's entries, then sets its horizontal extent.
void FillList(HWND list, const std::vector<std::string>& entries);

// The selected entry of a single-selection list box.
std::optional<size_t> SelectedIndex(HWND list);

// Enables or disables a button; a button that loses its focus by it hands
// the focus to `next`, so the keyboard keeps working.
void EnableButton(HWND button, bool enabled, HWND next);

// Tells the user that `file` could not be written, when `edit` says so.
void ReportEdit(HWND owner, Edit edit, const std::string& file, const std::string& caption);

// The frame of every keep-list window: made at its design size scaled to
// its owner's resolution and centred on it, wearing the main window's skin,
// shown modally, closed by Escape or the close box. Lists are drawn by
// DrawListEntry, and the control that had the focus gets it back when the
// window is activated again (after a message box, say), as in a dialog.
class KeepListForm : public platform::Window {
 public:
  ~KeepListForm() override;

  // Shows the window and waits until it is closed.
  void ShowModal();

 protected:
  struct Design {
    const char* className;
    const char* caption;
    int width;  // the client area, in pixels at 96 DPI
    int height;
  };

  explicit KeepListForm(const KeepListWindowArgs& args);

  // Creates the window without showing it, then its controls, then runs
  // Form_Load.
  bool LoadForm(const Design& design);
  virtual void CreateControls() = 0;
  virtual void Form_Load() = 0;
  // Where the focus goes the first time the window is activated.
  virtual HWND FirstFocus() const = 0;

  // The control with this id, inside any frame of the window.
  HWND FindControl(int id) const;
  // Loads the skin file again and wears it here.
  void WearSkin();
  void Unload();
  const KeepListWindowArgs& args() const { return args_; }

  // What every keep-list window does alike; a window passes on the
  // messages it does not handle itself.
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  KeepListWindowArgs args_;
  std::unique_ptr<platform::Skin> ownSkin_;
  HWND focus_ = nullptr;
};

}  // namespace keeplists
