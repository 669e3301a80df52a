/*
 * Decides whether a definition's application is present by looking for its registry keys and
 * paths, and memoizes the lookups in a DetectionCache. IsDetected applies the DetectOS range
 * first, then tries each Detect key in each registry view, then the DetectFile paths and the known
 * SpecialDetect folders, and returns at the first hit. Wildcard paths are walked one segment at a
 * time through cached folder listings. Registry keys are walked one level at a time through cached
 * subkey name sets, and both caches are keyed on lower-cased text.
 */
#include "definitions/detection.h"

#include <cstdlib>

#include "platform/handles.h"
#include "platform/text.h"
#include "primitives/pattern_erase.h"
#include "primitives/reg_views.h"

namespace definitions {
namespace {

// The browsers SpecialDetect names, each by the folder it keeps its
// profiles in.
struct Special {
  const char* name;
  const char* path;
};
// The parser lower-cases SpecialDetect values, so a match needs these names in lower case.
constexpr Special kSpecials[] = {
    {"det_chrome", "%LocalAppData%\\Google\\Chrome*\\User Data"},
    {"det_mozilla", "%AppData%\\Mozilla\\Firefox"},
    {"det_thunderbird", "%AppData%\\Thunderbird"},
    {"det_opera", "%AppData%\\Opera Software"},
};

std::wstring Lower(std::wstring text) {
  if (!text.empty()) CharLowerBuffW(text.data(), static_cast<DWORD>(text.size()));
  return text;
}

std::vector<std::wstring> Segments(const std::wstring& path) {
  std::vector<std::wstring> segments;
  size_t start = 0;
  for (;;) {
    const size_t slash = path.find(L'\\', start);
    const std::wstring segment = path.substr(start, slash == std::wstring::npos ? slash : slash - start);
    if (!segment.empty()) segments.push_back(segment);
    if (slash == std::wstring::npos) return segments;
    start = slash + 1;
  }
}

// Whether anything exists at `path`, whose segments may hold wildcards: a
// wildcard folder segment matches real folders (not links) of its level, the
// last segment files and folders alike. Listings come from the cache.
bool PathExists(const std::string& text, DetectionCache& cache) {
  const std::wstring path = platform::Widen(text);
  const size_t wildcard = path.find_first_of(L"*?");
  if (wildcard == std::wstring::npos) {
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
  }
  // The base is everything before the segment that holds the first wildcard, and a base shorter
  // than two characters counts as nothing found. For C:\x\App*\Data the base is C:\x and the
  // segments are App* and Data.
  const size_t baseEnd = path.rfind(L'\\', wildcard);
  if (baseEnd == std::wstring::npos || baseEnd < 2) return false;
  const std::vector<std::wstring> segments = Segments(path.substr(baseEnd + 1));
  std::vector<std::wstring> level{path.substr(0, baseEnd)};
  // Each round keeps the folders matched so far, and the walk ends early once a level matches
  // nothing. After the first wildcard, plain segments are also compared through listings,
  // case-insensitively.
  for (size_t s = 0; s < segments.size() && !level.empty(); ++s) {
    const bool last = s + 1 == segments.size();
    const std::wstring& segment = segments[s];
    std::vector<std::wstring> next;
    for (const std::wstring& folder : level) {
      const std::vector<DetectionCache::Listed>* listed = cache.List(folder);
      if (!listed) continue;
      const bool wild = segment.find_first_of(L"*?") != std::wstring::npos;
      const std::wstring lowerSegment = Lower(segment);
      for (const DetectionCache::Listed& entry : *listed) {
        if (!last && !entry.folder) continue;
        const bool match = wild ? allerase::MatchesPattern(entry.name, segment)
                                : entry.lowerName == lowerSegment;
        if (!match) continue;
        if (last) return true;
        next.push_back(folder + L"\\" + entry.name);
      }
    }
    level = std::move(next);
  }
  return false;
}

bool AnyPathExists(const std::string& text, const Folders& folders, DetectionCache& cache) {
  // Resolve may give several paths for one text; it is enough that any one of them exists.
  for (const std::string& path : folders.Resolve(text)) {
    if (PathExists(path, cache)) return true;
  }
  return false;
}

}  // namespace

// Listings are keyed by the lower-cased folder, and a folder that cannot be opened is stored as
// nullopt. Each folder, present or not, is therefore searched only once per cache.
const std::vector<DetectionCache::Listed>* DetectionCache::List(const std::wstring& folder) {
  const std::wstring id = Lower(folder);
  auto found = folders_.find(id);
  if (found == folders_.end()) {
    std::optional<std::vector<Listed>> entries;
    WIN32_FIND_DATAW data;
    platform::FindHandle find(FindFirstFileExW((folder + L"\\*").c_str(), FindExInfoBasic, &data,
                                               FindExSearchNameMatch, nullptr,
                                               FIND_FIRST_EX_LARGE_FETCH));
    if (find) {
      entries.emplace();
      do {
        const std::wstring name = data.cFileName;
        if (name == L"." || name == L".." || (data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
          continue;
        }
        entries->push_back(
            {Lower(name), name, (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0});
      } while (FindNextFileW(find.Get(), &data));
    }
    found = folders_.emplace(id, std::move(entries)).first;
  }
  // The pointer goes into a std::map node, which later insertions do not move, so it stays valid
  // as long as the cache.
  return found->second ? &*found->second : nullptr;
}

bool DetectionCache::KeyExists(HKEY root, const std::string& key, REGSAM view) {
  // A key exists when its parent's subkeys name it; the parents' lists are
  // read once. Separators as the registry reads them: doubled ones are one.
  std::vector<std::string> parts;
  std::string part;
  for (char c : key + "\\") {
    if (c != '\\') {
      part += c;
    } else if (!part.empty()) {
      parts.push_back(platform::ToLowerAscii(part));
      part.clear();
    }
  }
  if (parts.empty()) return false;
  std::string parent;
  // Cache keys start with the view and the root's handle value, so the same path under another
  // view or root is listed separately.
  std::string id = std::to_string(view) + "|" +
                   std::to_string(reinterpret_cast<uintptr_t>(root)) + "|";
  // For Software\Foo, the root's own subkeys must hold software, then Software's subkeys must hold
  // foo. An empty parent opens the root itself. The parent is rebuilt from lower-cased parts, so
  // it matches earlier cache keys whatever case the input used.
  for (size_t i = 0; i < parts.size(); ++i) {
    auto found = keys_.find(id + parent);
    if (found == keys_.end()) {
      std::optional<std::set<std::string>> names;
      platform::RegKey opened;
      if (RegOpenKeyExA(root, parent.c_str(), 0, KEY_READ | view, opened.Receive()) ==
          ERROR_SUCCESS) {
        names.emplace();
        char name[256];
        for (DWORD index = 0;; ++index) {
          DWORD length = sizeof name;
          if (RegEnumKeyExA(opened.Get(), index, name, &length, nullptr, nullptr, nullptr,
                            nullptr) != ERROR_SUCCESS) {
            break;
          }
          names->insert(platform::ToLowerAscii(std::string_view(name, length)));
        }
      }
      found = keys_.emplace(id + parent, std::move(names)).first;
    }
    if (!found->second || !found->second->count(parts[i])) return false;
    parent += (parent.empty() ? "" : "\\") + parts[i];
  }
  return true;
}

HKEY RootHandle(const std::string& root) {
  // Only exact long names match; the parser stores Detect roots as these long names.
  if (root == "HKEY_CLASSES_ROOT") return HKEY_CLASSES_ROOT;
  if (root == "HKEY_CURRENT_USER") return HKEY_CURRENT_USER;
  if (root == "HKEY_LOCAL_MACHINE") return HKEY_LOCAL_MACHINE;
  if (root == "HKEY_USERS") return HKEY_USERS;
  if (root == "HKEY_CURRENT_CONFIG") return HKEY_CURRENT_CONFIG;
  return nullptr;
}

double WindowsVersionNumber(const std::string& versionText) {
  // Text that does not start with a number gives 0. IsDetected treats 0 as an unknown version that
  // every DetectOS passes.
  return std::strtod(versionText.c_str(), nullptr);
}

bool RegistryKeyExists(const std::string& root, const std::string& key) {
  const HKEY handle = RootHandle(root);
  if (!handle) return false;
  for (const REGSAM view : regfun::ViewsOf(handle, key)) {
    platform::RegKey opened;
    if (RegOpenKeyExA(handle, key.c_str(), 0, KEY_READ | view, opened.Receive()) ==
        ERROR_SUCCESS) {
      return true;
    }
  }
  return false;
}

bool IsDetected(const Entry& entry, const DetectContext& context) {
  // Bounds of 0 are open. With osMin 6.1, osMax 0 and version 10.0 the entry passes; with version
  // 6.0 it is not detected.
  if (entry.hasDetectOS && context.windowsVersion > 0) {
    if (entry.osMin > 0 && context.windowsVersion < entry.osMin) return false;
    if (entry.osMax > 0 && context.windowsVersion > entry.osMax) return false;
  }
  if (!entry.HasDetection()) return true;
  DetectionCache own;
  // Without a shared cache, a local one serves only this call.
  DetectionCache& cache = context.cache ? *context.cache : own;
  for (const DetectKey& key : entry.detect) {
    const HKEY root = RootHandle(key.root);
    if (!root) continue;
    for (const REGSAM view : regfun::ViewsOf(root, key.key)) {
      if (cache.KeyExists(root, key.key, view)) return true;
    }
  }
  // File and special checks need the folders to resolve %Variables%; without them, only the
  // registry keys can detect an entry.
  if (!context.folders) return false;
  for (const std::string& file : entry.detectFiles) {
    if (AnyPathExists(file, *context.folders, cache)) return true;
  }
  for (const std::string& special : entry.specialDetect) {
    for (const Special& known : kSpecials) {
      if (special == known.name && AnyPathExists(known.path, *context.folders, cache)) return true;
    }
  }
  return false;
}

}  // namespace definitions
