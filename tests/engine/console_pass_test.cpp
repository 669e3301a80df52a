/*
 * Checks the console pass. RunConsolePass reads the selection from prisd.dat in the given folder,
 * runs or previews the selected tracks and writes their lines to the stream. After a real pass it
 * also writes the statistics back into [Options]. ConsolePass is also driven directly as the view,
 * receiving rows, items, statuses and the report in the order a pass sends them, and the exact
 * text it prints is compared. PreviewTotalsLine turns the totals into the preview's last line.
 */
#include "engine/console_pass.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>

#include "engine/cleaning_pass.h"
#include "engine/environment.h"
#include "primitives/inifun.h"
#include "support/scratch.h"

namespace {

using testing_support::ReadFile;
using testing_support::ScratchFolder;
using testing_support::WriteFile;

// getline splits on '\n', and a final newline adds no empty element, so "a\nb\n" gives {"a", "b"};
// a '\r' would stay in its line.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The report's words with whatever totals the tracks found.
const std::regex kReport(
    "Task complete Successfully! Cleaned Registry Keys: ([0-9]+) Released HD "
    "Space:[0-9]+\\.[0-9]{2}MB");

// Selects two tracks, location under [EXPLORER] and recent under [WINDOWS], and leaves history at
// 0. [Options] holds the statistics whose change the tests check.
const char kSettings[] =
    "[EXPLORER]\r\nlocation=1\r\nhistory=0\r\n[WINDOWS]\r\nrecent=1\r\n"
    "[Options]\r\nlastclean=old\r\nregnum=1000\r\nfilesize=5000\r\n";

TEST(ConsolePass, CleanPrintsEachTrackWhenItEndsThenTheReportAndWritesTheStatistics) {
  ScratchFolder folder;
  WriteFile(folder / "prisd.dat", kSettings);
  std::ostringstream out;
  // false asks for a real pass, not a preview.
  EXPECT_EQ(engine::RunConsolePass(folder.path(), out, false), engine::ConsoleResult::Ran);

  const std::vector<std::string> lines = Lines(out.str());
  // One line per selected track, each with a tab and its status, then the report.
  ASSERT_EQ(lines.size(), 3u) << out.str();
  EXPECT_EQ(lines[0], "IE Location Bar History\tDone");
  EXPECT_EQ(lines[1], "Recent Documents History\tDone");
  std::smatch report;
  ASSERT_TRUE(std::regex_match(lines[2], report, kReport)) << lines[2];
  const std::string settings = folder / "prisd.dat";
  // After a pass the stored regnum must equal the count the report printed, and lastclean must no
  // longer be its old value.
  EXPECT_EQ(Inifun::ReadIniValue(settings, "Options", "regnum"), report[1].str());
  EXPECT_NE(Inifun::ReadIniValue(settings, "Options", "lastclean"), "old");
}

// Neither a pass nor a preview runs without a selected track, so a script
// learns it chose nothing instead of reading a success; the statistics keep
// the last real pass. Values the pass does not read as selected count as
// nothing; a Maxthon track reads any form of 1.
TEST(ConsolePass, NothingSelectedRunsNothingAndKeepsTheStatistics) {
  struct Case {
    const char* settings;
    bool selected;
  };
  // Section and key names match regardless of case, as the fourth case shows. exit and bosskey
  // under [Options] are not tracks, so they select nothing.
  const Case cases[] = {
      {"", false},
      {"[EXPLORER]\r\nlocation=0\r\n[WINDOWS]\r\nrecent=01\r\nrun=yes\r\n", false},
      {"[Options]\r\nexit=1\r\nbosskey=1\r\n", false},
      {"[explorer]\r\nLOCATION=1\r\n", true},
      {"[Maxthon]\r\nkeywords=1.0\r\n", true},
      {"[Custom]\r\nCustom=1\r\n", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.settings);
    ScratchFolder folder;
    // The statistics follow the case's lines, so a pass that did run would show in the file
    // through lastclean and regnum.
    const std::string statistics = "[Options]\r\nlastclean=old\r\nregnum=7\r\n";
    WriteFile(folder / "prisd.dat", std::string(c.settings) + statistics);
    const std::string before = ReadFile(folder / "prisd.dat");
    EXPECT_EQ(engine::AnythingSelected(engine::LoadPassEnvironment(folder.path())), c.selected);
    // Selected cases go no further, since running them would clean for real.
    if (c.selected) continue;
    for (const bool preview : {false, true}) {
      std::ostringstream out;
      EXPECT_EQ(engine::RunConsolePass(folder.path(), out, preview),
                engine::ConsoleResult::NothingSelected);
      EXPECT_EQ(out.str(), "");
      EXPECT_EQ(ReadFile(folder / "prisd.dat"), before);
    }
  }
}

TEST(ConsolePass, ExitAfterCleaningStopsBeforeStatisticsAndReport) {
  ScratchFolder folder;
  // Appended after the last [Options] key, so exit=1 lands in that section.
  WriteFile(folder / "prisd.dat", std::string(kSettings) + "exit=1\r\n");
  const std::string before = ReadFile(folder / "prisd.dat");
  std::ostringstream out;
  EXPECT_EQ(engine::RunConsolePass(folder.path(), out, false), engine::ConsoleResult::Ran);
  EXPECT_EQ(out.str(), "IE Location Bar History\tDone\nRecent Documents History\tDone\n");
  // The file is byte for byte unchanged, so with exit set neither lastclean nor regnum was
  // written.
  EXPECT_EQ(ReadFile(folder / "prisd.dat"), before);
}

TEST(ConsolePass, PreviewListsTracksAndTotalsAndChangesNoSettings) {
  ScratchFolder folder;
  WriteFile(folder / "prisd.dat", std::string(kSettings) + "exit=1\r\n");
  const std::string before = ReadFile(folder / "prisd.dat");
  std::ostringstream out;
  EXPECT_EQ(engine::RunConsolePass(folder.path(), out, true), engine::ConsoleResult::Ran);

  // Each selected track's caption, the items under it, then the totals in
  // words that claim nothing was cleaned; the exit option does not apply to a
  // preview.
  std::vector<std::string> headings;
  for (const std::string& line : Lines(out.str())) {
    // Lines starting with two spaces are the items under a track; what remains are the captions
    // and the totals line.
    if (line.rfind("  ", 0) == 0) continue;
    headings.push_back(line);
  }
  ASSERT_EQ(headings.size(), 3u) << out.str();
  EXPECT_EQ(headings[0], "IE Location Bar History");
  EXPECT_EQ(headings[1], "Recent Documents History");
  EXPECT_TRUE(std::regex_match(
      headings[2],
      std::regex("Preview: would clean [0-9]+ registry entries and release [0-9]+\\.[0-9]{2} MB")))
      << headings[2];
  EXPECT_EQ(out.str().find("Task complete"), std::string::npos) << out.str();
  EXPECT_EQ(ReadFile(folder / "prisd.dat"), before);
}

// In preview mode AddRow prints only the caption, and each item becomes an indented line named by
// its kind. Byte counts appear only for files and folders, with "byte" for one. A Done status, the
// final row and the report print nothing.
TEST(ConsolePass, PreviewPrintsItemsIndentedUnderTheirTrack) {
  std::ostringstream out;
  engine::ConsolePass view(out, true);
  view.AddRow("Windows Temp", "Cleaning Windows Temp ......");
  view.OnItem({allerase::ItemKind::File, L"C:\\users\\u\\Temp\\a.tmp", 1234, {}});
  view.OnItem({allerase::ItemKind::Folder, L"C:\\users\\u\\Temp\\cache", 0, {}});
  view.OnItem({allerase::ItemKind::File, L"C:\\users\\u\\Temp\\b.tmp", 1, {}});
  view.OnItem({allerase::ItemKind::RegistryTree, L"HKEY_CURRENT_USER\\Software\\X", 0, {}});
  view.OnItem({allerase::ItemKind::RegistryValue, L"HKEY_CURRENT_USER\\Software\\Y\\url1", 0, {}});
  view.OnItem({allerase::ItemKind::Action, L"Empty the recycle bin", 0, {}});
  view.SetRowStatus("Done");
  view.AddRow(engine::kTaskComplete, "");
  view.Report({false, "Task Complete",
               "Task complete Successfully! Cleaned Registry Keys: 6 "
               "Released HD Space:0.00MB",
               ""});
  EXPECT_EQ(out.str(),
            "Windows Temp\n"
            "  file: C:\\users\\u\\Temp\\a.tmp (1234 bytes)\n"
            "  folder: C:\\users\\u\\Temp\\cache (0 bytes)\n"
            "  file: C:\\users\\u\\Temp\\b.tmp (1 byte)\n"
            "  registry key with its subkeys: HKEY_CURRENT_USER\\Software\\X\n"
            "  registry value: HKEY_CURRENT_USER\\Software\\Y\\url1\n"
            "  action: Empty the recycle bin\n");
}

// A track that fails shows the same row in a preview as in a pass, and a
// refusal of the protected-path rule names its reason.
TEST(ConsolePass, PreviewRowsShowAFailureAndRefusalsTheirReason) {
  std::ostringstream out;
  engine::ConsolePass view(out, true);
  view.AddRow("Custom Item", "Cleaning Custom Item ......");
  // A failure status, unlike Done, is printed after a tab on the caption line.
  view.SetRowStatus("Fail, Can't find file!");
  view.AddRow("Plug-in", "Cleaning Plug-in");
  view.OnItem({allerase::ItemKind::Refused, L"C:\\Windows\\System32", 0, "system folder"});
  view.SetRowStatus("Done");
  view.AddRow(engine::kTaskComplete, "");
  EXPECT_EQ(out.str(),
            "Custom Item\tFail, Can't find file!\n"
            "Plug-in\n"
            "  refused: C:\\Windows\\System32 (system folder)\n");
}

TEST(ConsolePass, PreviewTotalsLineCountsEntriesAndMegabytes) {
  // A megabyte here is 1048576 bytes, rounded to two places. For example, 50000 bytes is 0.0477
  // MB, shown as 0.05, and 1572864 is 1.5 times 1048576, shown as 1.50. One entry takes the
  // singular.
  const std::pair<engine::PassTotals, const char*> cases[] = {
      {{0, 0}, "Preview: would clean 0 registry entries and release 0.00 MB"},
      {{1, 50000}, "Preview: would clean 1 registry entry and release 0.05 MB"},
      {{42, 3 * 1048576.0}, "Preview: would clean 42 registry entries and release 3.00 MB"},
      {{149, 1572864}, "Preview: would clean 149 registry entries and release 1.50 MB"},
  };
  for (const auto& [totals, line] : cases) {
    SCOPED_TRACE(line);
    EXPECT_EQ(engine::PreviewTotalsLine(totals), line);
  }
}

}  // namespace
