// What a community-sized definitions file costs: "murvane-cli list" in a
// program folder without definitions against the same in a folder with a
// generated winapp2.ini of 4,000 entries, in one run; and, in process, the
// loading and detection alone.
//
//   definitions_bench.exe [rounds]
//
// The file has the real one's shape: 3 or 4 file keys per entry (3.5 on
// average) with wildcard folders, one registry key, one Detect key and, for
// every other entry, a DetectFile with a wildcard (1.5 detection keys on
// average). The profile makes 50 entries detected (registry keys of their
// vendors). Each figure is the median of the rounds (default 5), after one
// round that warms the caches and is not counted. Targets: at most 0.5 s
// more with the file, and at most twice the time without it.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "definitions/definition_set.h"
#include "definitions/loader.h"
#include "platform/text.h"
#include "platform/win.h"
#include "bench_timing.h"

namespace {

using bench::Median;
using bench::Seconds;
using bench::TimeCommand;

constexpr int kEntries = 4000;
constexpr int kDetectedEvery = 80;  // 50 detected
constexpr const char* kVendorKey = "Software\\MurvaneBench";

std::string Generated() {
  static const char* kCategories[] = {"3021", "3022", "3023", "3024", "3025", "3026", "3029"};
  std::string text = "; generated for the definitions benchmark\r\n";
  for (int i = 0; i < kEntries; ++i) {
    const std::string vendor = "Vendor" + std::to_string(i);
    text += "[" + vendor + " Application *]\r\n";
    text += "LangSecRef=" + std::string(kCategories[i % 7]) + "\r\n";
    text += "Detect=HKCU\\" + std::string(kVendorKey) + "\\" + vendor + "\r\n";
    if (i % 2) text += "DetectFile=%LocalAppData%\\" + vendor + "*\\App\\app.exe\r\n";
    text += "FileKey1=%LocalAppData%\\" + vendor + "\\User Data\\*\\Cache|*.*|RECURSE\r\n";
    text += "FileKey2=%AppData%\\" + vendor + "\\Logs|*.log;*.tmp\r\n";
    text += "FileKey3=%LocalAppData%\\" + vendor + "\\User Data\\*\\Network|Cookies;Cookies-journal|REMOVESELF\r\n";
    if (i % 2 == 0) text += "FileKey4=%Temp%\\" + vendor + "*|*.tmp\r\n";
    text += "RegKey1=HKCU\\Software\\" + vendor + "\\Recent\r\n\r\n";
  }
  return text;
}

bool WriteBytes(const std::string& path, const std::string& bytes) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  const bool ok = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written,
                            nullptr) && written == bytes.size();
  CloseHandle(file);
  return ok;
}

std::string OwnFolder() {
  char path[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string folder = path;
  return folder.substr(0, folder.find_last_of('\\'));
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  char temp[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, temp);
  const std::string base = std::string(temp) + "murvane-definitions-bench";
  const std::string plain = base + "\\plain";
  const std::string with = base + "\\with";
  CreateDirectoryA(base.c_str(), nullptr);
  CreateDirectoryA(plain.c_str(), nullptr);
  CreateDirectoryA(with.c_str(), nullptr);
  const std::string cli = OwnFolder() + "\\murvane-cli.exe";
  if (!CopyFileA(cli.c_str(), (plain + "\\murvane-cli.exe").c_str(), FALSE) ||
      !CopyFileA(cli.c_str(), (with + "\\murvane-cli.exe").c_str(), FALSE)) {
    std::fprintf(stderr, "cannot copy %s\n", cli.c_str());
    return 1;
  }
  const std::string text = Generated();
  if (!WriteBytes(with + "\\winapp2.ini", text)) return 1;
  for (int i = 0; i < kEntries; i += kDetectedEvery) {
    HKEY key = nullptr;
    const std::string subkey = std::string(kVendorKey) + "\\Vendor" + std::to_string(i);
    if (RegCreateKeyA(HKEY_CURRENT_USER, subkey.c_str(), &key) == ERROR_SUCCESS) RegCloseKey(key);
  }

  std::vector<double> withoutTimes;
  std::vector<double> withTimes;
  std::vector<double> loadTimes;
  std::vector<double> detectTimes;
  size_t withoutLines = 0;
  size_t withLines = 0;
  size_t detected = 0;
  for (int round = 0; round <= rounds; ++round) {
    double seconds = 0;
    withoutLines = TimeCommand("\"" + plain + "\\murvane-cli.exe\" list", &seconds);
    if (round) withoutTimes.push_back(seconds);
    withLines = TimeCommand("\"" + with + "\\murvane-cli.exe\" list", &seconds);
    if (round) withTimes.push_back(seconds);

    double start = Seconds();
    const size_t loaded = definitions::LoadDefinitions(with).size();
    if (round) loadTimes.push_back(Seconds() - start);
    start = Seconds();
    const definitions::DefinitionSet set = definitions::LoadDefinitionSet(with);
    if (round) detectTimes.push_back(Seconds() - start);
    detected = static_cast<size_t>(std::count(set.detected.begin(), set.detected.end(), true));
    if (loaded != static_cast<size_t>(kEntries)) {
      std::fprintf(stderr, "loaded %zu entries, expected %d\n", loaded, kEntries);
      return 1;
    }
  }

  const double without = Median(withoutTimes);
  const double withFile = Median(withTimes);
  std::printf("definitions benchmark: %d entries, %zu bytes, %zu detected; median of %d rounds\n",
              kEntries, text.size(), detected, rounds);
  std::printf("  murvane-cli list without definitions  %7.3f s  (%zu lines)\n", without,
              withoutLines);
  std::printf("  murvane-cli list with winapp2.ini     %7.3f s  (%zu lines)\n", withFile,
              withLines);
  std::printf("  difference                            %7.3f s  (x%.2f)\n", withFile - without,
              without > 0 ? withFile / without : 0.0);
  std::printf("  in process: loading                   %7.3f s\n", Median(loadTimes));
  std::printf("  in process: loading and detecting     %7.3f s\n", Median(detectTimes));
  const bool met = withFile - without <= 0.5 && withFile <= 2 * without;
  std::printf("  target (at most +0.5 s and x2): %s\n", met ? "met" : "NOT met");
  RegDeleteTreeA(HKEY_CURRENT_USER, kVendorKey);
  return 0;
}
