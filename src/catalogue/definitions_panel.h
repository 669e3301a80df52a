// The settings window's "Definitions" tab: the detected cleaning
// definitions grouped by category, each with its check box, a filter box and
// the number shown. A thin view over definitions::AppsModel: the list view
// is virtual (owner data), so it asks for the rows on screen only and stays
// quick with the community file's thousands of entries. Ticking an entry
// that carries a Warning= asks OK/Cancel first; Cancel leaves it unticked.
#pragma once

#include <string>

#include "definitions/apps_model.h"
#include "platform/dpi.h"
#include "platform/win.h"

namespace catalogue {

class DefinitionsPanel {
 public:
  DefinitionsPanel(int listId, int filterId, int countId)
      : listId_(listId), filterId_(filterId), countId_(countId) {}

  void Create(HWND page, platform::Dpi dpi);
  // Shows `model` (which must outlive the panel's use of it).
  void Show(definitions::AppsModel* model);

  // Handle a command or notification of the panel's controls; false when
  // it is not theirs. `owner` owns the warning's message box; `result` is
  // what the window procedure returns for the notification.
  bool OnCommand(int id, int code);
  bool OnNotify(const NMHDR& header, HWND owner, LRESULT& result);

  HWND list() const { return list_; }
  HWND filter() const { return filter_; }
  HWND count() const { return count_; }

  // Ticks or unticks the entry row at `row` as a click on its box would.
  void ToggleRow(int row, HWND owner);

 private:
  void Refresh();

  int listId_;
  int filterId_;
  int countId_;
  HWND list_ = nullptr;
  HWND filter_ = nullptr;
  HWND count_ = nullptr;
  definitions::AppsModel* model_ = nullptr;
  std::string text_;  // the text handed to the list view for the row it asked for
};

}  // namespace catalogue
