// The "Custom Item" track of a pass: the custom items store read and erased
// item by item, by type.
#include <gtest/gtest.h>

#include <random>

#include "engine/cleaning_pass.h"
#include "primitives/allerase.h"
#include "primitives/inifun.h"
#include "support/recording_view.h"
#include "support/scratch.h"

namespace {

using testing_support::Exists;
using testing_support::RecordingView;
using testing_support::ScratchFolder;
using testing_support::WriteFile;

// Keeps every item the pass reports, in the order it arrives.
class CollectingSink : public allerase::EraseSink {
 public:
  void OnItem(const allerase::ErasedItem& item) override { items.push_back(item); }
  std::vector<allerase::ErasedItem> items;
};

class CustomItemsPassTest : public ::testing::Test {
 protected:
  // Every test starts with the Custom track selected. The environment's plug-in and office
  // callbacks return fixed values, so the pass asks nothing of the machine for them.
  CustomItemsPassTest() {
    environment.programFolder = program.path();
    environment.markedPlugins = [] { return std::vector<std::string>{}; };
    environment.officeProduct = [] { return std::string("NoOffice"); };
    Select("1");
  }
  void Select(const char* flag) const {
    Inifun::WriteIniValue(program / "prisd.dat", "Custom", "Custom", flag);
  }
  // cusd.dat holds one item per line: a full path, a tab and a type, with lines ended by CRLF.
  void Store(const std::string& text) const { WriteFile(program / "cusd.dat", text); }
  // A null sink with preview false makes an ordinary pass; with preview true, each listed item
  // goes to the sink.
  engine::PassOutcome Run(bool preview = false, allerase::EraseSink* sink = nullptr) {
    engine::PassRequest request;
    request.preview = preview;
    request.sink = sink;
    return engine::CleanNow(environment, view, request);
  }

