// The keep-list files and the list the windows edit: reading, appending and
// the one-step rewrite.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "keeplists/keep_list.h"
#include "platform/win.h"
#include "primitives/list_file.h"
#include "support/scratch.h"

namespace {

using keeplists::Edit;
using keeplists::KeepList;
using testing_support::Exists;
using testing_support::ReadFile;
using testing_support::ScratchFolder;
using testing_support::WriteFile;
using Lines = std::vector<std::string>;

// Holds a file open without sharing, as another program might.
class LockedFile {
 public:
  explicit LockedFile(const std::string& path)
      : handle_(CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr)) {}
  ~LockedFile() {
    if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
  }
  bool locked() const { return handle_ != INVALID_HANDLE_VALUE; }

 private:
  HANDLE handle_;
};

TEST(ListFile, ReadsEveryKindOfLineEnd) {
  struct Case {
    const char* name;
    std::string text;
    Lines lines;
  };
  const Case cases[] = {
      {"empty", "", {}},
      {"crlf", "a\r\nb\r\n", {"a", "b"}},
      {"last line without end", "a\r\nb", {"a", "b"}},
      {"lone lf", "a\nb\n", {"a", "b"}},
      {"lone cr", "a\rb\r", {"a", "b"}},
      {"empty lines kept", "a\r\n\r\n\r\nb\r\n", {"a", "", "", "b"}},
      {"blanks kept", "  a  \r\n", {"  a  "}},
  };
  ScratchFolder folder;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile(folder / "list.dat", c.text);
    const listfile::Lines read = listfile::Read(folder / "list.dat");
    EXPECT_TRUE(read.readable);
    EXPECT_EQ(read.lines, c.lines);
  }
  const listfile::Lines missing = listfile::Read(folder / "missing.dat");
  EXPECT_TRUE(missing.readable);
  EXPECT_TRUE(missing.lines.empty());
}

TEST(ListFile, AppendEndsAnUnterminatedLastLineFirst) {
  ScratchFolder folder;
  const std::string file = folder / "list.dat";
  ASSERT_TRUE(listfile::Append(file, "first"));  // created
  EXPECT_EQ(ReadFile(file), "first\r\n");
  WriteFile(file, "a\r\nb");
  ASSERT_TRUE(listfile::Append(file, "c"));
  EXPECT_EQ(ReadFile(file), "a\r\nb\r\nc\r\n");
}

TEST(ListFile, RewriteReplacesInOneStepAndLeavesNothingBeside) {
  ScratchFolder folder;
  const std::string file = folder / "list.dat";
  WriteFile(file, "old 1\r\nold 2\r\n");
  ASSERT_TRUE(listfile::Rewrite(file, {"x", "", "y"}));
  EXPECT_EQ(ReadFile(file), "x\r\n\r\ny\r\n");
  ASSERT_TRUE(listfile::Rewrite(file, {}));
  EXPECT_EQ(ReadFile(file), "");
  EXPECT_FALSE(Exists(file + ".new"));
}

// A rewrite that cannot replace the file (held open by another program)
// leaves the old file whole, and no stray file beside it.
TEST(ListFile, FailedRewriteLeavesTheOldFile) {
  ScratchFolder folder;
  const std::string file = folder / "list.dat";
  WriteFile(file, "keep me\r\nand me\r\n");
  {
    LockedFile lock(file);
    ASSERT_TRUE(lock.locked());
    EXPECT_FALSE(listfile::Rewrite(file, {"new"}));
  }
  EXPECT_EQ(ReadFile(file), "keep me\r\nand me\r\n");
  EXPECT_FALSE(Exists(file + ".new"));
}

TEST(KeepList, LoadRightTrimsAndKeepsOrderDuplicatesAndEmptyEntries) {
  ScratchFolder folder;
  WriteFile(folder / "keep.dat", "b  \r\n  a\r\n\r\nb\r\n");
  KeepList list(folder / "keep.dat");
  EXPECT_TRUE(list.Load());
  EXPECT_EQ(list.entries(), (Lines{"b", "  a", "", "b"}));
}

TEST(KeepList, AddAppendsTrimmedAndRefusesAnEmptyEntry) {
  ScratchFolder folder;
  const std::string file = folder / "keep.dat";
  KeepList list(file);
  list.Load();
  EXPECT_EQ(list.Add(""), Edit::Unchanged);
  EXPECT_EQ(list.Add("   "), Edit::Unchanged);
  EXPECT_FALSE(Exists(file));
  EXPECT_EQ(list.Add("http://a.example/  "), Edit::Saved);
  EXPECT_EQ(list.Add("http://a.example/"), Edit::Saved);  // a duplicate is the user's choice
  EXPECT_EQ(list.entries(), (Lines{"http://a.example/", "http://a.example/"}));
  EXPECT_EQ(ReadFile(file), "http://a.example/\r\nhttp://a.example/\r\n");
}

TEST(KeepList, RemoveOfOneOfTwoEqualEntriesKeepsTheOther) {
  ScratchFolder folder;
  const std::string file = folder / "keep.dat";
  WriteFile(file, "x\r\nsame\r\ny\r\nsame\r\n");
  KeepList list(file);
  list.Load();
  EXPECT_EQ(list.Remove(3), Edit::Saved);
  EXPECT_EQ(list.entries(), (Lines{"x", "same", "y"}));
  EXPECT_EQ(ReadFile(file), "x\r\nsame\r\ny\r\n");
  EXPECT_EQ(list.Remove(3), Edit::Unchanged);
  EXPECT_EQ(list.Remove(0), Edit::Saved);
  EXPECT_EQ(ReadFile(file), "same\r\ny\r\n");
}

// An edit the file did not take leaves the list as it was, so the window
// never shows an entry the pass will not honour.
TEST(KeepList, EditsTheFileDidNotTakeLeaveTheListAsItWas) {
  ScratchFolder folder;
  const std::string file = folder / "keep.dat";
  WriteFile(file, "a\r\nb\r\n");
  KeepList list(file);
  list.Load();
  LockedFile lock(file);
  ASSERT_TRUE(lock.locked());
  EXPECT_EQ(list.Add("c"), Edit::NotSaved);
  EXPECT_EQ(list.Remove(0), Edit::NotSaved);
  EXPECT_EQ(list.entries(), (Lines{"a", "b"}));
}

// A keep list whose file exists but cannot be read is not known, and a
// rewrite would lose it: Remove refuses.
TEST(KeepList, UnreadableFileIsNeverRewritten) {
  ScratchFolder folder;
  const std::string file = folder / "keep.dat";
  WriteFile(file, "precious\r\n");
  KeepList list(file);
  {
    LockedFile lock(file);
    ASSERT_TRUE(lock.locked());
    EXPECT_FALSE(list.Load());
  }
  EXPECT_TRUE(list.entries().empty());
  EXPECT_EQ(list.Remove(0), Edit::Unchanged);
  EXPECT_EQ(ReadFile(file), "precious\r\n");
}

}  // namespace
