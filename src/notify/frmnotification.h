// frmNotification: the pop-up notification window. It slides up out of the
// bottom-right corner of the work area, just above the taskbar, stays five
// seconds and slides down; it is topmost, has no taskbar button and never
// takes the focus from the program the user is working in.
//
// It shows one cNotificationRequest: the title in bold, the description on
// one line beside the request's icon (or the program's own). Its width
// follows its texts, up to the width of the work area; a description too long
// for that ends in an ellipsis. Showing plays the request's sound; an update
// of the popup on screen changes its texts and keeps it up five seconds more,
// without moving it and without a second sound. A click on the description
// raises Clicked with the request's key, if the request asks for clicks;
// unloading raises Finished. The events may run while the window goes: a
// handler must not destroy this object, only drop it for later.
//
// Sizes on the screen are worked out in twips (PopupMotion) and converted
// with the screen's resolution (twips.h).
#pragma once

#include <functional>
#include <string>

#include "notify/notification_queue.h"
#include "notify/popup_motion.h"
#include "notify/twips.h"
#include "platform/skin.h"
#include "platform/window.h"

namespace notify {

class frmNotification : public platform::Window, public ShownNotification {
 public:
  enum class Ctl : int {
    lblTitle = 101,
    lblDescription,
    imgNotificationIcon,
  };
  static constexpr UINT_PTR kTmrPopupController = 1;

  struct Events {
    std::function<void(const std::string& key)> Clicked;
    std::function<void()> Finished;
  };

  // `skin`: the main window's skin, worn by the popup; nullptr for the
  // platform's look. It must outlive the popup.
  frmNotification(Events events, const platform::Skin* skin);
  ~frmNotification() override;

  // Creates the window hidden and topmost and measures the work area
  // (Form_Load).
  bool Load();

  void ShowNotification(const cNotificationRequest& request);
  void UpdateNotification(const cNotificationRequest& request) override;
  const cNotificationRequest& NotificationRequest() const override { return request_; }

  // Stops the timer and destroys the window; Finished follows.
  void Unload();

  HWND Control(Ctl control) const;
  const PopupMotion& motion() const { return motion_; }
  // The interval the popup's timer runs at now, 0 when it is stopped.
  UINT timerInterval() const { return timerInterval_; }

 protected:
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void Form_Load();
  void ApplyRequest(const cNotificationRequest& request);
  void MoveToMotion();
  void StartTimer(UINT interval);
  void StopTimer();
  void tmrPopupController_Timer();
  void lblDescription_Click();
  void Form_Unload();
  void Paint();

  Events events_;
  const platform::Skin* skin_;
  cNotificationRequest request_;
  PopupMotion motion_;
  TwipsPerPixel scale_;
  HICON defaultIcon_ = nullptr;
  HICON ownIcon_ = nullptr;  // the program's icon at the popup's size
  HWND owner_ = nullptr;
  UINT timerInterval_ = 0;
  int workAreaLeft_ = 0;  // twips
  bool finished_ = false;
};

}  // namespace notify
