// The File Shredder: its list (what it takes, what it refuses, counts and
// sizes) and its window driven without a display: add, drop, remove, the
// question, the shredding and the report.
#include "shredder/frmshredder.h"

#include <gtest/gtest.h>
#include <commctrl.h>
#include <shlobj.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/handles.h"
#include "platform/text.h"
#include "platform/window.h"
#include "shredder/shred_list.h"
#include "support/scratch.h"

namespace {

using shredder::AddResult;
using shredder::FrmShredder;
using testing_support::Exists;
using testing_support::MessageRecorder;
using testing_support::ReadFile;
using testing_support::ScratchFolder;
using testing_support::WriteFile;

std::string WindowsFolder() {
  char windows[MAX_PATH];
  // The buffer is converted to a string up to its first NUL.
  GetWindowsDirectoryA(windows, MAX_PATH);
  return windows;
}

std::string Profile() {
  // Starting the buffer empty makes the result an empty string when USERPROFILE is unset.
  char profile[MAX_PATH] = "";
  GetEnvironmentVariableA("USERPROFILE", profile, MAX_PATH);
  return profile;
}

TEST(ShredList, TakesFilesAndFoldersAndRefusesWhatItMustNotTouch) {
  ScratchFolder scratch;
  WriteFile(scratch / "a.txt", std::string(1500, 'a'));
  WriteFile(scratch / "dir\\b.txt", std::string(2048, 'b'));
  WriteFile(scratch / "dir\\sub\\c.txt", "c");
  struct Case {
    std::string path;
    AddResult result;
  };
  // Order matters. dir\sub is added alone and then absorbed when dir is added, so the list ends
  // with two items. Matching is case-insensitive, as A.TXT shows. The two links must already exist
  // under C:\links on the test machine.
  const std::vector<Case> cases = {
      {scratch / "a.txt", AddResult::Added},
      {scratch / "dir\\sub", AddResult::Added},
      {scratch / "dir", AddResult::Added},  // takes in dir\sub
      {scratch / "dir\\b.txt", AddResult::AlreadyListed},
      {scratch / "A.TXT", AddResult::AlreadyListed},
      {scratch / "missing.txt", AddResult::Missing},
      {WindowsFolder(), AddResult::Protected},
      {"C:\\users", AddResult::Protected},
      {Profile(), AddResult::Protected},
      {"C:\\links\\file-link.txt", AddResult::Link},
      {"C:\\links\\folder-link", AddResult::Link},
      {"", AddResult::Missing},
  };
  shredder::ShredList list;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(list.Add(c.path), c.result);
  }
  ASSERT_EQ(list.items().size(), 2u);
  EXPECT_FALSE(list.items()[0].folder);
  EXPECT_TRUE(list.items()[1].folder);
  // dir counts b.txt and sub\c.txt.
  EXPECT_EQ(list.items()[1].files, 2u);
  EXPECT_EQ(list.TotalFiles(), 3u);
  EXPECT_EQ(list.TotalBytes(), 1500u + 2048u + 1u);
  list.Remove(0);
  EXPECT_EQ(list.TotalFiles(), 2u);
  // 1500 bytes is about 1.46 KB and shows as "1 KB". 3 MB plus 512 KB shows as "3.5 MB", and a
  // single byte takes the singular.
  EXPECT_EQ(shredder::SizeText(1500), "1 KB");
  EXPECT_EQ(shredder::SizeText(3 * 1024 * 1024 + 1024 * 512), "3.5 MB");
  EXPECT_EQ(shredder::SizeText(1), "1 byte");
}

