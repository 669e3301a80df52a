// What a pass counts and when it stops: its totals hold exactly the files,
// bytes, registry keys and values that went (an analysis: that would go),
// row by row; a Cancel stops it at the next file, leaves the later rows
// unrun, and reports and records what was done.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include "engine/cleaning_pass.h"
#include "primitives/allerase.h"
#include "primitives/inifun.h"
#include "support/recording_view.h"
#include "support/scratch.h"

namespace {

using testing_support::Exists;
using testing_support::RecordingView;
using testing_support::ScratchFolder;
using testing_support::ScratchKey;
using testing_support::WriteFile;

// Keeps every finished row's figures.
class RowsView : public RecordingView {
 public:
  void RowFinished(const engine::RowResult& row) override { finished.push_back(row); }
  std::vector<engine::RowResult> finished;
};

void SetValue(const std::string& subkey, const std::string& name) {
  RegSetKeyValueA(HKEY_CURRENT_USER, subkey.c_str(), name.c_str(), REG_SZ, "x", 2);
}

bool KeyExists(const std::string& subkey) {
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, subkey.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) {
    return false;
  }
  RegCloseKey(key);
  return true;
}

class HonestTotalsTest : public ::testing::Test {
 protected:
  // Points the program, roaming, local and documents folders into the two scratch folders. It also
  // seeds regnum and filesize in prisd.dat with non-zero figures, so the first test can see a pass
  // overwrite them with 0.
  HonestTotalsTest() {
    environment.programFolder = program.path();
    environment.roaming = profile / "Roaming";
    environment.local = profile / "Local";
    environment.officeProduct = [] { return std::string("NoOffice"); };
    // A no-op, so no pass in these tests clears a real URL history.
    environment.clearUrlHistory = [] {};
    // Captures this because profile is a member, and members are already constructed when this
    // body runs.
    environment.documentsFolder = [this] { return profile / "Documents"; };
    // Every track of the catalogue off: only what a case selects runs.
    WriteFile(program / "prisd.dat", "[Options]\r\nregnum=77\r\nfilesize=88\r\n");
  }
  // Writes an enabled plug-in file under plus-in whose appname is the given name, followed by the
  // caller's own sections. The cancel test looks for a row by that name.
  void Plugin(const std::string& name, const std::string& lines) const {
    WriteFile(program / ("plus-in\\" + name + ".ppe"),
              "[name]\r\nappname=" + name + "\r\n[swich]\r\non=1\r\n" + lines);
  }
  // Turns one track on by writing 1 under its section and key in prisd.dat. That is the same file
  // whose Options section later holds the recorded totals.
  void Select(const char* section, const char* key) const {
    Inifun::WriteIniValue(program / "prisd.dat", section, key, "1");
  }
  // Reads back an option a pass records. An empty string means the option was never written.
  std::string Option(const char* key) const {
    return Inifun::ReadIniValue(program / "prisd.dat", "Options", key);
  }
  // With cancel left null the pass gets no flag to watch. With preview set, CleanNow runs an
  // analysis instead of a pass.
  engine::PassOutcome Run(RowsView& view, bool preview,
                          const std::atomic<bool>* cancel = nullptr) const {
    engine::PassRequest request;
    request.preview = preview;
    request.cancel = cancel;
    return engine::CleanNow(environment, view, request);
  }

  ScratchFolder program;
  ScratchFolder profile;
  ScratchKey key;
  engine::PassEnvironment environment;
};

