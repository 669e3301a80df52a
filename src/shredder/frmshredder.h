// frmShredder ("File Shredder"), the window of Tessaly.exe: the files and
// folders to shred, their count and size, "Shred" (asked once), a progress
// bar and a report of what could not be shredded. Files and folders come from
// the buttons, from Explorer by dragging them onto the window, and from the
// command line. It wears the program's skin and is a thin view of ShredList.
//
// The class is public so tests can load the window, drop files on it and press
// its buttons; questions and reports go through platform::ShowMessage and the
// pickers through the common-dialog seam.
#pragma once

#include <string>
#include <vector>

#include "platform/skin.h"
#include "platform/window.h"
#include "shredder/shred_list.h"

namespace shredder {

inline constexpr const char* kShredderCaption = "File Shredder";
inline constexpr const char* kShredQuestion =
    "The files listed will be overwritten and deleted. They cannot be brought back, not even "
    "from the recycle bin. Shred them?";

struct ShredderArgs {
  std::string programFolder;
  std::vector<std::string> paths;  // listed at start (the command line)
  bool quitOnClose = false;        // the program's only window: closing it ends the program
};

class FrmShredder : public platform::Window {
 public:
  enum class Ctl : int {
    Frame1 = 101,
    lstItems,
    lblHint,
    cmdAddFiles,
    cmdAddFolder,
    cmdRemove,
    cmdClear,
    lblTotals,
    prgShred,
    cmdShred,
    cmdClose,
  };

  explicit FrmShredder(ShredderArgs args);
  ~FrmShredder() override;

  // Creates the window (hidden), lists the start paths.
  bool Load();
  void Show(int how);
  HWND Control(Ctl control) const;

  // What the buttons and a drop do, callable by tests.
  void AddPaths(const std::vector<std::string>& paths);
  void cmdAddFiles_Click();
  void cmdAddFolder_Click();
  void cmdRemove_Click();
  void cmdShred_Click();
  const ShredList& list() const { return list_; }
  const ShredReport& lastReport() const { return report_; }

 protected:
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnDestroyed() override;

 private:
  void CreateControls();
  void Refresh();
  void OnDropFiles(HANDLE drop);  // an HDROP

  ShredderArgs args_;
  platform::Skin skin_;
  ShredList list_;
  ShredReport report_;
  bool shredding_ = false;
};

}  // namespace shredder
