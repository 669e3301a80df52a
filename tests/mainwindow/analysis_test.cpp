// Analyze in the main window: its rows are the preview's, its details window
// holds what a row would erase, Cancel stops it, and the window answers while
// it walks a large tree.
#include "main_window_fixture.h"

#include <commctrl.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

#include "engine/cleaning_pass.h"
#include "mainwindow/details_window.h"
#include "platform/text.h"
#include "primitives/inifun.h"
#include "primitives/inifun.h"
#include "support/recording_view.h"

namespace mainwindow_tests {
namespace {

using testing_support::Exists;
using testing_support::MessageRecorder;
using testing_support::ScratchFolder;
using testing_support::WriteFile;

// A recording view that also keeps every row result the pass reports, in order, so a preview pass
// run straight through the engine gives the rows the main window must match.
class RowsView : public testing_support::RecordingView {
 public:
  void RowFinished(const engine::RowResult& row) override { finished.push_back(row); }
  std::vector<engine::RowResult> finished;
};

// Reads one list view cell through LVM_GETITEMTEXTA. Column 0 is the item and higher columns are
// subitems. The buffer starts zeroed, so a failed read comes back as an empty string.
std::string Cell(HWND list, int row, int column) {
  char text[512] = {};
  LVITEMA item{};
  item.iSubItem = column;
  item.pszText = text;
  item.cchTextMax = sizeof(text);
  SendMessageA(list, LVM_GETITEMTEXTA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
  return text;
}

// Fixture that selects the custom-items track and writes plug-in files into the program folder.
// The files the passes find live in a separate scratch folder, `items`.
class AnalysisTest : public MainWindowTest {
 protected:
  // Every track off but the custom items.
  void SelectCustomItemsOnly() const {
    // Written after the tracks-off settings, so the custom switch is added on top of them.
    WriteSettings(AllTracksOff());
    Inifun::WriteIniValue(SettingsFile(), "Custom", "Custom", "1");
  }
  // Writes plus-in\<name>.ppe with an app name equal to `name`, its switch on, and the caller's
  // section lines after that. For example, Plugin("Logs", ...) gives appname=Logs, which becomes
  // the row caption "Logs".
  void Plugin(const std::string& name, const std::string& lines) const {
    WriteFile(folder() / ("plus-in\\" + name + ".ppe"),
              "[name]\r\nappname=" + name + "\r\n[swich]\r\non=1\r\n" + lines);
  }
  // Holds the files the passes count and erase, kept apart from the program folder and its
  // settings.
  ScratchFolder items;
};

// Sizes chosen for known totals: custom.txt (1500 bytes) and Folder\a.dat (2048 bytes) make the
// custom row 2 files and 3548 bytes, shown as "3.5 KB". x.log (3,145,728 bytes) and y.log (1 byte)
// make the Logs row 2 files, shown as "3.00 MB".
TEST_F(AnalysisTest, AnalyzeShowsThePreviewsRowsAndTotalsAndChangesNothing) {
  WriteFile(items / "custom.txt", std::string(1500, 'c'));
  WriteFile(items / "Folder\\a.dat", std::string(2048, 'a'));
  WriteFile(items / "Logs\\x.log", std::string(3 * 1048576, 'x'));
  WriteFile(items / "Logs\\y.log", "y");
  SelectCustomItemsOnly();
  // Each cusd.dat line is a path, a tab, then the kind ("File" or "Folder"), ending in CRLF.
  WriteFile(folder() / "cusd.dat",
            items / "custom.txt\tFile\r\n" + items / "Folder\tFolder\r\n");
  // The fileext line names a base folder, a subfolder and an extension: .log files under
  // items\Logs.
  Plugin("Logs", "[fileext]\r\n1=" + items.path() + ",\\Logs,log\r\n");
  MessageRecorder messages;
  mainwindow::FrmMainCode& window = Load();

  RowsView preview;
  engine::PassRequest request;
  request.preview = true;
  // Runs the preview before any click, while every file still exists, so its rows and totals are
  // the reference for all three starts below.
  const engine::PassOutcome expected = engine::CleanNow(window.environment(), preview, request);
  ASSERT_EQ(expected.rows.size(), 2u);

  // From the button, the File menu and the tray menu alike.
  for (const auto start : {0, 1, 2}) {
    SCOPED_TRACE(start);
    if (start == 0) ClickButton(Ctl::Command3);
    if (start == 1) Command(Cmd::Analyze1);
    if (start == 2) Command(Cmd::analyze2);
    EXPECT_TRUE(Shown(Ctl::Frame4));
    const std::vector<mainwindow::FrmMainCode::PanelRow>& rows = window.panelRows();
    // One panel row more than the preview: the closing summary line.
    ASSERT_EQ(rows.size(), expected.rows.size() + 1);
    for (size_t i = 0; i < expected.rows.size(); ++i) {
      const engine::RowResult& got = rows[i].result;
      EXPECT_EQ(got.caption, expected.rows[i].caption);
      EXPECT_EQ(got.status, "Would clean");
      EXPECT_EQ(got.files, expected.rows[i].files);
      EXPECT_EQ(got.bytes, expected.rows[i].bytes);
      EXPECT_EQ(got.registry, expected.rows[i].registry);
    }
    // The summary totals both rows: 3548 + 3,145,729 = 3,149,277 bytes, which still reads "3.00
    // MB".
    EXPECT_EQ(Rows(), (std::vector<Row>{{"Custom Item", "Would clean"},
                                        {"Logs", "Would clean"},
                                        {"Would clean 0 registry entries and release 3.00 MB", ""}}));
    // Column 2 holds the file count and column 3 the size text.
    const HWND list = Control(Ctl::ListView1);
    EXPECT_EQ(Cell(list, 0, 2), "2");
    EXPECT_EQ(Cell(list, 0, 3), "3.5 KB");
    EXPECT_EQ(Cell(list, 1, 2), "2");
    EXPECT_EQ(Cell(list, 1, 3), "3.00 MB");
    EXPECT_EQ(rows[0].items.size(), 2u);  // the file, and the folder with its size
  }
  // Analysis alone raises no message box, erases nothing and leaves the regnum option unwritten.
  EXPECT_TRUE(messages.messages().empty());
  EXPECT_TRUE(Exists(items / "custom.txt"));
  EXPECT_TRUE(Exists(items / "Logs\\x.log"));
  EXPECT_EQ(ReadOption("regnum"), "");

  // "Start Cleaning >>" then erases what the analysis listed, and its rows
  // carry what went.
  ClickButton(Ctl::Command1);
  EXPECT_FALSE(Exists(items / "custom.txt"));
  EXPECT_FALSE(Exists(items / "Logs\\x.log"));
  const HWND list = Control(Ctl::ListView1);
  EXPECT_EQ(Cell(list, 0, 1), "Done");
  EXPECT_EQ(Cell(list, 0, 2), "2");
  EXPECT_EQ(Cell(list, 1, 3), "3.00 MB");
  EXPECT_EQ(ReadOption("filesize"), engine::CountText(expected.totals.bytes));
  ASSERT_EQ(messages.messages().size(), 1u);
  EXPECT_EQ(messages.messages()[0].text, engine::ReportText(0, expected.totals.bytes));
}

TEST_F(AnalysisTest, CancelWhenIdleReturnsToTheWelcomePanel) {
  WriteSettings(AllTracksOff());
  Load();
  // Image3 opens panel Frame4. Command2 (Cancel) with no pass running switches back to the welcome
  // panel Frame2.
  ClickPicture(Ctl::Image3);
  ASSERT_TRUE(Shown(Ctl::Frame4));
  ClickButton(Ctl::Command2);
  EXPECT_TRUE(Shown(Ctl::Frame2));
  EXPECT_FALSE(Shown(Ctl::Frame4));
}

TEST_F(AnalysisTest, CancelFromThePanelStopsTheAnalysisAndItsRowSaysSo) {
  // 3000 files make the walk long enough for the click posted after 50 ms to arrive while it is
  // still running.
  for (int i = 0; i < 3000; ++i) WriteFile(items / ("Many\\f" + std::to_string(i)), "1");
  SelectCustomItemsOnly();
  WriteFile(folder() / "cusd.dat", items / "Many\tFolder\r\n");
  // The plug-in row would come after the custom row. The expected two rows (the cancelled custom
  // row and the summary) show that the pass stops at Cancel and never starts it.
  Plugin("Later", "[fileext]\r\n1=" + items.path() + ",\\Many,x\r\n");
  Load();
  // The Cancel button is pressed through the pump while the walk runs.
  std::atomic<bool> stop{false};
  HWND cancel = Control(Ctl::Command2);
  // The click is posted, not sent, so it waits in the window thread's queue until the walk lets
  // messages through. It mirrors the BN_CLICKED notice a real button sends its parent.
  std::thread presser([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (!stop) PostMessageA(GetParent(cancel), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(cancel), BN_CLICKED),
                            reinterpret_cast<LPARAM>(cancel));
  });
  // Returns only when the analysis has ended, whether finished or cancelled.
  ClickButton(Ctl::Command3);
  stop = true;
  presser.join();
  const std::vector<Row> rows = Rows();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0], (Row{"Custom Item", "Cancelled"}));
  // rfind(prefix, 0) == 0 means the summary text starts with the cancelled prefix; the counts
  // after it depend on how far the walk got.
  EXPECT_EQ(rows[1].item.rfind("Cancelled: would clean ", 0), 0u) << rows[1].item;
}

