/*
 * Runs the extension list window. Load creates the panels and controls at DPI-scaled positions and
 * caches their handles by id. Form_Load then applies a skin, calls EnsureMaxLogSize and fills the
 * list from the file. Each button writes the change to the file through ExtentionHandller, reloads
 * the list from the file and hands the new filter to the owner's callback, so the list shows what
 * the file holds. ShowModal runs a modal loop that Unload ends, whether from Done, Escape, closing
 * or the destructor.
 */
#include "search/frmextentions.h"

#include <utility>

#include "platform/controls.h"
#include "platform/dialog_keys.h"
#include "platform/modal.h"
#include "platform/prompter.h"
#include "platform/text.h"
#include "search/extention_handller.h"
#include "search/locate_settings.h"

namespace search {
namespace {

// The design, in pixels at 96 DPI.
constexpr int kWidth = 372;
constexpr int kHeight = 262;
constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU;
// The edit box's starting text, put back after every add or error. The EM_SETSEL offset 2 in
// cmdAdd_Click depends on its length.
constexpr const char* kNewPattern = "*.";

int Id(FrmExtentions::Ctl control) {
  return static_cast<int>(control);
}

}  // namespace

// The window lives on this stack frame. If Load fails, nothing is shown.
void ShowFrmExtentions(const ExtentionsArgs& args, HWND owner) {
  FrmExtentions window(args);
  if (window.Load(owner)) window.ShowModal();
}

FrmExtentions::FrmExtentions(ExtentionsArgs args) : args_(std::move(args)) {}

FrmExtentions::~FrmExtentions() {
  Unload();
}

bool FrmExtentions::Load(HWND owner) {
  owner_ = owner;
  CreateArgs create;
  create.className = "MurvaneFrmExtentions";
  create.caption = kExtentionsCaption;
  create.style = kStyle;
  create.exStyle = WS_EX_DLGMODALFRAME;
  create.parent = owner;
  if (!CreateOver(create, kWidth, kHeight)) return false;

  const HWND w = hwnd();
  const platform::Dpi dpi = this->dpi();
  // Controls inside a panel are placed relative to that panel, not to the window.
  const HWND list = platform::CreatePanel(w, Id(Ctl::Frame1), platform::SkinPart::Face,
                                          "Extention List:", dpi.Rect(12, 8, 158, 244));
  platform::CreateControl(
      list, "LISTBOX", "",
      WS_VISIBLE | WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT,
      dpi.Rect(12, 26, 134, 206), Id(Ctl::lstFileTypes));
  const HWND options = platform::CreatePanel(w, Id(Ctl::Frame2), platform::SkinPart::Face,
                                             "Extention Options:", dpi.Rect(182, 8, 178, 158));
  platform::CreateControl(options, "STATIC", "Extention:", WS_VISIBLE | SS_LEFT,
                          dpi.Rect(14, 28, 150, 16), Id(Ctl::Label2));
  platform::CreateControl(options, "EDIT", kNewPattern,
                          WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL,
                          dpi.Rect(14, 46, 150, 22), Id(Ctl::txtAdd));
  platform::CreateControl(options, "BUTTON", "&Add", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON,
                          dpi.Rect(14, 78, 72, 28), Id(Ctl::cmdAdd));
  platform::CreateControl(options, "BUTTON", "&Remove", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON,
                          dpi.Rect(92, 78, 72, 28), Id(Ctl::cmdRemove));
  platform::CreateControl(options, "BUTTON", "&Default", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON,
                          dpi.Rect(14, 114, 150, 28), Id(Ctl::cmdDefault));
  platform::CreateControl(w, "BUTTON", "D&one", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON,
                          dpi.Rect(260, 224, 100, 28), Id(Ctl::cmdDone));
  // Must follow the creation of every control and come before Form_Load, because LoadExtensionList
  // reaches the list through Control.
  FindControls();
  Form_Load();
  return true;
}

void FrmExtentions::ShowModal() {
  if (!hwnd()) return;
  SetFocus(Control(Ctl::txtAdd));
  platform::RunModal(hwnd(), owner_);
}

HWND FrmExtentions::Control(Ctl control) const {
  // The ids run from 101 to 109, so the cache has nine slots. For example, txtAdd (105) is slot 4.
  // Ids outside that range give nullptr.
  const int index = Id(control) - Id(Ctl::Frame1);
  if (index < 0 || index >= static_cast<int>(controls_.size())) return nullptr;
  return controls_[static_cast<size_t>(index)];
}

void FrmExtentions::FindControls() {
  for (size_t i = 0; i < controls_.size(); ++i) {
    controls_[i] = platform::FindControl(hwnd(), Id(Ctl::Frame1) + static_cast<int>(i));
  }
}

void FrmExtentions::OnDestroyed() {
  // After destruction Control returns nullptr rather than dead handles.
  controls_.fill(nullptr);
}

void FrmExtentions::Form_Load() {
  // The owner's skin when one is passed, else the window's own.
  platform::Skin& skin = args_.skin ? *args_.skin : ownSkin_;
  skin.Load(args_.programFolder);
  skin.Apply(hwnd());
  LocateSettings(args_.programFolder).EnsureMaxLogSize();
  LoadExtensionList();
}

void FrmExtentions::LoadExtensionList() {
  const HWND list = Control(Ctl::lstFileTypes);
  // Cleared first so a reload never keeps old rows. The list has no LBS_SORT, so rows keep the
  // file's order.
  SendMessageA(list, LB_RESETCONTENT, 0, 0);
  for (const std::string& pattern : ExtentionHandller::ReadExtensionList(args_.programFolder)) {
    SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(pattern.c_str()));
  }
}

