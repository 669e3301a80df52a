// murvane-cli.exe: the console face of Murvane, working on the data files
// beside the executable. The verbs live in cli/verbs.h; this only hands them
// the command line, the program folder and the two output streams.
#include <ostream>
#include <string>
#include <vector>

#include "cli/verbs.h"
#include "platform/console_out.h"
#include "platform/process.h"

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  // Names go out as the program holds them, in the ANSI code page (UTF-8
  // under the manifest); the console must read them in the same one.
  platform::MatchConsoleToCodePage();
  // Block writes into files, pipes and NUL, a write per line into a console
  // window; errors a line at a time, after the output before them.
  platform::ConsoleOutputBuffer outBuffer(GetStdHandle(STD_OUTPUT_HANDLE));
  platform::ConsoleOutputBuffer errBuffer(GetStdHandle(STD_ERROR_HANDLE), true, &outBuffer);
  std::ostream out(&outBuffer);
  std::ostream err(&errBuffer);
  cli::Context context{platform::ExecutableFolder(), out, err};
  if (context.programFolder.empty()) {
    err << "murvane-cli: cannot find the program folder, or this system cannot spell its "
           "name; move Murvane to a folder whose name uses only letters of this system's "
           "language\n";
    return cli::kExitFailed;
  }
  try {
    return cli::Run(context, arguments);
  } catch (...) {
    // Nothing below throws on purpose; whatever still does (out of memory)
    // ends with a failure code a script can see, not an abort.
    err << "murvane-cli: an unexpected error ended the program\n";
    return cli::kExitFailed;
  }
}
