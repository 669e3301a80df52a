/*
 * Reads the browser's start page and window title from the current user's key, and writes both
 * values to all three keys. An empty text is replaced by a single space before writing.
 */
#include "options/home_page.h"

#include <optional>

#include "primitives/regfun.h"

namespace options {
namespace {

std::string ReadOrEmpty(const char* valueName) {
  const std::optional<std::string> value = regfun::ReadRegString(kHomePageKeys[1], valueName);
  // A missing value and the read-failure marker both become an empty text.
  if (!value || *value == regfun::kReadFailed) return "";
  return regfun::StripNulls(*value);
}

std::string SpaceForEmpty(const std::string& text) {
  return text.empty() ? " " : text;
}

}  // namespace

HomePage ReadHomePage() {
  return HomePage{ReadOrEmpty(kStartPage), ReadOrEmpty(kWindowTitle)};
}

void WriteHomePage(const HomePage& homePage) {
  const std::string startPage = SpaceForEmpty(homePage.startPage);
  const std::string windowTitle = SpaceForEmpty(homePage.windowTitle);
  regfun::WriteRegString(kHomePageKeys[0], kStartPage, startPage);
  regfun::WriteRegString(kHomePageKeys[0], kWindowTitle, windowTitle);
  regfun::WriteRegString(kHomePageKeys[1], kStartPage, startPage);
  regfun::WriteRegString(kHomePageKeys[1], kWindowTitle, windowTitle);
  regfun::WriteRegString(kHomePageKeys[2], kWindowTitle, windowTitle);
  regfun::WriteRegString(kHomePageKeys[2], kStartPage, startPage);
}

}  // namespace options
