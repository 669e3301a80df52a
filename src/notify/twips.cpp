#include "notify/twips.h"

#include "platform/dpi.h"

namespace notify {

TwipsPerPixel TwipsPerPixelFor(HWND window) {
  // One resolution for both directions, as every screen of today has.
  const double twips = 1440.0 / platform::DpiOf(window).value();
  return TwipsPerPixel{twips, twips};
}

}  // namespace notify