void FrmExtentions::PassFilterOn() {
  if (!args_.setSearchString) return;
  // With no valid pattern left, the owner keeps its current search string.
  if (const auto filter = ExtentionHandller::GetExtensionFilter(args_.programFolder)) {
    args_.setSearchString(*filter);
  }
}

void FrmExtentions::cmdAdd_Click() {
  const HWND text = Control(Ctl::txtAdd);
  // Spaces are trimmed before the check, so "  *.bak " is added as "*.bak". The text "*." alone is
  // too short and is refused.
  const std::string pattern = platform::TrimSpaces(platform::GetText(text));
  if (ExtentionHandller::IsValidExtension(pattern)) {
    ExtentionHandller::AppendExtension(args_.programFolder, pattern);
    LoadExtensionList();
    PassFilterOn();
    SetWindowTextA(text, kNewPattern);
    return;
  }
  platform::ShowMessage(hwnd(), kIllegalExtensionMessage, "Error", MB_OK | MB_ICONERROR);
  SetWindowTextA(text, kNewPattern);
  SetFocus(text);
  // The caret after "*.", ready for the extension.
  SendMessageA(text, EM_SETSEL, 2, 2);
}

void FrmExtentions::cmdRemove_Click() {
  const HWND list = Control(Ctl::lstFileTypes);
  std::string selected;
  // With no selection, `selected` stays empty and RemoveExtension drops only empty lines.
  const LRESULT index = SendMessageA(list, LB_GETCURSEL, 0, 0);
  if (index != LB_ERR) {
    const LRESULT length = SendMessageA(list, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
    if (length != LB_ERR) {
      // One extra byte for the terminating NUL that LB_GETTEXT writes, which the resize then cuts
      // off.
      selected.assign(static_cast<size_t>(length) + 1, '\0');
      SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(index),
                   reinterpret_cast<LPARAM>(selected.data()));
      selected.resize(static_cast<size_t>(length));
    }
  }
  ExtentionHandller::RemoveExtension(args_.programFolder, selected);
  LoadExtensionList();
  PassFilterOn();
}

void FrmExtentions::cmdDefault_Click() {
  // Only Yes rewrites the file.
  if (platform::ShowMessage(hwnd(), kDefaultQuestion, "Warnning:", MB_YESNO) != IDYES) return;
  ExtentionHandller::WriteDefaultExtensions(args_.programFolder);
  LoadExtensionList();
  PassFilterOn();
}

void FrmExtentions::cmdDone_Click() {
  // Every change is already saved, so Done only ends the modal loop.
  Unload();
}

void FrmExtentions::Unload() {
  // Guarded, since the destructor also calls this after the window may be gone.
  if (hwnd()) platform::EndModal(hwnd());
}

LRESULT FrmExtentions::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      const int code = HIWORD(wParam);
      if (id == IDOK) {
        // Enter: in the pattern box it adds; on a button it presses it.
        const HWND focus = GetFocus();
        if (focus == Control(Ctl::txtAdd)) {
          cmdAdd_Click();
        } else if (platform::IsPushButton(focus) && IsChild(hwnd(), focus)) {
          SendMessageA(focus, BM_CLICK, 0, 0);
        }
        return 0;
      }
      // Escape closes like Done.
      if (id == IDCANCEL) {
        cmdDone_Click();
        return 0;
      }
      // Other notifications, such as the list's, go to the default handling.
      if (code != BN_CLICKED) break;
      switch (static_cast<Ctl>(id)) {
        case Ctl::cmdAdd:
          cmdAdd_Click();
          return 0;
        case Ctl::cmdRemove:
          cmdRemove_Click();
          return 0;
        case Ctl::cmdDefault:
          cmdDefault_Click();
          return 0;
        case Ctl::cmdDone:
          cmdDone_Click();
          return 0;
        default:
          break;
      }
      break;
    }
    case WM_CLOSE:
      // Ends the modal loop instead of letting the default handling close the window.
      Unload();
      return 0;
  }
  return Default(message, wParam, lParam);
}

}  // namespace search
