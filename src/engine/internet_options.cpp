#include "engine/internet_options.h"

#include <string>

#include "platform/desktop.h"
#include "primitives/allerase.h"

namespace engine {

bool Previewing(const TrackRun& run) {
  return run.preview() || allerase::InPreview();
}

void RunClearingCommand(TrackRun& run, const char* commandLine) {
  if (!run.environment().internetOptionsClearing) {
    if (Previewing(run)) {
      allerase::ReportPreviewAction(std::string("Skip ") + commandLine +
                                    ": this system has no Internet Explorer clearing commands");
    }
    return;
  }
  if (Previewing(run)) {
    allerase::ReportPreviewAction(std::string("Run ") + commandLine);
    return;
  }
  platform::CurrentDesktop().Start(commandLine, SW_SHOWMINIMIZED);
}

void ClearFormsByKeystrokes(TrackRun& run) {
  if (Previewing(run)) {
    allerase::ReportPreviewAction(std::string("Run ") + kContentPageCommand +
                                  " and press U, C, Enter, Esc, Esc in its window to clear the "
                                  "AutoComplete forms");
    return;
  }
  platform::Desktop& desktop = platform::CurrentDesktop();
  const DWORD process = desktop.Start(kContentPageCommand, SW_HIDE);
  if (process == 0) return;

  HWND dialog = nullptr;
  for (DWORD waited = 0;; waited += kDialogPoll) {
    dialog = desktop.FindDialog(process);
    if (dialog && desktop.ActiveWindow() == dialog) break;
    if (waited >= kDialogWait) return;  // never there, or never active: type nothing
    desktop.Pause(kDialogPoll);
  }
  // Each key opens or closes a dialog of the same process; once the active
  // window is no longer one of its windows, the rest are not typed.
  for (const WORD key : kFormKeys) {
    if (!desktop.PressKey(process, key)) break;
  }
}

void ActivateMainWindow(TrackRun& run) {
  if (Previewing(run)) return;
  if (run.environment().owner) platform::CurrentDesktop().Activate(run.environment().owner);
}

}  // namespace engine
