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
  cli::Context context{platform::ExecutableFolder(), std::cout, std::cerr};
  try {
    return cli::Run(context, arguments);
  } catch (...) {
    // Nothing below throws on purpose; whatever still does (out of memory)
    // ends with a failure code a script can see, not an abort.
    std::cerr << "murvane-cli: an unexpected error ended the program\n";
    return cli::kExitFailed;
  }
}
