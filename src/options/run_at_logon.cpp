#include "options/run_at_logon.h"

#include "platform/win.h"
#include "primitives/allerase.h"
#include "primitives/regfun.h"

namespace options {
namespace {

constexpr const char* kUserRunKey = "HKEY_CURRENT_USER\\";

}  // namespace

std::string RunValueData(const std::string& programFolder) {
  return "\"" + programFolder + "\\murvane.exe\" min";
}

void WriteRunValue(const std::string& programFolder) {
  const std::string key = std::string(kUserRunKey) + kRunKey;
  regfun::CreateRegKey(key);
  regfun::WriteRegString(key, kRunValueName, RunValueData(programFolder));
}

void DeleteRunValue() {
  // A missing value is no error; the machine key refuses a user without
  // rights, which leaves it as it is.
  allerase::DeleteRegValue(HKEY_CURRENT_USER, kRunKey, kRunValueName);
  allerase::DeleteRegValue(HKEY_LOCAL_MACHINE, kRunKey, kRunValueName);
}

}  // namespace options
