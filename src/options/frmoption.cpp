/*
 * Builds and runs the modal options window. ShowFrmoption refuses a second window while g_open is
 * set; Load creates the window, a tab control, three page panels and their controls, then fills
 * them from LoadOptionValues. Layout numbers are design pixels at 96 DPI, scaled through dpi() as
 * each control is made. OnMessage routes button clicks, Enter, Escape, the close box and tab
 * changes to the handlers. OK reads every control back, saves, and passes the boss-key change and
 * schedule to the callbacks; OK and Cancel both end the modal loop through Unload.
 */
#include "options/frmoption.h"

#include <commctrl.h>

#include <utility>

#include "options/option_values.h"
#include "platform/modal.h"

namespace options {
namespace {

using Ctl = Frmoption::Ctl;

// The design, in pixels at 96 DPI.
constexpr int kClientWidth = 500;
constexpr int kClientHeight = 400;
constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr DWORD kExStyle = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT;
constexpr int kButtonWidth = 88;
constexpr int kButtonHeight = 28;
constexpr int kTabHeight = 22;
constexpr int kRow = 24;  // one check box line

constexpr DWORD kCheckBox = WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX;
constexpr DWORD kLabel = WS_VISIBLE | SS_LEFT | SS_NOPREFIX;

constexpr const char* kBossKeyText =
    "If this is checked,you can press the Hotkey Windows key + Z to hide all IE windows,and "
    "windows key + Shift + Z to show all IE windows.you can hide the browser windows and folder "
    "windows when your boss or anyone else you don't want to see your screen comes in.";

// The seven day boxes, Sunday first, with their captions.
struct Day {
  Ctl box;
  const char* caption;
};
// The order matters: index i pairs with values.days[i] in Form_Load and Command1_Click, so Sunday
// is days[0].
constexpr std::array<Day, 7> kDays = {{
    {Ctl::chkSunday, "Sunday"},
    {Ctl::chkMonday, "Monday"},
    {Ctl::chkTuesday, "Tuesday"},
    {Ctl::chkWednesday, "Wednesday"},
    {Ctl::chkThursday, "Thursday"},
    {Ctl::chkFriday, "Friday"},
    {Ctl::chkSaturday, "Saturday"},
}};

// The window currently loaded, set by Load and cleared by Unload or the destructor, so only one
// options window is open at a time.
Frmoption* g_open = nullptr;

int Id(Ctl control) {
  return static_cast<int>(control);
}

bool IsChecked(HWND box) {
  return SendMessageA(box, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void SetChecked(HWND box, bool checked) {
  SendMessageA(box, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

// Turns the child's screen rectangle into its parent's client coordinates by mapping the RECT's
// two corners as two POINTs.
RECT ChildRect(HWND child) {
  RECT rect;
  GetWindowRect(child, &rect);
  MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

}  // namespace

// The window lives on this stack frame, so the destructor runs once ShowModal returns, clearing
// g_open if it is still set.
bool ShowFrmoption(HWND owner, const FrmoptionArgs& args) {
  if (g_open) {
    if (const HWND open = g_open->hwnd()) SetForegroundWindow(open);
    return false;
  }
  Frmoption window(args);
  // A failed Load shows nothing and counts as not saved.
  if (!window.Load(owner)) return false;
  window.ShowModal();
  return window.saved();
}

const std::vector<std::string>& Frmoption::Tabs() {
  static const std::vector<std::string> tabs = {"General", "Schedule", "Homepage"};
  return tabs;
}

// Hours are not zero-padded, so the entries read 0:00 to 23:30, while CreateSchedulePage shows
// 00:00 as its first text.
std::vector<std::string> Frmoption::TimeEntries() {
  std::vector<std::string> entries;
  for (int hour = 0; hour < 24; ++hour) {
    entries.push_back(std::to_string(hour) + ":00");
    entries.push_back(std::to_string(hour) + ":30");
  }
  return entries;
}

Frmoption::Frmoption(FrmoptionArgs args) : args_(std::move(args)) {}

Frmoption::~Frmoption() {
  if (g_open == this) g_open = nullptr;
  if (hwnd()) platform::EndModal(hwnd());
}

bool Frmoption::Load(HWND owner) {
  if (hwnd()) return false;
  owner_ = owner;
  CreateArgs create;
  create.className = "MurvaneFrmoption";
  create.caption = kOptionsCaption;
  create.style = kStyle;
  create.exStyle = kExStyle;
  create.parent = owner;
  // g_open is set only after the window exists, so a failed creation leaves no pointer to this
  // object behind.
  if (!CreateOver(create, kClientWidth, kClientHeight)) return false;
  g_open = this;
  CreateControls();
  Form_Load();
  return true;
}

void Frmoption::ShowModal() {
  if (!hwnd()) return;
  SetFocus(Control(Ctl::SSTab1));
  platform::RunModal(hwnd(), owner_);
}

HWND Frmoption::Control(Ctl control) const {
  // Searches all descendants, not only direct children, because most controls sit inside page
  // panels and frames; before Load it gives nullptr.
  return hwnd() ? platform::FindDescendant(hwnd(), Id(control)) : nullptr;
}

// ---------------------------------------------------------------------------
// Building

HWND Frmoption::Add(Ctl id, HWND parent, const char* className, const std::string& text,
                    DWORD style, int x, int y, int width, int height, DWORD exStyle) {
  // The position is in design pixels relative to `parent` and is scaled to the window's resolution
  // through dpi().Rect; the control id is the Ctl value.
  return platform::CreateControl(parent, className, text, style, dpi().Rect(x, y, width, height),
                                 Id(id), exStyle);
}

void Frmoption::CreateControls() {
  const HWND w = hwnd();
  const platform::Dpi dpi = this->dpi();
  // The buttons end 10 design pixels above the bottom: 400 - 10 - 28 = 362. The tab control runs
  // from 8 to 8 + 346 = 354, leaving an 8-pixel gap above them.
  const int buttonTop = kClientHeight - 10 - kButtonHeight;

  HWND tab = platform::CreateControl(
      w, WC_TABCONTROLA, "", WS_VISIBLE | WS_TABSTOP | WS_CLIPSIBLINGS | TCS_FIXEDWIDTH,
      dpi.Rect(8, 8, kClientWidth - 16, buttonTop - 16), Id(Ctl::SSTab1));
  // With TCS_FIXEDWIDTH, every tab is 100 design pixels wide and 22 high, scaled to the window's
  // resolution.
  SendMessageA(tab, TCM_SETITEMSIZE, 0, MAKELPARAM(dpi.Scale(100), dpi.Scale(kTabHeight)));
  for (size_t i = 0; i < Tabs().size(); ++i) {
    TCITEMA item{};
    item.mask = TCIF_TEXT;
    item.pszText = const_cast<char*>(Tabs()[i].c_str());
    SendMessageA(tab, TCM_INSERTITEMA, i, reinterpret_cast<LPARAM>(&item));
  }
  // TCM_ADJUSTRECT with FALSE shrinks the tab control's rectangle to its display area, where the
  // page panels are placed as its siblings.
  RECT display = ChildRect(tab);
  SendMessageA(tab, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&display));
  for (size_t i = 0; i < Tabs().size(); ++i) {
    // The page panels take ids 900, 901 and 902, outside the Ctl range, which starts at 100.
    pages_.push_back(
        platform::CreatePanel(w, 900 + static_cast<int>(i), platform::SkinPart::Face, "", display));
  }
  // The pages are designed for the width they have at 96 DPI.
  const int pageWidth = MulDiv(display.right - display.left, platform::Dpi::kDesign, dpi.value());
  CreateGeneralPage(pages_[0], pageWidth);
  CreateSchedulePage(pages_[1], pageWidth);
  CreateHomepagePage(pages_[2], pageWidth);

  // OK sits left of Cancel. OK spans 308 to 396 and Cancel spans 404 to 492, each 8 short of the
  // next edge.
  platform::CreateControl(
      w, "BUTTON", "OK", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON,
      dpi.Rect(kClientWidth - 2 * (kButtonWidth + 8), buttonTop, kButtonWidth, kButtonHeight),
      Id(Ctl::Command1));
  platform::CreateControl(
      w, "BUTTON", "Cancel", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON,
      dpi.Rect(kClientWidth - (kButtonWidth + 8), buttonTop, kButtonWidth, kButtonHeight),
      Id(Ctl::Command2));

  // The tab control goes below its pages, so the pages are drawn over it.
  SetWindowPos(tab, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  for (size_t i = 0; i < pages_.size(); ++i) ShowWindow(pages_[i], i == 0 ? SW_SHOW : SW_HIDE);
}

void Frmoption::CreateGeneralPage(HWND page, int width) {
  const int frameWidth = width - 20;
  HWND general = platform::CreatePanel(page, Id(Ctl::Frame4), platform::SkinPart::Face, "General",
                                       dpi().Rect(10, 8, frameWidth, 30 + 4 * kRow + 6));
  const char* captions[] = {"Load Murvane on Windows Start Up",
                            "Automatically check for new versions", "Exit after cleaning",
                            "Enable Securely Cleaning"};
  // Captions and ids pair by index, so the first caption goes to Check2.
  const Ctl boxes[] = {Ctl::Check2, Ctl::Check3, Ctl::Check4, Ctl::Check6};
  for (int i = 0; i < 4; ++i) {
    Add(boxes[i], general, "BUTTON", captions[i], kCheckBox, 16, 28 + i * kRow, frameWidth - 32,
        20);
  }

  // The Boss Key frame starts 10 below the General frame, which is 30 + 96 + 6 = 132 high: 8 + 132
  // + 10 = 150.
  const int bossTop = 8 + 30 + 4 * kRow + 6 + 10;
  HWND boss = platform::CreatePanel(page, Id(Ctl::Frame3), platform::SkinPart::Face, "Boss Key",
                                    dpi().Rect(10, bossTop, frameWidth, 140));
  Add(Ctl::Check1, boss, "BUTTON", "Enable Boss Key", kCheckBox, 16, 28, frameWidth - 32, 20);
  Add(Ctl::SkinLabel2, boss, "STATIC", kBossKeyText, kLabel, 34, 54, frameWidth - 50, 78);
}

void Frmoption::CreateSchedulePage(HWND page, int width) {
  const int frameWidth = width - 20;
  HWND times = platform::CreatePanel(page, Id(Ctl::Frame5), platform::SkinPart::Face, "Schedule",
                                     dpi().Rect(10, 8, frameWidth, 176));
  Add(Ctl::SkinLabel7, times, "STATIC", "Start clean at", kLabel, 16, 32, 110, 18);
  HWND time =
      Add(Ctl::cmbStartTime, times, "COMBOBOX", "",
          WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL, 130, 28, 110, 240);
  for (const std::string& entry : TimeEntries()) {
    SendMessageA(time, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.c_str()));
  }
  // Shows a starting text until Form_Load puts in the stored time; the text need not match any
  // list entry.
  SetWindowTextA(time, "00:00");
  // Four days to a line.
  const int dayWidth = (frameWidth - 32) / 4;
  for (size_t i = 0; i < kDays.size(); ++i) {
    const int column = static_cast<int>(i % 4);
    const int line = static_cast<int>(i / 4);
    Add(kDays[i].box, times, "BUTTON", kDays[i].caption, kCheckBox, 16 + column * dayWidth,
        66 + line * kRow, dayWidth - 4, 20);
  }
  // The etched separator lies 8 below the second day line's top (66 + 48 + 8 = 122). Its id is 0
  // because it is never looked up.
  platform::CreateControl(times, "STATIC", "", WS_VISIBLE | SS_ETCHEDHORZ,
                          dpi().Rect(16, 66 + 2 * kRow + 8, frameWidth - 32, 2), 0);
  Add(Ctl::chkDaily, times, "BUTTON", "Run daily", kCheckBox, 16, 66 + 2 * kRow + 18,
      frameWidth - 32, 20);

  HWND events = platform::CreatePanel(page, Id(Ctl::Frame6), platform::SkinPart::Face, "Schedule",
                                      dpi().Rect(10, 8 + 176 + 10, frameWidth, 86));
  Add(Ctl::SkinLabel1, events, "STATIC", "Run Cleaning at", kLabel, 16, 28, frameWidth - 32, 18);
  Add(Ctl::Check7, events, "BUTTON", "Windows Startup", kCheckBox, 16, 52, 180, 20);
  Add(Ctl::Check8, events, "BUTTON", "Windows Shutdown", kCheckBox, 16 + 2 * dayWidth, 52, 180, 20);
}

void Frmoption::CreateHomepagePage(HWND page, int width) {
  const int frameWidth = width - 20;
  HWND heading = platform::CreatePanel(page, Id(Ctl::Frame2), platform::SkinPart::Face, "",
                                       dpi().Rect(10, 8, frameWidth, 70));
  HWND title = platform::CreateControl(heading, "STATIC", "Internet Explorer Home Page Settings",
                                       kLabel, dpi().Rect(10, 12, frameWidth - 90, 20), 0);
  SendMessageA(title, WM_SETFONT, reinterpret_cast<WPARAM>(platform::UiFontBold(dpi())), FALSE);
  platform::SetSkinTextPart(title, platform::SkinPart::Accent);
  platform::CreateControl(heading, "STATIC",
                          "Prevent your home page from being changed by websites", kLabel,
                          dpi().Rect(10, 38, frameWidth - 90, 20), 0);
  // The picture takes a 56-pixel square at the heading's right, which is why both texts are
  // frameWidth - 90 wide.
  platform::CreatePicture(heading, Id(Ctl::Image1), args_.picture, false,
                          dpi().Rect(frameWidth - 66, 6, 56, 56));

  HWND home = platform::CreatePanel(page, Id(Ctl::Frame1), platform::SkinPart::Face, "IE Home Page",
                                    dpi().Rect(10, 8 + 70 + 10, frameWidth, 104));
  const int labelWidth = 130;
  // The edit boxes start 6 pixels after the 130-wide labels (16 + 130 + 6 = 152) and stretch to 16
  // short of the frame's right edge.
  const int boxLeft = 16 + labelWidth + 6;
  Add(Ctl::SkinLabel3, home, "STATIC", "Reset HomePage To", kLabel, 16, 34, labelWidth, 18);
  Add(Ctl::Text1, home, "EDIT", "", WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, boxLeft,
      30, frameWidth - boxLeft - 16, 22);
  Add(Ctl::SkinLabel4, home, "STATIC", "Window Title", kLabel, 16, 68, labelWidth, 18);
  Add(Ctl::Text2, home, "EDIT", "", WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, boxLeft,
      64, frameWidth - boxLeft - 16, 22);
}

// ---------------------------------------------------------------------------
// Loading and saving

void Frmoption::Form_Load() {
  // The skin file is loaded again into the shared skin object before the skin is applied to this
  // window.
  if (args_.skin) {
    args_.skin->Load(args_.programFolder);
    args_.skin->Apply(hwnd());
  }
  const OptionValues values = LoadOptionValues(args_.programFolder);
  SetWindowTextA(Control(Ctl::Text1), values.startPage.c_str());
  SetWindowTextA(Control(Ctl::Text2), values.windowTitle.c_str());
  SetChecked(Control(Ctl::Check1), values.bossKey);
  SetChecked(Control(Ctl::Check2), values.startup);
  SetChecked(Control(Ctl::Check3), values.autoClean);
  SetChecked(Control(Ctl::Check4), values.exitAfterCleaning);
  SetChecked(Control(Ctl::Check6), values.securely);
  SetChecked(Control(Ctl::Check7), values.windowsStartup);
  SetChecked(Control(Ctl::Check8), values.windowsShutdown);
  for (size_t i = 0; i < kDays.size(); ++i) SetChecked(Control(kDays[i].box), values.days[i]);
  SetWindowTextA(Control(Ctl::cmbStartTime), values.cleanTime.c_str());
  // Run daily always opens unchecked: it is not a stored value, only a shortcut that sets all
  // seven day boxes.
  SetChecked(Control(Ctl::chkDaily), false);
}

// Reads every control back with the same mapping Form_Load used; nothing is validated, so the time
// is saved as typed.
void Frmoption::Command1_Click() {
  OptionValues values;
  values.startPage = platform::GetText(Control(Ctl::Text1));
  values.windowTitle = platform::GetText(Control(Ctl::Text2));
  values.bossKey = IsChecked(Control(Ctl::Check1));
  values.startup = IsChecked(Control(Ctl::Check2));
  values.autoClean = IsChecked(Control(Ctl::Check3));
  values.exitAfterCleaning = IsChecked(Control(Ctl::Check4));
  values.securely = IsChecked(Control(Ctl::Check6));
  values.windowsStartup = IsChecked(Control(Ctl::Check7));
  values.windowsShutdown = IsChecked(Control(Ctl::Check8));
  for (size_t i = 0; i < kDays.size(); ++i) values.days[i] = IsChecked(Control(kDays[i].box));
  values.cleanTime = platform::GetText(Control(Ctl::cmbStartTime));

  const SavedOptions saved = SaveOptionValues(args_.programFolder, values);
  // The callback runs only when saving reports a boss-key change, with true for SwitchOn.
  if (saved.bossKey != BossKeyChange::None && args_.switchBossKey) {
    args_.switchBossKey(saved.bossKey == BossKeyChange::SwitchOn);
  }
  if (args_.setSchedule) args_.setSchedule(saved.schedule);
  // Set before Unload, so ShowFrmoption reads true once the modal loop returns.
  saved_ = true;
  Unload();
}

void Frmoption::Command2_Click() {
  Unload();
}

void Frmoption::chkDaily_Click() {
  const bool daily = IsChecked(Control(Ctl::chkDaily));
  // Checking Run daily checks all seven days, and unchecking it clears them all.
  for (const Day& day : kDays) SetChecked(Control(day.box), daily);
}

void Frmoption::SelectTab(size_t tab) {
  // TCM_SETCURSEL sends no TCN_SELCHANGE, so the page switch comes from calling SSTab1_Click
  // directly.
  SendMessageA(Control(Ctl::SSTab1), TCM_SETCURSEL, tab, 0);
  SSTab1_Click();
}

void Frmoption::SSTab1_Click() {
  // TCM_GETCURSEL gives -1 when no tab is selected, and then every page is hidden.
  const int selected = static_cast<int>(SendMessageA(Control(Ctl::SSTab1), TCM_GETCURSEL, 0, 0));
  for (size_t i = 0; i < pages_.size(); ++i) {
    ShowWindow(pages_[i], static_cast<int>(i) == selected ? SW_SHOW : SW_HIDE);
  }
}

void Frmoption::Unload() {
  // g_open is cleared first, so a new ShowFrmoption call can open a window as soon as this one is
  // closing.
  if (g_open == this) g_open = nullptr;
  if (hwnd()) platform::EndModal(hwnd());
}

// ---------------------------------------------------------------------------
// Messages

void Frmoption::OnCommand(int id, int code, HWND control) {
  if (!control) {
    // The dialog keys: Enter is OK, Escape is Cancel.
    if (id == IDOK) Command1_Click();
    if (id == IDCANCEL) Command2_Click();
    return;
  }
  if (code != BN_CLICKED) return;
  switch (static_cast<Ctl>(id)) {
    case Ctl::Command1:
      Command1_Click();
      return;
    case Ctl::Command2:
      Command2_Click();
      return;
    case Ctl::chkDaily:
      chkDaily_Click();
      return;
    default:
      return;
  }
}

LRESULT Frmoption::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      // WM_COMMAND carries the id in the low word and the notification code in the high word of
      // wParam; lParam holds the control, or null for dialog keys.
      OnCommand(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam));
      return 0;
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      // Only the tab control's selection change is handled; the idFrom test keeps other controls'
      // notifications out.
      if (header && header->idFrom == static_cast<UINT_PTR>(Id(Ctl::SSTab1)) &&
          header->code == TCN_SELCHANGE) {
        SSTab1_Click();
      }
      return 0;
    }
    case WM_CLOSE:
      // The close box acts as Cancel, and WM_CLOSE is not passed on to Default.
      Command2_Click();
      return 0;
    default:
      break;
  }
  return Default(message, wParam, lParam);
}

}  // namespace options
