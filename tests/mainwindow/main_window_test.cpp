/*
 * Drives the main window through the fixture's helpers (Load, Command, ClickPicture, MouseOver,
 * TrayCallback) and checks what it shows and does afterwards. The settings file written before
 * Load feeds the statistics labels, the schedule and the boss-key flag. Clicks, menu commands and
 * tray messages then change panels, hide or restore the window, start sibling programs or end the
 * program. A MessageRecorder made before the action records message-box requests, so a test can
 * demand none or exact ones. The About test hands a global pointer to a thread timer: it must be
 * set before Command opens the modal window and cleared after it returns.
 */
#include "main_window_fixture.h"

#include <commctrl.h>
#include <tlhelp32.h>

#include <array>
#include <functional>

#include "engine/environment.h"
#include "platform/controls.h"
#include "mainwindow/frmabout.h"
#include "platform/process.h"
#include "platform/text.h"
#include "platform/window.h"

namespace mainwindow_tests {
namespace {

using testing_support::MessageRecorder;

TEST_F(MainWindowTest, LoadShowsTheLastStatisticsAndKeepsTheScheduleHidden) {
  WriteSettings(
      "[Options]\r\nlastclean=12/11/2026 10:00:00 AM\r\nregnum=42\r\nfilesize=3145728\r\n"
      "CleanDays=1010110\r\nCleanTime=10:30\r\nbosskey=1\r\n");
  mainwindow::FrmMainCode& window = Load();

  // Load leaves the window hidden; the tests that need it on screen call Show themselves.
  EXPECT_FALSE(IsWindowVisible(window.hwnd()));
  EXPECT_EQ(platform::GetText(window.hwnd()), "Murvane V6.10");
  EXPECT_TRUE(Shown(Ctl::Frame2));
  EXPECT_FALSE(Shown(Ctl::Frame4));

  EXPECT_EQ(Text(Ctl::SkinLabel10), "Last Cleaned at:");
  EXPECT_EQ(Text(Ctl::Label12), "12/11/2026 10:00:00 AM");
  // filesize 3145728 is 3 × 1048576 bytes, shown with two decimals as "3.00MB"; regnum 42 appears
  // unchanged as the key count.
  EXPECT_EQ(Text(Ctl::Label14), "  Cleaned Registry Keys: 42     Released HD Space:3.00MB");
  EXPECT_EQ(window.registryCount(), 42);
  EXPECT_EQ(window.byteCount(), 3145728);

  // Each character of CleanDays "1010110" becomes one of the seven day strings, in order.
  EXPECT_EQ(window.scheduleDays(), (std::array<std::string, 7>{"1", "0", "1", "0", "1", "1", "0"}));
  EXPECT_EQ(window.scheduleTime(), "10:30");
  EXPECT_TRUE(window.bossKeyWanted());
  // Loading alone queues no notification.
  EXPECT_EQ(window.NotifyOnFinish(), 0);
  EXPECT_TRUE(window.notificationQueue().empty());
}

// Not in the screen's corner: the pass's report box, centred on the window,
// would hang past the screen's edge there.
TEST_F(MainWindowTest, OpensCentredInTheWorkArea) {
  const HWND window = Load().hwnd();
  const RECT area = platform::WorkArea();
  RECT rect{};
  ASSERT_TRUE(GetWindowRect(window, &rect));
  // If the window is wider than the work area it cannot be centred, so the test stops rather than
  // misreport.
  ASSERT_LE(rect.right - rect.left, area.right - area.left) << "the screen is too small to tell";
  // A tolerance of one pixel allows for an odd leftover: a 1024-pixel area with a 501-pixel window
  // leaves margins of 261 and 262.
  EXPECT_NEAR(rect.left - area.left, area.right - rect.right, 1);
  EXPECT_NEAR(rect.top - area.top, area.bottom - rect.bottom, 1);
}

TEST_F(MainWindowTest, LoadWithoutSettingsGivesEmptyStatisticsAndNoScheduleDays) {
  mainwindow::FrmMainCode& window = Load();
  // With no settings file the last-clean label is empty, both counts are zero and every schedule
  // day reads "0".
  EXPECT_EQ(Text(Ctl::Label12), "");
  EXPECT_EQ(Text(Ctl::Label14), "  Cleaned Registry Keys: 0     Released HD Space:0.00MB");
  EXPECT_EQ(window.scheduleDays(), (std::array<std::string, 7>{"0", "0", "0", "0", "0", "0", "0"}));
  EXPECT_EQ(window.scheduleTime(), "");
  EXPECT_FALSE(window.bossKeyWanted());
}

TEST_F(MainWindowTest, LoadKeepsTheUserFoldersTheWindowsFolderAndVersions) {
  const engine::PassEnvironment& environment = Load().environment();
  const std::string profile = platform::EnvironmentVariable("USERPROFILE").value_or("?");
  // The test prefix's user shell folders are the usual %USERPROFILE% ones.
  EXPECT_EQ(environment.roaming, profile + "\\AppData\\Roaming");
  EXPECT_EQ(environment.local, profile + "\\AppData\\Local");
  EXPECT_EQ(environment.windowsFolder, platform::WindowsFolder());
  // The program folder is the fixture's temporary folder, where the settings and tool files are
  // written.
  EXPECT_EQ(environment.programFolder, folder().path());
  EXPECT_EQ(environment.owner, main().hwnd());
  EXPECT_FALSE(environment.windowsVersion.empty());
  // Wine's Internet Explorer reports version 9.11.
  EXPECT_EQ(main().GetIEVersion(), "9");
  // ieVersion is the number taken from GetIEVersion's text, the first digit of "9".
  EXPECT_EQ(environment.ieVersion, 9);
}

TEST(VersionNumber, IsTheDigitOfTheFirstCharacterOrZero) {
  // Only the first character counts: "E" is not a digit and "" has no first character, so both
  // give 0.
  const std::pair<const char*, int> cases[] = {{"9", 9}, {"7", 7}, {"0", 0}, {"E", 0}, {"", 0}};
  for (const auto& [text, number] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(engine::VersionNumber(text), number);
  }
}

TEST_F(MainWindowTest, SizeTextOfTheStatisticsHasTwoDecimalsAndNoGrouping) {
  // 1572864 / 1048576 = 1.5 gives "1.50"; 10485760000 / 1048576 = 10000 gives "10000.00" and needs
  // a byte count wider than 32 bits.
  const std::pair<const char*, const char*> cases[] = {
      {"1572864", "1.50"},          // one and a half MB
      {"0", "0.00"},                //
      {"10485760000", "10000.00"},  // ten thousand MB, no separator
  };
  for (const auto& [bytes, size] : cases) {
    SCOPED_TRACE(bytes);
    // The settings are rewritten before each Load so every case reads only its own value.
    WriteSettings(std::string("[Options]\r\nregnum=7\r\nfilesize=") + bytes + "\r\n");
    Load();
    EXPECT_EQ(Text(Ctl::Label14),
              std::string("  Cleaned Registry Keys: 7     Released HD Space:") + size + "MB");
  }
}

TEST_F(MainWindowTest, BossKeyIsWantedOnlyForAValueReadingAsOne) {
  const std::pair<const char*, bool> cases[] = {
      {"1", true}, {"01", true}, {"0", false}, {"", false}, {"yes", false}};
  for (const auto& [value, wanted] : cases) {
    SCOPED_TRACE(value);
    WriteSettings(std::string("[Options]\r\nbosskey=") + value + "\r\n");
    EXPECT_EQ(Load().bossKeyWanted(), wanted);
  }
}

TEST_F(MainWindowTest, HoverBordersExactlyTheImageUnderTheMouseAndTheBarClearsAll) {
  Load();
  const Ctl images[] = {Ctl::Image1, Ctl::Image2, Ctl::Image3, Ctl::Image4,
                        Ctl::Image5, Ctl::Image6, Ctl::Image9, Ctl::Image10};
  // Collects the images currently drawn with a border, in the order of the list above.
  auto bordered = [&] {
    std::vector<Ctl> result;
    for (Ctl image : images) {
      if (platform::HasPictureBorder(Control(image))) result.push_back(image);
    }
    return result;
  };
  EXPECT_TRUE(bordered().empty());
  MouseOver(Ctl::Image3);
  // Moving from one image to another moves the border, so only one image is bordered at a time.
  EXPECT_EQ(bordered(), std::vector<Ctl>{Ctl::Image3});
  MouseOver(Ctl::Image5);
  EXPECT_EQ(bordered(), std::vector<Ctl>{Ctl::Image5});
  MouseOver(Ctl::Picture1);
  EXPECT_TRUE(bordered().empty());
}

TEST_F(MainWindowTest, ImagesSwitchBetweenWelcomeAndStatusPanelsWithoutCleaning) {
  // Made before Load so that a message box raised while loading is recorded too.
  MessageRecorder messages;
  Load();
  ClickPicture(Ctl::Image3);
  EXPECT_TRUE(Shown(Ctl::Frame4));
  EXPECT_FALSE(Shown(Ctl::Frame2));
  // Showing the status panel adds no rows, so no pass has run.
  EXPECT_TRUE(Rows().empty());
  ClickPicture(Ctl::Image1);
  EXPECT_TRUE(Shown(Ctl::Frame2));
  EXPECT_FALSE(Shown(Ctl::Frame4));
  EXPECT_TRUE(messages.messages().empty());
}

TEST_F(MainWindowTest, CloseHidesTheWindowAndTheProgramGoesOn) {
  mainwindow::FrmMainCode& window = Load();
  window.Show();
  ASSERT_TRUE(IsWindowVisible(window.hwnd()));
  // SendMessageA handles the close before returning, so the window's state can be checked at once.
  SendMessageA(window.hwnd(), WM_CLOSE, 0, 0);
  EXPECT_TRUE(IsWindow(window.hwnd()));
  EXPECT_FALSE(IsWindowVisible(window.hwnd()));
  // Closing only hides the window; the program-end count stays at zero.
  EXPECT_EQ(programEnded(), 0);

  // The tray icon's left click brings it back in normal state.
  TrayCallback(WM_LBUTTONUP);
  EXPECT_TRUE(IsWindowVisible(window.hwnd()));
  EXPECT_FALSE(IsIconic(window.hwnd()));
}

TEST_F(MainWindowTest, TrayLeftClickAndRestoreBringBackAMinimizedWindow) {
  mainwindow::FrmMainCode& window = Load();
  for (const bool byMenu : {false, true}) {
    SCOPED_TRACE(byMenu ? "Restore" : "left click");
    // Each round minimizes the window first so both ways of restoring start from the same iconic
    // state.
    ShowWindow(window.hwnd(), SW_MINIMIZE);
    ASSERT_TRUE(IsIconic(window.hwnd()));
    if (byMenu) {
      Command(Cmd::restore1);
    } else {
      TrayCallback(WM_LBUTTONUP);
    }
    EXPECT_TRUE(IsWindowVisible(window.hwnd()));
    EXPECT_FALSE(IsIconic(window.hwnd()));
  }
  // Other mouse messages of the icon do nothing.
  ShowWindow(window.hwnd(), SW_HIDE);
  // Double clicks and mouse moves on the tray icon leave the hidden window hidden.
  TrayCallback(WM_LBUTTONDBLCLK);
  TrayCallback(WM_MOUSEMOVE);
  EXPECT_FALSE(IsWindowVisible(window.hwnd()));
}

TEST_F(MainWindowTest, EveryWayOutRunsTheExitProcedureOnce) {
  struct Way {
    const char* name;
    std::function<void()> take;
  };
  const Way ways[] = {
      {"File > Exit", [this] { Command(Cmd::exit); }},
      {"tray Exit", [this] { Command(Cmd::exit1); }},
      {"EXIT image", [this] { ClickPicture(Ctl::Image10); }},
  };
  // The end and splash-unload counts go on rising across the three Loads, so each way must add
  // exactly one.
  int expected = 0;
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    // Every way out destroys the window, so each case loads a new one.
    Load();
    way.take();
    ++expected;
    EXPECT_EQ(programEnded(), expected);
    EXPECT_EQ(splashUnloaded(), expected);
    EXPECT_EQ(main().hwnd(), nullptr);
    // The tray icon is removed as part of ending.
    EXPECT_FALSE(main().trayIcon().shown());
  }
}

TEST_F(MainWindowTest, FirstActivationWithMinHidesTheWindowOnce) {
  mainwindow::FrmMainCode& window = Load("min");
  window.Show();
  SendMessageA(window.hwnd(), WM_ACTIVATE, WA_ACTIVE, 0);
  // With "min" the first activation hides the window but keeps it alive.
  EXPECT_FALSE(IsWindowVisible(window.hwnd()));
  EXPECT_TRUE(IsWindow(window.hwnd()));

  window.Show();
  // The second activation after Show leaves it visible, so the hiding happens only on the first
  // activation.
  SendMessageA(window.hwnd(), WM_ACTIVATE, WA_ACTIVE, 0);
  EXPECT_TRUE(IsWindowVisible(window.hwnd()));
}

TEST_F(MainWindowTest, FirstActivationWithoutMinKeepsTheWindowShown) {
  mainwindow::FrmMainCode& window = Load("other");
  window.Show();
  SendMessageA(window.hwnd(), WM_ACTIVATE, WA_ACTIVE, 0);
  EXPECT_TRUE(IsWindowVisible(window.hwnd()));
}

// The shredder is part of the installation, so a missing one is a broken
// installation that starts nothing; the registry cleaner is a separate tool
// that may well be absent, and then its picture, label and menu item say so.
TEST_F(MainWindowTest, MissingSiblingToolsStartNothingAndCleanRegistrySaysSo) {
  MessageRecorder messages;
  mainwindow::FrmMainCode& window = Load();
  window.Show();
  ASSERT_FALSE(platform::FileExists(folder() / "Tessaly.exe"));
  ASSERT_FALSE(platform::FileExists(folder() / "Corvath.exe"));
  // The shredder's picture and menu item both leave nothing recorded when Tessaly.exe is missing.
  ClickPicture(Ctl::Image6);
  Command(Cmd::FileShredder);
  EXPECT_TRUE(messages.messages().empty());
  EXPECT_EQ(platform::GetText(window.Control(Ctl::Label13)), mainwindow::kRegistryCleanerMissingLabel);
  ClickPicture(Ctl::Image9);
  Command(Cmd::CleanRegistry);
  // The registry cleaner's picture and menu item each raise one message, two in all.
  ASSERT_EQ(messages.messages().size(), 2u);
  for (const platform::MessageRequest& message : messages.messages()) {
    EXPECT_EQ(message.text, "Clean Registry is not installed");
  }
  EXPECT_TRUE(IsWindowVisible(window.hwnd()));
  EXPECT_TRUE(IsWindowEnabled(window.hwnd()));
  // After the messages the window is still shown, enabled and in front.
  EXPECT_EQ(GetForegroundWindow(), window.hwnd());
}

// The process id of a running program with this file name, or 0.
DWORD FindProcess(const char* fileName) {
  DWORD found = 0;
  // Takes a snapshot of all running processes; if it cannot be made, no process is reported.
  const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return 0;
  PROCESSENTRY32 entry{};
  entry.dwSize = sizeof(entry);
  // The loop stops at the first file name that matches, ignoring case, or at the end of the list.
  for (BOOL more = Process32First(snapshot, &entry); more && !found;
       more = Process32Next(snapshot, &entry)) {
    if (lstrcmpiA(entry.szExeFile, fileName) == 0) found = entry.th32ProcessID;
  }
  // The snapshot handle is closed on every path that made one.
  CloseHandle(snapshot);
  return found;
}

TEST_F(MainWindowTest, PresentSiblingToolsAreStartedFromTheProgramFolder) {
  // Any program will do as a stand-in; the desktop program is at hand.
  const std::string standIn = platform::ExecutableFolder() + "\\murvane.exe";
  if (!platform::FileExists(standIn)) GTEST_SKIP() << "murvane.exe is not built";
  struct Tool {
    const char* fileName;
    std::function<void()> start;
  };
  const Tool tools[] = {
      {"Tessaly.exe", [this] { ClickPicture(Ctl::Image6); }},
      {"Corvath.exe", [this] { Command(Cmd::CleanRegistry); }},
  };
  Load();
  for (const Tool& tool : tools) {
    SCOPED_TRACE(tool.fileName);
    // FALSE lets the copy overwrite a file of the same name left by an earlier run.
    ASSERT_TRUE(CopyFileA(standIn.c_str(), (folder() / tool.fileName).c_str(), FALSE));
    tool.start();
    DWORD process = 0;
    // Starting is asynchronous, so the process list is polled up to 100 times, 50 ms apart, about
    // five seconds in all.
    for (int wait = 0; wait < 100 && !process; ++wait) {
      process = FindProcess(tool.fileName);
      if (!process) Sleep(50);
    }
    EXPECT_NE(process, 0u);
    // The started copy is ended and waited for up to five seconds, so the copied file is no longer
    // held by a running process when the next tool starts.
    if (const HANDLE handle = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, process)) {
      TerminateProcess(handle, 0);
      WaitForSingleObject(handle, 5000);
      CloseHandle(handle);
    }
  }
}

