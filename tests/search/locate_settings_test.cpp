// The values Search and Erase keeps in the application settings store.
#include <gtest/gtest.h>

#include "locate_fixture.h"
#include "platform/app_settings.h"
#include "search/locate_settings.h"

namespace search_tests {
namespace {

TEST(LocateSettings, LiveUnderTheClassicRuntimesKey) {
  CleanSettingsStore store;
  // SetSubFolders writes at once. The value appears under HKEY_CURRENT_USER as a REG_SZ "0", in a
  // subkey named after the section, beneath the key the classic runtime's setting functions use.
  search::LocateSettings("C:\\Prog").SetSubFolders(false);
  HKEY key = nullptr;
  ASSERT_EQ(
      RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\VB and VBA Program Settings\\Quorvel\\StartUp", 0,
                    KEY_QUERY_VALUE, &key),
      ERROR_SUCCESS);
  char value[16] = {};
  DWORD size = sizeof(value);
  DWORD type = 0;
  EXPECT_EQ(
      RegQueryValueExA(key, "SubFolders", nullptr, &type, reinterpret_cast<BYTE*>(value), &size),
      ERROR_SUCCESS);
  RegCloseKey(key);
  EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
  EXPECT_STREQ(value, "0");
}

TEST(LocateSettings, ReadWhatIsStoredAndDefaultTheRest) {
  struct ReadCase {
    const char* stored;  // nullptr: nothing stored
    bool box;            // SubFolders and Recycele
    bool prompt;
    bool resetAsks;  // from Uses
  };
  // "1" and "2" read the boxes and Prompt as on without making the reset ask. "0", including " 0 "
  // with blanks, reads them as off. "x" and the empty string read them as on but make ResetAsks
  // true, as "3" does. StartFolder always echoes the constructor's folder.
  const ReadCase cases[] = {
      {nullptr, true, true, false}, {"1", true, true, false}, {"0", false, false, false},
      {"2", true, true, false},     {"3", true, true, true},  {" 0 ", false, false, false},
      {"x", true, true, true},      {"", true, true, true},
  };
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.stored ? c.stored : "(nothing)");
    CleanSettingsStore store;
    if (c.stored) {
      // The same text is stored under all four keys, so one case exercises every reader.
      for (auto [section, key] : {std::pair{"StartUp", "SubFolders"},
                                  {"StartUp", "Recycele"},
                                  {"General", "Prompt"},
                                  {"General", "Uses"}}) {
        StoreSetting(section, key, c.stored);
      }
    }
    const search::LocateSettings settings("C:\\Prog");
    EXPECT_EQ(settings.SubFolders(), c.box);
    EXPECT_EQ(settings.Recycle(), c.box);
    EXPECT_EQ(settings.Prompt(), c.prompt);
    EXPECT_EQ(settings.ResetAsks(), c.resetAsks);
    EXPECT_EQ(settings.StartFolder(), "C:\\Prog");
  }
}

}  // namespace
}  // namespace search_tests
