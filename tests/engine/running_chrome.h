// A stand-in for Chrome: the test helper idle_window.exe, copied as
// chrome.exe into a folder of the test's and started; ended with the object.
#pragma once

#include <string>

#include "platform/process.h"
#include "platform/win.h"
#include "support/scratch.h"

namespace track_tests {

class RunningChrome {
 public:
  explicit RunningChrome(const std::string& folder) {
    const std::string exe = folder + "\\chrome.exe";
    testing_support::MakeFolders(folder);
    CopyFileA((platform::ExecutableFolder() + "\\idle_window.exe").c_str(), exe.c_str(), FALSE);
    STARTUPINFOA startup{};
    startup.cb = sizeof(startup);
    std::string commandLine = "\"" + exe + "\"";
    if (CreateProcessA(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                       nullptr, &startup, &info_)) {
      WaitForInputIdle(info_.hProcess, 5000);
    }
  }
  ~RunningChrome() {
    if (!info_.hProcess) return;
    TerminateProcess(info_.hProcess, 0);
    WaitForSingleObject(info_.hProcess, 5000);
    CloseHandle(info_.hProcess);
    CloseHandle(info_.hThread);
  }
  RunningChrome(const RunningChrome&) = delete;
  RunningChrome& operator=(const RunningChrome&) = delete;
  bool started() const { return info_.hProcess != nullptr; }

 private:
  PROCESS_INFORMATION info_{};
};

}  // namespace track_tests
