// Functions a system DLL may or may not export (newer Windows, ntdll's own,
// Wine's), found when the program runs.
#pragma once

#include "platform/win.h"

namespace platform {

// `name` from the already loaded `module`, as a `Function`; nullptr when the
// module or the export is missing.
template <typename Function>
Function ExportOf(const char* module, const char* name) {
  const HMODULE loaded = GetModuleHandleA(module);
  const FARPROC found = loaded ? GetProcAddress(loaded, name) : nullptr;
  // Through a plain function pointer: a direct cast between unrelated
  // function types draws -Wcast-function-type.
  return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(found));
}

}  // namespace platform
