// The options window driven through its controls: what it shows, what OK
// stores in the settings file and the registry, and what it hands on.
#include "options/frmoption.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <memory>
#include <optional>
#include <vector>

#include "options/home_page.h"
#include "options/run_at_logon.h"
#include "platform/window.h"
#include "primitives/inifun.h"
#include "support/scratch.h"

namespace {

using Ctl = options::Frmoption::Ctl;

// One registry value, named by its root, its subkey path and its value name. The tests read, write
// and restore values through it.
struct RegistryValue {
  HKEY root;
  std::string key;
  std::string value;
};

// Reads into a zero-filled 2048-byte buffer and returns nullopt when RegGetValueA fails, for
// example because the key or value is missing. The size passed is one byte short of the buffer, so
// the last byte stays zero and always ends the string. A value that is not REG_SZ is reported as a
// test failure but is still returned.
std::optional<std::string> Read(const RegistryValue& where) {
  char data[2048] = {};
  DWORD size = sizeof(data) - 1;
  DWORD type = 0;
  if (RegGetValueA(where.root, where.key.c_str(), where.value.c_str(), RRF_RT_ANY, &type, data,
                   &size) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  EXPECT_EQ(type, static_cast<DWORD>(REG_SZ)) << where.key << "\\" << where.value;
  return std::string(data);
}

// nullopt deletes the value, so restoring an absent value makes it absent again. Any other data is
// stored as REG_SZ with a length that counts the terminating zero, so "1" is written as 2 bytes.
// Return codes are not checked, so a value the process may not change stays as it was.
void Write(const RegistryValue& where, const std::optional<std::string>& data) {
  if (!data) {
    RegDeleteKeyValueA(where.root, where.key.c_str(), where.value.c_str());
    return;
  }
  RegSetKeyValueA(where.root, where.key.c_str(), where.value.c_str(), REG_SZ, data->c_str(),
                  static_cast<DWORD>(data->size() + 1));
}

// Puts registry values back as they were when the test ends.
class SavedValues {
 public:
  // Takes the snapshot before the fixture changes anything. Each value is read once, and an absent
  // value is kept as nullopt. The entries are moved out of the argument, and saved_ keeps their
  // input order.
  explicit SavedValues(std::vector<RegistryValue> values) {
    for (RegistryValue& value : values) {
      const std::optional<std::string> data = Read(value);
      saved_.emplace_back(std::move(value), data);
    }
  }
  // Writes every snapshot back, deleting values that were absent, so the values a test created or
  // changed are left as found. Keys that the fixture created stay in place.
  ~SavedValues() {
    for (const auto& [where, data] : saved_) Write(where, data);
  }

 private:
  // Each location paired with its data at construction time; nullopt means the value did not
  // exist.
  std::vector<std::pair<RegistryValue, std::optional<std::string>>> saved_;
};

// The same run value under the per-user root and the per-machine root. The start-up test expects
// OK to write only the per-user one.
const RegistryValue kUserRun{HKEY_CURRENT_USER, options::kRunKey, options::kRunValueName};
const RegistryValue kMachineRun{HKEY_LOCAL_MACHINE, options::kRunKey, options::kRunValueName};

// The three home page keys, by root and subkey.
std::vector<RegistryValue> HomePageValues() {
  const std::string main = "Software\\Microsoft\\Internet Explorer\\Main";
  std::vector<RegistryValue> values;
  for (HKEY root : {HKEY_USERS, HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE}) {
    // Under HKEY_USERS the key sits below the ".DEFAULT" profile. Three roots with two value names
    // each give six values in all.
    const std::string key = root == HKEY_USERS ? ".DEFAULT\\" + main : main;
    values.push_back({root, key, options::kStartPage});
    values.push_back({root, key, options::kWindowTitle});
  }
  return values;
}

// Each test gets a fresh scratch program folder, a registry snapshot that is restored on teardown,
// home page keys that exist, and no run value under either root.
class FrmoptionTest : public ::testing::Test {
 protected:
  // The snapshot is taken in the member initializer, before the body deletes the run values, so
  // teardown brings back the values that were present before the test. Members are destroyed in
  // reverse order: window_ goes first, then saved_ restores the registry, then the folder goes.
  FrmoptionTest() : saved_(AllValues()) {
    // The static local runs the initialisation once per process. The tab and combo box controls
    // the window creates belong to the classes it registers.
    static const bool controlsReady = [] {
      INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
      return InitCommonControlsEx(&controls) != FALSE;
    }();
    (void)controlsReady;
    // Every home page key exists, as on a system with the browser.
    for (const RegistryValue& value : HomePageValues()) {
      // RegCreateKeyA opens the key if it exists and creates it otherwise. Only existence matters,
      // so the handle is closed at once. If creation fails, key stays null and nothing is closed.
      HKEY key = nullptr;
      RegCreateKeyA(value.root, value.key.c_str(), &key);
      if (key) RegCloseKey(key);
    }
    // Both run values start absent, so a ticked start-up box can come only from the test's own
    // actions.
    Write(kUserRun, std::nullopt);
    Write(kMachineRun, std::nullopt);
  }

  // Static so the member initializer can call it before the object is built. It returns the six
  // home page values plus the two run values, eight in all.
  static std::vector<RegistryValue> AllValues() {
    std::vector<RegistryValue> values = HomePageValues();
    values.push_back(kUserRun);
    values.push_back(kMachineRun);
    return values;
  }

  // The scratch folder is also handed to the window as its program folder, so the window and
  // Option() use the same settings file.
  std::string SettingsFile() const { return folder_ / "prisd.dat"; }
  void WriteSettings(const std::string& text) const {
    testing_support::WriteFile(SettingsFile(), text);
  }
  // Reads one key of the [Options] section. The tests compare the result with the exact text OK is
  // expected to store.
  std::string Option(const char* key) const {
    return Inifun::ReadIniValue(SettingsFile(), "Options", key);
  }

  // Each call replaces the window object held from the previous call. The callbacks append to the
  // public vectors, which are never cleared here, so tests that open more than once clear them
  // themselves. Load(nullptr) must report success.
  options::Frmoption& Open() {
    options::FrmoptionArgs args;
    args.programFolder = folder_.path();
    args.switchBossKey = [this](bool on) { bossKeySwitches.push_back(on); };
    args.setSchedule = [this](const options::Schedule& schedule) { schedules.push_back(schedule); };
    window_ = std::make_unique<options::Frmoption>(std::move(args));
    EXPECT_TRUE(window_->Load(nullptr));
    return *window_;
  }

  // These helpers act on the window from the most recent Open(), so they must be called after it.
  HWND Control(Ctl control) const { return window_->Control(control); }
  bool Checked(Ctl box) const {
    return SendMessageA(Control(box), BM_GETCHECK, 0, 0) == BST_CHECKED;
  }
  // BM_CLICK behaves like a user click on the button, so the control's click handling runs,
  // including OK's and Cancel's.
  void Click(Ctl control) { SendMessageA(Control(control), BM_CLICK, 0, 0); }
  std::string Text(Ctl control) const { return platform::GetText(Control(control)); }
  void SetText(Ctl control, const std::string& text) {
    SetWindowTextA(Control(control), text.c_str());
  }

  const testing_support::ScratchFolder& folder() const { return folder_; }

  // Every value passed to switchBossKey, in order. An empty vector means the boss key was never
  // switched.
  std::vector<bool> bossKeySwitches;
  // Every schedule handed on by OK. Cancel and closing the window are expected to leave it empty.
  std::vector<options::Schedule> schedules;

 private:
  testing_support::ScratchFolder folder_;
  SavedValues saved_;
  std::unique_ptr<options::Frmoption> window_;
};

// Sunday first, matching the character positions of CleanDays: "0100011" ticks Monday, Friday and
// Saturday.
const Ctl kDayBoxes[] = {Ctl::chkSunday,   Ctl::chkMonday, Ctl::chkTuesday, Ctl::chkWednesday,
                         Ctl::chkThursday, Ctl::chkFriday, Ctl::chkSaturday};

// Checks the window caption, the three tab labels read back through TCM_GETITEMA, every listed
// control caption, the half-hour list and which tab page is visible.
TEST_F(FrmoptionTest, ShowsItsTabsCaptionsAndTheFortyEightTimes) {
  options::Frmoption& window = Open();
  EXPECT_EQ(platform::GetText(window.hwnd()), "Options");
  const HWND tab = Control(Ctl::SSTab1);
  // ASSERT ends the test here if the count differs, before the loop asks for tabs that may not
  // exist.
  ASSERT_EQ(SendMessageA(tab, TCM_GETITEMCOUNT, 0, 0), 3);
  const char* tabs[] = {"General", "Schedule", "Homepage"};
  for (int i = 0; i < 3; ++i) {
    char text[64] = {};
    TCITEMA item{};
    item.mask = TCIF_TEXT;
    item.pszText = text;
    item.cchTextMax = sizeof(text);
    SendMessageA(tab, TCM_GETITEMA, i, reinterpret_cast<LPARAM>(&item));
    EXPECT_STREQ(text, tabs[i]);
  }

  const std::pair<Ctl, const char*> captions[] = {
      {Ctl::Check2, "Load Murvane on Windows Start Up"},
      {Ctl::Check3, "Automatically check for new versions"},
      {Ctl::Check4, "Exit after cleaning"},
      {Ctl::Check6, "Enable Securely Cleaning"},
      {Ctl::Check1, "Enable Boss Key"},
      {Ctl::SkinLabel7, "Start clean at"},
      {Ctl::chkSunday, "Sunday"},
      {Ctl::chkSaturday, "Saturday"},
      {Ctl::chkDaily, "Run daily"},
      {Ctl::SkinLabel1, "Run Cleaning at"},
      {Ctl::Check7, "Windows Startup"},
      {Ctl::Check8, "Windows Shutdown"},
      {Ctl::SkinLabel3, "Reset HomePage To"},
      {Ctl::SkinLabel4, "Window Title"},
      {Ctl::Command1, "OK"},
      {Ctl::Command2, "Cancel"},
  };
  for (const auto& [control, caption] : captions) {
    SCOPED_TRACE(caption);
    EXPECT_EQ(Text(control), caption);
  }
  // rfind with position 0 matches only at the start, so this checks only how the label begins.
  EXPECT_EQ(Text(Ctl::SkinLabel2).rfind("If this is checked,you can press the Hotkey", 0), 0u);

  // One entry per half hour, with no leading zero on the hour. Index i is i/2 hours and 30*(i%2)
  // minutes, so 19 gives 9:30 and 47 gives 23:30.
  const HWND time = Control(Ctl::cmbStartTime);
  ASSERT_EQ(SendMessageA(time, CB_GETCOUNT, 0, 0), 48);
  auto entry = [time](int index) {
    char text[16] = {};
    SendMessageA(time, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text));
    return std::string(text);
  };
  EXPECT_EQ(entry(0), "0:00");
  EXPECT_EQ(entry(1), "0:30");
  EXPECT_EQ(entry(2), "1:00");
  EXPECT_EQ(entry(19), "9:30");
  EXPECT_EQ(entry(20), "10:00");
  EXPECT_EQ(entry(47), "23:30");

  // Only the first tab's page shows; a tab click swaps the pages.
  EXPECT_TRUE(GetWindowLongPtrA(window.Page(0), GWL_STYLE) & WS_VISIBLE);
  EXPECT_FALSE(GetWindowLongPtrA(window.Page(1), GWL_STYLE) & WS_VISIBLE);
  // The WS_VISIBLE bit in each page's own style is tested, which does not depend on whether the
  // options window itself is on screen.
  window.SelectTab(2);
  EXPECT_FALSE(GetWindowLongPtrA(window.Page(0), GWL_STYLE) & WS_VISIBLE);
  EXPECT_TRUE(GetWindowLongPtrA(window.Page(2), GWL_STYLE) & WS_VISIBLE);
}

// The start page shown comes from the per-user browser key, and a deleted window title shows as
// empty.
TEST_F(FrmoptionTest, LoadShowsTheStoredOptionsAndHomePage) {
  Write({HKEY_CURRENT_USER, "Software\\Microsoft\\Internet Explorer\\Main", options::kStartPage},
        std::string("http://start.example/"));
  Write({HKEY_CURRENT_USER, "Software\\Microsoft\\Internet Explorer\\Main", options::kWindowTitle},
        std::nullopt);
  // The flag texts test how a stored value is read. As the expected boxes show, "01" for the boss
  // key and "1.0" for shutdown tick their boxes, while "yes" for securely leaves its box clear.
  WriteSettings(
      "[Options]\r\nbosskey=01\r\nstartup=1\r\nautoclean=0\r\nexit=1\r\nsecurely=yes\r\n"
      "WindowsStartup=1\r\nWindowsShutdown=1.0\r\nCleanDays=0100011\r\nCleanTime=8:30\r\n");
  Open();
  EXPECT_EQ(Text(Ctl::Text1), "http://start.example/");
  EXPECT_EQ(Text(Ctl::Text2), "");  // a value that cannot be read shows empty
  // Run daily stays clear even when days are stored, because it is not read from the file.
  const std::pair<Ctl, bool> boxes[] = {
      {Ctl::Check1, true},  {Ctl::Check2, true}, {Ctl::Check3, false}, {Ctl::Check4, true},
      {Ctl::Check6, false}, {Ctl::Check7, true}, {Ctl::Check8, true},  {Ctl::chkDaily, false},
  };
  for (const auto& [box, checked] : boxes) {
    SCOPED_TRACE(static_cast<int>(box));
    EXPECT_EQ(Checked(box), checked);
  }
  const bool days[] = {false, true, false, false, false, true, true};
  for (int i = 0; i < 7; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Checked(kDayBoxes[i]), days[i]);
  }
  // The stored CleanTime appears in the combo box as stored.
  EXPECT_EQ(Text(Ctl::cmbStartTime), "8:30");
}

