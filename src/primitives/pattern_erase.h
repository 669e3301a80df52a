// Erasing files by name pattern (* and ?) in one folder or a tree, with
// exclusions, for cleaning definitions; and the folders a path with wildcard
// segments stands for.
//
// Built on the same link-safe deletion as every walk: each file goes through
// DeleteSingleFile (its final path must be its folder's followed by its
// name, so a link that resolves elsewhere is neither deleted nor counted; a
// preview reports it and records it gone), no walk enters a reparse point or
// a folder whose final path is not its parent's followed by its name, and a
// folder is removed only with RemoveDirectoryW, which refuses a folder that
// still holds anything, and only when it is not a link itself.
//
// The folder must pass the protected-folder rule: a protected folder (and a
// path that is not a full path, or names a root) erases nothing and comes
// back refused with the reason. The rule judges the request by its kind
// (ErasureOf): a pattern that matches every name ("*", "*.*") or removeSelf
// is wholesale, any other pattern erases by name in the folder or its tree.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "primitives/protected_folders.h"

namespace allerase {

struct PatternExclusion {
  std::string folder;                 // full path
  std::vector<std::string> patterns;  // a file name, or patterns
  bool below = false;                 // also the folders below `folder`
};

struct PatternRequest {
  std::string folder;                 // full path, no wildcards
  std::vector<std::string> patterns;  // file name patterns, any letter case
  bool recurse = false;               // also every folder below
  bool removeSelf = false;            // recurse, then remove the folders left empty
  std::vector<PatternExclusion> exclusions;
};

struct PatternResult {
  double bytes = 0;
  bool refused = false;
  std::string reason;  // why it was refused
};

// The kind of erasure the rule judges the request as: wholesale when a
// pattern matches every name or the folders go too, by name otherwise.
Erasure ErasureOf(const PatternRequest& request);

PatternResult ErasePatterns(const PatternRequest& request);

// Whether `name` matches `pattern` (* any run, ? one character), without
// regard to case; "*.*" matches every name, as the platform's shell reads it.
bool MatchesPattern(std::wstring_view name, std::wstring_view pattern);

// The existing folders a path with * or ? in some segments stands for, each
// wildcard segment matching the folder names of one level. Only real folders
// are taken: a link (a reparse point, or a folder whose final path is not its
// parent's followed by its name) is never matched nor walked through. The
// part before the first wildcard is taken as written. A path without
// wildcards comes back as it is, whether or not it exists. A wildcard in the
// drive or share part matches nothing.
std::vector<std::string> ExpandFolderPattern(const std::string& path);

}  // namespace allerase
