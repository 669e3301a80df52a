// Registry fixtures for tests, all in the Wine test prefix:
//  - a value set for the length of a test and put back afterwards (or
//    deleted again when there was none), for tests that must point the
//    program at scratch folders through values it reads at fixed places (the
//    user shell folders, Internet Explorer's download folder);
//  - a key in one registry view (the 32-bit view that 32-bit programs write
//    below HKEY_LOCAL_MACHINE\SOFTWARE), removed before and after the test;
//  - a scratch key below HKEY_LOCAL_MACHINE\SOFTWARE in both views.
#pragma once

#include <atomic>
#include <optional>
#include <string>
#include <utility>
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

// A key in one registry view (KEY_WOW64_64KEY, KEY_WOW64_32KEY, or 0 for the
// default one), removed with everything below it in that view when the
// fixture is made and again when it goes. Nothing is created until a test
// writes.
class ScopedViewKey {
 public:
  ScopedViewKey(HKEY root, std::string subkey, REGSAM view)
      : root_(root), subkey_(std::move(subkey)), view_(view) {
    Remove();
  }
  ~ScopedViewKey() { Remove(); }
  ScopedViewKey(const ScopedViewKey&) = delete;
  ScopedViewKey& operator=(const ScopedViewKey&) = delete;

  const std::string& subkey() const { return subkey_; }
  REGSAM view() const { return view_; }

  // Sets a string value of the key, or of the key `relative` below it
  // ("a\b"), creating the keys on the way; an empty `name` creates the key
  // alone.
  void Set(const std::string& relative, const std::string& name, const std::string& data) const {
    HKEY key = nullptr;
    if (RegCreateKeyExA(root_, Path(relative).c_str(), 0, nullptr, 0, KEY_WRITE | view_, nullptr,
                        &key, nullptr) != ERROR_SUCCESS) {
      return;
    }
    if (!name.empty()) {
      RegSetValueExA(key, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(data.c_str()),
                     static_cast<DWORD>(data.size() + 1));
    }
    RegCloseKey(key);
  }

  // Whether the key `relative` below it (or the key itself), or a value of
  // it, exists in this view.
  bool Has(const std::string& relative, const char* value = nullptr) const {
    HKEY key = nullptr;
    if (RegOpenKeyExA(root_, Path(relative).c_str(), 0, KEY_READ | view_, &key) != ERROR_SUCCESS) {
      return false;
    }
    const bool found =
        !value || RegQueryValueExA(key, value, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
    RegCloseKey(key);
    return found;
  }

 private:
  std::string Path(const std::string& relative) const {
    return relative.empty() ? subkey_ : subkey_ + "\\" + relative;
  }
  void Remove() const {
    HKEY key = nullptr;
    if (RegOpenKeyExA(root_, subkey_.c_str(), 0,
                      DELETE | KEY_ENUMERATE_SUB_KEYS | KEY_QUERY_VALUE | KEY_SET_VALUE | view_,
                      &key) != ERROR_SUCCESS) {
      return;
    }
    RegDeleteTreeA(key, nullptr);
    RegCloseKey(key);
    RegDeleteKeyExA(root_, subkey_.c_str(), view_, 0);
  }

  HKEY root_;
  std::string subkey_;
  REGSAM view_;
};

// HKEY_LOCAL_MACHINE\SOFTWARE\MurvaneTests\<unique> in the 64-bit and the
// 32-bit view, which hold separate keys of that name; both are removed when
// the test ends.
class ScratchMachineKey {
 public:
  ScratchMachineKey()
      : subkey_(UniqueSubkey()),
        native_(HKEY_LOCAL_MACHINE, subkey_, KEY_WOW64_64KEY),
        wow_(HKEY_LOCAL_MACHINE, subkey_, KEY_WOW64_32KEY) {}

  const std::string& subkey() const { return subkey_; }
  std::string FullPath() const { return "HKEY_LOCAL_MACHINE\\" + subkey_; }
  // The key in the 64-bit view and in the 32-bit view.
  const ScopedViewKey& Native() const { return native_; }
  const ScopedViewKey& Wow() const { return wow_; }

 private:
  static std::string UniqueSubkey() {
    static std::atomic<int> counter{0};
    return "SOFTWARE\\MurvaneTests\\" + std::to_string(GetCurrentProcessId()) + "-" +
           std::to_string(GetTickCount64()) + "-" + std::to_string(counter++);
  }

  std::string subkey_;
  ScopedViewKey native_;
  ScopedViewKey wow_;
};

inline constexpr const char* kUserShellFoldersSubkey =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders";

}  // namespace testing_support
