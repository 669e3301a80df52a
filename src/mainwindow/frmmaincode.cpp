#include "mainwindow/frmmaincode.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <map>
#include <optional>
#include <utility>

#include "catalogue/catalogue.h"
#include "catalogue/frmsettings.h"
#include "engine/cleaning_pass.h"
#include "engine/environment.h"
#include "keeplists/frmcookie.h"
#include "keeplists/frmsites.h"
#include "keeplists/frmurl.h"
#include "platform/controls.h"
#include "platform/desktop.h"
#include "mainwindow/frmabout.h"
#include "mainwindow/pictures.h"
#include "options/frmoption.h"
#include "platform/process.h"
#include "platform/prompter.h"
#include "platform/pump.h"
#include "primitives/inifun.h"
#include "primitives/normal.h"
#include "search/frmlocate.h"

namespace mainwindow {
namespace {

using Ctl = FrmMainCode::Ctl;
using Cmd = FrmMainCode::Cmd;

// The design, in pixels at 96 DPI (platform::Dpi scales it).
constexpr int kClientWidth = 780;
constexpr int kClientHeight = 580;
constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;

constexpr int kNavWidth = 140;
constexpr int kStripHeight = 30;
constexpr int kBannerHeight = 84;
// The right-hand area, where the welcome or the status panel stands.
constexpr int kAreaLeft = kNavWidth + 12;
constexpr int kAreaWidth = kClientWidth - kAreaLeft - 12;
constexpr int kAreaTop = kBannerHeight + 10;
constexpr int kAreaHeight = 358;

constexpr UINT_PTR kTimer1 = 1;
constexpr UINT kTimer1Interval = 30000;
constexpr UINT_PTR kTmrShowPopup = 2;
constexpr UINT kTmrShowPopupInterval = 500;

// Work that must wait until the handler that asks for it has returned: the
// start-up pass (after the activation, so the start window can go first) and
// the message of a click on a popup (after the popup's own handler, which may
// be gone by the time the message box closes).
constexpr UINT kStartupPassMessage = WM_APP + 13;
constexpr UINT kNotificationClickedMessage = WM_APP + 14;

// What the tray icon's callback carries in its x coordinate.
constexpr int kTrayLeftButtonUp = WM_LBUTTONUP;   // 514
constexpr int kTrayRightButtonUp = WM_RBUTTONUP;  // 517

constexpr const char* kWelcomeItems =
    " Recycle Bin;\r\n"
    " Temporary Internet Files;\r\n"
    " Cookies; your favoryte cookies may be safely kept;\r\n"
    " Temporary Files;\r\n"
    " History of visited Web Pages;\r\n"
    " Autocomplete text of text and password boxes on web pages;\r\n"
    " Recent Documents history;\r\n"
    " Microsoft Internet Explorer, Mozilla Firefox, Netsape, Msn Explorer and Opera are "
    "supported.";
constexpr const char* kAlsoItems =
    " Delete links to files opened by MS Office, standard Windows applications, etc.\r\n"
    " registry clean\r\n"
    " Schedule cleaning tasks. Tasks may start in schedulled times or events;\r\n"
    " Set a Boss Key(a keyboard key shortcut) to quickly Hide and show all web browsers on your "
    "system.";

int Id(Ctl control) {
  return static_cast<int>(control);
}
int Id(Cmd command) {
  return static_cast<int>(command);
}

// The eight navigation images in the bar's order, with their labels.
struct NavigationItem {
  Ctl image;
  Ctl label;
  const char* caption;
  Picture picture;
};

constexpr NavigationItem kNavigation[8] = {
    {Ctl::Image1, Ctl::Label1, "Main", Picture::Main},
    {Ctl::Image2, Ctl::Label2, "Clearner Settings", Picture::Settings},
    {Ctl::Image3, Ctl::Label3, "CLEAN NOW", Picture::CleanNow},
    {Ctl::Image4, Ctl::Label4, "Search and  Erase", Picture::SearchErase},
    {Ctl::Image5, Ctl::Label5, "Clean Options", Picture::Options},
    {Ctl::Image6, Ctl::Label6, "File Shredder", Picture::FileShredder},
    {Ctl::Image9, Ctl::Label13, "Clean Registry", Picture::Registry},
    {Ctl::Image10, Ctl::Label7, "EXIT", Picture::Exit},
};

int NavigationIndex(int id) {
  for (int i = 0; i < 8; ++i) {
    if (Id(kNavigation[i].image) == id) return i;
  }
  return -1;
}

HFONT LinkFont(platform::Dpi dpi) {
  static std::map<int, HFONT> fonts;
  HFONT& font = fonts[dpi.value()];
  if (!font) {
    LOGFONTA description{};
    GetObjectA(platform::UiFont(dpi), sizeof(description), &description);
    description.lfUnderline = TRUE;
    font = CreateFontIndirectA(&description);
  }
  return font;
}

void SetFont(HWND control, HFONT font) {
  SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
}

// The notification area shows small icons: the window's small icon, made at
// the system's small-icon size.
HICON TrayImage(HWND window) {
  if (const auto small = reinterpret_cast<HICON>(GetClassLongPtrA(window, GCLP_HICONSM))) {
    return small;
  }
  return reinterpret_cast<HICON>(GetClassLongPtrA(window, GCLP_HICON));
}

// A picture drawn in the colours of the panel it stands on.
platform::PictureDraw Drawn(Picture picture) {
  return [picture](HDC dc, const RECT& area, HWND self) {
    const platform::SkinPart background = platform::GetSkinPart(GetParent(self));
    const bool onBar = background == platform::SkinPart::NavBar;
    const COLORREF ink =
        platform::SkinColour(self, onBar ? platform::SkinPart::NavText : platform::SkinPart::Text);
    const COLORREF accent = platform::SkinColour(
        self, onBar ? platform::SkinPart::NavText : platform::SkinPart::Accent);
    DrawPicture(dc, area, picture, ink, accent, platform::SkinColour(self, background));
  };
}

}  // namespace

FrmMainCode::FrmMainCode(const Program& program) : program_(program) {}

FrmMainCode::~FrmMainCode() {
  m_NotificationWindow = nullptr;
  popup_.reset();
  retiredPopup_.reset();
  if (const HWND window = hwnd()) bossKey_.SwitchOff(window);
  tray_.Remove();
  // The window goes while every member it uses (the skin above all) is alive.
  if (const HWND window = hwnd()) DestroyWindow(window);
  if (mPopupSys_) DestroyMenu(mPopupSys_);
  if (accelerators_) DestroyAcceleratorTable(accelerators_);
}

void FrmMainCode::SetHooks(Hooks hooks) {
  hooks_ = std::move(hooks);
}

bool FrmMainCode::Load() {
  if (hwnd()) return true;
  CreateMenus();
  const platform::Dpi dpi = platform::DpiOf(nullptr);
  const SIZE outer =
      platform::OuterSize(dpi.Scale(kClientWidth), dpi.Scale(kClientHeight), kStyle, 0, true);
  // Centred in the work area, so the report box the pass centres on it stays
  // on the screen; on a screen too small for it, the caption stays reachable.
  const RECT area = platform::WorkArea();
  const POINT centre = platform::CenteredIn(area, outer);
  CreateArgs args;
  args.className = kMainWindowClass;
  args.caption = kMainCaption;
  args.style = kStyle;
  args.x = std::max(centre.x, area.left);
  args.y = std::max(centre.y, area.top);
  args.width = outer.cx;
  args.height = outer.cy;
  args.menu = menuBar_;
  // The system shrinks a window to the screen as it makes it; a window that
  // cannot be resized keeps its design instead, so nothing in it is cut off
  // (WM_GETMINMAXINFO below), and the user can move it.
  designedSize_ = outer;
  if (!Create(args)) return false;
  RECT made{};
  GetWindowRect(hwnd(), &made);
  if (made.right - made.left != outer.cx || made.bottom - made.top != outer.cy) {
    SetWindowPos(hwnd(), nullptr, 0, 0, outer.cx, outer.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  CreateControls();
  Form_Load();
  return true;
}

// ---------------------------------------------------------------------------
// Building the window

HWND FrmMainCode::Remember(Ctl id, HWND control) {
  controls_[Id(id)] = control;
  return control;
}

HWND FrmMainCode::AddControl(Ctl id, HWND parent, const char* className, const std::string& text,
                             DWORD style, const RECT& at) {
  return Remember(id, platform::CreateControl(parent, className, text, style, at, Id(id)));
}

HWND FrmMainCode::Control(Ctl control) const {
  const auto found = controls_.find(Id(control));
  return found == controls_.end() ? nullptr : found->second;
}

void FrmMainCode::CreateMenus() {
  // A caption of nullptr is a separator.
  struct Item {
    Cmd command;
    const char* caption;
  };
  const auto build = [](std::initializer_list<Item> items) {
    HMENU menu = CreatePopupMenu();
    for (const Item& item : items) {
      if (item.caption) {
        AppendMenuA(menu, MF_STRING, Id(item.command), item.caption);
      } else {
        AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
      }
    }
    return menu;
  };
  constexpr Cmd kSeparator{};

  menuBar_ = CreateMenu();
  AppendMenuA(menuBar_, MF_POPUP,
              reinterpret_cast<UINT_PTR>(build({{Cmd::CleanNow1, "Clean Now\tCtrl+N"},
                                                {kSeparator, nullptr},
                                                {Cmd::CleanSettings, "Clean Settings\tCtrl+S"},
                                                {kSeparator, nullptr},
                                                {Cmd::CleanOptions, "Clean Options\tCtrl+O"},
                                                {kSeparator, nullptr},
                                                {Cmd::exit, "Exit\tCtrl+X"}})),
              "File(&F)");
  AppendMenuA(menuBar_, MF_POPUP,
              reinterpret_cast<UINT_PTR>(build({{Cmd::CleanRegistry, "Clean Registry"},
                                                {kSeparator, nullptr},
                                                {Cmd::SearchandErase, "Search and Erase"},
                                                {kSeparator, nullptr},
                                                {Cmd::FileShredder, "File Shredder"}})),
              "Tool(&T)");
  AppendMenuA(menuBar_, MF_POPUP,
              reinterpret_cast<UINT_PTR>(build({{Cmd::help1, "Help\tF1"},
                                                {kSeparator, nullptr},
                                                {Cmd::OurWebsite, "Our Website\tCtrl+W"},
                                                {kSeparator, nullptr},
                                                {Cmd::friend_, "Tell a Friend"},
                                                {Cmd::affiliate, "Become Affiliate"},
                                                {kSeparator, nullptr},
                                                {Cmd::about, "About\tCtrl+A"}})),
              "Help(&H)");

  // mPopupSys ("Systray"): the tray icon's menu, never in the menu bar.
  mPopupSys_ = build({{Cmd::web, "Murvane On the Web"},
                      {Cmd::help2, "Help"},
                      {kSeparator, nullptr},
                      {Cmd::options1, "Options"},
                      {kSeparator, nullptr},
                      {Cmd::settings1, "Settings"},
                      {kSeparator, nullptr},
                      {Cmd::restore1, "Restore"},
                      {kSeparator, nullptr},
                      {Cmd::cleannow2, "Clean Now"},
                      {kSeparator, nullptr},
                      {Cmd::exit1, "Exit"}});

  ACCEL shortcuts[] = {
      {FVIRTKEY | FCONTROL, 'N', static_cast<WORD>(Id(Cmd::CleanNow1))},
      {FVIRTKEY | FCONTROL, 'S', static_cast<WORD>(Id(Cmd::CleanSettings))},
      {FVIRTKEY | FCONTROL, 'O', static_cast<WORD>(Id(Cmd::CleanOptions))},
      {FVIRTKEY | FCONTROL, 'X', static_cast<WORD>(Id(Cmd::exit))},
      {FVIRTKEY, VK_F1, static_cast<WORD>(Id(Cmd::help1))},
      {FVIRTKEY | FCONTROL, 'W', static_cast<WORD>(Id(Cmd::OurWebsite))},
      {FVIRTKEY | FCONTROL, 'A', static_cast<WORD>(Id(Cmd::about))},
  };
  accelerators_ = CreateAcceleratorTableA(shortcuts, static_cast<int>(std::size(shortcuts)));
}

void FrmMainCode::CreateControls() {
  CreateNavigationBar();
  CreateBannerAndStrip();
  CreateWelcomePanel();
  CreateStatusPanel();
  CreateStatisticsPanel();
}

void FrmMainCode::CreateNavigationBar() {
  const platform::Dpi dpi = this->dpi();
  const HWND bar =
      Remember(Ctl::Picture1,
               platform::CreatePanel(hwnd(), Id(Ctl::Picture1), platform::SkinPart::NavBar, "",
                                     dpi.Rect(0, 0, kNavWidth, kClientHeight - kStripHeight)));
  constexpr int kSlot = 64;
  constexpr int kImage = 40;
  for (int i = 0; i < 8; ++i) {
    const NavigationItem& item = kNavigation[i];
    const int top = 10 + i * kSlot;
    images_[i] = Remember(item.image,
                          platform::CreatePicture(
                              bar, Id(item.image), Drawn(item.picture), true,
                              dpi.Rect((kNavWidth - kImage) / 2 - 2, top, kImage + 4, kImage + 4)));
    HWND label =
        AddControl(item.label, bar, "STATIC", item.caption, WS_VISIBLE | SS_CENTER | SS_NOPREFIX,
                   dpi.Rect(2, top + kImage + 6, kNavWidth - 4, 16));
    SetFont(label, platform::UiFontBold(dpi));
  }
}

void FrmMainCode::CreateBannerAndStrip() {
  const platform::Dpi dpi = this->dpi();
  const HWND banner = Remember(
      Ctl::Frame6,
      platform::CreatePanel(hwnd(), Id(Ctl::Frame6), platform::SkinPart::Accent, "",
                            dpi.Rect(kNavWidth, 0, kClientWidth - kNavWidth, kBannerHeight)));
  Remember(Ctl::Picture5,
           platform::CreatePicture(
               banner, Id(Ctl::Picture5),
               [](HDC dc, const RECT& area, HWND self) {
                 DrawBanner(dc, area, platform::SkinColour(self, platform::SkinPart::Accent),
                            platform::SkinColour(self, platform::SkinPart::AccentText),
                            platform::DpiOf(self));
               },
               false, dpi.Rect(0, 0, kClientWidth - kNavWidth, kBannerHeight)));

  const HWND strip = Remember(
      Ctl::Picture3,
      platform::CreatePanel(hwnd(), Id(Ctl::Picture3), platform::SkinPart::NavBar, "",
                            dpi.Rect(0, kClientHeight - kStripHeight, kClientWidth, kStripHeight)));
  HWND link = AddControl(Ctl::Label51, strip, "STATIC", kWebsiteLinkText,
                         WS_VISIBLE | SS_RIGHT | SS_NOTIFY | SS_NOPREFIX,
                         dpi.Rect(16, 7, kClientWidth - 32, 16));
  SetFont(link, LinkFont(dpi));
}

void FrmMainCode::CreateWelcomePanel() {
  const platform::Dpi dpi = this->dpi();
  const HWND welcome = Remember(
      Ctl::Frame2, platform::CreatePanel(hwnd(), Id(Ctl::Frame2), platform::SkinPart::Panel, "",
                                         dpi.Rect(kAreaLeft, kAreaTop, kAreaWidth, kAreaHeight)));
  const HWND intro = Remember(
      Ctl::Frame1, platform::CreatePanel(welcome, Id(Ctl::Frame1), platform::SkinPart::Panel, "",
                                         dpi.Rect(0, 0, kAreaWidth, 92)));
  Remember(Ctl::Picture2, platform::CreatePicture(intro, Id(Ctl::Picture2), Drawn(Picture::Help),
                                                  true, dpi.Rect(18, 12, 44, 44)));
  AddControl(Ctl::SkinLabel3, intro, "STATIC", "Help", WS_VISIBLE | SS_CENTER,
             dpi.Rect(10, 60, 60, 16));
  HWND title = AddControl(Ctl::SkinLabel1, intro, "STATIC", kAppTitle, WS_VISIBLE | SS_LEFT,
                          dpi.Rect(84, 10, kAreaWidth - 100, 30));
  SetFont(title, platform::UiFontSized(dpi, 16, true));
  platform::SetSkinTextPart(title, platform::SkinPart::Accent);
  AddControl(Ctl::SkinLabel2, intro, "STATIC",
             "Ensure your privacy by erasing kinds of tracks from your computer.",
             WS_VISIBLE | SS_LEFT, dpi.Rect(86, 46, kAreaWidth - 100, 34));
  platform::CreateControl(intro, "STATIC", "", WS_VISIBLE | SS_ETCHEDHORZ,
                          dpi.Rect(16, 88, kAreaWidth - 32, 2), 0);

  const HWND features = Remember(
      Ctl::Frame5, platform::CreatePanel(welcome, Id(Ctl::Frame5), platform::SkinPart::Panel, "",
                                         dpi.Rect(0, 96, kAreaWidth, kAreaHeight - 96)));
  constexpr int kTextLeft = 74;
  const int textWidth = kAreaWidth - kTextLeft - 10;
  Remember(Ctl::Picture6,
           platform::CreatePicture(features, Id(Ctl::Picture6), Drawn(Picture::Shield), false,
                                   dpi.Rect(20, 6, 40, 40)));
  HWND heading = AddControl(Ctl::SkinLabel7, features, "STATIC",
                            "Using this program, you can clean and remove:", WS_VISIBLE | SS_LEFT,
                            dpi.Rect(kTextLeft, 8, textWidth, 16));
  SetFont(heading, platform::UiFontBold(dpi));
  // Each list has room for one more line than it has items: a font wider
  // than the default wraps the longest item instead of cutting it off.
  AddControl(Ctl::SkinLabel8, features, "STATIC", kWelcomeItems, WS_VISIBLE | SS_LEFT,
             dpi.Rect(kTextLeft, 28, textWidth, 9 * 14));
  Remember(Ctl::Picture4,
           platform::CreatePicture(features, Id(Ctl::Picture4), Drawn(Picture::Schedule), false,
                                   dpi.Rect(20, 160, 40, 40)));
  heading = AddControl(Ctl::SkinLabel6, features, "STATIC", "You also can:", WS_VISIBLE | SS_LEFT,
                       dpi.Rect(kTextLeft, 162, textWidth, 16));
  SetFont(heading, platform::UiFontBold(dpi));
  AddControl(Ctl::SkinLabel9, features, "STATIC", kAlsoItems, WS_VISIBLE | SS_LEFT,
             dpi.Rect(kTextLeft, 182, textWidth, 5 * 14));
}

void FrmMainCode::CreateStatusPanel() {
  const platform::Dpi dpi = this->dpi();
  const HWND status =
      Remember(Ctl::Frame4,
               platform::CreatePanel(hwnd(), Id(Ctl::Frame4), platform::SkinPart::Panel, "Status",
                                     dpi.Rect(kAreaLeft, kAreaTop, kAreaWidth, kAreaHeight)));
  const int inner = kAreaWidth - 24;
  HWND list = AddControl(Ctl::ListView1, status, WC_LISTVIEWA, "",
                         WS_VISIBLE | WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_SINGLESEL |
                             LVS_SHOWSELALWAYS | LVS_NOSORTHEADER,
                         dpi.Rect(12, 26, inner, 228));
  SendMessageA(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
  LVCOLUMNA column{};
  column.mask = LVCF_TEXT | LVCF_WIDTH;
  // Wide enough for the longest caption a pass shows, in the list's own font
  // and with the list's cell margins, while leaving the status column room.
  int itemWidth = 0;
  for (const engine::PlannedTrack& track : engine::PassPlan()) {
    if (!track.caption) continue;
    itemWidth = std::max(itemWidth,
                         static_cast<int>(SendMessageA(list, LVM_GETSTRINGWIDTHA, 0,
                                                       reinterpret_cast<LPARAM>(track.caption))));
  }
  const int innerPixels = dpi.Scale(inner);
  itemWidth = std::clamp(itemWidth + dpi.Scale(24), dpi.Scale(200), innerPixels - dpi.Scale(160));
  column.cx = itemWidth;
  column.pszText = const_cast<char*>("Item");
  SendMessageA(list, LVM_INSERTCOLUMNA, 0, reinterpret_cast<LPARAM>(&column));
  column.cx = innerPixels - itemWidth - dpi.Metric(SM_CXVSCROLL) - dpi.Scale(4);
  column.pszText = const_cast<char*>("Status");
  SendMessageA(list, LVM_INSERTCOLUMNA, 1, reinterpret_cast<LPARAM>(&column));

  HWND progress = AddControl(Ctl::coolprogressbar1, status, PROGRESS_CLASSA, "",
                             WS_VISIBLE | PBS_SMOOTH, dpi.Rect(12, 262, inner, 16));
  SendMessageA(progress, PBM_SETRANGE32, 0, 100);
  AddControl(Ctl::SkinLabel5, status, "STATIC", "",
             WS_VISIBLE | SS_LEFT | SS_NOPREFIX | SS_ENDELLIPSIS, dpi.Rect(12, 284, inner, 18));
  HWND start = AddControl(Ctl::Command1, status, "BUTTON", "Start Cleaning >>",
                          WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON,
                          dpi.Rect(kAreaWidth - 12 - 100 - 8 - 150, 312, 150, 30));
  AddControl(Ctl::Command2, status, "BUTTON", "Cancel", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON,
             dpi.Rect(kAreaWidth - 12 - 100, 312, 100, 30));

  toolTip_ = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP,
                             CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, hwnd(),
                             nullptr, GetModuleHandleA(nullptr), nullptr);
  if (toolTip_) {
    TTTOOLINFOA tool{};
    tool.cbSize = TTTOOLINFOA_V2_SIZE;
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = status;
    tool.uId = reinterpret_cast<UINT_PTR>(start);
    tool.lpszText = const_cast<char*>(kCommand1ToolTip);
    SendMessageA(toolTip_, TTM_SETMAXTIPWIDTH, 0, dpi.Scale(320));
    SendMessageA(toolTip_, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
  }
}

void FrmMainCode::CreateStatisticsPanel() {
  const platform::Dpi dpi = this->dpi();
  const HWND statistics = Remember(
      Ctl::Frame3,
      platform::CreatePanel(hwnd(), Id(Ctl::Frame3), platform::SkinPart::Panel, "",
                            dpi.Rect(kAreaLeft, kAreaTop + kAreaHeight + 8, kAreaWidth, 76)));
  HWND caption = AddControl(Ctl::SkinLabel10, statistics, "STATIC",
                            "Last Cleaned at:", WS_VISIBLE | SS_LEFT, dpi.Rect(16, 16, 120, 18));
  SetFont(caption, platform::UiFontBold(dpi));
  AddControl(Ctl::Label12, statistics, "STATIC", "", WS_VISIBLE | SS_LEFT | SS_NOPREFIX,
             dpi.Rect(140, 16, kAreaWidth - 156, 18));
  AddControl(Ctl::Label14, statistics, "STATIC", "", WS_VISIBLE | SS_LEFT | SS_NOPREFIX,
             dpi.Rect(12, 44, kAreaWidth - 28, 18));
}

// ---------------------------------------------------------------------------
// Loading

void FrmMainCode::Form_Load() {
  const std::string settings = catalogue::SettingsFile(program_.folder);
  namespace opt = catalogue::options;

  environment_.programFolder = program_.folder;
  environment_.owner = hwnd();
  environment_.askToCloseBrowsers = true;
  environment_.windowsVersion = Inifun::GetWindowsVersion();
  environment_.markedPlugins = [this] { return settingsState_.MarkedPlugins(program_.folder); };
  notificationQueue_ = notify::NotificationQueue();

  skin_.Load(program_.folder);
  skin_.Apply(hwnd());

  ShowPanel(Ctl::Frame2, Ctl::Frame4);

  notifyOnFinish_ = 0;
  schedule_ = options::LoadSchedule(settings);

  LoadStatistics();

  environment_.roaming = engine::ReadUserShellFolder("AppData");
  environment_.local = engine::ReadUserShellFolder("Local AppData");
  environment_.windowsFolder = engine::ReadWindowsFolder();
  environment_.ieVersion = engine::VersionNumber(GetIEVersion());
  environment_.internetOptionsClearing = platform::HasInternetOptionsClearing();

  tray_.Add(hwnd(), TrayImage(hwnd()));

  bossKeyWanted_ =
      catalogue::ReadsAsOne(Inifun::ReadIniValue(settings, opt::kSection, opt::kBossKey));
  if (bossKeyWanted_) bossKey_.SwitchOn(hwnd());

  SetTimer(hwnd(), kTimer1, kTimer1Interval, nullptr);
  SetTimer(hwnd(), kTmrShowPopup, kTmrShowPopupInterval, nullptr);
}

void FrmMainCode::LoadStatistics() {
  const std::string settings = catalogue::SettingsFile(program_.folder);
  namespace opt = catalogue::options;
  SetWindowTextA(Control(Ctl::Label12),
                 Inifun::ReadIniValue(settings, opt::kSection, opt::kLastClean).c_str());
  registryCount_ =
      std::strtod(Inifun::ReadIniValue(settings, opt::kSection, opt::kRegNum).c_str(), nullptr);
  byteCount_ =
      std::strtod(Inifun::ReadIniValue(settings, opt::kSection, opt::kFileSize).c_str(), nullptr);
  SetWindowTextA(Control(Ctl::Label14), engine::StatisticsText(registryCount_, byteCount_).c_str());
}

std::string FrmMainCode::GetIEVersion() {
  return engine::GetIEVersion();
}

// ---------------------------------------------------------------------------
// Showing, hiding, ending

void FrmMainCode::Show() {
  if (!hwnd()) return;
  ShowWindow(hwnd(), SW_SHOW);
  SetForegroundWindow(hwnd());
}

void FrmMainCode::Restore() {
  if (!hwnd()) return;
  ShowWindow(hwnd(), SW_SHOW);
  if (IsIconic(hwnd())) ShowWindow(hwnd(), SW_RESTORE);
  SetForegroundWindow(hwnd());
}

void FrmMainCode::Form_QueryUnload() {
  // Closing keeps the program in the notification area.
  ShowWindow(hwnd(), SW_MINIMIZE);
  ShowWindow(hwnd(), SW_HIDE);
}

void FrmMainCode::Form_Activate() {
  // The stored command line counts at the first activation only, and only
  // when it is exactly "min": the argument the Run value gives at logon.
  const bool startedMinimized = program_.commandLine == "min";
  program_.commandLine.clear();
  if (!startedMinimized) return;
  ShowWindow(hwnd(), SW_HIDE);
  PostMessageA(hwnd(), kStartupPassMessage, 0, 0);
}

void FrmMainCode::StartupPass() {
  namespace opt = catalogue::options;
  const std::string settings = catalogue::SettingsFile(program_.folder);
  if (!catalogue::ReadsAsOne(Inifun::ReadIniValue(settings, opt::kSection, opt::kWindowsStartup))) {
    return;
  }
  if (engine::IsPassRunning()) return;
  notifyOnFinish_ = 1;
  CleanNow();
}

void FrmMainCode::ExitProcedure() {
  if (exiting_) return;
  exiting_ = true;
  if (hooks_.unloadSplash) hooks_.unloadSplash();
  if (const HWND window = hwnd()) bossKey_.SwitchOff(window);
  tray_.Remove();
  m_NotificationWindow = nullptr;
  popup_.reset();
  if (const HWND window = hwnd()) {
    KillTimer(window, kTimer1);
    KillTimer(window, kTmrShowPopup);
    DestroyWindow(window);
  }
  if (hooks_.endProgram) {
    hooks_.endProgram();
  } else {
    PostQuitMessage(0);
  }
}

// ---------------------------------------------------------------------------
// Navigation

void FrmMainCode::ShowPanel(Ctl shown, Ctl hidden) {
  ShowWindow(Control(shown), SW_SHOW);
  ShowWindow(Control(hidden), SW_HIDE);
}

void FrmMainCode::Image1_Click() {
  ShowPanel(Ctl::Frame2, Ctl::Frame4);
}
void FrmMainCode::Image2_Click() {
  ShowFrmsettings();
}
void FrmMainCode::Image3_Click() {
  ShowPanel(Ctl::Frame4, Ctl::Frame2);
}
void FrmMainCode::Image4_Click() {
  ShowFrmLocate();
}
void FrmMainCode::Image5_Click() {
  ShowFrmoption();
}
void FrmMainCode::Image6_Click() {
  StartSiblingTool("Tessaly.exe");
}
void FrmMainCode::Image9_Click() {
  StartSiblingTool("Corvath.exe");
}
void FrmMainCode::Image10_Click() {
  ExitProcedure();
}

void FrmMainCode::Image_MouseMove(int index) {
  for (int i = 0; i < 8; ++i) platform::SetPictureBorder(images_[i], i == index);
}

void FrmMainCode::ClearSelections() {
  for (HWND image : images_) platform::SetPictureBorder(image, false);
}

void FrmMainCode::Picture1_MouseMove() {
  ClearSelections();
}
void FrmMainCode::Picture2_Click() {
  Normal::ShowHelp(program_.folder);
}
void FrmMainCode::Label51_Click() {
  Normal::OpenUrl(kWebsite);
}

void FrmMainCode::StartSiblingTool(const char* fileName) {
  // The tools are separate programs of the installation; one that is not
  // installed is simply not started.
  const std::string path = program_.File(std::string("\\") + fileName);
  if (!platform::FileExists(path)) return;
  platform::StartCommandLine("\"" + path + "\"", SW_SHOWNORMAL);
}

void FrmMainCode::ShowFrmsettings() {
  catalogue::FrmsettingsArgs args;
  args.programFolder = program_.folder;
  args.state = &settingsState_;
  args.skin = &skin_;
  args.picture = Drawn(Picture::Settings);
  // The two keep-list windows open over the settings window, in the skin of
  // every window.
  args.showCookieOptions = [this](HWND owner) {
    keeplists::ShowFrmcookie({program_.folder, &skin_, owner});
  };
  args.showUrlOptions = [this](HWND owner) {
    keeplists::ShowFrmurl({program_.folder, &skin_, owner});
  };
  args.showSitesToKeep = [this](HWND owner) {
    keeplists::ShowFrmsites({program_.folder, &skin_, owner});
  };
  catalogue::ShowFrmsettings(hwnd(), args);
}

void FrmMainCode::ShowFrmoption() {
  options::FrmoptionArgs args;
  args.programFolder = program_.folder;
  args.skin = &skin_;
  args.picture = Drawn(Picture::Shield);
  args.switchBossKey = [this](bool on) {
    if (!hwnd()) return;
    if (on) {
      bossKey_.SwitchOn(hwnd());
    } else {
      bossKey_.SwitchOff(hwnd());
    }
  };
  args.setSchedule = [this](const options::Schedule& schedule) { schedule_ = schedule; };
  options::ShowFrmoption(hwnd(), args);
}

void FrmMainCode::ShowFrmLocate() {
  search::LocateArgs args;
  args.programFolder = program_.folder;
  args.skin = &skin_;
  args.showAbout = [this](HWND owner) {
    Frmabout::Show(program_, skin_, owner, [this] { Show(); });
  };
  search::ShowFrmLocate(args, hwnd());
}

void FrmMainCode::ShowFrmabout() {
  Frmabout::Show(program_, skin_, hwnd(), [this] { Show(); });
}

// ---------------------------------------------------------------------------
// Cleaning

void FrmMainCode::CleanNow() {
  if (!hwnd()) return;
  // NotifyOnFinish is read when the pass reports (ReportByNotification).
  engine::CleanNow(environment_, *this);
}

void FrmMainCode::Command1_Click() {
  CleanNow();
}

void FrmMainCode::Command2_Click() {}

void FrmMainCode::CleanNow1_Click() {
  ShowPanel(Ctl::Frame4, Ctl::Frame2);
  CleanNow();
}

void FrmMainCode::cleannow2_Click() {
  // A pass already under way keeps its own way of reporting; this request is
  // dropped whole rather than half-applied.
  if (engine::IsPassRunning()) return;
  notifyOnFinish_ = 1;
  CleanNow();
  if (hwnd()) ShowWindow(hwnd(), SW_HIDE);
}

void FrmMainCode::restore1_Click() {
  Restore();
}

void FrmMainCode::Timer1_Timer() {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  ScheduleTick(now);
}

void FrmMainCode::ScheduleTick(const SYSTEMTIME& now) {
  // A tick that comes while a pass runs (the pass lets messages through) is
  // skipped without counting: the next tick of the same minute may start it.
  if (!hwnd() || engine::IsPassRunning()) return;
  if (!scheduleCheck_.Fires(schedule_, now)) return;
  notifyOnFinish_ = 1;
  CleanNow();
  if (hwnd()) ShowWindow(hwnd(), SW_HIDE);
}

// ---------------------------------------------------------------------------
// Notifications

void FrmMainCode::tmrShowPopup_Timer() {
  retiredPopup_.reset();
  if (notificationQueue_.empty() || m_NotificationWindow) return;
  auto popup = std::make_unique<notify::frmNotification>(
      notify::frmNotification::Events{
          [this](const std::string& key) { m_NotificationWindow_Clicked(key); },
          [this] { m_NotificationWindow_Finished(); }},
      &skin_);
  // A popup that cannot be made leaves the request waiting for the next tick.
  if (!popup->Load()) return;
  const std::optional<notify::cNotificationRequest> request = notificationQueue_.TakeFirst();
  popup_ = std::move(popup);
  m_NotificationWindow = popup_.get();
  popup_->ShowNotification(*request);
}

void FrmMainCode::m_NotificationWindow_Clicked(const std::string& key) {
  clickedKey_ = key;
  PostMessageA(hwnd(), kNotificationClickedMessage, 0, 0);
}

void FrmMainCode::ShowNotificationClickMessage() {
  const std::string key = std::exchange(clickedKey_, std::string());
  std::string text;
  if (key == "ALERT") {
    text = "You have clicked the Alerts Notification";
  } else if (key == "MESSAGE") {
    text = "You have clicked the Messages Notification";
  } else {
    text = "You have clicked the Notification with Key: " + key;
  }
  platform::ShowMessage(hwnd(), text, kAppTitle, MB_OK);
}

void FrmMainCode::m_NotificationWindow_Finished() {
  m_NotificationWindow = nullptr;
  retiredPopup_ = std::move(popup_);
}

// ---------------------------------------------------------------------------
// The pass's view

void FrmMainCode::BeginPass() {
  ShowPanel(Ctl::Frame4, Ctl::Frame2);
  waitCursor_ = true;
  SetCursor(LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_WAIT)));
  EnableWindow(Control(Ctl::Command1), FALSE);
}

void FrmMainCode::ClearRows() {
  const HWND list = Control(Ctl::ListView1);
  SendMessageA(list, LVM_DELETEALLITEMS, 0, 0);
  currentRow_ = -1;
  UpdateWindow(list);
}

void FrmMainCode::AddRow(const std::string& caption, const std::string& status) {
  const HWND list = Control(Ctl::ListView1);
  LVITEMA item{};
  item.mask = LVIF_TEXT;
  item.iItem = static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
  item.pszText = const_cast<char*>(caption.c_str());
  currentRow_ =
      static_cast<int>(SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)));
  if (!status.empty()) SetRowStatus(status);
  SendMessageA(list, LVM_ENSUREVISIBLE, static_cast<WPARAM>(currentRow_), FALSE);
}

