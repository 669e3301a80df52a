// The status panel (Frame4): the rows of a pass or an analysis, its progress,
// and the buttons that start, analyse and cancel. The window is the pass's
// view; this file is that view.
#include "mainwindow/frmmaincode.h"

#include <commctrl.h>

#include <algorithm>

#include "engine/cleaning_pass.h"
#include "mainwindow/details_window.h"
#include "mainwindow/frmmain_layout.h"
#include "mainwindow/session_end.h"
#include "notify/notification_system.h"
#include "platform/prompter.h"
#include "platform/pump.h"
#include "platform/window.h"

namespace mainwindow {
using namespace layout;

namespace {

// Widths of the Files and Size columns in unscaled units; dpi.Scale converts them when the columns
// are inserted.
constexpr int kFilesColumn = 60;
constexpr int kSizeColumn = 80;

// A row's size as the list shows it: "0 B" up to "12.34 MB".
std::string SizeCell(double bytes) {
  // The thresholds are 1024 and 1048576: 1536 bytes shows as "1.5 KB", and 5000000 bytes shows as
  // "4.77 MB".
  char text[64];
  if (bytes < 1024) {
    std::snprintf(text, sizeof text, "%.0f B", bytes);
  } else if (bytes < 1048576) {
    std::snprintf(text, sizeof text, "%.1f KB", bytes / 1024);
  } else {
    std::snprintf(text, sizeof text, "%.2f MB", bytes / 1048576);
  }
  return text;
}

}  // namespace

void FrmMainCode::CreateStatusPanel() {
  const platform::Dpi dpi = this->dpi();
  const HWND status =
      Remember(Ctl::Frame4,
               platform::CreatePanel(hwnd(), Id(Ctl::Frame4), platform::SkinPart::Panel, "Status",
                                     dpi.Rect(kAreaLeft, kAreaTop, kAreaWidth, kAreaHeight)));
  const int inner = kAreaWidth - 24;
  HWND list = AddControl(Ctl::ListView1, status, WC_LISTVIEWA, "",
                         WS_VISIBLE | WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_SINGLESEL |
                             LVS_SHOWSELALWAYS | LVS_NOSORTHEADER,
                         dpi.Rect(12, 26, inner, 228));
  SendMessageA(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
  LVCOLUMNA column{};
  column.mask = LVCF_TEXT | LVCF_WIDTH;
  // Wide enough for the longest caption a pass shows, in the list's own font
  // and with the list's cell margins, while leaving the status column room.
  int itemWidth = 0;
  // Plan entries with a null caption are skipped, and the widest of the remaining captions sets
  // the width.
  for (const engine::PlannedTrack& track : engine::PassPlan()) {
    if (!track.caption) continue;
    itemWidth = std::max(itemWidth,
                         static_cast<int>(SendMessageA(list, LVM_GETSTRINGWIDTHA, 0,
                                                       reinterpret_cast<LPARAM>(track.caption))));
  }
  const int innerPixels = dpi.Scale(inner);
  const int filesWidth = dpi.Scale(kFilesColumn);
  const int sizeWidth = dpi.Scale(kSizeColumn);
  // A 24-unit margin is added, then the result is held between 180 and a maximum that leaves
  // Status at least 150 beside Files and Size. Where Scale is the identity and inner is 600, the
  // maximum is 600 - 60 - 80 - 150 = 310, and a 120-pixel caption becomes 144, which is raised to
  // 180.
  itemWidth = std::clamp(itemWidth + dpi.Scale(24), dpi.Scale(180),
                         innerPixels - filesWidth - sizeWidth - dpi.Scale(150));
  column.cx = itemWidth;
  column.pszText = const_cast<char*>("Item");
  SendMessageA(list, LVM_INSERTCOLUMNA, 0, reinterpret_cast<LPARAM>(&column));
  // Status gets what is left after the other three columns, less the width of a vertical scrollbar
  // and 4 pixels, so all four columns fit beside the scrollbar.
  column.cx =
      innerPixels - itemWidth - filesWidth - sizeWidth - dpi.Metric(SM_CXVSCROLL) - dpi.Scale(4);
  column.pszText = const_cast<char*>("Status");
  SendMessageA(list, LVM_INSERTCOLUMNA, 1, reinterpret_cast<LPARAM>(&column));
  // LVCF_FMT is added only now, so Item and Status keep the default left alignment while Files and
  // Size are right-aligned.
  column.mask |= LVCF_FMT;
  column.fmt = LVCFMT_RIGHT;
  column.cx = filesWidth;
  column.pszText = const_cast<char*>("Files");
  SendMessageA(list, LVM_INSERTCOLUMNA, 2, reinterpret_cast<LPARAM>(&column));
  column.cx = sizeWidth;
  column.pszText = const_cast<char*>("Size");
  SendMessageA(list, LVM_INSERTCOLUMNA, 3, reinterpret_cast<LPARAM>(&column));

  HWND progress = AddControl(Ctl::coolprogressbar1, status, PROGRESS_CLASSA, "",
                             WS_VISIBLE | PBS_SMOOTH, dpi.Rect(12, 262, inner, 16));
  // The range is 0 to 100, and SetProgress passes the engine's value straight to the bar.
  SendMessageA(progress, PBM_SETRANGE32, 0, 100);
  AddControl(Ctl::SkinLabel5, status, "STATIC", "",
             WS_VISIBLE | SS_LEFT | SS_NOPREFIX | SS_ENDELLIPSIS, dpi.Rect(12, 284, inner, 18));
  // The buttons are placed from the panel's right edge leftwards: Cancel (100 wide), Start (150)
  // and Analyze (110), with gaps of 8.
  HWND start = AddControl(Ctl::Command1, status, "BUTTON", "Start Cleaning >>",
                          WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON,
                          dpi.Rect(kAreaWidth - 12 - 100 - 8 - 150, 312, 150, 30));
  AddControl(Ctl::Command2, status, "BUTTON", "Cancel", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON,
             dpi.Rect(kAreaWidth - 12 - 100, 312, 100, 30));
  AddControl(Ctl::Command3, status, "BUTTON", "Analyze", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON,
             dpi.Rect(kAreaWidth - 12 - 100 - 8 - 150 - 8 - 110, 312, 110, 30));

  // With TTF_IDISHWND, the tool is the Start button's whole window; TTF_SUBCLASS lets the tooltip
  // watch that button's mouse messages itself. TTM_SETMAXTIPWIDTH makes the long tip text wrap.
  toolTip_ = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP,
                             CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, hwnd(),
                             nullptr, GetModuleHandleA(nullptr), nullptr);
  if (toolTip_) {
    TTTOOLINFOA tool{};
    tool.cbSize = TTTOOLINFOA_V2_SIZE;
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = status;
    tool.uId = reinterpret_cast<UINT_PTR>(start);
    tool.lpszText = const_cast<char*>(kCommand1ToolTip);
    SendMessageA(toolTip_, TTM_SETMAXTIPWIDTH, 0, dpi.Scale(320));
    SendMessageA(toolTip_, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
  }
}

// The pass pumps messages (Pump), so a second click can arrive while it runs; running_ turns such
// a call away. cancel_ is cleared and its address handed to the engine so that Cancel can stop the
// pass. The handle is taken before the pass so that ReleaseSessionEnd acts on the window in place
// when the pass began.
void FrmMainCode::CleanNow() {
  if (!hwnd() || running_) return;
  running_ = true;
  cancel_ = false;
  // NotifyOnFinish is read when the pass reports (ReportByNotification).
  engine::PassRequest request;
  request.cancel = &cancel_;
  const HWND window = hwnd();
  engine::CleanNow(environment_, *this, request);
  running_ = false;
  mainwindow::ReleaseSessionEnd(window);
}

// An analysis is also refused while the engine reports a pass running. preview and sink make the
// engine list items without erasing them, and each listed item arrives through OnItem.
void FrmMainCode::Analyze() {
  if (!hwnd() || running_ || engine::IsPassRunning()) return;
  running_ = true;
  cancel_ = false;
  engine::PassRequest request;
  request.preview = true;
  request.sink = this;
  request.cancel = &cancel_;
  const HWND window = hwnd();
  engine::CleanNow(environment_, *this, request);
  running_ = false;
  mainwindow::ReleaseSessionEnd(window);
}

// While a pass or analysis runs, Cancel only raises the flag and the engine stops at its next
// item; when idle, it swaps the status panel for the welcome panel.
void FrmMainCode::Cancel() {
  if (running_) {
    cancel_ = true;
    return;
  }
  ShowPanel(Ctl::Frame2, Ctl::Frame4);
}

void FrmMainCode::Command3_Click() {
  Analyze();
}

// Nothing opens during a run, because the rows are still changing. Rows of a cleaning pass hold no
// items, since CleanNow passes no sink, so only analysis rows open details.
void FrmMainCode::OpenDetails(int row) {
  if (running_ || row < 0 || static_cast<size_t>(row) >= panelRows_.size()) return;
  const PanelRow& shown = panelRows_[static_cast<size_t>(row)];
  if (shown.items.empty()) return;
  DetailsWindow::Show(hwnd(), &skin_, shown.result.caption, shown.items);
}

// A double-click on empty space gives iItem -1, and Enter with no selection makes LVM_GETNEXTITEM
// return -1; OpenDetails rejects both.
void FrmMainCode::OnStatusListNotify(const NMHDR& header) {
  if (header.code == NM_DBLCLK) {
    OpenDetails(reinterpret_cast<const NMITEMACTIVATE&>(header).iItem);
  } else if (header.code == LVN_KEYDOWN &&
             reinterpret_cast<const NMLVKEYDOWN&>(header).wVKey == VK_RETURN) {
    OpenDetails(static_cast<int>(
        SendMessageA(Control(Ctl::ListView1), LVM_GETNEXTITEM, static_cast<WPARAM>(-1),
                     LVNI_SELECTED)));
  }
}

void FrmMainCode::Command1_Click() {
  CleanNow();
}

void FrmMainCode::Command2_Click() {
  Cancel();
}

void FrmMainCode::CleanNow1_Click() {
  // The status panel is shown before the pass starts; BeginPass shows it again when the pass
  // begins.
  ShowPanel(Ctl::Frame4, Ctl::Frame2);
  CleanNow();
}

void FrmMainCode::cleannow2_Click() {
  // A pass already under way keeps its own way of reporting; this request is
  // dropped whole rather than half-applied.
  if (engine::IsPassRunning()) return;
  // The tray's "clean now" reports by notification and then hides the window; Report clears the
  // flag once it has been used.
  notifyOnFinish_ = 1;
  CleanNow();
  if (hwnd()) ShowWindow(hwnd(), SW_HIDE);
}

// ---------------------------------------------------------------------------
// The pass's view

void FrmMainCode::BeginPass() {
  // Start and Analyze are disabled for the run while Cancel stays enabled, so the pass can still
  // be stopped.
  ShowPanel(Ctl::Frame4, Ctl::Frame2);
  waitCursor_ = true;
  SetCursor(LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_WAIT)));
  EnableWindow(Control(Ctl::Command1), FALSE);
  EnableWindow(Control(Ctl::Command3), FALSE);
}

