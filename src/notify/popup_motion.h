// How a notification popup moves: it slides up out of the bottom-right corner
// of the work area (the desktop less the taskbar), waits at full height, and
// slides down again. Plain arithmetic in twips, driven by the popup's timer,
// so a test can step it without a window or a clock.
//
// The popup grows by 20 twips every 15 ms from a height of 10 twips until it
// reaches its full height, waits the display time (5000 ms), then shrinks by
// 20 twips every 15 ms and is unloaded once it is lower than 20 twips. Its
// bottom edge stays on the work area's bottom edge, and its right edge 100
// twips inside the work area's right edge, whatever its width.
#pragma once

#include "platform/win.h"

namespace notify {

class PopupMotion {
 public:
  static constexpr int kStartHeight = 10;
  static constexpr int kStep = 20;
  static constexpr int kRightMargin = 100;
  static constexpr UINT kSlideInterval = 15;  // ms
  static constexpr UINT kDisplayTime = 5000;  // ms

  enum class Phase { SlidingUp = 0, WaitingAndSlidingDown = 1 };

  // Form_Load: the work area's right and bottom edges and the designed
  // height, all in twips.
  void Measure(int workAreaRight, int workAreaBottom, int fullHeight);

  // The popup's width follows its texts; its left edge follows the width.
  void SetWidth(int width);

  // ShowNotification: at the bottom edge, 10 twips high, sliding up.
  void Start();
  // UpdateNotification: sliding up again from where it is (at full height the
  // next tick starts the wait again).
  void Restart();

  struct Tick {
    UINT nextInterval;  // ms until the next tick
    bool unload;        // the popup has slid away
  };
  // One tick of the popup's timer (tmrPopupController_Timer).
  Tick Advance();

  Phase phase() const { return phase_; }
  int left() const { return workAreaRight_ - (width_ + kRightMargin); }
  int top() const { return top_; }
  int width() const { return width_; }
  int height() const { return height_; }
  int fullHeight() const { return fullHeight_; }
  int workAreaRight() const { return workAreaRight_; }
  int workAreaBottom() const { return workAreaBottom_; }

 private:
  int workAreaRight_ = 0;
  int workAreaBottom_ = 0;
  int fullHeight_ = 0;
  int width_ = 0;
  int top_ = 0;
  int height_ = kStartHeight;
  Phase phase_ = Phase::SlidingUp;
};

}  // namespace notify
