#include "definitions/detection.h"

#include <cstdlib>

#include "platform/handles.h"
#include "platform/text.h"
#include "platform/win.h"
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
constexpr Special kSpecials[] = {
    {"det_chrome", "%LocalAppData%\\Google\\Chrome*\\User Data"},
    {"det_mozilla", "%AppData%\\Mozilla\\Firefox"},
    {"det_thunderbird", "%AppData%\\Thunderbird"},
    {"det_opera", "%AppData%\\Opera Software"},
};

HKEY RootHandle(const std::string& root) {
  if (root == "HKEY_CLASSES_ROOT") return HKEY_CLASSES_ROOT;
  if (root == "HKEY_CURRENT_USER") return HKEY_CURRENT_USER;
  if (root == "HKEY_LOCAL_MACHINE") return HKEY_LOCAL_MACHINE;
  if (root == "HKEY_USERS") return HKEY_USERS;
  if (root == "HKEY_CURRENT_CONFIG") return HKEY_CURRENT_CONFIG;
  return nullptr;
}

bool PathExists(const std::string& path) {
  const size_t wildcard = path.find_first_of("*?");
  if (wildcard == std::string::npos) {
    return GetFileAttributesW(platform::Widen(path).c_str()) != INVALID_FILE_ATTRIBUTES;
  }
  const size_t slash = path.rfind('\\');
  if (slash == std::string::npos) return false;
  const std::wstring last = platform::Widen(path.substr(slash + 1));
  for (const std::string& folder : allerase::ExpandFolderPattern(path.substr(0, slash))) {
    if (last.find_first_of(L"*?") == std::wstring::npos) {
      if (GetFileAttributesW((platform::Widen(folder) + L"\\" + last).c_str()) !=
          INVALID_FILE_ATTRIBUTES) {
        return true;
      }
      continue;
    }
    WIN32_FIND_DATAW data;
    platform::FindHandle find(FindFirstFileExW((platform::Widen(folder) + L"\\*").c_str(),
                                               FindExInfoBasic, &data, FindExSearchNameMatch,
                                               nullptr, 0));
    if (!find) continue;
    do {
      if (allerase::MatchesPattern(data.cFileName, last) && wcscmp(data.cFileName, L".") != 0 &&
          wcscmp(data.cFileName, L"..") != 0) {
        return true;
      }
    } while (FindNextFileW(find.Get(), &data));
  }
  return false;
}

bool AnyPathExists(const std::string& text, const Folders& folders) {
  for (const std::string& path : folders.Resolve(text)) {
    if (PathExists(path)) return true;
  }
  return false;
}

}  // namespace

double WindowsVersionNumber(const std::string& versionText) {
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
  if (entry.hasDetectOS && context.windowsVersion > 0) {
    if (entry.osMin > 0 && context.windowsVersion < entry.osMin) return false;
    if (entry.osMax > 0 && context.windowsVersion > entry.osMax) return false;
  }
  if (!entry.HasDetection()) return true;
  for (const DetectKey& key : entry.detect) {
    if (RegistryKeyExists(key.root, key.key)) return true;
  }
  if (!context.folders) return false;
  for (const std::string& file : entry.detectFiles) {
    if (AnyPathExists(file, *context.folders)) return true;
  }
  for (const std::string& special : entry.specialDetect) {
    for (const Special& known : kSpecials) {
      if (special == known.name && AnyPathExists(known.path, *context.folders)) return true;
    }
  }
  return false;
}

}  // namespace definitions
