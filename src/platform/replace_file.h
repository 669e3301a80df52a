// Rewriting a whole file so that it is never left half written: the new
// content goes into a file beside it, is flushed to the disk, and then takes
// the old file's place in one step. When anything fails (a full disk, a
// read-only or locked file, a folder that cannot be written) the old file is
// as it was, the file beside it is gone, and the platform's error code comes
// back. Paths are 8-bit ANSI text; the bytes are written as they are.
#pragma once

#include <string>
#include <string_view>

#include "platform/win.h"

namespace platform {

// ERROR_SUCCESS, or the error that stopped the write.
DWORD ReplaceFileContents(const std::string& path, std::string_view bytes);

// The platform's description of an error code, without the line break it
// ends with ("Access is denied."); the number alone when it has none.
std::string ErrorText(DWORD error);

}  // namespace platform