// With no settings file, every box is clear and the time box is empty.
TEST_F(FrmoptionTest, LoadWithoutSettingsShowsNothingCheckedAndNoTime) {
  Open();
  for (Ctl box : {Ctl::Check1, Ctl::Check2, Ctl::Check3, Ctl::Check4, Ctl::Check6, Ctl::Check7,
                  Ctl::Check8, Ctl::chkDaily}) {
    EXPECT_FALSE(Checked(box));
  }
  for (Ctl day : kDayBoxes) EXPECT_FALSE(Checked(day));
  // The missing CleanTime replaces the box's initial "00:00".
  EXPECT_EQ(Text(Ctl::cmbStartTime), "");
}

// For each of the three boss key texts, an unchanged box writes that text back exactly, even when
// it is empty, and never calls the switch callback. Flags missing from the file are written as
// "0". The schedule is handed on once, with one string per day, Sunday first.
TEST_F(FrmoptionTest, OkWithoutChangesRewritesTheSameValuesAndLeavesTheHotKeysAlone) {
  for (const char* bossKey : {"1", "0", ""}) {
    SCOPED_TRACE(bossKey);
    WriteSettings(std::string("[Options]\r\nbosskey=") + bossKey +
                  "\r\nexit=1\r\nCleanDays=1000001\r\nCleanTime=23:30\r\n");
    // The vectors outlive each Open(), so they are cleared for each case.
    bossKeySwitches.clear();
    schedules.clear();
    Open();
    Click(Ctl::Command1);
    EXPECT_TRUE(bossKeySwitches.empty());
    EXPECT_EQ(Option("bosskey"), bossKey);
    EXPECT_EQ(Option("exit"), "1");
    EXPECT_EQ(Option("startup"), "0");
    EXPECT_EQ(Option("autoclean"), "0");
    EXPECT_EQ(Option("securely"), "0");
    EXPECT_EQ(Option("WindowsStartup"), "0");
    EXPECT_EQ(Option("WindowsShutdown"), "0");
    EXPECT_EQ(Option("CleanDays"), "1000001");
    EXPECT_EQ(Option("CleanTime"), "23:30");
    ASSERT_EQ(schedules.size(), 1u);
    EXPECT_EQ(schedules[0].days, (std::array<std::string, 7>{"1", "0", "0", "0", "0", "0", "1"}));
    EXPECT_EQ(schedules[0].time, "23:30");
  }
}

