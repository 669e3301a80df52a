/*
 * Shrinks the desktop work area by the taskbar when the taskbar is visible and overlaps it,
 * cutting from whichever edge the bar lies nearer.
 */
#include "notify/work_area.h"

#include "platform/window.h"

namespace notify {

RECT PopupWorkArea() {
  RECT area = platform::WorkArea();
  const HWND taskbar = FindWindowA("Shell_TrayWnd", nullptr);
  RECT bar{};
  RECT overlap{};
  if (!taskbar || !IsWindowVisible(taskbar) || !GetWindowRect(taskbar, &bar) ||
      !IntersectRect(&overlap, &area, &bar)) {
    return area;
  }
  // Take the taskbar off the edge it stands on.
  const bool horizontal = (bar.right - bar.left) >= (bar.bottom - bar.top);
  if (horizontal) {
    // A wide bar whose top is below the area's middle stands at the bottom: area 0..1080 and bar
    // top 1040 give bottom 1040.
    if (bar.top > (area.top + area.bottom) / 2) {
      area.bottom = bar.top;
    } else {
      area.top = bar.bottom;
    }
  } else if (bar.left > (area.left + area.right) / 2) {
    area.right = bar.left;
  } else {
    area.left = bar.right;
  }
  return area;
}

}  // namespace notify
