#include "platform/dpi.h"

#include "platform/exports.h"

namespace platform {
namespace {

int g_forced = 0;  // ScopedDpiForTests

// The resolution the system gives its metrics and its fonts at.
int SystemValue() {
  static const int value = [] {
    int dpi = Dpi::kDesign;
    if (HDC screen = GetDC(nullptr)) {
      if (const int caps = GetDeviceCaps(screen, LOGPIXELSY); caps > 0) dpi = caps;
      ReleaseDC(nullptr, screen);
    }
    return dpi;
  }();
  return value;
}

// GetDpiForWindow is missing before Windows 10 1607.
using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
GetDpiForWindowFunction GetDpiForWindowEntry() {
  static const auto entry = ExportOf<GetDpiForWindowFunction>("user32.dll", "GetDpiForWindow");
  return entry;
}

}  // namespace

int Dpi::Metric(int index) const {
  return FromSystem(GetSystemMetrics(index));
}

int Dpi::FromSystem(int pixels) const {
  return MulDiv(pixels, value_, SystemValue());
}

Dpi DpiOf(HWND window) {
  if (g_forced > 0) return Dpi(g_forced);
  if (window) {
    if (const GetDpiForWindowFunction entry = GetDpiForWindowEntry()) {
      if (const UINT dpi = entry(window); dpi > 0) return Dpi(static_cast<int>(dpi));
    }
  }
  return Dpi(SystemValue());
}

ScopedDpiForTests::ScopedDpiForTests(int dpi) : previous_(g_forced) {
  g_forced = dpi;
}

ScopedDpiForTests::~ScopedDpiForTests() {
  g_forced = previous_;
}

}  // namespace platform
