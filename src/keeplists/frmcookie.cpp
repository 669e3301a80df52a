/*
 * Builds and runs the cookie keep-list window over a CookieKeepList model. Load creates the frame
 * and its controls and then runs Form_Load, which reads the cookie folder and the keep list into
 * the model and copies both into the two list boxes. Add and Remove go through the model, which
 * writes the keep file first. A list box is brought in line only when the model reports Saved, and
 * a failed write is reported in a message box. Selecting an entry in either list shows that file's
 * text in the read-only box below.
 */
#include "keeplists/frmcookie.h"

#include "keeplists/list_text_width.h"
#include "platform/controls.h"

namespace keeplists {
namespace {

// The design, in pixels at 96 DPI.
constexpr int kWidth = 760;
constexpr int kHeight = 500;

// Control ids are the enum values, so a WM_COMMAND id compares directly with them.
int Id(Frmcookie::Ctl control) {
  return static_cast<int>(control);
}

}  // namespace

void ShowFrmcookie(const KeepListWindowArgs& args) {
  Frmcookie window(args);
  // ShowModal runs only when the window and its controls were made; otherwise the call returns at
  // once.
  if (window.Load()) window.ShowModal();
}

Frmcookie::Frmcookie(const KeepListWindowArgs& args) : KeepListForm(args), model_(args.programFolder) {}

bool Frmcookie::Load() {
  return LoadForm({"MurvaneFrmcookie", kFrmcookieCaption, kWidth, kHeight});
}

void Frmcookie::CreateControls() {
  using platform::SkinPart;
  const platform::Dpi dpi = this->dpi();
  const HWND frame1 = platform::CreatePanel(hwnd(), Id(Ctl::Frame1), SkinPart::Face, "Cookies",
                                            dpi.Rect(10, 8, kWidth - 20, kHeight - 16));
  const HWND frame3 = platform::CreatePanel(frame1, Id(Ctl::Frame3), SkinPart::Face,
                                            "Current Cookies List", dpi.Rect(12, 24, 310, 260));
  CreateKeepList(frame3, Id(Ctl::lstCookieList), dpi.Rect(10, 24, 290, 226));
  platform::CreateControl(frame1, "BUTTON", "Add >", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON,
                          dpi.Rect(334, 110, 72, 28), Id(Ctl::cmdAdd));
  platform::CreateControl(frame1, "BUTTON", "< Remove", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON,
                          dpi.Rect(334, 150, 72, 28), Id(Ctl::cmdRemove));
  const HWND frame2 = platform::CreatePanel(frame1, Id(Ctl::Frame2), SkinPart::Face,
                                            "Cookies Keep List", dpi.Rect(418, 24, 310, 260));
  CreateKeepList(frame2, Id(Ctl::List1), dpi.Rect(10, 24, 290, 226));
  const HWND frame4 = platform::CreatePanel(frame1, Id(Ctl::Frame4), SkinPart::Face, "",
                                            dpi.Rect(12, 294, 716, 176));
  platform::CreateControl(frame4, "EDIT", "",
                          WS_VISIBLE | WS_TABSTOP | WS_BORDER | WS_VSCROLL | WS_HSCROLL |
                              ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | ES_AUTOHSCROLL,
                          dpi.Rect(0, 4, 716, 172), Id(Ctl::Text1));
}

void Frmcookie::Form_Load() {
  WearSkin();
  // Empties the viewer before the lists are filled, so it shows nothing until an entry is
  // selected.
  SetWindowTextA(Control(Ctl::Text1), "");
  model_.Load();
  FillList(Control(Ctl::lstCookieList), model_.current());
  FillList(Control(Ctl::List1), model_.kept());
  UpdateButtons();
}

HWND Frmcookie::Control(Ctl control) const {
  return FindControl(Id(control));
}

HWND Frmcookie::FirstFocus() const {
  return Control(Ctl::lstCookieList);
}

void Frmcookie::cmdAdd_Click() {
  const Edit edit = model_.Add(SelectedIndex(Control(Ctl::lstCookieList)));
  if (edit == Edit::Saved) {
    const HWND list = Control(Ctl::List1);
    // The model appended the new entry at its end, and the list has no sort style, so adding one
    // string keeps list row i equal to kept()[i] without refilling.
    SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(model_.kept().back().c_str()));
    SetHorizontalExtent(list);
  }
  ReportEdit(hwnd(), edit, model_.keepList().file(), kFrmcookieCaption);
  UpdateButtons();
}

