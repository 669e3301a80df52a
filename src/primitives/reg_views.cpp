#include "primitives/reg_views.h"

#include <vector>

#include "platform/reg_name.h"
#include "platform/text.h"

namespace regfun {
namespace {

constexpr REGSAM kBothViews[] = {KEY_WOW64_64KEY, KEY_WOW64_32KEY};
constexpr REGSAM kDefaultView[] = {0};
constexpr std::wstring_view kMachine = L"\\REGISTRY\\MACHINE\\";
constexpr std::wstring_view kMachineRoot = L"HKEY_LOCAL_MACHINE";

// The key's names from root down, as the registry reads the path: empty
// names (doubled, leading or trailing backslashes) are no names.
template <typename Char>
std::vector<std::basic_string_view<Char>> Names(std::basic_string_view<Char> path) {
  std::vector<std::basic_string_view<Char>> names;
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find(Char('\\'), start);
    if (end == path.npos) end = path.size();
    if (end > start) names.push_back(path.substr(start, end - start));
    start = end + 1;
  }
  return names;
}

bool SameName(std::wstring_view a, std::wstring_view b) {
  return platform::UpperCase(std::wstring(a)) == platform::UpperCase(std::wstring(b));
}

std::wstring Join(const std::vector<std::wstring>& names) {
  std::wstring text(kMachineRoot);
  for (const std::wstring& name : names) text += L"\\" + name;
  return text;
}

}  // namespace

std::span<const REGSAM> ViewsOf(HKEY root, std::string_view subkey) {
  if (root != HKEY_LOCAL_MACHINE) return kDefaultView;
  const auto names = Names(subkey);
  if (names.empty() || !platform::EqualsNoCase(names.front(), "SOFTWARE")) return kDefaultView;
  return kBothViews;
}

std::span<const REGSAM> KeyViewsOf(HKEY root, std::string_view subkey) {
  return Names(subkey).size() > 1 ? ViewsOf(root, subkey) : kDefaultView;
}

std::wstring ViewKeyName(HKEY opened, std::string_view subkey) {
  const std::wstring wideSubkey = platform::Widen(subkey);
  const auto asked = Names(std::wstring_view(wideSubkey));
  const std::wstring real = platform::KeyObjectName(opened).value_or(L"");
  if (real.size() <= kMachine.size() ||
      !SameName(std::wstring_view(real).substr(0, kMachine.size()), kMachine)) {
    // The platform does not say: the usual place of the 32-bit copy.
    std::vector<std::wstring> names(asked.begin(), asked.end());
    names.insert(names.begin() + (names.empty() ? 0 : 1), L"WOW6432Node");
    return Join(names);
  }
  const auto held = Names(std::wstring_view(real).substr(kMachine.size()));

  // The registry's path is the caller's with names inserted; each of the
  // caller's names keeps its letter case, each inserted one the registry's.
  std::vector<std::wstring> names;
  size_t next = 0;
  for (const std::wstring_view name : held) {
    if (next < asked.size() && SameName(name, asked[next])) {
      names.emplace_back(asked[next++]);
    } else {
      names.emplace_back(name);
    }
  }
  if (next < asked.size()) {
    // Not the caller's path with names inserted (a link on the way): the
    // registry's own name, whole.
    return Join(std::vector<std::wstring>(held.begin(), held.end()));
  }
  return Join(names);
}

}  // namespace regfun
