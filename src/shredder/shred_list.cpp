#include "shredder/shred_list.h"

#include <cstddef>
#include <cstdio>
#include <utility>
#include <vector>

#include "platform/folder_reader.h"
#include "platform/handles.h"
#include "platform/text.h"
#include "platform/win.h"
#include "primitives/allerase.h"
#include "primitives/secure_erase.h"

namespace shredder {
namespace {

constexpr const char* kInUse = "in use by another program, or access denied";
constexpr const char* kLinkLeft = "a link: left as it is, with what it leads to";
constexpr const char* kOtherNames =
    "has other hard links: this name is gone, the data stays under the others";

// The full path the platform makes of what the user gave ("..", "." and
// forward slashes settled, no trailing backslash); empty when there is none.
std::wstring FullPathOf(const std::string& path) {
  const std::wstring given = platform::Widen(path);
  const DWORD needed = GetFullPathNameW(given.c_str(), 0, nullptr, nullptr);
  if (needed == 0) return {};
  std::wstring full(needed, L'\0');
  const DWORD length = GetFullPathNameW(given.c_str(), needed, full.data(), nullptr);
  if (length == 0 || length >= needed) return {};
  full.resize(length);
  while (full.size() > 3 && full.back() == L'\\') full.pop_back();
  return full;
}

bool StartsWithFolder(const std::string& path, const std::string& folder) {
  return path.size() > folder.size() && path[folder.size()] == '\\' &&
         platform::EqualsNoCase(path.substr(0, folder.size()), folder);
}

// Calls visit(path, attributes, size) for every entry below `folder`, at any
// depth, folders included; links are visited but never entered.
template <typename Visit>
void WalkBelow(const std::wstring& folder, Visit&& visit) {
  std::vector<std::wstring> pending{folder};
  while (!pending.empty()) {
    const std::wstring current = std::move(pending.back());
    pending.pop_back();
    platform::FolderReader reader(current + L"\\");
    while (reader.Next()) {
      const std::wstring path = current + L"\\" + reader.name();
      visit(path, reader.attributes(), reader.size());
      if (reader.IsFolder() && !reader.IsLink()) pending.push_back(path);
    }
  }
}

// Whether other names (hard links) share the file's data: shredding only
// removes this name, so the user is told the data is still on the disk.
bool HasOtherNames(const std::wstring& path) {
  platform::FileHandle file(CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                        nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
  BY_HANDLE_FILE_INFORMATION info;
  return file && GetFileInformationByHandle(file.Get(), &info) && info.nNumberOfLinks > 1;
}

std::string Shown(const std::wstring& path) {
  return platform::Narrow(path.starts_with(L"\\\\?\\") ? path.substr(4) : path);
}

}  // namespace

std::string RefusalText(AddResult result) {
  switch (result) {
    case AddResult::Added:
      return "added";
    case AddResult::AlreadyListed:
      return "is already in the list";
    case AddResult::Missing:
      return "does not exist";
    case AddResult::Protected:
      return "is a protected folder (or holds one) and is never shredded";
    case AddResult::Link:
      return "is a link; links are never followed";
  }
  return {};
}

AddResult ShredList::Add(const std::string& path) {
  const std::wstring full = FullPathOf(path);
  if (full.empty()) return AddResult::Missing;
  const DWORD attributes = GetFileAttributesW(platform::LongPathForm(full).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return AddResult::Missing;
  if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) return AddResult::Link;

  ShredItem item;
  item.path = platform::Narrow(full);
  item.folder = (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  for (const ShredItem& listed : items_) {
    if (platform::EqualsNoCase(listed.path, item.path) ||
        (listed.folder && StartsWithFolder(item.path, listed.path))) {
      return AddResult::AlreadyListed;
    }
  }
  if (item.folder) {
    if (allerase::IsProtectedFolder(item.path)) return AddResult::Protected;
    WalkBelow(platform::LongPathForm(full), [&](const std::wstring&, DWORD a, uint64_t size) {
      if (!(a & FILE_ATTRIBUTE_DIRECTORY)) {
        ++item.files;
        item.bytes += size;
      }
    });
  } else {
    if (!allerase::IsOwnFile(item.path)) return AddResult::Link;
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (GetFileAttributesExW(platform::LongPathForm(full).c_str(), GetFileExInfoStandard, &data)) {
      item.bytes = (static_cast<uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    }
    item.files = 1;
  }
  // A folder that takes in items listed before replaces them.
  if (item.folder) {
    std::erase_if(items_, [&](const ShredItem& listed) {
      return StartsWithFolder(listed.path, item.path);
    });
  }
  items_.push_back(std::move(item));
  return AddResult::Added;
}

void ShredList::Remove(size_t index) {
  if (index < items_.size()) items_.erase(items_.begin() + static_cast<ptrdiff_t>(index));
}

uint64_t ShredList::TotalBytes() const {
  uint64_t total = 0;
  for (const ShredItem& item : items_) total += item.bytes;
  return total;
}

uint64_t ShredList::TotalFiles() const {
  uint64_t total = 0;
  for (const ShredItem& item : items_) total += item.files;
  return total;
}

ShredReport ShredAll(const std::vector<ShredItem>& items,
                     const std::function<void(size_t, size_t)>& progress) {
  ShredReport report;
  size_t done = 0;
  for (const ShredItem& item : items) {
    report.files += item.files;
    const std::wstring full = platform::LongPathForm(platform::Widen(item.path));
    std::vector<std::wstring> shared;
    if (!item.folder) {
      if (HasOtherNames(full)) shared.push_back(full);
    } else {
      WalkBelow(full, [&](const std::wstring& path, DWORD a, uint64_t) {
        if (!(a & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) && HasOtherNames(path)) {
          shared.push_back(path);
        }
      });
    }
    // Refusals are checked again: the disk may have changed since the item
    // was listed.
    const allerase::ShredRefusal refusal = item.folder ? allerase::ShredNamedFolder(item.path)
                                                       : allerase::ShredNamedFile(item.path);
    if (refusal == allerase::ShredRefusal::Protected) {
      report.left.push_back({item.path, RefusalText(AddResult::Protected)});
    } else if (refusal == allerase::ShredRefusal::Link) {
      report.left.push_back({item.path, kLinkLeft});
    } else if (item.folder) {
      size_t before = report.left.size();
      WalkBelow(full, [&](const std::wstring& path, DWORD a, uint64_t) {
        const std::string shown = Shown(path);
        if (a & FILE_ATTRIBUTE_REPARSE_POINT) {
          report.left.push_back({shown, kLinkLeft});
        } else if (!(a & FILE_ATTRIBUTE_DIRECTORY)) {
          report.left.push_back(
              {shown, allerase::IsOwnFile(shown) ? kInUse : kLinkLeft});
        }
      });
      if (report.left.size() == before &&
          GetFileAttributesW(full.c_str()) != INVALID_FILE_ATTRIBUTES) {
        report.left.push_back({item.path, "the folder could not be removed"});
      }
    } else if (GetFileAttributesW(full.c_str()) != INVALID_FILE_ATTRIBUTES) {
      report.left.push_back({item.path, kInUse});
    }
    for (const std::wstring& path : shared) {
      if (GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES) {
        report.left.push_back({Shown(path), kOtherNames});
      }
    }
    ++done;
    if (progress) progress(done, items.size());
  }
  return report;
}

std::string SizeText(uint64_t bytes) {
  char text[64];
  if (bytes >= 1024ull * 1024 * 1024) {
    std::snprintf(text, sizeof text, "%.1f GB", static_cast<double>(bytes) / (1024.0 * 1024 * 1024));
  } else if (bytes >= 1024ull * 1024) {
    std::snprintf(text, sizeof text, "%.1f MB", static_cast<double>(bytes) / (1024.0 * 1024));
  } else if (bytes >= 1024) {
    std::snprintf(text, sizeof text, "%llu KB", static_cast<unsigned long long>(bytes / 1024));
  } else {
    std::snprintf(text, sizeof text, "%llu %s", static_cast<unsigned long long>(bytes),
                  bytes == 1 ? "byte" : "bytes");
  }
  return text;
}

std::string ReportText(const ShredReport& report) {
  if (report.left.empty()) {
    return report.files == 1 ? std::string("The file was shredded.")
                             : "All " + std::to_string(report.files) + " files were shredded.";
  }
  std::string text = std::to_string(report.left.size()) +
                     (report.left.size() == 1 ? " item could" : " items could") +
                     " not be shredded:\r\n";
  for (const NotShredded& left : report.left) {
    text += "\r\n" + left.path + " - " + left.reason;
  }
  return text;
}

}  // namespace shredder
