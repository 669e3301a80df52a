// frmcookie ("Cookies Options"): the cookie files now in the browser's cookie
// folder beside the cookie keep list. "Add >" keeps the selected cookie,
// "< Remove" takes the selected entry out of the keep list, and a click on an
// entry of either list shows that cookie file's text below them.
//
// Opened modally by the settings window's "Options" button beside the IE
// cookie track: ShowFrmcookie is the whole interface. The class is public so
// tests can load the window and press its buttons without a modal loop.
#pragma once

#include "keeplists/cookie_keep_list.h"
#include "keeplists/keep_list_window.h"

namespace keeplists {

inline constexpr const char* kFrmcookieCaption = "Cookies Options";

// Opens the window and returns when the user has closed it.
void ShowFrmcookie(const KeepListWindowArgs& args);

class Frmcookie : public KeepListForm {
 public:
  enum class Ctl : int {
    Frame1 = 101,  // clear of IDOK and IDCANCEL
    Frame3,
    lstCookieList,
    Frame2,
    List1,
    Frame4,
    Text1,
    cmdAdd,
    cmdRemove,
  };

  explicit Frmcookie(const KeepListWindowArgs& args);

  // Creates the window without showing it and runs Form_Load.
  bool Load();

  HWND Control(Ctl control) const;
  const CookieKeepList& model() const { return model_; }

 protected:
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void CreateControls() override;
  void Form_Load() override;
  HWND FirstFocus() const override;
  void cmdAdd_Click();
  void cmdRemove_Click();
  void lstCookieList_Click();
  void List1_Click();
  void ShowCookie(HWND list);
  void UpdateButtons();

  CookieKeepList model_;
};

}  // namespace keeplists
