// Times one erasure operation on a tree that scripts/bench.sh has built and
// synced from outside, so that what is timed is the operation on files that
// are on the disk, not in a cache the building process just filled.
//
//   erase_bench.exe <operation> <folder>
//
// Operations: all, named, ext (DeleteAllFilesInTree, DeleteNamedFilesInTree
// for "index.dat", DeleteFilesByExtInTree for "tmp"), the same with
// "-preview" (the preview of that operation, items counted and dropped), and
// del ("cmd /c del /s /q" on the folder, cmd's start included), and
// probe-<kind>: one kind of per-file request on every file of the folder
// (request_probe.h), for a profile; "probe-list" is the bare listing.
// Prints one line: seconds, preview items reported, peak working set in MiB.
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/handles.h"
#include "platform/text.h"
#include "platform/win.h"
#include "primitives/allerase.h"
#include "request_probe.h"

// After windows.h, which it needs.
#include <psapi.h>

namespace {

class CountingSink : public allerase::EraseSink {
 public:
  void OnItem(const allerase::ErasedItem&) override { ++items; }
  long items = 0;
};

double Seconds() {
  LARGE_INTEGER frequency;
  LARGE_INTEGER now;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&now);
  return static_cast<double>(now.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// Runs a command line with its output discarded and waits for it.
bool RunQuietly(std::wstring commandLine) {
  SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
  platform::FileHandle nul(CreateFileW(L"NUL", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                       &inherit, OPEN_EXISTING, 0, nullptr));
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = nul.Get();
  startup.hStdOutput = nul.Get();
  startup.hStdError = nul.Get();
  PROCESS_INFORMATION process = {};
  if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW,
                      nullptr, nullptr, &startup, &process)) {
    return false;
  }
  WaitForSingleObject(process.hProcess, INFINITE);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return true;
}

bool Run(const std::string& operation, const std::string& folder) {
  if (operation == "all") {
    allerase::DeleteAllFilesInTree(folder);
  } else if (operation == "named") {
    allerase::DeleteNamedFilesInTree(folder, "index.dat");
  } else if (operation == "ext") {
    allerase::DeleteFilesByExtInTree(folder, "tmp");
  } else if (operation.starts_with("probe-")) {
    return bench::Probe(operation.substr(6), L"\\\\?\\" + platform::Widen(folder)) >= 0;
  } else if (operation == "del") {
    return RunQuietly(L"cmd.exe /c del /s /q \"" + platform::Widen(folder) + L"\\*\"");
  } else {
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr,
                 "usage: erase_bench.exe <all|named|ext>[-preview]|del|probe-<kind> <folder>\n");
    return 2;
  }
  std::string operation = argv[1];
  const std::string folder = argv[2];
  constexpr std::string_view kPreview = "-preview";
  const bool preview = operation.ends_with(kPreview);
  if (preview) operation.resize(operation.size() - kPreview.size());

  CountingSink sink;
  const double start = Seconds();
  bool ran;
  if (preview) {
    allerase::PreviewScope scope(sink);
    ran = Run(operation, folder);
  } else {
    ran = Run(operation, folder);
  }
  const double seconds = Seconds() - start;
  if (!ran) {
    std::fprintf(stderr, "erase_bench: cannot run %s\n", argv[1]);
    return 2;
  }
  PROCESS_MEMORY_COUNTERS memory = {};
  memory.cb = sizeof memory;
  K32GetProcessMemoryInfo(GetCurrentProcess(), &memory, sizeof memory);
  std::printf("%.4f %ld %.1f\n", seconds, sink.items,
              static_cast<double>(memory.PeakWorkingSetSize) / 1048576.0);
  return 0;
}
