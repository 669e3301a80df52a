// The cleaning settings window as the main window opens it, and the plug-in
// list a pass takes from it.
#include "main_window_fixture.h"

#include <functional>

#include "catalogue/frmsettings.h"
#include "platform/text.h"
#include "primitives/inifun.h"

namespace mainwindow_tests {
namespace {

using testing_support::MessageRecorder;
using testing_support::WriteFile;

// Answers the modal settings window from inside its own message loop, the
// way a user would: a thread timer finds it, notes what it saw, and acts.
struct Answer {
  std::function<void(HWND settings)> act;
  HWND seen = nullptr;
  HWND owner = nullptr;
  std::string caption;
};
Answer* g_answer = nullptr;

HWND FindBox(HWND window, const std::string& caption) {
  struct Search {
    std::string caption;
    HWND found = nullptr;
  } search{caption};
  EnumChildWindows(
      window,
      [](HWND child, LPARAM lParam) -> BOOL {
        auto* s = reinterpret_cast<Search*>(lParam);
        if (platform::GetText(child) != s->caption) return TRUE;
        s->found = child;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

void CALLBACK AnswerSettings(HWND, UINT, UINT_PTR timer, DWORD) {
  HWND settings = FindWindowA("MurvaneFrmsettings", nullptr);
  if (!settings || !IsWindowVisible(settings) || !g_answer) return;
  KillTimer(nullptr, timer);
  g_answer->seen = settings;
  g_answer->owner = GetWindow(settings, GW_OWNER);
  g_answer->caption = platform::GetText(settings);
  g_answer->act(settings);
}

class SettingsWindowTest : public MainWindowTest {
 protected:
  // Runs `open`, which must show the window modally, and answers it.
  Answer OpenAndAnswer(
      const std::function<void()>& open, std::function<void(HWND)> act = [](HWND settings) {
        PostMessageA(settings, WM_CLOSE, 0, 0);
      }) {
    Answer answer;
    answer.act = std::move(act);
    g_answer = &answer;
    const UINT_PTR timer = SetTimer(nullptr, 0, 20, &AnswerSettings);
    open();
    KillTimer(nullptr, timer);
    g_answer = nullptr;
    return answer;
  }
};

TEST_F(SettingsWindowTest, FileMenuNavigationPictureAndTrayOpenItModally) {
  mainwindow::FrmMainCode& window = Load();
  const std::pair<const char*, std::function<void()>> ways[] = {
      {"File > Clean Settings", [this] { Command(Cmd::CleanSettings); }},
      {"Clearner Settings image", [this] { ClickPicture(Ctl::Image2); }},
      {"tray Settings", [this] { Command(Cmd::settings1); }},
  };
  for (const auto& [name, open] : ways) {
    SCOPED_TRACE(name);
    const Answer answer = OpenAndAnswer(open);
    ASSERT_NE(answer.seen, nullptr);
    EXPECT_EQ(answer.caption, "Cleaning Settings");
    EXPECT_EQ(answer.owner, window.hwnd());
    // Closed by its title bar: gone, nothing saved, the state unloaded.
    EXPECT_FALSE(IsWindow(answer.seen));
    EXPECT_TRUE(IsWindowEnabled(window.hwnd()));
    EXPECT_FALSE(window.settingsState().loaded());
    EXPECT_FALSE(testing_support::Exists(SettingsFile()));
  }
}

TEST_F(SettingsWindowTest, OkSavesTheSelectionTheNextPassUses) {
  MessageRecorder messages;
  Load();
  OpenAndAnswer([this] { Command(Cmd::CleanSettings); },
                [](HWND settings) {
                  SendMessageA(FindBox(settings, "Windows Clipboard"), BM_CLICK, 0, 0);
                  PostMessageA(settings, WM_COMMAND, IDOK, 0);
                });
  EXPECT_EQ(Inifun::ReadIniValue(SettingsFile(), "WINDOWS", "clip"), "1");
  EXPECT_EQ(Inifun::ReadIniValue(SettingsFile(), "Custom", "Custom"), "0");
  Command(Cmd::CleanNow1);
  EXPECT_EQ(Rows(),
            (std::vector<Row>{{"Windows Clipboard", "Done"}, {"Task complete Successfully!", ""}}));
}

TEST_F(SettingsWindowTest, APassLoadsThePluginListHiddenAndTheWindowShowsThatState) {
  MessageRecorder messages;
  WriteSettings("[EXPLORER]\r\nlocation=0\r\n");
  WriteFile(folder() / "plus-in\\Foo.ppe", "[name]\r\nappname=Foo\r\n[swich]\r\non=1\r\n");
  mainwindow::FrmMainCode& window = Load();
  EXPECT_FALSE(window.settingsState().loaded());
  Command(Cmd::CleanNow1);
  const std::vector<Row> rows = Rows();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0], (Row{"Foo", "Done"}));
  EXPECT_TRUE(window.settingsState().loaded());

  // What changes on disk afterwards is not seen until OK or Cancel unloads it.
  WriteSettings("[EXPLORER]\r\nlocation=1\r\n");
  bool shownAsLoaded = false;
  OpenAndAnswer([this] { Command(Cmd::CleanSettings); },
                [&](HWND settings) {
                  // "IE Address Bar History" as the pass loaded it: unchecked.
                  shownAsLoaded = !window.settingsState().selection().checked(0) &&
                                  SendMessageA(FindBox(settings, "IE Address Bar History"),
                                               BM_GETCHECK, 0, 0) == BST_UNCHECKED;
                  PostMessageA(settings, WM_COMMAND, IDCANCEL, 0);
                });
  EXPECT_TRUE(shownAsLoaded);
  EXPECT_FALSE(window.settingsState().loaded());
}

}  // namespace
}  // namespace mainwindow_tests