// Selects tracks, a custom entry and a plug-in that all find nothing. Every figure must then be
// zero: the totals, the report, the recorded regnum and filesize (seeded 77 and 88), the one
// statistics entry and each finished row.
TEST_F(HonestTotalsTest, AnEmptyProfileCountsNothingInTheReportTheStatisticsAndThePopup) {
  // Tracks that used to add fixed credits whatever they found, a registry
  // track whose key is absent, and an empty plug-in.
  for (const auto& [section, key] :
       std::vector<std::pair<const char*, const char*>>{{"MSN", "Location"},
                                                        {"MSN", "cache"},
                                                        {"AOL", "Address"},
                                                        {"EXPLORER", "index"},
                                                        {"Custom", "Custom"}}) {
    Select(section, key);
  }
  // A custom entry naming a file that is never created.
  WriteFile(program / "cusd.dat", profile / "absent.txt\tFile\r\n");
  // The plug-in's only line names a subkey under the scratch key that is never created.
  Plugin("Empty", "[regtree]\r\n1=-2147483647," + key.subkey() + "\\Absent\r\n");
  RowsView view;
  const engine::PassOutcome outcome = Run(view, false);
  EXPECT_EQ(outcome.totals.registry, 0);
  EXPECT_EQ(outcome.totals.bytes, 0);
  EXPECT_EQ(outcome.reportText,
            "Task complete Successfully! Cleaned Registry Keys: 0 Released HD Space:0.00MB");
  EXPECT_EQ(Option("regnum"), "0");
  EXPECT_EQ(Option("filesize"), "0");
  ASSERT_EQ(view.statistics.size(), 1u);
  EXPECT_EQ(view.statistics[0].sizeText, "0.00");
  for (const engine::RowResult& row : view.finished) {
    SCOPED_TRACE(row.caption);
    EXPECT_EQ(row.files, 0u);
    EXPECT_EQ(row.bytes, 0);
    EXPECT_EQ(row.registry, 0);
  }

  // A second, real pass with notifyOnFinish set. Its single report carries its own opening text,
  // and its figures are zero as well, since nothing was there to erase.
  RowsView tray;
  engine::PassRequest request;
  request.notifyOnFinish = true;
  engine::CleanNow(environment, tray, request);
  ASSERT_EQ(tray.reports.size(), 1u);
  EXPECT_EQ(tray.reports[0].text,
            "Murvane Clean is done! Cleaned Registry Keys: 0 Released HD Space:0.00MB");
}

