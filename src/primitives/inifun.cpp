#include "primitives/inifun.h"

#include <algorithm>

#include "platform/handles.h"
#include "platform/path_lock.h"
#include "platform/text.h"
#include "platform/win.h"

namespace Inifun {
namespace {

constexpr DWORD kValueBuffer = 128;
constexpr DWORD kSectionBuffer = 32767;
// Long enough for a slow disk and a large file; a writer that holds the lock
// longer is stuck, and the write goes ahead (it still replaces the file whole).
constexpr unsigned long kLockWaitMs = 30000;
// A reader of the file (another program's profile call, a virus scanner) may
// hold it open for a moment and make the replacement fail.
constexpr int kReplaceAttempts = 20;
constexpr DWORD kReplaceRetryMs = 50;

// A name without a folder sends the profile functions to the Windows folder;
// such names are left to them as they are.
bool HasFolder(const std::string& file) {
  return file.find_first_of("\\/:") != std::string::npos;
}

// The whole file, or nullopt when it exists and cannot be read; an empty
// text with `exists` false when it is missing.
std::optional<std::string> ReadWhole(const std::wstring& path, bool& exists) {
  exists = false;
  platform::FileHandle file(CreateFileW(path.c_str(), GENERIC_READ,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                        nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) {
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return std::string();
    return std::nullopt;
  }
  exists = true;
  std::string text;
  char buffer[65536];
  for (;;) {
    DWORD got = 0;
    if (!ReadFile(file.Get(), buffer, sizeof buffer, &got, nullptr)) return std::nullopt;
    if (got == 0) return text;
    text.append(buffer, got);
  }
}

bool WriteWhole(const std::wstring& path, const std::string& bytes) {
  platform::FileHandle file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                        FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return false;
  size_t done = 0;
  while (done < bytes.size()) {
    const DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, 1u << 20));
    DWORD written = 0;
    if (!WriteFile(file.Get(), bytes.data() + done, chunk, &written, nullptr) || written == 0) {
      return false;
    }
    done += written;
  }
  return true;
}

bool FlushToDisk(const std::wstring& path) {
  platform::FileHandle file(CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  return file && FlushFileBuffers(file.Get());
}

bool PutInPlace(const std::wstring& fresh, const std::wstring& target) {
  for (int attempt = 0; attempt < kReplaceAttempts; ++attempt) {
    if (MoveFileExW(fresh.c_str(), target.c_str(),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
      return true;
    }
    const DWORD error = GetLastError();
    if (error != ERROR_SHARING_VIOLATION && error != ERROR_ACCESS_DENIED &&
        error != ERROR_LOCK_VIOLATION) {
      return false;
    }
    Sleep(kReplaceRetryMs);
  }
  return false;
}

// The value travels in a 128-character field: the platform reads it up to
// its first NUL, so a longer value is stored cut to 128 characters.
std::string StoredValue(const std::string& value) {
  return platform::CutAtNul(value).substr(0, kValueBuffer);
}

// The buffer is a run of NUL-terminated lines ended by an empty line; the
// returned length bounds the walk even if the platform left no second NUL.
std::vector<std::string> SplitSection(const std::vector<char>& buffer, DWORD length) {
  std::vector<std::string> lines;
  size_t position = 0;
  const size_t end = length < buffer.size() ? length : buffer.size();
  while (position < end) {
    const char* start = buffer.data() + position;
    const size_t lineLength = strnlen(start, end - position);
    if (lineLength == 0) break;
    lines.emplace_back(start, lineLength);
    position += lineLength + 1;
  }
  return lines;
}

}  // namespace

bool WriteIniValues(const std::string& file, std::span<const IniValue> values) {
  if (values.empty()) return true;
  if (!HasFolder(file)) {
    bool all = true;
    for (const IniValue& v : values) {
      all = WritePrivateProfileStringA(v.section.c_str(), v.key.c_str(),
                                       StoredValue(v.value).c_str(), file.c_str()) &&
            all;
    }
    return all;
  }
  const std::wstring target = platform::Widen(file);
  const std::string copy = file + ".new";
  const std::wstring wideCopy = platform::Widen(copy);
  platform::PathLock lock(file, kLockWaitMs);

  bool exists = false;
  const std::optional<std::string> old = ReadWhole(target, exists);
  // A file that is there but cannot be read is not rebuilt from nothing: that
  // would lose every key it holds.
  if (!old) return false;
  bool ok = exists ? WriteWhole(wideCopy, *old) : (DeleteFileW(wideCopy.c_str()) ||
                                                  GetLastError() == ERROR_FILE_NOT_FOUND);
  for (const IniValue& v : values) {
    if (!ok) break;
    ok = WritePrivateProfileStringA(v.section.c_str(), v.key.c_str(),
                                    StoredValue(v.value).c_str(), copy.c_str());
  }
  // The profile functions may keep the copy in a cache of their own, keyed by
  // its name; this drops it, so the next write starts from the file on disk.
  WritePrivateProfileStringA(nullptr, nullptr, nullptr, copy.c_str());
  ok = ok && FlushToDisk(wideCopy) && PutInPlace(wideCopy, target);
  if (!ok) DeleteFileW(wideCopy.c_str());
  return ok;
}

void WriteIniValue(const std::string& file, const std::string& section, const std::string& key,
                   const std::string& value) {
  const IniValue one[] = {{section, key, value}};
  WriteIniValues(file, one);
}

std::string ReadIniValue(const std::string& file, const std::string& section,
                         const std::string& key) {
  char buffer[kValueBuffer] = {};
  GetPrivateProfileStringA(section.c_str(), key.c_str(), "", buffer, kValueBuffer, file.c_str());
  buffer[kValueBuffer - 1] = '\0';
  return platform::TrimSpaces(platform::CutAtNul(std::string_view(buffer, kValueBuffer)));
}

SectionLines ReadIniSection(const std::string& section, const std::string& file) {
  std::vector<char> buffer(kSectionBuffer, '\0');
  const DWORD length =
      GetPrivateProfileSectionA(section.c_str(), buffer.data(), kSectionBuffer, file.c_str());
  std::vector<std::string> lines = SplitSection(buffer, length);
  if (lines.empty()) return std::nullopt;
  return lines;
}

std::vector<std::string> ReadLongIniSection(const std::string& file, const std::string& section) {
  std::vector<char> buffer(1u << 16, '\0');
  DWORD length = 0;
  for (;;) {
    const DWORD size = static_cast<DWORD>(buffer.size());
    length = GetPrivateProfileSectionA(section.c_str(), buffer.data(), size, file.c_str());
    // A section cut short comes back as the buffer size less two.
    if (length + 2 < size || buffer.size() >= (1u << 26)) break;
    buffer.assign(buffer.size() * 2, '\0');
  }
  return SplitSection(buffer, length);
}

bool WriteIniSection(const std::string& file, const std::string& section,
                     const std::vector<std::string>& lines) {
  std::string block;
  for (const std::string& line : lines) {
    block += platform::CutAtNul(line);
    block += '\0';
  }
  block += '\0';
  return WritePrivateProfileSectionA(section.c_str(), block.c_str(), file.c_str()) != 0;
}

std::string GetWindowsVersion() {
  OSVERSIONINFOA info{};
  info.dwOSVersionInfoSize = sizeof(info);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
  GetVersionExA(&info);
#pragma GCC diagnostic pop
  return std::to_string(info.dwMajorVersion) + "." + std::to_string(info.dwMinorVersion);
}

}  // namespace Inifun
