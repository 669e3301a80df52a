// frmLocate's controls and menus: where each stands, and how the folder list
// draws its entries. The window's behaviour is in frmlocate.cpp.
#include "search/frmlocate.h"

#include <commctrl.h>

#include <iterator>

#include "platform/controls.h"
#include "platform/dialog_keys.h"

namespace search {
namespace {

using Ctl = FrmLocate::Ctl;
using Cmd = FrmLocate::Cmd;

// The design, in pixels at 96 DPI.
constexpr int kFolderItemHeight = 18;
// Indent per folder depth, in design pixels: after the 4-pixel margin, depth 2 puts the glyph at 4
// + 2 × 14 = 32.
constexpr int kFolderIndent = 14;

// The control's or command's window id, which is the enum's value.
int Id(Ctl control) {
  return static_cast<int>(control);
}
int Id(Cmd command) {
  return static_cast<int>(command);
}

// A small folder, 16 by 14 design pixels from (x, y): open for the folders
// on the way to the current one, closed for those below it.
void DrawFolderGlyph(HDC dc, int x, int y, bool open, platform::Dpi dpi) {
  // The pen and brush are made for each glyph and deleted after the old objects are selected back,
  // since a GDI object must not be deleted while it is selected into a DC.
  const COLORREF edge = RGB(156, 120, 28);
  const COLORREF fill = open ? RGB(255, 226, 130) : RGB(246, 206, 96);
  HPEN pen = CreatePen(PS_SOLID, dpi.Scale(1), edge);
  HBRUSH brush = CreateSolidBrush(fill);
  HGDIOBJ oldPen = SelectObject(dc, pen);
  HGDIOBJ oldBrush = SelectObject(dc, brush);
  // Turns design offsets from (x, y) into device pixels at the window's DPI.
  const auto at = [&](int dx, int dy) { return POINT{x + dpi.Scale(dx), y + dpi.Scale(dy)}; };
  // The tab on the folder's top edge.
  const POINT tab[] = {at(0, 2), at(5, 2), at(7, 4), at(7, 5), at(0, 5)};
  Polygon(dc, tab, static_cast<int>(std::size(tab)));
  // The body, overlapping the tab from row 4.
  const POINT body[] = {at(0, 4), at(15, 13)};
  Rectangle(dc, body[0].x, body[0].y, body[1].x, body[1].y);
  if (open) {
    // An open folder gets a front flap drawn over the body.
    const POINT flap[] = {at(2, 7), at(16, 7), at(14, 13), at(0, 13)};
    Polygon(dc, flap, static_cast<int>(std::size(flap)));
  }
  SelectObject(dc, oldPen);
  SelectObject(dc, oldBrush);
  DeleteObject(pen);
  DeleteObject(brush);
}

}  // namespace

// Ctl ids run one by one from Frame1 to cmdDelete, so the offset from Frame1 indexes controls_:
// Text1, 103, is index 2. Ids outside that range give nullptr.
HWND FrmLocate::Control(Ctl control) const {
  const int index = Id(control) - Id(Ctl::Frame1);
  if (index < 0 || index >= static_cast<int>(controls_.size())) return nullptr;
  return controls_[static_cast<size_t>(index)];
}

// Filled once after the controls exist; Control reads this cache from then on.
void FrmLocate::FindControls() {
  for (size_t i = 0; i < controls_.size(); ++i) {
    controls_[i] = platform::FindControl(hwnd(), Id(Ctl::Frame1) + static_cast<int>(i));
  }
}

// Each popup belongs to the bar once appended, and the bar is handed to the window when it is
// created.
HMENU FrmLocate::CreateMenus() {
  HMENU bar = CreateMenu();
  HMENU file = CreatePopupMenu();
  AppendMenuA(file, MF_STRING, Id(Cmd::mnuFileSub), "E&xit");
  AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), "&File");
  HMENU options = CreatePopupMenu();
  AppendMenuA(options, MF_STRING, Id(Cmd::mnuOptions), "Op&tions");
  AppendMenuA(options, MF_STRING, Id(Cmd::menuResetAll), "&Reset All");
  AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(options), "&Options");
  HMENU help = CreatePopupMenu();
  AppendMenuA(help, MF_STRING, Id(Cmd::mnuAbout), "Abou&t");
  AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(help), "&Help");
  return bar;
}

