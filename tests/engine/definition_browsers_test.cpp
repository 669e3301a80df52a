// Definitions of a browser in a pass: a browser that is running is asked
// about (the window) or skipped (the console program, previews), as its
// catalogue tracks are.
#include <gtest/gtest.h>

#include <sstream>

#include "catalogue/catalogue.h"
#include "definitions/apps_selection.h"
#include "definitions/variables.h"
#include "engine/console_pass.h"
#include "running_chrome.h"
#include "track_pass.h"

namespace {

using testing_support::Exists;
using testing_support::WriteFile;
using track_tests::RunningChrome;
using track_tests::TrackPass;

// The folder %AppData% stands for in a pass.
std::string RoamingFolder() {
  // The first folder mapped to "appdata", or an empty string when there is none; SetUp stops the
  // test on an empty result.
  const definitions::Folders system = definitions::SystemFolders();
  const std::vector<std::string>* folders = system.Find("appdata");
  return folders && !folders->empty() ? folders->front() : std::string();
}

// Two entries of Chrome and one of nobody, each deleting one file of a
// folder of the test's below %AppData%.
std::string ThreeEntries(const std::string& name) {
  // Section names end in " *", while the selection names the entries without it. Each FileKey line
  // is a folder, a bar and one file name.
  const std::string folder = "%AppData%\\" + name;
  return "[Google Chrome Cache *]\nFileKey1=" + folder + "\\Cache|cache.bin\n"
         "[Google Chrome Sessions *]\nFileKey1=" + folder + "\\Sessions|Session_1\n"
         "[Scratch Notes *]\nFileKey1=" + folder + "|notes.log\n";
}

class RunningBrowserEntries : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run at the same time from sharing a folder under
    // the real %AppData%.
    name = "MurvaneRunningEntries-" + std::to_string(GetCurrentProcessId());
    ASSERT_FALSE(RoamingFolder().empty());
    folder = RoamingFolder() + "\\" + name;
    WriteFile(folder + "\\Cache\\cache.bin", "cache");
    WriteFile(folder + "\\Sessions\\Session_1", "session");
    WriteFile(folder + "\\notes.log", "notes");
    WriteFile(pass.program + "\\winapp2.ini", ThreeEntries(name));
    ASSERT_TRUE(definitions::WriteAppsSelection(
        catalogue::SettingsFile(pass.program),
        {"Google Chrome Cache", "Google Chrome Sessions", "Scratch Notes"}, true));
  }
  void TearDown() override {
    // An empty folder means SetUp stopped before choosing one, so there is nothing to remove.
    if (!folder.empty()) track_tests::RemoveTree(folder);
  }

  TrackPass pass;
  std::string name;
  std::string folder;
};

TEST_F(RunningBrowserEntries, ConsoleSkipsTheEntriesOfARunningBrowser) {
  RunningChrome chrome(pass.root / "bin");
  ASSERT_TRUE(chrome.started());
  // The recorder answers any message box with yes; the console pass must show none at all.
  testing_support::MessageRecorder recorder(IDYES);

  std::ostringstream preview;
  // true asks for a preview.
  ASSERT_EQ(engine::RunConsolePass(pass.program, preview, true), engine::ConsoleResult::Ran);
  const std::string previewed = preview.str();
  for (const char* entry : {"Google Chrome Cache", "Google Chrome Sessions"}) {
    const std::string skipped = "Skipped: Google Chrome is running";
    // Each skipped entry shows the reason after a tab on its caption line and again as an indented
    // action under it.
    EXPECT_NE(previewed.find(std::string(entry) + "\t" + skipped + "\n  action: " + skipped + "\n"),
              std::string::npos)
        << previewed;
  }
  // The file of a skipped entry is not listed, while the file of the entry tied to no browser is.
  EXPECT_EQ(previewed.find("cache.bin"), std::string::npos) << previewed;
  EXPECT_NE(previewed.find("notes.log"), std::string::npos) << previewed;

  std::ostringstream cleaned;
  ASSERT_EQ(engine::RunConsolePass(pass.program, cleaned, false), engine::ConsoleResult::Ran);
  const std::string text = cleaned.str();
  EXPECT_NE(text.find("Google Chrome Cache\tSkipped: Google Chrome is running\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("Google Chrome Sessions\tSkipped: Google Chrome is running\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("Scratch Notes\tDone\n"), std::string::npos) << text;
  EXPECT_TRUE(recorder.messages().empty());
  // The skipped entries' files stay; only the file of the unrelated entry goes.
  EXPECT_TRUE(Exists(folder + "\\Cache\\cache.bin"));
  EXPECT_TRUE(Exists(folder + "\\Sessions\\Session_1"));
  EXPECT_FALSE(Exists(folder + "\\notes.log"));
}

TEST_F(RunningBrowserEntries, WindowAsksOnceForTrackAndEntriesAndClosesOnYes) {
  // History is a catalogue track of the same browser, and a single question must cover it and both
  // entries.
  pass.environment.askToCloseBrowsers = true;
  pass.Select("Chrome", "History");
  WriteFile(pass.local + "\\Google\\Chrome\\User Data\\Default\\History", "history");
  RunningChrome chrome(pass.root / "bin");
  ASSERT_TRUE(chrome.started());

  // No: one question for the catalogue's track and both entries, all skipped.
  {
    testing_support::MessageRecorder recorder(IDNO);
    // Answering no skips both entries, yet the unrelated entry still runs.
    pass.Run();
    ASSERT_EQ(recorder.messages().size(), 1u);
    EXPECT_EQ(recorder.messages()[0].text, "Close Google Chrome so Murvane can clean it?");
    // MB_TYPEMASK keeps only the bits that choose the buttons.
    EXPECT_EQ(recorder.messages()[0].style & MB_TYPEMASK, static_cast<UINT>(MB_YESNO));
    const testing_support::RecordingView::Row* row = pass.view.FindRow("Google Chrome Cache");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->status, "Skipped: Google Chrome is running");
    EXPECT_EQ(pass.view.FindRow("Google Chrome Sessions")->status,
              "Skipped: Google Chrome is running");
    EXPECT_EQ(pass.view.FindRow("Scratch Notes")->status, engine::kDone);
    EXPECT_TRUE(Exists(folder + "\\Cache\\cache.bin"));
    EXPECT_FALSE(Exists(folder + "\\notes.log"));
  }
  // Yes: the browser is closed as a user would close it, then its entries run.
  {
    testing_support::MessageRecorder recorder(IDYES);
    // The browser is still running after the first block, so the question comes again. A yes
    // closes it, and then the track and both entries run.
    pass.Run();
    ASSERT_EQ(recorder.messages().size(), 1u);
    EXPECT_EQ(pass.view.FindRow("Google Chrome Cache")->status, engine::kDone);
    EXPECT_EQ(pass.view.FindRow("Google Chrome Sessions")->status, engine::kDone);
    EXPECT_FALSE(Exists(folder + "\\Cache\\cache.bin"));
    EXPECT_FALSE(Exists(folder + "\\Sessions\\Session_1"));
    EXPECT_FALSE(Exists(pass.local + "\\Google\\Chrome\\User Data\\Default\\History"));
  }
}

}  // namespace
