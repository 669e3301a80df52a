// Whether "Enable Securely Cleaning" is set: the option `securely` of the
// settings file reads exactly "1". Read where a deletion starts (a pass,
// Search and Erase's permanent delete), never cached.
#pragma once

#include <string>

#include "catalogue/catalogue.h"
#include "primitives/inifun.h"

namespace catalogue {

inline bool SecurelyCleaning(const std::string& programFolder) {
  return IsExactOne(
      Inifun::ReadIniValue(SettingsFile(programFolder), options::kSection, options::kSecurely));
}

}  // namespace catalogue
