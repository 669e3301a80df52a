#include "cli/remove_entries.h"

#include <optional>
#include <vector>

#include "platform/text.h"
#include "platform/win.h"
#include "primitives/allerase.h"

namespace cli {
namespace {

// The parts of a plain relative name ("skins\frmmain.skn", forward slashes
// too); nullopt for anything that could leave the program folder or name
// more than one entry: a drive, a leading separator, "." or "..", an empty
// part, a stream (':') or a wildcard.
std::optional<std::vector<std::string>> PartsOf(const std::string& name) {
  std::vector<std::string> parts;
  std::string part;
  for (size_t i = 0; i <= name.size(); ++i) {
    const char c = i < name.size() ? name[i] : '\\';
    if (c == ':' || c == '*' || c == '?' || c == '"' || c == '<' || c == '>' || c == '|') {
      return std::nullopt;
    }
    if (c != '\\' && c != '/') {
      part += c;
      continue;
    }
    if (part.empty() || part == "." || part == "..") return std::nullopt;
    parts.push_back(std::move(part));
    part.clear();
  }
  return parts;
}

DWORD AttributesOf(const std::string& path) {
  return GetFileAttributesW(platform::Widen(path).c_str());
}

bool IsLink(DWORD attributes) {
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

bool IsRealFolder(DWORD attributes) {
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) &&
         !(attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

bool IsEmptyFolder(const std::string& folder) {
  WIN32_FIND_DATAW data;
  const HANDLE find = FindFirstFileW(platform::Widen(folder + "\\*").c_str(), &data);
  if (find == INVALID_HANDLE_VALUE) return false;
  bool empty = true;
  do {
    const std::wstring_view name = data.cFileName;
    if (name != L"." && name != L"..") empty = false;
  } while (empty && FindNextFileW(find, &data));
  FindClose(find);
  return empty;
}

// What became of one entry whose folders are all real: nullopt when it is
// gone (or was never there), else why it stays.
std::optional<std::string> RemoveEntry(const std::string& path, bool& removed) {
  const DWORD attributes = AttributesOf(path);
  if (attributes == INVALID_FILE_ATTRIBUTES) return std::nullopt;
  if (IsLink(attributes)) return "a link";
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
    allerase::DeleteFolderTree(path);
    if (AttributesOf(path) == INVALID_FILE_ATTRIBUTES) {
      removed = true;
      return std::nullopt;
    }
    return "it keeps links, or files that could not be removed";
  }
  // Under Wine a host symlink to a file looks like a plain file; only its
  // final path tells.
  if (!allerase::IsOwnFile(path)) return "a link";
  allerase::DeleteSingleFile(path);
  if (AttributesOf(path) == INVALID_FILE_ATTRIBUTES) {
    removed = true;
    return std::nullopt;
  }
  return "could not be removed";
}

}  // namespace

RemoveResult RemoveProgramEntries(const std::string& programFolder,
                                  std::span<const std::string> names, std::ostream& out,
                                  std::ostream& err) {
  RemoveResult result;
  std::vector<std::vector<std::string>> all;
  for (const std::string& name : names) {
    std::optional<std::vector<std::string>> parts = PartsOf(name);
    if (!parts) {
      err << "murvane-cli: \"" << name
          << "\" is not a name inside the program folder; nothing was removed\n";
      result.usageError = true;
    } else {
      all.push_back(std::move(*parts));
    }
  }
  if (result.usageError) {
    result.everythingGone = false;
    return result;
  }

  for (size_t n = 0; n < all.size(); ++n) {
    const std::vector<std::string>& parts = all[n];
    // The folders on the way, each checked before anything below it is
    // touched: behind a link lies another place.
    std::vector<std::string> folders;
    std::string path = programFolder;
    std::optional<std::string> why;
    bool missing = false;
    for (size_t i = 0; i + 1 < parts.size(); ++i) {
      path += "\\" + parts[i];
      const DWORD attributes = AttributesOf(path);
      if (IsLink(attributes)) {
        why = "reached through the link " + parts[i];
        break;
      }
      if (!IsRealFolder(attributes)) {
        missing = true;
        break;
      }
      folders.push_back(path);
    }
    bool removed = false;
    if (!why && !missing) why = RemoveEntry(path + "\\" + parts.back(), removed);
    if (why) {
      out << "left: " << names[n] << " (" << *why << ")\n";
      result.everythingGone = false;
      continue;
    }
    if (removed) out << "removed: " << names[n] << '\n';
    // Folders the entry leaves empty, deepest first, each still a real one.
    for (auto folder = folders.rbegin(); folder != folders.rend(); ++folder) {
      if (!IsRealFolder(AttributesOf(*folder)) || !IsEmptyFolder(*folder)) break;
      allerase::DeleteFolderTree(*folder);
    }
  }
  return result;
}

}  // namespace cli
