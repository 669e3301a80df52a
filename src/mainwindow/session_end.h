// Cleaning when the user's session ends (log off, restart, shut down), with
// the option "Windows Shutdown" (`WindowsShutdown` reads exactly "1").
//
// On the query to end the session the main window tells Windows why it needs
// a moment ("Murvane is cleaning your tracks"), runs one pass that shows no
// message box, and lets the session end. A pass that is already running when
// the query comes (the pass lets messages through) cannot be finished from
// inside itself: the session end is held off, with the same reason, until
// that pass is over, and no second pass starts.
#pragma once

#include <functional>
#include <string>

#include "platform/win.h"

namespace mainwindow {

inline constexpr wchar_t kSessionEndReason[] = L"Murvane is cleaning your tracks";

bool CleansAtSessionEnd(const std::string& programFolder);

// What WM_QUERYENDSESSION answers. `runQuietPass` runs one pass without any
// message box and returns when it is over.
LRESULT QueryEndSession(HWND window, const std::string& programFolder, bool passRunning,
                        const std::function<void()>& runQuietPass);

// Lets the session end again once a pass is over (nothing when none was held).
void ReleaseSessionEnd(HWND window);

}  // namespace mainwindow
