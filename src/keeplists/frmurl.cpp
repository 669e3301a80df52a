#include "keeplists/frmurl.h"

#include "keeplists/list_text_width.h"
#include "platform/controls.h"
#include "platform/modal.h"

namespace keeplists {
namespace {

// The design, in pixels at 96 DPI.
constexpr int kWidth = 660;
constexpr int kHeight = 340;
constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr DWORD kExStyle = WS_EX_DLGMODALFRAME;

int Id(Frmurl::Ctl control) {
  return static_cast<int>(control);
}

}  // namespace

void ShowFrmurl(const KeepListWindowArgs& args) {
  Frmurl window(args);
  if (window.Load()) window.ShowModal();
}

Frmurl::Frmurl(const KeepListWindowArgs& args) : args_(args), model_(args.programFolder) {
  if (!args_.skin) {
    ownSkin_ = std::make_unique<platform::Skin>();
    args_.skin = ownSkin_.get();
  }
}

Frmurl::~Frmurl() {
  Unload();
}

bool Frmurl::Load() {
  const platform::Dpi ownerDpi = platform::DpiOf(args_.owner);
  const SIZE outer =
      platform::OuterSize(ownerDpi.Scale(kWidth), ownerDpi.Scale(kHeight), kStyle, kExStyle, false);
  const POINT corner = WindowCorner(args_.owner, outer);
  CreateArgs create;
  create.className = "MurvaneFrmurl";
  create.caption = kFrmurlCaption;
  create.style = kStyle;
  create.exStyle = kExStyle;
  create.x = corner.x;
  create.y = corner.y;
  create.width = outer.cx;
  create.height = outer.cy;
  create.parent = args_.owner;
  if (!Create(create)) return false;
  CreateControls();
  Form_Load();
  return true;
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
  // The main window's skin component loads the file again and wears it here.
  args_.skin->Load(args_.programFolder);
  args_.skin->Apply(hwnd());
  model_.Load();
  FillList(Control(Ctl::List2), model_.current());
  FillList(Control(Ctl::List1), model_.kept());
  UpdateButtons();
}

void Frmurl::ShowModal() {
  if (!hwnd()) return;
  platform::RunModal(hwnd(), args_.owner);
}

HWND Frmurl::Control(Ctl control) const {
  const HWND frame = hwnd() ? GetDlgItem(hwnd(), Id(Ctl::Frame1)) : nullptr;
  if (control == Ctl::Frame1) return frame;
  return frame ? GetDlgItem(frame, Id(control)) : nullptr;
}

void Frmurl::cmdAdd_Click() {
  const Edit edit = model_.Add(SelectedIndex(Control(Ctl::List2)));
  if (edit == Edit::Saved) {
    const HWND list = Control(Ctl::List1);
    SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(model_.kept().back().c_str()));
    SetHorizontalExtent(list);
  }
  ReportEdit(hwnd(), edit, model_.keepList().file(), kFrmurlCaption);
  UpdateButtons();
}

void Frmurl::cmdRemove_Click() {
  const Edit edit = model_.Remove(SelectedIndex(Control(Ctl::List1)));
  if (edit == Edit::Saved) FillList(Control(Ctl::List1), model_.kept());
  ReportEdit(hwnd(), edit, model_.keepList().file(), kFrmurlCaption);
  UpdateButtons();
}

// The buttons act on a selected entry; without one there is nothing to do.
void Frmurl::UpdateButtons() {
  const HWND current = Control(Ctl::List2);
  const HWND kept = Control(Ctl::List1);
  EnableButton(Control(Ctl::cmdAdd), SelectedIndex(current).has_value(), current);
  EnableButton(Control(Ctl::cmdRemove), SelectedIndex(kept).has_value(), kept);
}

void Frmurl::Unload() {
  if (hwnd()) platform::EndModal(hwnd());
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
        case static_cast<WORD>(Ctl::List1):
        case static_cast<WORD>(Ctl::List2):
          if (code == LBN_SELCHANGE) UpdateButtons();
          return 0;
        case IDCANCEL:
          Unload();
          return 0;
      }
      break;
    }
    case WM_DRAWITEM:
      if (DrawListEntry(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam))) return TRUE;
      break;
    case WM_ACTIVATE:
      // As a dialog does: the control that had the focus gets it back when
      // the window is activated again (after a message box, say), the
      // current list the first time.
      if (LOWORD(wParam) == WA_INACTIVE) {
        const HWND focus = GetFocus();
        if (focus && IsChild(hwnd(), focus)) focus_ = focus;
      } else if (!HIWORD(wParam)) {
        SetFocus(focus_ && IsWindow(focus_) ? focus_ : Control(Ctl::List2));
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
