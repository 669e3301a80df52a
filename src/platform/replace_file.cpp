/*
 * Rewrites a file by writing the bytes into a sibling named path plus ".new", flushing it, and
 * renaming it over the target with MoveFileExW. Any failure deletes the sibling and returns the
 * error code, and ErrorText turns such a code into the system's message.
 */
#include "platform/replace_file.h"

#include "platform/handles.h"
#include "platform/text.h"

namespace platform {
namespace {

DWORD WriteAll(HANDLE file, std::string_view bytes) {
  while (!bytes.empty()) {
    // Each write is capped at 1 MiB so the count fits a DWORD; 2.5 MiB goes out as 1, 1 and 0.5
    // MiB when each write completes.
    const DWORD chunk = bytes.size() > (1u << 20) ? (1u << 20) : static_cast<DWORD>(bytes.size());
    DWORD written = 0;
    if (!WriteFile(file, bytes.data(), chunk, &written, nullptr)) return GetLastError();
    // A successful write of zero bytes would loop forever, so it counts as a fault.
    if (written == 0) return ERROR_WRITE_FAULT;
    bytes.remove_prefix(written);
  }
  return FlushFileBuffers(file) ? ERROR_SUCCESS : GetLastError();
}

}  // namespace

DWORD ReplaceFileContents(const std::string& path, std::string_view bytes) {
  const std::wstring target = Widen(path);
  if (target.empty()) return ERROR_INVALID_NAME;
  const std::wstring fresh = target + L".new";
  DWORD error = ERROR_SUCCESS;
  {
    FileHandle file(CreateFileW(fresh.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return GetLastError();
    error = WriteAll(file.Get(), bytes);
  }
  if (error == ERROR_SUCCESS && !MoveFileExW(fresh.c_str(), target.c_str(),
                                             MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    error = GetLastError();
  }
  if (error != ERROR_SUCCESS) DeleteFileW(fresh.c_str());
  return error;
}

std::string ErrorText(DWORD error) {
  char* text = nullptr;
  const DWORD length = FormatMessageA(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error, 0, reinterpret_cast<char*>(&text), 0, nullptr);
  std::string result = length && text ? std::string(text, length) : std::string();
  if (text) LocalFree(text);
  while (!result.empty() &&
         (result.back() == '\n' || result.back() == '\r' || result.back() == ' ')) {
    result.pop_back();
  }
  return result.empty() ? "Error " + std::to_string(error) + "." : result;
}

}  // namespace platform
