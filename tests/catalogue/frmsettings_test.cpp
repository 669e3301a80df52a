/*
 * Drives the settings window through its fixture: each test opens it, clicks boxes, presses
 * buttons or menu commands, and then checks the window's controls, the recorded prompts, and what
 * landed in the settings file, the custom items store and the plug-in files. The fixture's state
 * object is loaded while the window is open and is expected to be unloaded by OK or Cancel, so the
 * next Open reads the files again. MessageRecorder answers every confirmation with the one button
 * it was built with and keeps each request for inspection. kSelectAll is the reference table for
 * the select-all groups, CheckedBoxes reads which track boxes are ticked, and ParseIni splits a
 * written file so section order and key count can be compared.
 */
#include "frmsettings_fixture.h"

#include <commctrl.h>

#include <algorithm>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "catalogue/catalogue.h"
#include "platform/common_dialogs.h"
#include "primitives/inifun.h"

namespace frmsettings_tests {
namespace {

using testing_support::MessageRecorder;
using testing_support::ReadFile;
using testing_support::WriteFile;

// The select-all boxes and their members, as the window's designer named
// them.
struct SelectAllCase {
  // Control name of the select-all box itself; it is not one of catalogue::Tracks(), because the
  // select-all test expects CheckedBoxes to report exactly the members while this box is ticked.
  const char* box;
  // Member box names. Their order matters: the select-all test ticks back() by hand first, and the
  // mail test expects front() of each mail group to follow its file value.
  std::vector<const char*> members;
};

// Fourteen groups, each box appearing once; the select-all test counts the distinct boxes it
// visits and expects exactly fourteen, so adding or removing a group here means changing that
// count too.
const SelectAllCase kSelectAll[] = {
    {"Check9",
     {"Check1", "Check2", "Check3", "Check4", "Check5", "Check6", "Check7", "Check54", "Check135",
      "Check153", "Check154"}},
    {"Check46", {"Check42", "Check43", "Check44", "Check45", "Check53", "Check55", "Check56"}},
    {"Check13",
     {"Check8", "Check10", "Check11", "Check12", "Check57", "Check58", "Check59", "Check60",
      "Check61"}},
    {"Check14", {"Check18", "Check17", "Check16", "Check15", "Check62", "Check63", "Check64"}},
    {"Check47", {"Check51", "Check50", "Check49", "Check48"}},
    {"Check19", {"Check23", "Check22", "Check21", "Check20"}},
    {"Check68", {"Check69", "Check70", "Check71", "Check72"}},
    {"Check133", {"Check129", "Check130", "Check131", "Check132", "Check134"}},
    {"Check140", {"Check136", "Check137", "Check138", "Check139", "Check141", "Check142"}},
    {"Check145",
     {"Check144", "Check146", "Check147", "Check148", "Check149", "Check150", "Check151",
      "Check152"}},
    {"Check31", {"Check24", "Check25", "Check26", "Check27", "Check30",  "Check32", "Check33",
                 "Check34", "Check35", "Check28", "Check29", "Check86",  "Check87", "Check88",
                 "Check89", "Check90", "Check91", "Check92", "Check93",  "Check94", "Check95",
                 "Check96", "Check97", "Check98", "Check99", "Check100", "Check101"}},
    {"Check41",
     {"Check37", "Check38", "Check39", "Check40", "Check36", "Check102", "Check103", "Check104",
      "Check105", "Check106", "Check107", "Check108", "Check109"}},
    {"Check127",
     {"Check110", "Check111", "Check112", "Check113", "Check114", "Check115", "Check116",
      "Check117", "Check118", "Check119"}},
    {"Check128",
     {"Check120", "Check121", "Check122", "Check123", "Check124", "Check125", "Check126"}},
};

// Walks catalogue::Tracks() in its own order and asks each box for its state with BM_GETCHECK, so
// ticked boxes come back in track order rather than group order; callers comparing against a group
// sort both sides first.
std::vector<std::string> CheckedBoxes(FrmsettingsTest& test, const catalogue::Frmsettings& window) {
  (void)test;
  std::vector<std::string> boxes;
  for (const catalogue::Track& track : catalogue::Tracks()) {
    if (SendMessageA(window.Box(track.box), BM_GETCHECK, 0, 0) == BST_CHECKED) {
      boxes.push_back(track.box);
    }
  }
  return boxes;
}

// "[Section]" lines and "key=value" lines of an INI text, in order.
struct IniText {
  // Section names in the order they appear; a repeated section is pushed again.
  std::vector<std::string> sections;
  // Section, then key, to value; a later duplicate key overwrites the earlier one, and key lines
  // before any section land under the empty section name.
  std::map<std::string, std::map<std::string, std::string>> values;
  // Counts every key line, duplicates included, so it can exceed the number of distinct keys held
  // in values.
  size_t keys = 0;
};

IniText ParseIni(const std::string& text) {
  IniText ini;
  std::istringstream in(text);
  std::string section;
  for (std::string line; std::getline(in, line);) {
    // getline splits only on '\n', so the '\r' of each CRLF line is dropped here before any
    // comparison.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    if (line.front() == '[') {
      // Takes the text between '[' and the first ']', so "[EXPLORER]" gives EXPLORER.
      section = line.substr(1, line.find(']') - 1);
      ini.sections.push_back(section);
    } else {
      // Splits at the first '=', so a value may itself contain '=' and keeps any spaces around it.
      const size_t equals = line.find('=');
      ini.values[section][line.substr(0, equals)] = line.substr(equals + 1);
      ++ini.keys;
    }
  }
  return ini;
}

// Without a settings file nothing starts ticked; after four clicks, OK must write every track's
// key in sixteen sections in a fixed order, with 1 only for the clicked boxes, and then close the
// window and unload the state.
TEST_F(FrmsettingsTest, OkWithoutASettingsFileWritesTheSixteenSectionsInFreshFileOrder) {
  MessageRecorder prompter(IDOK);  // Windows mail accounts ask before they stay checked
  catalogue::Frmsettings& w = Open();
  EXPECT_EQ(platform::GetText(w.hwnd()), "Cleaning Settings");
  EXPECT_TRUE(CheckedBoxes(*this, w).empty());
  Click("Check2");
  Click("Check59");
  Click("Check52");
  Click("Check126");
  Press(Ctl::Command1);
  EXPECT_TRUE(w.saved());
  // OK destroys the window, so its handle reads back as null.
  EXPECT_EQ(w.hwnd(), nullptr);
  EXPECT_FALSE(state.loaded());

  const IniText ini = ParseIni(ReadFile(Settings()));
  EXPECT_EQ(ini.sections,
            (std::vector<std::string>{"EXPLORER", "FIREFOX", "AOL", "OPERA", "NETSCAPE", "MSN",
                                      "Mozilla", "Maxthon", "Chrome", "Safari", "WINDOWS", "OFFICE",
                                      "Custom", "Messenger", "outlook", "mail"}));
  // One key line per track: 140, the same number of lines the command-line list verb prints.
  EXPECT_EQ(ini.keys, 140u);
  for (const catalogue::Track& track : catalogue::Tracks()) {
    SCOPED_TRACE(track.box);
    // A track is expected as 1 only if its box is one of the four clicked; every other track must
    // have been written as 0.
    const std::string expected =
        std::set<std::string>{"Check2", "Check59", "Check52", "Check126"}.count(track.box) ? "1"
                                                                                           : "0";
    // at() throws when a section or key is absent, so a track whose key was never written fails
    // the test instead of reading as empty.
    EXPECT_EQ(ini.values.at(track.section).at(track.key), expected);
  }
  // The custom items store and the plug-in list are written too: empty.
  EXPECT_EQ(ReadFile(Store()), "");
}

// The file mixes values such as 01, 1.0, yes, 2, an empty value and " 1 ", and names two sections
// in other letter cases, [Opera] and [windows], which must still match. The cases give, box by
// box, whether that value ticks the box and that OK rewrites it as exactly 1 or 0.
TEST_F(FrmsettingsTest, BoxesAreCheckedForValuesThatReadAsOneAndOkRewritesThemAsOne) {
  WriteFile(Settings(),
            "[EXPLORER]\r\nlocation=01\r\nhistory=1.0\r\ncache=yes\r\ncookies=2\r\n"
            "autocomplete=\r\nindex= 1 \r\n[Opera]\r\nimages=1\r\n[windows]\r\nmenuorder=1\r\n");
  const struct {
    const char* box;
    bool checked;
    const char* saved;
  } cases[] = {
      {"Check1", true, "1"},  {"Check2", true, "1"},  {"Check3", false, "0"},
      {"Check4", false, "0"}, {"Check6", false, "0"}, {"Check54", true, "1"},
      {"Check59", true, "1"}, {"Check95", true, "1"}, {"Check5", false, "0"},
  };
  catalogue::Frmsettings& w = Open();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.box);
    EXPECT_EQ(Checked(c.box), c.checked);
  }
  Press(Ctl::Command1);
  ASSERT_TRUE(w.saved());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.box);
    // TrackIndex turns a box name into its position in Tracks(), which gives the section and key
    // that box is saved under.
    const catalogue::Track& track = catalogue::Tracks()[catalogue::Selection::TrackIndex(c.box)];
    EXPECT_EQ(Inifun::ReadIniValue(Settings(), track.section, track.key), c.saved);
  }
}

