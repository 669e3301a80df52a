// The seam through which the program acts on other programs: starting a
// command line, finding the dialog window a started program opened, and
// pressing keys in it.
//
// Track code asks CurrentDesktop(); tests install their own Desktop with
// ScopedDesktop and see what would have been started and typed, so no test
// starts a program or types into a window. The methods here do one thing
// each and decide nothing; what may be typed where is the caller's rule,
// except that PressKey never types into a window of another process than the
// one it is given.
#pragma once

#include <string>

#include "platform/win.h"

namespace platform {

class Desktop {
 public:
  virtual ~Desktop() = default;

  // Starts `commandLine` without waiting for it; `showCommand` is an SW_*
  // value. The new process's id, or 0 when it could not be started.
  virtual DWORD Start(const std::string& commandLine, int showCommand);

  // A top-level dialog window (class "#32770") of the process, or nullptr.
  virtual HWND FindDialog(DWORD processId);

  // The window the user is working in now (the foreground window), or nullptr.
  virtual HWND ActiveWindow();

  // Presses and releases one key, only when the active window belongs to
  // `processId`, and returns once that window's thread has had time to deal
  // with it. False, with nothing typed, when the active window is another's.
  virtual bool PressKey(DWORD processId, WORD virtualKey);

  // Brings `window` to the foreground.
  virtual void Activate(HWND window);

  // Waits about `milliseconds` while this thread keeps handling its messages.
  virtual void Pause(DWORD milliseconds);
};

Desktop& CurrentDesktop();

// Whether Internet Explorer's Internet Options panel can clear tracks here
// (InetCpl.cpl's ClearMyTracksByProcess). Wine reports an Internet Explorer
// but its panel lacks the function: started, it crashes into the debugger,
// whose error window then waits on the user's desktop.
bool HasInternetOptionsClearing();

// Replaces the desktop for as long as the object lives (tests).
class ScopedDesktop {
 public:
  explicit ScopedDesktop(Desktop& desktop);
  ~ScopedDesktop();
  ScopedDesktop(const ScopedDesktop&) = delete;
  ScopedDesktop& operator=(const ScopedDesktop&) = delete;

 private:
  Desktop* previous_;
};

}  // namespace platform
