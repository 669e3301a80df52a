/*
 * Turns the collected results into their display lines, either in arrival order or sorted so they
 * can be compared regardless of the order folders were visited.
 */
#include "recording_view.h"

#include <algorithm>

namespace search_tests {

std::vector<std::string> RecordingView::Lines() const {
  std::vector<std::string> lines;
  for (const search::SearchResult& result : results) lines.push_back(result.line);
  return lines;
}

std::vector<std::string> RecordingView::SortedLines() const {
  std::vector<std::string> lines = Lines();
  std::sort(lines.begin(), lines.end());
  return lines;
}

}  // namespace search_tests
