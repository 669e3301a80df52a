#include "shredder/frmshredder.h"

#include <commctrl.h>
#include <shellapi.h>

#include <algorithm>
#include <utility>

#include "platform/common_dialogs.h"
#include "platform/controls.h"
#include "platform/prompter.h"
#include "platform/text.h"

namespace shredder {
namespace {

// The design, in pixels at 96 DPI.
constexpr int kWidth = 620;
constexpr int kHeight = 400;
constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
constexpr size_t kReportLines = 25;  // a message box longer than this leaves the screen

constexpr int Id(FrmShredder::Ctl control) {
  return static_cast<int>(control);
}

std::string ItemLine(const ShredItem& item) {
  std::string line = item.path + "    (";
  if (item.folder) line += std::to_string(item.files) + (item.files == 1 ? " file, " : " files, ");
  return line + SizeText(item.bytes) + ")";
}

// The open dialog's answer: one full path, or the folder and then each name.
std::vector<std::string> SplitChosenFiles(const std::string& answer) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= answer.size()) {
    const size_t end = answer.find('\0', start);
    parts.push_back(answer.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  if (parts.size() < 2) return parts;
  std::vector<std::string> paths;
  for (size_t i = 1; i < parts.size(); ++i) {
    if (!parts[i].empty()) paths.push_back(parts[0] + "\\" + parts[i]);
  }
  return paths;
}

}  // namespace

FrmShredder::FrmShredder(ShredderArgs args) : args_(std::move(args)) {}

FrmShredder::~FrmShredder() {
  if (hwnd()) DestroyWindow(hwnd());
}

bool FrmShredder::Load() {
  CreateArgs create;
  create.className = "MurvaneFrmShredder";
  create.caption = kShredderCaption;
  create.style = kStyle;
  create.icon = LoadIconA(GetModuleHandleA(nullptr), "APPICON");
  if (!CreateOver(create, kWidth, kHeight)) return false;
  CreateControls();
  skin_.Load(args_.programFolder);
  skin_.Apply(hwnd());
  // Explorer may drop files and folders here.
  DragAcceptFiles(hwnd(), TRUE);
  AddPaths(args_.paths);
  Refresh();
  return true;
}

void FrmShredder::Show(int how) {
  ShowWindow(hwnd(), how);
  UpdateWindow(hwnd());
}

void FrmShredder::CreateControls() {
  using platform::SkinPart;
  const platform::Dpi dpi = this->dpi();
  const DWORD button = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
  const HWND frame = platform::CreatePanel(hwnd(), Id(Ctl::Frame1), SkinPart::Face,
                                           "Files and folders to shred",
                                           dpi.Rect(10, 8, kWidth - 20, 300));
  platform::CreateControl(frame, "LISTBOX", "",
                          WS_VISIBLE | WS_TABSTOP | WS_BORDER | WS_VSCROLL | WS_HSCROLL |
                              LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | LBS_EXTENDEDSEL,
                          dpi.Rect(10, 26, 466, 232), Id(Ctl::lstItems));
  platform::CreateControl(frame, "STATIC", "Drag files and folders here from Explorer, or use the buttons.",
                          WS_VISIBLE | SS_LEFT, dpi.Rect(10, 266, 466, 20), Id(Ctl::lblHint));
  platform::CreateControl(frame, "BUTTON", "Add Files...", button, dpi.Rect(488, 26, 100, 28),
                          Id(Ctl::cmdAddFiles));
  platform::CreateControl(frame, "BUTTON", "Add Folder...", button, dpi.Rect(488, 62, 100, 28),
                          Id(Ctl::cmdAddFolder));
  platform::CreateControl(frame, "BUTTON", "Remove", button, dpi.Rect(488, 110, 100, 28),
                          Id(Ctl::cmdRemove));
  platform::CreateControl(frame, "BUTTON", "Clear", button, dpi.Rect(488, 146, 100, 28),
                          Id(Ctl::cmdClear));
  platform::CreateControl(hwnd(), "STATIC", "", WS_VISIBLE | SS_LEFT,
                          dpi.Rect(14, 316, kWidth - 28, 20), Id(Ctl::lblTotals));
  const HWND progress = platform::CreateControl(hwnd(), PROGRESS_CLASSA, "", WS_VISIBLE,
                                                dpi.Rect(14, 340, kWidth - 28, 16),
                                                Id(Ctl::prgShred));
  SendMessageA(progress, PBM_SETRANGE32, 0, 100);
  platform::CreateControl(hwnd(), "BUTTON", "Shred", button | BS_DEFPUSHBUTTON,
                          dpi.Rect(kWidth - 228, 364, 100, 28), Id(Ctl::cmdShred));
  platform::CreateControl(hwnd(), "BUTTON", "Close", button, dpi.Rect(kWidth - 114, 364, 100, 28),
                          Id(Ctl::cmdClose));
}

HWND FrmShredder::Control(Ctl control) const {
  if (!hwnd()) return nullptr;
  const HWND direct = GetDlgItem(hwnd(), Id(control));
  if (direct) return direct;
  return GetDlgItem(GetDlgItem(hwnd(), Id(Ctl::Frame1)), Id(control));
}

void FrmShredder::AddPaths(const std::vector<std::string>& paths) {
  std::string refused;
  size_t refusedCount = 0;
  for (const std::string& path : paths) {
    const AddResult result = list_.Add(path);
    if (result == AddResult::Added || result == AddResult::AlreadyListed) continue;
    if (++refusedCount <= kReportLines) refused += "\r\n" + path + " - " + RefusalText(result);
  }
  if (!paths.empty()) report_ = {};
  Refresh();
  if (refusedCount == 0) return;
  if (refusedCount > kReportLines) {
    refused += "\r\n... and " + std::to_string(refusedCount - kReportLines) + " more";
  }
  platform::ShowMessage(hwnd(), "Not added:\r\n" + refused, kShredderCaption,
                        MB_OK | MB_ICONEXCLAMATION);
}

void FrmShredder::cmdAddFiles_Click() {
  platform::OpenFileRequest request;
  request.owner = hwnd();
  request.title = "Add Files to Shred";
  request.filter = "All files (*.*)|*.*|";
  request.flags = OFN_ALLOWMULTISELECT | OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_NODEREFERENCELINKS |
                  OFN_HIDEREADONLY;
  if (const std::optional<std::string> chosen = platform::ShowOpenFileDialog(request)) {
    AddPaths(SplitChosenFiles(*chosen));
  }
}

void FrmShredder::cmdAddFolder_Click() {
  platform::FolderRequest request;
  request.owner = hwnd();
  request.title = "Choose a folder to shred with everything in it.";
  request.flags = BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE;
  if (const std::optional<std::string> chosen = platform::BrowseForFolder(request)) {
    AddPaths({*chosen});
  }
}

void FrmShredder::cmdRemove_Click() {
  const HWND items = Control(Ctl::lstItems);
  const LRESULT count = SendMessageA(items, LB_GETCOUNT, 0, 0);
  // From the end, so the indexes still to come stay valid.
  for (LRESULT i = count - 1; i >= 0; --i) {
    if (SendMessageA(items, LB_GETSEL, static_cast<WPARAM>(i), 0) > 0) {
      list_.Remove(static_cast<size_t>(i));
    }
  }
  Refresh();
}

void FrmShredder::cmdShred_Click() {
  if (shredding_ || list_.items().empty()) return;
  if (platform::ShowMessage(hwnd(), kShredQuestion, kShredderCaption,
                            MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES) {
    return;
  }
  shredding_ = true;
  Refresh();
  const HWND progress = Control(Ctl::prgShred);
  SendMessageA(progress, PBM_SETPOS, 0, 0);
  report_ = ShredAll(list_.items(), [&](size_t done, size_t total) {
    SendMessageA(progress, PBM_SETPOS, total ? static_cast<WPARAM>(done * 100 / total) : 100, 0);
    UpdateWindow(progress);
  });
  list_.Clear();
  shredding_ = false;
  Refresh();
  std::string text = ReportText(report_);
  if (report_.left.size() > kReportLines) {
    // The window lists them all; the box keeps to what fits on a screen.
    text = std::to_string(report_.left.size()) +
           " items could not be shredded. They are listed in the window.";
  }
  platform::ShowMessage(hwnd(), text, kShredderCaption,
                        MB_OK | (report_.left.empty() ? MB_ICONINFORMATION : MB_ICONEXCLAMATION));
}

// The list shows what is to be shredded; after a run that left something, it
// shows what was left and why, until something is added.
void FrmShredder::Refresh() {
  const HWND items = Control(Ctl::lstItems);
  SendMessageA(items, WM_SETREDRAW, FALSE, 0);
  SendMessageA(items, LB_RESETCONTENT, 0, 0);
  int widest = 0;
  const auto add = [&](const std::string& line) {
    SendMessageA(items, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
    widest = std::max(widest, static_cast<int>(line.size()));
  };
  std::string totals;
  if (!list_.items().empty() || report_.left.empty()) {
    for (const ShredItem& item : list_.items()) add(ItemLine(item));
    const uint64_t files = list_.TotalFiles();
    totals = list_.items().empty()
                 ? std::string(report_.files ? ReportText(report_) : "Nothing to shred yet.")
                 : std::to_string(files) + (files == 1 ? " file, " : " files, ") +
                       SizeText(list_.TotalBytes()) + " to shred.";
  } else {
    for (const NotShredded& left : report_.left) add("Not shredded: " + left.path + " - " + left.reason);
    totals = std::to_string(report_.files - std::min<uint64_t>(report_.files, report_.left.size())) +
             " files shredded; " + std::to_string(report_.left.size()) +
             (report_.left.size() == 1 ? " item" : " items") + " could not be shredded (listed above).";
  }
  SendMessageA(items, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(widest * dpi().Scale(7)), 0);
  SendMessageA(items, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(items, nullptr, TRUE);
  SetWindowTextA(Control(Ctl::lblTotals), totals.c_str());
  const bool idle = !shredding_;
  EnableWindow(Control(Ctl::cmdShred), idle && !list_.items().empty());
  EnableWindow(Control(Ctl::cmdRemove), idle && !list_.items().empty());
  EnableWindow(Control(Ctl::cmdClear), idle && !list_.items().empty());
  EnableWindow(Control(Ctl::cmdAddFiles), idle);
  EnableWindow(Control(Ctl::cmdAddFolder), idle);
}

void FrmShredder::OnDropFiles(HANDLE handle) {
  const HDROP drop = static_cast<HDROP>(handle);
  std::vector<std::string> paths;
  const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
  for (UINT i = 0; i < count; ++i) {
    const UINT length = DragQueryFileW(drop, i, nullptr, 0);
    std::wstring path(length + 1, L'\0');
    path.resize(DragQueryFileW(drop, i, path.data(), length + 1));
    paths.push_back(platform::Narrow(path));
  }
  DragFinish(drop);
  if (!shredding_) AddPaths(paths);
}

LRESULT FrmShredder::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      if (HIWORD(wParam) != BN_CLICKED) break;
      switch (LOWORD(wParam)) {
        case Id(Ctl::cmdAddFiles):
          cmdAddFiles_Click();
          return 0;
        case Id(Ctl::cmdAddFolder):
          cmdAddFolder_Click();
          return 0;
        case Id(Ctl::cmdRemove):
          cmdRemove_Click();
          return 0;
        case Id(Ctl::cmdClear):
          list_.Clear();
          Refresh();
          return 0;
        case Id(Ctl::cmdShred):
          cmdShred_Click();
          return 0;
        case Id(Ctl::cmdClose):
        case IDCANCEL:
          if (!shredding_) DestroyWindow(hwnd());
          return 0;
      }
      break;
    case WM_DROPFILES:
      OnDropFiles(reinterpret_cast<HANDLE>(wParam));
      return 0;
    case WM_CLOSE:
      // A run is finished before the window goes: a half-shredded list
      // would leave the user guessing.
      if (!shredding_) DestroyWindow(hwnd());
      return 0;
  }
  return Default(message, wParam, lParam);
}

void FrmShredder::OnDestroyed() {
  if (args_.quitOnClose) PostQuitMessage(0);
}

}  // namespace shredder
