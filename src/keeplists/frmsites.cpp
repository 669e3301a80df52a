/*
 * Builds and runs the sites window, which edits the site keep file through AddSite and RemoveSite
 * rather than through a KeepList. sites_ is the window's only state. Reload rebuilds it from the
 * file's lines by KeptSites when the window loads and after every edit that is not refused, then
 * refills the list, so list row i is sites_[i]. An invalid site gets its own message and leaves
 * the box as typed; a write that fails is reported as an unsaved keep list. Add is enabled only
 * while the box has text, and Remove only while a site is selected.
 */
#include "keeplists/frmsites.h"

#include "keeplists/site_keep_list.h"
#include "platform/controls.h"
#include "platform/prompter.h"
#include "primitives/list_file.h"

namespace keeplists {
namespace {

// The design, in pixels at 96 DPI.
constexpr int kWidth = 460;
constexpr int kHeight = 400;

int Id(Frmsites::Ctl control) {
  return static_cast<int>(control);
}

// Reads an edit control's text. The buffer holds the length plus a NUL, and the NUL is cut off, so
// an empty box gives an empty string.
std::string WindowText(HWND control) {
  const int length = GetWindowTextLengthA(control);
  std::string text(static_cast<size_t>(length) + 1, '\0');
  GetWindowTextA(control, text.data(), length + 1);
  text.resize(static_cast<size_t>(length));
  return text;
}

}  // namespace

void ShowFrmsites(const KeepListWindowArgs& args) {
  Frmsites window(args);
  if (window.Load()) window.ShowModal();
}

Frmsites::Frmsites(const KeepListWindowArgs& args) : KeepListForm(args) {}

bool Frmsites::Load() {
  return LoadForm({"MurvaneFrmsites", kFrmsitesCaption, kWidth, kHeight});
}

void Frmsites::CreateControls() {
  const platform::Dpi dpi = this->dpi();
  const HWND frame = platform::CreatePanel(hwnd(), Id(Ctl::Frame1), platform::SkinPart::Face,
                                           "Sites to Keep", dpi.Rect(10, 8, kWidth - 20, kHeight - 16));
  platform::CreateControl(frame, "STATIC",
                          "Site: mail.example.com, or .example.com for the site and all below it",
                          WS_VISIBLE | SS_LEFT, dpi.Rect(12, 28, 416, 16), Id(Ctl::Label1));
  platform::CreateControl(frame, "EDIT", "",
                          WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL | ES_LOWERCASE,
                          dpi.Rect(12, 48, 320, 24), Id(Ctl::Text1));
  platform::CreateControl(frame, "BUTTON", "Add", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON,
                          dpi.Rect(344, 46, 84, 28), Id(Ctl::cmdAdd));
  platform::CreateControl(frame, "STATIC", "Kept Sites", WS_VISIBLE | SS_LEFT,
                          dpi.Rect(12, 84, 320, 16), Id(Ctl::Label2));
  CreateKeepList(frame, Id(Ctl::List1), dpi.Rect(12, 102, 320, 200));
  platform::CreateControl(frame, "BUTTON", "Remove", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON,
                          dpi.Rect(344, 102, 84, 28), Id(Ctl::cmdRemove));
  platform::CreateControl(
      frame, "STATIC",
      "While this list holds a site, \"Firefox Cookies\", \"Chrome Cookies\" and the cookie "
      "definitions of Chrome, Edge, Brave, Vivaldi, Opera, Firefox and its forks delete the "
      "cookies of every other site and keep these, so you stay signed in to them.",
      WS_VISIBLE | SS_LEFT, dpi.Rect(12, 310, 416, 56), Id(Ctl::Label3));
}

void Frmsites::Form_Load() {
  WearSkin();
  Reload();
}

void Frmsites::Reload() {
  // The file is read afresh each time, so the list shows what the file holds and not what was
  // typed.
  sites_ = KeptSites(listfile::Read(SiteKeepFile(args().programFolder)).lines);
  FillList(Control(Ctl::List1), sites_);
  UpdateButtons();
}

HWND Frmsites::Control(Ctl control) const {
  return FindControl(Id(control));
}

HWND Frmsites::FirstFocus() const {
  return Control(Ctl::Text1);
}

void Frmsites::cmdAdd_Click() {
  const HWND box = Control(Ctl::Text1);
  const std::string text = WindowText(box);
  switch (AddSite(args().programFolder, text)) {
    case SiteEdit::Invalid:
      platform::ShowMessage(hwnd(),
                            "\"" + text + "\" is not a site. Type a host name such as "
                            "mail.example.com, or .example.com for the site and all below it.",
                            kFrmsitesCaption, MB_OK | MB_ICONEXCLAMATION);
      // The focus goes back to the box so the text can be corrected; nothing is cleared or
      // reloaded.
      SetFocus(box);
      return;
    case SiteEdit::NotSaved:
      ReportEdit(hwnd(), Edit::NotSaved, SiteKeepFile(args().programFolder), kFrmsitesCaption);
      return;
    default:
      break;
  }
  // Any other result empties the box and reloads the list from the file.
  SetWindowTextA(box, "");
  Reload();
  // The site just typed is the one selected, whether new or kept already.
  const std::optional<std::string> site = NormalizeSite(text);
  // The loop does not stop at a match, so when the same site appears twice the later row ends up
  // selected; UpdateButtons then enables Remove for it.
  for (size_t i = 0; site && i < sites_.size(); ++i) {
    if (sites_[i] == *site) SendMessageA(Control(Ctl::List1), LB_SETCURSEL, i, 0);
  }
  UpdateButtons();
  SetFocus(box);
}

void Frmsites::cmdRemove_Click() {
  const std::optional<size_t> index = SelectedIndex(Control(Ctl::List1));
  // An index past the end of sites_ removes nothing.
  if (!index || *index >= sites_.size()) return;
  // RemoveSite is given the site's text rather than its row. When the write fails, the list is not
  // reloaded.
  if (RemoveSite(args().programFolder, sites_[*index]) == SiteEdit::NotSaved) {
    ReportEdit(hwnd(), Edit::NotSaved, SiteKeepFile(args().programFolder), kFrmsitesCaption);
    return;
  }
  Reload();
}

void Frmsites::UpdateButtons() {
  const HWND list = Control(Ctl::List1);
  // Disabling Add hands the focus to the site box, and disabling Remove hands it to the list.
  EnableButton(Control(Ctl::cmdAdd), GetWindowTextLengthA(Control(Ctl::Text1)) > 0,
               Control(Ctl::Text1));
  EnableButton(Control(Ctl::cmdRemove), SelectedIndex(list).has_value(), list);
}

LRESULT Frmsites::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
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
        // Add is enabled only while the box has text, so every change to the text re-checks it.
        case static_cast<WORD>(Ctl::Text1):
          if (code == EN_CHANGE) UpdateButtons();
          return 0;
        case static_cast<WORD>(Ctl::List1):
          if (code == LBN_SELCHANGE) UpdateButtons();
          return 0;
        case IDOK:
          // Enter in the box adds the site.
          if (GetFocus() == Control(Ctl::Text1)) cmdAdd_Click();
          // Returning here keeps IDOK from reaching KeepListForm, whatever has the focus.
          return 0;
      }
      break;
    }
  }
  return KeepListForm::OnMessage(message, wParam, lParam);
}

}  // namespace keeplists
