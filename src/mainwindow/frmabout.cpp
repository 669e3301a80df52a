/*
 * Builds and runs a modal about box over a given owner window. Load creates the popup and lays out
 * a drawn shield, the title, version, description, an etched rule, the legal warning and two
 * buttons at design coordinates scaled through the window's Dpi, then skins every control.
 * ShowModal focuses the Exit button and runs the modal loop until Unload ends it. Show does the
 * whole sequence on a stack object, so the dialog lives only as long as the loop. Exit and IDOK
 * end the loop and call showMain; Escape and closing only end it.
 */
#include "mainwindow/frmabout.h"

#include <utility>

#include "platform/controls.h"
#include "platform/modal.h"
#include "mainwindow/pictures.h"
#include "primitives/normal.h"

namespace mainwindow {
namespace {

// The design, in pixels at 96 DPI.
constexpr int kWidth = 460;
constexpr int kHeight = 266;
// A popup with caption and system menu but no sizing border or minimize box, so the window keeps
// its design size.
constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU;

constexpr const char* kLegalWarning =
    "Warning: what Murvane erases is gone for good and cannot be recovered. The program is "
    "provided as is, without warranty of any kind, and may be copied and passed on only as the "
    "licence agreement allows.";

// Creation, GetDlgItem and the WM_COMMAND switch all take ids from this one cast, so they always
// agree.
int Id(Frmabout::Ctl control) {
  return static_cast<int>(control);
}

}  // namespace

Frmabout::Frmabout(const Program& program, platform::Skin& skin, std::function<void()> showMain)
    : program_(program), skin_(skin), showMain_(std::move(showMain)) {}

// Unload acts only while a window exists, so destroying an object whose Load failed does nothing
// here.
Frmabout::~Frmabout() {
  Unload();
}

bool Frmabout::Load(HWND owner) {
  owner_ = owner;
  CreateArgs args;
  args.className = "MurvaneFrmabout";
  args.caption = kAboutCaption;
  args.style = kStyle;
  args.exStyle = WS_EX_DLGMODALFRAME;
  args.parent = owner;
  // If creation fails, no controls are built and Show skips the modal loop.
  if (!CreateOver(args, kWidth, kHeight)) return false;

  const HWND w = hwnd();
  const platform::Dpi dpi = this->dpi();
  platform::CreatePicture(
      w, Id(Ctl::Picture1),
      [](HDC dc, const RECT& area, HWND self) {
        // Runs on each paint and reads the text, accent and face colours from the picture control
        // itself, so the shield follows whatever skin is applied.
        DrawPicture(dc, area, Picture::Shield, platform::SkinColour(self, platform::SkinPart::Text),
                    platform::SkinColour(self, platform::SkinPart::Accent),
                    platform::SkinColour(self, platform::SkinPart::Face));
      },
      false, dpi.Rect(20, 18, 52, 52));
  HWND name = platform::CreateControl(w, "STATIC", kAppTitle, WS_VISIBLE | SS_LEFT,
                                      dpi.Rect(88, 18, 350, 30), Id(Ctl::SkinLabel5));
  // A larger bold font for this DPI; FALSE skips the redraw because the window is not yet visible.
  SendMessageA(name, WM_SETFONT, reinterpret_cast<WPARAM>(platform::UiFontSized(dpi, 16, true)),
               FALSE);
  platform::SetSkinTextPart(name, platform::SkinPart::Accent);
  platform::CreateControl(w, "STATIC", kAboutVersion, WS_VISIBLE | SS_LEFT,
                          dpi.Rect(90, 52, 350, 16), Id(Ctl::SkinLabel6));
  platform::CreateControl(w, "STATIC", kAboutDescription, WS_VISIBLE | SS_LEFT,
                          dpi.Rect(20, 86, 420, 44), Id(Ctl::SkinLabel3));
  platform::CreateControl(w, "STATIC", "", WS_VISIBLE | SS_LEFT, dpi.Rect(20, 134, 420, 4),
                          Id(Ctl::SkinLabel1));
  // Id 0: the etched rule is never looked up and sends no commands.
  platform::CreateControl(w, "STATIC", "", WS_VISIBLE | SS_ETCHEDHORZ, dpi.Rect(20, 140, 420, 2),
                          0);
  platform::CreateControl(w, "STATIC", kLegalWarning, WS_VISIBLE | SS_LEFT,
                          dpi.Rect(20, 150, 420, 60), Id(Ctl::SkinLabel7));
  platform::CreateControl(w, "BUTTON", "View License Agreement",
                          WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, dpi.Rect(20, 222, 180, 28),
                          Id(Ctl::Command4));
  // The default push button, so Enter goes to Exit, and ShowModal also gives it the focus.
  platform::CreateControl(w, "BUTTON", "Exit", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON,
                          dpi.Rect(340, 222, 100, 28), Id(Ctl::Command3));

  // The main window's skin component loads the file again and wears it here.
  skin_.Load(program_.folder);
  // Applied only after every control exists, so all of them take the skin.
  skin_.Apply(w);
  return true;
}

void Frmabout::ShowModal() {
  // Nothing is shown if Load failed or was never called.
  if (!hwnd()) return;
  SetFocus(Control(Ctl::Command3));
  platform::RunModal(hwnd(), owner_);
}

void Frmabout::Show(const Program& program, platform::Skin& skin, HWND owner,
                    std::function<void()> showMain) {
  // The destructor runs after the modal loop returns.
  Frmabout about(program, skin, std::move(showMain));
  if (about.Load(owner)) about.ShowModal();
}

HWND Frmabout::Control(Ctl control) const {
  // Null before the window exists or for an id no control has.
  return hwnd() ? GetDlgItem(hwnd(), Id(control)) : nullptr;
}

void Frmabout::Unload() {
  if (hwnd()) platform::EndModal(hwnd());
}

void Frmabout::Command4_Click() {
  Normal::ViewLicenseText(program_.folder);
}

// The main window passes a lambda calling its own Show, so leaving by Exit brings the main window
// forward.
void Frmabout::Command3_Click() {
  Unload();
  if (showMain_) showMain_();
}

LRESULT Frmabout::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case static_cast<WORD>(Ctl::Command4):
          Command4_Click();
          return 0;
        case static_cast<WORD>(Ctl::Command3):
        // IDOK is handled like the Exit button. IDCANCEL, the Escape key, and WM_CLOSE only end
        // the loop and do not call showMain.
        case IDOK:
          Command3_Click();
          return 0;
        case IDCANCEL:
          Unload();
          return 0;
      }
      break;
    case WM_CLOSE:
      Unload();
      return 0;
  }
  // Anything else gets the base window's default handling.
  return Default(message, wParam, lParam);
}

}  // namespace mainwindow
