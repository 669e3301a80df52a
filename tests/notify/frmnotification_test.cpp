// The popup: how it slides up, waits and slides down (driven through its
// timer), where it stands, what an update and a click do, and its sound.
#include "notify/frmnotification.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "notify/notification_system.h"
#include "notify/work_area.h"
#include "platform/pump.h"
#include "platform/window.h"

namespace {

using notify::cNotificationRequest;
using notify::frmNotification;
using notify::PopupMotion;
using Ctl = frmNotification::Ctl;

// Measure takes a work-area right edge of 19200, a bottom of 10800 and a full height of 1200, in
// twips. Start gives height 10, so top is 10800 - 10 = 10790. Left is the width plus a 100-twip
// margin in from the right edge: 19200 - 6100.
TEST(PopupMotion, GrowsWaitsShrinksAndKeepsItsBottomAndRightEdges) {
  PopupMotion motion;
  motion.Measure(19200, 10800, 1200);
  motion.SetWidth(6000);
  motion.Start();
  EXPECT_EQ(motion.height(), 10);
  EXPECT_EQ(motion.top(), 10790);
  EXPECT_EQ(motion.left(), 19200 - 6100);

  int ticks = 0;
  PopupMotion::Tick tick{};
  do {
    tick = motion.Advance();
    ++ticks;
    // The bottom edge stays pinned to the work area at every tick, whether growing or shrinking.
    EXPECT_EQ(motion.top() + motion.height(), 10800) << "tick " << ticks;
    if (motion.phase() == PopupMotion::Phase::SlidingUp) {
      // Growing adds 20 twips per tick, with the next tick 15 ms later.
      EXPECT_EQ(motion.height(), 10 + 20 * ticks);
      EXPECT_EQ(tick.nextInterval, 15u);
    }
  } while (motion.phase() == PopupMotion::Phase::SlidingUp);
  // 10 + 20 * 60 passes 1200 at the sixtieth tick.
  EXPECT_EQ(ticks, 60);
  EXPECT_EQ(motion.height(), 1200);
  // The tick that reaches full height schedules the five-second wait.
  EXPECT_EQ(tick.nextInterval, 5000u);
  EXPECT_FALSE(tick.unload);

  int down = 0;
  do {
    tick = motion.Advance();
    ++down;
    if (!tick.unload) {
      // Each shrinking tick removes 20 twips while the bottom stays put.
      EXPECT_EQ(motion.height(), 1200 - 20 * down);
      EXPECT_EQ(motion.top() + motion.height(), 10800);
      EXPECT_EQ(tick.nextInterval, 15u);
    }
  } while (!tick.unload);
  // Unloaded once below 20 twips: 1200 - 20 * 60 = 0.
  EXPECT_EQ(down, 60);
  // The left edge never moves during the motion.
  EXPECT_EQ(motion.left(), 19200 - 6100);
}

TEST(PopupMotion, ARestartAtFullHeightWaitsAgainAndOneWhileShrinkingGrowsBack) {
  PopupMotion motion;
  motion.Measure(1000, 1000, 100);
  motion.Start();
  while (motion.phase() == PopupMotion::Phase::SlidingUp) motion.Advance();
  // A restart at full height makes the next Advance begin the five-second wait again, with height
  // unchanged at 100.
  motion.Restart();
  PopupMotion::Tick tick = motion.Advance();
  EXPECT_EQ(tick.nextInterval, 5000u);
  EXPECT_EQ(motion.height(), 100);

  // The first tick after the wait starts the slide down, and the second continues it: 100 to 80 to
  // 60.
  motion.Advance();
  motion.Advance();
  EXPECT_EQ(motion.height(), 60);
  // A restart while shrinking turns the motion around, so the next tick grows 60 to 80.
  motion.Restart();
  motion.Advance();
  EXPECT_EQ(motion.height(), 80);
  EXPECT_EQ(motion.phase(), PopupMotion::Phase::SlidingUp);
}

// Builds a request with key "www" and clicks enabled; an empty sound argument gives the silent
// case.
cNotificationRequest Request(const std::string& title, const std::string& description,
                             const std::string& sound = "C:\\p\\Sounds\\Message.wav") {
  cNotificationRequest request;
  request.Key = "www";
  request.Title = title;
  request.Description = description;
  request.EnableClickEvent = true;
  request.SoundFileLocation = sound;
  return request;
}

// Records played sounds, clicks and finish events, and steps the popup by hand instead of waiting
// on its real timer.
class PopupTest : public ::testing::Test {
 protected:
  PopupTest()
      : sounds_([this](const std::string& path) { sounds.push_back(path); }),
        popup(frmNotification::Events{[this](const std::string& key) { clicks.push_back(key); },
                                      [this] { ++finished; }},
              nullptr) {
    EXPECT_TRUE(popup.Load());
  }

