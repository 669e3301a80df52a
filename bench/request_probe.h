// Per-file requests timed one kind at a time (request_probe.cpp).
#pragma once

#include <string>

namespace bench {

// Runs one kind of request on every file directly in `folder` (a long-form
// path): "list" (the listing alone), "open" (open as itself, close), "type"
// (and GetFileType), "final" (and GetFinalPathNameByHandleW), "name" (and
// NtQueryObject), "check" (open, type, final path, close: what a preview
// asks), "delete" (the check and a delete through the handle), "deletew"
// (the same, opened with the right to change attributes too), "ntopen",
// "ntname", "ntdelete" (the same opened relative to the folder's handle
// with NtCreateFile). Returns the files met, or -1.
long Probe(const std::string& kind, const std::wstring& folder);

}  // namespace bench
