#include "primitives/reg_values.h"

#include <algorithm>

#include "platform/handles.h"
#include "platform/text.h"
#include "primitives/reg_views.h"

namespace regfun {
namespace {

// A value that keeps outgrowing its buffer is left out after this many tries.
constexpr int kAttempts = 4;
// An enumeration that keeps failing (a key deleted while it is read) ends.
constexpr int kFailuresInARow = 16;

struct Sizes {
  DWORD name = 0;  // characters, without the NUL
  DWORD data = 0;  // bytes
};

bool QuerySizes(HKEY key, Sizes& sizes) {
  return RegQueryInfoKeyA(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                          &sizes.name, &sizes.data, nullptr, nullptr) == ERROR_SUCCESS;
}

}  // namespace

std::optional<std::vector<ValueText>> ReadValueTexts(HKEY root, const std::string& subkey) {
  // The first view in which the key can be opened; its values are not mixed
  // with those of the other view.
  platform::RegKey key;
  for (const REGSAM view : ViewsOf(root, subkey)) {
    if (RegOpenKeyExA(root, subkey.c_str(), 0, KEY_QUERY_VALUE | view, key.Receive()) ==
        ERROR_SUCCESS) {
      break;
    }
    key.Reset();
  }
  if (!key) return std::nullopt;
  Sizes sizes;
  if (!QuerySizes(key.Get(), sizes)) return std::vector<ValueText>{};
  std::vector<ValueText> values;
  std::string name;
  std::string data;
  int failures = 0;
  for (DWORD index = 0;; ++index) {
    LONG result = ERROR_MORE_DATA;
    DWORD nameLength = 0;
    DWORD dataLength = 0;
    DWORD type = REG_NONE;
    for (int attempt = 0; attempt < kAttempts && result == ERROR_MORE_DATA; ++attempt) {
      // One spare character and byte: a name needs room for its NUL, and data
      // stored without one still gets one after it.
      name.assign(sizes.name + 1, '\0');
      data.assign(sizes.data + 1, '\0');
      nameLength = sizes.name + 1;
      dataLength = sizes.data;
      result = RegEnumValueA(key.Get(), index, name.data(), &nameLength, nullptr, &type,
                             reinterpret_cast<BYTE*>(data.data()), &dataLength);
      if (result == ERROR_MORE_DATA) {
        Sizes grown;
        if (!QuerySizes(key.Get(), grown)) break;
        // A name that did not fit reports no length; grow both generously.
        sizes.name = std::max(grown.name, sizes.name * 2 + 16);
        sizes.data = std::max({grown.data, dataLength, sizes.data * 2 + 16});
      }
    }
    if (result == ERROR_NO_MORE_ITEMS) break;
    if (result != ERROR_SUCCESS) {
      if (++failures == kFailuresInARow) break;
      continue;
    }
    failures = 0;
    ValueText value;
    value.name.assign(name.data(), nameLength);
    value.text = platform::CutAtNul(std::string_view(data.data(), dataLength));
    value.type = type;
    values.push_back(std::move(value));
  }
  return values;
}

}  // namespace regfun
