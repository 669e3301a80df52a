// How fast Search and Erase lists a big tree, against the platform's own
// "dir /s /b" for the same patterns on the same tree.
//
//   search_bench.exe [rounds]
//
// One tree, built once: 20,000 files of 1 KiB in 200 folders three levels
// deep (2 x 9 x 10), one name in ten ending in .tmp, in a scratch folder under
// the temp folder. A round times, in this order:
//  - FindFiles as the user runs it: the Search and Erase window (loaded, not
//    shown) at the tree's folder, "Find Files" pressed with the search string
//    "*.tmp;*.gid;*.swp;*.chk", until its result list is filled and summed up;
//  - the same search with a view that keeps nothing (the engine alone);
//  - a bare breadth-first FindFirstFileEx walk that only counts names (the
//    floor any search stands on);
//  - cmd /c dir /s /b <tree>\*.tmp, one pattern only (for scale);
//  - cmd /c dir /s /b <tree>\*.tmp <tree>\*.gid <tree>\*.swp <tree>\*.chk,
//    its output read to the end through a pipe: the baseline.
// Each figure is the median of the rounds (default 5); the first round warms
// the file system's caches for everyone and is not counted.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/app_settings.h"
#include "platform/handles.h"
#include "platform/text.h"
#include "platform/win.h"
#include "bench_timing.h"
#include "search/extention_handller.h"
#include "search/find_files.h"
#include "search/frmlocate.h"
#include "search/locate_settings.h"

