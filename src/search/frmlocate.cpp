/*
 * Runs the locate window: it restores the saved folder and options, keeps the drive combo, the
 * folder list and the result list in step, and runs FindFiles searches through the SearchView
 * callbacks at the end. Load creates the window and its controls, then Form_Load sets the start
 * folder, and that SetFolder call runs Dir1_Change and so the first search. A search pumps
 * messages while it runs, so handlers can fire in the middle of one. Each RunSearch call therefore
 * sits inside work handed to WhenIdle, which parks work in pending_ during a search and has
 * RunPending run it afterwards. results_ mirrors List1 line by line, and deletion takes its paths
 * from results_, not from the lines shown.
 */
#include "search/frmlocate.h"

#include <algorithm>
#include <set>
#include <utility>

#include "catalogue/secure_option.h"
#include "platform/dialog_keys.h"
#include "platform/drives.h"
#include "platform/modal.h"
#include "platform/prompter.h"
#include "platform/pump.h"
#include "platform/text.h"
#include "primitives/allerase.h"
#include "primitives/secure_erase.h"
#include "search/extention_handller.h"
#include "search/frmextentions.h"

namespace search {
namespace {

using Ctl = FrmLocate::Ctl;
using Cmd = FrmLocate::Cmd;

// A popup with caption, system menu and minimize box, but no sizing border or maximize box, so the
// fixed design layout holds; WS_CLIPCHILDREN keeps the window's own painting off its child
// controls.
constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
// List1's horizontal scroll width at the start of each search and after Stop; dpi().Scale turns it
// into device pixels.
constexpr int kInitialExtent = 700;  // design pixels at 96 DPI

// The control's window id, which is the enum's value; used to match DRAWITEMSTRUCT::CtlID.
int Id(Ctl control) {
  return static_cast<int>(control);
}

// The drive prefix in lower case, as driveLetters_ is searched with it: "C:\Temp" gives "c:". A
// path whose second character is not a colon, such as a UNC path, gives an empty string.
std::string DriveOf(const std::string& folder) {
  if (folder.size() >= 2 && folder[1] == ':') return platform::ToLowerAscii(folder.substr(0, 2));
  return {};
}

}  // namespace

// The window lives on this stack frame: ShowModal returns once the modal loop ends, and the
// destructor then destroys the window; if Load fails, nothing is shown.
void ShowFrmLocate(const LocateArgs& args, HWND owner) {
  FrmLocate window(args);
  if (window.Load(owner)) window.ShowModal();
}

// args_ is declared before settings_, so it is already filled when settings_ is built; it must be
// args_ here, because args has been moved from.
FrmLocate::FrmLocate(LocateArgs args) : args_(std::move(args)), settings_(args_.programFolder) {}

// Covers a window that was loaded but never shown or closed, and frees the DC made for measuring
// text.
FrmLocate::~FrmLocate() {
  if (const HWND window = hwnd()) DestroyWindow(window);
  if (measure_) DeleteDC(measure_);
}

// A second call finds the window and changes nothing. The menu is made first because it goes into
// CreateArgs. The controls and measure_ must exist before Form_Load, because its SetFolder can
// start a search that fills List1 and measures lines through TextWidth.
bool FrmLocate::Load(HWND owner) {
  if (hwnd()) return true;
  owner_ = owner;
  menu_ = CreateMenus();
  CreateArgs create;
  create.className = "MurvaneFrmLocate";
  create.caption = kLocateCaption;
  create.style = kStyle;
  create.parent = owner;
  create.menu = menu_;
  if (!CreateOver(create, kClientWidth, kClientHeight)) {
    // No window took the menu, so it is freed here.
    DestroyMenu(menu_);
    menu_ = nullptr;
    return false;
  }
  CreateControls();
  measure_ = CreateCompatibleDC(nullptr);
  // Gives TextWidth the UI font at this window's DPI, so measured widths match the lines List1
  // shows.
  if (measure_) SelectObject(measure_, platform::UiFont(dpi()));
  Form_Load();
  return true;
}

void FrmLocate::ShowModal() {
  if (!hwnd()) return;
  // RunModal is entered with the search box focused and returns after Unload calls EndModal.
  SetFocus(Control(Ctl::Text1));
  platform::RunModal(hwnd(), owner_);
}

void FrmLocate::OnDestroyed() {
  // The controls die with the window; clearing the cache makes Control return nullptr for them
  // afterwards.
  controls_.fill(nullptr);
}

// ---------------------------------------------------------------------------
// Loading

void FrmLocate::Form_Load() {
  // The shared skin from the caller if one was given, else the window's own.
  platform::Skin& skin = args_.skin ? *args_.skin : ownSkin_;
  skin.Load(args_.programFolder);
  skin.Apply(hwnd());

  // Read before SetFolder, because SetFolder runs Dir1_Change, which stores the new folder as the
  // start folder.
  startFolder_ = settings_.StartFolder();
  // Both boxes are set before the first search: that search reads Check1 through
  // IncludeSubDirectories.
  SetCheck(Ctl::chkDelType, settings_.Recycle());
  SetCheck(Ctl::Check1, settings_.SubFolders());

  // Filled before SetFolder, whose SelectDrive looks the folder's drive up in driveLetters_.
  FillDriveList();
  // A start folder that is gone leaves the list at its drive's current
  // folder; the program folder is the last resort.
  if (!SetFolder(startFolder_)) {
    // For example, a start folder "D:\Gone" that no longer exists falls back to the current folder
    // of "d:".
    const std::optional<std::string> driveFolder =
        platform::DriveCurrentFolder(DriveOf(startFolder_));
    // If even the program folder fails, folder_ stays empty and no search runs.
    if (!driveFolder || !SetFolder(*driveFolder)) SetFolder(args_.programFolder);
  }

  // cmdAction_Click tells the buttons apart by their exact captions, so the Find button must carry
  // kFindFilesCaption.
  SetWindowTextA(Control(Ctl::cmdAction0), kFindFilesCaption);
  if (const std::optional<std::string> filter =
          ExtentionHandller::GetExtensionFilter(args_.programFolder)) {
    // Setting the edit's text raises EN_CHANGE, and Text1_Change then enables the Find button.
    SetWindowTextA(Control(Ctl::Text1), filter->c_str());
  }
  // Frame1 is created hidden and is shown only once everything is filled.
  ShowWindow(Control(Ctl::Frame1), SW_SHOW);
  SendMessageA(Control(Ctl::List1), LB_SETHORIZONTALEXTENT, dpi().Scale(kInitialExtent), 0);
}

// Item i of Drive1 belongs to driveLetters_[i]: the combo has no CBS_SORT, so CB_ADDSTRING appends
// in this order.
void FrmLocate::FillDriveList() {
  const HWND drives = Control(Ctl::Drive1);
  SendMessageA(drives, CB_RESETCONTENT, 0, 0);
  driveLetters_.clear();
  for (const platform::DriveInfo& drive : platform::LogicalDrives()) {
    SendMessageA(drives, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(drive.shown.c_str()));
    driveLetters_.push_back(drive.letter);
  }
}

// Selects the combo item at the drive's position, or clears the selection (-1) when the drive is
// not listed.
void FrmLocate::SelectDrive(const std::string& folder) {
  const std::string drive = DriveOf(folder);
  const auto found = std::find(driveLetters_.begin(), driveLetters_.end(), drive);
  SendMessageA(Control(Ctl::Drive1), CB_SETCURSEL,
               found == driveLetters_.end() ? static_cast<WPARAM>(-1)
                                            : static_cast<WPARAM>(found - driveLetters_.begin()),
               0);
}

// ExistingFolder gives the full path, or nothing when the folder cannot be opened; folder_ is then
// left as it was.
bool FrmLocate::SetFolder(const std::string& folder) {
  const std::optional<std::string> full = platform::ExistingFolder(folder);
  if (!full) return false;
  // Worked out before folder_ is overwritten. The comparison ignores case, so "c:\temp" after
  // "C:\Temp" refreshes the list without a new search; the first folder set always counts as a
  // change.
  const bool changed = !platform::EqualsNoCase(*full, folder_) || folder_.empty();
  folder_ = *full;
  folders_ = FolderListEntries(folder_);
  const HWND list = Control(Ctl::Dir1);
  // Redraw is off while the list is refilled, and the list is repainted once at the end.
  SendMessageA(list, WM_SETREDRAW, FALSE, 0);
  SendMessageA(list, LB_RESETCONTENT, 0, 0);
  for (const FolderListEntry& entry : folders_) {
    SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.name.c_str()));
  }
  SendMessageA(list, LB_SETCURSEL, CurrentFolderIndex(folders_), 0);
  SendMessageA(list, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(list, nullptr, TRUE);
  SelectDrive(folder_);
  // Only a real change of folder starts a search.
  if (changed) Dir1_Change();
  return true;
}

