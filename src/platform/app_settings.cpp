/*
 * Reads and writes text values under the per-user key built by ApplicationSettingsKey, opening a
 * key handle only for the single call. Any failure of GetSetting returns the caller's default.
 * SaveSetting creates the key if needed and ignores errors. DeleteApplicationSettings removes the
 * whole application key with its subkeys.
 */
#include "platform/app_settings.h"

#include <shlwapi.h>

#include <vector>

#include "platform/handles.h"

namespace platform {

std::string ApplicationSettingsKey(const std::string& application, const std::string& section) {
  std::string key = "Software\\VB and VBA Program Settings\\" + application;
  if (!section.empty()) key += "\\" + section;
  return key;
}

std::string GetSetting(const std::string& application, const std::string& section,
                       const std::string& key, const std::string& defaultValue) {
  RegKey handle;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, ApplicationSettingsKey(application, section).c_str(), 0,
                    KEY_QUERY_VALUE, handle.Receive()) != ERROR_SUCCESS) {
    return defaultValue;
  }
  DWORD type = 0;
  DWORD size = 0;
  // A first query with no buffer only learns the type and size. Any value that is not text gives
  // the default.
  if (RegQueryValueExA(handle.Get(), key.c_str(), nullptr, &type, nullptr, &size) !=
          ERROR_SUCCESS ||
      (type != REG_SZ && type != REG_EXPAND_SZ)) {
    return defaultValue;
  }
  // One spare byte so a value stored without its NUL still ends in one.
  std::vector<char> data(size + 1, '\0');
  DWORD read = size;
  if (RegQueryValueExA(handle.Get(), key.c_str(), nullptr, &type,
                       reinterpret_cast<BYTE*>(data.data()), &read) != ERROR_SUCCESS) {
    return defaultValue;
  }
  // The string ends at the first NUL, so a value holding embedded NULs is cut there.
  return std::string(data.data());
}

void SaveSetting(const std::string& application, const std::string& section, const std::string& key,
                 const std::string& value) {
  RegKey handle;
  if (RegCreateKeyExA(HKEY_CURRENT_USER, ApplicationSettingsKey(application, section).c_str(), 0,
                      nullptr, 0, KEY_SET_VALUE, nullptr, handle.Receive(),
                      nullptr) != ERROR_SUCCESS) {
    return;
  }
  // The size counts the terminating NUL, as REG_SZ data is stored with it.
  RegSetValueExA(handle.Get(), key.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                 static_cast<DWORD>(value.size() + 1));
}

void DeleteApplicationSettings(const std::string& application) {
  if (application.empty()) return;  // never the whole store of every program
  SHDeleteKeyA(HKEY_CURRENT_USER, ApplicationSettingsKey(application).c_str());
}

}  // namespace platform
