// The extension list: the file "Ext.txt", its module, and the window that
// edits it; and the recycle-bin delete the module holds.
#include <gtest/gtest.h>

#include "locate_fixture.h"
#include "platform/shell_ops.h"
#include "platform/text.h"
#include "search/extention_handller.h"
#include "search/frmextentions.h"
#include "support/scratch.h"

namespace search_tests {
namespace {

using testing_support::Exists;
using testing_support::MessageRecorder;
using testing_support::ReadFile;
using testing_support::ScratchFolder;
using testing_support::WriteFile;

std::string ListFile(const ScratchFolder& program) {
  return ExtentionHandller::ExtensionFile(program.path());
}

// A valid pattern is "*." followed by at least one more character, and that character may be
// another star ("*.*"). A blank after the pattern still passes ("*.tmp "), but a blank or a second
// star before the dot fails.
TEST(ExtentionHandller, AValidPatternBeginsWithStarDotAndHasMore) {
  const std::pair<const char*, bool> cases[] = {
      {"*.tmp", true}, {"*.t", true},   {"*.*", true},     {"*.tmp ", true}, {"*.", false},
      {"tmp", false},  {".tmp", false}, {"* .tmp", false}, {"", false},      {"**.tmp", false},
  };
  for (const auto& [text, valid] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(ExtentionHandller::IsValidExtension(text), valid);
  }
}

// GetExtensionFilter joins the valid lines with ";" in file order and keeps trailing blanks and
// duplicates as written. It gives nullopt both when the file is missing and when no line is valid.
// CR, LF and CRLF each end a line, and a last line without an ending still counts.
TEST(ExtentionHandller, TheFilterJoinsTheValidLinesAsTheyStand) {
  struct FilterCase {
    const char* name;
    const char* file;  // nullptr: no file
    std::optional<std::string> filter;
  };
  const FilterCase cases[] = {
      {"no file", nullptr, std::nullopt},
      {"no valid line", "tmp\r\n.gid\r\n\r\n", std::nullopt},
      {"the defaults", "*.tmp\r\n*.gid\r\n*.swp\r\n*.chk\r\n", "*.tmp;*.gid;*.swp;*.chk"},
      {"invalid lines skipped, blanks kept, duplicates kept", "*.tmp\r\nbak\r\n*.log \r\n*.tmp\r\n",
       "*.tmp;*.log ;*.tmp"},
      {"other line ends and a last line without one", "*.a\n*.b\r*.c", "*.a;*.b;*.c"},
  };
  for (const FilterCase& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchFolder program;
    // A null file leaves the program folder without a list, which is the "no file" case.
    if (c.file) WriteFile(ListFile(program), c.file);
    EXPECT_EQ(ExtentionHandller::GetExtensionFilter(program.path()), c.filter);
  }
}

TEST(ExtentionHandller, WritesAppendsAndRemovesWithoutLosingTheList) {
  ScratchFolder program;
  // Appending to a missing list creates it with a single CRLF-terminated line.
  ASSERT_TRUE(ExtentionHandller::AppendExtension(program.path(), "*.log"));  // creates it
  EXPECT_EQ(ReadFile(ListFile(program)), "*.log\r\n");

  // The last line has no ending, so the append has to supply the CRLF first; otherwise the result
  // would be "*.b*.c".
  WriteFile(ListFile(program), "*.a\r\nnote\r\n\r\n*.b");  // no line end at the end
  ASSERT_TRUE(ExtentionHandller::AppendExtension(program.path(), "*.c"));
  EXPECT_EQ(ReadFile(ListFile(program)), "*.a\r\nnote\r\n\r\n*.b\r\n*.c\r\n");

  // Removal: exact lines only, with their case; invalid lines stay.
  ExtentionHandller::AppendExtension(program.path(), "*.a");
  // This removes both copies of "*.a", the first line and the one just appended. The invalid
  // "note" line and the blank line stay.
  ASSERT_TRUE(ExtentionHandller::RemoveExtension(program.path(), "*.a"));
  EXPECT_EQ(ReadFile(ListFile(program)), "note\r\n\r\n*.b\r\n*.c\r\n");
  // The match is case-sensitive, so "*.B" removes nothing, yet the call still reports success and
  // the file is unchanged.
  ASSERT_TRUE(ExtentionHandller::RemoveExtension(program.path(), "*.B"));
  EXPECT_EQ(ReadFile(ListFile(program)), "note\r\n\r\n*.b\r\n*.c\r\n");
  // Nothing chosen: only empty lines go.
  ASSERT_TRUE(ExtentionHandller::RemoveExtension(program.path(), ""));
  // An empty pattern matches only the blank line, so that line is the one removed.
  EXPECT_EQ(ReadFile(ListFile(program)), "note\r\n*.b\r\n*.c\r\n");
  // A rewrite leaves no "temp" entry behind in the program folder.
  EXPECT_FALSE(Exists(program / "temp"));

  // The defaults replace the whole list, in this order.
  ASSERT_TRUE(ExtentionHandller::WriteDefaultExtensions(program.path()));
  EXPECT_EQ(ReadFile(ListFile(program)), "*.tmp\r\n*.gid\r\n*.swp\r\n*.chk\r\n");
}

TEST(ExtentionHandller, AFailedRewriteLeavesTheListAsItWas) {
  ScratchFolder program;
  WriteFile(ListFile(program), "*.a\r\n*.b\r\n");
  // The list is held open without sharing: it cannot be replaced.
  HANDLE held =
      CreateFileA(ListFile(program).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  EXPECT_FALSE(ExtentionHandller::RemoveExtension(program.path(), "*.a"));
  EXPECT_FALSE(ExtentionHandller::WriteDefaultExtensions(program.path()));
  CloseHandle(held);
  EXPECT_EQ(ReadFile(ListFile(program)), "*.a\r\n*.b\r\n");
  EXPECT_FALSE(Exists(program / "temp"));

  // A missing list is not made by a removal.
  ScratchFolder empty;
  // A removal from a missing list fails and does not create the file.
  EXPECT_FALSE(ExtentionHandller::RemoveExtension(empty.path(), "*.a"));
  EXPECT_FALSE(Exists(ListFile(empty)));
}

TEST(ExtentionHandller, RecycleFileTakesOnlyAFileItCanNameExactly) {
  ScratchFolder tree;
  WriteFile(tree / "a.tmp", "data");
  WriteFile(tree / "sub\\b.tmp", "data");
  WriteFile(tree / "c", "data");
  const std::pair<std::string, const char*> refused[] = {
      {tree / "sub", "a folder"},
      {tree / "missing.tmp", "a missing file"},
      {"a.tmp", "a relative path"},
      {tree / "*.tmp", "a pattern"},
      {tree / "c.", "a name the shell would cut"},
      {tree / "c ", "a name the shell would trim"},
      {"C:\\", "a drive"},
      {"", "nothing"},
      // A host symlink the test runner placed, which lists as a plain file.
      {"C:\\links\\file-link.txt", "a link that leads out of its folder"},
  };
  for (const auto& [path, why] : refused) {
    SCOPED_TRACE(why);
    EXPECT_FALSE(ExtentionHandller::RecycleFile(path));
  }
  EXPECT_TRUE(Exists(tree / "a.tmp"));
  EXPECT_TRUE(Exists(tree / "sub\\b.tmp"));
  EXPECT_TRUE(Exists(tree / "c"));
  EXPECT_EQ(ReadFile("C:\\links\\file-link.txt"), "outside target\r\n");

  // Success is measured by the recycle bin holding exactly one more item than before.
  const platform::RecycleBinContents before = platform::QueryRecycleBin();
  EXPECT_TRUE(ExtentionHandller::RecycleFile(tree / "a.tmp"));
  EXPECT_FALSE(Exists(tree / "a.tmp"));
  EXPECT_EQ(platform::QueryRecycleBin().items, before.items + 1);
}

// Every test starts from the two-line list "*.tmp", "*.gid". window_ is declared last, so it is
// destroyed before filters_, which its callback writes to, and before the folder it reads.
class ExtentionsWindowTest : public ::testing::Test {
 protected:
  ExtentionsWindowTest() { WriteFile(ListFile(program_), "*.tmp\r\n*.gid\r\n"); }

  // Each call builds a fresh window and replaces the previous one. The setSearchString callback
  // records every filter the window pushes, in order, so tests can check each push.
  search::FrmExtentions& Load() {
    search::ExtentionsArgs args;
    args.programFolder = program_.path();
    args.setSearchString = [this](const std::string& filter) { filters_.push_back(filter); };
    window_ = std::make_unique<search::FrmExtentions>(args);
    EXPECT_TRUE(window_->Load(nullptr));
    return *window_;
  }

  using Ctl = search::FrmExtentions::Ctl;
  HWND Control(Ctl control) const { return window_->Control(control); }
  // BM_CLICK is sent, not posted, so the button's handler has finished before Click returns.
  void Click(Ctl button) { SendMessageA(Control(button), BM_CLICK, 0, 0); }
  void Type(const std::string& text) { SetWindowTextA(Control(Ctl::txtAdd), text.c_str()); }
  std::string Typed() const { return platform::GetText(Control(Ctl::txtAdd)); }
  std::string File() const { return ReadFile(ListFile(program_)); }

  // Reads the list box entries in display order; each item is read into a 256-byte zeroed buffer.
  std::vector<std::string> Shown() const {
    const HWND list = Control(Ctl::lstFileTypes);
    std::vector<std::string> items;
    const LRESULT count = SendMessageA(list, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
      char text[256] = {};
      SendMessageA(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
      items.push_back(text);
    }
    return items;
  }

  CleanSettingsStore store_;
  ScratchFolder program_;
  std::vector<std::string> filters_;
  std::unique_ptr<search::FrmExtentions> window_;
};

// Loading shows only the valid lines ("bad" is dropped, "*.log " keeps its blank) and prefills the
// box with "*.". When MaxLogSize is unset it is stored as "80"; an existing value such as "120"
// survives a reload.
TEST_F(ExtentionsWindowTest, LoadShowsTheValidPatternsAndSetsTheLogSize) {
  WriteFile(ListFile(program_), "*.tmp\r\nbad\r\n*.log \r\n");
  search::FrmExtentions& window = Load();
  EXPECT_EQ(platform::GetText(window.hwnd()), "Options");
  EXPECT_EQ(Shown(), (std::vector<std::string>{"*.tmp", "*.log "}));
  EXPECT_EQ(Typed(), "*.");
  EXPECT_EQ(Setting("General", "MaxLogSize"), "80");

  StoreSetting("General", "MaxLogSize", "120");
  Load();
  EXPECT_EQ(Setting("General", "MaxLogSize"), "120");
}

// Add trims the surrounding blanks ("  *.log  " becomes "*.log"), appends even a duplicate, pushes
// the whole new filter after each add and resets the box to "*.".
TEST_F(ExtentionsWindowTest, AddTrimsAppendsAndAllowsDuplicates) {
  Load();
  Type("  *.log  ");
  Click(Ctl::cmdAdd);
  Type("*.tmp");
  Click(Ctl::cmdAdd);
  EXPECT_EQ(File(), "*.tmp\r\n*.gid\r\n*.log\r\n*.tmp\r\n");
  EXPECT_EQ(Shown(), (std::vector<std::string>{"*.tmp", "*.gid", "*.log", "*.tmp"}));
  EXPECT_EQ(filters_, (std::vector<std::string>{"*.tmp;*.gid;*.log", "*.tmp;*.gid;*.log;*.tmp"}));
  EXPECT_EQ(Typed(), "*.");

  // One removal takes every copy.
  SendMessageA(Control(Ctl::lstFileTypes), LB_SETCURSEL, 3, 0);
  // Index 3 is the second "*.tmp", yet removal matches by text, so both copies go.
  Click(Ctl::cmdRemove);
  EXPECT_EQ(File(), "*.gid\r\n*.log\r\n");
  EXPECT_EQ(Shown(), (std::vector<std::string>{"*.gid", "*.log"}));
  ASSERT_FALSE(filters_.empty());
  EXPECT_EQ(filters_.back(), "*.gid;*.log");
  EXPECT_FALSE(Exists(program_ / "temp"));
}

// Each case reloads the window so the box and the recorder start fresh. "  *.  " trims to "*.",
// which is invalid. A refusal shows exactly one error box, writes nothing, pushes no filter and
// resets the box.
TEST_F(ExtentionsWindowTest, AnIllegalPatternIsRefusedWithAMessage) {
  for (const char* text : {"tmp", ".tmp", "*.", "  *.  ", ""}) {
    SCOPED_TRACE(text);
    MessageRecorder messages;
    Load();
    Type(text);
    Click(Ctl::cmdAdd);
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.messages()[0].text, "Please fill a legal extention name and try again!");
    EXPECT_EQ(messages.messages()[0].caption, "Error");
    EXPECT_EQ(messages.messages()[0].style, static_cast<UINT>(MB_OK | MB_ICONERROR));
    EXPECT_EQ(File(), "*.tmp\r\n*.gid\r\n");
    EXPECT_EQ(Typed(), "*.");
    EXPECT_TRUE(filters_.empty());
  }
}

// With no selection the empty pattern is removed, so only the blank line goes. "note" stays in the
// file but is left out of the pushed filter.
TEST_F(ExtentionsWindowTest, RemoveWithNothingChosenKeepsEveryPattern) {
  WriteFile(ListFile(program_), "*.tmp\r\n\r\nnote\r\n*.gid\r\n");
  Load();
  Click(Ctl::cmdRemove);
  EXPECT_EQ(File(), "*.tmp\r\nnote\r\n*.gid\r\n");
  EXPECT_EQ(filters_, std::vector<std::string>{"*.tmp;*.gid"});
}

// Answering No to the yes/no question leaves the file as it was. Answering Yes writes the four
// defaults and refreshes both the list and the filter.
TEST_F(ExtentionsWindowTest, DefaultAsksFirstAndRestoresTheOrder) {
  WriteFile(ListFile(program_), "*.log\r\n");
  Load();
  {
    MessageRecorder no(IDNO);
    Click(Ctl::cmdDefault);
    ASSERT_EQ(no.messages().size(), 1u);
    EXPECT_EQ(no.messages()[0].text, "Are you sure you want to Return to the defaul settings?");
    EXPECT_EQ(no.messages()[0].caption, "Warnning:");
    EXPECT_EQ(no.messages()[0].style, static_cast<UINT>(MB_YESNO));
    EXPECT_EQ(File(), "*.log\r\n");
  }
  MessageRecorder yes(IDYES);
  Click(Ctl::cmdDefault);
  EXPECT_EQ(File(), "*.tmp\r\n*.gid\r\n*.swp\r\n*.chk\r\n");
  EXPECT_EQ(Shown(), (std::vector<std::string>{"*.tmp", "*.gid", "*.swp", "*.chk"}));
  EXPECT_EQ(filters_, std::vector<std::string>{"*.tmp;*.gid;*.swp;*.chk"});
}

TEST_F(ExtentionsWindowTest, DoneAndEnterAndEscape) {
  search::FrmExtentions& window = Load();
  // Enter in the pattern box adds it.
  SetFocus(Control(Ctl::txtAdd));
  Type("*.bak");
  // A posted key only takes effect when messages are pumped; pumping as a dialog lets Enter in the
  // box act as Add.
  PostMessageA(Control(Ctl::txtAdd), WM_KEYDOWN, VK_RETURN, 0);
  PumpAsDialog(window.hwnd());
  EXPECT_EQ(File(), "*.tmp\r\n*.gid\r\n*.bak\r\n");

  Click(Ctl::cmdDone);
  // Done destroys the window and clears its handle, and IDCANCEL, which Escape sends, does the
  // same.
  EXPECT_EQ(window.hwnd(), nullptr);
  search::FrmExtentions& again = Load();
  SendMessageA(again.hwnd(), WM_COMMAND, IDCANCEL, 0);
  EXPECT_EQ(again.hwnd(), nullptr);
}

}  // namespace
}  // namespace search_tests