  ScratchFolder program;
  ScratchFolder items;
  engine::PassEnvironment environment;
  RecordingView view;
};

// With no cusd.dat the track still shows its row, with the failure status, and progress still
// reaches 70.
TEST_F(CustomItemsPassTest, WithoutAStoreTheRowSaysSo) {
  Run();
  ASSERT_EQ(view.rows.size(), 2u);
  EXPECT_EQ(view.rows[0].caption, "Custom Item");
  EXPECT_EQ(view.rows[0].status, "Fail, Can't find file!");
  EXPECT_NE(std::find(view.progress.begin(), view.progress.end(), 70), view.progress.end());
}

TEST_F(CustomItemsPassTest, NotSelectedReadsNothingAndShowsNoRow) {
  Select("0");
  WriteFile(items / "a.txt", "abc");
  Store(items / "a.txt\tFile\r\n");
  const engine::PassOutcome outcome = Run();
  EXPECT_EQ(view.FindRow("Custom Item"), nullptr);
  EXPECT_TRUE(Exists(items / "a.txt"));
  EXPECT_EQ(outcome.totals.bytes, 0);
  // The progress value of the track is set all the same.
  EXPECT_NE(std::find(view.progress.begin(), view.progress.end(), 70), view.progress.end());
}

TEST_F(CustomItemsPassTest, ErasesEachItemByItsTypeAndCountsWhatWent) {
  WriteFile(items / "file.txt", std::string(1000, 'f'));
  WriteFile(items / "folder\\one.bin", std::string(300, '1'));
  WriteFile(items / "folder\\deep\\two.bin", std::string(200, '2'));
  WriteFile(items / "readonly.txt", std::string(50, 'r'));
  SetFileAttributesA((items / "readonly.txt").c_str(), FILE_ATTRIBUTE_READONLY);
  WriteFile(items / "lower.txt", "kept");
  WriteFile(items / "untyped.txt", "kept");
  WriteFile(items / "typed as file\\inside.txt", "kept");
  // The counted 1500 bytes are the 1000 of file.txt plus the 300 and 200 inside folder. Every
  // other line erases nothing and counts nothing.
  Store(items / "file.txt\tFile\r\n" +       // 1000
        items / "folder\tFolder\r\n" +       // 500
        items / "folder\tFolder\r\n" +       // already gone
        items / "readonly.txt\tFile\r\n" +   // stays, counts nothing
        items / "lower.txt\tfile\r\n" +      // another type: left alone
        items / "untyped.txt\r\n" +          // no type: skipped
        items / "missing.txt\tFile\r\n" +    // gone already
        items / "typed as file\tFile\r\n" +  // a folder is not a file
        "C:\\\tFolder\r\n" +                 // a drive: refused
        "folder\tFolder\r\n");               // not a full path
  const engine::PassOutcome outcome = Run();

  ASSERT_NE(view.FindRow("Custom Item"), nullptr);
  EXPECT_EQ(view.FindRow("Custom Item")->status, "Done");
  EXPECT_EQ(outcome.totals.bytes, 1500);
  EXPECT_EQ(outcome.totals.registry, 0);
  EXPECT_FALSE(Exists(items / "file.txt"));
  EXPECT_FALSE(Exists(items / "folder"));
  EXPECT_TRUE(Exists(items / "readonly.txt"));
  EXPECT_TRUE(Exists(items / "lower.txt"));
  EXPECT_TRUE(Exists(items / "untyped.txt"));
  EXPECT_TRUE(Exists(items / "typed as file\\inside.txt"));
  // Clears the read-only attribute once the checks are done.
  SetFileAttributesA((items / "readonly.txt").c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST_F(CustomItemsPassTest, PreviewListsTheItemsAndErasesNothing) {
  WriteFile(items / "file.txt", std::string(1000, 'f'));
  WriteFile(items / "folder\\one.bin", std::string(300, '1'));
  // The folder is named twice yet listed once, and a folder's bytes are those of the files in it,
  // so the total is 1000 plus 300.
  Store(items / "file.txt\tFile\r\n" + items / "folder\tFolder\r\n" + items / "folder\tFolder\r\n");
  CollectingSink sink;
  const engine::PassOutcome outcome = Run(true, &sink);
  ASSERT_EQ(sink.items.size(), 2u);
  EXPECT_EQ(sink.items[0].kind, allerase::ItemKind::File);
  EXPECT_EQ(sink.items[0].bytes, 1000);
  EXPECT_EQ(sink.items[1].kind, allerase::ItemKind::Folder);
  EXPECT_EQ(sink.items[1].bytes, 300);
  EXPECT_EQ(outcome.totals.bytes, 1300);
  EXPECT_TRUE(Exists(items / "file.txt"));
  EXPECT_TRUE(Exists(items / "folder\\one.bin"));
}

TEST_F(CustomItemsPassTest, BadStoresEraseNothingAndNeverStopThePass) {
  WriteFile(items / "kept.txt", "k");
  // A fixed seed makes the noise the same on every run. Casting each output to char keeps its low
  // byte, so NULs, tabs and line breaks can all appear.
  std::mt19937 random(3);
  std::string noise(100000, '\0');
  for (char& c : noise) c = static_cast<char>(random());
  std::string many;
  // Ten thousand pairs of malformed lines. The first line of each pair has a tab but an unknown
  // type, and the second has no tab at all.
  for (int i = 0; i < 10000; ++i) many += "x" + std::to_string(i) + "\tno tab here\r\nline\r\n";
  const std::string longPath = "C:\\" + std::string(1000, 'y');
  // The last store's NUL cuts the path short, so what is read may name the items folder itself;
  // kept.txt inside it must survive.
  const std::string cases[] = {
      noise, many, longPath + "\tFile\r\n" + longPath + "\tFolder\r\n",
      items.path() + std::string("\0", 1) + "\tFolder\r\n",  // the folder, cut by a NUL
  };
  // Each store gets its own pass over the same view and folders, and every one must end as Done
  // and leave kept.txt in place.
  for (const std::string& store : cases) {
    SCOPED_TRACE(store.substr(0, 40));
    Store(store);
    Run();
    ASSERT_NE(view.FindRow("Custom Item"), nullptr);
    EXPECT_EQ(view.FindRow("Custom Item")->status, "Done");
    EXPECT_TRUE(Exists(items / "kept.txt"));
  }
}

}  // namespace
