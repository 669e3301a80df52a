#include "platform/reg_name.h"

#include <vector>

#include "platform/exports.h"

namespace platform {
namespace {

// ntdll's query for a key's name; not in the SDK's headers, but exported by
// every Windows since NT and by Wine.
using NtQueryKeyFunction = LONG(NTAPI*)(HANDLE key, int informationClass, void* information,
                                        ULONG length, ULONG* resultLength);
constexpr int kKeyNameInformation = 3;
constexpr LONG kBufferOverflow = static_cast<LONG>(0x80000005);
constexpr LONG kBufferTooSmall = static_cast<LONG>(0xC0000023);

NtQueryKeyFunction QueryKey() {
  static const auto function = ExportOf<NtQueryKeyFunction>("ntdll.dll", "NtQueryKey");
  return function;
}

}  // namespace

std::optional<std::wstring> KeyObjectName(HKEY key) {
  const NtQueryKeyFunction query = QueryKey();
  if (!query || !key) return std::nullopt;
  // The answer is a byte count followed by that many bytes of UTF-16 name.
  std::vector<ULONG> buffer(256);
  for (int attempt = 0; attempt < 3; ++attempt) {
    ULONG needed = 0;
    const ULONG size = static_cast<ULONG>(buffer.size() * sizeof(ULONG));
    const LONG status = query(key, kKeyNameInformation, buffer.data(), size, &needed);
    if (status == kBufferOverflow || status == kBufferTooSmall) {
      buffer.resize(needed / sizeof(ULONG) + 2);
      continue;
    }
    if (status < 0) return std::nullopt;
    const ULONG bytes = buffer[0];
    if (bytes > size - sizeof(ULONG)) return std::nullopt;
    return std::wstring(reinterpret_cast<const wchar_t*>(buffer.data() + 1),
                        bytes / sizeof(wchar_t));
  }
  return std::nullopt;
}

}  // namespace platform