// stored is the file's bosskey text, click says whether the box is clicked before OK, switches
// lists the expected callback calls, and written is the stored text after OK.
TEST_F(FrmoptionTest, TickingOrUntickingTheBossKeySwitchesItAtOnce) {
  struct Case {
    const char* stored;
    bool click;
    std::vector<bool> switches;
    const char* written;
  };
  // A click on a clear box ("" or "0") switches the key on and writes "1". A click on a ticked box
  // ("1" or "01") switches it off and writes "0". With no click, the stored "1" stays and nothing
  // is called.
  const Case cases[] = {
      {"", true, {true}, "1"},    {"0", true, {true}, "1"}, {"1", true, {false}, "0"},
      {"01", true, {false}, "0"}, {"1", false, {}, "1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("stored \"") + c.stored + "\", click " + (c.click ? "yes" : "no"));
    WriteSettings(std::string("[Options]\r\nbosskey=") + c.stored + "\r\n");
    bossKeySwitches.clear();
    Open();
    if (c.click) Click(Ctl::Check1);
    Click(Ctl::Command1);
    EXPECT_EQ(bossKeySwitches, c.switches);
    EXPECT_EQ(Option("bosskey"), c.written);
  }
}

TEST_F(FrmoptionTest, StartUpWritesThePerUserRunValueAndUntickingDeletesItEverywhere) {
  // The run value is the quoted path of the executable in the program folder, followed by " min".
  const std::string expected = "\"" + folder().path() + "\\murvane.exe\" min";
  Open();
  Click(Ctl::Check2);
  Click(Ctl::Command1);
  EXPECT_EQ(Option("startup"), "1");
  EXPECT_EQ(Read(kUserRun), expected);
  // The machine key, which a user without rights cannot write, is not used.
  EXPECT_EQ(Read(kMachineRun), std::nullopt);

  // An older version's machine value goes too, where the user may delete it.
  Write(kMachineRun, expected);
  // The box shows ticked while a run value exists. Unticking it and pressing OK is expected to
  // delete both the per-user value and the per-machine value.
  Open();
  EXPECT_TRUE(Checked(Ctl::Check2));
  Click(Ctl::Check2);
  Click(Ctl::Command1);
  EXPECT_EQ(Option("startup"), "0");
  EXPECT_EQ(Read(kUserRun), std::nullopt);
  EXPECT_EQ(Read(kMachineRun), std::nullopt);

  // Unticked with no value anywhere: nothing to delete, no harm done.
  Open();
  Click(Ctl::Command1);
  EXPECT_EQ(Option("startup"), "0");
  EXPECT_EQ(Read(kUserRun), std::nullopt);
}

