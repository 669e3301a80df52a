// frmsettings ("Cleaning Settings"): the window in which the user chooses
// what a cleaning pass erases. Seven tabs: the browsers (ten sub-tabs in two
// rows), Windows, Microsoft Office, the plug-ins ("Applications"), the
// custom items, the instant messengers and the e-mail readers. Every group
// frame and its boxes are generated from the catalogue table.
//
// The window is a view over a SettingsState that lives for the run: every
// click changes the state at once, so a pass that runs while the window is
// open (from the tray or the schedule) reads the plug-in list as the user
// sees it. Opening the window loads the state unless a pass has loaded it
// already; OK saves it (flags, custom items store, plug-in flags) and
// unloads it; Cancel and the title bar's close button unload it unsaved.
//
// One call shows it modally: ShowFrmsettings. Tests drive a Frmsettings
// object instead, through its controls, with the message-box and
// common-dialog seams answering.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/definitions_panel.h"
#include "catalogue/settings_state.h"
#include "platform/controls.h"
#include "platform/skin.h"
#include "platform/window.h"

namespace catalogue {

inline constexpr const char* kSettingsCaption = "Cleaning Settings";
inline constexpr const char* kProductTitle = "Murvane";

struct FrmsettingsArgs {
  std::string programFolder;
  SettingsState* state = nullptr;  // required; outlives the window
  // The main window's skin: the window loads the skin file into it again and
  // wears it. nullptr: the platform's look.
  platform::Skin* skin = nullptr;
  // Drawn beside the groups of the browser, Windows and Office tabs.
  platform::PictureDraw picture;
  // The keep-list windows behind the two "Options" buttons; empty ones do
  // nothing.
  std::function<void(HWND owner)> showCookieOptions;  // Command8, beside "IE Cookies"
  std::function<void(HWND owner)> showUrlOptions;     // Command7, beside "IE Address Bar History"
  // The sites-to-keep window, beside Firefox's and Chrome's "Cookies".
  std::function<void(HWND owner)> showSitesToKeep;
};

// Shows the window modally over `owner` and returns when it is closed: true
// when OK saved. While it is open a second call brings it to the front and
// returns false.
bool ShowFrmsettings(HWND owner, const FrmsettingsArgs& args);

class Frmsettings : public platform::Window {
 public:
  // Controls by their designer names; the values are control ids.
  enum class Ctl : int {
    SSTab1 = 100,
    SSTab2,
    Command1,    // OK
    Command3,    // Cancel
    Command7,    // "Options" beside "IE Address Bar History"
    Command8,    // "Options" beside "IE Cookies"
    ListView1,   // plug-ins
    ListView2,   // custom items
    Command101,  // Add
    Command102,  // Remove
    Command2,    // Clear
    ListView3,   // cleaning definitions
    Text1,       // their filter
    Label1,      // how many are shown
    cmdFirefoxSites,  // "Keep Sites" beside Firefox's "Cookies"
    cmdChromeSites,   // "Keep Sites" beside Chrome's "Cookies"
  };
  // The items of the pop-up menu `options` of "Add".
  enum class Cmd : int { addfiles = 1500, addfolders };

  // The tabs of SSTab1 and SSTab2, in order.
  static const std::vector<std::string>& TopTabs();
  static const std::vector<std::string>& BrowserTabs();

  explicit Frmsettings(FrmsettingsArgs args);
  ~Frmsettings() override;

  // Creates the window owned by `owner` without showing it, wears the skin
  // and shows the state, loading it first unless it is loaded.
  bool Load(HWND owner);
  void ShowModal();

  // Whether OK saved (the window is then gone).
  bool saved() const { return saved_; }

  HWND Control(Ctl control) const;
  // A track or select-all box by its designer name ("Check5", "Check9").
  HWND Box(std::string_view name) const;
  // The page shown for a tab of SSTab1, or of SSTab2 when `browserTab`.
  HWND Page(size_t tab, bool browserTab = false) const;
  // Selects a tab as a click on it would.
  void SelectTab(size_t tab, bool browserTab = false);
  // The "Definitions" tab's list, filter and count.
  DefinitionsPanel& definitionsPanel() { return definitions_; }

 protected:
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  // Building (frmsettings_layout.cpp).
  void CreateControls();
  void CreateGroupPages();
  void CreateCustomItemPage(HWND page);
  void CreateApplicationsPage(HWND page);
  void ShowDefinitions();
  HWND CreateTabs(HWND parent, Ctl id, const std::vector<std::string>& tabs, RECT area, int perRow);

  // Showing the state.
  void ShowState();
  void ShowBoxes();
  void ShowPlugins();
  void ShowCustomItems();

  // Handlers.
  void Form_Load();
  void OnCommand(int id, int code, HWND control);
  void OnNotify(const NMHDR& header);
  void TrackBox_Click(size_t track);
  void SelectAllBox_Click(size_t group);
  void Box_LostFocus(size_t track);
  void Box_Validate(size_t track);
  void Command1_Click();
  void Command3_Click();
  void Command7_Click();
  void Command8_Click();
  void Command101_Click();
  void Command102_Click();
  void Command2_Click();
  void addfiles_Click();
  void addfolders_Click();
  void SSTab_Click(bool browserTab);
  void Unload();

  bool Confirm(const std::string& question);

  FrmsettingsArgs args_;
  HWND owner_ = nullptr;
  bool saved_ = false;
  bool showing_ = false;  // ignore the list views' notices while filling them
  int pendingValidate_ = -1;
  std::vector<HWND> trackBoxes_;      // by track index
  std::vector<HWND> selectAllBoxes_;  // by group index, nullptr for none
  std::vector<HWND> topPages_;
  std::vector<HWND> browserPages_;
  HMENU options_ = nullptr;
  DefinitionsPanel definitions_{static_cast<int>(Ctl::ListView3), static_cast<int>(Ctl::Text1),
                                static_cast<int>(Ctl::Label1)};
};

}  // namespace catalogue
