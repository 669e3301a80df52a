// frmurl ("URL Drop-List Options"): the addresses now typed into Internet
// Explorer's address bar beside the typed-URL keep list. "Add >" keeps the
// selected address, "< Remove" takes the selected entry out of the keep list.
//
// Opened modally by the settings window's "Options" button beside the IE
// address-bar track: ShowFrmurl is the whole interface. The class is public
// so tests can load the window and press its buttons without a modal loop.
// A cleaning pass reads the same keep list without this window
// (LoadUrlKeepList, url_keep_list.h).
#pragma once

#include "keeplists/keep_list_window.h"
#include "keeplists/url_keep_list.h"

namespace keeplists {

inline constexpr const char* kFrmurlCaption = "URL Drop-List Options";

// Opens the window and returns when the user has closed it.
void ShowFrmurl(const KeepListWindowArgs& args);

class Frmurl : public KeepListForm {
 public:
  enum class Ctl : int {
    Frame1 = 101,  // clear of IDOK and IDCANCEL
    Label1,
    List2,
    Label2,
    List1,
    cmdAdd,
    cmdRemove,
  };

  explicit Frmurl(const KeepListWindowArgs& args);

  // Creates the window without showing it and runs Form_Load.
  bool Load();

  HWND Control(Ctl control) const;
  const UrlKeepList& model() const { return model_; }

 protected:
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void CreateControls() override;
  void Form_Load() override;
  HWND FirstFocus() const override;
  void cmdAdd_Click();
  void cmdRemove_Click();
  void UpdateButtons();

  UrlKeepList model_;
};

}  // namespace keeplists