void FrmMainCode::SetRowStatus(const std::string& status) {
  if (currentRow_ < 0) return;
  LVITEMA item{};
  item.iSubItem = 1;
  item.pszText = const_cast<char*>(status.c_str());
  SendMessageA(Control(Ctl::ListView1), LVM_SETITEMTEXTA, static_cast<WPARAM>(currentRow_),
               reinterpret_cast<LPARAM>(&item));
}

void FrmMainCode::SetProgress(int value) {
  SendMessageA(Control(Ctl::coolprogressbar1), PBM_SETPOS, static_cast<WPARAM>(value), 0);
}

void FrmMainCode::SetStatusLine(const std::string& text) {
  SetWindowTextA(Control(Ctl::SkinLabel5), text.c_str());
}

void FrmMainCode::Pump() {
  platform::DoEvents();
}

void FrmMainCode::EndPass() {
  EnableWindow(Control(Ctl::Command1), TRUE);
  waitCursor_ = false;
  SetCursor(LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW)));
}

bool FrmMainCode::ReportByNotification() {
  return notifyOnFinish_ == 1;
}

void FrmMainCode::Report(const engine::PassReport& report) {
  // Every report uses the flag up, so a wish made for this pass never
  // carries over to the next one.
  notifyOnFinish_ = 0;
  if (report.byNotification) {
    mNotificationSystem::RequestNotification(notificationQueue_, m_NotificationWindow, "www",
                                             report.title, report.text, true, true, nullptr,
                                             report.soundFile);
    return;
  }
  platform::ShowMessage(hwnd(), report.text, report.title, MB_OK | MB_ICONINFORMATION);
}

