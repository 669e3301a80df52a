// Finding a browser's database files in its profile folders, the way the
// erasing walks find files to delete: exact names, every folder below, never
// through a link, never in a protected folder.
#pragma once

#include <string>
#include <vector>

namespace browserdb {

// Full paths (ANSI) of the files called `fileName` (compared with its case)
// in `folder` and every folder below it, in walk order.
std::vector<std::string> FindNamedFiles(const std::string& folder, const std::string& fileName);

}  // namespace browserdb