// One fixture per kind of row: what the analysis lists must be what the pass
// then erases and counts, exactly, and a second pass finds nothing.
TEST_F(HonestTotalsTest, AnalysisAndPassCountExactlyTheKnownBytesKeysAndValues) {
  // Each case builds the material of one row and states exactly how many files, bytes and registry
  // items it holds.
  struct Case {
    const char* name;
    std::function<void()> build;
    unsigned long long files;
    double bytes;
    double registry;
  };
  const std::string tree = key.subkey() + "\\Tree";
  const std::vector<Case> cases = {
      {"plug-in files",
       [&] {
         // Only the two .log files match the plug-in's extension: 100 + 23 = 123 bytes in 2 files.
         // keep.txt stays, and the end of the test checks it.
         WriteFile(profile / "Roaming\\Vendor\\a.log", std::string(100, 'a'));
         WriteFile(profile / "Roaming\\Vendor\\b.log", std::string(23, 'b'));
         WriteFile(profile / "Roaming\\Vendor\\keep.txt", "kept");
         Plugin("Files", "[fileext]\r\n1=appdata,\\Vendor,log\r\n");
       },
       2, 123, 0},
      {"plug-in registry tree and value",
       [&] {
         // The tree: 2 keys and 3 values; the value line: 1 value.
         SetValue(tree, "One");
         // With the single Gone value this makes 2 + 3 + 1 = 6 registry items. Kept is not named,
         // so the Values key survives, which the end of the test checks.
         SetValue(tree, "Two");
         SetValue(tree + "\\Sub", "Three");
         SetValue(key.subkey() + "\\Values", "Gone");
         SetValue(key.subkey() + "\\Values", "Kept");
         Plugin("Registry", "[regtree]\r\n1=-2147483647," + tree + "\r\n[reg]\r\n1=-2147483647," +
                                key.subkey() + "\\Values,Gone\r\n");
       },
       0, 0, 6},
      {"custom items",
       [&] {
         // one.txt is listed by itself, and the Folder entry takes everything under it, Deeper
         // included: 1000 + 50 + 7 = 1057 bytes in 3 files.
         WriteFile(profile / "Custom\\one.txt", std::string(1000, '1'));
         WriteFile(profile / "Custom\\Folder\\two.txt", std::string(50, '2'));
         WriteFile(profile / "Custom\\Folder\\Deeper\\three.txt", std::string(7, '3'));
         WriteFile(program / "cusd.dat", profile / "Custom\\one.txt\tFile\r\n" +
                                             profile / "Custom\\Folder\tFolder\r\n");
         Select("Custom", "Custom");
       },
       3, 1057, 0},
      {"a track's registry key",
       [&] {
         // "MSN Explorer Address Bar History": one key with two values.
         SetValue("Software\\Microsoft\\MSN6\\Users", "A");
         // 1 key + 2 values = 3 registry items and no files.
         SetValue("Software\\Microsoft\\MSN6\\Users", "B");
         Select("MSN", "Location");
       },
       0, 0, 3},
  };
  // Each case runs three times on the same material: analysis, pass, then analysis again. The last
  // run shows the pass took all that the analysis listed.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Emptying prisd.dat turns every track off and clears regnum, and removing plus-in drops the
    // previous case's plug-in. That leaves outcome.rows with only this case's row; the cusd.dat
    // left by the custom case is not read while its track is off.
    WriteFile(program / "prisd.dat", "");
    testing_support::RemoveTree(program / "plus-in");
    c.build();

    RowsView analysis;
    const engine::PassOutcome would = Run(analysis, true);
    EXPECT_EQ(would.totals.bytes, c.bytes);
    EXPECT_EQ(would.totals.registry, c.registry);
    ASSERT_EQ(would.rows.size(), 1u);
    EXPECT_EQ(would.rows[0].status, "Would clean");
    EXPECT_EQ(would.rows[0].files, c.files);
    // The analysis's last view row carries the closing text built from the analysis's own totals.
    EXPECT_EQ(analysis.rows.back().caption,
              engine::AnalysisClosingText(would.totals, /*cancelled=*/false));
    EXPECT_TRUE(analysis.reports.empty());
    EXPECT_EQ(Option("regnum"), "");  // an analysis records nothing

    RowsView pass;
    const engine::PassOutcome did = Run(pass, false);
    EXPECT_EQ(did.totals.bytes, c.bytes);
    EXPECT_EQ(did.totals.registry, c.registry);
    ASSERT_EQ(did.rows.size(), 1u);
    EXPECT_EQ(did.rows[0].status, "Done");
    EXPECT_EQ(did.rows[0].files, c.files);
    EXPECT_EQ(did.rows[0].bytes, c.bytes);
    EXPECT_EQ(did.rows[0].registry, c.registry);
    // The pass stores its byte and registry totals as text in the options, unlike the analysis
    // above.
    EXPECT_EQ(Option("filesize"), engine::CountText(c.bytes));
    EXPECT_EQ(Option("regnum"), engine::CountText(c.registry));

    RowsView again;
    const engine::PassOutcome nothing = Run(again, true);
    EXPECT_EQ(nothing.totals.bytes, 0);
    EXPECT_EQ(nothing.totals.registry, 0);
    ASSERT_EQ(nothing.rows.size(), 1u);
    EXPECT_EQ(nothing.rows[0].status, "Nothing to clean");
  }
  // After all four cases: the unmatched file, the erased tree and the key that kept its Kept
  // value.
  EXPECT_TRUE(Exists(profile / "Roaming\\Vendor\\keep.txt"));
  EXPECT_FALSE(KeyExists(tree));
  EXPECT_TRUE(KeyExists(key.subkey() + "\\Values"));
}

