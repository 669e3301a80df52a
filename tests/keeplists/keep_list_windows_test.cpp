// The two keep-list windows, loaded without their modal loop and driven by
// the messages a user's clicks send: what they show, and what Add and Remove
// do to the list on screen and to the file.
#include <gtest/gtest.h>

#include <shlwapi.h>

#include <algorithm>
#include <string>
#include <vector>

#include "keeplists/frmcookie.h"
#include "keeplists/frmurl.h"
#include "keeplists/list_text_width.h"
#include "support/scoped_registry.h"
#include "support/scratch.h"

namespace {

using keeplists::Frmcookie;
using keeplists::Frmurl;
using testing_support::MessageRecorder;
using testing_support::ReadFile;
using testing_support::ScopedRegValue;
using testing_support::ScratchFolder;
using testing_support::WriteFile;
using Lines = std::vector<std::string>;

Lines Entries(HWND list) {
  Lines entries;
  const LRESULT count = SendMessageA(list, LB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    std::string text(static_cast<size_t>(SendMessageA(list, LB_GETTEXTLEN, i, 0)) + 1, '\0');
    text.resize(static_cast<size_t>(
        SendMessageA(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text.data()))));
    entries.push_back(text);
  }
  return entries;
}

// What a click on an entry sends: the selection, then the notification.
template <typename Window>
void Select(Window& window, typename Window::Ctl list, int index) {
  const HWND control = window.Control(list);
  SendMessageA(control, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
  SendMessageA(window.hwnd(), WM_COMMAND, MAKEWPARAM(static_cast<int>(list), LBN_SELCHANGE),
               reinterpret_cast<LPARAM>(control));
}

template <typename Window>
void Click(Window& window, typename Window::Ctl button) {
  SendMessageA(window.hwnd(), WM_COMMAND, MAKEWPARAM(static_cast<int>(button), BN_CLICKED),
               reinterpret_cast<LPARAM>(window.Control(button)));
}

bool Enabled(HWND control) {
  return IsWindowEnabled(control) != FALSE;
}

LRESULT Extent(HWND list) {
  return SendMessageA(list, LB_GETHORIZONTALEXTENT, 0, 0);
}

class FrmcookieTest : public ::testing::Test {
 protected:
  FrmcookieTest()
      : cookies(scratch / "Cookies"),
        program(scratch / "Program"),
        folder(testing_support::kUserShellFoldersSubkey, "Cookies", cookies) {
    testing_support::MakeFolders(program);
    WriteFile(cookies + "\\ann@bank.example[1].txt", "session\n4711\nbank.example/\n");
    WriteFile(cookies + "\\ann@" + std::string(120, 'w') + ".example[2].txt", "x\n");
  }

  ScratchFolder scratch;
  std::string cookies;
  std::string program;
  ScopedRegValue folder;
};

TEST_F(FrmcookieTest, ShowsTheCookiesBesideTheKeepList) {
  WriteFile(program + "\\keepcook.dat", "C:\\kept\\old.txt   \r\n");
  Frmcookie window({program, nullptr, nullptr});
  ASSERT_TRUE(window.Load());
  char caption[64] = {};
  GetWindowTextA(window.hwnd(), caption, sizeof(caption));
  EXPECT_STREQ(caption, "Cookies Options");
  const HWND current = window.Control(Frmcookie::Ctl::lstCookieList);
  EXPECT_EQ(Entries(current), window.model().current());
  EXPECT_EQ(Entries(current).size(), 2u);
  EXPECT_EQ(Entries(window.Control(Frmcookie::Ctl::List1)), (Lines{"C:\\kept\\old.txt"}));
  // The long cookie name scrolls sideways instead of being cut off.
  EXPECT_GT(Extent(current), 400);
  EXPECT_EQ(Extent(current), keeplists::ListTextWidth(current));
  // Nothing is selected, so there is nothing to add or remove.
  EXPECT_FALSE(Enabled(window.Control(Frmcookie::Ctl::cmdAdd)));
  EXPECT_FALSE(Enabled(window.Control(Frmcookie::Ctl::cmdRemove)));
}

TEST_F(FrmcookieTest, AddKeepsTheSelectedCookieAndRemoveTakesItOut) {
  Frmcookie window({program, nullptr, nullptr});
  ASSERT_TRUE(window.Load());
  const HWND kept = window.Control(Frmcookie::Ctl::List1);
  Click(window, Frmcookie::Ctl::cmdAdd);  // nothing selected
  EXPECT_TRUE(Entries(kept).empty());
  EXPECT_FALSE(testing_support::Exists(program + "\\keepcook.dat"));

  Select(window, Frmcookie::Ctl::lstCookieList, 0);
  const std::string cookie = window.model().current()[0];
  EXPECT_TRUE(Enabled(window.Control(Frmcookie::Ctl::cmdAdd)));
  Click(window, Frmcookie::Ctl::cmdAdd);
  Click(window, Frmcookie::Ctl::cmdAdd);  // twice: two lines
  EXPECT_EQ(Entries(kept), (Lines{cookie, cookie}));
  EXPECT_EQ(ReadFile(program + "\\keepcook.dat"), cookie + "\r\n" + cookie + "\r\n");
  EXPECT_EQ(Extent(kept), keeplists::ListTextWidth(kept));

  Select(window, Frmcookie::Ctl::List1, 1);
  EXPECT_TRUE(Enabled(window.Control(Frmcookie::Ctl::cmdRemove)));
  Click(window, Frmcookie::Ctl::cmdRemove);
  EXPECT_EQ(Entries(kept), (Lines{cookie}));
  EXPECT_EQ(ReadFile(program + "\\keepcook.dat"), cookie + "\r\n");
  EXPECT_FALSE(Enabled(window.Control(Frmcookie::Ctl::cmdRemove)));
}

TEST_F(FrmcookieTest, ClickingAnEntryShowsTheCookieText) {
  Frmcookie window({program, nullptr, nullptr});
  ASSERT_TRUE(window.Load());
  const std::vector<std::string>& current = window.model().current();
  const int bank = current[0].find("bank.example") != std::string::npos ? 0 : 1;
  Select(window, Frmcookie::Ctl::lstCookieList, bank);
  char text[256] = {};
  GetWindowTextA(window.Control(Frmcookie::Ctl::Text1), text, sizeof(text));
  EXPECT_STREQ(text, "session\r\n4711\r\nbank.example/\r\n");
}

// A keep list the disk does not take is not shown as taken: the user is
// told, and the list stays as it was.
TEST_F(FrmcookieTest, AnAddTheFileDoesNotTakeIsReported) {
  WriteFile(program + "\\keepcook.dat", "");
  Frmcookie window({program, nullptr, nullptr});
  ASSERT_TRUE(window.Load());
  MessageRecorder messages;
  HANDLE lock = CreateFileA((program + "\\keepcook.dat").c_str(), GENERIC_READ, 0, nullptr,
                            OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(lock, INVALID_HANDLE_VALUE);
  Select(window, Frmcookie::Ctl::lstCookieList, 0);
  Click(window, Frmcookie::Ctl::cmdAdd);
  CloseHandle(lock);
  EXPECT_TRUE(Entries(window.Control(Frmcookie::Ctl::List1)).empty());
  ASSERT_EQ(messages.messages().size(), 1u);
  EXPECT_EQ(messages.messages()[0].caption, "Cookies Options");
  EXPECT_NE(messages.messages()[0].text.find("keepcook.dat"), std::string::npos);
}

class FrmurlTest : public ::testing::Test {
 protected:
  FrmurlTest() { SHDeleteKeyA(HKEY_CURRENT_USER, keeplists::kTypedUrlsSubkey); }
  ~FrmurlTest() override { SHDeleteKeyA(HKEY_CURRENT_USER, keeplists::kTypedUrlsSubkey); }

  void Type(const std::string& name, const std::string& url) {
    HKEY key = nullptr;
    RegCreateKeyA(HKEY_CURRENT_USER, keeplists::kTypedUrlsSubkey, &key);
    RegSetValueExA(key, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(url.c_str()),
                   static_cast<DWORD>(url.size() + 1));
    RegCloseKey(key);
  }

  ScratchFolder program;
};

TEST_F(FrmurlTest, ListsEveryTypedAddressAndKeepsTheChosenOnes) {
  const std::string longUrl = "http://long.example/" + std::string(280, 'q');
  Type("url1", "http://mail.example/");
  Type("url2", longUrl);
  Type("url3", "http://after.example/");
  WriteFile(program / "keepurl.dat", "http://old.example/ \r\n");
  Frmurl window({program.path(), nullptr, nullptr});
  ASSERT_TRUE(window.Load());
  char caption[64] = {};
  GetWindowTextA(window.hwnd(), caption, sizeof(caption));
  EXPECT_STREQ(caption, "URL Drop-List Options");

  const HWND current = window.Control(Frmurl::Ctl::List2);
  const HWND kept = window.Control(Frmurl::Ctl::List1);
  Lines shown = Entries(current);
  std::sort(shown.begin(), shown.end());
  EXPECT_EQ(shown, (Lines{"http://after.example/", longUrl, "http://mail.example/"}));
  EXPECT_EQ(Entries(kept), (Lines{"http://old.example/"}));
  EXPECT_EQ(Extent(current), keeplists::ListTextWidth(current));
  EXPECT_GT(Extent(current), 1000);

  const auto at =
      std::find(window.model().current().begin(), window.model().current().end(), longUrl) -
      window.model().current().begin();
  Select(window, Frmurl::Ctl::List2, static_cast<int>(at));
  Click(window, Frmurl::Ctl::cmdAdd);
  EXPECT_EQ(Entries(kept), (Lines{"http://old.example/", longUrl}));
  EXPECT_EQ(ReadFile(program / "keepurl.dat"), "http://old.example/ \r\n" + longUrl + "\r\n");
  EXPECT_GT(Extent(kept), 1000);

  Select(window, Frmurl::Ctl::List1, 0);
  Click(window, Frmurl::Ctl::cmdRemove);
  EXPECT_EQ(Entries(kept), (Lines{longUrl}));
  EXPECT_EQ(ReadFile(program / "keepurl.dat"), longUrl + "\r\n");
}

TEST_F(FrmurlTest, WithoutTypedAddressesOrKeepFileBothListsAreEmpty) {
  Frmurl window({program.path(), nullptr, nullptr});
  ASSERT_TRUE(window.Load());
  EXPECT_TRUE(Entries(window.Control(Frmurl::Ctl::List2)).empty());
  EXPECT_TRUE(Entries(window.Control(Frmurl::Ctl::List1)).empty());
  Click(window, Frmurl::Ctl::cmdAdd);
  Click(window, Frmurl::Ctl::cmdRemove);
  EXPECT_FALSE(testing_support::Exists(program / "keepurl.dat"));
}

}  // namespace