void FrmMainCode::ShowStatistics(const engine::PassStatistics& statistics) {
  SetWindowTextA(Control(Ctl::Label12), statistics.lastClean.c_str());
  registryCount_ = statistics.registryCount;
  byteCount_ = statistics.byteCount;
  SetWindowTextA(Control(Ctl::Label14), engine::StatisticsText(registryCount_, byteCount_).c_str());
}

void FrmMainCode::ShowMainWindow() {
  Show();
}

void FrmMainCode::ExitProgram() {
  ExitProcedure();
}

// ---------------------------------------------------------------------------
// Messages

void FrmMainCode::ShowTrayMenu() {
  POINT at{};
  GetCursorPos(&at);
  TrackPopupMenu(mPopupSys_, TPM_RIGHTBUTTON | TPM_RIGHTALIGN | TPM_BOTTOMALIGN, at.x, at.y, 0,
                 hwnd(), nullptr);
  // Without a message after it, a menu opened from the notification area
  // may not close when the user clicks elsewhere.
  PostMessageA(hwnd(), WM_NULL, 0, 0);
}

void FrmMainCode::Form_MouseMove(int x) {
  if (x == kTrayLeftButtonUp) {
    Restore();
  } else if (x == kTrayRightButtonUp) {
    SetForegroundWindow(hwnd());
    ShowTrayMenu();
  }
}

