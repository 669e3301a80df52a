// frmLocate ("Search & Erase"): picks a drive and folder, takes a search
// string (the extension filter to begin with), lists the matching files with
// FindFiles and deletes the selected ones, into the recycle bin or for good.
//
// What it promises:
//  - it deletes only files it listed and the user left selected, each named by
//    the path the search recorded for it, never by its display text; every
//    deletion goes through allerase::DeleteSingleFile or
//    ExtentionHandller::RecycleFile;
//  - a search never starts inside another: Find Files, Delete and a folder
//    change during a search stop it, and run once it has ended; closing the
//    window during a search stops it and closes once it has ended;
//  - its own settings live in the application settings store under "Quorvel"
//    (search/locate_settings.h), the patterns in "Ext.txt".
//
// A dialog in one call: ShowFrmLocate(args, owner) returns when the user
// closes the window. Tests Load it without showing it and drive it through
// its controls.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/skin.h"
#include "platform/window.h"
#include "search/find_files.h"
#include "search/folder_list.h"
#include "search/locate_settings.h"

namespace search {

inline constexpr const char* kLocateCaption = "Search & Erase";
inline constexpr const char* kFindFilesCaption = "&Find Files";
inline constexpr const char* kDeleteWarning =
    "Deleting file from your Hard Disk is risky... make sure you know what your doing!\r\n"
    "Do you want to continue?\r\n"
    "(if you click yes, this message will no apear again)";
inline constexpr const char* kResetQuestion =
    "Do you want to reset all of the parameters to default? ";

struct LocateArgs {
  std::string programFolder;
  // The main window's skin, loaded again and worn here; nullptr: a skin of the
  // window's own from the program folder.
  platform::Skin* skin = nullptr;
  // Help > About: opens the About window modally over the given window.
  std::function<void(HWND owner)> showAbout;
};

void ShowFrmLocate(const LocateArgs& args, HWND owner);

class FrmLocate : public platform::Window, private SearchView {
 public:
  enum class Ctl : int {
    Frame1 = 101,  // clear of IDOK and IDCANCEL
    Label1,
    Text1,
    Drive1,
    Dir1,
    cmdAction0,
    cmdAction1,
    Options,
    Check1,
    chkDelType,
    List1,
    Status,
    cmdSelectAll,
    cmdUnSelectAll,
    cmdOption,
    cmdDelete,
  };

  enum class Cmd : int {
    mnuFileSub = 201,
    mnuOptions,
    menuResetAll,
    mnuAbout,
  };

  explicit FrmLocate(LocateArgs args);
  ~FrmLocate() override;

  // Creates the window owned by `owner`, without showing it, and runs Form_Load.
  bool Load(HWND owner);
  void ShowModal();
  HWND Control(Ctl control) const;

  // Dir1's folder: the start folder of a search.
  const std::string& folder() const { return folder_; }
  // Opens a folder in the folder list, as a double click there does; the
  // folder change searches it at once.
  void OpenFolder(const std::string& folder);
  // Sets the search string, as the extension window does.
  void SetSearchString(const std::string& text);

  // What the result list shows, line by line.
  const std::vector<SearchResult>& results() const { return results_; }
  const std::vector<std::wstring>& visitedFolders() const { return visited_; }
  bool searching() const { return search_.running(); }

  // Ends the search's work (FindFiles' working state), as closing does.
  void Terminate();

 protected:
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnDestroyed() override;

 private:
  // In pixels at 96 DPI, scaled to the window's resolution.
  static constexpr int kClientWidth = 664;
  static constexpr int kClientHeight = 508;

  void CreateControls();
  void FindControls();
  HMENU CreateMenus();

  void Form_Load();
  void Text1_Change();
  void Text1_KeyPress(int key);
  void cmdAction_Click(int index);
  void Drive1_Change();
  void Dir1_Change();
  void Dir1_DblClick();
  void Check1_Click();
  void chkDelType_Click();
  void cmdSelectAll_Click();
  void cmdUnSelectAll_Click();
  void cmdOption_Click();
  void cmdDelete_Click();
  void menuResetAll_Click();
  void mnuAbout_Click();
  void mnuFileSub_Click();
  void Form_Unload();

  void OnCommand(int id, int code, HWND control);
  void OnEnter();
  void DrawFolderItem(const DRAWITEMSTRUCT& item);

  // Sets Dir1 to a folder (and Drive1 to its drive) and runs Dir1_Change;
  // false when the folder cannot be opened.
  bool SetFolder(const std::string& folder);
  void FillDriveList();
  void SelectDrive(const std::string& folder);

  // A search of Dir1's folder with Text1's text; the caller has cleared the
  // list. During a search the work waits: the search stops, and `work` runs
  // when it has ended.
  bool WhenIdle(std::function<void()> work);
  void RunSearch(const std::string& folder);
  void RunPending();
  void ClearList();
  void SetActionCaption1(const std::string& caption);
  void SetCheck(Ctl box, bool checked);
  bool IsChecked(Ctl box) const;
  void SetWaitCursor(bool on);
  void Unload();

  // SearchView
  void SetActionCaption(const std::string& caption) override;
  bool IncludeSubDirectories() override;
  void ShowFolder(const std::wstring& folder) override;
  void ShowSummary(const std::string& summary) override;
  void AddResult(const SearchResult& result) override;
  int TextWidth(const std::string& text) override;
  void SetHorizontalExtent(int width) override;
  void SelectAll() override;
  void Pump() override;
  void Breathe() override;
  void Stopped() override;

  LocateArgs args_;
  LocateSettings settings_;
  platform::Skin ownSkin_;
  HWND owner_ = nullptr;
  // The controls by id, found once: a search asks for them thousands of times.
  std::array<HWND, static_cast<int>(Ctl::cmdDelete) - static_cast<int>(Ctl::Frame1) + 1>
      controls_{};
  HMENU menu_ = nullptr;
  HDC measure_ = nullptr;  // the result list's font, for TextWidth

  std::string folder_;                     // Dir1's folder
  std::vector<FolderListEntry> folders_;   // what Dir1 shows
  std::vector<std::string> driveLetters_;  // Drive1's items
  std::string startFolder_;

  FileSearch search_;
  std::vector<std::wstring> visited_;
  std::vector<SearchResult> results_;  // line i of List1 is results_[i]
  std::function<void()> pending_;      // waits for the running search to end
  bool runningPending_ = false;
  bool closeWhenIdle_ = false;
  bool waitCursor_ = false;
};

}  // namespace search
