#include "search/locate_settings.h"

#include <cstdlib>
#include <optional>
#include <utility>

#include "platform/app_settings.h"
#include "platform/text.h"

namespace search {
namespace {

constexpr const char* kStartUp = "StartUp";
constexpr const char* kGeneral = "General";

std::string Get(const char* section, const char* key, const std::string& defaultValue) {
  return platform::GetSetting(kSettingsApplication, section, key, defaultValue);
}

void Save(const char* section, const char* key, const std::string& value) {
  platform::SaveSetting(kSettingsApplication, section, key, value);
}

// A text as a number, blanks around it allowed; nullopt when it is none.
std::optional<double> Number(const std::string& text) {
  const std::string trimmed = platform::TrimSpaces(text);
  if (trimmed.empty()) return std::nullopt;
  char* end = nullptr;
  const double value = std::strtod(trimmed.c_str(), &end);
  if (end != trimmed.c_str() + trimmed.size()) return std::nullopt;
  return value;
}

// A check box's stored state: non-zero is checked; what is not a number keeps
// the box at its default.
bool Checked(const char* section, const char* key) {
  const std::optional<double> value = Number(Get(section, key, "1"));
  return value ? *value != 0 : true;
}

}  // namespace

LocateSettings::LocateSettings(std::string programFolder)
    : programFolder_(std::move(programFolder)) {}

std::string LocateSettings::StartFolder() const {
  return Get(kStartUp, "AppPath", programFolder_);
}

void LocateSettings::SetStartFolder(const std::string& folder) const {
  Save(kStartUp, "AppPath", folder);
}

bool LocateSettings::Recycle() const {
  return Checked(kStartUp, "Recycele");
}

void LocateSettings::SetRecycle(bool on) const {
  Save(kStartUp, "Recycele", on ? "1" : "0");
}

bool LocateSettings::SubFolders() const {
  return Checked(kStartUp, "SubFolders");
}

void LocateSettings::SetSubFolders(bool on) const {
  Save(kStartUp, "SubFolders", on ? "1" : "0");
}

bool LocateSettings::Prompt() const {
  const std::string value = platform::TrimSpaces(Get(kGeneral, "Prompt", "1"));
  if (platform::EqualsNoCase(value, "False")) return false;
  const std::optional<double> number = Number(value);
  return number ? *number != 0 : true;
}

void LocateSettings::PromptAnswered() const {
  Save(kGeneral, "Prompt", "0");
}

bool LocateSettings::ResetAsks() const {
  const std::optional<double> uses = Number(Get(kGeneral, "Uses", "1"));
  return uses ? *uses > 2 : true;
}

void LocateSettings::EnsureMaxLogSize() const {
  if (Get(kGeneral, "MaxLogSize", "").empty()) Save(kGeneral, "MaxLogSize", "80");
}

void LocateSettings::ResetAll() const {
  Save(kStartUp, "AppPath", programFolder_ + "\\");
  Save(kStartUp, "Log", "1");
  Save(kStartUp, "Recycele", "1");
  Save(kStartUp, "SubFolders", "1");
  Save(kGeneral, "Tips", "1");
  Save(kGeneral, "TipNumber", "1");
  Save(kGeneral, "Prompt", "1");
  Save(kGeneral, "DeleteDirs", "c:\\windows\\temp\\;C:\\WINDOWS\\Temporary Internet Files\\;");
  Save(kGeneral, "MaxLogSize", "80");
}

}  // namespace search