TEST_F(AnalysisTest, TheDetailsWindowHoldsAHundredThousandLinesAndSortsThem) {
  std::vector<allerase::ErasedItem> many;
  for (int i = 0; i < 100000; ++i) {
    // Sizes cycle through 0..976, so the largest is 976 and many rows share size 0.
    many.push_back({allerase::ItemKind::File, L"C:\\t\\f" + std::to_wstring(i), double(i % 977), {}});
  }
  // A registry value has size 0 but shows an empty size cell, as checked after the Kind sort.
  many.push_back({allerase::ItemKind::RegistryValue, L"HKEY_CURRENT_USER\\Software\\K", 0, {}});
  Load();
  // The three-second bound covers the load, four sorts and the first paint together.
  const auto start = std::chrono::steady_clock::now();
  mainwindow::DetailsWindow details("Windows Temp", std::move(many));
  ASSERT_TRUE(details.Load(main().hwnd(), nullptr));
  const HWND list = details.Control(mainwindow::DetailsWindow::Ctl::List);
  EXPECT_EQ(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0), 100001);
  using Column = mainwindow::DetailsWindow::Column;
  details.SortBy(Column::Size);
  // Sorting the same column a second time reverses the order.
  details.SortBy(Column::Size);  // again: largest first
  EXPECT_EQ(details.CellText(0, Column::Size), L"976");
  // Row 100000 is the last of the 100,001 lines.
  EXPECT_EQ(details.CellText(100000, Column::Size), L"0");
  details.SortBy(Column::Kind);
  EXPECT_EQ(details.CellText(100000, Column::Kind), L"registry value");
  EXPECT_EQ(details.CellText(100000, Column::Size), L"");
  details.SortBy(Column::Item);
  // By item text, "C:\t\f0" sorts first and the HKEY_CURRENT_USER path last, since 'C' comes
  // before 'H'.
  EXPECT_EQ(details.CellText(0, Column::Item), L"C:\\t\\f0");
  EXPECT_EQ(details.CellText(100000, Column::Item), L"HKEY_CURRENT_USER\\Software\\K");
  // The list asks only for what it shows.
  ShowWindow(details.hwnd(), SW_SHOW);
  UpdateWindow(list);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
}

