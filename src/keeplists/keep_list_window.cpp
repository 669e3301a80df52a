#include "keeplists/keep_list_window.h"

#include "keeplists/list_text_width.h"
#include "platform/prompter.h"
#include "platform/window.h"

namespace keeplists {

void FillList(HWND list, const std::vector<std::string>& entries) {
  SendMessageA(list, WM_SETREDRAW, FALSE, 0);
  SendMessageA(list, LB_RESETCONTENT, 0, 0);
  for (const std::string& entry : entries) {
    SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.c_str()));
  }
  SetHorizontalExtent(list);
  SendMessageA(list, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(list, nullptr, TRUE);
}

std::optional<size_t> SelectedIndex(HWND list) {
  const LRESULT index = SendMessageA(list, LB_GETCURSEL, 0, 0);
  if (index < 0) return std::nullopt;
  return static_cast<size_t>(index);
}

void EnableButton(HWND button, bool enabled, HWND next) {
  if (!enabled && GetFocus() == button) SetFocus(next);
  EnableWindow(button, enabled ? TRUE : FALSE);
}

void ReportEdit(HWND owner, Edit edit, const std::string& file, const std::string& caption) {
  if (edit != Edit::NotSaved) return;
  platform::ShowMessage(owner,
                        "The keep list could not be saved to \"" + file +
                            "\". It is unchanged; check that the file is not read-only and that "
                            "the disk has room, then try again.",
                        caption, MB_OK | MB_ICONEXCLAMATION);
}

POINT WindowCorner(HWND owner, SIZE outer) {
  RECT area = platform::WorkArea();
  if (owner && IsWindowVisible(owner) && !IsIconic(owner)) GetWindowRect(owner, &area);
  POINT corner = platform::CenteredIn(area, outer);
  // Never above or left of the screen, where the caption could not be reached.
  const RECT work = platform::WorkArea();
  if (corner.x < work.left) corner.x = work.left;
  if (corner.y < work.top) corner.y = work.top;
  return corner;
}

}  // namespace keeplists
