/*
 * Measures the pixel width of a list box's longest entry and uses it as the box's horizontal
 * scroll extent. It reads each entry's text through ANSI list-box messages, measures it with
 * DrawTextA on a device context holding the list's own font, and keeps the largest width plus a
 * DPI-scaled margin.
 */
#include "keeplists/list_text_width.h"

#include <algorithm>
#include <string>

#include "platform/dpi.h"

namespace keeplists {

int ListTextWidth(HWND list) {
  if (!list) return 0;
  const LRESULT count = SendMessageA(list, LB_GETCOUNT, 0, 0);
  if (count <= 0) return 0;
  HDC dc = GetDC(list);
  if (!dc) return 0;
  const HGDIOBJ font = reinterpret_cast<HGDIOBJ>(SendMessageA(list, WM_GETFONT, 0, 0));
  // Widths must match what the box draws, so the list's font is selected into the DC; if
  // WM_GETFONT gives none, the DC's default font is used and nothing is restored afterwards.
  const HGDIOBJ previous = font ? SelectObject(dc, font) : nullptr;
  int widest = 0;
  const int margin = platform::DpiOf(list).Scale(8);
  std::string text;
  for (LRESULT index = 0; index < count; ++index) {
    const LRESULT length = SendMessageA(list, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
    if (length < 0) continue;
    text.assign(static_cast<size_t>(length) + 1, '\0');
    const LRESULT got = SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(index),
                                     reinterpret_cast<LPARAM>(text.data()));
    if (got < 0) continue;
    RECT area{0, 0, 0, 0};
    // A list box shows "&" as itself, so it is measured as itself.
    DrawTextA(dc, text.data(), static_cast<int>(got), &area,
              DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    // The margin is added to every entry before comparing, so the result is the widest text plus
    // one margin.
    widest = std::max(widest, static_cast<int>(area.right - area.left) + margin);
  }
  if (previous) SelectObject(dc, previous);
  ReleaseDC(list, dc);
  return widest;
}

void SetHorizontalExtent(HWND list) {
  SendMessageA(list, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(ListTextWidth(list)), 0);
}

}  // namespace keeplists