// The list and panelRows_ are cleared together so that list row i keeps matching panelRows_[i].
// With currentRow_ at -1, SetRowCell does nothing until the next AddRow.
void FrmMainCode::ClearRows() {
  panelRows_.clear();
  const HWND list = Control(Ctl::ListView1);
  SendMessageA(list, LVM_DELETEALLITEMS, 0, 0);
  currentRow_ = -1;
  UpdateWindow(list);
}

void FrmMainCode::AddRow(const std::string& caption, const std::string& status) {
  const HWND list = Control(Ctl::ListView1);
  LVITEMA item{};
  item.mask = LVIF_TEXT;
  // The new row goes after the last one, at an index equal to the current item count.
  item.iItem = static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
  item.pszText = const_cast<char*>(caption.c_str());
  currentRow_ =
      static_cast<int>(SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)));
  panelRows_.emplace_back();
  panelRows_.back().result.caption = caption;
  panelRows_.back().result.status = status;
  // SetRowStatus also writes the status to the newly added entry in panelRows_.
  if (!status.empty()) SetRowStatus(status);
  SendMessageA(list, LVM_ENSUREVISIBLE, static_cast<WPARAM>(currentRow_), FALSE);
}

// LVM_SETITEMTEXTA uses iSubItem to choose the column: 1 is Status, 2 is Files and 3 is Size.
void FrmMainCode::SetRowCell(int column, const std::string& text) {
  if (currentRow_ < 0) return;
  LVITEMA item{};
  item.iSubItem = column;
  item.pszText = const_cast<char*>(text.c_str());
  SendMessageA(Control(Ctl::ListView1), LVM_SETITEMTEXTA, static_cast<WPARAM>(currentRow_),
               reinterpret_cast<LPARAM>(&item));
}