void FrmLocate::OpenFolder(const std::string& folder) {
  // Whether the folder could be opened is not reported to the caller.
  SetFolder(folder);
}

void FrmLocate::SetSearchString(const std::string& text) {
  // Text1 raises EN_CHANGE, which enables Find for a non-empty string.
  SetWindowTextA(Control(Ctl::Text1), text.c_str());
}

// ---------------------------------------------------------------------------
// Searching, one at a time

bool FrmLocate::WhenIdle(std::function<void()> work) {
  // A running search here means this handler was called from that search's message pump. The outer
  // WhenIdle, whose work holds the search, calls RunPending once the search returns. pending_
  // holds one piece of work, so a later call made before then replaces an earlier one. The result
  // is true only when the work ran now.
  if (search_.running()) {
    // The running search ends at its next look; the work follows it.
    search_.Stop();
    pending_ = std::move(work);
    return false;
  }
  work();
  // Runs whatever handlers parked while this work's search was pumping messages.
  RunPending();
  return true;
}

void FrmLocate::RunPending() {
  // A WhenIdle inside pending work reaches here again; the flag keeps that call from starting a
  // second loop, and the outer loop picks up what it parked.
  if (runningPending_) return;
  runningPending_ = true;
  // The loop continues while each piece of work leaves more behind, and stops once the window is
  // gone or a search is still running.
  while (hwnd() && !search_.running()) {
    // A deferred close comes first and throws away any parked work.
    if (closeWhenIdle_) {
      closeWhenIdle_ = false;
      pending_ = nullptr;
      // No search is running here, so Terminate clears visited_ and Unload ends the modal loop.
      Terminate();
      Unload();
      break;
    }
    if (!pending_) break;
    std::function<void()> next = std::move(pending_);
    pending_ = nullptr;
    next();
  }
  runningPending_ = false;
}