// For each group: the select-all box carries its caption, ticks exactly its members, and a second
// click clears them all, including a member that was ticked by hand before.
TEST_F(FrmsettingsTest, EverySelectAllBoxSetsAndClearsExactlyItsMembers) {
  // OK keeps every member that asks before it is ticked; with Cancel such members would stay clear
  // and the exact comparison below would fail.
  MessageRecorder prompter(IDOK);
  catalogue::Frmsettings& w = Open();
  std::set<std::string> covered;
  for (const SelectAllCase& c : kSelectAll) {
    SCOPED_TRACE(c.box);
    EXPECT_EQ(platform::GetText(w.Box(c.box)), "Select all of the above");
    // A member checked by hand before is cleared with the others.
    Click(c.members.back());
    Click(c.box);
    EXPECT_TRUE(Checked(c.box));
    std::vector<std::string> expected(c.members.begin(), c.members.end());
    std::vector<std::string> checked = CheckedBoxes(*this, w);
    // CheckedBoxes follows track order while the table follows its own order, so both are sorted
    // before comparing.
    std::sort(expected.begin(), expected.end());
    std::sort(checked.begin(), checked.end());
    EXPECT_EQ(checked, expected);
    // The second click unticks the select-all box, which must clear every member, the hand-ticked
    // one included.
    Click(c.box);
    EXPECT_TRUE(CheckedBoxes(*this, w).empty());
    covered.insert(c.box);
  }
  // Counts distinct boxes visited, so a box listed twice in kSelectAll would show up here as a
  // smaller number.
  EXPECT_EQ(covered.size(), 14u);
  // Only members that delete what users keep asked, and only when checked:
  // IE's two, Firefox's, Opera's and Netscape's bookmarks and passwords,
  // Chrome's forms and passwords, Windows passwords, the Outlook Express
  // stores and the Windows Mail accounts (the messengers have no such box).
  EXPECT_EQ(prompter.messages().size(), 16u);

  // A member changed by hand leaves its select-all box alone.
  Click("Check31");
  Click("Check24");
  EXPECT_TRUE(Checked("Check31"));
  EXPECT_FALSE(Checked("Check24"));
}