void FrmMainCode::SetRowStatus(const std::string& status) {
  SetRowCell(1, status);
  if (!panelRows_.empty()) panelRows_.back().result.status = status;
}

void FrmMainCode::RowFinished(const engine::RowResult& row) {
  // A row with 3 files and 2048 bytes shows "3" and "2.0 KB". The engine's result then replaces
  // the caption and status recorded by AddRow.
  SetRowCell(2, std::to_string(row.files));
  SetRowCell(3, SizeCell(row.bytes));
  if (panelRows_.empty()) return;
  panelRows_.back().result = row;
  panelRows_.back().finished = true;
}

void FrmMainCode::OnItem(const allerase::ErasedItem& item) {
  // Items always go to the most recent row, which is the one the engine is currently walking.
  if (!panelRows_.empty()) panelRows_.back().items.push_back(item);
}

void FrmMainCode::SetProgress(int value) {
  SendMessageA(Control(Ctl::coolprogressbar1), PBM_SETPOS, static_cast<WPARAM>(value), 0);
}

void FrmMainCode::SetStatusLine(const std::string& text) {
  SetWindowTextA(Control(Ctl::SkinLabel5), text.c_str());
}

void FrmMainCode::Pump() {
  // Letting messages through here is why CleanNow and Analyze guard with running_, and it is how a
  // click on Cancel reaches cancel_ during a pass.
  platform::DoEvents();
}

void FrmMainCode::EndPass() {
  EnableWindow(Control(Ctl::Command1), TRUE);
  EnableWindow(Control(Ctl::Command3), TRUE);
  waitCursor_ = false;
  SetCursor(LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW)));
}

bool FrmMainCode::ReportByNotification() {
  return notifyOnFinish_ == 1;
}

void FrmMainCode::Report(const engine::PassReport& report) {
  // Every report uses the flag up, so a wish made for this pass never
  // carries over to the next one.
  notifyOnFinish_ = 0;
  // The pass at the end of the session reports nothing, although the notify flag above is still
  // cleared.
  if (quietPass_) return;
  if (report.byNotification) {
    mNotificationSystem::RequestNotification(notificationQueue_, m_NotificationWindow, "www",
                                             report.title, report.text, true, true, nullptr,
                                             report.soundFile);
    return;
  }
  platform::ShowMessage(hwnd(), report.text, report.title, MB_OK | MB_ICONINFORMATION);
}

void FrmMainCode::ShowMainWindow() {
  Show();
}

void FrmMainCode::ExitProgram() {
  ExitProcedure();
}

}  // namespace mainwindow
