// Putting a finished file in the place of another in one step, so a reader
// finds either the old content or the new one, never a mix and never none.
// Paths are 8-bit ANSI text.
#pragma once

#include <string>

namespace platform {

// Moves `from` onto `to`, replacing it, written through to the disk. Whether
// it happened; on false both files are as they were.
bool MoveReplacing(const std::string& from, const std::string& to);

}  // namespace platform