void FrmLocate::RunSearch(const std::string& folder) {
  // The search string is read from Text1 at the moment the search starts, and FindFiles fills
  // visited_.
  search_.FindFiles(*this, folder, visited_, platform::GetText(Control(Ctl::Text1)));
}

void FrmLocate::ClearList() {
  // List1 and results_ are cleared together, so line i and results_[i] stay matched.
  SendMessageA(Control(Ctl::List1), LB_RESETCONTENT, 0, 0);
  results_.clear();
}

void FrmLocate::SetActionCaption1(const std::string& caption) {
  SetWindowTextA(Control(Ctl::cmdAction1), caption.c_str());
}

void FrmLocate::SetCheck(Ctl box, bool checked) {
  SendMessageA(Control(box), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

bool FrmLocate::IsChecked(Ctl box) const {
  return SendMessageA(Control(box), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void FrmLocate::SetWaitCursor(bool on) {
  // WM_SETCURSOR reads waitCursor_ so the hourglass stays while the mouse moves; SetCursor changes
  // the cursor at once.
  waitCursor_ = on;
  SetCursor(LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(on ? IDC_WAIT : IDC_ARROW)));
}

void FrmLocate::Terminate() {
  // During a search this only asks it to stop, leaving visited_ alone while the search still uses
  // it.
  if (search_.running()) {
    search_.Stop();
    return;
  }
  visited_.clear();
}

void FrmLocate::Unload() {
  // The close is deferred: RunPending sees closeWhenIdle_ after the search has returned and ends
  // the window then.
  if (search_.running()) {
    search_.Stop();
    closeWhenIdle_ = true;
    return;
  }
  if (hwnd()) platform::EndModal(hwnd());
}

// ---------------------------------------------------------------------------
// Handlers

void FrmLocate::Text1_Change() {
  // Emptying the box does not disable the button again.
  if (!platform::GetText(Control(Ctl::Text1)).empty()) {
    EnableWindow(Control(Ctl::cmdAction0), TRUE);
  }
}

void FrmLocate::Text1_KeyPress(int key) {
  // Enter searches, also before the button is enabled.
  if (key == VK_RETURN) cmdAction_Click(0);
}

void FrmLocate::cmdAction_Click(int index) {
  // Both buttons read their own caption and act on it, so the index only picks which button to
  // read.
  const std::string caption =
      platform::GetText(Control(index == 0 ? Ctl::cmdAction0 : Ctl::cmdAction1));
  // Stop puts back the initial scroll width, asks the search to end and turns the button back into
  // Exit.
  if (caption == kStopCaption) {
    SendMessageA(Control(Ctl::List1), LB_SETHORIZONTALEXTENT, dpi().Scale(kInitialExtent), 0);
    search_.Stop();
    SetActionCaption1(kExitCaption);
    return;
  }
  if (caption == kExitCaption) {
    Terminate();
    Unload();
    return;
  }
  // Any other caption does nothing.
  if (caption != kFindFilesCaption) return;
  WhenIdle([this] {
    SendMessageA(Control(Ctl::List1), LB_SETHORIZONTALEXTENT, dpi().Scale(kInitialExtent), 0);
    // Clears the stop request left by the last stop, so the new search can run.
    search_.ClearStop();
    SetWaitCursor(true);
    ClearList();
    RunSearch(folder_);
    SetWaitCursor(false);
  });
}

void FrmLocate::Drive1_Change() {
  const LRESULT index = SendMessageA(Control(Ctl::Drive1), CB_GETCURSEL, 0, 0);
  // CB_GETCURSEL gives CB_ERR (-1) when nothing is selected; that case and an index past
  // driveLetters_ are ignored.
  if (index < 0 || static_cast<size_t>(index) >= driveLetters_.size()) return;
  const std::optional<std::string> folder =
      platform::DriveCurrentFolder(driveLetters_[static_cast<size_t>(index)]);
  // A drive that cannot be read leaves the folder list where it was.
  if (!folder || !SetFolder(*folder)) SelectDrive(folder_);
}

void FrmLocate::Dir1_Change() {
  // The folder is stored as the start folder before the search, even when the search has to wait
  // for a running one.
  settings_.SetStartFolder(folder_);
  WhenIdle([this] {
    SetWaitCursor(true);
    ClearList();
    search_.ClearStop();
    RunSearch(folder_);
    // When the search was stopped, the cursor and the caption are left as the stopping path set
    // them.
    if (!search_.stopRequested()) {
      SetWaitCursor(false);
      SetActionCaption1(kExitCaption);
    }
  });
}

void FrmLocate::Dir1_DblClick() {
  const LRESULT index = SendMessageA(Control(Ctl::Dir1), LB_GETCURSEL, 0, 0);
  // The row maps to folders_ by index; LB_ERR (-1) or an index out of range does nothing.
  if (index < 0 || static_cast<size_t>(index) >= folders_.size()) return;
  OpenFolder(folders_[static_cast<size_t>(index)].path);
}

void FrmLocate::Check1_Click() {
  // The option is stored as soon as the box is clicked.
  settings_.SetSubFolders(IsChecked(Ctl::Check1));
}

void FrmLocate::chkDelType_Click() {
  settings_.SetRecycle(IsChecked(Ctl::chkDelType));
}

void FrmLocate::cmdSelectAll_Click() {
  SelectAll();
}

void FrmLocate::cmdUnSelectAll_Click() {
  // With -1 as the index, LB_SETSEL applies to every line.
  SendMessageA(Control(Ctl::List1), LB_SETSEL, FALSE, -1);
}

void FrmLocate::cmdOption_Click() {
  ExtentionsArgs extentions;
  extentions.programFolder = args_.programFolder;
  extentions.skin = args_.skin;
  // Captures this; the extension window writes the chosen filter into Text1.
  extentions.setSearchString = [this](const std::string& filter) { SetSearchString(filter); };
  ShowFrmExtentions(extentions, hwnd());
}

void FrmLocate::cmdDelete_Click() {
  // Inside WhenIdle, so nothing is deleted while a search is still adding to results_.
  WhenIdle([this] {
    if (settings_.Prompt()) {
      if (platform::ShowMessage(hwnd(), kDeleteWarning, "Note", MB_YESNO | MB_ICONWARNING) !=
          IDYES) {
        return;
      }
      // Once confirmed, the answer is stored; answering No returns before anything is deleted.
      settings_.PromptAnswered();
    }
    const bool recycle = IsChecked(Ctl::chkDelType);
    const HWND list = Control(Ctl::List1);
    const LRESULT count = SendMessageA(list, LB_GETSELCOUNT, 0, 0);
    // LB_GETSELCOUNT can return LB_ERR (-1); the vector is then empty and the loop deletes
    // nothing.
    std::vector<int> selected(count > 0 ? static_cast<size_t>(count) : 0);
    if (count > 0) {
      SendMessageA(list, LB_GETSELITEMS, static_cast<WPARAM>(count),
                   reinterpret_cast<LPARAM>(selected.data()));
    }
    // Sorted so files are handled in list order.
    std::sort(selected.begin(), selected.end());
    // Each file once, by the path its search recorded: an exact-name line and
    // a pattern line may name the same file.
    std::set<std::string> done;
    // "Enable Securely Cleaning" shreds what is deleted for good.
    const allerase::SecureDeletionScope secure(!recycle &&
                                               catalogue::SecurelyCleaning(args_.programFolder));
    for (const int line : selected) {
      // Lines that have no recorded result are skipped.
      if (line < 0 || static_cast<size_t>(line) >= results_.size()) continue;
      const std::string& path = results_[static_cast<size_t>(line)].path;
      // The key is lower case, so "C:\A.txt" and "c:\a.txt" are deleted once; an empty path is
      // skipped.
      if (path.empty() || !done.insert(platform::ToLowerAscii(path)).second) continue;
      if (recycle) {
        ExtentionHandller::RecycleFile(path);
      } else {
        allerase::DeleteSingleFile(path);
      }
    }
    // After deleting, subfolders are switched off, that choice is stored through Check1_Click, and
    // the folder is searched again at its top level only.
    ClearList();
    SetCheck(Ctl::Check1, false);
    Check1_Click();
    search_.ClearStop();
    RunSearch(folder_);
    SetActionCaption1(kExitCaption);
  });
}

void FrmLocate::menuResetAll_Click() {
  // The question is asked only when the settings say to ask.
  if (settings_.ResetAsks() &&
      platform::ShowMessage(hwnd(), kResetQuestion, "Are you sure?", MB_YESNO) != IDYES) {
    return;
  }
  // The start folder goes back to the program folder with a trailing backslash; the folder list is
  // not moved.
  startFolder_ = args_.programFolder + "\\";
  settings_.ResetAll();
  // The boxes are set directly, without going through their click handlers.
  SetCheck(Ctl::chkDelType, true);
  SetCheck(Ctl::Check1, true);
  ExtentionHandller::WriteDefaultExtensions(args_.programFolder);
  // The whole window is repainted, child controls included.
  RedrawWindow(hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void FrmLocate::mnuAbout_Click() {
  // showAbout is optional; without it the menu item does nothing.
  if (args_.showAbout) args_.showAbout(hwnd());
}

void FrmLocate::mnuFileSub_Click() {
  Terminate();
  Unload();
}

void FrmLocate::Form_Unload() {
  // Runs on WM_DESTROY, so a window destroyed in any way ends the search's work.
  Terminate();
}

// ---------------------------------------------------------------------------
// The search's view

void FrmLocate::SetActionCaption(const std::string& caption) {
  SetActionCaption1(caption);
}

bool FrmLocate::IncludeSubDirectories() {
  // Reads the box at the time FindFiles asks.
  return IsChecked(Ctl::Check1);
}

void FrmLocate::ShowFolder(const std::wstring& folder) {
  // The wide-character call shows folder names as FindFiles passes them.
  SetWindowTextW(Control(Ctl::Status), folder.c_str());
}

void FrmLocate::ShowSummary(const std::string& summary) {
  SetWindowTextA(Control(Ctl::Status), summary.c_str());
}

void FrmLocate::AddResult(const SearchResult& result) {
  // List1 has no LBS_SORT, so a new line lands at the end; a failure returns a negative code.
  const LRESULT index = SendMessageA(Control(Ctl::List1), LB_ADDSTRING, 0,
                                     reinterpret_cast<LPARAM>(result.line.c_str()));
  // Line i is results_[i]; a line the list could not take has no result.
  if (index >= 0 && static_cast<size_t>(index) == results_.size()) results_.push_back(result);
}

int FrmLocate::TextWidth(const std::string& text) {
  SIZE size{};
  // Without a measuring DC, or if measuring fails, the width is 0.
  if (!measure_ ||
      !GetTextExtentPoint32A(measure_, text.c_str(), static_cast<int>(text.size()), &size)) {
    return 0;
  }
  return size.cx;
}

void FrmLocate::SetHorizontalExtent(int width) {
  // The widest line and a little room, so its end is not under the border.
  SendMessageA(Control(Ctl::List1), LB_SETHORIZONTALEXTENT,
               static_cast<WPARAM>(width > 0 ? width + dpi().Scale(8) : 0), 0);
}

void FrmLocate::SelectAll() {
  SendMessageA(Control(Ctl::List1), LB_SETSEL, TRUE, -1);
}

void FrmLocate::Pump() {
  // Pump and Breathe let messages through during a search; that is how handlers run mid-search and
  // why WhenIdle exists.
  platform::DoEvents();
}

void FrmLocate::Breathe() {
  platform::YieldToMessages();
}

void FrmLocate::Stopped() {
  // Restores the arrow when the search reports it has stopped.
  SetWaitCursor(false);
}

// ---------------------------------------------------------------------------
// Messages

void FrmLocate::OnEnter() {
  // Enter acts on the focused control: Text1 searches, Dir1 opens the folder, and a push button
  // inside this window is clicked.
  const HWND focus = GetFocus();
  if (focus == Control(Ctl::Text1)) {
    Text1_KeyPress(VK_RETURN);
  } else if (focus == Control(Ctl::Dir1)) {
    Dir1_DblClick();
  } else if (platform::IsPushButton(focus) && IsChild(hwnd(), focus)) {
    SendMessageA(focus, BM_CLICK, 0, 0);
  }
}

void FrmLocate::OnCommand(int id, int code, HWND control) {
  // IDOK stands for Enter; the edit's subclass sends it with Text1's handle.
  if (id == IDOK) {
    if (control == Control(Ctl::Text1)) {
      Text1_KeyPress(VK_RETURN);
    } else {
      OnEnter();
    }
    return;
  }
  if (id == IDCANCEL) {
    // Escape: what the Exit/Stop button says.
    cmdAction_Click(1);
    return;
  }
  // Menu commands come with no control handle; ids not in Cmd are ignored.
  if (!control) {
    switch (static_cast<Cmd>(id)) {
      case Cmd::mnuFileSub:
        mnuFileSub_Click();
        return;
      case Cmd::mnuOptions:
        cmdOption_Click();
        return;
      case Cmd::menuResetAll:
        menuResetAll_Click();
        return;
      case Cmd::mnuAbout:
        mnuAbout_Click();
        return;
    }
    return;
  }
  // Control ids are checked against their notification codes, so other notifications are ignored.
  switch (static_cast<Ctl>(id)) {
    case Ctl::Text1:
      if (code == EN_CHANGE) Text1_Change();
      return;
    case Ctl::Drive1:
      if (code == CBN_SELCHANGE) Drive1_Change();
      return;
    case Ctl::Dir1:
      if (code == LBN_DBLCLK) Dir1_DblClick();
      return;
    case Ctl::cmdAction0:
      if (code == BN_CLICKED) cmdAction_Click(0);
      return;
    case Ctl::cmdAction1:
      if (code == BN_CLICKED) cmdAction_Click(1);
      return;
    case Ctl::Check1:
      if (code == BN_CLICKED) Check1_Click();
      return;
    case Ctl::chkDelType:
      if (code == BN_CLICKED) chkDelType_Click();
      return;
    case Ctl::cmdSelectAll:
      if (code == BN_CLICKED) cmdSelectAll_Click();
      return;
    case Ctl::cmdUnSelectAll:
      if (code == BN_CLICKED) cmdUnSelectAll_Click();
      return;
    case Ctl::cmdOption:
      if (code == BN_CLICKED) cmdOption_Click();
      return;
    case Ctl::cmdDelete:
      if (code == BN_CLICKED) cmdDelete_Click();
      return;
    default:
      return;
  }
}

LRESULT FrmLocate::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      OnCommand(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam));
      return 0;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      // Only Dir1 is owner-drawn; other items fall through to Default.
      if (item && static_cast<int>(item->CtlID) == Id(Ctl::Dir1)) {
        DrawFolderItem(*item);
        return TRUE;
      }
      break;
    }
    case WM_SETCURSOR:
      // The hourglass while searching, but not over the button that stops it.
      if (waitCursor_ && reinterpret_cast<HWND>(wParam) != Control(Ctl::cmdAction1)) {
        SetCursor(LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_WAIT)));
        return TRUE;
      }
      break;
    // Handled without Default, so closing stops a running search and waits for it, or ends the
    // modal loop, rather than destroying the window here.
    case WM_CLOSE:
      Terminate();
      Unload();
      return 0;
    case WM_DESTROY:
      // Form_Unload runs first, then Default handles the destroy as usual.
      Form_Unload();
      break;
  }
  return Default(message, wParam, lParam);
}

}  // namespace search
