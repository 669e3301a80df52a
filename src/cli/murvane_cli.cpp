// murvane-cli.exe: the console face of Murvane, working on the data files
// beside the executable. The verbs live in cli/verbs.h; this only hands them
// the command line and the program folder.
#include <iostream>
#include <string>
#include <vector>

#include "cli/verbs.h"
#include "platform/process.h"

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  // Names go out as the program holds them, in the ANSI code page (UTF-8
  // under the manifest); the console must read them in the same one.
  platform::MatchConsoleToCodePage();
  cli::Context context{platform::ExecutableFolder(), std::cout, std::cerr};
  if (context.programFolder.empty()) {
    std::cerr << "murvane-cli: cannot find the program folder, or this system cannot spell its "
                 "name; move Murvane to a folder whose name uses only letters of this system's "
                 "language\n";
    return cli::kExitFailed;
  }
  try {
    return cli::Run(context, arguments);
  } catch (...) {
    // Nothing below throws on purpose; whatever still does (out of memory)
    // ends with a failure code a script can see, not an abort.
    std::cerr << "murvane-cli: an unexpected error ended the program\n";
    return cli::kExitFailed;
  }
}
