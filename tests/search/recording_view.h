// A search view for tests: keeps every result, the summary and the captions,
// and can press Stop after a given number of yields.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "search/find_files.h"

namespace search_tests {

class RecordingView : public search::SearchView {
 public:
  bool subFolders = true;
  std::vector<search::SearchResult> results;
  std::vector<std::string> captions;
  std::string summary;
  int extent = -1;
  bool selectedAll = false;
  bool stopped = false;
  int yields = 0;
  // Runs at every yield, with the number of yields so far.
  std::function<void(int)> onYield;

  std::vector<std::string> Lines() const;
  std::vector<std::string> SortedLines() const;

  void SetActionCaption(const std::string& caption) override { captions.push_back(caption); }
  bool IncludeSubDirectories() override { return subFolders; }
  void ShowFolder(const std::wstring&) override {}
  void ShowSummary(const std::string& text) override { summary = text; }
  void AddResult(const search::SearchResult& result) override { results.push_back(result); }
  int TextWidth(const std::string& text) override { return static_cast<int>(text.size()); }
  void SetHorizontalExtent(int width) override { extent = width; }
  void SelectAll() override { selectedAll = true; }
  void Pump() override {
    ++yields;
    if (onYield) onYield(yields);
  }
  void Breathe() override {}
  void Stopped() override { stopped = true; }
};

}  // namespace search_tests
