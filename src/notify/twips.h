// Twips, the unit in which the popup's positions and sizes on the screen are
// worked out (1440 to the inch), and their conversion to pixels.
//
// The conversion takes the resolution the popup is laid out at (its own,
// platform::DpiOf), so the popup keeps its size and its speed in inches on a
// screen of any density.
#pragma once

#include "platform/win.h"

namespace notify {

struct TwipsPerPixel {
  double x = 15;  // 96 pixels to the inch
  double y = 15;
};

// For `window` (nullptr: a window about to be made).
TwipsPerPixel TwipsPerPixelFor(HWND window);

inline int PixelsX(int twips, const TwipsPerPixel& scale) {
  return static_cast<int>(twips / scale.x + (twips >= 0 ? 0.5 : -0.5));
}
inline int PixelsY(int twips, const TwipsPerPixel& scale) {
  return static_cast<int>(twips / scale.y + (twips >= 0 ? 0.5 : -0.5));
}
inline int TwipsX(int pixels, const TwipsPerPixel& scale) {
  return static_cast<int>(pixels * scale.x + (pixels >= 0 ? 0.5 : -0.5));
}
inline int TwipsY(int pixels, const TwipsPerPixel& scale) {
  return static_cast<int>(pixels * scale.y + (pixels >= 0 ? 0.5 : -0.5));
}

}  // namespace notify
