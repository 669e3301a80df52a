// frmsites ("Sites to Keep"): the sites whose cookies a pass keeps. A site is
// typed into the box and kept with "Add"; "Remove" takes the selected one
// out. Every edit is written to keepsite.dat at once (site_keep_list.h).
//
// Opened modally by the "Keep Sites" buttons beside Firefox's and Chrome's
// cookie tracks in the settings window: ShowFrmsites is the whole interface.
// The class is public so tests can load the window and press its buttons
// without a modal loop.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "keeplists/keep_list_window.h"

namespace keeplists {

inline constexpr const char* kFrmsitesCaption = "Sites to Keep";

void ShowFrmsites(const KeepListWindowArgs& args);

class Frmsites : public KeepListForm {
 public:
  enum class Ctl : int {
    Frame1 = 101,
    Label1,   // what to type
    Text1,    // the site
    cmdAdd,
    Label2,   // "Kept Sites"
    List1,    // the kept sites
    cmdRemove,
    Label3,   // what keeping means
  };

  explicit Frmsites(const KeepListWindowArgs& args);

  bool Load();

  HWND Control(Ctl control) const;
  const std::vector<std::string>& sites() const { return sites_; }

 protected:
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void CreateControls() override;
  void Form_Load() override;
  HWND FirstFocus() const override;
  void Reload();
  void cmdAdd_Click();
  void cmdRemove_Click();
  void UpdateButtons();

  std::vector<std::string> sites_;
};

}  // namespace keeplists