  // Sends the controller timer's WM_TIMER directly, so each call is exactly one motion step.
  void Tick() { SendMessageA(popup.hwnd(), WM_TIMER, frmNotification::kTmrPopupController, 0); }
  // Ticks until the popup waits at full height; returns the ticks it took.
  int TickToFullHeight() {
    int ticks = 0;
    // Stops early if the popup has already unloaded; the 10000 cap prevents an endless loop.
    while (popup.hwnd() && popup.motion().phase() == PopupMotion::Phase::SlidingUp &&
           ticks < 10000) {
      Tick();
      ++ticks;
    }
    return ticks;
  }
  RECT Rect() const {
    RECT rect{};
    GetWindowRect(popup.hwnd(), &rect);
    return rect;
  }
  std::string Text(Ctl control) const { return platform::GetText(popup.Control(control)); }

  std::vector<std::string> sounds;
  std::vector<std::string> clicks;
  int finished = 0;

 private:
  // Declared before the popup, so the player is in place when the popup is constructed and is
  // removed only after the popup is destroyed.
  mNotificationSystem::ScopedSoundPlayer sounds_;

 protected:
  frmNotification popup;
};

TEST_F(PopupTest, ShowsTopmostAtTheBottomRightGrowsWaitsFiveSecondsAndUnloads) {
  popup.ShowNotification(Request("Murvane", "Murvane Clean is done! Cleaned Registry Keys: 0"));
  ASSERT_NE(popup.hwnd(), nullptr);
  EXPECT_TRUE(IsWindowVisible(popup.hwnd()));
  EXPECT_TRUE(GetWindowLongPtrA(popup.hwnd(), GWL_EXSTYLE) & WS_EX_TOPMOST);
  EXPECT_EQ(Text(Ctl::lblTitle), "Murvane");
  EXPECT_EQ(Text(Ctl::lblDescription), "Murvane Clean is done! Cleaned Registry Keys: 0");
  EXPECT_EQ(sounds, std::vector<std::string>{"C:\\p\\Sounds\\Message.wav"});
  EXPECT_EQ(popup.timerInterval(), 15u);
  EXPECT_EQ(popup.motion().height(), 10);

  // Converts between the popup's pixels and the motion's twips.
  const notify::TwipsPerPixel scale = notify::TwipsPerPixelFor(popup.hwnd());
  const RECT work = notify::PopupWorkArea();
  const int fullHeight = popup.motion().fullHeight();
  EXPECT_EQ(popup.motion().workAreaBottom(), notify::TwipsY(work.bottom, scale));
  EXPECT_EQ(popup.motion().workAreaRight(), notify::TwipsX(work.right, scale));

  const int ticks = TickToFullHeight();
  // This is the ceiling of (fullHeight - 10) / 20; for example, 1200 gives 1209 / 20 = 60 ticks.
  EXPECT_EQ(ticks, (fullHeight - 10 + 19) / 20);
  EXPECT_EQ(popup.timerInterval(), 5000u);
  const RECT full = Rect();
  EXPECT_EQ(full.bottom, work.bottom);
  EXPECT_EQ(full.bottom - full.top, notify::PixelsY(fullHeight, scale));
  // The right edge sits 100 twips inside the work area, converted back to pixels.
  EXPECT_EQ(full.right, notify::PixelsX(notify::TwipsX(work.right, scale) - 100, scale));
  EXPECT_EQ(finished, 0);

  // The first tick after the wait starts the slide down.
  Tick();
  EXPECT_EQ(popup.timerInterval(), 15u);
  EXPECT_EQ(popup.motion().height(), fullHeight - 20);
  EXPECT_EQ(Rect().bottom, work.bottom);
  int down = 1;
  while (popup.hwnd() && down < 10000) {
    Tick();
    ++down;
  }
  EXPECT_EQ(popup.hwnd(), nullptr);
  EXPECT_EQ(finished, 1);
  // The first slide-down tick was counted above; for example, 1200 / 20 = 60 ticks down.
  EXPECT_EQ(down, fullHeight / 20);
  // The sound plays only when the popup is shown, not on each tick.
  EXPECT_EQ(sounds.size(), 1u);
}

TEST_F(PopupTest, AnUpdateChangesTheTextsAndStartsTheWaitAgainWithoutASound) {
  popup.ShowNotification(Request("Murvane", "first"));
  TickToFullHeight();
  const RECT before = Rect();
  popup.UpdateNotification(Request("Murvane", "second, and a longer text than the first one"));
  EXPECT_EQ(Text(Ctl::lblDescription), "second, and a longer text than the first one");
  EXPECT_EQ(popup.NotificationRequest().Description,
            "second, and a longer text than the first one");
  // An update changes the texts without playing the sound again.
  EXPECT_EQ(sounds.size(), 1u);
  // The wait under way is not waited out: the next tick comes at once and
  // starts five seconds anew.
  EXPECT_EQ(popup.timerInterval(), 15u);
  EXPECT_EQ(popup.motion().phase(), PopupMotion::Phase::SlidingUp);
  Tick();
  EXPECT_EQ(popup.timerInterval(), 5000u);
  EXPECT_EQ(popup.motion().height(), popup.motion().fullHeight());
  const RECT after = Rect();
  EXPECT_EQ(after.right, before.right);
  EXPECT_EQ(after.bottom, before.bottom);
  // Since the right edge is fixed, the wider text moves only the left edge.
  EXPECT_LT(after.left, before.left);  // wider, to the left
  EXPECT_EQ(finished, 0);
}

TEST_F(PopupTest, ItsWidthFollowsTheTextsAndStaysInsideTheWorkArea) {
  const RECT work = notify::PopupWorkArea();
  const notify::TwipsPerPixel scale = notify::TwipsPerPixelFor(popup.hwnd());
  const int right = notify::PixelsX(notify::TwipsX(work.right, scale) - 100, scale);
  struct Case {
    const char* name;
    std::string title;
    std::string description;
  };
  const Case cases[] = {
      {"short", "Murvane", "Done."},
      {"long", "Murvane", std::string(60, 'W')},
      {"title longer than the description", std::string(40, 'W'), "Done."},
      {"wider than the screen", "Murvane", std::string(2000, 'W')},
  };
  // Starts at the work area's right edge, so any popup's left is below it.
  int lastLeft = work.right;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    popup.ShowNotification(Request(c.title, c.description));
    const RECT rect = Rect();
    EXPECT_EQ(rect.right, right);
    // The 2000-character case proves the width is clamped to the work area.
    EXPECT_GE(rect.left, work.left);
    // Every text fits, up to the one too wide for any screen.
    RECT title{};
    GetWindowRect(popup.Control(Ctl::lblTitle), &title);
    EXPECT_LE(title.right, rect.right);
    RECT description{};
    GetWindowRect(popup.Control(Ctl::lblDescription), &description);
    EXPECT_LE(description.right, rect.right);
    // Only the long description is checked to widen the popup beyond the short one shown before
    // it.
    if (std::string(c.name) == "long") {
      EXPECT_LT(rect.left, lastLeft);
    }
    lastLeft = rect.left;
  }
}

