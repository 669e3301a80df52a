/*
 * Tests the custom-items list: splitting the text of a multi-select file dialog, the two size-text
 * formats, adding files and folders, and the store file that Save writes and Load reads. Each
 * store row is a full path, a tab and a type, ended by CRLF. Load drops rows whose item has
 * vanished, rows that are not full paths, and rows naming a drive; it keeps an unrecognised type
 * as a path with an empty type. Save works through a file named after the store plus ".new", and a
 * failed save leaves the old store's bytes as they were. The fixture gives each test its own
 * scratch program folder and item folder.
 */
#include "catalogue/custom_items.h"

#include <gtest/gtest.h>

#include <random>

#include "primitives/allerase.h"
#include "support/scratch.h"

namespace {

using catalogue::CustomItem;
using catalogue::CustomItemList;
using testing_support::ReadFile;
using testing_support::ScratchFolder;
using testing_support::WriteFile;

TEST(SplitSelectedFiles, TakesOneFileSeveralFilesAndTheDriveRootApart) {
  struct Case {
    const char* label;
    std::string text;
    std::string folder;
    std::vector<std::string> names;
  };
  // One file arrives as a full path and is split at its last backslash. Several files arrive as
  // the folder, a NUL, then NUL-separated names, and the folder gets a backslash unless it already
  // ends in one, as a drive root does. Explicit lengths such as 27 are needed because constructing
  // a string from a literal stops at the first NUL.
  const Case cases[] = {
      {"one file", "C:\\Docs\\a.txt", "C:\\Docs\\", {"a.txt"}},
      {"one file in a drive root", "C:\\a.txt", "C:\\", {"a.txt"}},
      {"three files, in the dialog's order",
       std::string("C:\\Docs\0c.txt\0a.txt\0b b.txt", 27),
       "C:\\Docs\\",
       {"c.txt", "a.txt", "b b.txt"}},
      {"several files in a drive root",
       std::string("D:\\\0x.log\0y.log", 15),
       "D:\\",
       {"x.log", "y.log"}},
      {"a share",
       std::string("\\\\server\\share\\dir\0f1\0f2", 24),
       "\\\\server\\share\\dir\\",
       {"f1", "f2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const catalogue::SelectedFiles selected = catalogue::SplitSelectedFiles(c.text);
    EXPECT_EQ(selected.folder, c.folder);
    EXPECT_EQ(selected.names, c.names);
    // count is a short and must equal the number of names.
    EXPECT_EQ(selected.count, static_cast<short>(c.names.size()));
  }
}

// The folder comes from the dialog's text, never from whatever folder happens
// to be current: a name joined to the wrong folder could name another file.
TEST(SplitSelectedFiles, IgnoresTheCurrentFolder) {
  // The current directory is moved to an unrelated scratch folder; the result must still use the
  // folder given in the text.
  ScratchFolder elsewhere;
  testing_support::ScopedCurrentDirectory current(elsewhere.path());
  const catalogue::SelectedFiles selected =
      catalogue::SplitSelectedFiles(std::string("C:\\Docs\0a.txt", 13));
  EXPECT_EQ(selected.folder, "C:\\Docs\\");
  EXPECT_EQ(selected.names, std::vector<std::string>{"a.txt"});
}

TEST(CustomItemSizes, AddedAndLoadedPatterns) {
  struct Case {
    double megabytes;
    const char* added;
    const char* loaded;
  };
  // Added text drops a leading zero and trailing zeros after the point (2 gives "2.MB", 0 gives
  // ".MB"). Loaded text pads to at least two integer digits and exactly two decimals (1.5 gives
  // "01.50MB"). 123.456 rounds to 123.46 in both formats.
  const Case cases[] = {
      {1.5, "1.5MB", "01.50MB"},         {2, "2.MB", "02.00MB"},
      {0.25, ".25MB", "00.25MB"},        {0, ".MB", "00.00MB"},
      {123.456, "123.46MB", "123.46MB"}, {0.05, ".05MB", "00.05MB"},
      {10.1, "10.1MB", "10.10MB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.megabytes);
    // Sizes are binary megabytes: 1.5 MB is 1.5 × 1048576 = 1572864 bytes.
    const double bytes = c.megabytes * 1048576.0;
    EXPECT_EQ(catalogue::SizeTextAdded(bytes, "."), c.added);
    EXPECT_EQ(catalogue::SizeTextLoaded(bytes, "."), c.loaded);
  }
  // The second argument is the decimal separator written into the text.
  EXPECT_EQ(catalogue::SizeTextAdded(1.5 * 1048576.0, ","), "1,5MB");
}

class CustomItemListTest : public ::testing::Test {
 protected:
  // The store lives in the scratch program folder, so every test starts without one.
  std::string Store() const { return catalogue::CustomStoreFile(program.path()); }
  std::vector<std::string> Names(const CustomItemList& list) const {
    std::vector<std::string> names;
    // Joining name and type with a bar makes both visible in one comparison; an empty type shows
    // as a trailing bar.
    for (const CustomItem& item : list.items()) names.push_back(item.name + "|" + item.type);
    return names;
  }

  ScratchFolder program;
  ScratchFolder items;
};

TEST_F(CustomItemListTest, RoundTripKeepsDuplicatesAndOrderAndDropsVanishedItems) {
  // 262144 bytes is 0.25 × 1048576, so the expected size text is known exactly.
  WriteFile(items / "a.txt", std::string(262144, 'a'));  // 0.25 MB
  WriteFile(items / "b.txt", "b");
  WriteFile(items / "dir\\inner.bin", std::string(1048576, 'x'));

  CustomItemList list;
  // The folder, a NUL, then two NUL-separated names, as the dialog returns them; the 12 counts
  // both NULs.
  list.AddFiles(catalogue::SplitSelectedFiles(items.path() + std::string("\0a.txt\0b.txt", 12)));
  // The same folder is added twice and both adds succeed: the list keeps duplicates, and so does
  // the saved store.
  ASSERT_EQ(list.AddFolder(items / "dir"), CustomItemList::AddFolderResult::Added);
  ASSERT_EQ(list.AddFolder(items / "dir"), CustomItemList::AddFolderResult::Added);
  ASSERT_EQ(list.items().size(), 4u);
  EXPECT_EQ(list.items()[0].size, catalogue::SizeTextAdded(262144));
  EXPECT_EQ(list.items()[2].size, catalogue::SizeTextAdded(1048576));
  EXPECT_FALSE(list.items()[0].modified.empty());
  ASSERT_EQ(list.Save(Store()), static_cast<DWORD>(ERROR_SUCCESS));
  // Save writes one CRLF-ended row per item, path then tab then type, in list order.
  EXPECT_EQ(ReadFile(Store()), items / "a.txt\tFile\r\n" + items / "b.txt\tFile\r\n" +
                                   items / "dir\tFolder\r\n" + items / "dir\tFolder\r\n");

  // b.txt is deleted so that Load must drop its row while keeping the order of the others.
  DeleteFileA((items / "b.txt").c_str());
  CustomItemList loaded;
  loaded.Load(Store());
  EXPECT_EQ(Names(loaded), (std::vector<std::string>{items / "a.txt|File", items / "dir|Folder",
                                                     items / "dir|Folder"}));
  // After a load, sizes use the padded format rather than the one used when adding.
  EXPECT_EQ(loaded.items()[0].size, catalogue::SizeTextLoaded(262144));
  EXPECT_EQ(loaded.items()[1].size, catalogue::SizeTextLoaded(1048576));
  ASSERT_EQ(loaded.Save(Store()), static_cast<DWORD>(ERROR_SUCCESS));
  EXPECT_EQ(ReadFile(Store()),
            items / "a.txt\tFile\r\n" + items / "dir\tFolder\r\n" + items / "dir\tFolder\r\n");

  // Saving an empty list still leaves an existing, zero-length store rather than deleting it.
  loaded.Clear();
  ASSERT_EQ(loaded.Save(Store()), static_cast<DWORD>(ERROR_SUCCESS));
  EXPECT_TRUE(testing_support::Exists(Store()));
  EXPECT_EQ(ReadFile(Store()), "");
}

TEST_F(CustomItemListTest, LoadKeepsOtherTypesByNameAndSkipsWhatNoPassMayErase) {
  WriteFile(items / "a.txt", "a");
  WriteFile(Store(), items / "a.txt\tfile\r\n" +             // another type: name only
                         items / "a.txt\r\n" +               // no tab: name only
                         "C:\\\tFolder\r\n" +                // a drive
                         "a.txt\tFile\r\n" +                 // not a full path
                         items / "a.txt\tFile\textra\r\n");  // fields after the type
  CustomItemList list;
  list.Load(Store());
  // Lowercase "file" and the row without a tab both keep their path with an empty type. The drive
  // root and the relative name are dropped. Fields after the type are ignored.
  EXPECT_EQ(Names(list),
            (std::vector<std::string>{items / "a.txt|", items / "a.txt|", items / "a.txt|File"}));
  // An item without a recognised type gets no size text.
  EXPECT_EQ(list.items()[0].size, "");
  ASSERT_EQ(list.Save(Store()), static_cast<DWORD>(ERROR_SUCCESS));
  // Save writes an empty type back as path, tab and nothing, so the unrecognised type is not
  // preserved.
  EXPECT_EQ(ReadFile(Store()),
            items / "a.txt\t\r\n" + items / "a.txt\t\r\n" + items / "a.txt\tFile\r\n");
}

TEST_F(CustomItemListTest, AddingRefusesProtectedAndMissingFoldersAndStopsAtAnUnreadableFile) {
  CustomItemList list;
  // A drive root is refused, and a missing folder is reported as missing; neither ends up in the
  // list.
  EXPECT_EQ(list.AddFolder("C:\\"), CustomItemList::AddFolderResult::Refused);
  EXPECT_EQ(list.AddFolder(items / "nothing"), CustomItemList::AddFolderResult::Missing);
  EXPECT_TRUE(list.items().empty());

  WriteFile(items / "1.txt", "1");
  WriteFile(items / "3.txt", "3");
  // 18 bytes follow items.path(): NUL, "1.txt", NUL, "2.txt", NUL, "3.txt". The literal is split
  // so that a NUL is never read together with the following digit as one octal escape.
  list.AddFiles(catalogue::SplitSelectedFiles(items.path() + std::string("\0"
                                                                         "1.txt\0"
                                                                         "2.txt\0"
                                                                         "3.txt",
                                                                         18)));
  // 2.txt does not exist, so adding stops there, and 3.txt after it is not added either.
  EXPECT_EQ(Names(list), std::vector<std::string>{items / "1.txt|File"});

  // Out-of-range indexes are ignored, including on an empty list.
  list.Remove(5);  // no such row
  list.Remove(0);
  EXPECT_TRUE(list.items().empty());
  list.Remove(0);  // an empty list
}

TEST_F(CustomItemListTest, AFailedSaveLeavesTheOldStoreAsItWas) {
  WriteFile(items / "a.txt", "a");
  CustomItemList list;
  list.AddFiles(catalogue::SplitSelectedFiles(items / "a.txt"));
  const struct {
    const char* label;
    bool holdStore;     // another program holds the store open, unshared
    bool blockNewFile;  // the new file's name is taken by a folder
  } cases[] = {{"store held open", true, false}, {"new file cannot be made", false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    WriteFile(Store(), "old\tFile\r\n");
    // A folder sitting at the store's ".new" name makes creating the replacement file fail.
    if (c.blockNewFile) testing_support::MakeFolders(Store() + ".new");
    // Share mode 0 opens the store unshared, so Save cannot replace it while this handle stays
    // open.
    HANDLE held = c.holdStore ? CreateFileA(Store().c_str(), GENERIC_READ, 0, nullptr,
                                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)
                              : INVALID_HANDLE_VALUE;
    EXPECT_NE(list.Save(Store()), static_cast<DWORD>(ERROR_SUCCESS));
    if (held != INVALID_HANDLE_VALUE) CloseHandle(held);
    // Whichever step failed, the old store keeps its exact bytes.
    EXPECT_EQ(ReadFile(Store()), "old\tFile\r\n");
    // The blocking folder is removed before the next case. In the held case, Save must not leave
    // its own ".new" file behind.
    if (c.blockNewFile) {
      RemoveDirectoryA((Store() + ".new").c_str());
    } else {
      EXPECT_FALSE(testing_support::Exists(Store() + ".new"));
    }
  }
}

TEST_F(CustomItemListTest, BadStoresNeverCrashOrHang) {
  WriteFile(items / "kept.txt", "k");
  // A fixed seed makes the noise identical on every run.
  std::mt19937 random(10);
  std::string noise(200000, '\0');
  for (char& c : noise) c = static_cast<char>(random());
  std::string many;
  // 10,000 rows naming missing files, all of which are dropped, followed by one existing item
  // without a line end.
  for (int i = 0; i < 10000; ++i) many += "C:\\nowhere\\" + std::to_string(i) + "\tFile\r\n";
  const std::string longPath = "C:\\" + std::string(1000, 'x');
  struct Case {
    const char* label;
    std::string store;
    size_t rows;
  };
  const Case cases[] = {
      {"random bytes", noise, 0},
      {"random bytes around an item", noise + "\r\n" + items / "kept.txt\tFile\r\n" + noise, 1},
      {"no tabs", "just text\r\nmore text", 0},
      {"a NUL inside a path", items.path() + std::string("\0x", 2) + "\tFolder\r\n", 0},
      {"10,000 lines", many + items / "kept.txt\tFile", 1},
      {"1,000-character paths", longPath + "\tFile\r\n" + longPath + "\tFolder\r\n", 0},
      {"LF line ends", items / "kept.txt\tFile\n" + items / "kept.txt\tFile\n", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    WriteFile(Store(), c.store);
    CustomItemList list;
    list.Load(Store());
    EXPECT_EQ(list.items().size(), c.rows);
    // ReadCustomStore must return a value for every case, even pure noise.
    EXPECT_TRUE(catalogue::ReadCustomStore(Store()).has_value());
  }
}

}  // namespace
