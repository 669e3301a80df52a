/*
 * Finds the definition files of a program folder, reads each one up to a size cap and parses it.
 * Across files, only the first entry of each name is kept, so the order that DefinitionFiles
 * returns decides which duplicate wins.
 */
#include "definitions/loader.h"

#include <algorithm>
#include <unordered_set>

#include "definitions/parser.h"
#include "platform/handles.h"
#include "platform/text.h"
#include "platform/win.h"

namespace definitions {

std::string ReadFileBytes(const std::string& path, size_t limit) {
  // Shared read and write access lets a file still be read while another program has it open.
  platform::FileHandle file(CreateFileW(platform::Widen(path).c_str(), GENERIC_READ,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                        FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
  if (!file) return {};
  LARGE_INTEGER size{};
  // An empty file, or one whose size cannot be read, gives the same empty text as a missing file.
  if (!GetFileSizeEx(file.Get(), &size) || size.QuadPart <= 0) return {};
  std::string bytes(std::min<size_t>(static_cast<size_t>(size.QuadPart), limit), '\0');
  size_t got = 0;
  while (got < bytes.size()) {
    DWORD read = 0;
    // ReadFile takes a DWORD count, so reads go in pieces of at most 16 MiB. A 100 MiB file is cut
    // to 64 MiB and read in four pieces. A failed or empty read stops the loop and keeps what has
    // already arrived.
    const DWORD want = static_cast<DWORD>(std::min<size_t>(bytes.size() - got, 1u << 24));
    if (!ReadFile(file.Get(), bytes.data() + got, want, &read, nullptr) || read == 0) break;
    got += read;
  }
  bytes.resize(got);
  return bytes;
}

std::vector<std::string> DefinitionFiles(const std::string& programFolder) {
  std::vector<std::string> files;
  const std::wstring apps = platform::Widen(programFolder + kAppsFolder);
  WIN32_FIND_DATAW data;
  platform::FindHandle find(FindFirstFileW((apps + L"\\*.ini").c_str(), &data));
  std::vector<std::wstring> names;
  if (find) {
    do {
      if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.push_back(data.cFileName);
    } while (FindNextFileW(find.Get(), &data));
  }
  // Sorts in ordinal, case-insensitive order, which is the same on every system locale.
  std::sort(names.begin(), names.end(), [](const std::wstring& a, const std::wstring& b) {
    return CompareStringOrdinal(a.c_str(), -1, b.c_str(), -1, TRUE) == CSTR_LESS_THAN;
  });
  for (const std::wstring& name : names) {
    files.push_back(programFolder + kAppsFolder + "\\" + platform::Narrow(name));
  }
  const std::string community = programFolder + kCommunityFile;
  if (GetFileAttributesW(platform::Widen(community).c_str()) != INVALID_FILE_ATTRIBUTES) {
    files.push_back(community);
  }
  return files;
}

std::vector<Entry> LoadDefinitions(const std::string& programFolder) {
  std::vector<Entry> entries;
  std::unordered_set<std::string> names;
  for (const std::string& file : DefinitionFiles(programFolder)) {
    try {
      for (Entry& entry : ParseDefinitions(ReadFileBytes(file), file)) {
        if (names.insert(NameKey(entry.name)).second) entries.push_back(std::move(entry));
      }
    } catch (...) {
      // Out of memory on a hostile file: what it added so far stays.
    }
  }
  return entries;
}

}  // namespace definitions
