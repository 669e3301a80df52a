// The settings window's two "Options" buttons open the keep-list windows over
// it, each holding the keep list of the main window's program folder.
#include "main_window_fixture.h"

#include <string>

#include "catalogue/frmsettings.h"
#include "keeplists/frmcookie.h"
#include "keeplists/frmurl.h"
#include "platform/text.h"
#include "platform/window.h"

namespace mainwindow_tests {
namespace {

using testing_support::WriteFile;

// Walks the two modal windows from inside their message loops, as a user
// would: a thread timer presses the Options button once the settings window
// is up, notes the keep-list window once it is up and closes it, then closes
// the settings window.
struct Walk {
  catalogue::Frmsettings::Ctl button = catalogue::Frmsettings::Ctl::Command7;
  const char* keepListClass = "";
  int keepListId = 0;  // the keep list's control id in that window
  HWND settings = nullptr;
  HWND keepList = nullptr;
  HWND keepListOwner = nullptr;
  std::string caption;
  int keptEntries = -1;
  bool pressed = false;
};
Walk* g_walk = nullptr;

void CALLBACK Step(HWND, UINT, UINT_PTR timer, DWORD) {
  if (!g_walk) return;
  HWND settings = FindWindowA("MurvaneFrmsettings", nullptr);
  if (!g_walk->pressed) {
    if (!settings || !IsWindowVisible(settings)) return;
    g_walk->settings = settings;
    g_walk->pressed = true;
    // The button itself, as a click on it would send.
    const HWND button = platform::FindDescendant(settings, static_cast<int>(g_walk->button));
    PostMessageA(settings, WM_COMMAND, MAKEWPARAM(static_cast<int>(g_walk->button), BN_CLICKED),
                 reinterpret_cast<LPARAM>(button));
    return;
  }
  HWND keepList = FindWindowA(g_walk->keepListClass, nullptr);
  if (keepList && IsWindowVisible(keepList)) {
    g_walk->keepList = keepList;
    g_walk->keepListOwner = GetWindow(keepList, GW_OWNER);
    g_walk->caption = platform::GetText(keepList);
    g_walk->keptEntries = static_cast<int>(
        SendMessageA(platform::FindDescendant(keepList, g_walk->keepListId), LB_GETCOUNT, 0, 0));
    PostMessageA(keepList, WM_CLOSE, 0, 0);
    return;
  }
  if (g_walk->keepList && settings) {
    KillTimer(nullptr, timer);
    PostMessageA(settings, WM_CLOSE, 0, 0);
  }
}

class KeepListOptionsTest : public MainWindowTest {
 protected:
  Walk Open(catalogue::Frmsettings::Ctl button, const char* keepListClass, int keepListId) {
    Walk walk;
    walk.button = button;
    walk.keepListClass = keepListClass;
    walk.keepListId = keepListId;
    g_walk = &walk;
    const UINT_PTR timer = SetTimer(nullptr, 0, 20, &Step);
    Command(Cmd::CleanSettings);
    KillTimer(nullptr, timer);
    g_walk = nullptr;
    return walk;
  }
};

TEST_F(KeepListOptionsTest, OptionsButtonsOpenTheKeepListWindowsOverTheSettingsWindow) {
  WriteFile(folder() / "keepurl.dat", "http://a.example/\r\nhttp://b.example/\r\n");
  WriteFile(folder() / "keepcook.dat", "C:\\x\\a.txt\r\nC:\\x\\b.txt\r\n");
  mainwindow::FrmMainCode& window = Load();
  struct Case {
    catalogue::Frmsettings::Ctl button;
    const char* windowClass;
    int keepListId;
    const char* caption;
  };
  const Case cases[] = {
      {catalogue::Frmsettings::Ctl::Command7, "MurvaneFrmurl",
       static_cast<int>(keeplists::Frmurl::Ctl::List1), "URL Drop-List Options"},
      {catalogue::Frmsettings::Ctl::Command8, "MurvaneFrmcookie",
       static_cast<int>(keeplists::Frmcookie::Ctl::List1), "Cookies Options"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    const Walk walk = Open(c.button, c.windowClass, c.keepListId);
    ASSERT_NE(walk.keepList, nullptr);
    EXPECT_EQ(walk.caption, c.caption);
    EXPECT_EQ(walk.keepListOwner, walk.settings);
    EXPECT_EQ(walk.keptEntries, 2);
    EXPECT_FALSE(IsWindow(walk.keepList));
    EXPECT_FALSE(IsWindow(walk.settings));
    EXPECT_TRUE(IsWindowEnabled(window.hwnd()));
  }
}

}  // namespace
}  // namespace mainwindow_tests
