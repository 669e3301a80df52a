// frmExtentions ("Options"): the extension list window of Search and Erase.
// It shows the valid patterns of "Ext.txt" and adds, removes and resets them;
// every change is written to the file at once and the new filter is handed to
// the Search and Erase window, so "D&one" only closes.
//
// A dialog in one call: ShowFrmExtentions(args, owner) returns when the user
// closes the window. Tests Load it without showing it and press its buttons.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "platform/skin.h"
#include "platform/window.h"

namespace search {

inline constexpr const char* kExtentionsCaption = "Options";
inline constexpr const char* kIllegalExtensionMessage =
    "Please fill a legal extention name and try again!";
inline constexpr const char* kDefaultQuestion =
    "Are you sure you want to Return to the defaul settings?";

struct ExtentionsArgs {
  std::string programFolder;
  // The main window's skin, loaded again and worn here; nullptr: a skin of the
  // window's own from the program folder.
  platform::Skin* skin = nullptr;
  // Receives the new filter after every change that leaves one.
  std::function<void(const std::string& filter)> setSearchString;
};

void ShowFrmExtentions(const ExtentionsArgs& args, HWND owner);

class FrmExtentions : public platform::Window {
 public:
  enum class Ctl : int {
    Frame1 = 101,  // clear of IDOK and IDCANCEL
    lstFileTypes,
    Frame2,
    Label2,
    txtAdd,
    cmdAdd,
    cmdRemove,
    cmdDefault,
    cmdDone,
  };

  explicit FrmExtentions(ExtentionsArgs args);
  ~FrmExtentions() override;

  // Creates the window owned by `owner`, without showing it, and runs Form_Load.
  bool Load(HWND owner);
  void ShowModal();
  HWND Control(Ctl control) const;

 protected:
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnDestroyed() override;

 private:
  void FindControls();
  void Form_Load();
  void LoadExtensionList();
  void cmdAdd_Click();
  void cmdRemove_Click();
  void cmdDefault_Click();
  void cmdDone_Click();
  void PassFilterOn();
  void Unload();

  ExtentionsArgs args_;
  platform::Skin ownSkin_;
  HWND owner_ = nullptr;
  // The controls by id, found once: a search asks for them thousands of times.
  std::array<HWND, static_cast<int>(Ctl::cmdDone) - static_cast<int>(Ctl::Frame1) + 1> controls_{};
};

}  // namespace search
