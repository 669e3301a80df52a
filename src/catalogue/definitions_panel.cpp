/*
 * Lays out the Definitions tab's filter box, count label and owner-data list view, and keeps them
 * in step with an AppsModel. Create builds the controls once, and Show attaches a model whose row
 * count and count text Refresh pushes to the screen. The list view holds no row data: OnNotify
 * answers its display requests from the model's rows and draws category rows bold. It also turns
 * box clicks, double clicks and the space bar into ToggleRow, which flips the model's check after
 * any warning question. Typing in the filter re-filters the model and refreshes.
 */
#include "catalogue/definitions_panel.h"

#include <commctrl.h>

#include "platform/dpi.h"
#include "platform/prompter.h"
#include "platform/window.h"

namespace catalogue {
namespace {

constexpr int kMargin = 12;
constexpr int kRowHeight = 23;
constexpr const char* kWarningTitle = "Murvane";

SIZE ClientSizeOf(HWND window) {
  RECT rect{};
  GetClientRect(window, &rect);
  return SIZE{rect.right - rect.left, rect.bottom - rect.top};
}

}  // namespace

void DefinitionsPanel::Create(HWND page, platform::Dpi dpi) {
  // Sizes are design units at 96 DPI scaled by dpi. The list fills the page below the filter row.
  const SIZE size = ClientSizeOf(page);
  const int margin = dpi.Scale(kMargin);
  const int row = dpi.Scale(kRowHeight);
  platform::CreateControl(page, "STATIC", "Filter:", WS_VISIBLE | SS_LEFT | SS_CENTERIMAGE, margin,
                          margin, dpi.Scale(44), row, -1);
  filter_ = platform::CreateControl(page, "EDIT", "", WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL,
                                    margin + dpi.Scale(48), margin, dpi.Scale(260), row, filterId_,
                                    WS_EX_CLIENTEDGE);
  SendMessageA(filter_, EM_SETCUEBANNER, TRUE, reinterpret_cast<LPARAM>(L"name or category"));
  const int countLeft = margin + dpi.Scale(324);
  count_ = platform::CreateControl(page, "STATIC", "", WS_VISIBLE | SS_LEFT | SS_CENTERIMAGE,
                                   countLeft, margin, size.cx - countLeft - margin, row, countId_);
  const int listTop = margin + row + dpi.Scale(8);
  list_ = platform::CreateControl(
      page, WC_LISTVIEWA, "",
      WS_VISIBLE | WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_OWNERDATA | LVS_SINGLESEL |
          LVS_SHOWSELALWAYS | LVS_NOCOLUMNHEADER,
      margin, listTop, size.cx - 2 * margin, size.cy - listTop - margin, listId_);
  SendMessageA(list_, LVM_SETEXTENDEDLISTVIEWSTYLE, 0,
               LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER);
  // The check boxes are the model's: the list view asks for them per row.
  SendMessageA(list_, LVM_SETCALLBACKMASK, LVIS_STATEIMAGEMASK, 0);
  LVCOLUMNA column{};
  column.mask = LVCF_WIDTH;
  // The single column spans the list minus the width of a vertical scroll bar and a small gap.
  column.cx = size.cx - 2 * margin - GetSystemMetrics(SM_CXVSCROLL) - dpi.Scale(6);
  SendMessageA(list_, LVM_INSERTCOLUMNA, 0, reinterpret_cast<LPARAM>(&column));
}

void DefinitionsPanel::Show(definitions::AppsModel* model) {
  model_ = model;
  // The filter box takes the model's filter text so box and rows agree. With no model the list
  // simply shows zero rows.
  if (model_ && filter_) {
    SetWindowTextA(filter_, model_->filter().c_str());
  }
  Refresh();
}

void DefinitionsPanel::Refresh() {
  if (!list_) return;
  const size_t rows = model_ ? model_->rows().size() : 0;
  // For an owner-data list the count is all the list view keeps. LVSICF_NOSCROLL keeps the scroll
  // position, and the invalidation makes it ask for the visible rows again.
  SendMessageA(list_, LVM_SETITEMCOUNT, rows, LVSICF_NOSCROLL);
  InvalidateRect(list_, nullptr, TRUE);
  SetWindowTextA(count_, model_ ? model_->CountText().c_str() : "");
}

bool DefinitionsPanel::OnCommand(int id, int code) {
  // Every command from the filter box is claimed, but only EN_CHANGE acts on it.
  if (id != filterId_) return false;
  if (code == EN_CHANGE && model_) {
    const int length = GetWindowTextLengthA(filter_);
    // The buffer is one longer for the terminator, then trimmed back to the text's length.
    std::string text(static_cast<size_t>(length) + 1, '\0');
    GetWindowTextA(filter_, text.data(), length + 1);
    text.resize(static_cast<size_t>(length));
    model_->SetFilter(text);
    Refresh();
  }
  return true;
}

void DefinitionsPanel::ToggleRow(int row, HWND owner) {
  if (!model_ || row < 0) return;
  // Screen rows map to model entries through EntryAt. A negative entry has nothing to tick and is
  // left alone.
  const long entry = model_->EntryAt(static_cast<size_t>(row));
  if (entry < 0) return;
  const size_t index = static_cast<size_t>(entry);
  const bool checked = !model_->IsChecked(index);
  // Only ticking asks; unticking an entry with a warning goes through without a question.
  if (checked && !model_->Warning(index).empty()) {
    const std::string text = model_->Name(index) + ":\r\n\r\n" + model_->Warning(index) +
                             "\r\n\r\nSelect it anyway?";
    if (platform::ShowMessage(owner, text, kWarningTitle, MB_OKCANCEL | MB_ICONWARNING) != IDOK) {
      return;
    }
  }
  model_->SetChecked(index, checked);
  // Only the toggled row is redrawn. Its box state is fetched afresh through LVN_GETDISPINFO.
  SendMessageA(list_, LVM_REDRAWITEMS, row, row);
}

bool DefinitionsPanel::OnNotify(const NMHDR& header, HWND owner, LRESULT& result) {
  result = 0;
  if (header.hwndFrom != list_ || !list_) return false;
  switch (header.code) {
    case LVN_GETDISPINFOA:
    case LVN_GETDISPINFOW: {
      auto& info = const_cast<NMLVDISPINFOA&>(reinterpret_cast<const NMLVDISPINFOA&>(header));
      LVITEMA& item = info.item;
      // A request for a row beyond the model's rows, or with no model, is answered with nothing
      // filled in.
      if (!model_ || item.iItem < 0 || static_cast<size_t>(item.iItem) >= model_->rows().size()) {
        return true;
      }
      const definitions::AppsModel::Row& row = model_->rows()[static_cast<size_t>(item.iItem)];
      if (item.mask & LVIF_TEXT) {
        if (header.code == LVN_GETDISPINFOW) {
          // Not sent to an ANSI list view; answered for completeness.
          item.mask &= ~LVIF_TEXT;
        } else {
          // The text is copied into text_ so the pointer stays valid after the handler returns,
          // until the next request.
          text_ = row.text;
          item.pszText = text_.data();
        }
      }
      if (item.mask & LVIF_STATE) {
        item.stateMask = LVIS_STATEIMAGEMASK;
        // State image 1 is the empty box and 2 the ticked box. Header rows get 0, so no box is
        // drawn for them.
        item.state = row.header ? 0 : INDEXTOSTATEIMAGEMASK(model_->IsChecked(row.entry) ? 2 : 1);
      }
      return true;
    }
    case NM_CLICK: {
      const auto& click = reinterpret_cast<const NMITEMACTIVATE&>(header);
      LVHITTESTINFO hit{};
      hit.pt = click.ptAction;
      const int row = static_cast<int>(SendMessageA(list_, LVM_HITTEST, 0,
                                                    reinterpret_cast<LPARAM>(&hit)));
      // Only a click on the check box itself toggles. Clicks elsewhere on the row just select it.
      if (row >= 0 && (hit.flags & LVHT_ONITEMSTATEICON)) ToggleRow(row, owner);
      return true;
    }
    case NM_DBLCLK: {
      const auto& click = reinterpret_cast<const NMITEMACTIVATE&>(header);
      if (click.iItem >= 0) ToggleRow(click.iItem, owner);
      return true;
    }
    case LVN_KEYDOWN: {
      const auto& key = reinterpret_cast<const NMLVKEYDOWN&>(header);
      if (key.wVKey == VK_SPACE) {
        // Space toggles the selected row. With none selected, LVM_GETNEXTITEM gives -1, which
        // ToggleRow ignores.
        ToggleRow(static_cast<int>(SendMessageA(list_, LVM_GETNEXTITEM, static_cast<WPARAM>(-1),
                                                LVNI_SELECTED)),
                  owner);
      }
      return true;
    }
    case NM_CUSTOMDRAW: {
      // Category rows in the bold face: the list's only group marks.
      auto& draw = const_cast<NMLVCUSTOMDRAW&>(reinterpret_cast<const NMLVCUSTOMDRAW&>(header));
      result = CDRF_DODEFAULT;
      if (draw.nmcd.dwDrawStage == CDDS_PREPAINT) {
        // Asking for per-item notifications at the prepaint stage is what makes the item-prepaint
        // branch run.
        result = CDRF_NOTIFYITEMDRAW;
      } else if (draw.nmcd.dwDrawStage == CDDS_ITEMPREPAINT && model_ &&
                 draw.nmcd.dwItemSpec < model_->rows().size() &&
                 model_->rows()[draw.nmcd.dwItemSpec].header) {
        SelectObject(draw.nmcd.hdc, platform::UiFontBold(platform::DpiOf(list_)));
        // CDRF_NEWFONT tells the list view that a new font was selected into the device context
        // for this item.
        result = CDRF_NEWFONT;
      }
      return true;
    }
    default:
      // Other notifications are left to the caller.
      return false;
  }
}

}  // namespace catalogue
