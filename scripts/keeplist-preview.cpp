// Opens one of the keep-list windows with an entry of each list selected, for
// scripts/keeplist-screenshots.sh (compiled by it against the program's
// library):
//   keeplist-preview.exe cookie|url|sites <program folder>
#include <string>

#include "keeplists/frmcookie.h"
#include "keeplists/frmsites.h"
#include "keeplists/frmurl.h"

namespace {

// LB_SETCURSEL alone sends no notification, so LBN_SELCHANGE is sent by hand for the window to
// react as it does to a click.
template <typename Window>
void Select(Window& window, typename Window::Ctl list, int index) {
  const HWND control = window.Control(list);
  SendMessageA(control, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
  SendMessageA(window.hwnd(), WM_COMMAND, MAKEWPARAM(static_cast<int>(list), LBN_SELCHANGE),
               reinterpret_cast<LPARAM>(control));
}

}  // namespace

// Exits with 2 on wrong arguments or an unknown list, 1 when the window fails to load, and 0 once
// the window is closed.
int main(int argc, char** argv) {
  if (argc != 3) return 2;
  const std::string which = argv[1];
  const keeplists::KeepListWindowArgs args{argv[2], nullptr, nullptr};
  if (which == "cookie") {
    keeplists::Frmcookie window(args);
    if (!window.Load()) return 1;
    // Row 1 exists only if that list holds at least two entries.
    Select(window, keeplists::Frmcookie::Ctl::List1, 0);
    Select(window, keeplists::Frmcookie::Ctl::lstCookieList, 1);
    // The program stays here until the window is closed, which leaves time for the screenshot.
    window.ShowModal();
    return 0;
  }
  if (which == "url") {
    keeplists::Frmurl window(args);
    if (!window.Load()) return 1;
    Select(window, keeplists::Frmurl::Ctl::List2, 1);
    Select(window, keeplists::Frmurl::Ctl::List1, 0);
    window.ShowModal();
    return 0;
  }
  if (which == "sites") {
    keeplists::Frmsites window(args);
    if (!window.Load()) return 1;
    Select(window, keeplists::Frmsites::Ctl::List1, 1);
    window.ShowModal();
    return 0;
  }
  return 2;
}
