#include "platform/path_lock.h"

#include <cstdint>

#include "platform/text.h"

namespace platform {
namespace {

// A mutex name may not hold a backslash and is at most MAX_PATH long, so the
// path goes into it as a hash of its upper-cased full form.
std::wstring LockName(const std::string& path) {
  std::wstring wide = Widen(path);
  std::wstring full(32768, L'\0');
  const DWORD length =
      GetFullPathNameW(wide.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
  if (length > 0 && length < full.size()) wide.assign(full.c_str(), length);
  UpperCaseInPlace(wide);
  uint64_t hash = 14695981039346656037ull;  // FNV-1a
  for (const wchar_t unit : wide) {
    hash ^= static_cast<uint16_t>(unit);
    hash *= 1099511628211ull;
  }
  std::wstring name = L"Local\\Murvane file lock ";
  for (int shift = 60; shift >= 0; shift -= 4) name += L"0123456789abcdef"[(hash >> shift) & 0xF];
  return name;
}

}  // namespace

PathLock::PathLock(const std::string& path, unsigned long timeoutMs)
    : mutex_(CreateMutexW(nullptr, FALSE, LockName(path).c_str())) {
  if (!mutex_) return;
  const DWORD result = WaitForSingleObject(mutex_.Get(), timeoutMs);
  held_ = result == WAIT_OBJECT_0 || result == WAIT_ABANDONED;
}

PathLock::~PathLock() {
  if (held_) ReleaseMutex(mutex_.Get());
}

}  // namespace platform
