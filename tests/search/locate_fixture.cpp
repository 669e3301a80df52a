/*
 * Implements the Search and Erase test fixture. The store member is declared first, so it empties
 * the settings store before the scratch folders and window exist and again after they are gone.
 * Every fixture writes the default extension file into the scratch program folder and points
 * AppPath at the scratch tree, so each Load opens a fresh hidden window there. The helpers read
 * controls through list-box and button messages, and press them either synchronously with
 * SendMessage or queued with PostMessage, so that a running search's pump dispatches the queued
 * ones.
 */
#include "locate_fixture.h"

#include <commctrl.h>

#include "platform/app_settings.h"
#include "platform/text.h"
#include "search/extention_handller.h"
#include "search/locate_settings.h"

namespace search_tests {

CleanSettingsStore::CleanSettingsStore() {
  platform::DeleteApplicationSettings(search::kSettingsApplication);
}

CleanSettingsStore::~CleanSettingsStore() {
  platform::DeleteApplicationSettings(search::kSettingsApplication);
}

std::string Setting(const char* section, const char* key) {
  return platform::GetSetting(search::kSettingsApplication, section, key, "<missing>");
}

void StoreSetting(const char* section, const char* key, const std::string& value) {
  platform::SaveSetting(search::kSettingsApplication, section, key, value);
}

LocateTest::LocateTest() {
  // A function-local static runs the common-controls setup once per process, however many fixtures
  // are built. The result is not checked.
  static const bool controlsReady = [] {
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
    return InitCommonControlsEx(&controls) != FALSE;
  }();
  (void)controlsReady;
  ExtentionHandller::WriteDefaultExtensions(program_.path());
  // Load opens at the tree unless a test stores a different AppPath.
  StoreSetting("StartUp", "AppPath", tree_.path());
}

LocateTest::~LocateTest() {
  // The window is destroyed before the scratch folders and store wiper, which are declared before
  // it.
  window_.reset();
}

void LocateTest::WriteTree(const std::vector<std::string>& files) const {
  for (const std::string& file : files) testing_support::WriteFile(tree_ / file, "data");
}

search::FrmLocate& LocateTest::Load() {
  search::LocateArgs args;
  args.programFolder = program_.path();
  // Replacing the pointer destroys any previously loaded window before the new one is loaded.
  window_ = std::make_unique<search::FrmLocate>(args);
  EXPECT_TRUE(window_->Load(nullptr));
  return *window_;
}

std::string LocateTest::Text(Ctl control) const {
  return platform::GetText(Control(control));
}

bool LocateTest::Checked(Ctl control) const {
  return SendMessageA(Control(control), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

bool LocateTest::Enabled(Ctl control) const {
  return IsWindowEnabled(Control(control)) != FALSE;
}

void LocateTest::Click(Ctl button) {
  SendMessageA(Control(button), BM_CLICK, 0, 0);
}

void LocateTest::Post(Ctl button) {
  PostMessageA(Control(button), BM_CLICK, 0, 0);
}

void LocateTest::Menu(Cmd command) {
  SendMessageA(window_->hwnd(), WM_COMMAND, MAKEWPARAM(static_cast<int>(command), 0), 0);
}

std::vector<std::string> LocateTest::Lines() const {
  const HWND list = Control(Ctl::List1);
  std::vector<std::string> lines;
  const LRESULT count = SendMessageA(list, LB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    // LB_GETTEXTLEN excludes the terminating NUL, so one more byte is allocated and then trimmed
    // after the copy.
    std::string text(static_cast<size_t>(SendMessageA(list, LB_GETTEXTLEN, i, 0)) + 1, '\0');
    SendMessageA(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text.data()));
    text.resize(text.size() - 1);
    lines.push_back(text);
  }
  return lines;
}

std::vector<int> LocateTest::SelectedLines() const {
  const HWND list = Control(Ctl::List1);
  const LRESULT count = SendMessageA(list, LB_GETSELCOUNT, 0, 0);
  // LB_GETSELCOUNT returns a negative error for a single-selection list, so a count that is not
  // positive gives an empty vector.
  std::vector<int> selected(count > 0 ? static_cast<size_t>(count) : 0);
  if (count > 0) {
    SendMessageA(list, LB_GETSELITEMS, count, reinterpret_cast<LPARAM>(selected.data()));
  }
  return selected;
}

void LocateTest::SelectOnly(const std::vector<int>& lines) {
  const HWND list = Control(Ctl::List1);
  // An index of -1 applies the selection to every line, so this clears all selections before the
  // chosen lines are selected.
  SendMessageA(list, LB_SETSEL, FALSE, -1);
  for (int line : lines) SendMessageA(list, LB_SETSEL, TRUE, line);
}

void PumpAsDialog(HWND window) {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    // The IsWindow check keeps messages dispatched after a close has destroyed the window from
    // reaching IsDialogMessageA with a dead handle.
    if (IsWindow(window) && IsDialogMessageA(window, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

}  // namespace search_tests