// Every control sits on Frame1, except the two check boxes, which sit on the Options panel.
void FrmLocate::CreateControls() {
  const platform::Dpi dpi = this->dpi();
  // Frame1 holds everything and is shown once the window is loaded.
  const HWND frame = platform::CreatePanel(hwnd(), Id(Ctl::Frame1), platform::SkinPart::Face, "",
                                           dpi.Rect(0, 0, kClientWidth, kClientHeight));
  // Hidden until Form_Load has filled the controls.
  ShowWindow(frame, SW_HIDE);
  // Places in the design's pixels at 96 DPI.
  const auto add = [frame, dpi](Ctl id, const char* className, const char* text, DWORD style, int x,
                                int y, int width, int height, DWORD exStyle = 0) {
    // Every control made through add is visible, scaled from design pixels, and tagged with its
    // Ctl id.
    return platform::CreateControl(frame, className, text, WS_VISIBLE | style,
                                   dpi.Rect(x, y, width, height), Id(id), exStyle);
  };

  add(Ctl::Label1, "STATIC", "Search String", SS_LEFT | SS_NOPREFIX, 12, 16, 92, 16);
  add(Ctl::Text1, "EDIT", "", WS_TABSTOP | ES_AUTOHSCROLL, 106, 12, 546, 22, WS_EX_CLIENTEDGE);

  // The height covers the drop-down part. There is no CBS_SORT, so items keep driveLetters_'
  // order.
  add(Ctl::Drive1, "COMBOBOX", "", WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 12, 46, 300, 240);
  const HWND folders = add(Ctl::Dir1, "LISTBOX", "",
                           WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_OWNERDRAWFIXED |
                               LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT,
                           12, 76, 300, 168, WS_EX_CLIENTEDGE);
  // An owner-drawn list keeps the row height it had before its font was set.
  SendMessageA(folders, LB_SETITEMHEIGHT, 0, dpi.Scale(kFolderItemHeight));

  const HWND options =
      platform::CreatePanel(frame, Id(Ctl::Options), platform::SkinPart::Face,
                            "Search and clean options", dpi.Rect(328, 42, 324, 76));
  platform::CreateControl(options, "BUTTON", "Include Sub Directories",
                          WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, dpi.Rect(14, 24, 296, 20),
                          Id(Ctl::Check1));
  platform::CreateControl(options, "BUTTON", "Delete to RecycleBin",
                          WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, dpi.Rect(14, 48, 296, 20),
                          Id(Ctl::chkDelType));

  const HWND find =
      add(Ctl::cmdAction0, "BUTTON", "Find Fi&les", WS_TABSTOP | BS_PUSHBUTTON, 328, 128, 104, 28);
  // Stays disabled until Text1 holds text.
  EnableWindow(find, FALSE);
  // Starts with kExitCaption, one of the captions cmdAction_Click acts on.
  add(Ctl::cmdAction1, "BUTTON", kExitCaption, WS_TABSTOP | BS_PUSHBUTTON, 438, 128, 104, 28);
  add(Ctl::cmdOption, "BUTTON", "Option&s", WS_TABSTOP | BS_PUSHBUTTON, 548, 128, 104, 28);
  add(Ctl::Status, "STATIC", "", SS_LEFT | SS_NOPREFIX, 328, 166, 324, 78);

  // No LBS_SORT, so lines keep the order of results_; LBS_EXTENDEDSEL allows picking many files
  // for deletion.
  add(Ctl::List1, "LISTBOX", "",
      WS_TABSTOP | WS_VSCROLL | WS_HSCROLL | LBS_NOTIFY | LBS_EXTENDEDSEL | LBS_NOINTEGRALHEIGHT,
      12, 254, 640, 204, WS_EX_CLIENTEDGE);

  add(Ctl::cmdSelectAll, "BUTTON", "Sele&ct All", WS_TABSTOP | BS_PUSHBUTTON, 12, 468, 112, 28);
  add(Ctl::cmdUnSelectAll, "BUTTON", "Select N&one", WS_TABSTOP | BS_PUSHBUTTON, 130, 468, 112, 28);
  add(Ctl::cmdDelete, "BUTTON", "&Delete selected", WS_TABSTOP | BS_PUSHBUTTON, 524, 468, 128, 28);

  // Must come after the last control is made; the subclass below and all handlers use Control.
  FindControls();
  // Enter in the search string box reaches the window as a key press there.
  SetWindowSubclass(
      Control(Ctl::Text1),
      [](HWND edit, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
         DWORD_PTR owner) -> LRESULT {
        // Enter in the edit becomes WM_COMMAND IDOK carrying the edit's handle, which OnCommand
        // turns into a search.
        if (message == WM_CHAR && wParam == VK_RETURN) {
          SendMessageA(reinterpret_cast<HWND>(owner), WM_COMMAND, MAKEWPARAM(IDOK, 0),
                       reinterpret_cast<LPARAM>(edit));
          return 0;
        }
        // Claims Enter at WM_GETDLGCODE, so dialog-key handling passes it to the edit instead of
        // using it elsewhere.
        if (message == WM_GETDLGCODE && wParam == VK_RETURN) return DLGC_WANTALLKEYS;
        return DefSubclassProc(edit, message, wParam, lParam);
      },
      1, reinterpret_cast<DWORD_PTR>(hwnd()));
}

void FrmLocate::DrawFolderItem(const DRAWITEMSTRUCT& item) {
  // An itemID of -1 means an empty list is being drawn; nothing is drawn.
  if (item.itemID == static_cast<UINT>(-1)) return;
  const bool selected = (item.itemState & ODS_SELECTED) != 0;
  HDC dc = item.hDC;
  // The background is filled before the range check, so a row beyond folders_ is still cleared.
  FillRect(dc, &item.rcItem, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  if (item.itemID >= folders_.size()) return;
  const FolderListEntry& entry = folders_[item.itemID];
  const platform::Dpi dpi = this->dpi();
  const int x = item.rcItem.left + dpi.Scale(4 + entry.depth * kFolderIndent);
  // Centres the 14-pixel glyph in the row: in an 18-pixel row at 96 DPI, (18 − 14) / 2 = 2.
  const int y = item.rcItem.top + (item.rcItem.bottom - item.rcItem.top - dpi.Scale(14)) / 2;
  DrawFolderGlyph(dc, x, y, entry.open, dpi);
  RECT text = item.rcItem;
  // The text starts 22 design pixels after the glyph's left edge, past its 16-pixel width.
  text.left = x + dpi.Scale(22);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  DrawTextA(dc, entry.name.c_str(), static_cast<int>(entry.name.size()), &text,
            DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
  // The focus rectangle goes over the whole row, after the text.
  if (item.itemState & ODS_FOCUS) DrawFocusRect(dc, &item.rcItem);
}

}  // namespace search
