#include "notify/twips.h"

namespace notify {

TwipsPerPixel TwipsPerPixelFor(HWND window) {
  (void)window;
  TwipsPerPixel scale;
  if (HDC screen = GetDC(nullptr)) {
    const int dpiX = GetDeviceCaps(screen, LOGPIXELSX);
    const int dpiY = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    if (dpiX > 0) scale.x = 1440.0 / dpiX;
    if (dpiY > 0) scale.y = 1440.0 / dpiY;
  }
  return scale;
}

}  // namespace notify
