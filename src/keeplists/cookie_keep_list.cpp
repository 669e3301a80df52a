/*
 * Finds the user's cookie folder, lists its text cookie files, and reads one of them for display.
 * CookieKeepList holds the current list and a keep_ list. Load must run before Add, because Add
 * turns a selected index into a path from the current list that Load built. Remove passes its
 * index straight to keep_.
 */
#include "keeplists/cookie_keep_list.h"

#include "platform/handles.h"
#include "platform/text.h"
#include "platform/win.h"
#include "primitives/normal.h"
#include "primitives/regfun.h"

namespace keeplists {
namespace {

constexpr const char* kUserShellFolders =
    "HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders";
// The most bytes CookieText reads: 1 << 20, which is 1,048,576; a longer file shows only its
// start.
constexpr DWORD kViewerLimit = 1u << 20;

}  // namespace

std::string ReadCookieFolder() {
  const std::optional<std::string> value = regfun::ReadRegString(kUserShellFolders, "Cookies");
  // A missing value and a failed read both give an empty folder, which lists no cookies.
  if (!value || *value == regfun::kReadFailed) return {};
  return Normal::ExpandUserProfile(platform::TrimSpaces(platform::CutAtNul(*value)));
}

std::vector<CookieFile> ListCookieFolder(const std::string& folder) {
  std::vector<CookieFile> files;
  std::string base = folder;
  while (base.size() > 3 && base.back() == '\\') base.pop_back();
  if (base.empty()) return files;
  const std::string prefix = base.back() == '\\' ? base : base + "\\";
  WIN32_FIND_DATAW entry;
  platform::FindHandle find(FindFirstFileW((platform::Widen(prefix) + L"*").c_str(), &entry));
  if (!find) return files;
  do {
    if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
    // A name the code page cannot spell exactly would name another file.
    const std::optional<std::string> name = platform::NarrowExactly(entry.cFileName);
    if (!name) continue;
    files.push_back({prefix + *name, entry.dwFileAttributes});
  } while (FindNextFileW(find.Get(), &entry));
  return files;
}

std::vector<std::string> ListCurrentCookies(const std::string& folder) {
  std::vector<std::string> paths;
  for (const CookieFile& file : ListCookieFolder(folder)) {
    const size_t slash = file.path.find_last_of('\\');
    // ".txt" is sought anywhere in the file name after the last backslash, so "a.txt.bak" is
    // listed too.
    if (file.path.find(".txt", slash + 1) != std::string::npos) paths.push_back(file.path);
  }
  return paths;
}

std::optional<std::string> CookieText(const std::string& path) {
  if (path.empty()) return std::nullopt;
  platform::FileHandle file(CreateFileW(platform::Widen(path).c_str(), GENERIC_READ,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                        nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return std::nullopt;
  std::string raw(kViewerLimit, '\0');
  DWORD got = 0;
  // There is only one read, and raw is then cut to the bytes actually read.
  if (!ReadFile(file.Get(), raw.data(), kViewerLimit, &got, nullptr)) return std::nullopt;
  raw.resize(got);
  std::string text;
  text.reserve(raw.size() + raw.size() / 8);
  for (size_t i = 0; i < raw.size(); ++i) {
    const char c = raw[i];
    // A CR followed by an LF stays one CRLF pair, and a lone CR or a lone LF each becomes a CRLF
    // pair.
    if (c == '\r') {
      text += "\r\n";
      if (i + 1 < raw.size() && raw[i + 1] == '\n') ++i;
    } else if (c == '\n') {
      text += "\r\n";
    } else if (c == '\0') {
      text += ' ';  // a text box ends its text at a NUL
    } else {
      text += c;
    }
  }
  return text;
}

void CookieKeepList::Load() {
  Load(ReadCookieFolder());
}

void CookieKeepList::Load(const std::string& cookieFolder) {
  cookieFolder_ = cookieFolder;
  current_ = ListCurrentCookies(cookieFolder_);
  keep_.Load();
}

Edit CookieKeepList::Add(std::optional<size_t> selected) {
  if (!selected || *selected >= current_.size()) return Edit::Unchanged;
  return keep_.Add(current_[*selected]);
}

Edit CookieKeepList::Remove(std::optional<size_t> selected) {
  if (!selected) return Edit::Unchanged;
  return keep_.Remove(*selected);
}

}  // namespace keeplists
