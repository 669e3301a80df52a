// The part of the screen a popup may stand in: the desktop's work area, less
// the taskbar where the system leaves the taskbar inside it (Wine's desktop
// taskbar does: its work area is the whole screen), so a popup "above the
// taskbar" never covers it.
#pragma once

#include "platform/win.h"

namespace notify {

// In pixels.
RECT PopupWorkArea();

}  // namespace notify
