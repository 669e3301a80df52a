// The boss key: which windows a hide takes, how a show brings them back, and
// the hot keys and window procedure of the window it is switched on for.
#include "options/iewindows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using IEWindows::BossKey;
using IEWindows::BrowserWindows;

// Every test window that received a message, in the order it got its first
// one (a show sends each window a burst of messages while placing it).
std::vector<HWND> g_shown;
// Counts the WM_HOTKEY messages that reach RecordingProc, the test window's own procedure. It
// shows whether a replacing procedure passes these messages on.
int g_hotKeysSeen = 0;

// The procedure for every test window class. It records each window once, on its first message,
// then passes the message to DefWindowProcA.
LRESULT CALLBACK RecordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (std::find(g_shown.begin(), g_shown.end(), window) == g_shown.end()) {
    g_shown.push_back(window);
  }
  if (message == WM_HOTKEY) ++g_hotKeysSeen;
  return DefWindowProcA(window, message, wParam, lParam);
}

// If GetClassInfoExA succeeds, the class is already registered in this process and registering is
// skipped. Classes are never unregistered, so tests can reuse class names.
void RegisterTestClass(const char* name) {
  WNDCLASSEXA windowClass{};
  windowClass.cbSize = sizeof(windowClass);
  if (GetClassInfoExA(GetModuleHandleA(nullptr), name, &windowClass)) return;
  windowClass.lpfnWndProc = &RecordingProc;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.lpszClassName = name;
  RegisterClassExA(&windowClass);
}

// Owns one top-level window of the given class. SW_HIDE leaves the window created but never shown.
// Other commands show it normal, maximized or minimized.
class TestWindow {
 public:
  // rect holds left, top, right and bottom, which are turned into a size. The default is 400 by
  // 300 at 100,120.
  TestWindow(const char* className, int showCommand, RECT rect = {100, 120, 500, 420}) {
    RegisterTestClass(className);
    window_ = CreateWindowExA(0, className, className, WS_OVERLAPPEDWINDOW, rect.left, rect.top,
                              rect.right - rect.left, rect.bottom - rect.top, nullptr, nullptr,
                              GetModuleHandleA(nullptr), nullptr);
    if (showCommand != SW_HIDE) ShowWindow(window_, showCommand);
  }
  // The window is destroyed only while the handle still names a window.
  ~TestWindow() {
    if (IsWindow(window_)) DestroyWindow(window_);
  }
  TestWindow(const TestWindow&) = delete;
  TestWindow& operator=(const TestWindow&) = delete;

  HWND get() const { return window_; }
  RECT Rect() const {
    RECT rect{};
    GetWindowRect(window_, &rect);
    return rect;
  }

 private:
  HWND window_ = nullptr;
};

bool SameRect(const RECT& a, const RECT& b) {
  return EqualRect(&a, &b) != FALSE;
}

// Returns the handles in the order HiddenWindowList holds them, which the show-order check relies
// on.
std::vector<HWND> Recorded(const BrowserWindows& windows) {
  std::vector<HWND> recorded;
  for (const IEWindows::HiddenWindow& hidden : windows.HiddenWindowList()) {
    recorded.push_back(hidden.window);
  }
  return recorded;
}

std::vector<HWND> Sorted(std::vector<HWND> windows) {
  std::sort(windows.begin(), windows.end());
  return windows;
}

std::vector<HWND> Reversed(std::vector<HWND> windows) {
  return std::vector<HWND>(windows.rbegin(), windows.rend());
}

// Two browser-class windows and the folder-class window are hidden, whether they were normal,
// maximized or minimized. The window of the third class stays visible. A show restores each
// window's rectangle and state.
TEST(BossKeyWindows, HideTakesBrowserAndFolderWindowsAndShowRestoresThemLastFirst) {
  TestWindow browser("IEFrame", SW_SHOWNORMAL, {110, 130, 610, 530});
  TestWindow folder("CabinetWClass", SW_SHOWMAXIMIZED);
  TestWindow secondBrowser("IEFrame", SW_SHOWMINNOACTIVE);
  TestWindow other("MozillaWindowClass", SW_SHOWNORMAL);
  const RECT browserRect = browser.Rect();
  ASSERT_TRUE(IsZoomed(folder.get()));

  BrowserWindows windows;
  windows.HideBrowserWindows();
  const std::vector<HWND> recorded = Recorded(windows);
  ASSERT_EQ(recorded.size(), 3u);
  for (HWND taken : {browser.get(), folder.get(), secondBrowser.get()}) {
    EXPECT_NE(std::find(recorded.begin(), recorded.end(), taken), recorded.end());
    EXPECT_FALSE(IsWindowVisible(taken));
  }
  EXPECT_TRUE(IsWindowVisible(other.get()));

  // Cleared just before the show, so only windows reached during the show are recorded.
  g_shown.clear();
  windows.ShowBrowserWindows();
  // Other windows hear of the activation too; the order is the placed ones'.
  std::erase_if(g_shown, [&](HWND window) {
    return std::find(recorded.begin(), recorded.end(), window) == recorded.end();
  });
  // Because each window is recorded at its first message, what remains after the erase is the
  // order in which the show reached them: the last hidden window comes back first.
  EXPECT_EQ(g_shown, Reversed(recorded));
  EXPECT_TRUE(IsWindowVisible(browser.get()));
  EXPECT_TRUE(SameRect(browser.Rect(), browserRect));
  EXPECT_FALSE(IsZoomed(browser.get()));
  EXPECT_TRUE(IsWindowVisible(folder.get()));
  EXPECT_TRUE(IsZoomed(folder.get()));
  EXPECT_TRUE(IsWindowVisible(secondBrowser.get()));
  EXPECT_TRUE(IsIconic(secondBrowser.get()));
  // The list stays for another show.
  EXPECT_EQ(Recorded(windows), recorded);
}

