// The typed-URL keep list's data: the typed addresses of the registry, read
// whole whatever their length, and the keep list the pass writes back.
#include <gtest/gtest.h>

#include <shlwapi.h>

#include <string>
#include <vector>

#include "keeplists/url_keep_list.h"
#include "support/scratch.h"

namespace {

using keeplists::Edit;
using keeplists::UrlKeepList;
using testing_support::ReadFile;
using testing_support::ScratchFolder;
using testing_support::WriteFile;
using Lines = std::vector<std::string>;

// The TypedURLs key of the test prefix, emptied before and after each test.
class TypedUrls {
 public:
  TypedUrls() { SHDeleteKeyA(HKEY_CURRENT_USER, keeplists::kTypedUrlsSubkey); }
  ~TypedUrls() { SHDeleteKeyA(HKEY_CURRENT_USER, keeplists::kTypedUrlsSubkey); }
  void Set(const std::string& name, const std::string& data) {
    HKEY key = nullptr;
    RegCreateKeyA(HKEY_CURRENT_USER, keeplists::kTypedUrlsSubkey, &key);
    RegSetValueExA(key, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(data.c_str()),
                   static_cast<DWORD>(data.size() + 1));
    RegCloseKey(key);
  }
};

// An address of 300 characters is listed, and so is every address after it.
TEST(TypedUrlList, EveryAddressIsReadWhateverItsLength) {
  TypedUrls urls;
  const std::string longUrl = "http://long.example/" + std::string(280, 'q');
  const std::string longest = "http://longest.example/" + std::string(5000, 'z');
  urls.Set("url1", "http://a.example/");
  urls.Set("url2", longUrl);
  urls.Set("url3", "http://after.example/");
  urls.Set("url4", longest);
  urls.Set("url5", "http://last.example/");
  ASSERT_EQ(longUrl.size(), 300u);
  EXPECT_EQ(keeplists::ReadTypedUrls(),
            (Lines{"http://a.example/", longUrl, "http://after.example/", longest,
                   "http://last.example/"}));
}

// The registry's enumeration order, whatever the names say.
TEST(TypedUrlList, CurrentListFollowsTheEnumerationOrder) {
  TypedUrls urls;
  urls.Set("url2", "http://second.example/");
  urls.Set("url1", "http://first.example/");
  Lines expected;
  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, keeplists::kTypedUrlsSubkey, 0, KEY_READ, &key), 0);
  for (DWORD index = 0;; ++index) {
    char name[64];
    DWORD length = sizeof(name);
    char data[256];
    DWORD size = sizeof(data);
    if (RegEnumValueA(key, index, name, &length, nullptr, nullptr, reinterpret_cast<BYTE*>(data),
                      &size) != ERROR_SUCCESS) {
      break;
    }
    expected.push_back(data);
  }
  RegCloseKey(key);
  EXPECT_EQ(keeplists::ReadTypedUrls(), expected);
}

TEST(TypedUrlList, MissingKeyIsAnEmptyList) {
  TypedUrls urls;
  EXPECT_TRUE(keeplists::ReadTypedUrls().empty());
}

TEST(TypedUrlList, PassReadsTheKeepListAsTheWindowShowsIt) {
  ScratchFolder program;
  WriteFile(program / "keepurl.dat", "http://b.example/  \r\n\r\nhttp://a.example/\r\n");
  const keeplists::UrlKeepEntries kept = keeplists::LoadUrlKeepList(program.path());
  EXPECT_TRUE(kept.readable);
  EXPECT_EQ(kept.entries, (Lines{"http://b.example/", "", "http://a.example/"}));

  UrlKeepList window(program.path());
  window.Load();
  EXPECT_EQ(window.kept(), kept.entries);

  ScratchFolder empty;
  EXPECT_TRUE(keeplists::LoadUrlKeepList(empty.path()).entries.empty());
}

TEST(TypedUrlList, AddAndRemoveEditTheFile) {
  TypedUrls urls;
  urls.Set("url1", "http://mail.example/");
  urls.Set("url2", "http://news.example/");
  ScratchFolder program;
  UrlKeepList list(program.path());
  list.Load();
  ASSERT_EQ(list.current().size(), 2u);
  EXPECT_TRUE(list.kept().empty());

  EXPECT_EQ(list.Add(std::nullopt), Edit::Unchanged);
  EXPECT_EQ(list.Add(size_t{0}), Edit::Saved);
  EXPECT_EQ(list.Add(size_t{1}), Edit::Saved);
  EXPECT_EQ(ReadFile(program / "keepurl.dat"),
            list.current()[0] + "\r\n" + list.current()[1] + "\r\n");
  EXPECT_EQ(list.Remove(size_t{0}), Edit::Saved);
  EXPECT_EQ(ReadFile(program / "keepurl.dat"), list.current()[1] + "\r\n");
  EXPECT_EQ(list.Remove(std::nullopt), Edit::Unchanged);
}

}  // namespace
