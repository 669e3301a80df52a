// Search and Erase windows loaded over a scratch program folder, hidden, with
// their settings store emptied before and after every test; a scratch tree to
// search; helpers that press controls as a user would.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "search/frmlocate.h"
#include "support/scratch.h"

namespace search_tests {

using Ctl = search::FrmLocate::Ctl;
using Cmd = search::FrmLocate::Cmd;

// The settings store of Search and Erase, empty while the object lives.
class CleanSettingsStore {
 public:
  CleanSettingsStore();
  ~CleanSettingsStore();
  CleanSettingsStore(const CleanSettingsStore&) = delete;
  CleanSettingsStore& operator=(const CleanSettingsStore&) = delete;
};

std::string Setting(const char* section, const char* key);
void StoreSetting(const char* section, const char* key, const std::string& value);

class LocateTest : public ::testing::Test {
 protected:
  LocateTest();
  ~LocateTest() override;

  const testing_support::ScratchFolder& program() const { return program_; }
  const testing_support::ScratchFolder& tree() const { return tree_; }
  void WriteTree(const std::vector<std::string>& files) const;

  // Loads the window (hidden); it opens at the scratch tree unless told
  // otherwise through the store.
  search::FrmLocate& Load();
  void Unload() { window_.reset(); }
  search::FrmLocate& window() { return *window_; }

  HWND Control(Ctl control) const { return window_->Control(control); }
  std::string Text(Ctl control) const;
  bool Checked(Ctl control) const;
  bool Enabled(Ctl control) const;
  void Click(Ctl button);
  void Post(Ctl button);
  void Menu(Cmd command);

  std::vector<std::string> Lines() const;
  std::vector<int> SelectedLines() const;
  void SelectOnly(const std::vector<int>& lines);

 private:
  CleanSettingsStore store_;
  testing_support::ScratchFolder program_;
  testing_support::ScratchFolder tree_;
  std::unique_ptr<search::FrmLocate> window_;
};

// Dispatches what waits for this thread through the modal loop's key
// handling (Enter and Escape as a dialog sees them).
void PumpAsDialog(HWND window);

}  // namespace search_tests