TEST_F(AnalysisTest, EnterOnAnAnalysisRowOpensItsDetails) {
  WriteFile(items / "one.txt", "1");
  SelectCustomItemsOnly();
  WriteFile(folder() / "cusd.dat", items / "one.txt\tFile\r\n");
  Load();
  ClickButton(Ctl::Command3);
  const HWND list = Control(Ctl::ListView1);
  // Selects and focuses row 0 so that Enter acts on the custom item row.
  LVITEMA state{};
  state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  state.state = LVIS_SELECTED | LVIS_FOCUSED;
  SendMessageA(list, LVM_SETITEMSTATE, 0, reinterpret_cast<LPARAM>(&state));
  // The details window is modal: it is found and closed from a timer.
  static std::wstring seen;
  seen.clear();
  // A thread timer (null window) still fires inside the details window's modal loop. Until the
  // window exists it returns and waits for the next tick. Once found, it reads row 0 of control 1
  // and posts WM_CLOSE, which ends the modal loop.
  const UINT_PTR timer = SetTimer(nullptr, 0, 100, [](HWND, UINT, UINT_PTR, DWORD) {
    const HWND shown = FindWindowA("MurvaneDetails", nullptr);
    if (!shown) return;
    wchar_t text[512] = {};
    LVITEMW item{};
    item.pszText = text;
    item.cchTextMax = 512;
    SendMessageW(GetDlgItem(shown, 1), LVM_GETITEMTEXTW, 0, reinterpret_cast<LPARAM>(&item));
    seen = text;
    PostMessageA(shown, WM_CLOSE, 0, 0);
  });
  // Builds the LVN_KEYDOWN notice the list would send its parent when Enter is pressed.
  NMLVKEYDOWN key{};
  key.hdr.hwndFrom = list;
  key.hdr.idFrom = static_cast<UINT_PTR>(Ctl::ListView1);
  key.hdr.code = LVN_KEYDOWN;
  key.wVKey = VK_RETURN;
  // Sent, so this returns only after the modal details window has closed.
  SendMessageA(main().hwnd(), WM_NOTIFY, key.hdr.idFrom, reinterpret_cast<LPARAM>(&key));
  KillTimer(nullptr, timer);
  EXPECT_EQ(seen, platform::Widen(items / "one.txt"));
}

