/*
 * Shows the platform's file-open dialog and folder browser, or a replacement installed for tests.
 * Each dialog has a function-local std::function that starts empty. The public calls use it when
 * it is set and the real dialog otherwise. The Scoped objects swap a replacement in and put the
 * previous one back when they end, so nested scopes unwind in reverse order.
 */
#include "platform/common_dialogs.h"

#include <utility>
#include <vector>

#include "platform/com.h"

namespace platform {
namespace {

FileOpenDialog& CurrentFileOpenDialog() {
  static FileOpenDialog dialog;
  return dialog;
}

FolderDialog& CurrentFolderDialog() {
  static FolderDialog dialog;
  return dialog;
}

// "a|b|c|d|" as the platform wants it: "a\0b\0c\0d\0\0".
std::string PlatformFilter(const std::string& filter) {
  std::string result = filter;
  for (char& c : result) {
    if (c == '|') c = '\0';
  }
  // "a|b|" becomes "a\0b\0" and then gets its closing "\0". An empty filter becomes "\0\0".
  if (result.empty() || result.back() != '\0') result += '\0';
  result += '\0';
  return result;
}

std::optional<std::string> RealOpenFileDialog(const OpenFileRequest& request) {
  // Two NULs beyond maxLength, while nMaxFile below stays at maxLength, so the dialog never writes
  // them.
  std::vector<char> buffer(static_cast<size_t>(request.maxLength) + 2, '\0');
  const std::string filter = PlatformFilter(request.filter);
  OPENFILENAMEA dialog{};
  dialog.lStructSize = sizeof(dialog);
  dialog.hwndOwner = request.owner;
  dialog.lpstrFilter = filter.c_str();
  dialog.nFilterIndex = 1;
  dialog.lpstrFile = buffer.data();
  dialog.nMaxFile = request.maxLength;
  dialog.lpstrTitle = request.title.c_str();
  dialog.Flags = request.flags;
  if (!GetOpenFileNameA(&dialog)) return std::nullopt;
  // The text ends where two NULs meet; the buffer has two more than the
  // dialog may fill, so they are always found.
  size_t end = 0;
  while (end + 1 < buffer.size() && !(buffer[end] == '\0' && buffer[end + 1] == '\0')) ++end;
  return std::string(buffer.data(), end);
}

std::optional<std::string> RealBrowseForFolder(const FolderRequest& request) {
  ComScope com;
  BROWSEINFOA browse{};
  browse.hwndOwner = request.owner;
  browse.lpszTitle = request.title.c_str();
  browse.ulFlags = request.flags;
  PIDLIST_ABSOLUTE chosen = SHBrowseForFolderA(&browse);
  if (!chosen) return std::nullopt;
  char path[MAX_PATH] = {};
  const BOOL found = SHGetPathFromIDListA(chosen, path);
  // The item list is freed before the result is checked, so it is released on both paths.
  CoTaskMemFree(chosen);
  if (!found) return std::nullopt;
  // Ensures a terminator even if the path filled the array.
  path[MAX_PATH - 1] = '\0';
  return std::string(path);
}

}  // namespace

std::optional<std::string> ShowOpenFileDialog(const OpenFileRequest& request) {
  // An empty std::function converts to false, so without a test's replacement the real dialog
  // runs.
  if (const FileOpenDialog& dialog = CurrentFileOpenDialog()) return dialog(request);
  return RealOpenFileDialog(request);
}

std::optional<std::string> BrowseForFolder(const FolderRequest& request) {
  if (const FolderDialog& dialog = CurrentFolderDialog()) return dialog(request);
  return RealBrowseForFolder(request);
}

// std::exchange installs the new dialog and keeps the one it replaces for the destructor to
// restore.
ScopedFileOpenDialog::ScopedFileOpenDialog(FileOpenDialog dialog)
    : previous_(std::exchange(CurrentFileOpenDialog(), std::move(dialog))) {}
ScopedFileOpenDialog::~ScopedFileOpenDialog() {
  CurrentFileOpenDialog() = std::move(previous_);
}

ScopedFolderDialog::ScopedFolderDialog(FolderDialog dialog)
    : previous_(std::exchange(CurrentFolderDialog(), std::move(dialog))) {}
ScopedFolderDialog::~ScopedFolderDialog() {
  CurrentFolderDialog() = std::move(previous_);
}

}  // namespace platform