TEST_F(HonestTotalsTest, AFileThatCannotBeDeletedIsNotCounted) {
  WriteFile(profile / "Roaming\\Locked\\held.log", std::string(40, 'h'));
  WriteFile(profile / "Roaming\\Locked\\free.log", std::string(2, 'f'));
  Plugin("Locked", "[fileext]\r\n1=appdata,\\Locked,log\r\n");
  const std::string held = profile / "Roaming\\Locked\\held.log";
  // Only read sharing is granted, so Windows cannot delete held.log while this handle is open.
  // Only free.log's 2 bytes and 1 file may then be counted.
  const HANDLE open = CreateFileA(held.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                  OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(open, INVALID_HANDLE_VALUE);
  RowsView view;
  const engine::PassOutcome outcome = Run(view, false);
  // Closed only after the pass has returned, so the file is held for the whole pass.
  CloseHandle(open);
  EXPECT_TRUE(Exists(held));
  EXPECT_EQ(outcome.totals.bytes, 2);
  ASSERT_EQ(outcome.rows.size(), 1u);
  EXPECT_EQ(outcome.rows[0].files, 1u);
}

TEST_F(HonestTotalsTest, CancelStopsAPassOfTwentyThousandFilesWithinASecond) {
  // Twenty thousand 5-byte files behind one custom folder entry, and then a plug-in row that would
  // run after it.
  constexpr int kFiles = 20000;
  const std::string many = profile / "Many";
  testing_support::MakeFolders(many);
  for (int i = 0; i < kFiles; ++i) {
    const std::string path = many + "\\f" + std::to_string(i) + ".tmp";
    const HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE) << path;
    DWORD written = 0;
    ::WriteFile(file, "12345", 5, &written, nullptr);
    CloseHandle(file);
  }
  WriteFile(program / "cusd.dat", many + "\tFolder\r\n");
  Select("Custom", "Custom");
  WriteFile(profile / "Later\\later.log", "later");
  // This plug-in gives its base folder as a full path instead of a named folder.
  Plugin("Later", "[fileext]\r\n1=" + profile.path() + ",\\Later,log\r\n");

  std::atomic<bool> cancel{false};
  std::atomic<long long> cancelledAt{0};
  // Polls every 2 ms, for at most 60 seconds, until f0.tmp is gone, then stamps the time and
  // raises the flag. The stamp comes first, so the measured interval covers the pass's whole
  // reaction.
  std::thread canceller([&] {
    // Once the pass is well under way (the first files are gone).
    const std::string first = many + "\\f0.tmp";
    const auto start = std::chrono::steady_clock::now();
    while (Exists(first) && std::chrono::steady_clock::now() - start < std::chrono::seconds(60)) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    cancelledAt = std::chrono::steady_clock::now().time_since_epoch().count();
    cancel = true;
  });
  RowsView view;
  const engine::PassOutcome outcome = Run(view, false, &cancel);
  // Both stamps are steady_clock tick counts, so their difference turns back into a duration
  // below.
  const long long returnedAt = std::chrono::steady_clock::now().time_since_epoch().count();
  canceller.join();

  // Without the flag raised, the timing below would measure nothing.
  ASSERT_TRUE(cancel);
  const auto took = std::chrono::steady_clock::duration(returnedAt - cancelledAt.load());
  EXPECT_LT(took, std::chrono::seconds(1));
  EXPECT_TRUE(outcome.cancelled);

  // The current row says so, the plug-in after it never ran.
  ASSERT_EQ(outcome.rows.size(), 1u);
  EXPECT_EQ(outcome.rows[0].status, "Cancelled");
  EXPECT_EQ(view.rows.front().status, "Cancelled");
  EXPECT_EQ(view.rows.back().caption, "Cancelled");
  EXPECT_EQ(view.FindRow("Later"), nullptr);
  EXPECT_TRUE(Exists(profile / "Later\\later.log"));

  // What is gone is what the totals say, and files were left.
  int left = 0;
  // Survivors show what went. If 3000 files are gone, the row must count 3000 files and the totals
  // 15000 bytes.
  for (int i = 0; i < kFiles; ++i) {
    if (Exists(many + "\\f" + std::to_string(i) + ".tmp")) ++left;
  }
  EXPECT_GT(left, 0);
  EXPECT_EQ(outcome.rows[0].files, static_cast<unsigned long long>(kFiles - left));
  EXPECT_EQ(outcome.totals.bytes, 5.0 * (kFiles - left));
  // The report opens with Cancelled and still carries the bytes that did go, and filesize records
  // them too.
  EXPECT_EQ(outcome.reportText, "Cancelled! Cleaned Registry Keys: 0 Released HD Space:" +
                                    engine::SizeText(outcome.totals.bytes) + "MB");
  ASSERT_EQ(view.reports.size(), 1u);
  EXPECT_EQ(view.reports[0].title, "Cancelled");
  EXPECT_EQ(Option("filesize"), engine::CountText(outcome.totals.bytes));
  // No pass may still be running once CleanNow has returned from a cancel.
  EXPECT_FALSE(engine::IsPassRunning());
}

}  // namespace
