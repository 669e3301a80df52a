// What secure deletion costs: shredding 100 MB in 1,000 files against
// writing the same amount of random bytes to 1,000 new files, flushed to the
// disk as shredding flushes them. The temp folder's disk decides.
//
//   shred_bench.exe [rounds]   (default 5; medians and the spread of the ratio)
//
// The writing comes first and makes the files the shredding then takes
// apart, so both work on the same disk, folder and sizes. Both draw their
// bytes from the same generator.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench_timing.h"
#include "platform/handles.h"
#include "platform/text.h"
#include "platform/win.h"
#include "primitives/allerase.h"
#include "primitives/secure_erase.h"

namespace {

constexpr int kFiles = 1000;
constexpr DWORD kFileSize = 100 * 1000;  // 100 MB in all

bool WriteNewFiles(const std::wstring& folder) {
  std::vector<unsigned char> bytes(kFileSize);
  for (int i = 0; i < kFiles; ++i) {
    const std::wstring path = folder + L"\\f" + std::to_wstring(i) + L".bin";
    platform::FileHandle file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                          FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file || !allerase::FillRandom(bytes.data(), bytes.size())) return false;
    DWORD written = 0;
    if (!WriteFile(file.Get(), bytes.data(), kFileSize, &written, nullptr) ||
        written != kFileSize || !FlushFileBuffers(file.Get())) {
      return false;
    }
  }
  return true;
}

int CountFiles(const std::wstring& folder) {
  int count = 0;
  WIN32_FIND_DATAW data;
  platform::FindHandle find(FindFirstFileW((folder + L"\\*").c_str(), &data));
  if (!find) return 0;
  do {
    if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) ++count;
  } while (FindNextFileW(find.Get(), &data));
  return count;
}

struct Round {
  double write = 0;
  double shred = 0;
};

// One round: the files written, then shredded; false when the shredding
// left a file or counted bytes that were not there.
bool RunRound(const std::wstring& folder, Round& round) {
  double start = bench::Seconds();
  if (!WriteNewFiles(folder)) {
    std::fprintf(stderr, "writing failed\n");
    return false;
  }
  round.write = bench::Seconds() - start;
  start = bench::Seconds();
  double bytes = 0;
  {
    const allerase::SecureDeletionScope secure(true);
    bytes = allerase::DeleteAllFilesInTree(platform::Narrow(folder));
  }
  round.shred = bench::Seconds() - start;
  const int left = CountFiles(folder);
  if (left != 0 || bytes != static_cast<double>(kFiles) * kFileSize) {
    std::fprintf(stderr, "%d files left, %.0f bytes counted\n", left, bytes);
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  const std::wstring folder = std::wstring(temp) + L"murvane-shred-bench-" +
                              std::to_wstring(GetCurrentProcessId());
  if (!CreateDirectoryW(folder.c_str(), nullptr)) {
    std::fprintf(stderr, "cannot make %s\n", platform::Narrow(folder).c_str());
    return 2;
  }
  const double mb = static_cast<double>(kFiles) * kFileSize / 1e6;
  std::printf("%d files of %lu bytes (%.0f MB), data flushed to the disk, %d rounds\n", kFiles,
              static_cast<unsigned long>(kFileSize), mb, rounds);
  std::vector<double> writes, shreds, ratios;
  for (int i = 0; i < rounds; ++i) {
    Round round;
    if (!RunRound(folder, round)) {
      RemoveDirectoryW(folder.c_str());
      return 1;
    }
    writes.push_back(round.write);
    shreds.push_back(round.shred);
    ratios.push_back(round.shred / round.write);
    std::printf("round %d: writing %.2f s, shredding %.2f s, %.2f\n", i + 1, round.write,
                round.shred, ratios.back());
    std::fflush(stdout);
  }
  RemoveDirectoryW(folder.c_str());
  const double write = bench::Median(writes);
  const double shred = bench::Median(shreds);
  std::printf("%-34s %8.2f s  %7.1f MB/s\n", "writing them as new files", write, mb / write);
  std::printf("%-34s %8.2f s  %7.1f MB/s\n", "shredding them (securely=1)", shred, mb / shred);
  std::printf("shredding / writing: median %.2f, from %.2f to %.2f\n", bench::Median(ratios),
              *std::min_element(ratios.begin(), ratios.end()),
              *std::max_element(ratios.begin(), ratios.end()));
  return 0;
}
