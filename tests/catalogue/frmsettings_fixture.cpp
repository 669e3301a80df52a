/*
 * Implements the settings-window test fixture. MailReaders rewrites two registry values so the
 * e-mail readers appear installed or not, and its destructor restores them. FrmsettingsTest opens
 * the window over a scratch program folder and drives its controls with window messages. Open must
 * run before Click, Checked, Enabled, Press, Menu or Rows, since they all use the window it
 * creates. The common controls are registered once per process, before any window is built.
 */
#include "frmsettings_fixture.h"

#include <commctrl.h>

namespace frmsettings_tests {
namespace {

struct ReaderValue {
  HKEY root;
  const char* key;
  const char* value;
};

const ReaderValue kOutlookExpress = {HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Outlook Express",
                                     "InstallRoot"};
const ReaderValue kWindowsMail = {HKEY_CURRENT_USER, "Software\\Microsoft\\Windows Mail",
                                  "Store Root"};

// At most 1023 bytes are read into a zeroed buffer, so the text stays NUL-terminated. Any failure,
// including a missing value, gives nullopt.
std::optional<std::string> ReadValue(const ReaderValue& reader) {
  char data[1024] = {};
  DWORD size = sizeof(data) - 1;
  if (RegGetValueA(reader.root, reader.key, reader.value, RRF_RT_REG_SZ, nullptr, data, &size) !=
      ERROR_SUCCESS) {
    return std::nullopt;
  }
  return std::string(data);
}

// nullopt deletes the value, so restoring a value that did not exist before removes it again. The
// size passed includes the terminating NUL, as REG_SZ expects.
void WriteValue(const ReaderValue& reader, const std::optional<std::string>& data) {
  if (!data) {
    RegDeleteKeyValueA(reader.root, reader.key, reader.value);
    return;
  }
  RegSetKeyValueA(reader.root, reader.key, reader.value, REG_SZ, data->c_str(),
                  static_cast<DWORD>(data->size() + 1));
}

}  // namespace

MailReaders::MailReaders(bool outlookExpress, bool windowsMail) {
  const std::pair<ReaderValue, bool> wanted[] = {{kOutlookExpress, outlookExpress},
                                                 {kWindowsMail, windowsMail}};
  // Each current value is saved before it is overwritten. An installed reader gets a fixed folder
  // path; a reader that is not installed has its value deleted.
  for (const auto& [reader, installed] : wanted) {
    saved_.push_back({reader.root, reader.key, reader.value, ReadValue(reader)});
    WriteValue(reader, installed ? std::optional<std::string>("C:\\Mail") : std::nullopt);
  }
}

// Puts back every saved value and deletes those that had none before.
MailReaders::~MailReaders() {
  for (const Saved& saved : saved_) {
    WriteValue({saved.root, saved.key.c_str(), saved.value.c_str()}, saved.data);
  }
}

FrmsettingsTest::FrmsettingsTest() {
  // A function-local static runs the registration once, however many fixtures are created.
  static const bool controlsReady = [] {
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
    return InitCommonControlsEx(&controls) != FALSE;
  }();
  (void)controlsReady;
}

FrmsettingsTest::~FrmsettingsTest() = default;

catalogue::Frmsettings& FrmsettingsTest::Open(catalogue::FrmsettingsArgs args) {
  args.programFolder = program.path();
  args.state = &state;
  // The old window is destroyed before the new one is built, so two windows never exist at once.
  window_.reset();
  window_ = std::make_unique<catalogue::Frmsettings>(std::move(args));
  // A failed Load is recorded, but the test still receives the window.
  EXPECT_TRUE(window_->Load(nullptr));
  return *window_;
}

void FrmsettingsTest::Click(const char* box) {
  HWND control = window_->Box(box);
  ASSERT_NE(control, nullptr) << box;
  // BM_CLICK makes the box act as if the user clicked it, which runs the window's own handler.
  SendMessageA(control, BM_CLICK, 0, 0);
}

bool FrmsettingsTest::Checked(const char* box) const {
  return SendMessageA(window_->Box(box), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

bool FrmsettingsTest::Enabled(const char* box) const {
  return IsWindowEnabled(window_->Box(box)) != FALSE;
}

void FrmsettingsTest::Press(Ctl button) {
  HWND control = window_->Control(button);
  ASSERT_NE(control, nullptr);
  SendMessageA(control, BM_CLICK, 0, 0);
}

void FrmsettingsTest::Menu(Cmd item) {
  // Sends the item as WM_COMMAND with a zero notification code, as choosing a menu item does.
  SendMessageA(window_->hwnd(), WM_COMMAND, MAKEWPARAM(static_cast<int>(item), 0), 0);
}

void FrmsettingsTest::Pump() {
  MSG msg;
  // Runs only what is already queued and then returns; it never waits for new messages.
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

std::vector<std::string> FrmsettingsTest::Rows(Ctl list) const {
  const HWND control = window_->Control(list);
  // The column count comes from the header control, because the list view does not report it
  // directly.
  const HWND header = reinterpret_cast<HWND>(SendMessageA(control, LVM_GETHEADER, 0, 0));
  const int columns = static_cast<int>(SendMessageA(header, HDM_GETITEMCOUNT, 0, 0));
  const int count = static_cast<int>(SendMessageA(control, LVM_GETITEMCOUNT, 0, 0));
  std::vector<std::string> rows;
  for (int i = 0; i < count; ++i) {
    std::string row;
    for (int column = 0; column < columns; ++column) {
      // Each cell is cut at 2047 characters.
      char text[2048] = {};
      LVITEMA item{};
      item.iSubItem = column;
      item.pszText = text;
      item.cchTextMax = sizeof(text);
      SendMessageA(control, LVM_GETITEMTEXTA, static_cast<WPARAM>(i),
                   reinterpret_cast<LPARAM>(&item));
      // Cells are joined with "|", so a one-column list gives the bare text.
      row += (column ? "|" : "") + std::string(text);
    }
    rows.push_back(row);
  }
  return rows;
}

}  // namespace frmsettings_tests
