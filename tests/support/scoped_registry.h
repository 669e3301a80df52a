// A registry value set for the length of a test and put back afterwards (or
// deleted again when there was none), for tests that must point the program
// at scratch folders through values it reads at fixed places (the user shell
// folders, Internet Explorer's download folder). Everything lives in the Wine
// test prefix.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/win.h"

namespace testing_support {

class ScopedRegValue {
 public:
  // Sets `name` in HKEY_CURRENT_USER\`subkey` (created when missing) to
  // `data` with `type` (REG_SZ or REG_EXPAND_SZ).
  ScopedRegValue(const std::string& subkey, const std::string& name, const std::string& data,
                 DWORD type = REG_EXPAND_SZ)
      : subkey_(subkey), name_(name) {
    HKEY key = nullptr;
    if (RegCreateKeyA(HKEY_CURRENT_USER, subkey.c_str(), &key) != ERROR_SUCCESS) return;
    DWORD oldType = 0;
    DWORD size = 0;
    if (RegQueryValueExA(key, name.c_str(), nullptr, &oldType, nullptr, &size) == ERROR_SUCCESS) {
      std::vector<BYTE> bytes(size);
      if (RegQueryValueExA(key, name.c_str(), nullptr, &oldType, bytes.data(), &size) ==
          ERROR_SUCCESS) {
        previous_ = bytes;
        previousType_ = oldType;
      }
    }
    RegSetValueExA(key, name.c_str(), 0, type, reinterpret_cast<const BYTE*>(data.c_str()),
                   static_cast<DWORD>(data.size() + 1));
    RegCloseKey(key);
  }
  ~ScopedRegValue() {
    HKEY key = nullptr;
    if (RegCreateKeyA(HKEY_CURRENT_USER, subkey_.c_str(), &key) != ERROR_SUCCESS) return;
    if (previous_) {
      RegSetValueExA(key, name_.c_str(), 0, previousType_, previous_->data(),
                     static_cast<DWORD>(previous_->size()));
    } else {
      RegDeleteValueA(key, name_.c_str());
    }
    RegCloseKey(key);
  }
  ScopedRegValue(const ScopedRegValue&) = delete;
  ScopedRegValue& operator=(const ScopedRegValue&) = delete;

 private:
  std::string subkey_;
  std::string name_;
  std::optional<std::vector<BYTE>> previous_;
  DWORD previousType_ = REG_SZ;
};

inline constexpr const char* kUserShellFoldersSubkey =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders";

}  // namespace testing_support
