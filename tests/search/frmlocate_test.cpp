// frmLocate headless: loading, searching, deleting, resetting, and what the
// window does with commands that arrive while a search runs.
#include <algorithm>
#include <functional>

#include "locate_fixture.h"
#include "platform/shell_ops.h"
#include "platform/text.h"
#include "search/extention_handller.h"

namespace search_tests {
namespace {

using testing_support::Exists;
using testing_support::MessageRecorder;

// Uses rfind with start position 0, which can only match at index 0, so this is a prefix test on
// each line.
bool AnyLineStartsWith(const std::vector<std::string>& lines, const std::string& start) {
  return std::any_of(lines.begin(), lines.end(),
                     [&](const std::string& line) { return line.rfind(start, 0) == 0; });
}

// Sorts the paths so that a comparison does not depend on the order in which the search visited
// folders.
std::vector<std::string> Paths(const std::vector<search::SearchResult>& results) {
  std::vector<std::string> paths;
  for (const search::SearchResult& result : results) paths.push_back(result.path);
  std::sort(paths.begin(), paths.end());
  return paths;
}

// Both check boxes load unchecked because their settings are stored as "0" before Load. The search
// string is the four default patterns that the fixture writes to the extension file, one per line,
// joined with semicolons. Nothing is listed until Find Files is pressed, and Load writes the
// folder it opened back under AppPath.
TEST_F(LocateTest, LoadRestoresItsSettingsAndSearchesNothingYet) {
  WriteTree({"a.tmp"});
  StoreSetting("StartUp", "Recycele", "0");
  StoreSetting("StartUp", "SubFolders", "0");
  search::FrmLocate& locate = Load();

  // Load was given a null owner and the window is never shown, so the whole test runs without a
  // display.
  EXPECT_FALSE(IsWindowVisible(locate.hwnd()));
  EXPECT_EQ(platform::GetText(locate.hwnd()), "Search & Erase");
  EXPECT_EQ(locate.folder(), tree().path());
  EXPECT_FALSE(Checked(Ctl::chkDelType));
  EXPECT_FALSE(Checked(Ctl::Check1));
  EXPECT_EQ(Text(Ctl::Text1), "*.tmp;*.gid;*.swp;*.chk");
  EXPECT_EQ(Text(Ctl::cmdAction0), "&Find Files");
  EXPECT_TRUE(Enabled(Ctl::cmdAction0));
  EXPECT_EQ(Text(Ctl::cmdAction1), "E&xit");
  EXPECT_TRUE(GetWindowLongPtrA(Control(Ctl::Frame1), GWL_STYLE) & WS_VISIBLE);
  EXPECT_TRUE(Lines().empty());
  EXPECT_EQ(Setting("StartUp", "AppPath"), tree().path());
}

TEST_F(LocateTest, LoadFallsBackWhenTheStoreOrTheListSaysNothingUseful) {
  {
    SCOPED_TRACE("no start folder stored: the program folder");
    // The store is empty only inside this block. With no AppPath the window opens at the program
    // folder, and both boxes default to checked, as the settings test expects when nothing is
    // stored.
    CleanSettingsStore empty;
    search::FrmLocate& locate = Load();
    EXPECT_EQ(locate.folder(), program().path());
    EXPECT_TRUE(Checked(Ctl::chkDelType));
    EXPECT_TRUE(Checked(Ctl::Check1));
  }
  {
    SCOPED_TRACE("a start folder that is gone: still an existing folder");
    // This folder is never created under the scratch tree.
    StoreSetting("StartUp", "AppPath", tree() / "gone");
    search::FrmLocate& locate = Load();
    EXPECT_NE(locate.folder(), tree() / "gone");
    EXPECT_TRUE(testing_support::Exists(locate.folder()));
  }
  {
    SCOPED_TRACE("no valid pattern in Ext.txt: no search string, Find Files off");
    // The extension file holds only "tmp", so the search string loads empty and Find Files starts
    // disabled.
    testing_support::WriteFile(ExtentionHandller::ExtensionFile(program().path()), "tmp\r\n");
    Load();
    EXPECT_EQ(Text(Ctl::Text1), "");
    EXPECT_FALSE(Enabled(Ctl::cmdAction0));
    // Typing a pattern enables the button, but clearing the text afterwards leaves it enabled.
    SetWindowTextA(Control(Ctl::Text1), "*.log");
    EXPECT_TRUE(Enabled(Ctl::cmdAction0));
    SetWindowTextA(Control(Ctl::Text1), "");
    EXPECT_TRUE(Enabled(Ctl::cmdAction0));  // never turned off again
  }
}

// Subfolders are on by default, so sub\d.gid is found. c.txt matches none of the four default
// patterns.
TEST_F(LocateTest, FindFilesListsSelectsAndSumsUp) {
  WriteTree({"a.tmp", "b.chk", "c.txt", "sub\\d.gid"});
  search::FrmLocate& locate = Load();
  Click(Ctl::cmdAction0);

  EXPECT_EQ(Lines().size(), 3u);  // not c.txt
  EXPECT_EQ(SelectedLines(), (std::vector<int>{0, 1, 2}));
  // Each line is the path, three blanks, "Size:" with the byte count (the fixture writes "data",
  // which is 4 bytes), three blanks, and then the modification time. Only the part before the time
  // is compared.
  EXPECT_TRUE(AnyLineStartsWith(Lines(), tree() / "sub\\d.gid   Size:4   LastModyfied:"));
  // Only the first 16 characters are compared: the count, "Files Found", and the blanks after it.
  EXPECT_EQ(Text(Ctl::Status).substr(0, 16), "3  Files Found  ");
  EXPECT_EQ(Text(Ctl::cmdAction1), "E&xit");
  EXPECT_FALSE(locate.searching());

  Click(Ctl::cmdUnSelectAll);
  EXPECT_TRUE(SelectedLines().empty());
  Click(Ctl::cmdSelectAll);
  EXPECT_EQ(SelectedLines().size(), 3u);
}

// Opening a folder stores it as AppPath and runs a search there at once, so only sub\b.tmp is
// found.
TEST_F(LocateTest, AFolderChangeIsStoredAndSearchedAtOnce) {
  WriteTree({"a.tmp", "sub\\b.tmp"});
  search::FrmLocate& locate = Load();
  locate.OpenFolder(tree() / "sub");
  EXPECT_EQ(locate.folder(), tree() / "sub");
  EXPECT_EQ(Setting("StartUp", "AppPath"), tree() / "sub");
  EXPECT_EQ(Paths(locate.results()), std::vector<std::string>{tree() / "sub\\b.tmp"});
  EXPECT_EQ(Text(Ctl::cmdAction1), "E&xit");

  // The folder list: the way down, open, then what lies below.
  const HWND folders = Control(Ctl::Dir1);
  const LRESULT count = SendMessageA(folders, LB_GETCOUNT, 0, 0);
  ASSERT_GT(count, 1);
  const LRESULT current = SendMessageA(folders, LB_GETCURSEL, 0, 0);
  // The selected entry is the open folder. Because "sub" has no sub-folders below it, the
  // selection is the last entry in the list.
  EXPECT_EQ(current, count - 1);  // "sub" has no sub-folders
  // A double click on the folder above opens it.
  SendMessageA(folders, LB_SETCURSEL, current - 1, 0);
  // Sends the double-click notification synchronously, in the same WM_COMMAND form a list box
  // uses, so the folder is opened and searched before the next line runs.
  SendMessageA(locate.hwnd(), WM_COMMAND, MAKEWPARAM(static_cast<int>(Ctl::Dir1), LBN_DBLCLK),
               reinterpret_cast<LPARAM>(folders));
  EXPECT_EQ(locate.folder(), tree().path());
  // From the tree folder, the search finds both a.tmp and sub\b.tmp.
  EXPECT_EQ(Lines().size(), 2u);
}

// Each click stores its box at once: Check1 under SubFolders and chkDelType under Recycele, as "0"
// or "1".
TEST_F(LocateTest, TheCheckBoxesAreStoredWhenClicked) {
  Load();
  Click(Ctl::Check1);
  Click(Ctl::chkDelType);
  EXPECT_EQ(Setting("StartUp", "SubFolders"), "0");
  EXPECT_EQ(Setting("StartUp", "Recycele"), "0");
  Click(Ctl::Check1);
  EXPECT_EQ(Setting("StartUp", "SubFolders"), "1");
}

// The first two blocks share one loaded window and its search results. The third block unloads the
// window and loads a new one, so what carries over is only what was stored.
TEST_F(LocateTest, TheDeleteWarningIsShownUntilAnsweredYes) {
  WriteTree({"a.tmp", "b.tmp"});
  {
    SCOPED_TRACE("No: nothing happens");
    // Each message box shown while this recorder lives is recorded with its text, caption and
    // style, and is answered with IDNO.
    MessageRecorder no(IDNO);
    Load();
    Click(Ctl::cmdAction0);
    Click(Ctl::cmdDelete);
    ASSERT_EQ(no.messages().size(), 1u);
    EXPECT_EQ(no.messages()[0].text,
              "Deleting file from your Hard Disk is risky... make sure you know what your "
              "doing!\r\nDo you want to continue?\r\n(if you click yes, this message will no "
              "apear again)");
    EXPECT_EQ(no.messages()[0].caption, "Note");
    EXPECT_EQ(no.messages()[0].style, static_cast<UINT>(MB_YESNO | MB_ICONWARNING));
    EXPECT_TRUE(Exists(tree() / "a.tmp"));
    EXPECT_EQ(Lines().size(), 2u);
    // Answering No returns before anything changes, so the Sub-folders box stays checked and both
    // files remain.
    EXPECT_TRUE(Checked(Ctl::Check1));
    // "<missing>" is the fallback that Setting passes, so Prompt was never written.
    EXPECT_EQ(Setting("General", "Prompt"), "<missing>");
  }
  {
    SCOPED_TRACE("Yes: stored, and not asked again");
    MessageRecorder yes(IDYES);
    Click(Ctl::cmdDelete);
    EXPECT_EQ(yes.messages().size(), 1u);
    EXPECT_EQ(Setting("General", "Prompt"), "0");
    EXPECT_FALSE(Exists(tree() / "a.tmp"));
    WriteTree({"c.tmp"});
    Click(Ctl::cmdAction0);
    Click(Ctl::cmdDelete);
    // The count is still one, so this second delete asked no question.
    EXPECT_EQ(yes.messages().size(), 1u);
    EXPECT_FALSE(Exists(tree() / "c.tmp"));
  }
  {
    SCOPED_TRACE("nor in the next window");
    MessageRecorder any(IDNO);
    // Prompt "0" is in the store, so the new window skips the question. The recorder's IDNO would
    // have kept d.tmp, so its deletion proves no question was asked.
    Unload();
    WriteTree({"d.tmp"});
    Load();
    Click(Ctl::cmdAction0);
    Click(Ctl::cmdDelete);
    EXPECT_TRUE(any.messages().empty());
    EXPECT_FALSE(Exists(tree() / "d.tmp"));
  }
}

TEST_F(LocateTest, DeletingUnchecksSubFoldersAndSearchesTheStartFolderAgain) {
  WriteTree({"a.tmp", "sub\\b.tmp", "sub\\c.gid"});
  // A read-only file is not forced: it stays and is listed again.
  SetFileAttributesA((tree() / "sub\\c.gid").c_str(), FILE_ATTRIBUTE_READONLY);
  WriteTree({"kept.tmp"});
  // Prompt "0" skips the question, and Recycele "0" deletes files outright instead of sending them
  // to the recycle bin.
  StoreSetting("General", "Prompt", "0");
  StoreSetting("StartUp", "Recycele", "0");
  search::FrmLocate& locate = Load();
  Click(Ctl::cmdAction0);
  // The four lines are a.tmp, sub\b.tmp, sub\c.gid and kept.tmp.
  ASSERT_EQ(Lines().size(), 4u);

  // Everything but kept.tmp.
  std::vector<int> lines;
  // Line indices are taken from the results vector, so this relies on list line i showing result
  // i.
  for (size_t i = 0; i < locate.results().size(); ++i) {
    if (locate.results()[i].path != tree() / "kept.tmp") lines.push_back(static_cast<int>(i));
  }
  SelectOnly(lines);
  Click(Ctl::cmdDelete);

  EXPECT_FALSE(Exists(tree() / "a.tmp"));
  EXPECT_FALSE(Exists(tree() / "sub\\b.tmp"));
  EXPECT_TRUE(Exists(tree() / "sub\\c.gid"));
  EXPECT_TRUE(Exists(tree() / "kept.tmp"));
  // Deleting unchecks Sub-folders and stores that, then searches again from the start folder only.
  // For that reason sub\c.gid, which still exists, is not listed.
  EXPECT_FALSE(Checked(Ctl::Check1));
  EXPECT_EQ(Setting("StartUp", "SubFolders"), "0");
  // The start folder only, now.
  EXPECT_EQ(Paths(locate.results()), std::vector<std::string>{tree() / "kept.tmp"});
  EXPECT_EQ(Text(Ctl::cmdAction1), "E&xit");
  // Clears read-only again, so no file in the tree is left read-only for the rest of the test.
  SetFileAttributesA((tree() / "sub\\c.gid").c_str(), FILE_ATTRIBUTE_NORMAL);

  // Nothing selected: nothing deleted, but the list is made again.
  Click(Ctl::cmdUnSelectAll);
  // Delete with nothing selected still searches again, and the end of that search selects every
  // line, which here is only kept.tmp.
  Click(Ctl::cmdDelete);
  EXPECT_TRUE(Exists(tree() / "kept.tmp"));
  EXPECT_EQ(SelectedLines(), std::vector<int>{0});
}

TEST_F(LocateTest, DeleteTakesThePathFromTheResultNotFromItsText) {
  // Cut at its first two blanks, the line would name the file "a".
  WriteTree({"a  b.tmp", "a"});
  StoreSetting("General", "Prompt", "0");
  StoreSetting("StartUp", "Recycele", "0");
  search::FrmLocate& locate = Load();
  Click(Ctl::cmdAction0);
  ASSERT_EQ(Paths(locate.results()), std::vector<std::string>{tree() / "a  b.tmp"});
  Click(Ctl::cmdDelete);
  EXPECT_FALSE(Exists(tree() / "a  b.tmp"));
  EXPECT_TRUE(Exists(tree() / "a"));
}

TEST_F(LocateTest, AFileListedTwiceIsDeletedOnce) {
  WriteTree({"Thumbs.db"});
  StoreSetting("General", "Prompt", "0");
  MessageRecorder none;
  search::FrmLocate& locate = Load();
  // Thumbs.db matches both patterns, so the same path becomes two results.
  SetWindowTextA(Control(Ctl::Text1), "Thumbs.db;*.db");
  Click(Ctl::cmdAction0);
  ASSERT_EQ(locate.results().size(), 2u);
  const platform::RecycleBinContents before = platform::QueryRecycleBin();
  Click(Ctl::cmdDelete);  // into the recycle bin, the default
  EXPECT_FALSE(Exists(tree() / "Thumbs.db"));
  // The recycle bin gains exactly one item and no message box appears, so the second listing of
  // the file neither deletes anything nor reports an error.
  EXPECT_EQ(platform::QueryRecycleBin().items, before.items + 1);
  EXPECT_TRUE(none.messages().empty());
}

TEST_F(LocateTest, EnterInTheSearchStringSearches) {
  WriteTree({"a.tmp"});
  search::FrmLocate& locate = Load();
  SetFocus(Control(Ctl::Text1));
  // As the modal loop sees it: a key press, made a command by the dialog keys.
  PostMessageA(Control(Ctl::Text1), WM_KEYDOWN, VK_RETURN, 0);
  PumpAsDialog(locate.hwnd());
  EXPECT_EQ(Lines().size(), 1u);

  // And as a character typed straight into the box.
  Click(Ctl::cmdUnSelectAll);
  // Emptying the list first means the count below can only come from a new search.
  SendMessageA(Control(Ctl::List1), LB_RESETCONTENT, 0, 0);
  // Sent straight to the edit box, bypassing dialog handling. The unchanged text afterwards shows
  // that no line break was typed into the box.
  SendMessageA(Control(Ctl::Text1), WM_CHAR, VK_RETURN, 0);
  EXPECT_EQ(Lines().size(), 1u);
  EXPECT_EQ(Text(Ctl::Text1), "*.tmp;*.gid;*.swp;*.chk");
}

TEST_F(LocateTest, ResetAllAsksOnlyAfterTwoUses) {
  // Writing "*.log" makes the loaded search string different from the defaults, so the test can
  // show that a reset rewrites the file but leaves the box as it is.
  testing_support::WriteFile(ExtentionHandller::ExtensionFile(program().path()), "*.log\r\n");
  {
    SCOPED_TRACE("no Uses stored: resets without a question");
    // With Uses absent, ResetAsks reads false, so the reset runs without a question. The
    // recorder's IDNO would otherwise have stopped it.
    MessageRecorder none(IDNO);
    Load();
    Click(Ctl::Check1);
    Click(Ctl::chkDelType);
    Menu(Cmd::menuResetAll);
    EXPECT_TRUE(none.messages().empty());
    EXPECT_TRUE(Checked(Ctl::Check1));
    EXPECT_TRUE(Checked(Ctl::chkDelType));
    // AppPath is reset to the program folder with a trailing backslash, while the open window
    // stays at the tree.
    EXPECT_EQ(Setting("StartUp", "AppPath"), program().path() + "\\");
    EXPECT_EQ(Setting("StartUp", "Recycele"), "1");
    EXPECT_EQ(Setting("StartUp", "SubFolders"), "1");
    EXPECT_EQ(Setting("StartUp", "Log"), "1");
    EXPECT_EQ(Setting("General", "Prompt"), "1");
    EXPECT_EQ(Setting("General", "Tips"), "1");
    EXPECT_EQ(Setting("General", "TipNumber"), "1");
    EXPECT_EQ(Setting("General", "MaxLogSize"), "80");
    EXPECT_EQ(Setting("General", "DeleteDirs"),
              "c:\\windows\\temp\\;C:\\WINDOWS\\Temporary Internet Files\\;");
    EXPECT_EQ(testing_support::ReadFile(ExtentionHandller::ExtensionFile(program().path())),
              "*.tmp\r\n*.gid\r\n*.swp\r\n*.chk\r\n");
    // The folder and the search string stay as they are.
    EXPECT_EQ(window().folder(), tree().path());
    EXPECT_EQ(Text(Ctl::Text1), "*.log");
  }
  {
    SCOPED_TRACE("Uses above 2: asks, and No changes nothing");
    // Uses "3" makes ResetAsks true ("2" would not, per the settings test). Prompt "0" is stored
    // so that the unchanged value shows No wrote nothing.
    StoreSetting("General", "Uses", "3");
    StoreSetting("General", "Prompt", "0");
    MessageRecorder no(IDNO);
    Menu(Cmd::menuResetAll);
    ASSERT_EQ(no.messages().size(), 1u);
    EXPECT_EQ(no.messages()[0].text, "Do you want to reset all of the parameters to default? ");
    EXPECT_EQ(no.messages()[0].caption, "Are you sure?");
    EXPECT_EQ(no.messages()[0].style, static_cast<UINT>(MB_YESNO));
    EXPECT_EQ(Setting("General", "Prompt"), "0");
  }
}

TEST_F(LocateTest, ExitCloses) {
  const std::pair<const char*, std::function<void()>> ways[] = {
      {"the Exit button", [this] { Click(Ctl::cmdAction1); }},
      {"File > Exit", [this] { Menu(Cmd::mnuFileSub); }},
      {"the close box", [this] { SendMessageA(window().hwnd(), WM_CLOSE, 0, 0); }},
  };
  // Each way of closing gets a freshly loaded window. A null hwnd afterwards shows the window was
  // destroyed and its handle cleared.
  for (const auto& [name, close] : ways) {
    SCOPED_TRACE(name);
    search::FrmLocate& locate = Load();
    close();
    EXPECT_EQ(locate.hwnd(), nullptr);
  }
}

// Commands that arrive while a search runs wait for it: the search stops at
// its next look, and the command runs once it has ended, never inside it.
class LocateDuringSearchTest : public LocateTest {
 protected:
  LocateDuringSearchTest() {
    // Creates six folders f0 to f5, each holding a.tmp, plus top.tmp in the root: seven files in
    // seven folders counting the root. Prompt and Recycele are "0" so Delete runs with no question
    // and no recycle bin.
    for (int i = 0; i < 6; ++i) WriteTree({"f" + std::to_string(i) + "\\a.tmp"});
    WriteTree({"top.tmp"});
    StoreSetting("General", "Prompt", "0");
    StoreSetting("StartUp", "Recycele", "0");
  }
};

TEST_F(LocateDuringSearchTest, StopEndsTheSearchWithoutASummaryAndKeepsTheWindow) {
  search::FrmLocate& locate = Load();
  // The click is only queued. The synchronous Find Files click below starts the search, and the
  // search's pump then dispatches this queued click while the button still says "&Stop".
  Post(Ctl::cmdAction1);  // pressed while the search runs: it says "&Stop" then
  Click(Ctl::cmdAction0);
  EXPECT_FALSE(locate.searching());
  EXPECT_TRUE(Lines().empty());  // seen at the first look, before any folder
  EXPECT_EQ(Text(Ctl::Status).find("Files Found"), std::string::npos);
  EXPECT_EQ(Text(Ctl::cmdAction1), "E&xit");
  EXPECT_NE(locate.hwnd(), nullptr);  // Stop is not Exit
}

// The queued Find Files stops the running search and starts a new one after it ends. Seven lines,
// not more, show that the stopped search's lines were not kept.
TEST_F(LocateDuringSearchTest, FindFilesStopsTheSearchAndStartsAfresh) {
  search::FrmLocate& locate = Load();
  Post(Ctl::cmdAction0);
  Click(Ctl::cmdAction0);
  EXPECT_FALSE(locate.searching());
  // One whole search, listed once.
  EXPECT_EQ(Lines().size(), 7u);
  // The seven folders are the root and f0 to f5, so the second search covered the whole tree once.
  EXPECT_EQ(locate.visitedFolders().size(), 7u);
  EXPECT_EQ(Text(Ctl::Status).substr(0, 16), "7  Files Found  ");
}

TEST_F(LocateDuringSearchTest, AFolderChangeStopsTheSearchAndSearchesTheNewFolder) {
  search::FrmLocate& locate = Load();
  const HWND folders = Control(Ctl::Dir1);
  const LRESULT count = SendMessageA(folders, LB_GETCOUNT, 0, 0);
  // Sub-folders are listed below the open folder, so the last entry is f5. The double click is
  // queued and handled after the running search stops.
  SendMessageA(folders, LB_SETCURSEL, count - 1, 0);  // the last sub-folder, "f5"
  PostMessageA(locate.hwnd(), WM_COMMAND, MAKEWPARAM(static_cast<int>(Ctl::Dir1), LBN_DBLCLK),
               reinterpret_cast<LPARAM>(folders));
  Click(Ctl::cmdAction0);
  EXPECT_EQ(locate.folder(), tree() / "f5");
  EXPECT_EQ(Paths(locate.results()), std::vector<std::string>{tree() / "f5\\a.tmp"});
  EXPECT_EQ(Text(Ctl::Status).substr(0, 16), "1  Files Found  ");
}

TEST_F(LocateDuringSearchTest, DeleteStopsTheSearchAndDeletesOnlyWhatWasSelected) {
  search::FrmLocate& locate = Load();
  // Nothing is selected until a search ends, so nothing is deleted.
  Post(Ctl::cmdDelete);
  Click(Ctl::cmdAction0);
  EXPECT_FALSE(locate.searching());
  EXPECT_TRUE(Exists(tree() / "top.tmp"));
  EXPECT_FALSE(Checked(Ctl::Check1));
  EXPECT_EQ(Paths(locate.results()), std::vector<std::string>{tree() / "top.tmp"});
}

TEST_F(LocateDuringSearchTest, ClosingEndsTheSearchAndThenTheWindow) {
  search::FrmLocate& locate = Load();
  // The queued close is dispatched during the search. The search ends first and then the window is
  // destroyed, which leaves both a null handle and searching() false.
  PostMessageA(locate.hwnd(), WM_CLOSE, 0, 0);
  Click(Ctl::cmdAction0);
  EXPECT_EQ(locate.hwnd(), nullptr);
  EXPECT_FALSE(locate.searching());
}

}  // namespace
}  // namespace search_tests
