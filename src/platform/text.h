// Text conversion and the small string rules the whole program shares.
//
// Inside the program every text is 8-bit text in the system's ANSI code page,
// as the settings file and the *A functions of the platform expect. The
// programs run with the UTF-8 code page where the system offers it, so that
// code page spells any name. Wide text appears only where the platform must
// see names outside a narrower code page (file walks) and is converted at the
// edge. Conversions never throw and never fold a character onto a look-alike
// (no best fit); a text that cannot be converted comes back with the
// platform's default characters, and NarrowExactly tells when that happened.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

std::wstring Widen(std::string_view ansi);
std::string Narrow(std::wstring_view wide);
std::string ToUtf8(std::wstring_view wide);
std::wstring FromUtf8(std::string_view utf8);

// Removes leading and trailing blanks (the space character only, as the
// settings and registry reads have always done; tabs stay).
std::string TrimSpaces(std::string_view text);

// The part before the first NUL, or the whole text.
std::string CutAtNul(std::string_view text);

// ASCII letter-case folding, as the platform compares INI and registry names.
std::string ToLowerAscii(std::string_view text);
bool EqualsNoCase(std::string_view a, std::string_view b);

}  // namespace platform

namespace platform {

// The wide text in the ANSI code page only when every character has its own
// code there: no replacement character and no best-fit look-alike (which
// could turn one file's name into another's). nullopt otherwise.
std::optional<std::string> NarrowExactly(std::wstring_view wide);

// Upper case as the platform folds letters for names (every script, not
// ASCII only).
void UpperCaseInPlace(std::wstring& text);
std::wstring UpperCase(std::wstring text);

// Order without regard to case, as the platform sorts names for people.
bool LessNoCase(const std::string& a, const std::string& b);

}  // namespace platform
