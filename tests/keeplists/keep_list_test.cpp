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

// The bytes of `text` in UTF-16, little- or big-endian, with the mark first.
std::string Utf16Bytes(std::u16string_view text, bool little) {
  std::string bytes = little ? "\xFF\xFE" : "\xFE\xFF";
  for (const char16_t unit : text) {
    const char low = static_cast<char>(unit & 0xFF);
    const char high = static_cast<char>(unit >> 8);
    bytes += little ? low : high;
    bytes += little ? high : low;
  }
  return bytes;
}

// Notepad saves a list with a byte-order mark, as UTF-8 or UTF-16: each reads
// as the program's own text, and an Add and a Remove keep the file in the
// encoding it had, mark and all.
TEST(ListFile, ReadsAndKeepsEveryMarkedEncoding) {
  // Under the program's manifest the ANSI code page is UTF-8.
  const std::string cookie = "C:\\users\\Zo\xC3\xAB\\ann@\xD0\xBA\xD0\xBE\xD1\x82[1].txt";
  const std::u16string cookie16 = u"C:\\users\\Zo\u00EB\\ann@\u043A\u043E\u0442[1].txt";
  struct Case {
    const char* name;
    listfile::Encoding encoding;
    std::string (*bytes)(std::u16string_view);
  };
  const Case cases[] = {
      {"utf-8 with mark", listfile::Encoding::Utf8Bom,
       [](std::u16string_view text) {
         std::string bytes = "\xEF\xBB\xBF";
         for (const char16_t unit : text) {  // the test's texts: no surrogates
           if (unit < 0x80) {
             bytes += static_cast<char>(unit);
           } else if (unit < 0x800) {
             bytes += static_cast<char>(0xC0 | (unit >> 6));
             bytes += static_cast<char>(0x80 | (unit & 0x3F));
           } else {
             bytes += static_cast<char>(0xE0 | (unit >> 12));
             bytes += static_cast<char>(0x80 | ((unit >> 6) & 0x3F));
             bytes += static_cast<char>(0x80 | (unit & 0x3F));
           }
         }
         return bytes;
       }},
      {"utf-16 le", listfile::Encoding::Utf16Le,
       [](std::u16string_view text) { return Utf16Bytes(text, true); }},
      {"utf-16 be", listfile::Encoding::Utf16Be,
       [](std::u16string_view text) { return Utf16Bytes(text, false); }},
  };
  ScratchFolder folder;
  const std::string file = folder / "keep.dat";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile(file, c.bytes(cookie16 + u"  \r\nhttp://a.example/\r\n"));
    const listfile::Lines read = listfile::Read(file);
    EXPECT_TRUE(read.readable);
    EXPECT_EQ(read.encoding, c.encoding);
    EXPECT_EQ(read.lines, (Lines{cookie + "  ", "http://a.example/"}));

    KeepList list(file);
    ASSERT_TRUE(list.Load());
    EXPECT_EQ(list.entries(), (Lines{cookie, "http://a.example/"}));
    ASSERT_EQ(list.Add("http://b.example/"), Edit::Saved);
    EXPECT_EQ(ReadFile(file),
              c.bytes(cookie16 + u"  \r\nhttp://a.example/\r\nhttp://b.example/\r\n"));
    ASSERT_EQ(list.Remove(1), Edit::Saved);
    EXPECT_EQ(ReadFile(file), c.bytes(cookie16 + u"\r\nhttp://b.example/\r\n"));
    ASSERT_EQ(list.Remove(0), Edit::Saved);
    EXPECT_EQ(ReadFile(file), c.bytes(u"http://b.example/\r\n"));
    ASSERT_EQ(list.Remove(0), Edit::Saved);
    EXPECT_EQ(ReadFile(file), c.bytes(u""));  // the mark stays: the file keeps its encoding
    ASSERT_EQ(list.Add("c"), Edit::Saved);
    EXPECT_EQ(ReadFile(file), c.bytes(u"c\r\n"));
  }
}

// A list that cannot be decoded exactly is not known: it reads as
// unreadable, and a Remove never rewrites it.
TEST(ListFile, ListsThatCannotBeDecodedExactlyAreUnreadable) {
  struct Case {
    const char* name;
    std::string bytes;
  };
  const Case cases[] = {
      {"utf-8 mark, invalid byte", std::string("\xEF\xBB\xBF" "a\xFF\r\n")},
      {"utf-8 mark, cut character", std::string("\xEF\xBB\xBF" "a\xD0")},
      {"utf-16 le, odd length", std::string("\xFF\xFE" "a\0b", 5)},
      {"utf-16 le, lone surrogate", std::string("\xFF\xFE" "a\0\x00\xD8\r\0\n\0", 10)},
      {"utf-16 be, lone surrogate", std::string("\xFE\xFF" "\xDC\x00\0a", 6)},
      {"utf-16 le, a nul", std::string("\xFF\xFE" "a\0\0\0", 6)},
      {"utf-32 le", std::string("\xFF\xFE\0\0" "a\0\0\0", 8)},
      {"utf-16 without a mark", std::string("a\0b\0\r\0\n\0", 8)},
      {"8-bit with a nul", std::string("a\r\n\0b\r\n", 7)},
  };
  ScratchFolder folder;
  const std::string file = folder / "keep.dat";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile(file, c.bytes);
    const listfile::Lines read = listfile::Read(file);
    EXPECT_FALSE(read.readable);
    EXPECT_TRUE(read.lines.empty());
    KeepList list(file);
    EXPECT_FALSE(list.Load());
    EXPECT_EQ(list.Remove(0), Edit::Unchanged);
    EXPECT_EQ(ReadFile(file), c.bytes);
  }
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