// A second hide comes while the windows are already hidden. The list then holds the same windows,
// each once, and one show still brings them all back.
TEST(BossKeyWindows, ASecondHideRecordsTheHiddenWindowsAgain) {
  TestWindow browser("IEFrame", SW_SHOWNORMAL);
  TestWindow folder("CabinetWClass", SW_SHOWMAXIMIZED);
  BrowserWindows windows;
  windows.HideBrowserWindows();
  const std::vector<HWND> first = Recorded(windows);
  ASSERT_EQ(first.size(), 2u);

  // Hidden windows keep no z-order worth keeping: the same windows, in any order.
  windows.HideBrowserWindows();
  EXPECT_EQ(Sorted(Recorded(windows)), Sorted(first));
  windows.ShowBrowserWindows();
  EXPECT_TRUE(IsWindowVisible(browser.get()));
  EXPECT_TRUE(IsWindowVisible(folder.get()));
  EXPECT_TRUE(IsZoomed(folder.get()));
}

// A show with an empty list reaches no test window. A window its program never showed is not taken
// by a hide, and it stays hidden after a show.
TEST(BossKeyWindows, ShowBeforeAnyHideAndWindowsHiddenByTheirOwnProgramAreLeftAlone) {
  TestWindow ownHidden("CabinetWClass", SW_HIDE);
  TestWindow browser("IEFrame", SW_SHOWNORMAL);
  BrowserWindows windows;
  g_shown.clear();
  windows.ShowBrowserWindows();
  EXPECT_TRUE(g_shown.empty());
  EXPECT_FALSE(IsWindowVisible(ownHidden.get()));

  windows.HideBrowserWindows();
  EXPECT_EQ(Recorded(windows), std::vector<HWND>{browser.get()});
  windows.ShowBrowserWindows();
  EXPECT_TRUE(IsWindowVisible(browser.get()));
  EXPECT_FALSE(IsWindowVisible(ownHidden.get()));
}

// The browser window is destroyed between the hide and the show. The show is expected to pass over
// its stale handle and still restore the folder.
TEST(BossKeyWindows, AWindowClosedSinceTheHideIsSkippedAndTheOthersComeBack) {
  TestWindow folder("CabinetWClass", SW_SHOWNORMAL);
  auto browser = std::make_unique<TestWindow>("IEFrame", SW_SHOWNORMAL);
  BrowserWindows windows;
  windows.HideBrowserWindows();
  ASSERT_EQ(windows.HiddenWindowList().size(), 2u);
  browser.reset();
  windows.ShowBrowserWindows();
  EXPECT_TRUE(IsWindowVisible(folder.get()));
}

// Whether another window can take the combination: false while the boss key
// holds it.
bool CombinationFree(UINT modifiers) {
  // Tries to register id 7 on Z with the given modifiers. Success means no one holds the
  // combination, and it is released again at once. A hidden window can hold a hot key.
  TestWindow probe("MurvaneHotKeyProbe", SW_HIDE);
  const bool free = RegisterHotKey(probe.get(), 7, modifiers, 'Z') != FALSE;
  if (free) UnregisterHotKey(probe.get(), 7);
  return free;
}

// For WM_HOTKEY, the low word carries the modifiers and the high word carries the virtual key,
// here 'Z'.
LPARAM HotKeyParam(UINT modifiers) {
  return MAKELPARAM(modifiers, 'Z');
}