// Typed text is stored verbatim under all six values, and an empty box is stored as a single
// space.
TEST_F(FrmoptionTest, HomePageGoesUnderAllThreeKeysAndEmptyBoxesAsASingleSpace) {
  struct Case {
    const char* startPage;
    const char* windowTitle;
    const char* storedStartPage;
    const char* storedWindowTitle;
  };
  const Case cases[] = {
      {"http://home.example/", "My Browser", "http://home.example/", "My Browser"},
      {"", "", " ", " "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.storedStartPage);
    Open();
    SetText(Ctl::Text1, c.startPage);
    SetText(Ctl::Text2, c.windowTitle);
    Click(Ctl::Command1);
    // Each of the six values is compared with the case's start page or its window title, chosen by
    // value name.
    for (const RegistryValue& value : HomePageValues()) {
      SCOPED_TRACE(value.key + "\\" + value.value);
      EXPECT_EQ(Read(value),
                value.value == options::kStartPage ? c.storedStartPage : c.storedWindowTitle);
    }
  }
}

// Run daily ticks or clears all seven day boxes, and OK stores the days, never the Run daily box
// itself.
TEST_F(FrmoptionTest, RunDailyTicksAndClearsEveryDayAndIsNotStored) {
  WriteSettings("[Options]\r\nCleanDays=0010000\r\n");
  Open();
  // Only Tuesday was stored ("0010000"). Ticking Run daily ticks every day box, and OK stores
  // "1111111".
  Click(Ctl::chkDaily);
  for (Ctl day : kDayBoxes) EXPECT_TRUE(Checked(day));
  Click(Ctl::Command1);
  EXPECT_EQ(Option("CleanDays"), "1111111");
  ASSERT_EQ(schedules.size(), 1u);
  EXPECT_EQ(schedules[0].days, (std::array<std::string, 7>{"1", "1", "1", "1", "1", "1", "1"}));

  Open();
  EXPECT_FALSE(Checked(Ctl::chkDaily));  // unticked again at the next opening
  // Two clicks tick and then untick Run daily. Unticking clears all seven days, even though each
  // was stored as "1".
  Click(Ctl::chkDaily);
  Click(Ctl::chkDaily);
  for (Ctl day : kDayBoxes) EXPECT_FALSE(Checked(day));
  Click(Ctl::Command1);
  EXPECT_EQ(Option("CleanDays"), "0000000");
}

