#include "primitives/final_path.h"

#include <winternl.h>

#include <algorithm>
#include <vector>

#include "platform/handles.h"

namespace allerase::walk {
namespace {

constexpr std::wstring_view kLongPrefix = L"\\\\?\\";

}  // namespace

std::wstring FinalPath(HANDLE handle) {
  std::wstring path;
  FinalPathInto(handle, path);
  return path;
}

void FinalPathInto(HANDLE handle, std::wstring& path) {
  path.resize(std::max<size_t>(path.capacity(), MAX_PATH));
  for (;;) {
    const DWORD length =
        GetFinalPathNameByHandleW(handle, path.data(), static_cast<DWORD>(path.size()),
                                  FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    if (length == 0) break;
    if (length < path.size()) {
      path.resize(length);
      return;
    }
    path.resize(length + 1);
  }
  path.clear();
  // Wine answers nothing for a path longer than MAX_PATH, whatever the
  // buffer; the object's own name ("\??\C:\...") says the same thing there.
  // On Windows that name is a device path, which is no answer here.
  std::vector<unsigned char> buffer(sizeof(OBJECT_NAME_INFORMATION) + 65536);
  ULONG got = 0;
  if (NtQueryObject(handle, ObjectNameInformation, buffer.data(), static_cast<ULONG>(buffer.size()),
                    &got) < 0) {
    return;
  }
  const auto* info = reinterpret_cast<const OBJECT_NAME_INFORMATION*>(buffer.data());
  const std::wstring_view name(info->Name.Buffer, info->Name.Length / sizeof(wchar_t));
  constexpr std::wstring_view kObjectPrefix =
      L"\\?"
      L"?\\";  // apart: no trigraph
  if (!name.starts_with(kObjectPrefix)) return;
  path = std::wstring(kLongPrefix) + std::wstring(name.substr(kObjectPrefix.size()));
}

std::wstring FinalFolderPath(const std::wstring& folder) {
  platform::FileHandle handle(CreateFileW(
      folder.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (!handle) return {};
  std::wstring path = FinalPath(handle.Get());
  // A root keeps its backslash ("\\?\C:\"); nothing else has one.
  while (!path.empty() && path.back() == L'\\') path.pop_back();
  return path;
}

bool SamePath(std::wstring_view a, std::wstring_view b) {
  return a.size() == b.size() &&
         CompareStringOrdinal(a.data(), static_cast<int>(a.size()), b.data(),
                              static_cast<int>(b.size()), TRUE) == CSTR_EQUAL;
}

bool IsOutsideDrives(std::wstring_view finalPath) {
  constexpr std::wstring_view kUnix = L"\\\\?\\unix";
  return finalPath.size() >= kUnix.size() && SamePath(finalPath.substr(0, kUnix.size()), kUnix) &&
         (finalPath.size() == kUnix.size() || finalPath[kUnix.size()] == L'\\');
}

}  // namespace allerase::walk
