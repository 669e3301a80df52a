/*
 * Runs the modal settings window. It builds the controls at a fixed design size, fills them from
 * the shared state in FrmsettingsArgs, and routes commands and notifications back into that state.
 * Track boxes write the selection at once and the plugins list writes plugin checks. The Custom
 * Item buttons edit the custom item list and rebuild its list view, and the Definitions tab is
 * handed to DefinitionsPanel. OK saves the state and closes; Cancel, Escape and the close box
 * unload without saving. ShowFrmsettings refuses to open a second window while g_open is set.
 */
#include "catalogue/frmsettings.h"

#include <commctrl.h>

#include <utility>

#include "catalogue/catalogue.h"
#include "catalogue/frmsettings_ids.h"
#include "platform/common_dialogs.h"
#include "platform/modal.h"
#include "platform/prompter.h"
#include "platform/replace_file.h"

namespace catalogue {
namespace {

using namespace frmsettings_ids;

// The design, in pixels at 96 DPI.
// Wide enough for eight top tabs of one width ("Instant Messaging" the
// longest caption) at every resolution.
constexpr int kClientWidth = 960;
constexpr int kClientHeight = 540;
constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr DWORD kExStyle = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT;

// Posted when the focus has left a box that asks before it stays checked:
// the question comes after the focus has settled, never in the middle of
// its move.
constexpr UINT kValidateMessage = WM_APP + 1;

// The open file dialog of "Add Files", as the designer set it up: several
// files, no read-only box, Explorer style, shortcuts returned as files.
constexpr DWORD kAddFilesFlags =
    OFN_ALLOWMULTISELECT | OFN_HIDEREADONLY | OFN_EXPLORER | OFN_NODEREFERENCELINKS;
// Pins the combined flag value, so a change to any of the four flags fails to build.
static_assert(kAddFilesFlags == 0x180204);
// File-system folders only, nothing below the domain level.
constexpr UINT kAddFoldersFlags = BIF_RETURNONLYFSDIRS | BIF_DONTGOBELOWDOMAIN;

// The window being shown, if any. Load sets it after creation, and Unload and the destructor clear
// it.
Frmsettings* g_open = nullptr;

int Id(Frmsettings::Ctl control) {
  return static_cast<int>(control);
}

bool IsChecked(HWND box) {
  return SendMessageA(box, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

// Null boxes are skipped, so a track without a created box is left alone.
void SetBox(HWND box, bool checked, bool enabled) {
  if (!box) return;
  SendMessageA(box, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
  EnableWindow(box, enabled ? TRUE : FALSE);
}

// The row must already exist; this sets the text of one column, column 0 being the row's name.
void SetItemText(HWND list, int row, int column, const std::string& text) {
  LVITEMA item{};
  item.iSubItem = column;
  item.pszText = const_cast<char*>(text.c_str());
  SendMessageA(list, LVM_SETITEMTEXTA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
}

int AddItem(HWND list, const std::string& text) {
  LVITEMA item{};
  item.mask = LVIF_TEXT;
  // Inserting at the current count appends, so rows keep the order they are added in.
  item.iItem = static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
  item.pszText = const_cast<char*>(text.c_str());
  return static_cast<int>(SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)));
}

std::string RefusedFolderText(const std::string& folder) {
  return "Murvane will not erase \"" + folder +
         "\".\n\nIt is, or holds, a folder that Windows or your own files depend on: a drive, "
         "the Windows or Program Files folder, the users folder, your profile, Documents or "
         "Desktop. Choose a folder inside it instead.";
}

std::string StoreFailedText(const std::string& store, DWORD error) {
  return "The custom items could not be saved to \"" + store + "\":\n" +
         platform::ErrorText(error) +
         "\n\nThe file keeps the items it had before. Your choice of tracks has been saved. "
         "Press OK to try again, or Cancel to close without saving the custom items.";
}

}  // namespace

bool ShowFrmsettings(HWND owner, const FrmsettingsArgs& args) {
  // A second call brings the open window forward and reports that nothing was saved.
  if (g_open) {
    if (const HWND open = g_open->hwnd()) SetForegroundWindow(open);
    return false;
  }
  Frmsettings window(args);
  // Load fails with no state or when the window cannot be created, and nothing is shown then.
  if (!window.Load(owner)) return false;
  window.ShowModal();
  // Whether OK saved is read after the modal loop has ended.
  return window.saved();
}

Frmsettings::Frmsettings(FrmsettingsArgs args) : args_(std::move(args)) {}

Frmsettings::~Frmsettings() {
  // These repeat Unload's steps, so a window destroyed without Unload still frees the
  // single-window slot and ends the modal loop.
  if (g_open == this) g_open = nullptr;
  if (hwnd()) platform::EndModal(hwnd());
  if (options_) DestroyMenu(options_);
}

bool Frmsettings::Load(HWND owner) {
  // A second Load on the same object, or args without a state, does nothing.
  if (hwnd() || !args_.state) return false;
  owner_ = owner;
  CreateArgs create;
  create.className = "MurvaneFrmsettings";
  create.caption = kSettingsCaption;
  create.style = kStyle;
  create.exStyle = kExStyle;
  create.parent = owner;
  if (!CreateOver(create, kClientWidth, kClientHeight)) return false;
  // g_open is set only after creation succeeded, so a failed Load leaves it untouched.
  g_open = this;
  CreateControls();
  // The controls must exist before Form_Load fills them.
  Form_Load();
  return true;
}

void Frmsettings::Form_Load() {
  if (args_.skin) {
    args_.skin->Load(args_.programFolder);
    args_.skin->Apply(hwnd());
  }
  // The state is loaded from the program folder before ShowState copies it into the controls.
  args_.state->EnsureLoaded(args_.programFolder);
  ShowState();
}

void Frmsettings::ShowModal() {
  if (!hwnd()) return;
  // The top tab control takes the focus before the modal loop starts.
  SetFocus(Control(Ctl::SSTab1));
  platform::RunModal(hwnd(), owner_);
}

HWND Frmsettings::Control(Ctl control) const {
  return hwnd() ? platform::FindDescendant(hwnd(), Id(control)) : nullptr;
}

HWND Frmsettings::Box(std::string_view name) const {
  // A name is tried first as a track box, then as a select-all box. An index beyond the created
  // boxes, or a name that is neither, gives nullptr.
  if (const int track = Selection::TrackIndex(name); track >= 0) {
    return static_cast<size_t>(track) < trackBoxes_.size() ? trackBoxes_[track] : nullptr;
  }
  if (const int group = Selection::SelectAllGroup(name); group >= 0) {
    return static_cast<size_t>(group) < selectAllBoxes_.size() ? selectAllBoxes_[group] : nullptr;
  }
  return nullptr;
}

HWND Frmsettings::Page(size_t tab, bool browserTab) const {
  const std::vector<HWND>& pages = browserTab ? browserPages_ : topPages_;
  return tab < pages.size() ? pages[tab] : nullptr;
}

void Frmsettings::SelectTab(size_t tab, bool browserTab) {
  HWND control = Control(browserTab ? Ctl::SSTab2 : Ctl::SSTab1);
  SendMessageA(control, TCM_SETCURSEL, tab, 0);
  SSTab_Click(browserTab);
}

// ---------------------------------------------------------------------------
// Showing the state

void Frmsettings::ShowState() {
  ShowBoxes();
  ShowPlugins();
  ShowCustomItems();
  ShowDefinitions();
}

void Frmsettings::ShowDefinitions() {
  definitions_.Show(&args_.state->apps(args_.programFolder));
}

void Frmsettings::ShowBoxes() {
  const Selection& selection = args_.state->selection();
  // Each box gets both its check and its enabled state from the selection, so boxes greyed by a
  // select-all stay in step.
  for (size_t i = 0; i < trackBoxes_.size(); ++i) {
    SetBox(trackBoxes_[i], selection.checked(i), selection.enabled(i));
  }
  for (size_t g = 0; g < selectAllBoxes_.size(); ++g) {
    SetBox(selectAllBoxes_[g], selection.selectAllChecked(g), selection.selectAllEnabled(g));
  }
}

void Frmsettings::ShowPlugins() {
  HWND list = Control(Ctl::ListView1);
  // showing_ marks the refill, so the LVN_ITEMCHANGED notes it raises are not written back into
  // the plugin entries.
  showing_ = true;
  SendMessageA(list, LVM_DELETEALLITEMS, 0, 0);
  for (const PluginEntry& entry : args_.state->plugins().entries()) {
    const int row = AddItem(list, entry.name);
    SetItemText(list, row, 1, entry.version);
    SetItemText(list, row, 2, entry.description);
    ListView_SetCheckState(list, row, entry.checked ? TRUE : FALSE);
  }
  showing_ = false;
}

void Frmsettings::ShowCustomItems() {
  HWND list = Control(Ctl::ListView2);
  // The list view is rebuilt after every change, so a row's index equals the model's index, which
  // Command102_Click relies on.
  SendMessageA(list, LVM_DELETEALLITEMS, 0, 0);
  for (const CustomItem& item : args_.state->customItems().items()) {
    const int row = AddItem(list, item.name);
    SetItemText(list, row, 1, item.type);
    SetItemText(list, row, 2, item.size);
    SetItemText(list, row, 3, item.modified);
  }
}

// ---------------------------------------------------------------------------
// Handlers

bool Frmsettings::Confirm(const std::string& question) {
  return platform::ShowMessage(hwnd(), question, kProductTitle, MB_OKCANCEL | MB_ICONQUESTION) ==
         IDOK;
}

void Frmsettings::TrackBox_Click(size_t track) {
  // The box's own check state after the click is copied into the selection.
  args_.state->selection().SetChecked(track, IsChecked(trackBoxes_[track]));
}

void Frmsettings::SelectAllBox_Click(size_t group) {
  args_.state->selection().SelectAll_Click(group, IsChecked(selectAllBoxes_[group]),
                                           [this](const std::string& q) { return Confirm(q); });
  ShowBoxes();
}

void Frmsettings::Box_LostFocus(size_t track) {
  // The question waits for a posted message. pendingValidate_ records which box, so a later focus
  // loss on another box replaces it.
  pendingValidate_ = static_cast<int>(track);
  PostMessageA(hwnd(), kValidateMessage, track, 0);
}

void Frmsettings::Box_Validate(size_t track) {
  // A posted message for a box already validated or since replaced is ignored.
  if (pendingValidate_ != static_cast<int>(track)) return;
  pendingValidate_ = -1;
  // Only a focus that moved on inside this window: switching to another
  // program is not leaving the box.
  const HWND focus = GetFocus();
  if (!focus || focus == trackBoxes_[track] || !IsChild(hwnd(), focus)) return;
  // Only a checked box is asked about. Cancel unticks it both in the selection and on screen.
  if (!args_.state->selection().checked(track)) return;
  const char* question = Selection::QuestionFor(track);
  if (!question || Confirm(question)) return;
  args_.state->selection().SetChecked(track, false);
  SetBox(trackBoxes_[track], false, args_.state->selection().enabled(track));
}

void Frmsettings::Command1_Click() {
  // A question still pending, for example OK pressed right after leaving a box, is asked first so
  // its answer is in what is saved.
  if (pendingValidate_ >= 0) Box_Validate(static_cast<size_t>(pendingValidate_));
  const DWORD error = args_.state->Save(args_.programFolder);
  // On a failed save the window stays open after the message, and saved_ stays false.
  if (error != ERROR_SUCCESS) {
    platform::ShowMessage(hwnd(), StoreFailedText(CustomStoreFile(args_.programFolder), error),
                          kProductTitle, MB_OK | MB_ICONERROR);
    return;
  }
  saved_ = true;
  Unload();
}

void Frmsettings::Command3_Click() {
  Unload();
}

void Frmsettings::Command7_Click() {
  if (args_.showUrlOptions) args_.showUrlOptions(hwnd());
}

void Frmsettings::Command8_Click() {
  if (args_.showCookieOptions) args_.showCookieOptions(hwnd());
}

void Frmsettings::Command101_Click() {
  POINT at{};
  GetCursorPos(&at);
  // The options menu pops up at the mouse. Its commands come back as WM_COMMAND with no control
  // and are handled in OnCommand.
  TrackPopupMenu(options_, TPM_LEFTALIGN | TPM_RIGHTBUTTON, at.x, at.y, 0, hwnd(), nullptr);
}

void Frmsettings::addfiles_Click() {
  platform::OpenFileRequest request;
  request.owner = hwnd();
  request.title = "Open File";
  request.filter = "All files (*.*)|*.*|";
  request.flags = kAddFilesFlags;
  // A 32767-character buffer leaves room for a large multi-selection of names.
  request.maxLength = 32767;
  const std::optional<std::string> chosen = platform::ShowOpenFileDialog(request);
  if (!chosen) return;
  args_.state->customItems().AddFiles(SplitSelectedFiles(*chosen));
  ShowCustomItems();
}

void Frmsettings::addfolders_Click() {
  const std::optional<std::string> chosen =
      platform::BrowseForFolder({hwnd(), kProductTitle, kAddFoldersFlags});
  if (!chosen) return;
  // Only the text up to the first NUL is the folder.
  const std::string folder = chosen->substr(0, chosen->find('\0'));
  // Missing gives no message; only Refused explains itself. On both, the list view is not rebuilt.
  if (args_.state->customItems().AddFolder(folder) == CustomItemList::AddFolderResult::Refused) {
    platform::ShowMessage(hwnd(), RefusedFolderText(folder), kProductTitle,
                          MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  ShowCustomItems();
}

void Frmsettings::Command102_Click() {
  const int row = static_cast<int>(SendMessageA(Control(Ctl::ListView2), LVM_GETNEXTITEM,
                                                static_cast<WPARAM>(-1), LVNI_SELECTED));
  if (row < 0) return;
  // The selected row's index is the model's index, because ShowCustomItems rebuilds the list in
  // model order.
  args_.state->customItems().Remove(static_cast<size_t>(row));
  ShowCustomItems();
}

void Frmsettings::Command2_Click() {
  args_.state->customItems().Clear();
  ShowCustomItems();
}

void Frmsettings::SSTab_Click(bool browserTab) {
  const std::vector<HWND>& pages = browserTab ? browserPages_ : topPages_;
  const int selected = static_cast<int>(
      SendMessageA(Control(browserTab ? Ctl::SSTab2 : Ctl::SSTab1), TCM_GETCURSEL, 0, 0));
  // The page whose index is the current selection is shown and all others hidden. A selection of
  // -1 hides them all.
  for (size_t i = 0; i < pages.size(); ++i) {
    ShowWindow(pages[i], static_cast<int>(i) == selected ? SW_SHOW : SW_HIDE);
  }
}

void Frmsettings::Unload() {
  // The state is unloaded first, then the single-window slot is freed and the modal loop ended.
  args_.state->Unload();
  if (g_open == this) g_open = nullptr;
  if (hwnd()) platform::EndModal(hwnd());
}

void Frmsettings::OnCommand(int id, int code, HWND control) {
  // The Definitions panel sees control commands first, and it claims only those of its filter box.
  if (control && definitions_.OnCommand(id, code)) return;
  // Track boxes have consecutive ids from kTrackBoxBase in trackBoxes_ order, so the id gives the
  // track index.
  if (id >= kTrackBoxBase && id < kTrackBoxBase + static_cast<int>(trackBoxes_.size())) {
    const size_t track = static_cast<size_t>(id - kTrackBoxBase);
    if (code == BN_CLICKED) TrackBox_Click(track);
    // Focus loss matters only for boxes that have a question.
    if (code == BN_KILLFOCUS && Selection::QuestionFor(track)) Box_LostFocus(track);
    return;
  }
  if (id >= kSelectAllBase && id < kSelectAllBase + static_cast<int>(selectAllBoxes_.size())) {
    if (code == BN_CLICKED) SelectAllBox_Click(static_cast<size_t>(id - kSelectAllBase));
    return;
  }
  if (!control) {
    // Menu items, and the dialog keys: Enter is OK, Escape is Cancel.
    switch (id) {
      case static_cast<int>(Cmd::addfiles):
        addfiles_Click();
        return;
      case static_cast<int>(Cmd::addfolders):
        addfolders_Click();
        return;
      case IDOK:
        Command1_Click();
        return;
      case IDCANCEL:
        Command3_Click();
        return;
    }
    return;
  }
  // From here on, only button clicks count.
  if (code != BN_CLICKED) return;
  switch (static_cast<Ctl>(id)) {
    case Ctl::Command1:
      Command1_Click();
      return;
    case Ctl::Command3:
      Command3_Click();
      return;
    case Ctl::Command7:
      Command7_Click();
      return;
    case Ctl::Command8:
      Command8_Click();
      return;
    case Ctl::cmdFirefoxSites:
    // Both sites buttons open the same sites-to-keep dialog.
    case Ctl::cmdChromeSites:
      if (args_.showSitesToKeep) args_.showSitesToKeep(hwnd());
      return;
    case Ctl::Command101:
      Command101_Click();
      return;
    case Ctl::Command102:
      Command102_Click();
      return;
    case Ctl::Command2:
      Command2_Click();
      return;
    default:
      return;
  }
}

void Frmsettings::OnNotify(const NMHDR& header) {
  switch (static_cast<Ctl>(header.idFrom)) {
    case Ctl::SSTab1:
    case Ctl::SSTab2:
      if (header.code == TCN_SELCHANGE) {
        SSTab_Click(header.idFrom == static_cast<UINT_PTR>(Id(Ctl::SSTab2)));
      }
      return;
    case Ctl::ListView1: {
      // Skipped while ShowPlugins fills the list.
      if (header.code != LVN_ITEMCHANGED || showing_) return;
      const auto& change = reinterpret_cast<const NMLISTVIEW&>(header);
      if (!(change.uChanged & LVIF_STATE) || change.iItem < 0) return;
      // XOR of old and new states keeps only the bits that changed, so only a change of the check
      // box image gets through.
      if (((change.uNewState ^ change.uOldState) & LVIS_STATEIMAGEMASK) == 0) return;
      args_.state->plugins().SetChecked(
          static_cast<size_t>(change.iItem),
          ListView_GetCheckState(header.hwndFrom, change.iItem) != FALSE);
      return;
    }
    default:
      return;
  }
}

LRESULT Frmsettings::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      OnCommand(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam));
      return 0;
    case WM_NOTIFY: {
      if (!lParam) return 0;
      const NMHDR& header = *reinterpret_cast<const NMHDR*>(lParam);
      LRESULT result = 0;
      // The panel is asked first. When it handles the note, its result, such as a custom-draw
      // answer, goes back to the list view.
      if (definitions_.OnNotify(header, hwnd(), result)) return result;
      OnNotify(header);
      return 0;
    }
    case kValidateMessage:
      Box_Validate(static_cast<size_t>(wParam));
      return 0;
    // The close box acts like Cancel.
    case WM_CLOSE:
      Command3_Click();
      return 0;
  }
  // Everything else gets the default handling.
  return Default(message, wParam, lParam);
}

}  // namespace catalogue