// With every prompt cancelled, the first select-all group asks two questions in order and leaves
// both asked members unticked while the rest of the group is ticked.
TEST_F(FrmsettingsTest, InternetExplorerSelectAllAsksTwiceAndCancelKeepsBothUnchecked) {
  MessageRecorder prompter(IDCANCEL);
  catalogue::Frmsettings& w = Open();
  Click("Check9");
  ASSERT_EQ(prompter.messages().size(), 2u);
  EXPECT_EQ(prompter.messages()[0].text, "Are you sure delete IE Favorites?");
  EXPECT_EQ(prompter.messages()[1].text, "Are you sure delete Downloaded Files?");
  for (const platform::MessageRequest& request : prompter.messages()) {
    EXPECT_EQ(request.caption, "Murvane");
    // The low four bits of a message box style hold its button set, so the mask keeps just that
    // part for comparison with MB_OKCANCEL.
    EXPECT_EQ(request.style & 0xF, static_cast<UINT>(MB_OKCANCEL));
    // Prompts must be owned by the settings window.
    EXPECT_EQ(request.owner, w.hwnd());
  }
  // Track order, without Check5 and Check7, the two members whose questions were cancelled.
  EXPECT_EQ(CheckedBoxes(*this, w),
            (std::vector<std::string>{"Check1", "Check2", "Check3", "Check4", "Check6", "Check153",
                                      "Check54", "Check135", "Check154"}));
  // Unchecking asks nothing.
  Click("Check9");
  // Still only the two prompts raised while ticking: clearing the group asked nothing.
  EXPECT_EQ(prompter.messages().size(), 2u);
  EXPECT_TRUE(CheckedBoxes(*this, w).empty());
}

// Moving focus off Check5 or Check7 while it is ticked asks again on every departure; OK keeps the
// box ticked, Cancel clears it, and other boxes never ask.
TEST_F(FrmsettingsTest, LeavingACheckedFavoritesOrDownloadsBoxAsksEveryTime) {
  catalogue::Frmsettings& w = Open();
  ShowWindow(w.hwnd(), SW_SHOW);
  // Focuses the given box, moves focus on to Check6, and pumps the queue so whatever the focus
  // change caused is handled before the checks that follow.
  const auto leave = [&](const char* box) {
    SetFocus(w.Box(box));
    SetFocus(w.Box("Check6"));
    Pump();
  };
  {
    MessageRecorder prompter(IDOK);
    leave("Check5");  // unchecked: no question
    EXPECT_TRUE(prompter.messages().empty());
    // Clicking ticks the box without a question, so the two prompts counted next come only from
    // the two departures.
    Click("Check5");
    leave("Check5");
    leave("Check5");
    ASSERT_EQ(prompter.messages().size(), 2u);
    EXPECT_EQ(prompter.messages()[0].text, "Are you sure delete IE Favorites?");
    EXPECT_TRUE(Checked("Check5"));
  }
  {
    MessageRecorder prompter(IDCANCEL);
    Click("Check7");
    leave("Check7");
    ASSERT_EQ(prompter.messages().size(), 1u);
    EXPECT_EQ(prompter.messages()[0].text, "Are you sure delete Downloaded Files?");
    // Cancel unticks the box it asked about.
    EXPECT_FALSE(Checked("Check7"));
    // Other boxes never ask.
    Click("Check1");
    leave("Check1");
    EXPECT_EQ(prompter.messages().size(), 1u);
  }
  Press(Ctl::Command1);
  // Check5 saves under EXPLORER favorites and Check7 under EXPLORER downloaded, so the two answers
  // reach the file as 1 and 0.
  EXPECT_EQ(Inifun::ReadIniValue(Settings(), "EXPLORER", "favorites"), "1");
  EXPECT_EQ(Inifun::ReadIniValue(Settings(), "EXPLORER", "downloaded"), "0");
}

