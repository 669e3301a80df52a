/*
 * Finds other programs' processes by executable name through a Toolhelp process snapshot and asks
 * their windows to close. CloseProcessWindows takes one snapshot and posts WM_CLOSE to the
 * matching processes' top-level windows. It then takes a fresh snapshot every 100 ms, pumping this
 * thread's messages in between, until no process matches or the deadline passes.
 */
#include "platform/processes.h"

#include <set>

#include "platform/pump.h"
#include "platform/text.h"
#include "platform/win.h"

#include <tlhelp32.h>

namespace platform {
namespace {

std::set<DWORD> ProcessIds(const std::vector<std::string>& imageNames) {
  std::set<DWORD> ids;
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return ids;
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof(entry);
  for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry)) {
    const std::string name = Narrow(entry.szExeFile);
    for (const std::string& image : imageNames) {
      if (EqualsNoCase(name, image)) ids.insert(entry.th32ProcessID);
    }
  }
  CloseHandle(snapshot);
  return ids;
}

BOOL CALLBACK CloseWindowOf(HWND window, LPARAM context) {
  const auto* ids = reinterpret_cast<const std::set<DWORD>*>(context);
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  // Only visible windows without an owner get WM_CLOSE, so owned dialogs and hidden helper windows
  // are left alone.
  if (ids->count(process) && IsWindowVisible(window) && !GetWindow(window, GW_OWNER)) {
    PostMessageW(window, WM_CLOSE, 0, 0);
  }
  return TRUE;
}

}  // namespace

bool IsProcessRunning(const std::string& imageName) {
  return !ProcessIds({imageName}).empty();
}

bool CloseProcessWindows(const std::vector<std::string>& imageNames, unsigned timeoutMs) {
  std::set<DWORD> ids = ProcessIds(imageNames);
  if (ids.empty()) return true;
  EnumWindows(CloseWindowOf, reinterpret_cast<LPARAM>(&ids));
  // With timeoutMs 0 the loop never runs, and the final check below decides the result.
  const ULONGLONG end = GetTickCount64() + timeoutMs;
  while (GetTickCount64() < end) {
    DoEvents();
    Sleep(100);
    if (ProcessIds(imageNames).empty()) return true;
  }
  return ProcessIds(imageNames).empty();
}

}  // namespace platform