void Frmcookie::cmdRemove_Click() {
  const Edit edit = model_.Remove(SelectedIndex(Control(Ctl::List1)));
  // A removal moves every later entry up one row, so the whole list is refilled rather than
  // patched.
  if (edit == Edit::Saved) FillList(Control(Ctl::List1), model_.kept());
  ReportEdit(hwnd(), edit, model_.keepList().file(), kFrmcookieCaption);
  UpdateButtons();
}

void Frmcookie::lstCookieList_Click() {
  ShowCookie(Control(Ctl::lstCookieList));
}

void Frmcookie::List1_Click() {
  ShowCookie(Control(Ctl::List1));
}

void Frmcookie::ShowCookie(HWND list) {
  const std::optional<size_t> selected = SelectedIndex(list);
  if (!selected) return;
  // LB_GETTEXTLEN gives LB_ERR, which is negative, for an index the list does not have.
  const LRESULT length = SendMessageA(list, LB_GETTEXTLEN, *selected, 0);
  if (length < 0) return;
  // One byte more than the text length, for the terminating NUL that LB_GETTEXT writes; the string
  // is then cut to the count it returns, so a length of 40 gives a 41-byte buffer cut back to 40.
  std::string path(static_cast<size_t>(length) + 1, '\0');
  path.resize(static_cast<size_t>(std::max<LRESULT>(
      0, SendMessageA(list, LB_GETTEXT, *selected, reinterpret_cast<LPARAM>(path.data())))));
  // A file that cannot be read leaves the viewer as it was.
  if (const std::optional<std::string> text = CookieText(path)) {
    SetWindowTextA(Control(Ctl::Text1), text->c_str());
  }
}

// The buttons act on a selected entry; without one there is nothing to do.
void Frmcookie::UpdateButtons() {
  const HWND current = Control(Ctl::lstCookieList);
  const HWND kept = Control(Ctl::List1);
  // When a button is disabled, the focus goes to its own list; after Remove refills the keep list
  // and clears its selection, the focus lands in the keep list.
  EnableButton(Control(Ctl::cmdAdd), SelectedIndex(current).has_value(), current);
  EnableButton(Control(Ctl::cmdRemove), SelectedIndex(kept).has_value(), kept);
}

LRESULT Frmcookie::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND: {
      const WORD code = HIWORD(wParam);
      // Add and Remove act on BN_CLICKED only. A selection change in either list first shows that
      // cookie, then re-checks the buttons for the new selection. Every other command, such as
      // IDCANCEL, goes on to KeepListForm.
      switch (LOWORD(wParam)) {
        case static_cast<WORD>(Ctl::cmdAdd):
          if (code == BN_CLICKED) cmdAdd_Click();
          return 0;
        case static_cast<WORD>(Ctl::cmdRemove):
          if (code == BN_CLICKED) cmdRemove_Click();
          return 0;
        case static_cast<WORD>(Ctl::lstCookieList):
          if (code == LBN_SELCHANGE) {
            lstCookieList_Click();
            UpdateButtons();
          }
          return 0;
        case static_cast<WORD>(Ctl::List1):
          if (code == LBN_SELCHANGE) {
            List1_Click();
            UpdateButtons();
          }
          return 0;
      }
      break;
    }
  }
  return KeepListForm::OnMessage(message, wParam, lParam);
}

}  // namespace keeplists