// Each combination of installed mail readers is tried against a file that sets one key of each
// mail section to 1; a group whose reader is missing must be greyed, unticked despite the file,
// and saved as 0.
TEST_F(FrmsettingsTest, MailGroupsOfReadersNotInstalledAreGreyedUncheckedAndSavedAsZero) {
  WriteFile(Settings(), "[outlook]\r\naddress=1\r\n[mail]\r\nRecently=1\r\n");
  const struct {
    bool outlookExpress;
    bool windowsMail;
  } cases[] = {{false, false}, {true, false}, {false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.outlookExpress) + std::to_string(c.windowsMail));
    // Built with this case's two flags; the window opened next is expected to follow them.
    MailReaders readers(c.outlookExpress, c.windowsMail);
    Open();
    for (const SelectAllCase& group : kSelectAll) {
      const std::string box = group.box;
      // Only the two mail groups, Check127 and Check128, depend on the readers.
      if (box != "Check127" && box != "Check128") continue;
      // Check127 follows the first flag and Check128 the second.
      const bool available = box == "Check127" ? c.outlookExpress : c.windowsMail;
      EXPECT_EQ(Enabled(group.box), available) << box;
      for (const char* member : group.members) {
        EXPECT_EQ(Enabled(member), available) << member;
      }
      // front() is the member expected to show the file's 1, ticked only when its group is
      // available.
      EXPECT_EQ(Checked(group.members.front()), available) << group.members.front();
    }
    Press(Ctl::Command1);
    EXPECT_EQ(Inifun::ReadIniValue(Settings(), "outlook", "address"), c.outlookExpress ? "1" : "0");
    EXPECT_EQ(Inifun::ReadIniValue(Settings(), "mail", "Recently"), c.windowsMail ? "1" : "0");
    // OK rewrote the file with zeros for the unavailable groups, so it is restored before the next
    // case.
    WriteFile(Settings(), "[outlook]\r\naddress=1\r\n[mail]\r\nRecently=1\r\n");
  }
}

// Whether closed with Cancel or from the title bar, the window drops every change made in it,
// namely ticked boxes, a cleared and refilled custom list and an unticked plug-in, leaving all
// three files byte for byte as they were.
TEST_F(FrmsettingsTest, CancelLeavesTheSettingsTheCustomItemsAndThePluginsUntouched) {
  MessageRecorder prompter(IDOK);  // Windows' select-all asks before its passwords
  WriteFile(Settings(), "[EXPLORER]\r\nlocation=1\r\n");
  // A store line is a path, a tab, the item kind and CRLF.
  WriteFile(Store(), program / "prisd.dat\tFile\r\n");
  WriteFile(PluginFile("Foo"), "[name]\r\nappname=Foo\r\n[swich]\r\non=1\r\n");
  WriteFile(program / "item.txt", "x");
  const std::string settings = ReadFile(Settings());
  const std::string store = ReadFile(Store());
  const std::string plugin = ReadFile(PluginFile("Foo"));

  // Runs once with the Cancel button and once with WM_CLOSE, which must behave the same.
  for (const bool byTitleBar : {false, true}) {
    SCOPED_TRACE(byTitleBar ? "title bar" : "Cancel");
    catalogue::Frmsettings& w = Open();
    Click("Check1");
    Click("Check31");
    Press(Ctl::Command2);  // Clear
    // The file dialog stub answers with item.txt, so the add-files command puts one row into the
    // just-cleared list.
    platform::ScopedFileOpenDialog dialog(
        [&](const platform::OpenFileRequest&) { return program / "item.txt"; });
    Menu(Cmd::addfiles);
    // Unticking the plug-in row updates the in-memory entry at once, as the next line checks, but
    // must not reach the plug-in file.
    ListView_SetCheckState(w.Control(Ctl::ListView1), 0, FALSE);
    EXPECT_FALSE(state.plugins().entries()[0].checked);
    if (byTitleBar) {
      SendMessageA(w.hwnd(), WM_CLOSE, 0, 0);
    } else {
      Press(Ctl::Command3);
    }
    EXPECT_FALSE(w.saved());
    EXPECT_EQ(w.hwnd(), nullptr);
    // Cancel unloads the state just as OK does, so the next Open rereads the files.
    EXPECT_FALSE(state.loaded());
    EXPECT_EQ(ReadFile(Settings()), settings);
    EXPECT_EQ(ReadFile(Store()), store);
    EXPECT_EQ(ReadFile(PluginFile("Foo")), plugin);
  }
}

