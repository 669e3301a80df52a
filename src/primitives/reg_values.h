// Every value of one registry key, read whole.
//
// Unlike the single-value reads of regfun (at most 255 bytes), the buffers
// here are sized from what the key reports, and grown again for a value that
// grows while it is read, so every value comes through whatever its length.
// Texts are 8-bit ANSI; nothing here throws or shows a message. A key below
// HKEY_LOCAL_MACHINE\SOFTWARE is read in the 64-bit view, or in the 32-bit
// one when it cannot be opened there.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/win.h"

namespace regfun {

struct ValueText {
  std::string name;
  std::string text;  // the data up to its first NUL
  DWORD type = REG_NONE;
};

// The key's values in the registry's enumeration order; nullopt when the key
// cannot be opened for reading.
std::optional<std::vector<ValueText>> ReadValueTexts(HKEY root, const std::string& subkey);

}  // namespace regfun