// The window's thread answers within 50 ms throughout an analysis of 100,000
// files, measured from another thread by messages sent to the window.
TEST_F(AnalysisTest, TheWindowAnswersDuringAnAnalysisOfAHundredThousandFiles) {
  // 100 folders of 1000 empty files each make 100,000 files.
  const std::string many = items / "Many";
  for (int folderIndex = 0; folderIndex < 100; ++folderIndex) {
    const std::string sub = many + "\\d" + std::to_string(folderIndex);
    testing_support::MakeFolders(sub);
    for (int i = 0; i < 1000; ++i) {
      const std::string path = sub + "\\f" + std::to_string(i) + ".tmp";
      // CREATE_NEW fails on a file that already exists. Such a file is simply left as it is.
      const HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
      if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
    }
  }
  SelectCustomItemsOnly();
  WriteFile(folder() / "cusd.dat", many + "\tFolder\r\n");
  mainwindow::FrmMainCode& window = Load();
  window.Show();

  std::atomic<bool> done{false};
  // Longest answer time seen, in microseconds.
  std::atomic<long long> worst{0};
  std::atomic<int> probes{0};
  std::atomic<int> late{0};  // answers slower than 50 ms
  const HWND target = window.hwnd();
  // The probe thread times WM_NULL round trips. SendMessageTimeoutA waits until the window's
  // thread handles the message, and the 5-second timeout bounds a window that never answers.
  std::thread probe([&] {
    while (!done) {
      const auto sent = std::chrono::steady_clock::now();
      DWORD_PTR answer = 0;
      SendMessageTimeoutA(target, WM_NULL, 0, 0, SMTO_NORMAL, 5000, &answer);
      const long long took = std::chrono::duration_cast<std::chrono::microseconds>(
                                 std::chrono::steady_clock::now() - sent)
                                 .count();
      // A probe that ends after the analysis is over is not counted, so only answers given during
      // the walk are judged.
      if (!done) {
        worst = std::max(worst.load(), took);
        ++probes;
        if (took > 50000) ++late;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  });
  const auto start = std::chrono::steady_clock::now();
  // Analyze runs on this thread, the window's own. The probes are answered only when the walk lets
  // messages through.
  window.Analyze();
  const auto took = std::chrono::steady_clock::now() - start;
  done = true;
  probe.join();

  ASSERT_FALSE(window.panelRows().empty());
  // 100,000 files counted shows the walk covered the whole tree rather than stopping early.
  EXPECT_EQ(window.panelRows()[0].result.files, 100000u);
  // More than 10 samples keep the late-answer ratio meaningful.
  EXPECT_GT(probes.load(), 10);
  // The walk lets messages through every 10 ms. On a machine shared with
  // other work the scheduler alone can hold a thread for tens of
  // milliseconds, so a rare late answer is allowed and a frozen window
  // (answers held for the length of a folder or more) is not.
  EXPECT_LE(late.load() * 100, probes.load()) << late.load() << " answers over 50 ms";
  EXPECT_LT(worst.load(), 250000) << "worst answer in microseconds";
  // Prints the measurement so slow runs can be compared, whether the test passes or fails.
  std::printf("analysis of 100000 files: %lld ms, %d probes, %d over 50 ms, worst answer %lld us\n",
              static_cast<long long>(
                  std::chrono::duration_cast<std::chrono::milliseconds>(took).count()),
              probes.load(), late.load(), worst.load());
}

}  // namespace
}  // namespace mainwindow_tests
