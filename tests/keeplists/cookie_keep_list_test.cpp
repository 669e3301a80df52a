// The cookie keep list's data: the current cookies of the cookie folder, the
// keep list beside them, and the viewer's text.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "keeplists/cookie_keep_list.h"
#include "support/scoped_registry.h"
#include "support/scratch.h"

namespace {

using keeplists::CookieKeepList;
using keeplists::Edit;
using testing_support::Exists;
using testing_support::ReadFile;
using testing_support::ScopedRegValue;
using testing_support::ScratchFolder;
using testing_support::WriteFile;
using Lines = std::vector<std::string>;

// Fixture giving each test a fresh scratch folder with a Cookies folder and a Program folder
// beside it. The cookie keep list's file, keepcook.dat, is written in the Program folder.
class CookieKeepListTest : public ::testing::Test {
 protected:
  // cookies and program are built from scratch, so scratch must stay declared above them: members
  // are initialized in declaration order.
  CookieKeepListTest() : cookies(scratch / "Cookies"), program(scratch / "Program") {
    testing_support::MakeFolders(cookies);
    testing_support::MakeFolders(program);
  }

  ScratchFolder scratch;
  std::string cookies;
  std::string program;
};

// Only files directly in the folder whose name holds ".txt" with that case;
// folders are neither listed nor entered.
TEST_F(CookieKeepListTest, CurrentCookiesAreTheTxtFilesOfTheFolderItself) {
  // Only "ann@site[1].txt" and "a.txt.bak" hold lowercase ".txt". "UPPER.TXT" shows the match is
  // case-sensitive, and "a.txt.bak" shows it need not be the ending.
  for (const char* name : {"ann@site[1].txt", "a.txt.bak", "UPPER.TXT", "index.dat", "notxt"}) {
    WriteFile(cookies + "\\" + name, "x");
  }
  // A cookie one folder down, which the expected list leaves out.
  WriteFile(cookies + "\\Low\\deep@site[1].txt", "x");
  std::vector<std::string> current = keeplists::ListCurrentCookies(cookies);
  // Sorted because the order of the listing is not part of what is checked.
  std::sort(current.begin(), current.end());
  EXPECT_EQ(current, (Lines{cookies + "\\a.txt.bak", cookies + "\\ann@site[1].txt"}));
  // A trailing backslash on the folder gives the same result, and a missing folder or an empty
  // path gives an empty list rather than a failure.
  EXPECT_EQ(keeplists::ListCurrentCookies(cookies + "\\"), keeplists::ListCurrentCookies(cookies));
  EXPECT_TRUE(keeplists::ListCurrentCookies(scratch / "missing").empty());
  EXPECT_TRUE(keeplists::ListCurrentCookies("").empty());
}

TEST_F(CookieKeepListTest, CookieFolderComesFromTheUserShellFolders) {
  struct Case {
    const char* stored;
    std::string expected;
  };
  // The expected path is built from this machine's USERPROFILE, so the first case holds on any
  // account.
  char profile[MAX_PATH] = {};
  GetEnvironmentVariableA("USERPROFILE", profile, MAX_PATH);
  const Case cases[] = {
      {"%USERPROFILE%\\Cookies", std::string(profile) + "\\Cookies"},
      {"  C:\\Some Cookies  ", "C:\\Some Cookies"},
      // Only the profile token is expanded.
      {"%APPDATA%\\Cookies", "%APPDATA%\\Cookies"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    // Each case stores its value under the Cookies name before ReadCookieFolder reads it back, and
    // the second case shows surrounding blanks are trimmed.
    ScopedRegValue value(testing_support::kUserShellFoldersSubkey, "Cookies", c.stored);
    EXPECT_EQ(keeplists::ReadCookieFolder(), c.expected);
  }
}

TEST_F(CookieKeepListTest, AddKeepsTheSelectedCookieAndNothingWithoutASelection) {
  WriteFile(cookies + "\\ann@bank[1].txt", "x");
  // The stored entry has trailing blanks, which kept() shows trimmed.
  WriteFile(program + "\\keepcook.dat", "C:\\old\\kept.txt  \r\n");
  CookieKeepList list(program);
  list.Load(cookies);
  ASSERT_EQ(list.current(), (Lines{cookies + "\\ann@bank[1].txt"}));
  EXPECT_EQ(list.kept(), (Lines{"C:\\old\\kept.txt"}));

  // With one current cookie, no selection and index 1 both leave the list unchanged, and only
  // index 0 appends.
  EXPECT_EQ(list.Add(std::nullopt), Edit::Unchanged);
  EXPECT_EQ(list.Add(size_t{1}), Edit::Unchanged);
  EXPECT_EQ(list.Add(size_t{0}), Edit::Saved);
  EXPECT_EQ(list.kept(), (Lines{"C:\\old\\kept.txt", cookies + "\\ann@bank[1].txt"}));
  // The cookie stays in the current list too.
  EXPECT_EQ(list.current().size(), 1u);

  // Remove indexes kept(), not current(). Index 0 is the old entry, so only the added cookie is
  // left in the file, ended by CRLF.
  EXPECT_EQ(list.Remove(std::nullopt), Edit::Unchanged);
  EXPECT_EQ(list.Remove(size_t{0}), Edit::Saved);
  EXPECT_EQ(ReadFile(program + "\\keepcook.dat"), cookies + "\\ann@bank[1].txt\r\n");
}

TEST_F(CookieKeepListTest, AddWithoutASelectionCreatesNoFile) {
  CookieKeepList list(program);
  list.Load(cookies);
  EXPECT_EQ(list.Add(std::nullopt), Edit::Unchanged);
  // An Unchanged edit writes nothing, so the file is never created.
  EXPECT_FALSE(Exists(program + "\\keepcook.dat"));
}

TEST_F(CookieKeepListTest, ViewerShowsTheCookieWithItsLinesApart) {
  const std::string file = cookies + "\\ann@site[1].txt";
  // The length 16 is given so the embedded nul is kept. The expected text shows each lone LF
  // becoming CRLF, the nul becoming a space, and the existing CRLF staying single.
  WriteFile(file, std::string("id\n42\nsite/\n\0x\r\n", 16));
  EXPECT_EQ(keeplists::CookieText(file), std::string("id\r\n42\r\nsite/\r\n x\r\n"));
  // A missing file or an empty path yields nullopt rather than empty text.
  EXPECT_EQ(keeplists::CookieText(cookies + "\\gone.txt"), std::nullopt);
  EXPECT_EQ(keeplists::CookieText(""), std::nullopt);
}

}  // namespace
