/*
 * Gathers the machine facts a pass uses into one PassEnvironment: the program folder, the roaming
 * and local application data folders, the Windows folder, the Windows version, Internet Explorer's
 * major version and whether Internet Options clearing is available. ReadUserShellFolder and
 * GetIEVersion build on ReadCutTrimmed.
 */
#include "engine/environment.h"

#include <optional>

#include "platform/desktop.h"
#include "platform/process.h"
#include "platform/text.h"
#include "primitives/inifun.h"
#include "primitives/normal.h"
#include "primitives/regfun.h"

namespace engine {
namespace {

constexpr const char* kUserShellFolders =
    "HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders";
constexpr const char* kInternetExplorer =
    "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Internet Explorer";

// A missing value becomes the read-failure text, so callers see the same result whether the value
// is absent or unreadable.
std::string ReadCutTrimmed(const std::string& key, const std::string& valueName) {
  const std::optional<std::string> value = regfun::ReadRegString(key, valueName);
  return platform::TrimSpaces(platform::CutAtNul(value.value_or(regfun::kReadFailed)));
}

}  // namespace

std::string ReadUserShellFolder(const std::string& valueName) {
  return Normal::ExpandUserProfile(ReadCutTrimmed(kUserShellFolders, valueName));
}

std::string GetIEVersion() {
  // Only the first character is kept: "9.0.8112" gives "9".
  return ReadCutTrimmed(kInternetExplorer, "Version").substr(0, 1);
}

int VersionNumber(const std::string& versionText) {
  // An empty or non-digit start, such as the read-failure text, gives 0.
  if (versionText.empty() || versionText[0] < '0' || versionText[0] > '9') return 0;
  return versionText[0] - '0';
}

std::string ReadWindowsFolder() {
  return platform::TrimSpaces(platform::WindowsFolder());
}

PassEnvironment LoadPassEnvironment(const std::string& programFolder) {
  PassEnvironment environment;
  environment.programFolder = programFolder;
  environment.windowsVersion = Inifun::GetWindowsVersion();
  environment.roaming = ReadUserShellFolder("AppData");
  environment.local = ReadUserShellFolder("Local AppData");
  environment.windowsFolder = ReadWindowsFolder();
  environment.ieVersion = VersionNumber(GetIEVersion());
  environment.internetOptionsClearing = platform::HasInternetOptionsClearing();
  return environment;
}

}  // namespace engine
