// frmMainCode: the program's home window. Loaded once at start (hidden), shown
// by the start window, and kept until the exit procedure; closing it only
// hides it, and the tray icon brings it back.
//
// It owns what lives for the whole run: the values read at load (folders,
// versions, statistics, schedule), the notification queue, the skin, the tray
// icon and its menu, and the status panel in which cleaning passes run. The
// pass itself is the engine's; this window is its view.
#pragma once

#include <array>
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "catalogue/settings_state.h"
#include "engine/pass_types.h"
#include "engine/pass_view.h"
#include "mainwindow/program.h"
#include "platform/skin.h"
#include "mainwindow/tray.h"
#include "notify/frmnotification.h"
#include "notify/notification_queue.h"
#include "options/iewindows.h"
#include "options/schedule.h"
#include "platform/window.h"
#include "primitives/allerase.h"

namespace mainwindow {

inline constexpr const char* kCommand1ToolTip =
    "It's highly recommended that you shut down all other programs when erase the "
    "tracks,Murvane can not erase the files which being used by other programs.";

class FrmMainCode : public platform::Window,
                    private engine::PassView,
                    private allerase::EraseSink {
 public:
  // Child controls, by their designer names; the value is the control id
  // (scripts/screenshots.sh presses a few of them by number).
  enum class Ctl : int {
    Picture1 = 1001,  // navigation bar
    Image1,
    Label1,
    Image2,
    Label2,
    Image3,
    Label3,
    Image4,
    Label4,
    Image5,
    Label5,
    Image6,
    Label6,
    Image9,
    Label13,
    Image10,
    Label7,
    Frame2,  // welcome panel
    Frame1,
    Picture2,
    SkinLabel3,
    SkinLabel2,
    SkinLabel1,
    Frame5,
    Picture6,
    Picture4,
    SkinLabel7,
    SkinLabel8,
    SkinLabel6,
    SkinLabel9,
    Frame4,  // status panel
    ListView1,
    coolprogressbar1,
    SkinLabel5,
    Command1,
    Command2,
    Frame3,  // statistics panel
    SkinLabel10,
    Label12,
    Label14,
    Frame6,
    Picture5,  // banner
    Picture3,
    Label51,   // bottom strip
    Command3,  // "Analyze", in the status panel
  };

  // Menu and tray menu items, by their designer names.
  enum class Cmd : int {
    CleanNow1 = 101,
    CleanSettings,
    CleanOptions,
    exit,
    Analyze1,  // File > "Analyze"
    CleanRegistry = 111,
    SearchandErase,
    FileShredder,
    help1 = 121,
    OurWebsite,
    friend_ /* "friend" is taken by C++ */,
    affiliate,
    about,
    web = 131,
    help2,
    options1,
    settings1,
    restore1,
    cleannow2,
    exit1,
    analyze2,  // tray menu "Analyze"
  };

  // Ways out of this window into the rest of the program.
  struct Hooks {
    std::function<void()> unloadSplash;  // the start window, if still loaded
    // Ends the program at once. Empty: ends the message loop.
    std::function<void()> endProgram;
  };

  explicit FrmMainCode(const Program& program);
  ~FrmMainCode() override;

  void SetHooks(Hooks hooks);

  // Creates the window without showing it and runs its load steps.
  bool Load();
  // Shows it modeless, in whatever state (normal or minimized) it has.
  void Show();
  // Shows it in normal state (the tray's left click and "Restore").
  void Restore();

  // The menu bar's shortcuts, for the message loop.
  HACCEL accelerators() const { return accelerators_; }

  // Operations other parts of the program call.
  void CleanNow();
  // Runs the walk of a pass without erasing anything: one row per selected
  // track and plug-in with what it would erase, then the closing row.
  void Analyze();
  // Stops the pass or analysis under way at its next file or registry item;
  // idle, shows the welcome panel.
  void Cancel();
  // The rows of the status panel as the last pass or analysis left them,
  // with (for an analysis) what each would erase.
  struct PanelRow {
    engine::RowResult result;
    bool finished = false;
    std::vector<allerase::ErasedItem> items;
  };
  const std::vector<PanelRow>& panelRows() const { return panelRows_; }
  // Opens the details window of a row of the status list (an analysis row
  // with something to list), as a double-click or Enter does.
  void OpenDetails(int row);
  void ClearSelections();
  std::string GetIEVersion();
  void ExitProcedure();

  // Values read at load and kept for the run.
  const engine::PassEnvironment& environment() const { return environment_; }
  short NotifyOnFinish() const { return notifyOnFinish_; }
  void SetNotifyOnFinish(short value) { notifyOnFinish_ = value; }
  const std::array<std::string, 7>& scheduleDays() const { return schedule_.days; }
  const std::string& scheduleTime() const { return schedule_.time; }
  double registryCount() const { return registryCount_; }
  double byteCount() const { return byteCount_; }
  bool bossKeyWanted() const { return bossKeyWanted_; }
  IEWindows::BossKey& bossKey() { return bossKey_; }
  notify::NotificationQueue& notificationQueue() { return notificationQueue_; }
  // The popup on screen (m_NotificationWindow), or nullptr.
  notify::frmNotification* notificationWindow() { return popup_.get(); }

  // The schedule check of one tick of Timer1, at the local time `now`.
  void ScheduleTick(const SYSTEMTIME& now);
  platform::Skin& skin() { return skin_; }
  // The settings window's state: loaded by the window, or by a pass that
  // needs the plug-in list, and kept until the window's OK or Cancel.
  catalogue::SettingsState& settingsState() { return settingsState_; }
  const TrayIcon& trayIcon() const { return tray_; }

  HWND Control(Ctl control) const;
  HMENU trayMenu() const { return mPopupSys_; }

 protected:
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  // Building the window.
  void CreateControls();
  void CreateNavigationBar();
  void CreateWelcomePanel();
  void CreateStatusPanel();
  void CreateStatisticsPanel();
  void CreateBannerAndStrip();
  void CreateMenus();
  // `at` in pixels.
  HWND AddControl(Ctl id, HWND parent, const char* className, const std::string& text, DWORD style,
                  const RECT& at);
  HWND Remember(Ctl id, HWND control);

  // Load steps.
  void Form_Load();
  void LoadStatistics();

  // Window events.
  void Form_QueryUnload();
  void Form_Activate();
  void Form_MouseMove(int x);
  void OnCommand(int id, int code, HWND control);
  void OnTimer(UINT_PTR timer);

  // Handlers named after their control and event.
  void Image1_Click();
  void Image2_Click();
  void Image3_Click();
  void Image4_Click();
  void Image5_Click();
  void Image6_Click();
  void Image9_Click();
  void Image10_Click();
  void Image_MouseMove(int index);
  void Picture1_MouseMove();
  void Picture2_Click();
  void Label51_Click();
  void Command1_Click();
  void Command2_Click();
  void Command3_Click();
  void OnStatusListNotify(const NMHDR& header);
  void Timer1_Timer();
  void StartupPass();
  void tmrShowPopup_Timer();
  void m_NotificationWindow_Clicked(const std::string& key);
  void ShowNotificationClickMessage();
  void m_NotificationWindow_Finished();
  void CleanNow1_Click();
  void cleannow2_Click();
  void restore1_Click();
  void ShowTrayMenu();

  // Windows that come with later work.
  void ShowFrmsettings();
  void ShowFrmoption();
  void ShowFrmLocate();
  void ShowFrmabout();

  void StartSiblingTool(const char* fileName);
  void ShowRegistryCleanerPresence();
  void ShowPanel(Ctl shown, Ctl hidden);

  // engine::PassView
  void BeginPass() override;
  void ClearRows() override;
  void AddRow(const std::string& caption, const std::string& status) override;
  void SetRowStatus(const std::string& status) override;
  void RowFinished(const engine::RowResult& row) override;
  void SetProgress(int value) override;
  void SetStatusLine(const std::string& text) override;
  void Pump() override;
  void EndPass() override;
  bool ReportByNotification() override;
  void Report(const engine::PassReport& report) override;
  void ShowStatistics(const engine::PassStatistics& statistics) override;
  void ShowMainWindow() override;
  void ExitProgram() override;
  // allerase::EraseSink: an analysis's items, to the current row.
  void OnItem(const allerase::ErasedItem& item) override;
  void SetRowCell(int column, const std::string& text);

  Program program_;
  Hooks hooks_;
  platform::Skin skin_;  // Skin1
  TrayIcon tray_;
  notify::NotificationQueue notificationQueue_;
  // The popup being shown (m_NotificationWindow), and one that has finished
  // but may still be inside its own handler: it goes at the next tick.
  std::unique_ptr<notify::frmNotification> popup_;
  std::unique_ptr<notify::frmNotification> retiredPopup_;
  notify::ShownNotification* m_NotificationWindow = nullptr;
  std::string clickedKey_;

  catalogue::SettingsState settingsState_;
  engine::PassEnvironment environment_;
  short notifyOnFinish_ = 0;
  options::Schedule schedule_;
  options::ScheduleCheck scheduleCheck_;
  double registryCount_ = 0;
  double byteCount_ = 0;
  bool bossKeyWanted_ = false;
  IEWindows::BossKey bossKey_;

  SIZE designedSize_{};  // the outer size at the window's resolution
  std::map<int, HWND> controls_;
  std::array<HWND, 8> images_{};
  HMENU menuBar_ = nullptr;
  HMENU mPopupSys_ = nullptr;
  HACCEL accelerators_ = nullptr;
  HWND toolTip_ = nullptr;
  int currentRow_ = -1;
  std::vector<PanelRow> panelRows_;
  std::atomic<bool> cancel_{false};
  bool running_ = false;
  bool waitCursor_ = false;
  bool exiting_ = false;
  bool quietPass_ = false;  // the pass at the end of the session shows no message box
};

// The sibling registry cleaner, and what stands in its place when it is absent.
inline constexpr const char* kRegistryCleaner = "Corvath.exe";
inline constexpr const char* kRegistryCleanerMissing = "Clean Registry is not installed";
// Under its picture, where the navigation bar has room for one short line.
inline constexpr const char* kRegistryCleanerMissingLabel = "Not installed";

// How the installer and the uninstaller ask a running Murvane to leave
// (installer/CMakeLists.txt reads both values from here): they find the main
// window by its class and post it WM_COMMAND with File > Exit's id, so the
// program runs its own exit procedure instead of being ended by force.
inline constexpr const char* kMainWindowClass = "MurvaneFrmMainCode";
inline constexpr int kExitCommand = 104;
static_assert(kExitCommand == static_cast<int>(FrmMainCode::Cmd::exit));

}  // namespace mainwindow
