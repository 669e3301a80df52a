#include "options/iewindows.h"

#include <algorithm>

namespace IEWindows {
namespace {

// The window property through which BossKeyWindowProc finds its object.
constexpr const char* kBossKeyProperty = "Murvane.BossKey";

bool IsBrowserClass(const std::string& name) {
  return name == kBrowserWindowClass || name == kFolderWindowClass;
}

}  // namespace

std::string GetWindowClassName(HWND window) {
  char name[256] = {};
  const int length = GetClassNameA(window, name, 255);
  return length > 0 ? std::string(name, static_cast<size_t>(length)) : std::string();
}

// ---------------------------------------------------------------------------
// Hiding and showing

bool BrowserWindows::WasHiddenByUs(HWND window) const {
  return std::any_of(previous_.begin(), previous_.end(),
                     [window](const HiddenWindow& hidden) { return hidden.window == window; });
}

BOOL CALLBACK BrowserWindows::CollectBrowserWindow(HWND window, LPARAM self) {
  auto& windows = *reinterpret_cast<BrowserWindows*>(self);
  if (!IsBrowserClass(GetWindowClassName(window))) return TRUE;
  if (!IsWindowVisible(window) && !windows.WasHiddenByUs(window)) return TRUE;
  HiddenWindow hidden;
  hidden.window = window;
  hidden.placement.length = sizeof(hidden.placement);
  if (!GetWindowPlacement(window, &hidden.placement)) return TRUE;
  windows.hidden_.push_back(hidden);
  WINDOWPLACEMENT gone = hidden.placement;
  gone.showCmd = SW_HIDE;
  SetWindowPlacement(window, &gone);
  return TRUE;
}

void BrowserWindows::HideBrowserWindows() {
  previous_ = std::move(hidden_);
  hidden_.clear();
  EnumWindows(&BrowserWindows::CollectBrowserWindow, reinterpret_cast<LPARAM>(this));
  previous_.clear();
}

void BrowserWindows::ShowBrowserWindows() const {
  for (auto it = hidden_.rbegin(); it != hidden_.rend(); ++it) {
    // A window closed since the hide may have left its handle to another
    // window; only one of the two classes is put back.
    if (!IsWindow(it->window) || !IsBrowserClass(GetWindowClassName(it->window))) continue;
    SetWindowPlacement(it->window, &it->placement);
  }
}

// ---------------------------------------------------------------------------
// The hot keys and the window procedure

BossKey::~BossKey() {
  if (window_) SwitchOff(window_);
}

void BossKey::SwitchOn(HWND mainWindow) {
  if (!mainWindow || !IsWindow(mainWindow)) return;
  if (window_ && window_ != mainWindow) SwitchOff(window_);
  RegisterHotKey(mainWindow, kHideHotKeyId, kHideModifiers, kHotKeyKey);
  RegisterHotKey(mainWindow, kShowHotKeyId, kShowModifiers, kHotKeyKey);
  window_ = mainWindow;
  on_ = true;
  if (previous_) return;
  SetPropA(mainWindow, kBossKeyProperty, this);
  previous_ = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(
      mainWindow, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&BossKey::BossKeyWindowProc)));
  if (!previous_) RemovePropA(mainWindow, kBossKeyProperty);
}

void BossKey::SwitchOff(HWND mainWindow) {
  if (mainWindow) {
    UnregisterHotKey(mainWindow, kHideHotKeyId);
    UnregisterHotKey(mainWindow, kShowHotKeyId);
  }
  on_ = false;
  if (previous_ && window_ == mainWindow) Uninstall();
}

void BossKey::Uninstall() {
  // Only a procedure still at the front of the chain can be taken out of it;
  // one that something installed later calls stays, doing nothing but pass
  // messages on.
  const auto current = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(window_, GWLP_WNDPROC));
  if (current != &BossKey::BossKeyWindowProc) return;
  SetWindowLongPtrA(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous_));
  RemovePropA(window_, kBossKeyProperty);
  previous_ = nullptr;
  window_ = nullptr;
}

void BossKey::OnHotKey(WPARAM id, LPARAM lParam) {
  if (!on_ || HighWord(lParam) != kHotKeyKey) return;
  const WORD modifiers = LowWord(lParam);
  if (modifiers == kHideModifiers && id == static_cast<WPARAM>(kHideHotKeyId)) {
    windows_.HideBrowserWindows();
  } else if (modifiers == kShowModifiers && id == static_cast<WPARAM>(kShowHotKeyId)) {
    windows_.ShowBrowserWindows();
  }
}

LRESULT CALLBACK BossKey::BossKeyWindowProc(HWND window, UINT message, WPARAM wParam,
                                            LPARAM lParam) {
  auto* self = static_cast<BossKey*>(GetPropA(window, kBossKeyProperty));
  if (!self || !self->previous_) return DefWindowProcA(window, message, wParam, lParam);
  const WNDPROC previous = self->previous_;
  if (message == WM_HOTKEY) self->OnHotKey(wParam, lParam);
  const LRESULT result = CallWindowProcA(previous, window, message, wParam, lParam);
  if (message == WM_NCDESTROY) {
    // The window is gone: its hot keys went with it, and nothing is left to
    // put back.
    RemovePropA(window, kBossKeyProperty);
    self->previous_ = nullptr;
    self->window_ = nullptr;
    self->on_ = false;
  }
  return result;
}

}  // namespace IEWindows
