/*
 * Tests the Inifun profile-file helpers, each on a file inside a fresh ScratchFolder. They cover
 * reading and writing single values with names matched regardless of letter case and with length
 * cuts, reading a whole section as ordered lines, and the Windows version text. Writes must match
 * WritePrivateProfileStringA byte for byte. Hostile files, a file held open and two concurrent
 * writers check that reads neither crash nor hang, and that a failed write leaves the file as it
 * was with no .new file beside it.
 */
#include "primitives/inifun.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <thread>
#include <vector>

#include "platform/win.h"

#include "support/scratch.h"

namespace {

using testing_support::Exists;
using testing_support::ReadFile;
using testing_support::ScratchFolder;
using testing_support::WriteFile;

class InifunTest : public ::testing::Test {
 protected:
  // Declared before file on purpose: members are built in declaration order, and file is derived
  // from folder.
  ScratchFolder folder;
  std::string file = folder / "prisd.dat";
};

TEST_F(InifunTest, ReadsWhatWasWrittenAndTrimsSpaces) {
  Inifun::WriteIniValue(file, "FIREFOX", "Cookies", "1");
  EXPECT_EQ(Inifun::ReadIniValue(file, "FIREFOX", "Cookies"), "1");
  // Names match without regard to case, as the pass relies on.
  EXPECT_EQ(Inifun::ReadIniValue(file, "firefox", "COOKIES"), "1");

  // Replaces the whole file with CRLF text whose value has blanks on both sides; the read must
  // return it trimmed.
  WriteFile(file, "[Options]\r\nexit= 1 \r\n");
  EXPECT_EQ(Inifun::ReadIniValue(file, "Options", "exit"), "1");
}

TEST_F(InifunTest, MissingFileSectionOrKeyReadsEmpty) {
  EXPECT_EQ(Inifun::ReadIniValue(folder / "absent.dat", "Options", "exit"), "");
  Inifun::WriteIniValue(file, "Options", "exit", "0");
  EXPECT_EQ(Inifun::ReadIniValue(file, "Options", "missing"), "");
  EXPECT_EQ(Inifun::ReadIniValue(file, "Missing", "exit"), "");
}

TEST_F(InifunTest, LongValuesAreCutTo128OnWriteAnd127OnRead) {
  std::string value;
  // 200 letters cycling a to z, so wherever a cut falls it shows up as a different tail.
  for (int i = 0; i < 200; ++i) value += static_cast<char>('a' + i % 26);
  Inifun::WriteIniValue(file, "S", "k", value);
  // The raw file must hold exactly the first 128 characters followed by CRLF, while the read below
  // returns only the first 127 of them.
  EXPECT_NE(ReadFile(file).find("k=" + value.substr(0, 128) + "\r\n"), std::string::npos)
      << ReadFile(file);
  EXPECT_EQ(Inifun::ReadIniValue(file, "S", "k"), value.substr(0, 127));

  // 127 characters is the longest value expected to survive a write and a read unchanged.
  const std::string exact(127, 'x');
  Inifun::WriteIniValue(file, "S", "exact", exact);
  EXPECT_EQ(Inifun::ReadIniValue(file, "S", "exact"), exact);
}

TEST_F(InifunTest, WritingReplacesTheValueUnderAnyLetterCase) {
  Inifun::WriteIniValue(file, "OPERA", "Images", "0");
  Inifun::WriteIniValue(file, "Opera", "images", "1");
  EXPECT_EQ(Inifun::ReadIniValue(file, "OPERA", "Images"), "1");
  const std::string text = ReadFile(file);
  // The second write, under different letter case, must reuse the existing [OPERA] header rather
  // than add a new [Opera] section.
  EXPECT_EQ(text.find("[Opera]"), std::string::npos) << text;
}

TEST_F(InifunTest, SectionLinesComeInFileOrderOrUnallocated) {
  // [empty] has a header but no lines, so it is expected to read the same as a section that does
  // not exist.
  WriteFile(file, "[regtree]\r\na=1\r\nb=2\r\nc=3\r\n[empty]\r\n[other]\r\nx=9\r\n");
  const Inifun::SectionLines lines = Inifun::ReadIniSection("regtree", file);
  ASSERT_TRUE(lines.has_value());
  EXPECT_EQ(*lines, (std::vector<std::string>{"a=1", "b=2", "c=3"}));

  EXPECT_FALSE(Inifun::ReadIniSection("missing", file).has_value());
  EXPECT_FALSE(Inifun::ReadIniSection("empty", file).has_value());
  EXPECT_FALSE(Inifun::ReadIniSection("regtree", folder / "absent.dat").has_value());
  // IsArraryEmpty counts an absent result as empty.
  EXPECT_TRUE(Inifun::IsArraryEmpty(Inifun::ReadIniSection("missing", file)));
  EXPECT_FALSE(Inifun::IsArraryEmpty(lines));
}

TEST_F(InifunTest, WindowsVersionIsMajorPointMinor) {
  const std::string version = Inifun::GetWindowsVersion();
  ASSERT_GE(version.size(), 3u);
  const size_t point = version.find('.');
  ASSERT_NE(point, std::string::npos);
  EXPECT_EQ(version.find_first_not_of("0123456789."), std::string::npos) << version;
  EXPECT_NE(point, 0u);
  EXPECT_NE(point, version.size() - 1);
}

// Hostile files must read as the profile functions read them, without a crash
// or a hang, and the next write must still work.
TEST_F(InifunTest, HostileFilesReadWithoutHarm) {
  // A fixed seed gives the same 64 KiB of noise on every run, so a failing case can be replayed.
  std::mt19937 random(42);
  std::string noise(64 * 1024, '\0');
  for (char& c : noise) c = static_cast<char>(random() & 0xFF);

  const std::string longLine(100000, 'v');
  struct Case {
    const char* name;
    std::string bytes;
    const char* section;
    const char* key;
    std::string expected;
  };
  // For duplicate sections and duplicate keys, the first occurrence wins.
  const Case cases[] = {
      {"random bytes", noise, "Options", "exit", ""},
      {"100,000-character value", "[S]\r\nk=" + longLine + "\r\n", "S", "k",
       longLine.substr(0, 127)},
      {"100,000-character key line", "[S]\r\n" + longLine + "\r\nk=1\r\n", "S", "k", "1"},
      {"no final newline", "[S]\r\nk=1", "S", "k", "1"},
      {"duplicate sections", "[S]\r\nk=1\r\n[S]\r\nk=2\r\n", "S", "k", "1"},
      {"duplicate keys", "[S]\r\nk=1\r\nk=2\r\n", "S", "k", "1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile(file, c.bytes);
    EXPECT_EQ(Inifun::ReadIniValue(file, c.section, c.key), c.expected);
    // The result is ignored; the call only has to return.
    Inifun::ReadIniSection(c.section, file);
    // Each case ends with a write, to show the damaged file can still be written and read back.
    Inifun::WriteIniValue(file, "Options", "regnum", "42");
    EXPECT_EQ(Inifun::ReadIniValue(file, "Options", "regnum"), "42");
  }
}

TEST_F(InifunTest, SectionOfAHundredThousandCharactersIsCutNotOverrun) {
  WriteFile(file, "[S]\r\nk=" + std::string(100000, 'v') + "\r\nz=1\r\n");
  const Inifun::SectionLines lines = Inifun::ReadIniSection("S", file);
  ASSERT_TRUE(lines.has_value());
  // Each returned line must stay below 32767 characters, so the 100,000-character value comes back
  // cut rather than whole.
  for (const std::string& line : *lines) EXPECT_LT(line.size(), 32767u);
}

// A write replaces the file with the result the profile functions give when
// they change it in place, byte for byte, whatever the file looked like.
TEST_F(InifunTest, WritesAreByteForByteWhatTheProfileFunctionsWrite) {
  struct Case {
    const char* name;
    std::optional<std::string> before;  // nullopt: no file yet
  };
  const Case cases[] = {
      {"no file", std::nullopt},
      {"empty file", ""},
      {"ordinary", "[WINDOWS]\r\ntemp=0\r\n[Options]\r\nexit=0\r\n"},
      {"untidy",
       "; kept comment\r\n\r\n[windows]\r\n  temp = 0  \r\nnovalue\r\n\r\n[Options]\r\n"
       "exit=0\r\nexit=1\r\n[Empty]\r\n"},
      {"lone line feeds, no final newline", "[WINDOWS]\ntemp=0\nrecycle=1"},
  };
  // The third value is 200 characters long, so the cut to 128 done by WriteIniValues is mirrored
  // by the substr on the reference side.
  const Inifun::IniValue values[] = {
      {"WINDOWS", "temp", "1"},
      {"Options", "Last", "12/13/2026 06:00:00"},
      {"New", "key", std::string(200, 'x')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Two files per case, named after it, start with the same bytes (or both absent), so any
    // difference comes from the two writers alone.
    const std::string mine = folder / (std::string(c.name) + ".mine");
    const std::string theirs = folder / (std::string(c.name) + ".theirs");
    if (c.before) {
      WriteFile(mine, *c.before);
      WriteFile(theirs, *c.before);
    }
    ASSERT_TRUE(Inifun::WriteIniValues(mine, values));
    for (const Inifun::IniValue& v : values) {
      // Reference output from the system profile call, applied one value at a time in the same
      // order.
      WritePrivateProfileStringA(v.section.c_str(), v.key.c_str(), v.value.substr(0, 128).c_str(),
                                 theirs.c_str());
    }
    EXPECT_EQ(ReadFile(mine), ReadFile(theirs));
    // After a successful write, no file with the .new suffix may remain next to the target.
    EXPECT_FALSE(Exists(mine + ".new"));
  }
}

// A file that cannot be read is never rebuilt from nothing (its keys would be
// lost), and a file held open keeps its content: the write fails whole.
TEST_F(InifunTest, AWriteThatCannotCompleteLeavesTheFileAsItWas) {
  const std::string before = "[Options]\r\nexit=0\r\nregnum=7\r\n";
  WriteFile(file, before);
  // Share mode 0 refuses every other open of the file while this handle lives, so WriteIniValues
  // can neither read nor replace it.
  const HANDLE held = CreateFileA(file.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  const Inifun::IniValue value[] = {{"Options", "exit", "1"}};
  EXPECT_FALSE(Inifun::WriteIniValues(file, value));
  CloseHandle(held);
  // Checked after the handle is closed, so the bytes read are the file's real content.
  EXPECT_EQ(ReadFile(file), before);
  EXPECT_FALSE(Exists(file + ".new"));
}

// Writers that change the file at once each keep their keys: every write is
// a read, a change and a replacement under the file's lock.
TEST_F(InifunTest, ConcurrentWritersKeepEachOthersKeys) {
  // A 20,000-character filler line makes each read, change and replacement handle a larger file,
  // so the two writers' cycles overlap more.
  WriteFile(file, "[Filler]\r\n" + std::string(20000, ';') + "\r\n");
  constexpr int kWrites = 25;
  auto writer = [this](const char* section) {
    for (int i = 0; i < kWrites; ++i) {
      Inifun::WriteIniValue(file, section, "k" + std::to_string(i), std::to_string(i));
    }
  };
  // The two threads write disjoint sections. A write not done as one locked read, change and
  // replacement could drop keys the other thread had just added, and the loop below would catch
  // that.
  std::thread first(writer, "First");
  std::thread second(writer, "Second");
  first.join();
  second.join();
  for (const char* section : {"First", "Second"}) {
    for (int i = 0; i < kWrites; ++i) {
      EXPECT_EQ(Inifun::ReadIniValue(file, section, "k" + std::to_string(i)), std::to_string(i))
          << section << " k" << i;
    }
  }
}

}  // namespace