namespace {

using bench::Median;
using bench::Seconds;
using bench::TimeCommand;

constexpr int kTopFolders = 2;
constexpr int kMiddleFolders = 9;
constexpr int kLeafFolders = 10;
constexpr int kFilesPerFolder = 100;
constexpr int kFolders =
    kTopFolders + kTopFolders * kMiddleFolders + kTopFolders * kMiddleFolders * kLeafFolders;
constexpr int kFiles = kFolders * kFilesPerFolder;
constexpr int kMatches = kFiles / 10;
constexpr DWORD kFileSize = 1024;
static_assert(kFolders == 200 && kFiles == 20000);
constexpr const char* kPatterns = "*.tmp;*.gid;*.swp;*.chk";


void FillFolder(const std::wstring& folder, const std::string& bytes) {
  CreateDirectoryW(folder.c_str(), nullptr);
  for (int i = 0; i < kFilesPerFolder; ++i) {
    const std::wstring name = L"f" + std::to_wstring(i) + (i % 10 == 1 ? L".tmp" : L".dat");
    platform::FileHandle file(CreateFileW((folder + L"\\" + name).c_str(), GENERIC_WRITE, 0,
                                          nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
    DWORD written = 0;
    WriteFile(file.Get(), bytes.data(), kFileSize, &written, nullptr);
  }
}

void BuildTree(const std::wstring& root) {
  const std::string bytes(kFileSize, 'm');
  CreateDirectoryW(root.c_str(), nullptr);
  for (int a = 0; a < kTopFolders; ++a) {
    const std::wstring top = root + L"\\top" + std::to_wstring(a);
    FillFolder(top, bytes);
    for (int b = 0; b < kMiddleFolders; ++b) {
      const std::wstring middle = top + L"\\mid" + std::to_wstring(b);
      FillFolder(middle, bytes);
      for (int c = 0; c < kLeafFolders; ++c) {
        FillFolder(middle + L"\\leaf" + std::to_wstring(c), bytes);
      }
    }
  }
}

void RemoveTree(const std::wstring& folder) {
  WIN32_FIND_DATAW entry;
  HANDLE find = FindFirstFileW((folder + L"\\*").c_str(), &entry);
  if (find != INVALID_HANDLE_VALUE) {
    do {
      const std::wstring name = entry.cFileName;
      if (name == L"." || name == L"..") continue;
      const std::wstring child = folder + L"\\" + name;
      if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        RemoveTree(child);
      } else {
        DeleteFileW(child.c_str());
      }
    } while (FindNextFileW(find, &entry));
    FindClose(find);
  }
  RemoveDirectoryW(folder.c_str());
}

// The engine alone: a view that counts and keeps nothing.
class CountingView : public search::SearchView {
 public:
  size_t results = 0;
  void SetActionCaption(const std::string&) override {}
  bool IncludeSubDirectories() override { return true; }
  void ShowFolder(const std::wstring&) override {}
  void ShowSummary(const std::string&) override {}
  void AddResult(const search::SearchResult&) override { ++results; }
  int TextWidth(const std::string&) override { return 0; }
  void SetHorizontalExtent(int) override {}
  void SelectAll() override {}
  void Pump() override {}
  void Breathe() override {}
  void Stopped() override {}
};

size_t TimeWindow(search::FrmLocate& window, double* seconds) {
  const double start = Seconds();
  SendMessageA(window.Control(search::FrmLocate::Ctl::cmdAction0), BM_CLICK, 0, 0);
  *seconds = Seconds() - start;
  return window.results().size();
}

size_t TimeEngine(const std::string& root, double* seconds) {
  CountingView view;
  search::FileSearch search;
  std::vector<std::wstring> visited;
  const double start = Seconds();
  search.FindFiles(view, root, visited, kPatterns);
  *seconds = Seconds() - start;
  return view.results;
}

size_t TimeBareWalk(const std::wstring& root, double* seconds) {
  const double start = Seconds();
  size_t names = 0;
  std::deque<std::wstring> folders{root + L"\\"};
  while (!folders.empty()) {
    const std::wstring folder = folders.front();
    folders.pop_front();
    WIN32_FIND_DATAW entry;
    HANDLE find = FindFirstFileExW((folder + L"*").c_str(), FindExInfoBasic, &entry,
                                   FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
    if (find == INVALID_HANDLE_VALUE) continue;
    do {
      if (entry.cFileName[0] == L'.' &&
          (entry.cFileName[1] == 0 || (entry.cFileName[1] == L'.' && entry.cFileName[2] == 0))) {
        continue;
      }
      if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        folders.push_back(folder + entry.cFileName + L"\\");
      } else {
        ++names;
      }
    } while (FindNextFileW(find, &entry));
    FindClose(find);
  }
  *seconds = Seconds() - start;
  return names;
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;

  char temp[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, temp);
  std::string root = temp;
  if (!root.empty() && root.back() == '\\') root.pop_back();
  root += "\\murvane-search-bench-" + std::to_string(GetCurrentProcessId());
  const std::wstring wideRoot = platform::Widen(root);

  std::printf("building %d files in %d folders under %s ...\n", kFiles, kFolders, root.c_str());
  BuildTree(wideRoot);

  // The window opens at the tree and takes the default patterns from the
  // program folder's extension list.
  const std::string programFolder = root + "-program";
  CreateDirectoryA(programFolder.c_str(), nullptr);
  ExtentionHandller::WriteDefaultExtensions(programFolder);
  platform::DeleteApplicationSettings(search::kSettingsApplication);
  search::LocateSettings(programFolder).SetStartFolder(root);
  search::LocateArgs args;
  args.programFolder = programFolder;
  search::FrmLocate window(args);
  if (!window.Load(nullptr)) {
    std::fprintf(stderr, "the Search and Erase window could not be created\n");
    return 1;
  }

  // The scratch path has no blanks, so the patterns go unquoted.
  std::string dir = "cmd /c dir /s /b";
  for (const char* pattern : {"*.tmp", "*.gid", "*.swp", "*.chk"}) {
    dir += " " + root + "\\" + pattern;
  }
  const std::string dirOne = "cmd /c dir /s /b " + root + "\\*.tmp";

  struct Measure {
    const char* name;
    std::function<size_t(double*)> run;
    std::vector<double> times;
    size_t found = 0;
  };
  std::vector<Measure> measures = {
      {"FindFiles, window list filled", [&](double* s) { return TimeWindow(window, s); }, {}, 0},
      {"FindFiles, engine alone", [&](double* s) { return TimeEngine(root, s); }, {}, 0},
      {"bare FindFirstFileEx walk", [&](double* s) { return TimeBareWalk(wideRoot, s); }, {}, 0},
      {"cmd /c dir /s /b, *.tmp only", [&](double* s) { return TimeCommand(dirOne, s); }, {}, 0},
      {"cmd /c dir /s /b", [&](double* s) { return TimeCommand(dir, s); }, {}, 0},
  };
  for (int round = 0; round <= rounds; ++round) {
    for (Measure& measure : measures) {
      double seconds = 0;
      measure.found = measure.run(&seconds);
      if (round > 0) measure.times.push_back(seconds);
    }
  }

  const double dirTime = Median(measures.back().times);
  std::printf("\n%d files, %d folders, %d matches; median of %d rounds\n\n", kFiles, kFolders,
              kMatches, rounds);
  std::printf("%-32s %10s %12s %10s %8s\n", "", "ms", "files/s", "found", "x dir");
  for (const Measure& measure : measures) {
    const double seconds = Median(measure.times);
    std::printf("%-32s %10.1f %12.0f %10zu %8.2f\n", measure.name, seconds * 1000,
                seconds > 0 ? kFiles / seconds : 0.0, measure.found,
                dirTime > 0 ? seconds / dirTime : 0.0);
  }

  window.Terminate();
  platform::DeleteApplicationSettings(search::kSettingsApplication);
  RemoveTree(wideRoot);
  RemoveTree(platform::Widen(programFolder));
  const bool correct = measures[0].found == kMatches && measures[1].found == kMatches &&
                       measures[3].found == kMatches && measures[4].found == kMatches;
  if (!correct) std::printf("\nwarning: not every search found the %d matches\n", kMatches);
  return correct ? 0 : 1;
}
