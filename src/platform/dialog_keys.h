// Small helpers for windows whose controls stand inside panels and that run
// in the modal loop (which turns Enter into IDOK and Escape into IDCANCEL).
#pragma once

#include "platform/win.h"

namespace platform {

// The control with this id anywhere below `window` (inside panels too);
// nullptr when there is none.
HWND FindControl(HWND window, int id);

// Whether the window is a push button (what Enter on it should press).
bool IsPushButton(HWND window);

}  // namespace platform
