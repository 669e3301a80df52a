#include "notify/popup_motion.h"

namespace notify {

void PopupMotion::Measure(int workAreaRight, int workAreaBottom, int fullHeight) {
  workAreaRight_ = workAreaRight;
  workAreaBottom_ = workAreaBottom;
  fullHeight_ = fullHeight;
}

void PopupMotion::SetWidth(int width) {
  width_ = width;
}

void PopupMotion::Start() {
  height_ = kStartHeight;
  top_ = workAreaBottom_ - height_;
  phase_ = Phase::SlidingUp;
}

void PopupMotion::Restart() {
  phase_ = Phase::SlidingUp;
}

PopupMotion::Tick PopupMotion::Advance() {
  // The top follows the new height, so the bottom edge stays on the work
  // area's edge instead of dipping behind the taskbar.
  if (phase_ == Phase::SlidingUp) {
    height_ += kStep;
    if (height_ >= fullHeight_) {
      height_ = fullHeight_;
      phase_ = Phase::WaitingAndSlidingDown;
      top_ = workAreaBottom_ - height_;
      return Tick{kDisplayTime, false};
    }
    top_ = workAreaBottom_ - height_;
    return Tick{kSlideInterval, false};
  }
  height_ -= kStep;
  if (height_ < kStep) return Tick{kSlideInterval, true};
  top_ = workAreaBottom_ - height_;
  return Tick{kSlideInterval, false};
}

}  // namespace notify