// Adds files and folders through stubbed dialogs, refuses a drive root, removes the selected row,
// then checks that OK writes the store, that a reopen shows it, and that Clear followed by OK
// empties it.
TEST_F(FrmsettingsTest, CustomItemsAreAddedRemovedClearedAndSavedAtOk) {
  // 262144 bytes is a quarter of 1048576, so this file is expected to show as 0.25 MB.
  WriteFile(program / "docs\\a.txt", std::string(262144, 'a'));
  WriteFile(program / "docs\\b.txt", "b");
  testing_support::MakeFolders(program / "folder");
  std::vector<platform::OpenFileRequest> fileRequests;
  std::vector<platform::FolderRequest> folderRequests;
  // A multi-select answer is the folder followed by NUL-separated names; the explicit length 12
  // (1+5+1+5) keeps the embedded NULs, which a constructor taking only the pointer would stop at.
  std::optional<std::string> fileAnswer = program / "docs" + std::string("\0a.txt\0b.txt", 12);
  std::optional<std::string> folderAnswer = program / "folder";
  // Each stub records the request and returns the current answer; resetting the optional later
  // makes the dialog count as cancelled.
  platform::ScopedFileOpenDialog files([&](const platform::OpenFileRequest& request) {
    fileRequests.push_back(request);
    return fileAnswer;
  });
  platform::ScopedFolderDialog folders([&](const platform::FolderRequest& request) {
    folderRequests.push_back(request);
    return folderAnswer;
  });
  MessageRecorder prompter;
  catalogue::Frmsettings& w = Open();
  const HWND list = w.Control(Ctl::ListView2);

  Press(Ctl::Command102);  // Remove on an empty list
  Menu(Cmd::addfiles);
  Menu(Cmd::addfolders);
  ASSERT_EQ(fileRequests.size(), 1u);
  EXPECT_EQ(fileRequests[0].title, "Open File");
  EXPECT_EQ(fileRequests[0].filter, "All files (*.*)|*.*|");
  // The flags are compared as one exact number, so any change to the dialog's options must be
  // matched here.
  EXPECT_EQ(fileRequests[0].flags, 0x180204u);
  EXPECT_EQ(fileRequests[0].maxLength, 32767u);
  EXPECT_EQ(fileRequests[0].owner, w.hwnd());
  ASSERT_EQ(folderRequests.size(), 1u);
  EXPECT_EQ(folderRequests[0].title, "Murvane");
  EXPECT_EQ(folderRequests[0].flags, 3u);

  // Rows joins each row's columns with '|'; a.txt comes first and the folder last.
  std::vector<std::string> rows = Rows(Ctl::ListView2);
  ASSERT_EQ(rows.size(), 3u);
  // regex_replace puts a backslash before every backslash and dot of the path ($& is the whole
  // match), so the path matches literally; a freshly added file shows its size as .25MB, and the
  // last column may be anything.
  const std::regex added(
      std::regex_replace(program / "docs\\a.txt", std::regex(R"([\\.])"), R"(\$&)") +
      R"(\|File\|\.25MB\|.+)");
  EXPECT_TRUE(std::regex_match(rows[0], added)) << rows[0];
  // The folder row must be its path followed by |Folder|.
  EXPECT_EQ(rows[2].substr(0, rows[2].find("|Folder|")), program / "folder");

  // Cancelled dialogs and a protected folder change nothing; the folder is
  // refused with a message.
  fileAnswer.reset();
  folderAnswer.reset();
  Menu(Cmd::addfiles);
  Menu(Cmd::addfolders);
  EXPECT_TRUE(prompter.messages().empty());
  // The drive root is refused with a message naming it, and the list keeps its three rows.
  folderAnswer = "C:\\";
  Menu(Cmd::addfolders);
  ASSERT_EQ(prompter.messages().size(), 1u);
  EXPECT_NE(prompter.messages()[0].text.find("will not erase \"C:\\\""), std::string::npos);
  EXPECT_EQ(Rows(Ctl::ListView2).size(), 3u);

  Press(Ctl::Command102);  // nothing selected
  EXPECT_EQ(Rows(Ctl::ListView2).size(), 3u);
  // Selecting the second row, b.txt, lets Remove delete just that row.
  ListView_SetItemState(list, 1, LVIS_SELECTED, LVIS_SELECTED);
  Press(Ctl::Command102);
  EXPECT_EQ(Rows(Ctl::ListView2).size(), 2u);

  Press(Ctl::Command1);
  ASSERT_TRUE(w.saved());
  // The store keeps list order: one path, tab, kind and CRLF per remaining item.
  EXPECT_EQ(ReadFile(Store()), program / "docs\\a.txt\tFile\r\n" + program / "folder\tFolder\r\n");

  // Reopened, sizes are shown in the loaded form; Clear and OK empty the store.
  Open();
  rows = Rows(Ctl::ListView2);
  ASSERT_EQ(rows.size(), 2u);
  // After a reload the same 0.25 MB file shows as 00.25MB, unlike the .25MB shown right after
  // adding it; the folder with no files shows 00.00MB.
  EXPECT_NE(rows[0].find("|File|00.25MB|"), std::string::npos) << rows[0];
  EXPECT_NE(rows[1].find("|Folder|00.00MB|"), std::string::npos) << rows[1];
  // Clear empties the list, so the OK that follows writes an empty store.
  Press(Ctl::Command2);
  EXPECT_TRUE(Rows(Ctl::ListView2).empty());
  Press(Ctl::Command1);
  EXPECT_EQ(ReadFile(Store()), "");
}