void FrmMainCode::OnCommand(int id, int code, HWND control) {
  if (!control) {
    switch (static_cast<Cmd>(id)) {
      case Cmd::CleanNow1:
        CleanNow1_Click();
        return;
      case Cmd::CleanSettings:
      case Cmd::settings1:
        ShowFrmsettings();
        return;
      case Cmd::CleanOptions:
      case Cmd::options1:
        ShowFrmoption();
        return;
      case Cmd::exit:
      case Cmd::exit1:
        ExitProcedure();
        return;
      case Cmd::CleanRegistry:
        Image9_Click();
        return;
      case Cmd::SearchandErase:
        Image4_Click();
        return;
      case Cmd::FileShredder:
        Image6_Click();
        return;
      case Cmd::help1:
      case Cmd::help2:
        Normal::ShowHelp(program_.folder);
        return;
      case Cmd::OurWebsite:
      case Cmd::web:
        Normal::OpenUrl(kWebsite);
        return;
      case Cmd::friend_:
        Normal::OpenUrl("mailto:");
        return;
      case Cmd::affiliate:
        Normal::OpenUrl(kAffiliatePage);
        return;
      case Cmd::about:
        ShowFrmabout();
        return;
      case Cmd::restore1:
        restore1_Click();
        return;
      case Cmd::cleannow2:
        cleannow2_Click();
        return;
    }
    return;
  }

  if (const int index = NavigationIndex(id); index >= 0) {
    if (code == platform::kMouseMoveNotification) {
      Image_MouseMove(index);
      return;
    }
    if (code != STN_CLICKED) return;
    switch (static_cast<Ctl>(id)) {
      case Ctl::Image1:
        Image1_Click();
        break;
      case Ctl::Image2:
        Image2_Click();
        break;
      case Ctl::Image3:
        Image3_Click();
        break;
      case Ctl::Image4:
        Image4_Click();
        break;
      case Ctl::Image5:
        Image5_Click();
        break;
      case Ctl::Image6:
        Image6_Click();
        break;
      case Ctl::Image9:
        Image9_Click();
        break;
      case Ctl::Image10:
        Image10_Click();
        break;
      default:
        break;
    }
    return;
  }

  switch (static_cast<Ctl>(id)) {
    case Ctl::Picture1:
      if (code == platform::kMouseMoveNotification) Picture1_MouseMove();
      return;
    case Ctl::Picture2:
      if (code == STN_CLICKED) Picture2_Click();
      return;
    case Ctl::Label51:
      if (code == STN_CLICKED) Label51_Click();
      return;
    case Ctl::Command1:
      if (code == BN_CLICKED) Command1_Click();
      return;
    case Ctl::Command2:
      if (code == BN_CLICKED) Command2_Click();
      return;
    default:
      return;
  }
}

