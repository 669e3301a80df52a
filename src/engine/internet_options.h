// Internet Explorer's own clearing commands (the Internet Options panel's
// ClearMyTracksByProcess, started through RunDll32) and the keystrokes that
// clear the AutoComplete forms of Internet Explorer 6, which has no command
// for it.
//
// Commands start minimized and are not waited for; one that cannot be
// started is not noticed. The keystrokes go only to the Internet Options
// window their own command opened, and only while it (or a dialog of the
// same process) is the active window: keys sent to whatever window happens
// to be active could type into the user's document. Both go through
// platform::CurrentDesktop(), so tests see them without anything being
// started or typed. In a preview nothing is started; each command is
// reported as an action.
#pragma once

#include "engine/pass_types.h"

namespace engine {

inline constexpr const char* kHistoryCommand = "RunDll32.exe InetCpl.cpl,ClearMyTracksByProcess 1";
inline constexpr const char* kTemporaryFilesCommand =
    "RunDll32.exe InetCpl.cpl,ClearMyTracksByProcess 8 ";
inline constexpr const char* kFormDataCommand =
    "RunDll32.exe InetCpl.cpl,ClearMyTracksByProcess 16";
inline constexpr const char* kPasswordCommand =
    "RunDll32.exe InetCpl.cpl,ClearMyTracksByProcess 32";
inline constexpr const char* kAllTracksCommand =
    "RunDll32.exe InetCpl.cpl,ClearMyTracksByProcess 4351";
// Internet Options on its Content page, for the keystrokes.
inline constexpr const char* kContentPageCommand =
    "rundll32.exe shell32.dll,Control_RunDLL inetcpl.cpl,,3";

// The keys, in order: AutoComplete..., Clear Forms, confirm, close, close.
inline constexpr WORD kFormKeys[] = {'U', 'C', VK_RETURN, VK_ESCAPE, VK_ESCAPE};

// How long the keystrokes wait for the Internet Options window to appear and
// become the active window.
inline constexpr DWORD kDialogWait = 10000;
inline constexpr DWORD kDialogPoll = 100;

// Starts a clearing command minimized, without waiting for it; on a system
// without the commands (PassEnvironment::internetOptionsClearing) nothing is
// started, and a preview says so.
void RunClearingCommand(TrackRun& run, const char* commandLine);

// Opens Internet Options on its Content page and clears the AutoComplete
// forms with the keys above, once its window is the active one.
void ClearFormsByKeystrokes(TrackRun& run);

// Gives the main window the focus back after the commands.
void ActivateMainWindow(TrackRun& run);

// Whether the pass only previews.
bool Previewing(const TrackRun& run);

}  // namespace engine
