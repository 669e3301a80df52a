// IEWindows: the boss key. Windows key + Z hides every Internet Explorer
// window ("IEFrame") and every folder window ("CabinetWClass"); Windows key +
// Shift + Z brings them back where and as they were (normal, maximized or
// minimized), in reverse order, so the window that was on top is on top again.
//
// BossKey registers the two system-wide hot keys for the main window and puts
// its own window procedure in front of the window's, with the pointer-sized
// calls of a 64-bit build. Switching off releases the hot keys and puts the
// previous procedure back. The object must outlive the window it is switched
// on for, or be switched off first; a window destroyed while switched on
// releases it by itself.
//
// What a hide records: the windows of the two classes that are visible, and
// those the previous hide took (a second Windows key + Z records them again,
// so a following show still brings them back). A window of those classes that
// its own program had hidden is left alone: a show must not reveal it. A show
// skips windows closed in the meantime. Failures of the platform calls are
// silent; nothing here throws.
#pragma once

#include <string>
#include <vector>

#include "platform/win.h"

namespace IEWindows {

inline constexpr int kHideHotKeyId = 95;
inline constexpr int kShowHotKeyId = 111;
inline constexpr UINT kHideModifiers = MOD_WIN;              // 8
inline constexpr UINT kShowModifiers = MOD_WIN | MOD_SHIFT;  // 12
inline constexpr UINT kHotKeyKey = 'Z';                      // 90

inline constexpr const char* kFolderWindowClass = "CabinetWClass";
inline constexpr const char* kBrowserWindowClass = "IEFrame";

struct HiddenWindow {
  HWND window = nullptr;
  WINDOWPLACEMENT placement{};  // as it was before the hide
};

class BrowserWindows {
 public:
  // Starts a new list and hides every window of the two classes it records.
  void HideBrowserWindows();
  // Puts every recorded window back to its saved placement, last first. The
  // list stays: showing again applies the same placements again.
  void ShowBrowserWindows() const;

  // In the order the hide met them (the top of the z-order first).
  const std::vector<HiddenWindow>& HiddenWindowList() const { return hidden_; }

 private:
  static BOOL CALLBACK CollectBrowserWindow(HWND window, LPARAM self);
  bool WasHiddenByUs(HWND window) const;

  std::vector<HiddenWindow> hidden_;
  std::vector<HiddenWindow> previous_;  // the last hide's list, while a new one is made
};

// The class name through GetClassNameA, "" on failure.
std::string GetWindowClassName(HWND window);

// The halves of a hot-key message's lParam: modifiers and key.
inline WORD LowWord(LPARAM value) {
  return static_cast<WORD>(static_cast<DWORD_PTR>(value) & 0xFFFF);
}
inline WORD HighWord(LPARAM value) {
  return static_cast<WORD>((static_cast<DWORD_PTR>(value) >> 16) & 0xFFFF);
}

class BossKey {
 public:
  BossKey() = default;
  ~BossKey();
  BossKey(const BossKey&) = delete;
  BossKey& operator=(const BossKey&) = delete;

  // Registers both hot keys for `mainWindow` and installs BossKeyWindowProc
  // there. A second call while on registers the keys again and installs
  // nothing twice. Another program holding a combination leaves that one
  // without effect.
  void SwitchOn(HWND mainWindow);
  // Releases both hot keys of `mainWindow` (also when they were never
  // registered) and, if BossKeyWindowProc is installed, puts the previous
  // window procedure back.
  void SwitchOff(HWND mainWindow);

  bool on() const { return on_; }
  // Whether BossKeyWindowProc is in the window's chain.
  bool installed() const { return previous_ != nullptr; }

  BrowserWindows& windows() { return windows_; }

 private:
  static LRESULT CALLBACK BossKeyWindowProc(HWND window, UINT message, WPARAM wParam,
                                            LPARAM lParam);
  void OnHotKey(WPARAM id, LPARAM lParam);
  void Uninstall();

  HWND window_ = nullptr;
  WNDPROC previous_ = nullptr;
  bool on_ = false;
  BrowserWindows windows_;
};

}  // namespace IEWindows
