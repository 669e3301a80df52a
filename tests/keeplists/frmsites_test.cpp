// The Sites to Keep window, loaded without its modal loop and driven by the
// messages a user's typing and clicks send.
#include <gtest/gtest.h>

#include "keeplists/frmsites.h"
#include "support/scratch.h"

namespace {

using keeplists::Frmsites;
using testing_support::MessageRecorder;
using testing_support::ReadFile;
using testing_support::ScratchFolder;
using testing_support::WriteFile;
using Ctl = Frmsites::Ctl;

// Reads each list-box item in order. The buffer gets one extra character for the terminator
// LB_GETTEXT writes, then is cut to the length it returns.
std::vector<std::string> Entries(HWND list) {
  std::vector<std::string> entries;
  const LRESULT count = SendMessageA(list, LB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    std::string text(static_cast<size_t>(SendMessageA(list, LB_GETTEXTLEN, i, 0)) + 1, '\0');
    text.resize(static_cast<size_t>(
        SendMessageA(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text.data()))));
    entries.push_back(text);
  }
  return entries;
}

// Sets the text box and sends the EN_CHANGE notification a user's typing would, with the control
// id in the high word's partner and the box handle in lParam.
void Type(Frmsites& window, const std::string& text) {
  const HWND box = window.Control(Ctl::Text1);
  SetWindowTextA(box, text.c_str());
  SendMessageA(window.hwnd(), WM_COMMAND, MAKEWPARAM(static_cast<int>(Ctl::Text1), EN_CHANGE),
               reinterpret_cast<LPARAM>(box));
}

// Sends BN_CLICKED as a real click would, naming the button by id and handle.
void Click(Frmsites& window, Ctl button) {
  SendMessageA(window.hwnd(), WM_COMMAND, MAKEWPARAM(static_cast<int>(button), BN_CLICKED),
               reinterpret_cast<LPARAM>(window.Control(button)));
}

TEST(Frmsites, ShowsTheListAsItCountsAndWritesEveryEditAtOnce) {
  ScratchFolder program;
  const std::string file = program / "keepsite.dat";
  // The file starts with a UTF-8 mark and holds an empty line and a case-variant duplicate. Only
  // two entries are shown, so the empty line and the entry equal to another but for case are left
  // out of the list.
  WriteFile(file, "\xEF\xBB\xBFmail.example.com\r\n\r\nMAIL.example.com\r\n.bank.test\r\n");
  Frmsites window({program.path(), nullptr, nullptr});
  ASSERT_TRUE(window.Load());
  const HWND list = window.Control(Ctl::List1);
  EXPECT_EQ(Entries(list), (std::vector<std::string>{"mail.example.com", ".bank.test"}));
  // Add and Remove start disabled while the text box is empty and nothing is selected.
  EXPECT_FALSE(IsWindowEnabled(window.Control(Ctl::cmdAdd)));
  EXPECT_FALSE(IsWindowEnabled(window.Control(Ctl::cmdRemove)));

  // The address is kept as its lowercased host, "shop.example.org". It is appended as the third
  // item, selected at index 2, and written to the file's end at once.
  Type(window, "https://Shop.Example.org/basket");
  EXPECT_TRUE(IsWindowEnabled(window.Control(Ctl::cmdAdd)));
  Click(window, Ctl::cmdAdd);
  EXPECT_EQ(Entries(list),
            (std::vector<std::string>{"mail.example.com", ".bank.test", "shop.example.org"}));
  EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), 2);
  EXPECT_TRUE(ReadFile(file).ends_with(".bank.test\r\nshop.example.org\r\n"));

  // A site kept already is selected, not added twice.
  Type(window, "mail.example.com");
  Click(window, Ctl::cmdAdd);
  EXPECT_EQ(Entries(list).size(), 3u);
  // An existing site only moves the selection to its index, 0, and the count stays 3.
  EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), 0);

  // Remove takes out every line naming the selected site.
  EXPECT_TRUE(IsWindowEnabled(window.Control(Ctl::cmdRemove)));
  Click(window, Ctl::cmdRemove);
  // Both "mail.example.com" and "MAIL.example.com" lines are gone from the file, while the empty
  // line after the mark stays.
  EXPECT_EQ(Entries(list), (std::vector<std::string>{".bank.test", "shop.example.org"}));
  // A list saved with a byte-order mark keeps it through every rewrite.
  EXPECT_EQ(ReadFile(file), "\xEF\xBB\xBF\r\n.bank.test\r\nshop.example.org\r\n");
}

TEST(Frmsites, SaysWhatASiteLooksLikeAndKeepsTheText) {
  ScratchFolder program;
  Frmsites window({program.path(), nullptr, nullptr});
  ASSERT_TRUE(window.Load());
  // Answers each message box with IDOK and records its caption and text instead of showing it.
  MessageRecorder prompter(IDOK);
  Type(window, "my bank");
  Click(window, Ctl::cmdAdd);
  ASSERT_EQ(prompter.messages().size(), 1u);
  EXPECT_EQ(prompter.messages()[0].caption, "Sites to Keep");
  EXPECT_NE(prompter.messages()[0].text.find("\"my bank\" is not a site"), std::string::npos);
  // A refused entry adds nothing to the list and creates no keepsite.dat.
  EXPECT_TRUE(Entries(window.Control(Ctl::List1)).empty());
  EXPECT_FALSE(testing_support::Exists(program / "keepsite.dat"));
}

}  // namespace
