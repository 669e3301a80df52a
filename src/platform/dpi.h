// Screen resolution, and how a window's design becomes pixels at it.
//
// Every window is designed in pixels at 96 dots per inch (100 %). A window
// lays itself out at the resolution it is given: Dpi::Scale and Dpi::Rect turn
// designed lengths into pixels, and fonts are made for it (platform/window.h).
// The program is system-DPI aware (its manifest): the system scales nothing
// for it, and every window takes the system's resolution, read from the
// window itself where the system can say (GetDpiForWindow, Windows 10 1607
// and later), so a window that one day follows its monitor needs no other
// change here.
#pragma once

#include "platform/win.h"

namespace platform {

class Dpi {
 public:
  static constexpr int kDesign = 96;

  constexpr Dpi() = default;
  // Anything below 1 is taken as the design resolution.
  explicit constexpr Dpi(int dotsPerInch) : value_(dotsPerInch > 0 ? dotsPerInch : kDesign) {}

  constexpr int value() const { return value_; }

  // A designed length in pixels at this resolution, to the nearest pixel.
  int Scale(int designed) const { return MulDiv(designed, value_, kDesign); }

  // A designed rectangle (left, top, width, height) in pixels. Its edges are
  // scaled, not its size, so rectangles that touch in the design touch at
  // every resolution and never overlap by a rounded pixel.
  RECT Rect(int x, int y, int width, int height) const {
    return RECT{Scale(x), Scale(y), Scale(x + width), Scale(y + height)};
  }

  // LOGFONT's lfHeight for a font of `points` at this resolution.
  int FontHeight(int points) const { return -MulDiv(points, value_, 72); }

  // A system metric (GetSystemMetrics) at this resolution; the system gives
  // it at its own.
  int Metric(int index) const;

  // Converts a length in pixels at the system's resolution (a system metric,
  // the system's font) to this one.
  int FromSystem(int pixels) const;

  friend constexpr bool operator==(Dpi a, Dpi b) { return a.value_ == b.value_; }

 private:
  int value_ = kDesign;
};

// The resolution `window` lays itself out at. nullptr: the system's, for a
// window about to be made.
Dpi DpiOf(HWND window);

// Tests lay windows out at other resolutions than the screen's: while one of
// these lives, DpiOf answers `dpi` for every window of the process. Fonts and
// system metrics are then scaled from the system's.
class ScopedDpiForTests {
 public:
  explicit ScopedDpiForTests(int dpi);
  ~ScopedDpiForTests();
  ScopedDpiForTests(const ScopedDpiForTests&) = delete;
  ScopedDpiForTests& operator=(const ScopedDpiForTests&) = delete;

 private:
  int previous_;
};

}  // namespace platform