// When the store cannot be written, OK must leave the window open and the state loaded, show one
// message, keep the old store with no .new file beside it, and leave the plug-in flags for a later
// OK that succeeds.
TEST_F(FrmsettingsTest, AFailedStoreWriteKeepsTheWindowOpenWithAMessage) {
  WriteFile(Store(), "old\tFile\r\n");
  WriteFile(PluginFile("Foo"), "[name]\r\nappname=Foo\r\n[swich]\r\non=1\r\n");
  MessageRecorder prompter;
  catalogue::Frmsettings& w = Open();
  Click("Check1");
  ListView_SetCheckState(w.Control(Ctl::ListView1), 0, FALSE);
  // Another program holds the store open without sharing it.
  HANDLE held = CreateFileA(Store().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  // Share mode 0 makes every other open of the store fail until this handle is closed.
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  Press(Ctl::Command1);
  // Released before the checks, so the second OK below can write the store.
  CloseHandle(held);

  EXPECT_FALSE(w.saved());
  EXPECT_NE(w.hwnd(), nullptr);
  EXPECT_TRUE(state.loaded());
  ASSERT_EQ(prompter.messages().size(), 1u);
  EXPECT_NE(prompter.messages()[0].text.find("could not be saved"), std::string::npos);
  EXPECT_EQ(prompter.messages()[0].caption, "Murvane");
  EXPECT_EQ(ReadFile(Store()), "old\tFile\r\n");
  EXPECT_FALSE(testing_support::Exists(Store() + ".new"));
  // The flags were saved first; the plug-in flags wait for a save that works.
  EXPECT_EQ(Inifun::ReadIniValue(Settings(), "EXPLORER", "location"), "1");
  EXPECT_EQ(Inifun::ReadIniValue(PluginFile("Foo"), "swich", "on"), "1");

  // With the handle gone the same OK succeeds and now writes the unticked plug-in as 0.
  Press(Ctl::Command1);
  EXPECT_TRUE(w.saved());
  EXPECT_EQ(ReadFile(Store()), "");
  EXPECT_EQ(Inifun::ReadIniValue(PluginFile("Foo"), "swich", "on"), "0");
}

// Every plug-in file becomes a row with version and description, ticked from its file, and OK
// writes each row's tick into its swich on key.
TEST_F(FrmsettingsTest, ThePluginListShowsEveryPluginAndOkWritesTheTicks) {
  WriteFile(PluginFile("Foo"),
            "[name]\r\nappname=Foo\r\n[version]\r\nappver=1.0\r\n[dec]\r\ndecs=Cleans Foo\r\n"
            "[swich]\r\non=1\r\n");
  WriteFile(PluginFile("Bar"), "[name]\r\nappname=Bar\r\n[swich]\r\non=0\r\n");
  catalogue::Frmsettings& w = Open();
  const HWND list = w.Control(Ctl::ListView1);
  std::vector<std::string> rows = Rows(Ctl::ListView1);
  std::sort(rows.begin(), rows.end());
  // Rows are sorted because listing order follows the folder; the third column joins name, version
  // and description with spaces, so Bar, having neither, shows as "Bar  ".
  EXPECT_EQ(rows, (std::vector<std::string>{"Bar||Bar  ", "Foo|1.0|Foo 1.0 Cleans Foo"}));
  for (int i = 0; i < 2; ++i) {
    // Row i is entry i of the state's plug-in list, so the entry name tells which row is Foo.
    const bool isFoo = state.plugins().entries()[static_cast<size_t>(i)].name == "Foo";
    EXPECT_EQ(ListView_GetCheckState(list, i) != FALSE, isFoo);
    // Inverts both ticks: Foo off, Bar on.
    ListView_SetCheckState(list, i, isFoo ? FALSE : TRUE);
  }
  // MarkedPlugins already reflects the new ticks before OK is pressed.
  EXPECT_EQ(state.MarkedPlugins(program.path()), std::vector<std::string>{"Bar"});
  Press(Ctl::Command1);
  EXPECT_EQ(Inifun::ReadIniValue(PluginFile("Foo"), "swich", "on"), "0");
  EXPECT_EQ(Inifun::ReadIniValue(PluginFile("Bar"), "swich", "on"), "1");
}

// Once a pass has loaded the state, the window shows that loaded copy even after the file changes,
// and only OK or Cancel unloading it makes the next Open read the file again.
TEST_F(FrmsettingsTest, TheStateAPassLoadedIsShownUntilOkOrCancelUnloadsIt) {
  WriteFile(Settings(), "[EXPLORER]\r\nlocation=1\r\n");
  // A pass asks for the plug-ins while the window is not loaded.
  EXPECT_TRUE(state.MarkedPlugins(program.path()).empty());
  EXPECT_TRUE(state.loaded());
  // Changed after the load: the window opened next must still show location ticked and history
  // clear.
  WriteFile(Settings(), "[EXPLORER]\r\nlocation=0\r\nhistory=1\r\n");
  Open();
  EXPECT_TRUE(Checked("Check1"));
  EXPECT_FALSE(Checked("Check2"));
  // Cancel unloads, so the Open below sees location=0 and history=1.
  Press(Ctl::Command3);
  EXPECT_FALSE(state.loaded());
  Open();
  EXPECT_FALSE(Checked("Check1"));
  EXPECT_TRUE(Checked("Check2"));
}

// The two Options buttons call the URL and cookie callbacks with the window as owner; when no
// callbacks are given they do nothing.
TEST_F(FrmsettingsTest, OptionsButtonsOpenTheKeepListWindowsOverThisOne) {
  std::vector<std::string> opened;
  catalogue::FrmsettingsArgs args;
  // Each callback records whether a non-null owner handle was passed.
  args.showUrlOptions = [&](HWND owner) { opened.push_back(owner ? "url" : "url without owner"); };
  args.showCookieOptions = [&](HWND owner) {
    opened.push_back(owner ? "cookies" : "cookies without owner");
  };
  catalogue::Frmsettings& w = Open(args);
  EXPECT_EQ(platform::GetText(w.Control(Ctl::Command7)), "Options");
  Press(Ctl::Command7);
  Press(Ctl::Command8);
  EXPECT_EQ(opened, (std::vector<std::string>{"url", "cookies"}));

  Open();  // no windows to open: the buttons do nothing
  Press(Ctl::Command7);
  Press(Ctl::Command8);
  EXPECT_EQ(opened.size(), 2u);
}

// Both Keep Sites buttons call the same callback with the settings window as owner, and each sits
// in the same frame as its browser's cookie box.
TEST_F(FrmsettingsTest, KeepSitesButtonsBesideBothCookieTracksOpenTheSitesWindow) {
  std::vector<HWND> owners;
  catalogue::FrmsettingsArgs args;
  args.showSitesToKeep = [&](HWND owner) { owners.push_back(owner); };
  catalogue::Frmsettings& w = Open(args);
  for (const Ctl button : {Ctl::cmdFirefoxSites, Ctl::cmdChromeSites}) {
    EXPECT_EQ(platform::GetText(w.Control(button)), "Keep Sites");
    Press(button);
  }
  EXPECT_EQ(owners, (std::vector<HWND>{w.hwnd(), w.hwnd()}));
  // Each stands in the frame of its browser's cookie box.
  EXPECT_EQ(GetParent(w.Control(Ctl::cmdFirefoxSites)), GetParent(w.Box("Check43")));
  EXPECT_EQ(GetParent(w.Control(Ctl::cmdChromeSites)), GetParent(w.Box("Check137")));
}

// With prompts cancelled, two select-all groups ask three questions in order; the asked members
// stay clear and the others are ticked.
TEST_F(FrmsettingsTest, SelectAllAsksBeforeBookmarksPasswordsAndMail) {
  MessageRecorder prompter(IDCANCEL);
  Open();
  Click("Check46");  // Firefox
  Click("Check140");  // Google Chrome
  ASSERT_EQ(prompter.messages().size(), 3u);
  EXPECT_EQ(prompter.messages()[0].text, "Are you sure delete Firefox Bookmarks?");
  EXPECT_EQ(prompter.messages()[1].text, "Are you sure delete Firefox Saved Passwords?");
  EXPECT_EQ(prompter.messages()[2].text,
            "Are you sure delete Chrome Forms Data and Saved passwords?");
  for (const char* box : {"Check55", "Check56", "Check141"}) EXPECT_FALSE(Checked(box)) << box;
  for (const char* box : {"Check42", "Check43", "Check137"}) EXPECT_TRUE(Checked(box)) << box;
}

// Only page 0 of the top tabs and of the browser tabs shows at first, selecting a tab shows just
// its page, and chosen boxes and lists live on the expected pages.
TEST_F(FrmsettingsTest, TabsShowTheirOwnPage) {
  catalogue::Frmsettings& w = Open();
  // Reads each page's WS_VISIBLE style bit rather than calling IsWindowVisible, which also
  // requires every ancestor to be visible, so the result does not depend on whether the window
  // itself is shown.
  const auto shownPages = [&](bool browserTab) {
    const size_t count =
        (browserTab ? catalogue::Frmsettings::BrowserTabs() : catalogue::Frmsettings::TopTabs())
            .size();
    std::vector<size_t> shown;
    for (size_t i = 0; i < count; ++i) {
      if (GetWindowLongPtrA(w.Page(i, browserTab), GWL_STYLE) & WS_VISIBLE) shown.push_back(i);
    }
    return shown;
  };
  EXPECT_EQ(shownPages(false), std::vector<size_t>{0});
  EXPECT_EQ(shownPages(true), std::vector<size_t>{0});
  for (size_t tab = 0; tab < catalogue::Frmsettings::TopTabs().size(); ++tab) {
    w.SelectTab(tab);
    EXPECT_EQ(shownPages(false), std::vector<size_t>{tab});
  }
  // The second argument picks the browser tab set; its page 8 is the one holding Check136.
  w.SelectTab(8, true);
  EXPECT_EQ(shownPages(true), std::vector<size_t>{8});
  EXPECT_TRUE(IsChild(w.Page(8, true), w.Box("Check136")));  // Google Chrome's first box
  EXPECT_TRUE(IsChild(w.Page(1), w.Box("Check31")));
  EXPECT_TRUE(IsChild(w.Page(4), w.Box("Check52")));
  EXPECT_TRUE(IsChild(w.Page(4), w.Control(Ctl::ListView2)));
  EXPECT_TRUE(IsChild(w.Page(3), w.Control(Ctl::ListView1)));
}

// Every box shows its whole caption, inside its frame, inside its page, and
// no two controls of a page overlap.
TEST_F(FrmsettingsTest, NoBoxIsClippedAndNothingOverlaps) {
  catalogue::Frmsettings& w = Open();

  // One device context of the window serves all measurements; each control's own font is selected
  // into it in turn and the previous font put back.
  HDC dc = GetDC(w.hwnd());
  std::map<HWND, std::vector<std::pair<std::string, RECT>>> byFrame;
  const auto check = [&](HWND box) {
    const std::string caption = platform::GetText(box);
    SCOPED_TRACE(caption);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(box, WM_GETFONT, 0, 0)));
    SIZE text{};
    GetTextExtentPoint32A(dc, caption.c_str(), static_cast<int>(caption.size()), &text);
    SelectObject(dc, old);
    RECT rect;
    GetWindowRect(box, &rect);
    // The box (13 pixels), its gap to the text, and a pixel more for a
    // greyed caption.
    EXPECT_GE(rect.right - rect.left, text.cx + 20);
    const HWND frame = GetParent(box);
    RECT outer;
    GetClientRect(frame, &outer);
    // GetClientRect gives the frame's inner area in its own coordinates; mapping both corners to
    // the screen makes it comparable with GetWindowRect, which is already in screen coordinates.
    MapWindowPoints(frame, nullptr, reinterpret_cast<POINT*>(&outer), 2);
    RECT inside;
    // The intersection equals the control's rectangle only if the control lies wholly inside the
    // frame.
    EXPECT_TRUE(IntersectRect(&inside, &rect, &outer) && EqualRect(&inside, &rect));
    RECT page;
    GetClientRect(GetParent(frame), &page);
    MapWindowPoints(GetParent(frame), nullptr, reinterpret_cast<POINT*>(&page), 2);
    EXPECT_TRUE(IntersectRect(&inside, &outer, &page) && EqualRect(&inside, &outer));
    // Each control is compared with those of its frame checked before it, so every pair is tested
    // once.
    for (const auto& [other, otherRect] : byFrame[frame]) {
      EXPECT_FALSE(IntersectRect(&inside, &rect, &otherRect)) << "overlaps " << other;
    }
    byFrame[frame].emplace_back(caption, rect);
  };
  // Checked in turn: every track box, every select-all box and the four buttons.
  for (const catalogue::Track& track : catalogue::Tracks()) check(w.Box(track.box));
  for (const SelectAllCase& c : kSelectAll) check(w.Box(c.box));
  check(w.Control(Ctl::Command7));
  check(w.Control(Ctl::Command8));
  check(w.Control(Ctl::cmdFirefoxSites));
  check(w.Control(Ctl::cmdChromeSites));
  ReleaseDC(w.hwnd(), dc);

  // Frames of one page do not overlap either.
  std::map<HWND, std::vector<RECT>> byPage;
  // Frames are grouped by page in the same way, using their outer rectangles.
  for (const auto& [frame, boxes] : byFrame) {
    RECT rect;
    GetWindowRect(frame, &rect);
    for (const RECT& other : byPage[GetParent(frame)]) {
      RECT common;
      EXPECT_FALSE(IntersectRect(&common, &rect, &other)) << platform::GetText(frame);
    }
    byPage[GetParent(frame)].push_back(rect);
  }
}

TEST_F(FrmsettingsTest, ShowingWhileOpenBringsTheOpenWindowForward) {
  catalogue::Frmsettings& w = Open();
  catalogue::FrmsettingsArgs args;
  args.programFolder = program.path();
  args.state = &state;
  // A second show while the window is open returns false and leaves the first window and the
  // loaded state in place.
  EXPECT_FALSE(catalogue::ShowFrmsettings(nullptr, args));
  EXPECT_NE(w.hwnd(), nullptr);
  EXPECT_TRUE(state.loaded());
}

}  // namespace
}  // namespace frmsettings_tests
