// What the main window does by itself: the start-up pass of "min", the
// schedule's ticks, the pop-up that reports an automatic pass, the boss key
// it switches on at load, and the options window it opens.
#include "main_window_fixture.h"

#include <functional>
#include <string>
#include <vector>

#include "engine/cleaning_pass.h"
#include "options/frmoption.h"
#include "notify/notification_system.h"
#include "platform/pump.h"
#include "platform/text.h"
#include "platform/window.h"
#include "primitives/inifun.h"

namespace mainwindow_tests {
namespace {

using testing_support::MessageRecorder;

// Id of the main window's popup timer. Sending WM_TIMER with it runs the "show queued popups" step
// at once instead of waiting for the timer.
constexpr UINT_PTR kTmrShowPopup = 2;
// The report of a pass that cleaned nothing: 0 registry keys, 0.00 MB.
constexpr const char* kPassDescription =
    "Murvane Clean is done! Cleaned Registry Keys: 0 Released HD Space:0.00MB";

// Runs platform::DoEvents five times, so messages posted while earlier ones were handled (such as
// a pass started by an activation) also get their turn.
void Pump() {
  for (int i = 0; i < 5; ++i) platform::DoEvents();
}

// Day and weekday move together: the default dayOfWeek 1 gives the 14th and 2 gives the 15th. The
// year and month are fixed, so only the fields a test passes change.
SYSTEMTIME At(int hour, int minute, int second, int dayOfWeek = 1) {
  SYSTEMTIME time{};
  time.wYear = 2026;
  time.wMonth = 12;
  time.wDay = static_cast<WORD>(13 + dayOfWeek);
  time.wDayOfWeek = static_cast<WORD>(dayOfWeek);
  time.wHour = static_cast<WORD>(hour);
  time.wMinute = static_cast<WORD>(minute);
  time.wSecond = static_cast<WORD>(second);
  return time;
}

// A window that runs a function when a message posted to it is dispatched:
// the way to act from inside a pass, which lets posted messages through at
// every status row.
class Hook {
 public:
  // Makes a message-only window (HWND_MESSAGE) and stores `this` in its user data. The
  // capture-free window procedure finds the object that way.
  explicit Hook(std::function<void()> action) : action_(std::move(action)) {
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = [](HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
      if (message == WM_APP) {
        auto* self = reinterpret_cast<Hook*>(GetWindowLongPtrA(window, GWLP_USERDATA));
        // The null check covers messages that arrive before the user data is set.
        if (self && self->action_) self->action_();
        return LRESULT{0};
      }
      return DefWindowProcA(window, message, wParam, lParam);
    };
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "MurvaneTestHook";
    RegisterClassExA(&windowClass);
    window_ = CreateWindowExA(0, "MurvaneTestHook", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                              GetModuleHandleA(nullptr), nullptr);
    SetWindowLongPtrA(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  }
  ~Hook() { DestroyWindow(window_); }
  // The action runs only when some message loop dispatches the WM_APP, for example a pass letting
  // messages through.
  void Post() { PostMessageA(window_, WM_APP, 0, 0); }

 private:
  std::function<void()> action_;
  HWND window_ = nullptr;
};

class AutomationTest : public MainWindowTest {
 protected:
  // For the fixture's lifetime, sound playback is replaced by a recorder that appends each path
  // played to `sounds`.
  AutomationTest() : sounds_([this](const std::string& path) { sounds.push_back(path); }) {}

  // The tests write lastclean=before, so any other value means a pass has run since then.
  bool PassRan() const { return ReadOption("lastclean") != "before"; }
  void ShowPopups() { SendMessageA(main().hwnd(), WM_TIMER, kTmrShowPopup, 0); }
  void TickPopup(notify::frmNotification* popup) {
    SendMessageA(popup->hwnd(), WM_TIMER, notify::frmNotification::kTmrPopupController, 0);
  }
  // Slides the popup on screen all the way up and down again.
  void RunPopupOut() {
    notify::frmNotification* popup = main().notificationWindow();
    ASSERT_NE(popup, nullptr);
    // The popup's hwnd becomes null once it has slid away and closed. The 10000-tick bound turns a
    // popup that never closes into a failed assertion rather than a hang.
    for (int i = 0; i < 10000 && popup->hwnd(); ++i) TickPopup(popup);
    ASSERT_EQ(popup->hwnd(), nullptr);
  }

