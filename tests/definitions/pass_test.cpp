// Definitions in a cleaning pass: selected and detected entries run after
// the plug-ins, each with its row, their counts in the totals; the console's
// preview lists their items and names what the rules refused.
#include <gtest/gtest.h>

#include <shlobj.h>

#include <sstream>

#include "catalogue/catalogue.h"
#include "definitions/apps_selection.h"
#include "engine/cleaning_pass.h"
#include "engine/console_pass.h"
#include "engine/environment.h"
#include "platform/text.h"
#include "support/recording_view.h"
#include "support/scratch.h"

namespace {

using testing_support::Exists;
using testing_support::RecordingView;
using testing_support::ScratchFolder;
using testing_support::WriteFile;

std::string RoamingFolder() {
  PWSTR path = nullptr;
  SHGetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, &path);
  const std::string folder = path ? platform::Narrow(path) : std::string();
  CoTaskMemFree(path);
  return folder;
}

class DefinitionsPass : public ::testing::Test {
 protected:
  void SetUp() override {
    name = "MurvaneDefinitionsPass-" + std::to_string(GetCurrentProcessId());
    folder = RoamingFolder() + "\\" + name;
    WriteFile(folder + "\\a.tmp", "12345");
    WriteFile(folder + "\\b.tmp", "123");
    WriteFile(folder + "\\keep.txt", "kept");
    WriteFile(program / "winapp2.ini",
              "[Scratch App *]\nDetectFile=%AppData%\\" + name + "\n" +
              "FileKey1=%AppData%\\" + name + "|*.tmp\n" +
              "FileKey2=%UserProfile%|*.*|RECURSE\n"
              "\n[Unselected App *]\nFileKey1=%AppData%\\" + name + "|keep.txt\n"
              "\n[Missing App *]\nDetectFile=%AppData%\\" + name + "-none\n"
              "FileKey1=%AppData%\\" + name + "|keep.txt\n");
    settings = catalogue::SettingsFile(program.path());
    ASSERT_TRUE(definitions::WriteAppsSelection(settings, {"Scratch App", "Missing App"}, true));
    ASSERT_TRUE(definitions::WriteAppsSelection(settings, {"Unselected App"}, false));
  }
  void TearDown() override { testing_support::RemoveTree(folder); }

  ScratchFolder program;
  std::string name;
  std::string folder;
  std::string settings;
};

TEST_F(DefinitionsPass, PreviewThenCleanRunsSelectedDetectedEntries) {
  std::ostringstream preview;
  ASSERT_EQ(engine::RunConsolePass(program.path(), preview, true), engine::ConsoleResult::Ran);
  const std::string text = preview.str();
  EXPECT_NE(text.find("Scratch App\n"), std::string::npos) << text;
  EXPECT_NE(text.find("  file: " + folder + "\\a.tmp (5 bytes)\n"), std::string::npos) << text;
  EXPECT_NE(text.find("  file: " + folder + "\\b.tmp (3 bytes)\n"), std::string::npos) << text;
  EXPECT_NE(text.find("  refused: %UserProfile%|*.*|RECURSE (profile)\n"),
            std::string::npos)
      << text;
  EXPECT_EQ(text.find("keep.txt"), std::string::npos) << text;
  EXPECT_EQ(text.find("Missing App"), std::string::npos) << text;
  EXPECT_EQ(text.find("Unselected App"), std::string::npos) << text;
  EXPECT_TRUE(Exists(folder + "\\a.tmp"));

  RecordingView view;
  const engine::PassOutcome outcome =
      engine::CleanNow(engine::LoadPassEnvironment(program.path()), view);
  ASSERT_TRUE(outcome.ran);
  const RecordingView::Row* row = view.FindRow("Scratch App");
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->status, "Done");
  EXPECT_EQ(view.FindRow("Missing App"), nullptr);
  EXPECT_EQ(outcome.totals.bytes, 8);
  EXPECT_FALSE(Exists(folder + "\\a.tmp"));
  EXPECT_FALSE(Exists(folder + "\\b.tmp"));
  EXPECT_TRUE(Exists(folder + "\\keep.txt"));
}

TEST_F(DefinitionsPass, SelectionIsExactOneAndKeepsOtherKeys) {
  WriteFile(settings, "[Apps]\nScratch App=1\nOther=0\nThird= 1 \nFourth=yes\n");
  ASSERT_TRUE(definitions::WriteAppsSelection(settings, {"other"}, true));
  const std::map<std::string, bool> selection = definitions::ReadAppsSelection(settings);
  EXPECT_TRUE(definitions::IsSelected(selection, "SCRATCH APP"));
  EXPECT_TRUE(definitions::IsSelected(selection, "Other"));
  EXPECT_TRUE(definitions::IsSelected(selection, "Third"));  // read as the INI functions trim it
  EXPECT_FALSE(definitions::IsSelected(selection, "Fourth"));
  EXPECT_FALSE(definitions::IsSelected(selection, "Nowhere"));
  EXPECT_EQ(selection.size(), 4u);
}

}  // namespace
