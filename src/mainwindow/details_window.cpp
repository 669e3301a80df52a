/*
 * Shows one row's erased items in a modal virtual list view. The items are never reordered: order_
 * holds indices into them, SortBy stable-sorts those indices, and the list view asks for each
 * visible cell through LVN_GETDISPINFO, which is answered from CellText. Show creates the window
 * and runs it modally, and the window goes when the call returns. The Close button, IDCANCEL and
 * the close box all end the modal loop.
 */
#include "mainwindow/details_window.h"

#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <numeric>

#include "engine/console_pass.h"
#include "platform/controls.h"
#include "platform/modal.h"
#include "platform/text.h"

namespace mainwindow {
namespace {

constexpr int kWidth = 720;
constexpr int kHeight = 460;
// WS_THICKFRAME makes the window resizable; WM_SIZE handles this by moving the list and the
// button.
constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_CLIPCHILDREN;

int Id(DetailsWindow::Ctl control) {
  return static_cast<int>(control);
}

std::wstring SizeCell(const allerase::ErasedItem& item) {
  // Registry items and actions have no size, so their cell stays empty.
  if (item.kind != allerase::ItemKind::File && item.kind != allerase::ItemKind::Folder) return {};
  wchar_t text[64];
  // Prints the byte count without decimals, e.g. 1536.0 as "1536".
  std::swprintf(text, 64, L"%.0f", item.bytes);
  return text;
}

}  // namespace

DetailsWindow::DetailsWindow(std::string caption, std::vector<allerase::ErasedItem> items)
    : caption_(std::move(caption)), items_(std::move(items)), order_(items_.size()) {
  // Starts in item order 0, 1, 2, ..., so row i shows items_[i] until the first sort.
  std::iota(order_.begin(), order_.end(), size_t{0});
}

DetailsWindow::~DetailsWindow() {
  // If the window still exists, its modal loop is ended before the object goes.
  if (hwnd()) platform::EndModal(hwnd());
}

bool DetailsWindow::Load(HWND owner, platform::Skin* skin) {
  owner_ = owner;
  CreateArgs args;
  args.className = "MurvaneDetails";
  args.caption = "Details - " + caption_;
  args.style = kStyle;
  args.exStyle = WS_EX_DLGMODALFRAME;
  args.parent = owner;
  if (!CreateOver(args, kWidth, kHeight)) return false;

  const platform::Dpi dpi = this->dpi();
  const HWND list = platform::CreateControl(
      hwnd(), WC_LISTVIEWA, "",
      WS_VISIBLE | WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_OWNERDATA | LVS_SHOWSELALWAYS,
      dpi.Rect(10, 10, kWidth - 20, kHeight - 60), Id(Ctl::List));
  // Paths come from the file system's wide names: asked for in Unicode.
  SendMessageW(list, CCM_SETUNICODEFORMAT, TRUE, 0);
  SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER,
               LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER);
  struct ColumnDef {
    const wchar_t* title;
    int width;
    int format;
  };
  // The Item column gets the width left after Kind, Size and 24 pixels of room: 720 - 20 - 120 -
  // 100 - 24 = 456 at 96 DPI.
  const ColumnDef columns[] = {{L"Item", kWidth - 20 - 120 - 100 - 24, LVCFMT_LEFT},
                               {L"Kind", 120, LVCFMT_LEFT},
                               {L"Size (bytes)", 100, LVCFMT_RIGHT}};
  for (int i = 0; i < 3; ++i) {
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
    column.fmt = columns[i].format;
    column.cx = dpi.Scale(columns[i].width);
    column.pszText = const_cast<wchar_t*>(columns[i].title);
    SendMessageW(list, LVM_INSERTCOLUMNW, static_cast<WPARAM>(i),
                 reinterpret_cast<LPARAM>(&column));
  }
  // With LVS_OWNERDATA only the count is set here; the rows' text is requested later, cell by
  // cell.
  SendMessageW(list, LVM_SETITEMCOUNT, order_.size(), LVSICF_NOINVALIDATEALL);

  wchar_t count[96];
  std::swprintf(count, 96, L"%zu item(s)", order_.size());
  platform::CreateControl(hwnd(), "STATIC", platform::Narrow(count), WS_VISIBLE | SS_LEFT,
                          dpi.Rect(10, kHeight - 40, 300, 20), 0);
  platform::CreateControl(hwnd(), "BUTTON", "Close", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON,
                          dpi.Rect(kWidth - 110, kHeight - 44, 100, 30), Id(Ctl::Close));
  if (skin) skin->Apply(hwnd());
  return true;
}

void DetailsWindow::ShowModal() {
  if (!hwnd()) return;
  SetFocus(Control(Ctl::List));
  platform::RunModal(hwnd(), owner_);
}

void DetailsWindow::Show(HWND owner, platform::Skin* skin, std::string caption,
                         std::vector<allerase::ErasedItem> items) {
  DetailsWindow window(std::move(caption), std::move(items));
  if (window.Load(owner, skin)) window.ShowModal();
}

HWND DetailsWindow::Control(Ctl control) const {
  return hwnd() ? GetDlgItem(hwnd(), Id(control)) : nullptr;
}

