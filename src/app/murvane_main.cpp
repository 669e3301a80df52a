// murvane.exe: the desktop program.
#include "platform/win.h"

#include <commctrl.h>

#include "mainwindow/frmmaincode.h"
#include "mainwindow/program.h"
#include "mainwindow/startup.h"
#include "platform/process.h"
#include "platform/prompter.h"
#include "platform/pump.h"
#include "platform/text.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR commandLine, int) {
  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);

  mainwindow::Program program;
  program.folder = platform::ExecutableFolder();
  if (program.folder.empty()) {
    // Every data file lives in the program folder; without its exact name
    // the settings would be read from, and written to, some other folder.
    platform::ShowMessage(nullptr,
                          "Murvane cannot find the folder it runs from, or this system cannot "
                          "spell that folder's name. Move Murvane to a folder whose name uses "
                          "only letters of this system's language, and start it again.",
                          "Murvane", MB_OK | MB_ICONSTOP);
    return 1;
  }
  program.commandLine = platform::TrimSpaces(commandLine ? commandLine : "");

  Normal::Started started = Normal::Main(program);
  if (started.main) platform::SetAccelerators(started.main->hwnd(), started.main->accelerators());
  return platform::RunMessageLoop();
}
