// ListTextWidth: how wide a list box's widest entry is, so the list can
// scroll sideways to show it whole.
#pragma once

#include "platform/win.h"

namespace keeplists {

// The width in pixels of the widest entry's text in the list's own font,
// plus a margin of 8 pixels at 96 DPI (scaled to the list's resolution); 0
// for an empty list.
int ListTextWidth(HWND list);

// Sets the list's horizontal scroll extent to its ListTextWidth.
void SetHorizontalExtent(HWND list);

}  // namespace keeplists