TEST_F(MainWindowTest, MenusCarryTheirCaptionsAndShortcuts) {
  mainwindow::FrmMainCode& window = Load();
  const HMENU bar = GetMenu(window.hwnd());
  ASSERT_NE(bar, nullptr);
  auto caption = [](HMENU menu, UINT item, UINT by) {
    char text[128] = {};
    // The buffer starts zeroed, so an item without text, such as a separator, yields "".
    GetMenuStringA(menu, item, text, sizeof(text), by);
    return std::string(text);
  };
  EXPECT_EQ(caption(bar, 0, MF_BYPOSITION), "File(&F)");
  EXPECT_EQ(caption(bar, 1, MF_BYPOSITION), "Tool(&T)");
  EXPECT_EQ(caption(bar, 2, MF_BYPOSITION), "Help(&H)");

  std::vector<ACCEL> table(
      static_cast<size_t>(CopyAcceleratorTableA(window.accelerators(), nullptr, 0)));
  CopyAcceleratorTableA(window.accelerators(), table.data(), static_cast<int>(table.size()));
  auto shortcutOf = [&](Cmd command) -> std::pair<BYTE, WORD> {
    for (const ACCEL& accel : table) {
      if (accel.cmd == static_cast<WORD>(command)) {
        // FNOINVERT is masked out so only the key and modifier flags are compared.
        return {static_cast<BYTE>(accel.fVirt & ~FNOINVERT), accel.key};
      }
    }
    // Commands without a shortcut give {0, 0}, matching the items listed with 0 and 0.
    return {0, 0};
  };
  struct Item {
    Cmd command;
    const char* caption;
    BYTE modifiers;
    WORD key;
  };
  const Item items[] = {
      {Cmd::CleanNow1, "Clean Now\tCtrl+N", FVIRTKEY | FCONTROL, 'N'},
      {Cmd::Analyze1, "Analyze", 0, 0},
      {Cmd::CleanSettings, "Clean Settings\tCtrl+S", FVIRTKEY | FCONTROL, 'S'},
      {Cmd::CleanOptions, "Clean Options\tCtrl+O", FVIRTKEY | FCONTROL, 'O'},
      {Cmd::exit, "Exit\tCtrl+X", FVIRTKEY | FCONTROL, 'X'},
      // Corvath.exe is not in the test's program folder.
      {Cmd::CleanRegistry, "Clean Registry is not installed", 0, 0},
      {Cmd::SearchandErase, "Search and Erase", 0, 0},
      {Cmd::FileShredder, "File Shredder", 0, 0},
      {Cmd::help1, "Help\tF1", FVIRTKEY, VK_F1},
      {Cmd::OurWebsite, "Our Website\tCtrl+W", FVIRTKEY | FCONTROL, 'W'},
      {Cmd::friend_, "Tell a Friend", 0, 0},
      {Cmd::affiliate, "Become Affiliate", 0, 0},
      {Cmd::about, "About\tCtrl+A", FVIRTKEY | FCONTROL, 'A'},
  };
  for (const Item& item : items) {
    SCOPED_TRACE(item.caption);
    EXPECT_EQ(caption(bar, static_cast<UINT>(item.command), MF_BYCOMMAND), item.caption);
    EXPECT_EQ(shortcutOf(item.command), std::make_pair(item.modifiers, item.key));
  }

  // The tray menu, top to bottom; "" is a separator.
  const std::vector<std::string> tray = {
      "Murvane On the Web", "Help", "",    "Options", "", "Settings", "", "Restore", "",
      "Clean Now",          "Analyze", "",  "Exit"};
  const HMENU popup = window.trayMenu();
  // The counts are compared first so a missing or extra entry fails before the captions are
  // checked.
  ASSERT_EQ(GetMenuItemCount(popup), static_cast<int>(tray.size()));
  for (size_t i = 0; i < tray.size(); ++i) {
    EXPECT_EQ(caption(popup, static_cast<UINT>(i), MF_BYPOSITION), tray[i]) << i;
  }
}