  std::vector<std::string> sounds;

 private:
  mNotificationSystem::ScopedSoundPlayer sounds_;
};

TEST_F(AutomationTest, StartUpPassRunsOnlyForExactlyMinAndWithWindowsStartup) {
  struct Case {
    const char* commandLine;
    const char* windowsStartup;
    bool hiddenAtOnce;
    bool passRuns;
  };
  // Only the exact text "min" hides the window at once; "MIN" and "min x" do not. A pass also
  // needs WindowsStartup to read as 1, and "01" does while "0" and "" do not.
  const Case cases[] = {
      {"min", "1", true, true}, {"min", "01", true, true},  {"min", "0", true, false},
      {"min", "", true, false}, {"MIN", "1", false, false}, {"min x", "1", false, false},
      {"", "1", false, false},  {"", "0", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.commandLine + "\", WindowsStartup=" + c.windowsStartup);
    WriteSettings(AllTracksOff(std::string("[Options]\r\nlastclean=before\r\nWindowsStartup=") +
                               c.windowsStartup + "\r\n"));
    MessageRecorder messages;
    mainwindow::FrmMainCode& window = Load(c.commandLine);
    window.Show();
    // The activation is what starts the start-up pass check.
    SendMessageA(window.hwnd(), WM_ACTIVATE, WA_ACTIVE, 0);
    EXPECT_EQ(IsWindowVisible(window.hwnd()), !c.hiddenAtOnce);
    // The pass starts once the activation is over.
    EXPECT_FALSE(PassRan());
    Pump();

    EXPECT_EQ(PassRan(), c.passRuns);
    EXPECT_TRUE(messages.messages().empty());
    // A start-up pass reports through one queued popup, not a message box, and leaves
    // NotifyOnFinish at 0.
    EXPECT_EQ(window.notificationQueue().size(), c.passRuns ? 1u : 0u);
    EXPECT_EQ(window.NotifyOnFinish(), 0);
    // A start-up pass ends by showing the window; without one, "min" keeps
    // it hidden.
    EXPECT_EQ(IsWindowVisible(window.hwnd()), c.passRuns || !c.hiddenAtOnce);

    // Later activations do nothing more.
    WriteSettings(AllTracksOff("[Options]\r\nlastclean=before\r\nWindowsStartup=1\r\n"));
    SendMessageA(window.hwnd(), WM_ACTIVATE, WA_ACTIVE, 0);
    Pump();
    EXPECT_FALSE(PassRan());
  }
}

TEST_F(AutomationTest, ScheduleStartsOnePassPerMatchingMinuteAndHidesTheWindow) {
  // CleanDays holds one character per weekday, indexed by wDayOfWeek. "0100000" switches on only
  // index 1, which is At's default day.
  WriteSettings(
      AllTracksOff("[Options]\r\nlastclean=before\r\nCleanDays=0100000\r\nCleanTime=8:30\r\n"));
  MessageRecorder messages;
  mainwindow::FrmMainCode& window = Load();
  window.Show();

  // 8:29 is the wrong minute and the Tuesday tick the wrong day, so neither cleans.
  window.ScheduleTick(At(8, 29, 40));
  window.ScheduleTick(At(8, 30, 10, 2));  // Tuesday
  EXPECT_FALSE(PassRan());

  window.ScheduleTick(At(8, 30, 10));
  EXPECT_TRUE(PassRan());
  // A scheduled pass hides the window and reports by popup only.
  EXPECT_FALSE(IsWindowVisible(window.hwnd()));
  EXPECT_TRUE(messages.messages().empty());
  ASSERT_EQ(window.notificationQueue().size(), 1u);
  EXPECT_EQ(window.notificationQueue().entries()[0].second.Description, kPassDescription);
  EXPECT_EQ(window.NotifyOnFinish(), 0);

  // The second tick of the same minute starts nothing.
  WriteSettings(
      AllTracksOff("[Options]\r\nlastclean=before\r\nCleanDays=0100000\r\nCleanTime=8:30\r\n"));
  window.ScheduleTick(At(8, 30, 40));
  EXPECT_FALSE(PassRan());

  // The next Monday's 8:30 is another minute.
  SYSTEMTIME nextMonday = At(8, 30, 5);
  // Seven days later is the same weekday on a new date, so it counts as a different minute.
  nextMonday.wDay += 7;
  window.ScheduleTick(nextMonday);
  EXPECT_TRUE(PassRan());
}

TEST_F(AutomationTest, ATickDuringARunningPassIsSkippedAndTheNextTickOfTheMinuteCleans) {
  WriteSettings(
      AllTracksOff("[Options]\r\nlastclean=before\r\nCleanDays=1111111\r\nCleanTime=8:30\r\n"));
  // Set after Load; the prompter only uses it once the button's pass shows its report.
  mainwindow::FrmMainCode* window = nullptr;
  int reports = 0;
  // Answers the button pass's report box. That box is shown while the pass is still running, so
  // the tick sent from it arrives mid-pass.
  platform::ScopedPrompter prompter([&](const platform::MessageRequest&) {
    ++reports;
    // Still inside the button's pass.
    window->ScheduleTick(At(8, 30, 5));
    return IDOK;
  });
  window = &Load();
  window->Show();
  ClickButton(Ctl::Command1);
  EXPECT_EQ(reports, 1);
  // The skipped tick queued no popup and left the flag clear.
  EXPECT_TRUE(window->notificationQueue().empty());
  EXPECT_EQ(window->NotifyOnFinish(), 0);

  WriteSettings(
      AllTracksOff("[Options]\r\nlastclean=before\r\nCleanDays=1111111\r\nCleanTime=8:30\r\n"));
  // The same minute as the skipped tick still cleans, so a skipped tick does not use up its
  // minute.
  window->ScheduleTick(At(8, 30, 35));
  EXPECT_TRUE(PassRan());
  EXPECT_EQ(window->notificationQueue().size(), 1u);
  // Still one report: the scheduled pass reported by popup, not by message box.
  EXPECT_EQ(reports, 1);
}

TEST_F(AutomationTest, NotifyOnFinishIsReadWhenThePassEndsAndNeverLeaksIntoTheNext) {
  // One selected track, so the pass lets posted messages through.
  WriteSettings("[WINDOWS]\r\nclip=1\r\n");
  MessageRecorder messages;
  mainwindow::FrmMainCode& window = Load();
  // The passes let messages through: the window's own popup timer, left
  // running, would take the queued request whenever half a second passed
  // between the two (a loaded machine). The test shows the popups itself.
  KillTimer(window.hwnd(), kTmrShowPopup);
  // When its posted message is dispatched mid-pass, it raises the flag that asks for a popup
  // report.
  Hook raiseFlag([&window] { window.SetNotifyOnFinish(1); });
  // Posted before the click, so it is dispatched only once the pass lets messages through.
  raiseFlag.Post();
  ClickButton(Ctl::Command1);
  // With the flag raised mid-pass, the pass reported by popup instead of a message box, then
  // cleared the flag.
  EXPECT_TRUE(messages.messages().empty());
  EXPECT_EQ(window.notificationQueue().size(), 1u);
  EXPECT_EQ(window.NotifyOnFinish(), 0);

  // The second pass shows a message box again, so the flag did not carry over. The queue still
  // holds only the first pass's request.
  ClickButton(Ctl::Command1);
  EXPECT_EQ(messages.messages().size(), 1u);
  EXPECT_EQ(window.notificationQueue().size(), 1u);
  // The one request queued is the first pass's report.
  ShowPopups();
  ASSERT_NE(window.notificationWindow(), nullptr);
  EXPECT_TRUE(window.notificationQueue().empty());
  EXPECT_EQ(platform::GetText(
                window.notificationWindow()->Control(notify::frmNotification::Ctl::lblDescription)),
            kPassDescription);
}

TEST_F(AutomationTest, TrayCleanNowEndsWithAPopupOnScreenWithSoundAndClickMessage) {
  WriteSettings(AllTracksOff());
  MessageRecorder messages;
  mainwindow::FrmMainCode& window = Load();
  window.Show();
  // The tray's Clean Now hides the window and only queues its report. No popup exists until the
  // popup timer step runs.
  Command(Cmd::cleannow2);
  EXPECT_FALSE(IsWindowVisible(window.hwnd()));
  EXPECT_EQ(window.notificationWindow(), nullptr);

  ShowPopups();
  notify::frmNotification* popup = window.notificationWindow();
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(IsWindowVisible(popup->hwnd()));
  EXPECT_TRUE(window.notificationQueue().empty());
  using PopupCtl = notify::frmNotification::Ctl;
  EXPECT_EQ(platform::GetText(popup->Control(PopupCtl::lblTitle)), "Murvane");
  EXPECT_EQ(platform::GetText(popup->Control(PopupCtl::lblDescription)), kPassDescription);
  // One sound per popup shown: Sounds\Message.wav in the program folder.
  EXPECT_EQ(sounds, std::vector<std::string>{folder().path() + "\\Sounds\\Message.wav"});

  // A press and release on the description counts as a click. A pass's popup carries the key
  // "www".
  const HWND description = popup->Control(PopupCtl::lblDescription);
  SendMessageA(description, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
  SendMessageA(description, WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
  Pump();
  ASSERT_EQ(messages.messages().size(), 1u);
  EXPECT_EQ(messages.messages()[0].text, "You have clicked the Notification with Key: www");
  EXPECT_EQ(messages.messages()[0].caption, "Murvane");
  EXPECT_EQ(messages.messages()[0].style, static_cast<UINT>(MB_OK));

  // Once the popup has slid out, the window forgets it, and a further show step finds nothing
  // queued.
  RunPopupOut();
  EXPECT_EQ(window.notificationWindow(), nullptr);
  ShowPopups();
  EXPECT_EQ(window.notificationWindow(), nullptr);  // nothing more queued
}

TEST_F(AutomationTest, QueuedRequestsWaitForThePopupOnScreenAndComeOneAtATime) {
  WriteSettings(AllTracksOff());
  MessageRecorder messages;
  mainwindow::FrmMainCode& window = Load();
  Command(Cmd::cleannow2);
  ShowPopups();
  notify::frmNotification* first = window.notificationWindow();
  ASSERT_NE(first, nullptr);

  // Another pass with the same result while the first popup is up: never
  // merged into it (the pass asks for no merging), so it waits.
  Command(Cmd::cleannow2);
  // The second report waits in the queue while the first popup is on screen.
  EXPECT_EQ(window.notificationQueue().size(), 1u);
  ShowPopups();
  // A show step while a popup is up leaves that same popup in place.
  EXPECT_EQ(window.notificationWindow(), first);

  // Only after the first popup has left does the waiting request get a popup of its own, with its
  // own sound.
  RunPopupOut();
  ShowPopups();
  ASSERT_NE(window.notificationWindow(), nullptr);
  EXPECT_TRUE(IsWindowVisible(window.notificationWindow()->hwnd()));
  EXPECT_TRUE(window.notificationQueue().empty());
  EXPECT_EQ(sounds.size(), 2u);
}

TEST_F(AutomationTest, AClickOnAPopupShowsTheMessageOfItsKey) {
  // ALERT and MESSAGE have fixed texts; any other key is quoted in the message.
  const std::pair<const char*, const char*> cases[] = {
      {"ALERT", "You have clicked the Alerts Notification"},
      {"MESSAGE", "You have clicked the Messages Notification"},
      {"other", "You have clicked the Notification with Key: other"},
  };
  mainwindow::FrmMainCode& window = Load();
  for (const auto& [key, text] : cases) {
    SCOPED_TRACE(key);
    // A fresh recorder per case, so each case counts only its own message.
    MessageRecorder messages;
    // Queues a request straight into the window's queue, with no pass involved.
    mNotificationSystem::RequestNotification(window.notificationQueue(), nullptr, key, "Title", key,
                                             false, true, nullptr, "");
    ShowPopups();
    notify::frmNotification* popup = window.notificationWindow();
    ASSERT_NE(popup, nullptr);
    const HWND description = popup->Control(notify::frmNotification::Ctl::lblDescription);
    SendMessageA(description, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    SendMessageA(description, WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
    Pump();
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.messages()[0].text, text);
    // Slides the popup out so the next case gets a new popup.
    RunPopupOut();
  }
}

// Whether another window may take Windows key + Z: not while the boss key
// holds it.
bool WinZFree() {
  // RegisterHotKey fails while another window holds Windows key + Z. A successful probe is
  // unregistered at once so the probe itself does not hold the key. The id 7 only has to be unique
  // to the probe window.
  const HWND probe = CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, nullptr, nullptr,
                                     GetModuleHandleA(nullptr), nullptr);
  const bool free = RegisterHotKey(probe, 7, MOD_WIN, 'Z') != FALSE;
  if (free) UnregisterHotKey(probe, 7);
  DestroyWindow(probe);
  return free;
}

TEST_F(AutomationTest, BossKeyIsSwitchedOnAtLoadAndTheExitProcedureReleasesIt) {
  WriteSettings("[Options]\r\nbosskey=1\r\n");
  mainwindow::FrmMainCode& window = Load();
  EXPECT_TRUE(window.bossKey().on());
  EXPECT_TRUE(window.bossKey().installed());
  EXPECT_FALSE(WinZFree());

  // A window of class IEFrame is what the boss key hides on Win+Z and shows again on Win+Shift+Z.
  WNDCLASSEXA browserClass{};
  browserClass.cbSize = sizeof(browserClass);
  browserClass.lpfnWndProc = DefWindowProcA;
  browserClass.hInstance = GetModuleHandleA(nullptr);
  browserClass.lpszClassName = "IEFrame";
  RegisterClassExA(&browserClass);
  const HWND browser =
      CreateWindowExA(0, "IEFrame", "Browser", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 300, 200,
                      nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  // WM_HOTKEY is sent straight to the main window with the ids and keys its boss key handles, so
  // no real key press is needed.
  SendMessageA(window.hwnd(), WM_HOTKEY, 95, MAKELPARAM(MOD_WIN, 'Z'));
  EXPECT_FALSE(IsWindowVisible(browser));
  SendMessageA(window.hwnd(), WM_HOTKEY, 111, MAKELPARAM(MOD_WIN | MOD_SHIFT, 'Z'));
  EXPECT_TRUE(IsWindowVisible(browser));
  DestroyWindow(browser);

  // The exit command ends the program once and uninstalls the boss key, which frees Win+Z again.
  Command(Cmd::exit);
  EXPECT_EQ(programEnded(), 1);
  EXPECT_FALSE(window.bossKey().installed());
  EXPECT_TRUE(WinZFree());
}

// The installer and the uninstaller, from another process, find a running
// Murvane by its window class and post it File > Exit's command: it leaves as
// through the menu, boss key released and tray icon removed.
TEST_F(AutomationTest, AnExitCommandPostedToTheWindowOfItsClassRunsTheExitProcedure) {
  WriteSettings("[Options]\r\nbosskey=1\r\n");
  mainwindow::FrmMainCode& window = Load();
  ASSERT_FALSE(WinZFree());
  const HWND found = FindWindowA(mainwindow::kMainWindowClass, nullptr);
  ASSERT_EQ(found, window.hwnd());

  // Posted as another process would. Nothing happens until Pump dispatches it.
  PostMessageA(found, WM_COMMAND, mainwindow::kExitCommand, 0);
  EXPECT_EQ(programEnded(), 0);
  Pump();
  EXPECT_EQ(programEnded(), 1);
  EXPECT_EQ(window.hwnd(), nullptr);
  EXPECT_FALSE(window.trayIcon().shown());
  EXPECT_FALSE(window.bossKey().installed());
  EXPECT_TRUE(WinZFree());
}

TEST_F(AutomationTest, WithoutTheBossKeyNothingIsRegisteredOrReplaced) {
  WriteSettings("[Options]\r\nbosskey=0\r\n");
  mainwindow::FrmMainCode& window = Load();
  EXPECT_FALSE(window.bossKey().on());
  EXPECT_FALSE(window.bossKey().installed());
  EXPECT_TRUE(WinZFree());
}

// Answers the modal options window from inside its own message loop.
struct OptionsAnswer {
  // Called once, inside the options window's modal loop. It must close the window, or the open
  // call never returns.
  std::function<void(HWND options)> act;
  // The options window found, or null if it never appeared.
  HWND seen = nullptr;
  HWND owner = nullptr;
};
// Global because a timer procedure gets no context pointer. It is set only while OpenOptions
// waits.
OptionsAnswer* g_answer = nullptr;

// Waits until the options window exists and is visible. It kills its own timer before acting, so
// the action runs once even if it lets messages through.
void CALLBACK AnswerOptions(HWND, UINT, UINT_PTR timer, DWORD) {
  HWND options = FindWindowA("MurvaneFrmoption", nullptr);
  if (!options || !IsWindowVisible(options) || !g_answer) return;
  KillTimer(nullptr, timer);
  g_answer->seen = options;
  g_answer->owner = GetWindow(options, GW_OWNER);
  g_answer->act(options);
}

// open() returns only when the modal window closes. The 20 ms thread timer fires inside that modal
// loop and runs `act` on the window.
OptionsAnswer OpenOptions(const std::function<void()>& open, std::function<void(HWND)> act) {
  OptionsAnswer answer;
  answer.act = std::move(act);
  g_answer = &answer;
  const UINT_PTR timer = SetTimer(nullptr, 0, 20, &AnswerOptions);
  open();
  KillTimer(nullptr, timer);
  g_answer = nullptr;
  return answer;
}

TEST_F(AutomationTest, CleanOptionsAndTheTrayOpenTheOptionsWindowModally) {
  mainwindow::FrmMainCode& window = Load();
  const std::pair<const char*, std::function<void()>> ways[] = {
      {"File > Clean Options", [this] { Command(Cmd::CleanOptions); }},
      {"Clean Options image", [this] { ClickPicture(Ctl::Image5); }},
      {"tray Options", [this] { Command(Cmd::options1); }},
  };
  for (const auto& [name, open] : ways) {
    SCOPED_TRACE(name);
    const OptionsAnswer answer =
        OpenOptions(open, [](HWND options) { PostMessageA(options, WM_CLOSE, 0, 0); });
    ASSERT_NE(answer.seen, nullptr);
    EXPECT_EQ(answer.owner, window.hwnd());
    // After the window closes: it is gone, its owner is enabled again, and closing without OK
    // wrote no settings file.
    EXPECT_FALSE(IsWindow(answer.seen));
    EXPECT_TRUE(IsWindowEnabled(window.hwnd()));
    EXPECT_FALSE(testing_support::Exists(SettingsFile()));
  }
}

TEST_F(AutomationTest, OptionsOkSwitchesTheBossKeyAndTheScheduleAtOnce) {
  using OptionCtl = options::Frmoption::Ctl;
  mainwindow::FrmMainCode& window = Load();
  ASSERT_FALSE(window.bossKey().on());
  OpenOptions(
      [this] { Command(Cmd::CleanOptions); },
      [](HWND options) {
        SendMessageA(platform::FindDescendant(options, static_cast<int>(OptionCtl::Check1)),
                     BM_CLICK, 0, 0);
        SendMessageA(platform::FindDescendant(options, static_cast<int>(OptionCtl::chkDaily)),
                     BM_CLICK, 0, 0);
        SetWindowTextA(platform::FindDescendant(options, static_cast<int>(OptionCtl::cmbStartTime)),
                       "9:30");
        PostMessageA(options, WM_COMMAND, IDOK, 0);
      });
  // OK applies the boss key and the schedule at once, with no reload.
  EXPECT_TRUE(window.bossKey().on());
  EXPECT_FALSE(WinZFree());
  EXPECT_EQ(window.scheduleTime(), "9:30");
  EXPECT_EQ(window.scheduleDays(), (std::array<std::string, 7>{"1", "1", "1", "1", "1", "1", "1"}));

  // Opening from the tray and clicking Check1 again toggles the boss key back off and releases
  // Win+Z.
  OpenOptions([this] { Command(Cmd::options1); },
              [](HWND options) {
                SendMessageA(platform::FindDescendant(options, static_cast<int>(OptionCtl::Check1)),
                             BM_CLICK, 0, 0);
                PostMessageA(options, WM_COMMAND, IDOK, 0);
              });
  EXPECT_FALSE(window.bossKey().on());
  EXPECT_FALSE(window.bossKey().installed());
  EXPECT_TRUE(WinZFree());
}

}  // namespace
}  // namespace mainwindow_tests