// SwitchOn replaces the window procedure and holds Win+Z and Win+Shift+Z. Id 95 with MOD_WIN hides
// the windows, and id 111 with MOD_WIN|MOD_SHIFT shows them.
TEST(BossKey, SwitchedOnItHoldsBothKeysAndItsWindowProcedureHandlesThem) {
  TestWindow main("MurvaneBossKeyMain", SW_HIDE);
  const LONG_PTR original = GetWindowLongPtrA(main.get(), GWLP_WNDPROC);
  TestWindow browser("IEFrame", SW_SHOWNORMAL);
  TestWindow folder("CabinetWClass", SW_SHOWMAXIMIZED);

  BossKey bossKey;
  bossKey.SwitchOn(main.get());
  EXPECT_TRUE(bossKey.on());
  EXPECT_TRUE(bossKey.installed());
  EXPECT_NE(GetWindowLongPtrA(main.get(), GWLP_WNDPROC), original);
  EXPECT_FALSE(CombinationFree(MOD_WIN));
  EXPECT_FALSE(CombinationFree(MOD_WIN | MOD_SHIFT));

  // Combinations that do not match both id and modifiers do nothing, and
  // every hot-key message still reaches the window's own procedure.
  g_hotKeysSeen = 0;
  // These are the hide id with the show modifiers, the show id with the hide modifiers, and the
  // hide id with X. None of them hides anything, yet all three reach RecordingProc, so the count
  // is 3.
  SendMessageA(main.get(), WM_HOTKEY, 95, HotKeyParam(MOD_WIN | MOD_SHIFT));
  SendMessageA(main.get(), WM_HOTKEY, 111, HotKeyParam(MOD_WIN));
  SendMessageA(main.get(), WM_HOTKEY, 95, MAKELPARAM(MOD_WIN, 'X'));
  EXPECT_TRUE(IsWindowVisible(browser.get()));
  EXPECT_EQ(g_hotKeysSeen, 3);

  // The matching hide and show also reach RecordingProc, so the count goes from 3 to 5.
  SendMessageA(main.get(), WM_HOTKEY, 95, HotKeyParam(MOD_WIN));
  EXPECT_FALSE(IsWindowVisible(browser.get()));
  EXPECT_FALSE(IsWindowVisible(folder.get()));
  SendMessageA(main.get(), WM_HOTKEY, 111, HotKeyParam(MOD_WIN | MOD_SHIFT));
  EXPECT_TRUE(IsWindowVisible(browser.get()));
  EXPECT_TRUE(IsZoomed(folder.get()));
  EXPECT_EQ(g_hotKeysSeen, 5);

  // Switching on again installs nothing twice.
  bossKey.SwitchOn(main.get());
  // After the second SwitchOn, one hide message raises the count by exactly one, from 5 to 6, so
  // each message still reaches the window's procedure once.
  SendMessageA(main.get(), WM_HOTKEY, 95, HotKeyParam(MOD_WIN));
  EXPECT_FALSE(IsWindowVisible(browser.get()));
  EXPECT_EQ(g_hotKeysSeen, 6);

  // SwitchOff puts the original procedure back and frees both combinations. A show message sent
  // afterwards is no longer handled, so the browser stays hidden.
  bossKey.SwitchOff(main.get());
  EXPECT_FALSE(bossKey.on());
  EXPECT_FALSE(bossKey.installed());
  EXPECT_EQ(GetWindowLongPtrA(main.get(), GWLP_WNDPROC), original);
  EXPECT_TRUE(CombinationFree(MOD_WIN));
  EXPECT_TRUE(CombinationFree(MOD_WIN | MOD_SHIFT));
  SendMessageA(main.get(), WM_HOTKEY, 111, HotKeyParam(MOD_WIN | MOD_SHIFT));
  EXPECT_FALSE(IsWindowVisible(browser.get()));
}

// SwitchOff on a window that was never switched on must leave the window's procedure untouched.
TEST(BossKey, SwitchingOffAWindowNeverSwitchedOnPutsNoProcedureBack) {
  TestWindow main("MurvaneBossKeyMain", SW_HIDE);
  const LONG_PTR original = GetWindowLongPtrA(main.get(), GWLP_WNDPROC);
  BossKey bossKey;
  bossKey.SwitchOff(main.get());
  EXPECT_EQ(GetWindowLongPtrA(main.get(), GWLP_WNDPROC), original);
  EXPECT_FALSE(bossKey.installed());
}

// The inner scope destroys the window while the boss key is on, with no call to SwitchOff. The
// boss key is expected to turn itself off and release the combination.
TEST(BossKey, AWindowDestroyedWhileOnReleasesItsKeys) {
  BossKey bossKey;
  {
    TestWindow main("MurvaneBossKeyMain", SW_HIDE);
    bossKey.SwitchOn(main.get());
    ASSERT_FALSE(CombinationFree(MOD_WIN));
  }
  EXPECT_FALSE(bossKey.on());
  EXPECT_FALSE(bossKey.installed());
  EXPECT_TRUE(CombinationFree(MOD_WIN));
}

// The class name comes back as registered, and as an empty string for a null handle. LowWord and
// HighWord split MAKELPARAM(12, 90) back into 12 and 90.
TEST(BossKey, ClassNameAndLParamHalves) {
  TestWindow browser("IEFrame", SW_HIDE);
  EXPECT_EQ(IEWindows::GetWindowClassName(browser.get()), "IEFrame");
  EXPECT_EQ(IEWindows::GetWindowClassName(nullptr), "");
  const LPARAM value = MAKELPARAM(12, 90);
  EXPECT_EQ(IEWindows::LowWord(value), 12);
  EXPECT_EQ(IEWindows::HighWord(value), 90);
}

}  // namespace