void FrmMainCode::OnTimer(UINT_PTR timer) {
  if (timer == kTimer1) Timer1_Timer();
  if (timer == kTmrShowPopup) tmrShowPopup_Timer();
}

LRESULT FrmMainCode::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      OnCommand(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam));
      return 0;
    case WM_CLOSE:
      Form_QueryUnload();
      return 0;
    case WM_GETMINMAXINFO: {
      auto* limits = reinterpret_cast<MINMAXINFO*>(lParam);
      limits->ptMaxTrackSize.x = std::max<LONG>(limits->ptMaxTrackSize.x, designedSize_.cx);
      limits->ptMaxTrackSize.y = std::max<LONG>(limits->ptMaxTrackSize.y, designedSize_.cy);
      return 0;
    }
    case WM_ACTIVATE:
      if (LOWORD(wParam) != WA_INACTIVE) Form_Activate();
      break;
    case WM_MOUSEMOVE:
      // The tray icon's callback carries its mouse message in x and nothing
      // in y; a real movement over the window's face never has y 0 there
      // (the banner and the bar cover the top row).
      if (GET_Y_LPARAM(lParam) == 0) Form_MouseMove(GET_X_LPARAM(lParam));
      return 0;
    case WM_TIMER:
      OnTimer(wParam);
      return 0;
    case kStartupPassMessage:
      StartupPass();
      return 0;
    case kNotificationClickedMessage:
      ShowNotificationClickMessage();
      return 0;
    case WM_SETCURSOR:
      if (waitCursor_) {
        SetCursor(LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_WAIT)));
        return TRUE;
      }
      if (reinterpret_cast<HWND>(wParam) == Control(Ctl::Label51)) {
        SetCursor(LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_HAND)));
        return TRUE;
      }
      break;
    default:
      if (message == TrayIcon::TaskbarCreatedMessage() && message != 0 && !exiting_) {
        tray_.Add(hwnd(), TrayImage(hwnd()));
        return 0;
      }
      break;
  }
  return Default(message, wParam, lParam);
}

}  // namespace mainwindow
