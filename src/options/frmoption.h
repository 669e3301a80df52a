// Frmoption ("Options"): the window in which the user sets the program-wide
// options. Three tabs: "General" (start with Windows, exit after cleaning,
// the boss key), "Schedule" (weekdays and time of the scheduled pass, the
// start-up pass) and "Homepage" (Internet Explorer's start page and window
// title).
//
// It reads its values when it opens and changes nothing until OK, which
// saves them (option_values.h), switches the boss key at once when its box
// changed, and hands the new schedule to the main window, both through the
// callbacks of its arguments; Cancel and the title bar's close button discard
// the changes. A typed time is stored as typed.
//
// One call shows it modally: ShowFrmoption. Tests drive a Frmoption object
// instead, through its controls.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "options/schedule.h"
#include "platform/controls.h"
#include "platform/skin.h"
#include "platform/window.h"

namespace options {

inline constexpr const char* kOptionsCaption = "Options";

struct FrmoptionArgs {
  std::string programFolder;
  // The main window's skin: the window loads the skin file into it again and
  // wears it. nullptr: the platform's look.
  platform::Skin* skin = nullptr;
  // Image1, the decoration of the "Homepage" tab.
  platform::PictureDraw picture;
  // Switches the boss key on (true) or off, when OK finds its box changed.
  std::function<void(bool on)> switchBossKey;
  // Receives the schedule as OK stored it.
  std::function<void(const Schedule& schedule)> setSchedule;
};

// Shows the window modally over `owner` and returns when it is closed: true
// when OK saved. While it is open a second call brings it to the front and
// returns false.
bool ShowFrmoption(HWND owner, const FrmoptionArgs& args);

class Frmoption : public platform::Window {
 public:
  // Controls by their designer names; the values are control ids.
  enum class Ctl : int {
    SSTab1 = 100,
    Command1,  // OK
    Command2,  // Cancel
    Frame4,    // "General"
    Check2,
    Check3,
    Check4,
    Check6,
    Frame3,  // "Boss Key"
    Check1,
    SkinLabel2,
    Frame5,  // "Schedule": time and days
    SkinLabel7,
    cmbStartTime,
    chkSunday,
    chkMonday,
    chkTuesday,
    chkWednesday,
    chkThursday,
    chkFriday,
    chkSaturday,
    chkDaily,
    Frame6,  // "Schedule": events
    SkinLabel1,
    Check7,
    Check8,
    Frame2,  // the Homepage tab's heading
    Frame1,  // "IE Home Page"
    SkinLabel3,
    Text1,
    SkinLabel4,
    Text2,
    Image1,
  };

  static const std::vector<std::string>& Tabs();
  // The 48 entries of the time list: 0:00, 0:30, 1:00 ... 23:30.
  static std::vector<std::string> TimeEntries();

  explicit Frmoption(FrmoptionArgs args);
  ~Frmoption() override;

  // Creates the window owned by `owner` without showing it and loads the
  // values into it.
  bool Load(HWND owner);
  void ShowModal();

  bool saved() const { return saved_; }

  HWND Control(Ctl control) const;
  HWND Page(size_t tab) const { return tab < pages_.size() ? pages_[tab] : nullptr; }
  // Selects a tab as a click on it would.
  void SelectTab(size_t tab);

 protected:
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void CreateControls();
  // Pages and controls are placed in the design's pixels at 96 DPI (`width`
  // too), scaled to the window's resolution as they are made.
  void CreateGeneralPage(HWND page, int width);
  void CreateSchedulePage(HWND page, int width);
  void CreateHomepagePage(HWND page, int width);
  HWND Add(Ctl id, HWND parent, const char* className, const std::string& text, DWORD style, int x,
           int y, int width, int height, DWORD exStyle = 0);

  void Form_Load();
  void OnCommand(int id, int code, HWND control);
  void chkDaily_Click();
  void Command1_Click();
  void Command2_Click();
  void SSTab1_Click();
  void Unload();

  FrmoptionArgs args_;
  HWND owner_ = nullptr;
  bool saved_ = false;
  std::vector<HWND> pages_;
};

}  // namespace options