// Each clicked box is stored as "1", and Monday plus Friday give "0100010". The time is stored and
// handed on as typed, even text that is not a time.
TEST_F(FrmoptionTest, OkStoresEveryBoxAndTheTimeAsTyped) {
  Open();
  for (Ctl box : {Ctl::Check3, Ctl::Check4, Ctl::Check6, Ctl::Check7, Ctl::Check8, Ctl::chkMonday,
                  Ctl::chkFriday}) {
    Click(box);
  }
  SetText(Ctl::cmbStartTime, "half past eight");
  Click(Ctl::Command1);
  const std::pair<const char*, const char*> stored[] = {
      {"autoclean", "1"},
      {"exit", "1"},
      {"securely", "1"},
      {"WindowsStartup", "1"},
      {"WindowsShutdown", "1"},
      {"CleanDays", "0100010"},
      {"CleanTime", "half past eight"},
  };
  for (const auto& [key, value] : stored) {
    SCOPED_TRACE(key);
    EXPECT_EQ(Option(key), value);
  }
  ASSERT_EQ(schedules.size(), 1u);
  EXPECT_EQ(schedules[0].time, "half past eight");
}

// For Cancel and for WM_CLOSE alike, the window is expected to be destroyed, so hwnd() is null,
// and saved() to be false. After both, the file is byte for byte as before, no callback ran and no
// run value exists.
TEST_F(FrmoptionTest, CancelAndTheCloseButtonChangeNothing) {
  WriteSettings("[Options]\r\nexit=0\r\n");
  const std::string before = testing_support::ReadFile(SettingsFile());
  for (const bool byCloseButton : {false, true}) {
    SCOPED_TRACE(byCloseButton ? "close button" : "Cancel");
    options::Frmoption& window = Open();
    Click(Ctl::Check1);
    Click(Ctl::Check2);
    Click(Ctl::Check4);
    SetText(Ctl::Text1, "http://other.example/");
    if (byCloseButton) {
      SendMessageA(window.hwnd(), WM_CLOSE, 0, 0);
    } else {
      Click(Ctl::Command2);
    }
    EXPECT_EQ(window.hwnd(), nullptr);
    EXPECT_FALSE(window.saved());
  }
  EXPECT_EQ(testing_support::ReadFile(SettingsFile()), before);
  EXPECT_TRUE(bossKeySwitches.empty());
  EXPECT_TRUE(schedules.empty());
  EXPECT_EQ(Read(kUserRun), std::nullopt);
  // The check also passes when the start page value is absent; it only requires that the typed
  // address was not stored.
  EXPECT_NE(Read({HKEY_CURRENT_USER, "Software\\Microsoft\\Internet Explorer\\Main",
                  options::kStartPage}),
            "http://other.example/");
}

}  // namespace
