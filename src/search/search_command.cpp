#include "search/search_command.h"

#include <set>

#include "platform/drives.h"
#include "platform/process.h"
#include "platform/text.h"
#include "primitives/allerase.h"
#include "primitives/protected_folders.h"
#include "search/extention_handller.h"
#include "search/find_files.h"

namespace search {
namespace {

constexpr int kSearched = 0;
constexpr int kNotAllErased = 1;
constexpr int kBadArguments = 2;

// The search's view on a console: lines as they are found, the summary at
// the end; nothing to yield to.
class ConsoleView : public SearchView {
 public:
  ConsoleView(std::ostream& out, bool subFolders) : out_(out), subFolders_(subFolders) {}

  const std::vector<SearchResult>& results() const { return results_; }

  void SetActionCaption(const std::string&) override {}
  bool IncludeSubDirectories() override { return subFolders_; }
  void ShowFolder(const std::wstring&) override {}
  void ShowSummary(const std::string& summary) override {
    // The console writes its own line ends.
    for (size_t i = 0; i < summary.size(); ++i) {
      if (summary[i] == '\r' && i + 1 < summary.size() && summary[i + 1] == '\n') continue;
      out_ << summary[i];
    }
    out_ << "\n";
  }
  void AddResult(const SearchResult& result) override {
    out_ << result.line << "\n";
    results_.push_back(result);
  }
  int TextWidth(const std::string&) override { return 0; }
  void SetHorizontalExtent(int) override {}
  void SelectAll() override {}
  void Pump() override {}
  void Breathe() override {}
  void Stopped() override {}

 private:
  std::ostream& out_;
  bool subFolders_;
  std::vector<SearchResult> results_;
};

}  // namespace

int RunSearchCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::vector<std::string> words;
  bool subFolders = true;
  bool erase = false;
  bool permanent = false;
  for (const std::string& arg : args) {
    if (arg == "--no-subfolders") {
      subFolders = false;
    } else if (arg == "--erase") {
      erase = true;
    } else if (arg == "--permanent") {
      permanent = true;
    } else if (arg.rfind("--", 0) == 0) {
      err << "murvane-cli search: unknown option " << arg << "\n" << kSearchUsage << "\n";
      return kBadArguments;
    } else {
      words.push_back(arg);
    }
  }
  if (words.size() != 2 || words[1].empty()) {
    err << "murvane-cli search: a folder and a search string are needed\n" << kSearchUsage << "\n";
    return kBadArguments;
  }
  if (permanent && !erase) {
    err << "murvane-cli search: --permanent goes with --erase\n" << kSearchUsage << "\n";
    return kBadArguments;
  }
  const std::optional<std::string> folder = platform::ExistingFolder(words[0]);
  if (!folder) {
    err << "murvane-cli search: no such folder: " << words[0] << "\n";
    return kBadArguments;
  }

  ConsoleView view(out, subFolders);
  FileSearch search;
  std::vector<std::wstring> visited;
  search.FindFiles(view, *folder, visited, words[1]);
  if (!erase) return kSearched;

  // Each listed file once, by the path the search recorded for it.
  std::set<std::string> done;
  size_t erased = 0;
  size_t left = 0;
  for (const SearchResult& result : view.results()) {
    if (result.path.empty()) {
      ++left;
      err << "not erased (no exact name in this code page): " << result.line << "\n";
      continue;
    }
    if (!done.insert(platform::ToLowerAscii(result.path)).second) continue;
    // The protected-path rule holds for every file, wherever the search
    // started: a system file it lists stays, and says why.
    if (const std::optional<std::string> reason = allerase::FileRefusal(result.path)) {
      ++left;
      err << "not erased (" << *reason << "): " << result.path << "\n";
      continue;
    }
    if (permanent) {
      allerase::DeleteSingleFile(result.path);
    } else {
      ExtentionHandller::RecycleFile(result.path);
    }
    if (platform::FileExists(result.path)) {
      ++left;
      err << "not erased: " << result.path << "\n";
    } else {
      ++erased;
    }
  }
  out << erased << (erased == 1 ? " file " : " files ")
      << (permanent ? "deleted" : "moved to the recycle bin") << "\n";
  return left == 0 ? kSearched : kNotAllErased;
}

}  // namespace search
