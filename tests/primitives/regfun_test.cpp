/*
 * Tests regfun's registry helpers against scratch keys under HKEY_CURRENT_USER and
 * HKEY_LOCAL_MACHINE. They cover mapping root names, splitting a path into root and subkey,
 * reading strings with their failure texts, writing only into existing keys, and choosing between
 * the 64-bit and 32-bit views below HKEY_LOCAL_MACHINE\SOFTWARE. MessageRecorder captures the
 * messages the helpers raise, with text and style, so tests can count them. SetRaw and SetString
 * store values through the Win32 API directly, so reads are checked against data regfun did not
 * write.
 */
#include "primitives/regfun.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/handles.h"
#include "platform/text.h"
#include "primitives/reg_values.h"
#include "primitives/reg_views.h"
#include "support/scoped_registry.h"
#include "support/scratch.h"

namespace {

using testing_support::MessageRecorder;
using testing_support::ScopedViewKey;
using testing_support::ScratchKey;
using testing_support::ScratchMachineKey;

// Stores raw bytes, allowing values regfun would not write, such as a zero-length REG_SZ or one
// with no terminating NUL. An ASSERT failure here returns only from this helper, not from the
// calling test.
void SetRaw(const ScratchKey& key, const char* name, DWORD type, const void* data, DWORD size) {
  platform::RegKey handle;
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, key.subkey().c_str(), 0, KEY_WRITE, handle.Receive()),
            ERROR_SUCCESS);
  // The result is not checked; the reads in each test show whether the value landed.
  RegSetValueExA(handle.Get(), name, 0, type, static_cast<const BYTE*>(data), size);
}

void SetString(const ScratchKey& key, const char* name, const std::string& value) {
  // The size counts the terminating NUL, so "abc" is stored as 4 bytes.
  SetRaw(key, name, REG_SZ, value.c_str(), static_cast<DWORD>(value.size() + 1));
}

TEST(RegfunRoots, NamesMapToPredefinedRootsExactly) {
  EXPECT_EQ(regfun::GetRootKey("HKEY_CURRENT_USER"), HKEY_CURRENT_USER);
  EXPECT_EQ(regfun::GetRootKey("HKEY_LOCAL_MACHINE"), HKEY_LOCAL_MACHINE);
  EXPECT_EQ(regfun::GetRootKey("HKEY_DYN_DATA"), HKEY_DYN_DATA);
  // Only the exact upper-case full names map to a root; lower case and abbreviations give nullptr.
  EXPECT_EQ(regfun::GetRootKey("hkey_current_user"), nullptr);
  EXPECT_EQ(regfun::GetRootKey("HKCU"), nullptr);
}

TEST(RegfunSplit, SplitsRootAndSubkey) {
  MessageRecorder messages;
  std::string path = "HKEY_CURRENT_USER\\Software\\Microsoft";
  HKEY root = nullptr;
  // On success, path is cut in place to the part after the root and its backslash.
  EXPECT_TRUE(regfun::SplitRegPath(path, root));
  EXPECT_EQ(root, HKEY_CURRENT_USER);
  EXPECT_EQ(path, "Software\\Microsoft");

  // A bare root name gives the root and an empty subkey.
  path = "HKEY_CURRENT_USER";
  root = nullptr;
  EXPECT_TRUE(regfun::SplitRegPath(path, root));
  EXPECT_EQ(root, HKEY_CURRENT_USER);
  EXPECT_EQ(path, "");
  EXPECT_TRUE(messages.messages().empty());
}

TEST(RegfunSplit, MalformedPathShowsFormatMessageAndChangesNothing) {
  // The inputs are a trailing backslash, no root, a lower-case root and an empty string; none may
  // change path or root.
  const char* malformed[] = {"HKEY_CURRENT_USER\\Software\\", "Software\\Microsoft",
                             "hkey_current_user\\Software", ""};
  for (const char* text : malformed) {
    SCOPED_TRACE(text);
    MessageRecorder messages;
    std::string path = text;
    HKEY root = HKEY_LOCAL_MACHINE;
    EXPECT_FALSE(regfun::SplitRegPath(path, root));
    EXPECT_EQ(path, text);
    EXPECT_EQ(root, HKEY_LOCAL_MACHINE);
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.messages()[0].text, std::string("Incorrect Format:\n\n") + text);
    // The low four bits of a message-box style select its buttons, and MB_OK is zero there, so the
    // mask checks that only an OK button is shown.
    EXPECT_EQ(messages.messages()[0].style & 0xF, static_cast<UINT>(MB_OK));
  }
}