TEST_F(PopupTest, AClickOnTheDescriptionReportsTheKeyWhenTheRequestAsksForIt) {
  // Sends a down/up pair straight to the control at client point (2, 2).
  auto click = [this](Ctl control) {
    const HWND target = popup.Control(control);
    SendMessageA(target, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    SendMessageA(target, WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
  };
  cNotificationRequest request = Request("Murvane", "Click me");
  popup.ShowNotification(request);
  click(Ctl::lblDescription);
  EXPECT_EQ(clicks, std::vector<std::string>{"www"});
  // Clicks on the title and icon report nothing.
  click(Ctl::lblTitle);
  click(Ctl::imgNotificationIcon);
  EXPECT_EQ(clicks.size(), 1u);

  // An update that disables clicks stops the description from reporting.
  request.EnableClickEvent = false;
  popup.UpdateNotification(request);
  click(Ctl::lblDescription);
  EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(PopupTest, NoSoundFileMeansASilentPopup) {
  popup.ShowNotification(Request("Murvane", "quiet", ""));
  EXPECT_TRUE(sounds.empty());
}

// A window registered with the taskbar class "Shell_TrayWnd", 30 pixels tall along the bottom,
// must raise PopupWorkArea's bottom edge by that height.
TEST(Popup, StandsAboveATaskbarThatTheWorkAreaIncludes) {
  const RECT screen = platform::WorkArea();
  WNDCLASSEXA taskbarClass{};
  taskbarClass.cbSize = sizeof(taskbarClass);
  taskbarClass.lpfnWndProc = DefWindowProcA;
  taskbarClass.hInstance = GetModuleHandleA(nullptr);
  taskbarClass.lpszClassName = "Shell_TrayWnd";
  RegisterClassExA(&taskbarClass);
  const HWND taskbar = CreateWindowExA(WS_EX_TOOLWINDOW, "Shell_TrayWnd", "", WS_POPUP | WS_VISIBLE,
                                       screen.left, screen.bottom - 30, screen.right - screen.left,
                                       30, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  ASSERT_NE(taskbar, nullptr);
  const RECT area = notify::PopupWorkArea();
  EXPECT_EQ(area.bottom, screen.bottom - 30);
  EXPECT_EQ(area.right, screen.right);

  // Empty Events and no owner; the silent player stops the shown popup from playing a real sound.
  frmNotification popup({}, nullptr);
  ASSERT_TRUE(popup.Load());
  mNotificationSystem::ScopedSoundPlayer silent([](const std::string&) {});
  popup.ShowNotification(Request("Murvane", "above the taskbar"));
  RECT rect{};
  GetWindowRect(popup.hwnd(), &rect);
  EXPECT_EQ(rect.bottom, screen.bottom - 30);

  // A taskbar on the right takes the right edge instead.
  SetWindowPos(taskbar, nullptr, screen.right - 40, screen.top, 40, screen.bottom - screen.top,
               SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_EQ(notify::PopupWorkArea().right, screen.right - 40);
  EXPECT_EQ(notify::PopupWorkArea().bottom, screen.bottom);
  DestroyWindow(taskbar);
  // Once the taskbar window is gone, the full bottom edge returns.
  EXPECT_EQ(notify::PopupWorkArea().bottom, screen.bottom);
}

// Uses the real timer: messages are pumped in 20 ms waits with a 30-second cap. The test records
// when the popup first reaches its waiting phase, then checks that at least five seconds pass
// before it unloads by itself.
TEST(Popup, LeavesTheScreenByItselfAfterFiveSecondsAtFullHeight) {
  int finished = 0;
  frmNotification popup({nullptr, [&] { ++finished; }}, nullptr);
  ASSERT_TRUE(popup.Load());
  mNotificationSystem::ScopedSoundPlayer silent([](const std::string&) {});
  const ULONGLONG started = GetTickCount64();
  ULONGLONG fullAt = 0;
  popup.ShowNotification(Request("Murvane", "on its own"));
  while (popup.hwnd() && GetTickCount64() - started < 30000) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    platform::DoEvents();
    if (!fullAt && popup.hwnd() &&
        popup.motion().phase() == PopupMotion::Phase::WaitingAndSlidingDown) {
      fullAt = GetTickCount64();
    }
  }
  const ULONGLONG ended = GetTickCount64();
  EXPECT_EQ(popup.hwnd(), nullptr);
  EXPECT_EQ(finished, 1);
  ASSERT_NE(fullAt, 0u);
  EXPECT_GE(ended - fullAt, 5000u);
  EXPECT_LT(ended - started, 20000u);
}

}  // namespace
