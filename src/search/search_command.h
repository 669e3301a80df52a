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

// What "murvane-cli help search" shows below the verb's summary.
inline constexpr const char* kSearchDetails =
    "Options: --no-subfolders searches FOLDER itself only; --erase moves every\n"
    "listed file to the recycle bin; --erase --permanent deletes them instead.\n"
    "\n"
    "PATTERNS are separated by \";\" (\"*.tmp;*.gid\"): *x ends with x, x* begins\n"
    "with x, *x* contains x, and a name without stars is an exact file name;\n"
    "case does not matter. Each match is printed as the window lists it (path,\n"
    "size, date; an exact name as folder and name), then the summary.\n"
    "\n"
    "Exit codes: 0 the search ran (and, with --erase, every listed file is\n"
    "gone); 1 some listed files could not be erased, each named on stderr;\n"
    "2 bad arguments or no such folder.\n";

// `args` are the words after "search".
int RunSearchCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace search
