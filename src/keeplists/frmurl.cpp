/*
 * Builds and runs the typed-URL keep-list window over a UrlKeepList model, with no text viewer.
 * Form_Load has the model read its current addresses and its keep list, then fills List2 with the
 * first and List1 with the second. Add takes the selected row of List2 and Remove the selected row
 * of List1. Only a Saved result changes a list box, and a failed write is reported in a message
 * box.
 */
#include "keeplists/frmurl.h"

#include "keeplists/list_text_width.h"
#include "platform/controls.h"

namespace keeplists {
namespace {

// The design, in pixels at 96 DPI.
constexpr int kWidth = 660;
constexpr int kHeight = 340;

int Id(Frmurl::Ctl control) {
  return static_cast<int>(control);
}

}  // namespace

void ShowFrmurl(const KeepListWindowArgs& args) {
  Frmurl window(args);
  if (window.Load()) window.ShowModal();
}

Frmurl::Frmurl(const KeepListWindowArgs& args) : KeepListForm(args), model_(args.programFolder) {}

bool Frmurl::Load() {
  return LoadForm({"MurvaneFrmurl", kFrmurlCaption, kWidth, kHeight});
}

void Frmurl::CreateControls() {
  const platform::Dpi dpi = this->dpi();
  const HWND frame1 =
      platform::CreatePanel(hwnd(), Id(Ctl::Frame1), platform::SkinPart::Face, "URL Drop-List",
                            dpi.Rect(10, 8, kWidth - 20, kHeight - 16));
  platform::CreateControl(frame1, "STATIC", "Current URL List", WS_VISIBLE | SS_LEFT,
                          dpi.Rect(12, 28, 260, 16), Id(Ctl::Label1));
  CreateKeepList(frame1, Id(Ctl::List2), dpi.Rect(12, 46, 260, 264));
  platform::CreateControl(frame1, "BUTTON", "Add >", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON,
                          dpi.Rect(284, 130, 72, 28), Id(Ctl::cmdAdd));
  platform::CreateControl(frame1, "BUTTON", "< Remove", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON,
                          dpi.Rect(284, 170, 72, 28), Id(Ctl::cmdRemove));
  platform::CreateControl(frame1, "STATIC", "URL Keep List", WS_VISIBLE | SS_LEFT,
                          dpi.Rect(368, 28, 260, 16), Id(Ctl::Label2));
  CreateKeepList(frame1, Id(Ctl::List1), dpi.Rect(368, 46, 260, 264));
}

void Frmurl::Form_Load() {
  WearSkin();
  model_.Load();
  FillList(Control(Ctl::List2), model_.current());
  FillList(Control(Ctl::List1), model_.kept());
  UpdateButtons();
}

HWND Frmurl::Control(Ctl control) const {
  return FindControl(Id(control));
}

HWND Frmurl::FirstFocus() const {
  return Control(Ctl::List2);
}

void Frmurl::cmdAdd_Click() {
  const Edit edit = model_.Add(SelectedIndex(Control(Ctl::List2)));
  if (edit == Edit::Saved) {
    const HWND list = Control(Ctl::List1);
    // The new entry is the model's last and the list is unsorted, so one appended row keeps List1
    // row i equal to kept()[i].
    SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(model_.kept().back().c_str()));
    SetHorizontalExtent(list);
  }
  ReportEdit(hwnd(), edit, model_.keepList().file(), kFrmurlCaption);
  UpdateButtons();
}

void Frmurl::cmdRemove_Click() {
  const Edit edit = model_.Remove(SelectedIndex(Control(Ctl::List1)));
  // The list is refilled rather than patched, since every entry after the removed one moves up a
  // row.
  if (edit == Edit::Saved) FillList(Control(Ctl::List1), model_.kept());
  ReportEdit(hwnd(), edit, model_.keepList().file(), kFrmurlCaption);
  UpdateButtons();
}

// The buttons act on a selected entry; without one there is nothing to do.
void Frmurl::UpdateButtons() {
  const HWND current = Control(Ctl::List2);
  const HWND kept = Control(Ctl::List1);
  // A disabled button gives the focus to the list it reads from, so the keyboard still has
  // somewhere to go.
  EnableButton(Control(Ctl::cmdAdd), SelectedIndex(current).has_value(), current);
  EnableButton(Control(Ctl::cmdRemove), SelectedIndex(kept).has_value(), kept);
}

LRESULT Frmurl::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND: {
      const WORD code = HIWORD(wParam);
      switch (LOWORD(wParam)) {
        case static_cast<WORD>(Ctl::cmdAdd):
          if (code == BN_CLICKED) cmdAdd_Click();
          return 0;
        case static_cast<WORD>(Ctl::cmdRemove):
          if (code == BN_CLICKED) cmdRemove_Click();
          return 0;
        // A selection change in either list only re-checks the buttons; nothing else is shown.
        case static_cast<WORD>(Ctl::List1):
        case static_cast<WORD>(Ctl::List2):
          if (code == LBN_SELCHANGE) UpdateButtons();
          return 0;
      }
      // Other commands, including IDCANCEL, fall through to KeepListForm, which closes the window
      // on IDCANCEL.
      break;
    }
  }
  return KeepListForm::OnMessage(message, wParam, lParam);
}

}  // namespace keeplists