TEST(RegfunRead, ReadsStringValuesAndFailureTexts) {
  ScratchKey key;
  SetString(key, "Start Page", "http://www.example.com/");
  SetString(key, "Padded", "  lead and trail  ");
  SetString(key, "Empty", "");
  SetRaw(key, "NoData", REG_SZ, nullptr, 0);
  // Three bytes with no NUL; the read must still stop after "abc".
  SetRaw(key, "NotEnded", REG_SZ, "abc", 3);
  // 254 characters is the longest expected to read back whole; 300 gives the failure text.
  SetString(key, "Longest", std::string(254, 'x'));
  SetString(key, "TooLong", std::string(300, 'x'));

  struct Case {
    const char* value;
    std::string expected;
  };
  const Case cases[] = {
      {"Start Page", "http://www.example.com/"},
      {"Padded", "lead and trail  "},  // leading blanks go; the NUL shields trailing ones
      {"Empty", ""},
      {"NoData", ""},
      {"NotEnded", "abc"},
      {"Longest", std::string(254, 'x')},
      {"TooLong", "Error"},
      {"Missing", "Error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    // ReadRegString fails with "Error", capital E, while ReadRegValue below uses "error".
    EXPECT_EQ(regfun::ReadRegString(key.FullPath(), c.value), c.expected);
  }
  EXPECT_EQ(regfun::ReadRegString(key.FullPath() + "\\Absent", "Start Page"), "Error");
}

// An unknown root gives no value and no message; a trailing backslash gives no value and one
// message.
TEST(RegfunRead, UnknownRootGivesNoValueWithoutMessage) {
  MessageRecorder messages;
  EXPECT_FALSE(regfun::ReadRegString("HKEY_NOWHERE\\Software", "x").has_value());
  EXPECT_TRUE(messages.messages().empty());
}

TEST(RegfunRead, TrailingBackslashShowsMessageAndGivesNoValue) {
  MessageRecorder messages;
  EXPECT_FALSE(regfun::ReadRegString("HKEY_CURRENT_USER\\Software\\", "x").has_value());
  EXPECT_EQ(messages.messages().size(), 1u);
}

TEST(RegfunRead, ReadRegValueCutsAtNulAndReportsType) {
  ScratchKey key;
  SetString(key, "Url", "http://a.example/");
  // sizeof counts the literal's own terminating NUL as well: 5 + 1 + 6 + 1 + 1 = 14 bytes, ending
  // in the double NUL of a REG_MULTI_SZ.
  const char multi[] = "first\0second\0";
  SetRaw(key, "Multi", REG_MULTI_SZ, multi, sizeof(multi));
  SetString(key, "TooLong", std::string(300, 'y'));

  DWORD type = 0;
  EXPECT_EQ(regfun::ReadRegValue(HKEY_CURRENT_USER, key.subkey(), "Url", &type),
            "http://a.example/");
  EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
  // The value text is cut at its first NUL, so only the first string of the list comes back.
  EXPECT_EQ(regfun::ReadRegValue(HKEY_CURRENT_USER, key.subkey(), "Multi", &type), "first");
  EXPECT_EQ(type, static_cast<DWORD>(REG_MULTI_SZ));
  EXPECT_EQ(regfun::ReadRegValue(HKEY_CURRENT_USER, key.subkey(), "Missing"), "error");
  EXPECT_EQ(regfun::ReadRegValue(HKEY_CURRENT_USER, key.subkey(), "TooLong"), "error");
  EXPECT_EQ(regfun::ReadRegValue(HKEY_CURRENT_USER, key.subkey() + "\\Absent", "Url"), "error");
}

TEST(RegfunWrite, WritesIntoExistingKeysOnly) {
  ScratchKey key;
  regfun::WriteRegString(key.FullPath(), "Window Title", "Private");
  EXPECT_EQ(regfun::ReadRegString(key.FullPath(), "Window Title"), "Private");
  EXPECT_EQ(regfun::ReadRegValue(HKEY_CURRENT_USER, key.subkey(), "Window Title"), "Private");

  // Writing into a key that does not exist must not create it.
  regfun::WriteRegString(key.FullPath() + "\\Absent", "Window Title", "x");
  platform::RegKey absent;
  EXPECT_NE(RegOpenKeyExA(HKEY_CURRENT_USER, (key.subkey() + "\\Absent").c_str(), 0, KEY_READ,
                          absent.Receive()),
            ERROR_SUCCESS);

  // CreateRegKey makes the intermediate Made key as well as Deep.
  regfun::CreateRegKey(key.FullPath() + "\\Made\\Deep");
  regfun::WriteRegString(key.FullPath() + "\\Made\\Deep", "v", "1");
  EXPECT_EQ(regfun::ReadRegString(key.FullPath() + "\\Made\\Deep", "v"), "1");
}

// After a malformed path, a write must not fall back on the root an earlier
// call found and create a key named after the malformed text there.
TEST(RegfunWrite, MalformedPathAfterGoodOneWritesNothing) {
  MessageRecorder messages;
  ScratchKey key;
  regfun::WriteRegString(key.FullPath(), "v", "1");
  // A subkey with no root name and a trailing backslash is malformed; both calls below must reject
  // it rather than reuse HKEY_CURRENT_USER from the write above.
  const std::string malformed = key.subkey() + "\\Child\\";
  regfun::CreateRegKey(malformed);
  regfun::WriteRegString(malformed, "v", "2");
  platform::RegKey child;
  EXPECT_NE(RegOpenKeyExA(HKEY_CURRENT_USER, (key.subkey() + "\\Child").c_str(), 0, KEY_READ,
                          child.Receive()),
            ERROR_SUCCESS);
  // One message for CreateRegKey and one for WriteRegString.
  EXPECT_EQ(messages.messages().size(), 2u);
}

// 32-bit programs register below HKEY_LOCAL_MACHINE\SOFTWARE in a view of
// their own; a read finds what either view holds, the 64-bit view first.
TEST(RegfunViews, MachineSoftwareReadsFallBackToThe32BitView) {
  struct Case {
    const char* name;
    std::function<void(const ScratchMachineKey&)> build;
    const char* expected;  // nullptr: the failure texts
  };
  const std::string tooLong(300, 'n');
  const std::vector<Case> cases = {
      {"64-bit view only", [](auto& k) { k.Native().Set("", "v", "native"); }, "native"},
      {"32-bit view only", [](auto& k) { k.Wow().Set("", "v", "wow"); }, "wow"},
      {"both views: the 64-bit one wins",
       [](auto& k) {
         k.Native().Set("", "v", "native");
         k.Wow().Set("", "v", "wow");
       },
       "native"},
      {"the key in both, the value in the 32-bit view",
       [](auto& k) {
         k.Native().Set("", "other", "native");
         k.Wow().Set("", "v", "wow");
       },
       "wow"},
      {"too long in the 64-bit view",
       [&](auto& k) {
         // A value too long to read in the 64-bit view counts as absent there, so the 32-bit
         // view's value is returned.
         k.Native().Set("", "v", tooLong);
         k.Wow().Set("", "v", "wow");
       },
       "wow"},
      {"in neither view", [](auto& k) { k.Wow().Set("", "other", "wow"); }, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchMachineKey key;
    c.build(key);
    // The same key however it is written: letter case, doubled separators.
    const std::string lower = platform::ToLowerAscii(key.subkey());
    std::string doubled = key.subkey();
    // Doubles the first separator: for a subkey "SOFTWARE\X" this gives "SOFTWARE\\X".
    doubled.insert(doubled.find('\\'), "\\");
    for (const std::string& subkey : {key.subkey(), lower, doubled}) {
      SCOPED_TRACE(subkey);
      EXPECT_EQ(regfun::ReadRegString("HKEY_LOCAL_MACHINE\\" + subkey, "v"),
                c.expected ? c.expected : "Error");
      DWORD type = REG_NONE;
      EXPECT_EQ(regfun::ReadRegValue(HKEY_LOCAL_MACHINE, subkey, "v", &type),
                c.expected ? c.expected : "error");
      if (c.expected) {
        EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
      }
    }
  }
}

// A whole key's values come from the first view that has the key, never a
// mix of the two.
TEST(RegfunViews, ValueTextsComeFromOneView) {
  // Flattens the values into "name=text" strings; an absent result gives an empty list.
  auto names = [](const std::optional<std::vector<regfun::ValueText>>& values) {
    std::vector<std::string> texts;
    if (values) {
      for (const auto& value : *values) texts.push_back(value.name + "=" + value.text);
    }
    return texts;
  };
  ScratchMachineKey key;
  key.Wow().Set("", "url1", "http://wow.example/");
  key.Wow().Set("", "url2", "http://wow2.example/");
  EXPECT_EQ(names(regfun::ReadValueTexts(HKEY_LOCAL_MACHINE, key.subkey())),
            (std::vector<std::string>{"url1=http://wow.example/", "url2=http://wow2.example/"}));
  // Once the key exists in the 64-bit view, only that view's values are listed, so url2 from the
  // 32-bit view drops out.
  key.Native().Set("", "url1", "http://native.example/");
  EXPECT_EQ(names(regfun::ReadValueTexts(HKEY_LOCAL_MACHINE, key.subkey())),
            std::vector<std::string>{"url1=http://native.example/"});
  EXPECT_FALSE(regfun::ReadValueTexts(HKEY_LOCAL_MACHINE, key.subkey() + "\\Absent"));
}

// Writes stay in the default view, which for a 64-bit program is the 64-bit
// one.
TEST(RegfunViews, WritesStayInTheDefaultView) {
  ScratchMachineKey key;
  // An empty name and data create the key in each view, so the write has two existing keys to
  // choose from.
  key.Native().Set("", "", "");
  key.Wow().Set("", "", "");
  regfun::WriteRegString(key.FullPath(), "v", "written");
  regfun::CreateRegKey(key.FullPath() + "\\Made");
  EXPECT_TRUE(key.Native().Has("", "v"));
  EXPECT_TRUE(key.Native().Has("Made"));
  EXPECT_FALSE(key.Wow().Has("", "v"));
  EXPECT_FALSE(key.Wow().Has("Made"));
}

// Which keys have two views: HKEY_LOCAL_MACHINE\SOFTWARE and what is below
// it, however written; SOFTWARE itself, right below its root, is deleted as a
// key in the default view only.
TEST(RegfunViews, OnlyMachineSoftwareHasTwoViews) {
  // Order matters: the 64-bit view comes first, matching the read order tested above.
  const std::vector<REGSAM> both = {KEY_WOW64_64KEY, KEY_WOW64_32KEY};
  const std::vector<REGSAM> one = {0};
  struct Case {
    HKEY root;
    const char* subkey;
    std::vector<REGSAM> views;     // reads and values
    std::vector<REGSAM> keyViews;  // deleting the key itself
  };
  // SOFTWARE itself has both views for reads but one for deleting the key; a name that only starts
  // with SOFTWARE, such as SOFTWAREX, has one view.
  const Case cases[] = {
      {HKEY_LOCAL_MACHINE, "SOFTWARE\\Vendor\\App", both, both},
      {HKEY_LOCAL_MACHINE, "software\\vendor", both, both},
      {HKEY_LOCAL_MACHINE, "\\Software\\\\Vendor\\", both, both},
      {HKEY_LOCAL_MACHINE, "SOFTWARE", both, one},
      {HKEY_LOCAL_MACHINE, "SOFTWARE\\\\", both, one},
      {HKEY_LOCAL_MACHINE, "SOFTWAREX\\Vendor", one, one},
      {HKEY_LOCAL_MACHINE, "SYSTEM\\CurrentControlSet\\Services", one, one},
      {HKEY_LOCAL_MACHINE, "", one, one},
      {HKEY_CURRENT_USER, "Software\\Vendor", one, one},
      {HKEY_USERS, ".DEFAULT\\Software\\Vendor", one, one},
      {HKEY_CLASSES_ROOT, "CLSID", one, one},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.subkey);
    const auto views = regfun::ViewsOf(c.root, c.subkey);
    const auto keyViews = regfun::KeyViewsOf(c.root, c.subkey);
    // Copied into vectors so the results can be compared whatever range type the helpers return.
    EXPECT_EQ(std::vector<REGSAM>(views.begin(), views.end()), c.views);
    EXPECT_EQ(std::vector<REGSAM>(keyViews.begin(), keyViews.end()), c.keyViews);
  }
}

TEST(RegfunText, StripNullsCutsAtFirstNul) {
  // The length argument keeps the embedded NUL, which a plain literal would stop at.
  EXPECT_EQ(regfun::StripNulls(std::string("abc\0def", 7)), "abc");
  EXPECT_EQ(regfun::StripNulls("abc"), "abc");
  EXPECT_EQ(regfun::StripNulls(std::string("\0x", 2)), "");
}

}  // namespace
