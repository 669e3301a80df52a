// The settings window's "Definitions" tab: detected entries grouped by
// category, the filter, a Warning= answered Cancel and OK, and OK writing
// [Apps]; and the same with a community-sized file.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include "frmsettings_fixture.h"

#include <commctrl.h>

#include "primitives/inifun.h"
#include "support/scratch.h"

namespace frmsettings_tests {
namespace {

using testing_support::MessageRecorder;
using testing_support::WriteFile;

// The position of the "Definitions" tab is looked up by name, so the tests do not depend on tab
// order. If the name were absent, the result would equal the tab count.
size_t DefinitionsTab() {
  const std::vector<std::string>& tabs = catalogue::Frmsettings::TopTabs();
  return static_cast<size_t>(std::find(tabs.begin(), tabs.end(), "Definitions") - tabs.begin());
}

// Reads at most 255 characters, which is enough for the short labels compared here.
std::string TextOf(HWND control) {
  char text[256] = {};
  GetWindowTextA(control, text, sizeof text);
  return text;
}

// The list view keeps check state in the state-image bits (12 to 15): 1 is unchecked, 2 is
// checked, and 0 means no box, as on a category row.
bool RowChecked(HWND list, int row) {
  return ((SendMessageA(list, LVM_GETITEMSTATE, row, LVIS_STATEIMAGEMASK) & LVIS_STATEIMAGEMASK) >>
          12) == 2;
}

TEST_F(FrmsettingsTest, DefinitionsAreGroupedFilteredWarnedAndSavedOnOk) {
  // Six definitions are written. The Detect key of Not Installed names a registry key that does
  // not exist, so it is neither shown nor counted, leaving 5. Own sets its own Section, which
  // becomes its category.
  WriteFile(program / "winapp2.ini",
            "[Google Chrome Cache *]\nLangSecRef=3029\n"
            "[Google Chrome Cookies *]\nLangSecRef=3029\nWarning=You will be signed out.\n"
            "[Zip Tool *]\nLangSecRef=3024\n"
            "[Audio Player *]\nLangSecRef=3023\n"
            "[Not Installed *]\nLangSecRef=3024\nDetect=HKCU\\Software\\NoSuchVendorAtAll\n"
            "[Own *]\nSection=My Things\n");
  // Zip Tool is already on in [Apps], so its row starts checked.
  WriteFile(Settings(), "[Apps]\r\nZip Tool=1\r\n");
  catalogue::Frmsettings& w = Open();
  w.SelectTab(DefinitionsTab());
  const HWND list = w.Control(Ctl::ListView3);
  ASSERT_NE(list, nullptr);
  // Categories are sorted by name and show their entry count; each category row comes right before
  // its entries in the same list.
  EXPECT_EQ(Rows(Ctl::ListView3),
            (std::vector<std::string>{"Google Chrome (2)", "Google Chrome Cache",
                                      "Google Chrome Cookies", "Multimedia (1)", "Audio Player",
                                      "My Things (1)", "Own", "Utilities (1)", "Zip Tool"}));
  EXPECT_EQ(TextOf(w.Control(Ctl::Label1)), "5 of 5 definitions shown");
  // Row 8 is Zip Tool in the order above, and row 1 is Google Chrome Cache.
  EXPECT_TRUE(RowChecked(list, 8));  // Zip Tool, from [Apps]
  EXPECT_FALSE(RowChecked(list, 1));
  EXPECT_EQ(SendMessageA(list, LVM_GETITEMSTATE, 0, LVIS_STATEIMAGEMASK), 0);  // no box

  // Setting the filter text refilters at once: only matching entries stay, together with their
  // category rows.
  SetWindowTextA(w.Control(Ctl::Text1), "chrome");
  EXPECT_EQ(Rows(Ctl::ListView3),
            (std::vector<std::string>{"Google Chrome (2)", "Google Chrome Cache",
                                      "Google Chrome Cookies"}));
  EXPECT_EQ(TextOf(w.Control(Ctl::Label1)), "2 of 5 definitions shown");

  {
    // Answers each message box with the given button and records its text and style.
    MessageRecorder cancel(IDCANCEL);
    // Row 2 is Google Chrome Cookies. Its Warning= text appears in an OK/Cancel box, and answering
    // Cancel leaves the row unchecked.
    w.definitionsPanel().ToggleRow(2, w.hwnd());
    ASSERT_EQ(cancel.messages().size(), 1u);
    EXPECT_NE(cancel.messages()[0].text.find("You will be signed out."), std::string::npos);
    EXPECT_EQ(cancel.messages()[0].style & MB_OKCANCEL, static_cast<UINT>(MB_OKCANCEL));
    EXPECT_FALSE(RowChecked(list, 2));
  }
  {
    MessageRecorder ok(IDOK);
    w.definitionsPanel().ToggleRow(2, w.hwnd());
    EXPECT_EQ(ok.messages().size(), 1u);
    EXPECT_TRUE(RowChecked(list, 2));
    w.definitionsPanel().ToggleRow(1, w.hwnd());  // no warning: no question
    w.definitionsPanel().ToggleRow(0, w.hwnd());  // a category row: nothing
    EXPECT_EQ(ok.messages().size(), 1u);
    EXPECT_TRUE(RowChecked(list, 1));
  }
  // With "zip" as the filter, row 1 is Zip Tool, because row indexes count the filtered rows.
  SetWindowTextA(w.Control(Ctl::Text1), "zip");
  w.definitionsPanel().ToggleRow(1, w.hwnd());  // Zip Tool off
  Press(Ctl::Command1);
  ASSERT_TRUE(w.saved());
  const std::vector<std::string> apps = Inifun::ReadLongIniSection(Settings(), "Apps");
  // Zip Tool keeps its place and becomes 0, newly checked entries are appended with 1, and entries
  // never touched get no line.
  EXPECT_EQ(apps, (std::vector<std::string>{"Zip Tool=0", "Google Chrome Cache=1",
                                            "Google Chrome Cookies=1"}));
}

TEST_F(FrmsettingsTest, DefinitionsCancelWritesNothing) {
  WriteFile(program / "winapp2.ini", "[Zip Tool *]\nLangSecRef=3024\n");
  catalogue::Frmsettings& w = Open();
  // Toggled without selecting the tab first; row 1 is Zip Tool under its category row.
  w.definitionsPanel().ToggleRow(1, w.hwnd());
  Press(Ctl::Command3);
  EXPECT_TRUE(Inifun::ReadLongIniSection(Settings(), "Apps").empty());
}

TEST_F(FrmsettingsTest, DefinitionsStayQuickWithACommunitySizedFile) {
  std::string text;
  // 4,000 entries spread over four categories by i % 4, with a Warning= line on entry 7 only.
  for (int i = 0; i < 4000; ++i) {
    text += "[Application " + std::to_string(i) + " *]\nLangSecRef=" +
            std::to_string(3021 + i % 4) + "\nFileKey1=%LocalAppData%\\App" +
            std::to_string(i) + "\\*\\Cache|*.*|RECURSE\nRegKey1=HKCU\\Software\\App" +
            std::to_string(i) + "\n" + (i == 7 ? "Warning=Careful.\n" : "");
  }
  WriteFile(program / "winapp2.ini", text);
  const auto start = std::chrono::steady_clock::now();
  catalogue::Frmsettings& w = Open();
  w.SelectTab(DefinitionsTab());
  EXPECT_EQ(TextOf(w.Control(Ctl::Label1)), "4,000 of 4,000 definitions shown");
  // 4,004 rows: the 4,000 entries plus four category rows.
  EXPECT_EQ(SendMessageA(w.Control(Ctl::ListView3), LVM_GETITEMCOUNT, 0, 0), 4004);
  SetWindowTextA(w.Control(Ctl::Text1), "application 399");
  // "application 399" matches entry 399 and entries 3990 to 3999, 11 in all.
  EXPECT_EQ(TextOf(w.Control(Ctl::Label1)), "11 of 4,000 definitions shown");
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // Opening the window, switching tabs and filtering must together take under five seconds of
  // wall-clock time.
  EXPECT_LT(seconds, 5.0);
  std::printf("note: window with 4,000 definitions opened and filtered in %.2f s\n", seconds);
}

}  // namespace
}  // namespace frmsettings_tests
