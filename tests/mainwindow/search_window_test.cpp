// The main window's ways into Search and Erase: the navigation picture and
// Tool > "Search and Erase" open it modally over the main window.
#include "main_window_fixture.h"

#include <functional>

#include "platform/app_settings.h"
#include "platform/text.h"

namespace mainwindow_tests {
namespace {

struct Seen {
  std::string caption;
  HWND owner = nullptr;
  bool ownerEnabled = true;
};
Seen* seen = nullptr;

// Runs inside the modal loop: notes the window and closes it.
void CALLBACK CloseSearchWindow(HWND, UINT, UINT_PTR timer, DWORD) {
  HWND window = FindWindowA("MurvaneFrmLocate", nullptr);
  if (!window) return;
  KillTimer(nullptr, timer);
  seen->caption = platform::GetText(window);
  seen->owner = GetWindow(window, GW_OWNER);
  seen->ownerEnabled = IsWindowEnabled(seen->owner) != FALSE;
  PostMessageA(window, WM_CLOSE, 0, 0);
}

TEST_F(MainWindowTest, SearchAndEraseOpensModallyFromThePictureAndTheToolMenu) {
  Load();
  const std::pair<const char*, std::function<void()>> ways[] = {
      {"the navigation picture", [this] { ClickPicture(Ctl::Image4); }},
      {"Tool > Search and Erase", [this] { Command(Cmd::SearchandErase); }},
  };
  for (const auto& [name, open] : ways) {
    SCOPED_TRACE(name);
    Seen what;
    seen = &what;
    const UINT_PTR timer = SetTimer(nullptr, 0, 50, &CloseSearchWindow);
    open();
    KillTimer(nullptr, timer);
    seen = nullptr;
    EXPECT_EQ(what.caption, "Search & Erase");
    EXPECT_EQ(what.owner, main().hwnd());
    EXPECT_FALSE(what.ownerEnabled);
    EXPECT_TRUE(IsWindowEnabled(main().hwnd()));
    EXPECT_EQ(FindWindowA("MurvaneFrmLocate", nullptr), nullptr);
  }
  // The window remembered the folder it opened at.
  platform::DeleteApplicationSettings("Quorvel");
}

}  // namespace
}  // namespace mainwindow_tests
