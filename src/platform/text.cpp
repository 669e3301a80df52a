#include "platform/text.h"

#include "platform/win.h"

namespace platform {
namespace {

std::wstring ToWide(UINT codePage, std::string_view text) {
  if (text.empty()) return {};
  const int length =
      MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  if (length <= 0) return {};
  std::wstring wide(static_cast<size_t>(length), L'\0');
  MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), wide.data(), length);
  return wide;
}

std::string FromWide(UINT codePage, std::wstring_view text) {
  if (text.empty()) return {};
  // Never best fit: it folds letters onto look-alikes ("Ｊｏｓｅ" onto "Jose"),
  // and a folded path names another file. A character without a code of its
  // own becomes the default character instead, which names nothing. UTF-8
  // has no best fit and refuses the flag.
  const bool utf8 = codePage == CP_UTF8 || (codePage == CP_ACP && GetACP() == CP_UTF8);
  const DWORD flags = utf8 ? 0 : WC_NO_BEST_FIT_CHARS;
  const int length = WideCharToMultiByte(
      codePage, flags, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
  if (length <= 0) return {};
  std::string narrow(static_cast<size_t>(length), '\0');
  WideCharToMultiByte(codePage, flags, text.data(), static_cast<int>(text.size()), narrow.data(),
                      length, nullptr, nullptr);
  return narrow;
}

}  // namespace

std::wstring Widen(std::string_view ansi) {
  return ToWide(CP_ACP, ansi);
}
std::string Narrow(std::wstring_view wide) {
  return FromWide(CP_ACP, wide);
}
std::string ToUtf8(std::wstring_view wide) {
  return FromWide(CP_UTF8, wide);
}
std::wstring FromUtf8(std::string_view utf8) {
  return ToWide(CP_UTF8, utf8);
}

std::string TrimSpaces(std::string_view text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const size_t last = text.find_last_not_of(' ');
  return std::string(text.substr(first, last - first + 1));
}

std::string CutAtNul(std::string_view text) {
  return std::string(text.substr(0, text.find('\0')));
}

std::string ToLowerAscii(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

}  // namespace platform

namespace platform {

std::optional<std::string> NarrowExactly(std::wstring_view wide) {
  // Narrow never folds onto a look-alike; a character it could not spell (or
  // a lone surrogate) comes back as another one, which the round trip shows.
  std::string narrow = Narrow(wide);
  if (Widen(narrow) != wide) return std::nullopt;
  return narrow;
}

void UpperCaseInPlace(std::wstring& text) {
  if (!text.empty()) CharUpperBuffW(text.data(), static_cast<DWORD>(text.size()));
}

std::wstring UpperCase(std::wstring text) {
  UpperCaseInPlace(text);
  return text;
}

bool LessNoCase(const std::string& a, const std::string& b) {
  return lstrcmpiA(a.c_str(), b.c_str()) < 0;
}

}  // namespace platform