std::wstring DetailsWindow::CellText(size_t row, Column column) const {
  if (row >= order_.size()) return {};
  const allerase::ErasedItem& item = items_[order_[row]];
  switch (column) {
    case Column::Item:
      return item.path;
    case Column::Kind:
      return platform::Widen(engine::ItemKindText(item.kind));
    case Column::Size:
      return SizeCell(item);
  }
  return {};
}

void DetailsWindow::SortBy(Column column) {
  // A click on the column already sorted flips the direction; a first click or a new column sorts
  // ascending. For example, Size, Size, Kind gives ascending, descending, then ascending.
  descending_ = sorted_ && sortedBy_ == column ? !descending_ : false;
  sortedBy_ = column;
  sorted_ = true;
  const auto less = [&](size_t a, size_t b) {
    const allerase::ErasedItem& x = items_[a];
    const allerase::ErasedItem& y = items_[b];
    switch (column) {
      case Column::Size:
        if (x.bytes != y.bytes) return x.bytes < y.bytes;
        break;
      case Column::Kind:
        if (x.kind != y.kind) return x.kind < y.kind;
        break;
      case Column::Item:
        break;
    }
    // Ties, and the Item column itself, fall back to a case-insensitive path comparison, so equal
    // sizes or kinds come out in path order.
    return _wcsicmp(x.path.c_str(), y.path.c_str()) < 0;
  };
  if (descending_) {
    // Swapping the arguments reverses the order, while items that compare fully equal keep their
    // present order under stable_sort.
    std::stable_sort(order_.begin(), order_.end(), [&](size_t a, size_t b) { return less(b, a); });
  } else {
    std::stable_sort(order_.begin(), order_.end(), less);
  }
  // Repainting is enough because rows fetch their text by position through order_.
  if (const HWND list = Control(Ctl::List)) InvalidateRect(list, nullptr, FALSE);
}

void DetailsWindow::OnGetDisplayInfo(NMLVDISPINFOW& info) {
  // There is nothing to fill when the view asks for no text or gives no buffer.
  if (!(info.item.mask & LVIF_TEXT) || info.item.cchTextMax <= 0) return;
  cell_ = CellText(static_cast<size_t>(info.item.iItem), static_cast<Column>(info.item.iSubItem));
  // The list view copies the text out of this buffer; long paths are cut to it.
  const size_t room = static_cast<size_t>(info.item.cchTextMax) - 1;
  const size_t length = std::min(room, cell_.size());
  std::copy_n(cell_.c_str(), length, info.item.pszText);
  info.item.pszText[length] = L'\0';
}

void DetailsWindow::OnGetDisplayInfo(NMLVDISPINFOA& info) {
  if (!(info.item.mask & LVIF_TEXT) || info.item.cchTextMax <= 0) return;
  // The ANSI request gets the same text narrowed and is cut to the buffer's size in bytes.
  narrowCell_ = platform::Narrow(
      CellText(static_cast<size_t>(info.item.iItem), static_cast<Column>(info.item.iSubItem)));
  const size_t room = static_cast<size_t>(info.item.cchTextMax) - 1;
  const size_t length = std::min(room, narrowCell_.size());
  std::copy_n(narrowCell_.c_str(), length, info.item.pszText);
  info.item.pszText[length] = '\0';
}

LRESULT DetailsWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_NOTIFY: {
      auto* header = reinterpret_cast<NMHDR*>(lParam);
      // Notifications from other controls go to default handling.
      if (header->idFrom != static_cast<UINT_PTR>(Id(Ctl::List))) break;
      if (header->code == LVN_GETDISPINFOW) {
        OnGetDisplayInfo(*reinterpret_cast<NMLVDISPINFOW*>(lParam));
        return 0;
      }
      if (header->code == LVN_GETDISPINFOA) {
        OnGetDisplayInfo(*reinterpret_cast<NMLVDISPINFOA*>(lParam));
        return 0;
      }
      if (header->code == LVN_COLUMNCLICK) {
        // The clicked column's index matches Column's values 0, 1 and 2.
        SortBy(static_cast<Column>(reinterpret_cast<NMLISTVIEW*>(lParam)->iSubItem));
        return 0;
      }
      break;
    }
    case WM_COMMAND:
      if (LOWORD(wParam) == Id(Ctl::Close) || LOWORD(wParam) == IDCANCEL) {
        platform::EndModal(hwnd());
        return 0;
      }
      break;
    case WM_SIZE: {
      // These are client sizes in pixels. The margins are scaled to keep the layout set in Load:
      // the list 10 from the left and top, and the button 110 from the right and 44 from the
      // bottom.
      const int width = LOWORD(lParam);
      const int height = HIWORD(lParam);
      const platform::Dpi dpi = this->dpi();
      MoveWindow(Control(Ctl::List), dpi.Scale(10), dpi.Scale(10), width - dpi.Scale(20),
                 height - dpi.Scale(60), TRUE);
      MoveWindow(Control(Ctl::Close), width - dpi.Scale(110), height - dpi.Scale(44),
                 dpi.Scale(100), dpi.Scale(30), TRUE);
      return 0;
    }
    case WM_CLOSE:
      platform::EndModal(hwnd());
      return 0;
    default:
      break;
  }
  return Default(message, wParam, lParam);
}

}  // namespace mainwindow