TEST(ShredList, EachFileNotShreddedIsNamedAndNothingElseChanges) {
  ScratchFolder scratch;
  WriteFile(scratch / "dir\\gone.txt", "GONE");
  WriteFile(scratch / "dir\\held.txt", "HELD");
  WriteFile(scratch / "beside.txt", "BESIDE");
  // Another name shares this one's data: only this name can go.
  WriteFile(scratch / "dir\\linked.txt", "LINKED");
  ASSERT_TRUE(CreateHardLinkA((scratch / "other-name.txt").c_str(),
                              (scratch / "dir\\linked.txt").c_str(), nullptr));
  shredder::ShredList list;
  ASSERT_EQ(list.Add(scratch / "dir"), AddResult::Added);
  // Opened with read sharing only, so writing or deleting this file fails while the handle is
  // open.
  platform::FileHandle held(CreateFileA((scratch / "dir\\held.txt").c_str(), GENERIC_READ,
                                        FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
  ASSERT_TRUE(held);
  std::vector<std::pair<size_t, size_t>> progress;
  const shredder::ShredReport report =
      shredder::ShredAll(list.items(), [&](size_t done, size_t total) {
        progress.emplace_back(done, total);
      });
  held.Reset();
  // Progress is reported per list item, not per file. The one item, dir, gives a single (1, 1)
  // call.
  EXPECT_EQ(progress, (std::vector<std::pair<size_t, size_t>>{{1, 1}}));
  // The three files counted are gone.txt, held.txt and linked.txt. held.txt is left whole, while
  // linked.txt loses only its own name and its data survives under other-name.txt.
  EXPECT_EQ(report.files, 3u);
  ASSERT_EQ(report.left.size(), 2u);
  EXPECT_EQ(report.left[0].path, scratch / "dir\\held.txt");
  EXPECT_EQ(report.left[1].path, scratch / "dir\\linked.txt");
  EXPECT_NE(report.left[1].reason.find("hard links"), std::string::npos);
  EXPECT_FALSE(Exists(scratch / "dir\\linked.txt"));
  EXPECT_EQ(ReadFile(scratch / "other-name.txt"), "LINKED");
  EXPECT_FALSE(Exists(scratch / "dir\\gone.txt"));
  EXPECT_EQ(ReadFile(scratch / "dir\\held.txt"), "HELD");
  EXPECT_EQ(ReadFile(scratch / "beside.txt"), "BESIDE");
  EXPECT_NE(shredder::ReportText(report).find(scratch / "dir\\held.txt"), std::string::npos);
}

// An HDROP as Explorer hands one over: DROPFILES and wide names, each ended
// by a NUL, the list by another.
HGLOBAL MakeDrop(const std::vector<std::string>& paths) {
  std::wstring names;
  for (const std::string& path : paths) names += platform::Widen(path) + L'\0';
  names += L'\0';
  // The buffer is a DROPFILES header followed by the names. GHND zero-fills it, so the header
  // fields not set below stay zero.
  const size_t bytes = sizeof(DROPFILES) + names.size() * sizeof(wchar_t);
  HGLOBAL memory = GlobalAlloc(GHND, bytes);
  auto* drop = static_cast<DROPFILES*>(GlobalLock(memory));
  // pFiles is the byte offset from the header to the first name.
  drop->pFiles = sizeof(DROPFILES);
  drop->fWide = TRUE;
  std::memcpy(reinterpret_cast<char*>(drop) + sizeof(DROPFILES), names.data(),
              names.size() * sizeof(wchar_t));
  GlobalUnlock(memory);
  return memory;
}

std::string Text(HWND control) {
  return platform::GetText(control);
}

TEST(FrmShredder, DropRemoveAskShredAndReport) {
  ScratchFolder program;
  ScratchFolder scratch;
  WriteFile(scratch / "one.txt", "ONE");
  WriteFile(scratch / "two\\x.txt", "XX");
  WriteFile(scratch / "two\\y.txt", "YYY");
  WriteFile(scratch / "ro.txt", "RO");
  // The file is hidden and read-only yet is still taken and shredded below.
  SetFileAttributesA((scratch / "ro.txt").c_str(), FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN);
  WriteFile(scratch / "keep.txt", "KEEP");
  const std::string link = "C:\\links\\file-link.txt";
  // The link target's content is read first so the test can show that shredding left it unchanged.
  const std::string linkTarget = ReadFile(link);

  FrmShredder window({program.path(), {scratch / "one.txt"}});
  ASSERT_TRUE(window.Load());
  EXPECT_EQ(Text(window.hwnd()), shredder::kShredderCaption);
  EXPECT_EQ(window.list().items().size(), 1u);

  // Dropped from Explorer: two are taken, two refused and named once.
  {
    MessageRecorder recorder;
    // Of the five dropped paths, "two", ro.txt and keep.txt are taken. The Windows folder and the
    // link are refused, and both are named in a single message box.
    SendMessageA(window.hwnd(), WM_DROPFILES,
                 reinterpret_cast<WPARAM>(MakeDrop({scratch / "two", scratch / "ro.txt",
                                                    WindowsFolder(), link, scratch / "keep.txt"})),
                 0);
    ASSERT_EQ(recorder.messages().size(), 1u);
    const std::string& text = recorder.messages()[0].text;
    EXPECT_NE(text.find(WindowsFolder() + " - is a protected folder"), std::string::npos) << text;
    EXPECT_NE(text.find(link + " - is a link"), std::string::npos) << text;
  }
  ASSERT_EQ(window.list().items().size(), 4u);
  const HWND items = window.Control(FrmShredder::Ctl::lstItems);
  EXPECT_EQ(SendMessageA(items, LB_GETCOUNT, 0, 0), 4);
  // The five files are one, x, y, ro and keep, giving 3 + 2 + 3 + 2 + 4 = 14 bytes.
  EXPECT_EQ(Text(window.Control(FrmShredder::Ctl::lblTotals)), "5 files, 14 bytes to shred.");

  // keep.txt was dropped by mistake: selected and removed.
  SendMessageA(items, LB_SETSEL, TRUE, 3);
  window.cmdRemove_Click();
  // Removing keep.txt subtracts one file and its 4 bytes.
  EXPECT_EQ(Text(window.Control(FrmShredder::Ctl::lblTotals)), "4 files, 10 bytes to shred.");

  // Asked once; "No" changes nothing.
  {
    MessageRecorder no(IDNO);
    window.cmdShred_Click();
    ASSERT_EQ(no.messages().size(), 1u);
    EXPECT_EQ(no.messages()[0].text, shredder::kShredQuestion);
  }
  EXPECT_TRUE(Exists(scratch / "one.txt"));

  {
    MessageRecorder yes(IDYES);
    window.cmdShred_Click();
    ASSERT_EQ(yes.messages().size(), 2u) << "the question, then the report";
    EXPECT_EQ(yes.messages()[1].text, "All 4 files were shredded.");
  }
  // The folder "two" is itself removed, not only the files inside it.
  for (const char* gone : {"one.txt", "two", "ro.txt"}) EXPECT_FALSE(Exists(scratch / gone)) << gone;
  EXPECT_EQ(ReadFile(scratch / "keep.txt"), "KEEP");
  EXPECT_EQ(ReadFile(link), linkTarget);
  EXPECT_EQ(SendMessageA(items, LB_GETCOUNT, 0, 0), 0);
  EXPECT_FALSE(IsWindowEnabled(window.Control(FrmShredder::Ctl::cmdShred)));
  // The progress bar ends at 100 and the emptied list disables Shred.
  EXPECT_EQ(SendMessageA(window.Control(FrmShredder::Ctl::prgShred), PBM_GETPOS, 0, 0), 100);
}

TEST(FrmShredder, AFileInUseIsNamedInTheReportAndTheList) {
  ScratchFolder program;
  ScratchFolder scratch;
  WriteFile(scratch / "busy.txt", "BUSY");
  WriteFile(scratch / "free.txt", "FREE");
  FrmShredder window({program.path(), {scratch / "busy.txt", scratch / "free.txt"}});
  ASSERT_TRUE(window.Load());
  // Every share mode is granted, yet shredding still leaves this file, and the report and list
  // both name it.
  platform::FileHandle held(CreateFileA((scratch / "busy.txt").c_str(), GENERIC_READ,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                        nullptr, OPEN_EXISTING, 0, nullptr));
  ASSERT_TRUE(held);
  MessageRecorder yes(IDYES);
  window.cmdShred_Click();
  held.Reset();
  ASSERT_EQ(yes.messages().size(), 2u);
  EXPECT_NE(yes.messages()[1].text.find(scratch / "busy.txt"), std::string::npos)
      << yes.messages()[1].text;
  EXPECT_EQ(ReadFile(scratch / "busy.txt"), "BUSY");
  EXPECT_FALSE(Exists(scratch / "free.txt"));
  const HWND items = window.Control(FrmShredder::Ctl::lstItems);
  // Only busy.txt, the file not shredded, stays in the list.
  ASSERT_EQ(SendMessageA(items, LB_GETCOUNT, 0, 0), 1);
}

}  // namespace