TEST_F(MainWindowTest, StatusPanelHasItsColumnsButtonsAndToolTip) {
  Load();
  const HWND header =
      reinterpret_cast<HWND>(SendMessageA(Control(Ctl::ListView1), LVM_GETHEADER, 0, 0));
  const char* const columns[] = {"Item", "Status", "Files", "Size"};
  ASSERT_EQ(SendMessageA(header, HDM_GETITEMCOUNT, 0, 0), 4);
  for (int column = 0; column < 4; ++column) {
    char text[32] = {};
    LVCOLUMNA info{};
    info.mask = LVCF_TEXT;
    info.pszText = text;
    info.cchTextMax = sizeof(text);
    SendMessageA(Control(Ctl::ListView1), LVM_GETCOLUMNA, static_cast<WPARAM>(column),
                 reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(std::string(text), columns[column]);
  }
  EXPECT_EQ(Text(Ctl::Command1), "Start Cleaning >>");
  EXPECT_EQ(Text(Ctl::Command2), "Cancel");
  EXPECT_EQ(Text(Ctl::Command3), "Analyze");
  // With FALSE as wParam PBM_GETRANGE returns the upper limit of the range.
  EXPECT_EQ(SendMessageA(Control(Ctl::coolprogressbar1), PBM_GETRANGE, FALSE, 0), 100);

  // The start button's tool tip.
  struct Search {
    HWND owner;
    HWND tip;
  } search{main().hwnd(), nullptr};
  // Tooltip windows are top-level windows of this thread; the one owned by the main window is
  // taken, and returning FALSE stops the search.
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND window, LPARAM lParam) -> BOOL {
        auto* s = reinterpret_cast<Search*>(lParam);
        char name[64] = {};
        GetClassNameA(window, name, sizeof(name));
        if (lstrcmpiA(name, TOOLTIPS_CLASSA) != 0 || GetWindow(window, GW_OWNER) != s->owner) {
          return TRUE;
        }
        s->tip = window;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  ASSERT_NE(search.tip, nullptr);
  char tipText[512] = {};
  TTTOOLINFOA tool{};
  // The V2 size leaves out the newer trailing fields of TTTOOLINFOA.
  tool.cbSize = TTTOOLINFOA_V2_SIZE;
  tool.lpszText = tipText;
  // Index 0 fills in the first tool registered with the tooltip.
  ASSERT_TRUE(SendMessageA(search.tip, TTM_ENUMTOOLSA, 0, reinterpret_cast<LPARAM>(&tool)));
  EXPECT_EQ(reinterpret_cast<HWND>(tool.uId), Control(Ctl::Command1));
  // The 8-bit queries copy at most 80 characters; the wide one gives it all.
  wchar_t fullText[512] = {};
  TTTOOLINFOW wideTool{};
  wideTool.cbSize = TTTOOLINFOW_V2_SIZE;
  // The owner window and id copied from the first tool select that same tool for the wide query.
  wideTool.hwnd = tool.hwnd;
  wideTool.uId = tool.uId;
  wideTool.lpszText = fullText;
  SendMessageW(search.tip, TTM_GETTEXTW, std::size(fullText), reinterpret_cast<LPARAM>(&wideTool));
  EXPECT_EQ(platform::Narrow(fullText), mainwindow::kCommand1ToolTip);
  EXPECT_EQ(std::string(mainwindow::kCommand1ToolTip),
            "It's highly recommended that you shut down all other programs when erase the "
            "tracks,Murvane can not erase the files which being used by other programs.");

  // Cancel does nothing at all.
  MessageRecorder messages;
  ClickButton(Ctl::Command2);
  EXPECT_TRUE(Rows().empty());
  EXPECT_TRUE(messages.messages().empty());
}

// About: opened modally from the Help menu; a timer finds it and presses its
// buttons while the modal loop runs.
struct AboutVisit {
  std::string caption;
  std::vector<std::string> texts;
  // Whether the About window still exists after its license button was pressed.
  bool openAfterLicense = false;
  bool ownerDisabled = false;
};
// Read by the timer callback during the modal loop; when it is null the callback does nothing.
AboutVisit* g_visit = nullptr;

void CALLBACK PressAboutButtons(HWND, UINT, UINT_PTR timer, DWORD) {
  // Killed first so the buttons are pressed only once, even if the modal loop dispatches another
  // tick.
  KillTimer(nullptr, timer);
  const HWND about = FindWindowA("MurvaneFrmabout", nullptr);
  if (!about || !g_visit) return;
  using AboutCtl = mainwindow::Frmabout::Ctl;
  auto control = [&](AboutCtl id) { return GetDlgItem(about, static_cast<int>(id)); };
  g_visit->caption = platform::GetText(about);
  // This order matches the expected texts in the About test.
  for (AboutCtl id : {AboutCtl::SkinLabel5, AboutCtl::SkinLabel6, AboutCtl::SkinLabel3,
                      AboutCtl::SkinLabel1, AboutCtl::Command4, AboutCtl::Command3}) {
    g_visit->texts.push_back(platform::GetText(control(id)));
  }
  // While About is modal its owner, the main window, is disabled.
  g_visit->ownerDisabled = !IsWindowEnabled(GetWindow(about, GW_OWNER));
  // No License.txt in the program folder: nothing opens, the window stays.
  SendMessageA(control(AboutCtl::Command4), BM_CLICK, 0, 0);
  g_visit->openAfterLicense = IsWindow(about) != FALSE;
  // Pressing Exit closes About, which ends the modal loop so that Command returns.
  SendMessageA(control(AboutCtl::Command3), BM_CLICK, 0, 0);
}

TEST_F(MainWindowTest, AboutShowsItsTextsAndItsExitShowsTheHiddenMainWindow) {
  mainwindow::FrmMainCode& window = Load();
  ASSERT_FALSE(IsWindowVisible(window.hwnd()));
  AboutVisit visit;
  g_visit = &visit;
  // The timer is set before Command because Command does not return until the About window has
  // closed; the modal loop delivers the ticks.
  SetTimer(nullptr, 0, 50, &PressAboutButtons);
  Command(Cmd::about);  // returns when the About window has closed
  g_visit = nullptr;

  EXPECT_EQ(visit.caption, "About Murvane");
  EXPECT_EQ(visit.texts, (std::vector<std::string>{
                             "Murvane", "Ver 6.1        Build:6.1.111201",
                             "Murvane is designed to protect your privacy by cleaning up all the "
                             "unwanted istory data generated by browser.Windows and many third "
                             "party applications.",
                             "", "View License Agreement", "Exit"}));
  EXPECT_TRUE(visit.ownerDisabled);
  EXPECT_TRUE(visit.openAfterLicense);
  EXPECT_EQ(FindWindowA("MurvaneFrmabout", nullptr), nullptr);
  // The main window was hidden before About opened, so its being visible now shows that Exit
  // brought it back.
  EXPECT_TRUE(IsWindowVisible(window.hwnd()));
  EXPECT_TRUE(IsWindowEnabled(window.hwnd()));
  EXPECT_EQ(programEnded(), 0);
}

}  // namespace
}  // namespace mainwindow_tests
