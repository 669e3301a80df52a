// The details of one analysis row: every file, folder, registry item and
// action that the row would erase or take, with sizes. A virtual list view
// holds the lines, so a row of a hundred thousand files opens at once;
// clicking a column header sorts by it (again: the other way round).
#pragma once

#include <string>
#include <vector>

#include "platform/skin.h"
#include "platform/win.h"
#include "platform/window.h"
#include "primitives/allerase.h"

#include <commctrl.h>

namespace mainwindow {

class DetailsWindow : public platform::Window {
 public:
  enum class Ctl : int { List = 1, Close };
  enum class Column : int { Item = 0, Kind, Size };

  DetailsWindow(std::string caption, std::vector<allerase::ErasedItem> items);
  ~DetailsWindow() override;

  // Creates the window owned by `owner`, without showing it.
  bool Load(HWND owner, platform::Skin* skin);
  void ShowModal();
  // Shows the details of a row modally: the Enter key or a double-click on
  // an analysis row.
  static void Show(HWND owner, platform::Skin* skin, std::string caption,
                   std::vector<allerase::ErasedItem> items);

  void SortBy(Column column);
  // The line shown at `row` (its three cells), for tests.
  std::wstring CellText(size_t row, Column column) const;
  size_t lineCount() const { return order_.size(); }
  HWND Control(Ctl control) const;

 protected:
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void OnGetDisplayInfo(NMLVDISPINFOW& info);
  void OnGetDisplayInfo(NMLVDISPINFOA& info);

  std::string caption_;
  std::vector<allerase::ErasedItem> items_;
  std::vector<size_t> order_;  // indices into items_, in the shown order
  Column sortedBy_ = Column::Item;
  bool descending_ = false;
  bool sorted_ = false;
  std::wstring cell_;  // the text handed to the list view last
  std::string narrowCell_;
  HWND owner_ = nullptr;
};

}  // namespace mainwindow
