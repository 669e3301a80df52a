// Other programs' processes, by image name ("chrome.exe"): whether one runs,
// and closing its windows as a user would.
#pragma once

#include <string>
#include <vector>

namespace platform {

// Whether a process whose executable file is called `imageName` runs in this
// session, compared without regard to case.
bool IsProcessRunning(const std::string& imageName);

// Asks every top-level window of the processes called `imageName` to close
// (WM_CLOSE, as the title bar's close button does), then waits, letting
// this thread's messages run, until none of them runs or `timeoutMs` passed.
// Whether none runs at the end. Nothing is ever ended by force.
bool CloseProcessWindows(const std::vector<std::string>& imageNames, unsigned timeoutMs);

}  // namespace platform
