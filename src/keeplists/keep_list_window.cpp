/*
 * Implements the list-box chores and the modal frame shared by the keep-list windows. A window
 * calls LoadForm, which creates the frame, then has the subclass create its controls, then runs
 * its Form_Load, so the controls exist before they are filled. ShowModal then runs the modal loop
 * until Unload ends it. KeepListForm's OnMessage handles Escape and the close box, draws every
 * owner-drawn list entry through DrawListEntry, and remembers the focused control while the window
 * is inactive.
 */
#include "keeplists/keep_list_window.h"

#include <algorithm>

#include "keeplists/list_text_width.h"
#include "platform/controls.h"
#include "platform/modal.h"
#include "platform/prompter.h"
#include "platform/win.h"
#include "platform/window.h"

namespace keeplists {

HWND CreateKeepList(HWND parent, int id, const RECT& at) {
  const HWND list = platform::CreateControl(parent, "LISTBOX", "", kKeepListStyle, at, id);
  if (!list) return list;
  // An owner-drawn list keeps the row height it had before its font was set.
  HDC dc = GetDC(list);
  const HGDIOBJ previous =
      SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(list, WM_GETFONT, 0, 0)));
  TEXTMETRICA metrics{};
  GetTextMetricsA(dc, &metrics);
  SelectObject(dc, previous);
  ReleaseDC(list, dc);
  // The row height is the font's cell height plus two pixels, so a 16-pixel font gives 18-pixel
  // rows.
  SendMessageA(list, LB_SETITEMHEIGHT, 0, MAKELPARAM(metrics.tmHeight + 2, 0));
  return list;
}

bool DrawListEntry(const DRAWITEMSTRUCT& item) {
  if (item.CtlType != ODT_LISTBOX) return false;
  const HDC dc = item.hDC;
  const bool selected = (item.itemState & ODS_SELECTED) != 0;
  FillRect(dc, &item.rcItem, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  // itemID is -1 when the list is empty and only the focus is drawn, so no text is fetched.
  if (item.itemID != static_cast<UINT>(-1)) {
    const LRESULT length = SendMessageA(item.hwndItem, LB_GETTEXTLEN, item.itemID, 0);
    std::string text(length > 0 ? static_cast<size_t>(length) + 1 : 1, '\0');
    if (length > 0) {
      text.resize(static_cast<size_t>(
          std::max<LRESULT>(0, SendMessageA(item.hwndItem, LB_GETTEXT, item.itemID,
                                            reinterpret_cast<LPARAM>(text.data())))));
    } else {
      text.clear();
    }
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    RECT area = item.rcItem;
    UINT format = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
    if (item.rcItem.left >= 0) {
      // Not scrolled: fit the text into what the list shows.
      RECT client;
      GetClientRect(item.hwndItem, &client);
      // The right edge is taken from the client area, so the text is fitted to the visible width
      // rather than to the row's rectangle.
      area.right = client.right;
      format |= DT_PATH_ELLIPSIS | DT_END_ELLIPSIS;
    }
    area.left += platform::DpiOf(item.hwndItem).Scale(2);
    DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &area, format);
  }
  if ((item.itemState & ODS_FOCUS) && !(item.itemState & ODS_NOFOCUSRECT)) {
    DrawFocusRect(dc, &item.rcItem);
  }
  return true;
}

void FillList(HWND list, const std::vector<std::string>& entries) {
  // Redraw is off while the entries go in, so the list paints once after InvalidateRect rather
  // than once per entry.
  SendMessageA(list, WM_SETREDRAW, FALSE, 0);
  SendMessageA(list, LB_RESETCONTENT, 0, 0);
  for (const std::string& entry : entries) {
    SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.c_str()));
  }
  SetHorizontalExtent(list);
  SendMessageA(list, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(list, nullptr, TRUE);
}

std::optional<size_t> SelectedIndex(HWND list) {
  const LRESULT index = SendMessageA(list, LB_GETCURSEL, 0, 0);
  // LB_GETCURSEL gives LB_ERR, which is negative, when nothing is selected.
  if (index < 0) return std::nullopt;
  return static_cast<size_t>(index);
}

void EnableButton(HWND button, bool enabled, HWND next) {
  // The focus moves before the disable, since a disabled button that kept the focus would leave
  // the keyboard with nowhere to go.
  if (!enabled && GetFocus() == button) SetFocus(next);
  EnableWindow(button, enabled ? TRUE : FALSE);
}

void ReportEdit(HWND owner, Edit edit, const std::string& file, const std::string& caption) {
  if (edit != Edit::NotSaved) return;
  platform::ShowMessage(owner,
                        "The keep list could not be saved to \"" + file +
                            "\". It is unchanged; check that the file is not read-only and that "
                            "the disk has room, then try again.",
                        caption, MB_OK | MB_ICONEXCLAMATION);
}

namespace {

constexpr DWORD kFormStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr DWORD kFormExStyle = WS_EX_DLGMODALFRAME;

}  // namespace

KeepListForm::KeepListForm(const KeepListWindowArgs& args) : args_(args) {
  // Without a skin from the owner, the window owns one; args_.skin then points into ownSkin_,
  // which lives as long as the form.
  if (!args_.skin) {
    ownSkin_ = std::make_unique<platform::Skin>();
    args_.skin = ownSkin_.get();
  }
}

KeepListForm::~KeepListForm() {
  Unload();
}

bool KeepListForm::LoadForm(const Design& design) {
  CreateArgs create;
  create.className = design.className;
  create.caption = design.caption;
  create.style = kFormStyle;
  create.exStyle = kFormExStyle;
  create.parent = args_.owner;
  // When the frame cannot be made, nothing else is created, and Load returns false so no modal
  // loop runs.
  if (!CreateOver(create, design.width, design.height)) return false;
  CreateControls();
  Form_Load();
  return true;
}

void KeepListForm::ShowModal() {
  if (!hwnd()) return;
  platform::RunModal(hwnd(), args_.owner);
}

HWND KeepListForm::FindControl(int id) const {
  return platform::FindDescendant(hwnd(), id);
}

void KeepListForm::WearSkin() {
  args_.skin->Load(args_.programFolder);
  args_.skin->Apply(hwnd());
}

void KeepListForm::Unload() {
  if (hwnd()) platform::EndModal(hwnd());
}

LRESULT KeepListForm::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      // IDCANCEL (Escape) and WM_CLOSE both end the modal loop through Unload.
      if (LOWORD(wParam) == IDCANCEL) {
        Unload();
        return 0;
      }
      break;
    case WM_DRAWITEM:
      if (DrawListEntry(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam))) return TRUE;
      break;
    case WM_ACTIVATE:
      if (LOWORD(wParam) == WA_INACTIVE) {
        const HWND focus = GetFocus();
        // Only a control inside this window is remembered, not one in a message box over it.
        if (focus && IsChild(hwnd(), focus)) focus_ = focus;
      } else if (!HIWORD(wParam)) {
        // A non-zero HIWORD means the window is minimized, so the focus is not set then. Returning
        // 0 keeps the default handling from setting the focus itself. A remembered control that no
        // longer exists gives way to FirstFocus.
        SetFocus(focus_ && IsWindow(focus_) ? focus_ : FirstFocus());
        return 0;
      }
      break;
    case WM_CLOSE:
      Unload();
      return 0;
  }
  return Default(message, wParam, lParam);
}

}  // namespace keeplists
