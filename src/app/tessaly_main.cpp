// Tessaly.exe: the File Shredder, a program of its own beside murvane.exe.
// Paths on its command line are listed at start (Explorer's "Send to", or
// files dropped on its icon).
#include "platform/win.h"

#include <commctrl.h>
#include <shellapi.h>

#include <utility>

#include "platform/process.h"
#include "platform/pump.h"
#include "platform/text.h"
#include "shredder/frmshredder.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int show) {
  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);

  shredder::ShredderArgs args;
  args.programFolder = platform::ExecutableFolder();
  args.quitOnClose = true;
  int count = 0;
  if (LPWSTR* words = CommandLineToArgvW(GetCommandLineW(), &count)) {
    for (int i = 1; i < count; ++i) args.paths.push_back(platform::Narrow(words[i]));
    LocalFree(words);
  }
  shredder::FrmShredder window(std::move(args));
  if (!window.Load()) return 1;
  window.Show(show);
  return platform::RunMessageLoop();
}
