#include "platform/process.h"

#include <vector>

#include "platform/win.h"

#include <shellapi.h>

#include "platform/pump.h"
#include "platform/text.h"

namespace platform {

KernelHandle StartCommandLine(const std::string& commandLine, int showCommand) {
  STARTUPINFOA startup{};
  startup.cb = sizeof(startup);
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = static_cast<WORD>(showCommand);
  PROCESS_INFORMATION info{};
  // CreateProcessA may write into the command line, so it gets its own copy.
  std::vector<char> mutableLine(commandLine.begin(), commandLine.end());
  mutableLine.push_back('\0');
  if (!CreateProcessA(nullptr, mutableLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &info)) {
    return KernelHandle();
  }
  CloseHandle(info.hThread);
  return KernelHandle(info.hProcess);
}

bool WaitForProcessPumping(HANDLE process) {
  if (!process) return false;
  for (;;) {
    const DWORD result = MsgWaitForMultipleObjects(1, &process, FALSE, INFINITE, QS_ALLINPUT);
    if (result == WAIT_OBJECT_0) return true;
    if (result != WAIT_OBJECT_0 + 1) return false;
    DoEvents();
  }
}

bool ShellOpen(const std::string& target) {
  const HINSTANCE result =
      ShellExecuteA(nullptr, nullptr, target.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
  return reinterpret_cast<INT_PTR>(result) > 32;
}

std::string ExecutableFolder() {
  std::wstring buffer(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length =
        GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length == 0) return {};
    if (length < buffer.size()) {
      buffer.resize(length);
      const size_t slash = buffer.find_last_of(L"\\/");
      if (slash == std::wstring::npos) return {};
      // A folder the code page cannot spell exactly must not be folded onto
      // another one, whose settings file the program would then rewrite.
      return NarrowExactly(std::wstring_view(buffer).substr(0, slash)).value_or("");
    }
    buffer.resize(buffer.size() * 2);
  }
}

std::string WindowsFolder() {
  wchar_t buffer[MAX_PATH + 1] = {};
  const UINT length = GetWindowsDirectoryW(buffer, MAX_PATH);
  if (length == 0 || length > MAX_PATH) return {};
  std::string folder = NarrowExactly(std::wstring_view(buffer, length)).value_or("");
  while (folder.size() > 3 && folder.back() == '\\') folder.pop_back();
  return folder;
}

std::optional<std::string> EnvironmentVariable(const std::string& name) {
  const std::wstring wideName = Widen(name);
  const DWORD needed = GetEnvironmentVariableW(wideName.c_str(), nullptr, 0);
  if (needed == 0) return std::nullopt;
  std::wstring value(needed, L'\0');
  const DWORD length = GetEnvironmentVariableW(wideName.c_str(), value.data(), needed);
  value.resize(length < needed ? length : 0);
  // A value the code page cannot spell exactly (a profile folder in another
  // script, on a system without the UTF-8 code page) is no value: a folder
  // folded onto an ASCII look-alike would be another user's.
  return NarrowExactly(value).value_or("");
}

void MatchConsoleToCodePage() {
  SetConsoleOutputCP(GetACP());
}

bool FileExists(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool FolderExists(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace platform
