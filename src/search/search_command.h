// The console program's "search" verb: Search and Erase for scripts.
//
//   search FOLDER PATTERNS [--no-subfolders] [--erase [--permanent]]
//
// Prints the result lines and the summary as the window shows them (the
// summary's line break as the console's), then, with --erase, moves every
// listed file to the recycle bin, or with --permanent deletes it, through the
// same operations as the window. Exit codes: 0 the search ran (and every
// listed file was erased, when asked); 1 some listed files could not be
// erased; 2 bad arguments or a folder that does not exist, with a message on
// the error stream.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace search {

inline constexpr const char* kSearchUsage =
    "usage: murvane-cli search FOLDER PATTERNS [--no-subfolders] [--erase [--permanent]]";

// `args` are the words after "search".
int RunSearchCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// The verb's help text.
std::string SearchHelp();

}  // namespace search
