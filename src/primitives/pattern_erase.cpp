#include "primitives/pattern_erase.h"

#include <optional>

#include "platform/pump.h"
#include "platform/text.h"
#include "platform/win.h"
#include "primitives/allerase.h"
#include "primitives/erase_walk.h"
#include "primitives/final_path.h"
#include "primitives/protected_folders.h"
#include "primitives/walk_listing.h"

namespace allerase {
namespace {

using walk::FinalFolderPath;
using walk::IsFolder;
using walk::IsLink;
using walk::ListFolder;
using walk::SamePath;

struct Exclusion {
  std::wstring folder;  // long form
  std::vector<std::wstring> patterns;
  bool below;
};

bool IsExcluded(const std::vector<Exclusion>& exclusions, const std::wstring& folder,
                const wchar_t* name) {
  for (const Exclusion& exclusion : exclusions) {
    bool inside = SamePath(folder, exclusion.folder);
    if (!inside && exclusion.below && folder.size() > exclusion.folder.size() &&
        folder[exclusion.folder.size()] == L'\\') {
      inside =
          SamePath(std::wstring_view(folder).substr(0, exclusion.folder.size()), exclusion.folder);
    }
    if (!inside) continue;
    for (const std::wstring& pattern : exclusion.patterns) {
      if (MatchesPattern(name, pattern)) return true;
    }
  }
  return false;
}

// One folder of the walk; it stays on the stack after its listing until the
// folders below it are done, so REMOVESELF can remove it once they are.
struct Frame {
  std::wstring path;          // long form
  std::wstring expectedReal;  // empty for the folder the caller named
  bool listed = false;
  bool keeps = false;  // holds something that stays
  size_t parent = 0;   // its parent's place on the walk's stack, which it stays at
};

// Removes a folder the walk has emptied: never a link, never through one,
// and never with anything in it (RemoveDirectoryW refuses then). In a
// preview it is reported (and recorded gone) as a folder of nothing.
bool RemoveEmptiedFolder(const Frame& frame) {
  const DWORD attributes = GetFileAttributesW(frame.path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || !IsFolder(attributes) || IsLink(attributes)) {
    return false;
  }
  const std::wstring real = FinalFolderPath(frame.path);
  if (real.empty() || (!frame.expectedReal.empty() && !SamePath(real, frame.expectedReal))) {
    return false;
  }
  if (InPreview()) {
    DeleteFolderTree(platform::Narrow(walk::DisplayPath(frame.path)));
    return true;
  }
  return RemoveDirectoryW(frame.path.c_str()) != 0;
}

}  // namespace

bool MatchesPattern(std::wstring_view name, std::wstring_view pattern) {
  if (pattern == L"*" || pattern == L"*.*") return true;
  const std::wstring lowerName = walk::LowerName(std::wstring(name));
  const std::wstring lowerPattern = walk::LowerName(std::wstring(pattern));
  // Greedy matching with one point to return to: linear in practice.
  size_t n = 0, p = 0, starP = std::wstring::npos, starN = 0;
  while (n < lowerName.size()) {
    if (p < lowerPattern.size() && (lowerPattern[p] == L'?' || lowerPattern[p] == lowerName[n])) {
      ++n;
      ++p;
    } else if (p < lowerPattern.size() && lowerPattern[p] == L'*') {
      starP = p++;
      starN = n;
    } else if (starP != std::wstring::npos) {
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < lowerPattern.size() && lowerPattern[p] == L'*') ++p;
  return p == lowerPattern.size();
}

Erasure ErasureOf(const PatternRequest& request) {
  if (request.removeSelf) return Erasure::Wholesale;
  for (const std::string& pattern : request.patterns) {
    if (MatchesEveryName(pattern)) return Erasure::Wholesale;
  }
  return request.recurse ? Erasure::NamedInTree : Erasure::NamedInFolder;
}

PatternResult ErasePatterns(const PatternRequest& request) {
  PatternResult result;
  const Erasure erasure = ErasureOf(request);
  const std::optional<std::wstring> top = walk::ResolveFolder(request.folder);
  if (!top) {
    result.refused = true;
    // "C:" (%SystemDrive%) is the drive's root to a user.
    const bool drive = request.folder.size() == 2 && request.folder[1] == ':';
    result.reason = FolderRefusal(drive ? request.folder + "\\" : request.folder, erasure)
                        .value_or("not a folder below a drive or share");
    return result;
  }
  if (std::optional<std::string> reason = walk::Refusal(*top, erasure)) {
    result.refused = true;
    result.reason = std::move(*reason);
    return result;
  }
  const DWORD attributes = GetFileAttributesW(top->c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || !IsFolder(attributes)) return result;

  std::vector<std::wstring> patterns;
  for (const std::string& pattern : request.patterns) patterns.push_back(platform::Widen(pattern));
  std::vector<Exclusion> exclusions;
  for (const PatternExclusion& exclusion : request.exclusions) {
    const std::optional<std::wstring> folder = walk::ResolveFolder(exclusion.folder);
    if (!folder) continue;
    Exclusion resolved{*folder, {}, exclusion.below};
    for (const std::string& pattern : exclusion.patterns) {
      resolved.patterns.push_back(platform::Widen(pattern));
    }
    exclusions.push_back(std::move(resolved));
  }
  const bool recurse = request.recurse || request.removeSelf;

  std::vector<Frame> pending{{*top, {}, false, false, 0}};
  std::vector<Frame> found;
  while (!pending.empty()) {
    Frame& current = pending.back();
    if (current.listed) {
      const Frame done = std::move(current);
      pending.pop_back();
      bool removed = false;
      if (request.removeSelf && !done.keeps) removed = RemoveEmptiedFolder(done);
      if (!removed && !pending.empty()) pending[done.parent].keeps = true;
      continue;
    }
    current.listed = true;
    const std::wstring real = FinalFolderPath(current.path);
    if (real.empty() || (!current.expectedReal.empty() && !SamePath(real, current.expectedReal))) {
      current.keeps = true;
      continue;
    }
    const std::wstring folder = current.path;
    const size_t self = pending.size() - 1;
    bool keeps = false;
    ListFolder(folder, [&](const WIN32_FIND_DATAW& entry, const std::wstring& path) {
      if (IsFolder(entry.dwFileAttributes)) {
        if (recurse && !IsLink(entry.dwFileAttributes)) {
          found.push_back({path, real + L"\\" + entry.cFileName, false, false, self});
        } else {
          keeps = true;
        }
        return;
      }
      // A name the path functions would rewrite (a trailing point or blank
      // is dropped) could reach another file than the one listed: it stays.
      const std::wstring_view listed = entry.cFileName;
      if (listed.ends_with(L'.') || listed.ends_with(L' ')) {
        keeps = true;
        return;
      }
      bool matched = false;
      for (const std::wstring& pattern : patterns) {
        matched = matched || MatchesPattern(entry.cFileName, pattern);
      }
      if (!matched || IsExcluded(exclusions, folder, entry.cFileName)) {
        keeps = true;
        return;
      }
      const std::string narrow = platform::Narrow(walk::DisplayPath(path));
      if (!IsOwnFile(narrow)) {
        keeps = true;
        return;
      }
      result.bytes += DeleteSingleFile(narrow);
      platform::YieldToMessages();
    });
    current.keeps = current.keeps || keeps;
    // Subfolders in listing order, the first one next.
    pending.insert(pending.end(), std::make_move_iterator(found.rbegin()),
                   std::make_move_iterator(found.rend()));
    found.clear();
    platform::YieldToMessages();
  }
  return result;
}

std::vector<std::string> ExpandFolderPattern(const std::string& path) {
  const size_t wildcard = path.find_first_of("*?");
  if (wildcard == std::string::npos) return {path};
  const size_t baseEnd = path.rfind('\\', wildcard);
  if (baseEnd == std::string::npos) return {};
  const std::optional<std::wstring> base = walk::ResolveFolder(path.substr(0, baseEnd));
  if (!base) return {};

  std::vector<std::wstring> segments;
  const std::wstring rest = platform::Widen(path.substr(baseEnd + 1));
  for (size_t at = 0; at <= rest.size();) {
    const size_t slash = rest.find(L'\\', at);
    const std::wstring segment = rest.substr(at, slash == std::wstring::npos ? slash : slash - at);
    if (!segment.empty()) segments.push_back(segment);
    if (slash == std::wstring::npos) break;
    at = slash + 1;
  }

  // Past the first wildcard every segment, named or matched, must be a real
  // folder of its parent: a named link there would lead the wildcards after
  // it (or the erasure) elsewhere as surely as a matched one.
  std::vector<std::wstring> level{*base};
  for (const std::wstring& segment : segments) {
    std::vector<std::wstring> next;
    const bool wild = segment.find_first_of(L"*?") != std::wstring::npos;
    for (const std::wstring& folder : level) {
      const std::wstring real = FinalFolderPath(folder);
      if (real.empty()) continue;
      const auto take = [&](const wchar_t* name, DWORD attributes) {
        if (!IsFolder(attributes) || IsLink(attributes)) return;
        const std::wstring child = folder + L"\\" + name;
        if (SamePath(FinalFolderPath(child), real + L"\\" + name)) {
          next.push_back(child);
        }
      };
      if (!wild) {
        const std::wstring child = folder + L"\\" + segment;
        const DWORD attributes = GetFileAttributesW(child.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES) take(segment.c_str(), attributes);
        continue;
      }
      ListFolder(folder, [&](const WIN32_FIND_DATAW& entry, const std::wstring&) {
        if (MatchesPattern(entry.cFileName, segment)) take(entry.cFileName, entry.dwFileAttributes);
      });
    }
    level = std::move(next);
  }
  std::vector<std::string> folders;
  for (const std::wstring& folder : level) {
    folders.push_back(platform::Narrow(walk::DisplayPath(folder)));
  }
  return folders;
}

}  // namespace allerase
