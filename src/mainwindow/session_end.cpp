#include "mainwindow/session_end.h"

#include "catalogue/catalogue.h"
#include "primitives/inifun.h"

namespace mainwindow {

bool CleansAtSessionEnd(const std::string& programFolder) {
  namespace opt = catalogue::options;
  return catalogue::IsExactOne(Inifun::ReadIniValue(catalogue::SettingsFile(programFolder),
                                                    opt::kSection, opt::kWindowsShutdown));
}

LRESULT QueryEndSession(HWND window, const std::string& programFolder, bool passRunning,
                        const std::function<void()>& runQuietPass) {
  if (!CleansAtSessionEnd(programFolder)) return TRUE;
  ShutdownBlockReasonCreate(window, kSessionEndReason);
  if (passRunning) {
    // The running pass lies below this message on the stack; it ends (and
    // releases the session) once this answer lets it go on.
    return FALSE;
  }
  try {
    runQuietPass();
  } catch (...) {
    // The session ends whatever became of the pass.
  }
  ShutdownBlockReasonDestroy(window);
  return TRUE;
}

void ReleaseSessionEnd(HWND window) {
  if (window) ShutdownBlockReasonDestroy(window);
}

}  // namespace mainwindow
