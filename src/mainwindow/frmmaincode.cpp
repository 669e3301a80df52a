/*
 * The program's main window. Load builds the menus and the accelerator table, creates the window
 * centred at its design size, adds the navigation bar, banner, link strip and panels, then
 * Form_Load sets up the engine environment, skin, tray icon, boss key and two timers. OnMessage
 * routes WM_COMMAND through OnCommand to click handlers, which open the settings, options, search
 * and about windows, start sibling tools or run a cleaning pass. One timer checks the schedule and
 * the other shows queued notifications one at a time. Closing only hides the window to the tray.
 * ExitProcedure and the destructor tear down the boss key, tray icon, timers and window.
 */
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
#include "mainwindow/frmmain_layout.h"
#include "mainwindow/pictures.h"
#include "mainwindow/session_end.h"
#include "options/frmoption.h"
#include "platform/process.h"
#include "platform/prompter.h"
#include "platform/pump.h"
#include "primitives/inifun.h"
#include "primitives/normal.h"
#include "search/frmlocate.h"

namespace mainwindow {
using namespace layout;

namespace {

// Every 30 s the schedule is checked against local time.
constexpr UINT_PTR kTimer1 = 1;
constexpr UINT kTimer1Interval = 30000;
// Every 0.5 s the notification queue is checked for a request to show.
constexpr UINT_PTR kTmrShowPopup = 2;
constexpr UINT kTmrShowPopupInterval = 500;

// Work that must wait until the handler that asks for it has returned: the
// start-up pass (after the activation, so the start window can go first) and
// the message of a click on a popup (after the popup's own handler, which may
// be gone by the time the message box closes).
constexpr UINT kStartupPassMessage = WM_APP + 13;
// Both ids lie in the WM_APP range, so they cannot clash with system messages. OnMessage handles
// them.
constexpr UINT kNotificationClickedMessage = WM_APP + 14;

// What the tray icon's callback carries in its x coordinate.
constexpr int kTrayLeftButtonUp = WM_LBUTTONUP;   // 514
constexpr int kTrayRightButtonUp = WM_RBUTTONUP;  // 517

// The eight navigation images in the bar's order, with their labels.
struct NavigationItem {
  Ctl image;
  Ctl label;
  const char* caption;
  Picture picture;
};

// An entry's index is its image's slot in images_ and its vertical position in the bar. Only image
// ids are searched, so a label id never counts as navigation.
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

// Linear search over the eight entries. It returns -1 for any other id, for example Label51, which
// then falls through to the last switch in OnCommand.
int NavigationIndex(int id) {
  for (int i = 0; i < 8; ++i) {
    if (Id(kNavigation[i].image) == id) return i;
  }
  return -1;
}

// Keeps one underlined copy of the UI font per DPI value for the rest of the process. operator[]
// inserts a null handle on first use, so DPIs of 96 and 144 each create their font once.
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

// The notification area shows small icons: the window's small icon, made at
// the system's small-icon size.
HICON TrayImage(HWND window) {
  // Falls back to the class's large icon when no small icon is registered.
  if (const auto small = reinterpret_cast<HICON>(GetClassLongPtrA(window, GCLP_HICONSM))) {
    return small;
  }
  return reinterpret_cast<HICON>(GetClassLongPtrA(window, GCLP_HICON));
}

}  // namespace

FrmMainCode::FrmMainCode(const Program& program) : program_(program) {}

// The popups go first because their callbacks capture this.
FrmMainCode::~FrmMainCode() {
  m_NotificationWindow = nullptr;
  popup_.reset();
  retiredPopup_.reset();
  // The boss key is switched off while the window handle is still valid.
  if (const HWND window = hwnd()) bossKey_.SwitchOff(window);
  tray_.Remove();
  // The window goes while every member it uses (the skin above all) is alive.
  if (const HWND window = hwnd()) DestroyWindow(window);
  // The tray menu is never attached to the window, so it needs its own DestroyMenu. The menu bar
  // goes with the window.
  if (mPopupSys_) DestroyMenu(mPopupSys_);
  if (accelerators_) DestroyAcceleratorTable(accelerators_);
}

void FrmMainCode::SetHooks(Hooks hooks) {
  hooks_ = std::move(hooks);
}

bool FrmMainCode::Load() {
  // A second call returns true without building anything again.
  if (hwnd()) return true;
  // Menus come first so args.menu can carry the bar.
  CreateMenus();
  const platform::Dpi dpi = platform::DpiOf(nullptr);
  const SIZE outer =
      platform::OuterSize(dpi.Scale(kClientWidth), dpi.Scale(kClientHeight), kStyle, 0, true);
  // Centred in the work area, so the report box the pass centres on it stays
  // on the screen; on a screen too small for it, the caption stays reachable.
  const RECT area = platform::WorkArea();
  // The clamps keep the top-left corner inside the work area. For example, an 800-wide window
  // centred in a 700-wide area starting at 0 gets x -50, which becomes 0 so the caption stays
  // reachable.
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
  // Restores the design size if the system changed it while creating the window.
  if (made.right - made.left != outer.cx || made.bottom - made.top != outer.cy) {
    SetWindowPos(hwnd(), nullptr, 0, 0, outer.cx, outer.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  // Form_Load needs the controls, for example the panels ShowPanel toggles and Label13, so they
  // are built first.
  CreateControls();
  Form_Load();
  return true;
}

// ---------------------------------------------------------------------------
// Building the window

HWND FrmMainCode::Remember(Ctl id, HWND control) {
  // Maps the id to its handle for Control. Remembering the same id again replaces the earlier
  // handle.
  controls_[Id(id)] = control;
  return control;
}

HWND FrmMainCode::AddControl(Ctl id, HWND parent, const char* className, const std::string& text,
                             DWORD style, const RECT& at) {
  return Remember(id, platform::CreateControl(parent, className, text, style, at, Id(id)));
}

// Null for an id never remembered.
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
  // Value-initialised, so it holds zero. build never reads the command of an entry whose caption
  // is null.
  constexpr Cmd kSeparator{};

  menuBar_ = CreateMenu();
  // The text after the tab only displays the shortcut. The keys themselves come from the
  // accelerator table built at the end.
  AppendMenuA(menuBar_, MF_POPUP,
              reinterpret_cast<UINT_PTR>(build({{Cmd::CleanNow1, "Clean Now\tCtrl+N"},
                                                {Cmd::Analyze1, "Analyze"},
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
                      {Cmd::analyze2, "Analyze"},
                      {kSeparator, nullptr},
                      {Cmd::exit1, "Exit"}});

  // Each key maps to the same command id as its menu item. The resulting WM_COMMAND has no control
  // handle, so OnCommand treats it exactly like the menu click.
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
  // The bar runs from the top to the strip: 580 - 30 = 550 design pixels high.
  const HWND bar =
      Remember(Ctl::Picture1,
               platform::CreatePanel(hwnd(), Id(Ctl::Picture1), platform::SkinPart::NavBar, "",
                                     dpi.Rect(0, 0, kNavWidth, kClientHeight - kStripHeight)));
  constexpr int kSlot = 64;
  constexpr int kImage = 40;
  for (int i = 0; i < 8; ++i) {
    const NavigationItem& item = kNavigation[i];
    // Slots are 64 pixels apart. Item 7 starts at 10 + 7 * 64 = 458, and its label at 458 + 46 =
    // 504 ends at 520, inside the 550-pixel bar.
    const int top = 10 + i * kSlot;
    // The picture is 4 pixels larger than the 40-pixel image and starts at (140 - 40) / 2 - 2 =
    // 48, leaving room for the hover border SetPictureBorder draws.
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
  // SS_NOTIFY makes the static send STN_CLICKED, which OnCommand turns into Label51_Click.
  // WM_SETCURSOR gives it the hand cursor.
  HWND link = AddControl(Ctl::Label51, strip, "STATIC", kWebsiteLinkText,
                         WS_VISIBLE | SS_RIGHT | SS_NOTIFY | SS_NOPREFIX,
                         dpi.Rect(16, 7, kClientWidth - 32, 16));
  // The underlined font matches this window's DPI.
  SetFont(link, LinkFont(dpi));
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
  // Reads the marked plugins each time the engine calls it, so later changes in the settings
  // window are seen.
  environment_.markedPlugins = [this] { return settingsState_.MarkedPlugins(program_.folder); };
  notificationQueue_ = notify::NotificationQueue();

  skin_.Load(program_.folder);
  skin_.Apply(hwnd());

  // Starts on the panel Image1 (Main) shows, with the Clean Now panel hidden.
  ShowPanel(Ctl::Frame2, Ctl::Frame4);

  // Zero for a pass the user starts. StartupPass and ScheduleTick set it to 1 just before their
  // own CleanNow.
  notifyOnFinish_ = 0;
  schedule_ = options::LoadSchedule(settings);

  LoadStatistics();

  environment_.roaming = engine::ReadUserShellFolder("AppData");
  environment_.local = engine::ReadUserShellFolder("Local AppData");
  environment_.windowsFolder = engine::ReadWindowsFolder();
  environment_.ieVersion = engine::VersionNumber(GetIEVersion());
  environment_.internetOptionsClearing = platform::HasInternetOptionsClearing();

  // Added once the window exists. OnMessage adds it again when the taskbar is recreated.
  tray_.Add(hwnd(), TrayImage(hwnd()));

  // The boss key is switched on only when the setting reads as one.
  bossKeyWanted_ =
      catalogue::ReadsAsOne(Inifun::ReadIniValue(settings, opt::kSection, opt::kBossKey));
  if (bossKeyWanted_) bossKey_.SwitchOn(hwnd());

  // The timers start last, so no tick arrives before the schedule and queue are set up.
  SetTimer(hwnd(), kTimer1, kTimer1Interval, nullptr);
  SetTimer(hwnd(), kTmrShowPopup, kTmrShowPopupInterval, nullptr);
  ShowRegistryCleanerPresence();
}

std::string FrmMainCode::GetIEVersion() {
  return engine::GetIEVersion();
}

// ---------------------------------------------------------------------------
// Showing, hiding, ending

void FrmMainCode::Show() {
  // Unlike Restore, this does not undo a minimized state.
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

// Minimizing and then hiding takes the window off the screen and the taskbar while the tray icon
// stays.
void FrmMainCode::Form_QueryUnload() {
  // Closing keeps the program in the notification area.
  ShowWindow(hwnd(), SW_MINIMIZE);
  ShowWindow(hwnd(), SW_HIDE);
}

void FrmMainCode::Form_Activate() {
  // The stored command line counts at the first activation only, and only
  // when it is exactly "min": the argument the Run value gives at logon.
  const bool startedMinimized = program_.commandLine == "min";
  // Cleared, so every later activation returns at the next line.
  program_.commandLine.clear();
  if (!startedMinimized) return;
  ShowWindow(hwnd(), SW_HIDE);
  PostMessageA(hwnd(), kStartupPassMessage, 0, 0);
}

void FrmMainCode::StartupPass() {
  namespace opt = catalogue::options;
  const std::string settings = catalogue::SettingsFile(program_.folder);
  // A startup pass runs only when the WindowsStartup setting reads as one and no pass is already
  // running.
  if (!catalogue::ReadsAsOne(Inifun::ReadIniValue(settings, opt::kSection, opt::kWindowsStartup))) {
    return;
  }
  if (engine::IsPassRunning()) return;
  notifyOnFinish_ = 1;
  CleanNow();
}

void FrmMainCode::ExitProcedure() {
  // A second call returns at once. The flag also stops OnMessage from re-adding the tray icon
  // while the window is being destroyed.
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
  // An embedding program can end things through the hook. Otherwise WM_QUIT ends the message loop.
  if (hooks_.endProgram) {
    hooks_.endProgram();
  } else {
    PostQuitMessage(0);
  }
}

// ---------------------------------------------------------------------------
// Navigation

void FrmMainCode::ShowPanel(Ctl shown, Ctl hidden) {
  // Control returns null for an unknown id, in which case that ShowWindow has no effect.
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
  // Checked again at click time because the file may have changed since
  // ShowRegistryCleanerPresence ran at load.
  if (!platform::FileExists(program_.File(std::string("\\") + kRegistryCleaner))) {
    platform::ShowMessage(hwnd(), kRegistryCleanerMissing, kMainCaption, MB_OK | MB_ICONINFORMATION);
    return;
  }
  StartSiblingTool(kRegistryCleaner);
}

// The registry cleaner is a separate tool that may not be installed: its
// picture and menu item say so rather than doing nothing.
void FrmMainCode::ShowRegistryCleanerPresence() {
  if (platform::FileExists(program_.File(std::string("\\") + kRegistryCleaner))) return;
  SetWindowTextA(Control(Ctl::Label13), kRegistryCleanerMissingLabel);
  ModifyMenuA(menuBar_, Id(Cmd::CleanRegistry), MF_BYCOMMAND | MF_STRING, Id(Cmd::CleanRegistry),
              kRegistryCleanerMissing);
}
void FrmMainCode::Image10_Click() {
  ExitProcedure();
}

void FrmMainCode::Image_MouseMove(int index) {
  // Exactly one image gets the border: the one with the hovered index. The other seven are
  // cleared.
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
  // A missing tool is skipped without any message, unlike Image9_Click.
  if (!platform::FileExists(path)) return;
  // The path is quoted so a folder containing spaces stays a single argument.
  platform::StartCommandLine("\"" + path + "\"", SW_SHOWNORMAL);
}

void FrmMainCode::ShowFrmsettings() {
  catalogue::FrmsettingsArgs args;
  args.programFolder = program_.folder;
  args.state = &settingsState_;
  args.skin = &skin_;
  // Drawn picks its colours from whatever panel the settings window places the picture on.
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
  // The request is ignored once the main window is gone.
  args.switchBossKey = [this](bool on) {
    if (!hwnd()) return;
    if (on) {
      bossKey_.SwitchOn(hwnd());
    } else {
      bossKey_.SwitchOff(hwnd());
    }
  };
  // The next Timer1 tick compares against the new schedule.
  args.setSchedule = [this](const options::Schedule& schedule) { schedule_ = schedule; };
  options::ShowFrmoption(hwnd(), args);
}

void FrmMainCode::ShowFrmLocate() {
  search::LocateArgs args;
  args.programFolder = program_.folder;
  args.skin = &skin_;
  // This about box is owned by the search window, not the main window, yet its Exit still shows
  // the main window.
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
  // After a scheduled pass the window is hidden again, provided it still exists.
  if (hwnd()) ShowWindow(hwnd(), SW_HIDE);
}

// ---------------------------------------------------------------------------
// Notifications

void FrmMainCode::tmrShowPopup_Timer() {
  // A popup retired by m_NotificationWindow_Finished is freed here on a later tick, not inside
  // that callback, which the popup itself calls.
  retiredPopup_.reset();
  // Only one popup at a time: the queue waits while one is shown.
  if (notificationQueue_.empty() || m_NotificationWindow) return;
  auto popup = std::make_unique<notify::frmNotification>(
      notify::frmNotification::Events{
          [this](const std::string& key) { m_NotificationWindow_Clicked(key); },
          [this] { m_NotificationWindow_Finished(); }},
      &skin_);
  // A popup that cannot be made leaves the request waiting for the next tick.
  if (!popup->Load()) return;
  // Taken only after Load succeeds, so a failed popup leaves the request queued. The optional is
  // known to hold a value because the queue was checked non-empty above.
  const std::optional<notify::cNotificationRequest> request = notificationQueue_.TakeFirst();
  popup_ = std::move(popup);
  m_NotificationWindow = popup_.get();
  // The popup is recorded before it is shown, so callbacks it fires see it as current.
  popup_->ShowNotification(*request);
}

void FrmMainCode::m_NotificationWindow_Clicked(const std::string& key) {
  clickedKey_ = key;
  PostMessageA(hwnd(), kNotificationClickedMessage, 0, 0);
}

void FrmMainCode::ShowNotificationClickMessage() {
  // Empties clickedKey_ while reading it, so a repeated message would show an empty key.
  const std::string key = std::exchange(clickedKey_, std::string());
  std::string text;
  // The key "ALERT" gets the alerts text; any unknown key, for example "X", gets the generic text
  // ending in "Key: X".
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
  // Clearing the pointer lets the next tick show the next request.
  m_NotificationWindow = nullptr;
  retiredPopup_ = std::move(popup_);
}

// ---------------------------------------------------------------------------
// Messages

void FrmMainCode::ShowTrayMenu() {
  POINT at{};
  GetCursorPos(&at);
  // The alignment flags open the menu above and to the left of the cursor, which suits a tray at
  // the bottom right.
  TrackPopupMenu(mPopupSys_, TPM_RIGHTBUTTON | TPM_RIGHTALIGN | TPM_BOTTOMALIGN, at.x, at.y, 0,
                 hwnd(), nullptr);
  // Without a message after it, a menu opened from the notification area
  // may not close when the user clicks elsewhere.
  PostMessageA(hwnd(), WM_NULL, 0, 0);
}

void FrmMainCode::Form_MouseMove(int x) {
  // x holds the mouse message the tray callback carries, not a coordinate: a left release restores
  // the window and a right release opens the tray menu.
  if (x == kTrayLeftButtonUp) {
    Restore();
  } else if (x == kTrayRightButtonUp) {
    SetForegroundWindow(hwnd());
    ShowTrayMenu();
  }
}

void FrmMainCode::OnCommand(int id, int code, HWND control) {
  // A null control handle means a menu item or an accelerator.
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
      // Analyze first brings the window back, because the tray menu can call it while the window
      // is hidden.
      case Cmd::Analyze1:
      case Cmd::analyze2:
        Restore();
        Analyze();
        return;
    }
    // Command ids without a case are ignored.
    return;
  }

  // A navigation image sends hover notifications as well as clicks. Only STN_CLICKED counts as a
  // click.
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

  // The remaining ids answer only their own notification code. Any other code is dropped.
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
    case Ctl::Command3:
      if (code == BN_CLICKED) Command3_Click();
      return;
    default:
      return;
  }
}

void FrmMainCode::OnTimer(UINT_PTR timer) {
  // The ids are distinct, so at most one handler runs per tick.
  if (timer == kTimer1) Timer1_Timer();
  if (timer == kTmrShowPopup) tmrShowPopup_Timer();
}

LRESULT FrmMainCode::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      OnCommand(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam));
      return 0;
    case WM_QUERYENDSESSION:
      // The pass runs inside the callback with quietPass_ raised only for its duration.
      // QueryEndSession's result goes back to Windows as the answer to whether the session may
      // end.
      return mainwindow::QueryEndSession(hwnd(), program_.folder, engine::IsPassRunning(), [this] {
        quietPass_ = true;
        CleanNow();
        quietPass_ = false;
      });
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      // Only the status list's notifications are handled. Everything else still reaches Default.
      if (header->idFrom == static_cast<UINT_PTR>(Id(Ctl::ListView1))) OnStatusListNotify(*header);
      break;
    }
    case WM_CLOSE:
      Form_QueryUnload();
      return 0;
    case WM_GETMINMAXINFO: {
      auto* limits = reinterpret_cast<MINMAXINFO*>(lParam);
      // Each limit is raised to at least the design size, so a screen smaller than the window
      // cannot force it to shrink.
      limits->ptMaxTrackSize.x = std::max<LONG>(limits->ptMaxTrackSize.x, designedSize_.cx);
      limits->ptMaxTrackSize.y = std::max<LONG>(limits->ptMaxTrackSize.y, designedSize_.cy);
      return 0;
    }
    case WM_ACTIVATE:
      // Called on every activation, but only the first activation does anything.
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
      // The wait cursor overrides everything while waitCursor_ is set. Otherwise only the website
      // link gets the hand cursor.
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
      // The taskbar broadcasts this registered message when it is recreated, and the icon has to
      // be added again. A zero value never matches, and nothing is re-added once exiting has
      // begun.
      if (message == TrayIcon::TaskbarCreatedMessage() && message != 0 && !exiting_) {
        tray_.Add(hwnd(), TrayImage(hwnd()));
        return 0;
      }
      break;
  }
  return Default(message, wParam, lParam);
}

}  // namespace mainwindow
