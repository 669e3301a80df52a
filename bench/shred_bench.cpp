// What secure deletion costs: shredding 100 MB in 1,000 files against
// writing the same amount of random bytes to 1,000 new files, flushed to the
// disk as shredding flushes them. One run; the temp folder's disk decides.
//
//   shred_bench.exe
//
// The writing comes first and makes the files the shredding then takes
// apart, so both work on the same disk, folder and sizes. Both draw their
// bytes from the same generator.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/handles.h"
#include "platform/text.h"
#include "platform/win.h"
#include "primitives/allerase.h"
#include "primitives/secure_erase.h"

namespace {

constexpr int kFiles = 1000;
constexpr DWORD kFileSize = 100 * 1000;  // 100 MB in all

double Seconds() {
  static LARGE_INTEGER frequency = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return f;
  }();
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  return static_cast<double>(now.QuadPart) / static_cast<double>(frequency.QuadPart);
}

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

}  // namespace

int main() {
  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  const std::wstring folder = std::wstring(temp) + L"murvane-shred-bench-" +
                              std::to_wstring(GetCurrentProcessId());
  if (!CreateDirectoryW(folder.c_str(), nullptr)) {
    std::fprintf(stderr, "cannot make %s\n", platform::Narrow(folder).c_str());
    return 2;
  }
  const double mb = static_cast<double>(kFiles) * kFileSize / 1e6;

  double start = Seconds();
  if (!WriteNewFiles(folder)) {
    std::fprintf(stderr, "writing failed\n");
    return 2;
  }
  const double write = Seconds() - start;

  start = Seconds();
  double bytes = 0;
  {
    const allerase::SecureDeletionScope secure(true);
    bytes = allerase::DeleteAllFilesInTree(platform::Narrow(folder));
  }
  const double shred = Seconds() - start;
  const int left = CountFiles(folder);
  RemoveDirectoryW(folder.c_str());

  std::printf("%d files of %lu bytes (%.0f MB), data flushed to the disk\n", kFiles,
              static_cast<unsigned long>(kFileSize), mb);
  std::printf("%-34s %8.2f s  %7.1f MB/s\n", "writing them as new files", write, mb / write);
  std::printf("%-34s %8.2f s  %7.1f MB/s\n", "shredding them (securely=1)", shred, mb / shred);
  std::printf("shredding / writing: %.2f\n", shred / write);
  if (left != 0 || bytes != mb * 1e6) {
    std::fprintf(stderr, "%d files left, %.0f bytes counted\n", left, bytes);
    return 1;
  }
  return 0;
}
