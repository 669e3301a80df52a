#include "primitives/allerase.h"

#include <shlwapi.h>

#include <cstring>
#include <string_view>
#include <vector>

#include "platform/handles.h"
#include "platform/text.h"
#include "primitives/erase_walk.h"
#include "primitives/final_path.h"
#include "primitives/protected_folders.h"
#include "primitives/reg_views.h"

namespace allerase {
namespace {

thread_local walk::PreviewLedger* t_preview = nullptr;

walk::PreviewLedger* Preview() {
  return t_preview;
}

// A preview names what the rule refuses; a text that is no folder at all
// (an empty setting, the "Error" of a failed read) is not worth a line, but
// a root or a raw device path is.
void ReportUnresolved(const std::string& folder) {
  walk::PreviewLedger* preview = Preview();
  if (!preview || folder.size() < 2) return;
  const std::wstring given = platform::Widen(folder);
  if (given.starts_with(L"\\\\?\\") || given.starts_with(L"\\\\.\\")) {
    preview->Refused(given, "not a full path");
    return;
  }
  const std::wstring full = walk::FullPath(given);
  if (full.size() == 3 && full[1] == L':' &&
      GetFileAttributesW(full.c_str()) != INVALID_FILE_ATTRIBUTES) {
    preview->Refused(full, "drive root");
  }
}

// The long form of a folder an operation may erase in, or nullopt when the
// operation must leave it alone.
std::optional<std::wstring> FolderToErase(const std::string& folder, Erasure erasure,
                                          std::wstring_view spared = {}) {
  std::optional<std::wstring> top = walk::ResolveFolder(folder);
  if (!top) {
    ReportUnresolved(folder);
    return std::nullopt;
  }
  if (std::optional<std::string> reason = walk::Refusal(*top, erasure, spared)) {
    walk::PreviewLedger* preview = Preview();
    if (preview && GetFileAttributesW(top->c_str()) != INVALID_FILE_ATTRIBUTES) {
      preview->Refused(*top, *reason);
    }
    return std::nullopt;
  }
  return top;
}

double EraseFilesIn(const std::string& folder, const walk::FileRule& rule, bool recurse,
                    Erasure erasure) {
  const std::optional<std::wstring> top = FolderToErase(folder, erasure);
  if (!top) return 0;
  return walk::EraseFiles(*top, rule, recurse, Preview());
}

// An empty subkey (or one of backslashes only) names the root itself; no
// track ever means to erase a whole root, so such a call erases nothing.
bool NamesWholeRoot(const std::string& subkey) {
  return subkey.find_first_not_of('\\') == std::string::npos;
}

std::wstring RootName(HKEY root) {
  struct Name {
    HKEY root;
    const wchar_t* name;
  };
  static const Name kNames[] = {
      {HKEY_CLASSES_ROOT, L"HKEY_CLASSES_ROOT"},
      {HKEY_CURRENT_USER, L"HKEY_CURRENT_USER"},
      {HKEY_LOCAL_MACHINE, L"HKEY_LOCAL_MACHINE"},
      {HKEY_USERS, L"HKEY_USERS"},
      {HKEY_PERFORMANCE_DATA, L"HKEY_PERFORMANCE_DATA"},
      {HKEY_CURRENT_CONFIG, L"HKEY_CURRENT_CONFIG"},
      {HKEY_DYN_DATA, L"HKEY_DYN_DATA"},
  };
  for (const Name& entry : kNames) {
    if (entry.root == root) return entry.name;
  }
  wchar_t number[32];
  wsprintfW(number, L"0x%p", static_cast<void*>(root));
  return number;
}

std::wstring KeyText(HKEY root, const std::string& subkey) {
  return RootName(root) + L"\\" + platform::Widen(subkey);
}

// The key as the registry reads it: a doubled backslash is one separator and
// a trailing one is none. Preview compares keys by this text.
std::wstring KeyId(HKEY root, const std::string& subkey) {
  std::wstring text = RootName(root);
  bool separator = true;
  for (wchar_t c : platform::Widen(subkey)) {
    if (c == L'\\') {
      separator = true;
      continue;
    }
    if (separator) text += L'\\';
    separator = false;
    text += c;
  }
  return text;
}

// Whether the key has a subkey that the preview has not already erased.
bool HasLiveSubkey(HKEY key, const std::wstring& keyText, const walk::PreviewLedger& preview) {
  char name[256];
  for (DWORD index = 0;; ++index) {
    DWORD length = sizeof(name);
    const LONG result =
        RegEnumKeyExA(key, index, name, &length, nullptr, nullptr, nullptr, nullptr);
    if (result == ERROR_NO_MORE_ITEMS) return false;
    if (result != ERROR_SUCCESS) return true;
    if (!preview.IsGone(keyText + L"\\" + platform::Widen(std::string(name, length)))) return true;
  }
}

// Opens an existing key for reading in one view; never creates one.
platform::RegKey OpenForReading(HKEY root, const std::string& subkey, REGSAM view) {
  platform::RegKey key;
  if (RegOpenKeyExA(root, subkey.c_str(), 0, KEY_READ | view, key.Receive()) != ERROR_SUCCESS) {
    key.Reset();
  }
  return key;
}

// A key as one registry view holds it, for preview: `shown` names it for the
// user, `id` is what the ledger compares.
struct ViewKey {
  platform::RegKey key;
  std::wstring shown;
  std::wstring id;
};

// The existing keys that `subkey` names in `views`. The 32-bit view's key
// goes by the name it really has, so the ledger tells the two copies apart,
// and takes a key that both views share (same name) once.
std::vector<ViewKey> OpenInViews(HKEY root, const std::string& subkey,
                                 std::span<const REGSAM> views) {
  std::vector<ViewKey> keys;
  for (const REGSAM view : views) {
    platform::RegKey key = OpenForReading(root, subkey, view);
    if (!key) continue;
    if (view == KEY_WOW64_32KEY) {
      const std::wstring name = regfun::ViewKeyName(key.Get(), subkey);
      keys.push_back({std::move(key), name, name});
    } else {
      keys.push_back({std::move(key), KeyText(root, subkey), KeyId(root, subkey)});
    }
  }
  return keys;
}

// SHDeleteKey knows no views: in a view, the tree is emptied through a handle
// opened there and then the key itself goes.
void DeleteTreeIn(HKEY root, const std::string& subkey, REGSAM view) {
  if (view == 0) {
    SHDeleteKeyA(root, subkey.c_str());
    return;
  }
  platform::RegKey key;
  if (RegOpenKeyExA(root, subkey.c_str(), 0,
                    DELETE | KEY_ENUMERATE_SUB_KEYS | KEY_QUERY_VALUE | KEY_SET_VALUE | view,
                    key.Receive()) != ERROR_SUCCESS) {
    return;
  }
  RegDeleteTreeA(key.Get(), nullptr);
  key.Reset();
  RegDeleteKeyExA(root, subkey.c_str(), view, 0);
}

// Whether the rule keeps the key; a preview names it when it exists.
bool KeyRefused(HKEY root, const std::string& subkey) {
  const std::optional<std::string> reason = RegistryKeyRefusal(root, subkey);
  if (!reason) return false;
  if (walk::PreviewLedger* preview = Preview()) {
    if (OpenForReading(root, subkey, 0)) preview->Refused(KeyText(root, subkey), *reason);
  }
  return true;
}

// The values of one key; 0 for no key.
int ValueCount(HKEY key) {
  DWORD values = 0;
  if (!key || RegQueryInfoKeyA(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &values,
                               nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) {
    return 0;
  }
  return static_cast<int>(values);
}

// The keys and values of a tree: the key itself, every key below it and
// every value of them all; 0 for no key. Walked with a heap stack.
int CountKeysAndValues(HKEY top) {
  if (!top) return 0;
  int count = 0;
  std::vector<platform::RegKey> pending;
  auto visit = [&](HKEY key) {
    DWORD subkeys = 0;
    DWORD values = 0;
    if (RegQueryInfoKeyA(key, nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr, &values,
                         nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) {
      return;
    }
    count += 1 + static_cast<int>(values);
    char name[256];
    for (DWORD index = 0; index < subkeys; ++index) {
      DWORD length = sizeof(name);
      if (RegEnumKeyExA(key, index, name, &length, nullptr, nullptr, nullptr, nullptr) !=
          ERROR_SUCCESS) {
        continue;
      }
      platform::RegKey child;
      if (RegOpenKeyExA(key, name, 0, KEY_READ, child.Receive()) == ERROR_SUCCESS) {
        pending.push_back(std::move(child));
      }
    }
  };
  visit(top);
  while (!pending.empty()) {
    platform::RegKey key = std::move(pending.back());
    pending.pop_back();
    visit(key.Get());
  }
  return count;
}

bool SectionExists(const std::string& file, const std::string& section) {
  std::vector<char> names(4096);
  DWORD length = 0;
  for (;;) {
    const DWORD size = static_cast<DWORD>(names.size());
    length = GetPrivateProfileSectionNamesA(names.data(), size, file.c_str());
    // A list cut short comes back as the buffer size less two.
    if (length + 2 < size || names.size() >= (1u << 24)) break;
    names.assign(names.size() * 2, '\0');
  }
  size_t at = 0;
  const size_t end = length < names.size() ? length : names.size();
  while (at < end) {
    const size_t n = strnlen(names.data() + at, end - at);
    if (n == 0) break;
    if (platform::EqualsNoCase(std::string_view(names.data() + at, n), section)) return true;
    at += n + 1;
  }
  return false;
}

// The bytes a section takes in an INI file: its header line and every line up
// to the next header or the end of the file. Taking the section out makes the
// file that much smaller; a later operation of the same preview must count
// the file without them, as the pass deletes it without them.
double SectionBytes(const std::wstring& file, const std::string& section) {
  platform::FileHandle handle(CreateFileW(file.c_str(), GENERIC_READ,
                                          FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                          OPEN_EXISTING, 0, nullptr));
  if (!handle) return 0;
  std::string text;
  char buffer[4096];
  DWORD got = 0;
  while (ReadFile(handle.Get(), buffer, sizeof buffer, &got, nullptr) && got > 0) {
    text.append(buffer, got);
  }
  const std::string_view view = text;
  double bytes = 0;
  bool inside = false;
  for (size_t start = 0; start < view.size();) {
    const size_t newline = view.find('\n', start);
    const size_t end = newline == std::string_view::npos ? view.size() : newline + 1;
    const size_t first = view.find_first_not_of(" \t", start);
    if (first < end && view[first] == '[') {
      // Only the first section of the name goes, as the platform removes it.
      if (inside) break;
      const size_t close = view.find(']', first);
      inside = close < end &&
               platform::EqualsNoCase(
                   platform::TrimSpaces(view.substr(first + 1, close - first - 1)), section);
    }
    if (inside) bytes += static_cast<double>(end - start);
    start = end;
  }
  return bytes;
}

}  // namespace

PreviewScope::PreviewScope(EraseSink& sink)
    : ledger_(std::make_unique<walk::PreviewLedger>(sink)), previous_(t_preview) {
  t_preview = ledger_.get();
}

PreviewScope::~PreviewScope() {
  t_preview = previous_;
}

namespace walk {
PreviewLedger* CurrentPreview() {
  return t_preview;
}
}  // namespace walk

namespace {
thread_local const std::atomic<bool>* t_cancel = nullptr;
}  // namespace

CancelScope::CancelScope(const std::atomic<bool>& flag) : previous_(t_cancel) {
  t_cancel = &flag;
}

CancelScope::~CancelScope() {
  t_cancel = previous_;
}

bool CancelRequested() {
  return t_cancel && t_cancel->load(std::memory_order_relaxed);
}

unsigned long long FilesErased() {
  return walk::FilesErasedOnThisThread();
}

bool InPreview() {
  return t_preview != nullptr;
}

void ReportPreviewRefusal(const std::string& path, const std::string& reason) {
  if (walk::PreviewLedger* preview = Preview()) preview->Refused(platform::Widen(path), reason);
}

void ReportPreviewAction(const std::string& description) {
  if (walk::PreviewLedger* preview = Preview()) preview->Action(platform::Widen(description));
}

double DeleteNamedFilesInTree(const std::string& folder, const std::string& fileName) {
  return EraseFilesIn(folder, walk::FileRule::Named(fileName), /*recurse=*/true,
                      Erasure::NamedInTree);
}

double DeleteAllFilesInTree(const std::string& folder) {
  return EraseFilesIn(folder, walk::FileRule::All(), /*recurse=*/true, Erasure::Wholesale);
}

double DeleteFilesByExtInTree(const std::string& folder, const std::string& extension) {
  return EraseFilesIn(folder, walk::FileRule::WithExtension(extension), /*recurse=*/true,
                      Erasure::NamedInTree);
}

double DeleteFilesInFolder(const std::string& folder) {
  return EraseFilesIn(folder, walk::FileRule::All(), /*recurse=*/false, Erasure::Wholesale);
}

double DeleteNamedFileInFolder(const std::string& folder, const std::string& fileName) {
  return EraseFilesIn(folder, walk::FileRule::Named(fileName), /*recurse=*/false,
                      Erasure::NamedInFolder);
}

double DeleteFilesByExtInFolder(const std::string& folder, const std::string& extension) {
  return EraseFilesIn(folder, walk::FileRule::WithExtension(extension), /*recurse=*/false,
                      Erasure::NamedInFolder);
}

double DeleteNamedFilesBelow(const std::string& folder, const std::string& fileName) {
  const std::optional<std::wstring> top = walk::ResolveFolder(folder);
  if (!top) return 0;
  return walk::EraseFilesPastUserFolders(*top, walk::FileRule::Named(fileName), Preview());
}

double DeleteNamedFoldersInTree(const std::string& folder, const std::string& folderName) {
  const std::optional<std::wstring> top = FolderToErase(folder, Erasure::NamedInTree);
  if (!top) return 0;
  const DWORD attributes = GetFileAttributesW(top->c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) return 0;
  // Names on disk are lower-cased before the comparison and the given name is
  // not, so a name given with a capital letter never matches.
  return walk::EraseNamedFolders(*top, platform::Widen(folderName), Preview());
}

namespace {

double EmptyFolderAt(const std::optional<std::wstring>& top) {
  if (!top) return 0;
  walk::PreviewLedger* preview = Preview();
  const DWORD attributes = GetFileAttributesW(top->c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    // Emptying ends with a folder at the path, even when there was none.
    if (!preview) CreateDirectoryW(top->c_str(), nullptr);
    return 0;
  }
  if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) return 0;

  // A folder named through a link (a relocated Documents folder, say) is
  // emptied where it really lives; the link stays, or the user's setting
  // that points at it would point at an ordinary empty folder instead.
  const bool link = (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
  if (preview) {
    const double size = preview->IsGone(*top) ? 0 : walk::TreeSize(*top, preview);
    preview->Emptied(*top, size, walk::FinalFolderPath(*top));
    return size;
  }
  if (!link && (attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY))) {
    SetFileAttributesW(top->c_str(), FILE_ATTRIBUTE_NORMAL);
  }
  const double size = walk::RemoveTree(*top, /*force=*/true, /*removeFolder=*/!link);
  if (!link) CreateDirectoryW(top->c_str(), nullptr);
  return size;
}

}  // namespace

double EmptyFolder(const std::string& folder) {
  return EmptyFolderAt(FolderToErase(folder, Erasure::Wholesale));
}

double EmptyUserFolder(const std::string& folder, const std::string& which) {
  return EmptyFolderAt(FolderToErase(folder, Erasure::Wholesale, platform::Widen(which)));
}

double FolderSize(const std::string& folder) {
  const std::optional<std::wstring> top = walk::ResolveFolder(folder);
  return top ? walk::TreeSize(*top, Preview()) : 0;
}

bool IsProtectedFolder(const std::string& folder) {
  const std::optional<std::wstring> top = walk::ResolveFolder(folder);
  return !top || walk::Refusal(*top, Erasure::Wholesale).has_value();
}

namespace {

// A file named by its full path, split into its folder and its name, with the
// folder's final path; nullopt when there is no such file to act on.
struct NamedFile {
  std::wstring path;
  std::wstring name;
  std::wstring folderReal;
  WIN32_FILE_ATTRIBUTE_DATA data;
};

std::optional<NamedFile> FindNamedFile(const std::string& path) {
  const std::optional<std::wstring> file = walk::ResolveFolder(path);
  if (!file) return std::nullopt;
  NamedFile named{*file, {}, {}, {}};
  if (!GetFileAttributesExW(file->c_str(), GetFileExInfoStandard, &named.data) ||
      (named.data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
    return std::nullopt;
  }
  const size_t slash = file->find_last_of(L'\\');
  named.name = file->substr(slash + 1);
  named.folderReal = walk::FinalFolderPath(file->substr(0, slash));
  return named;
}

}  // namespace

double DeleteSingleFile(const std::string& path) {
  const std::optional<NamedFile> file = FindNamedFile(path);
  if (!file) return 0;
  const ULONGLONG length =
      (static_cast<ULONGLONG>(file->data.nFileSizeHigh) << 32) | file->data.nFileSizeLow;
  const double size = static_cast<double>(length);
  walk::PreviewLedger* preview = Preview();
  if (preview && preview->IsFileGone(file->path)) return 0;
  if (std::optional<std::string> reason = walk::FileRefusalOf(file->path)) {
    if (preview) preview->Refused(file->path, *reason);
    return 0;
  }
  if (!walk::EraseListedFile(file->path, file->name.c_str(), file->data.dwFileAttributes,
                             file->folderReal, /*force=*/false, preview != nullptr, length)) {
    return 0;
  }
  if (preview) preview->Erased(ItemKind::File, file->path, size);
  return size;
}

bool IsOwnFile(const std::string& path) {
  const std::optional<NamedFile> file = FindNamedFile(path);
  return file && walk::IsOwnListedFile(file->path, file->name.c_str(), file->folderReal);
}

void ClearHiddenAttribute(const std::string& path) {
  if (InPreview()) return;
  const std::optional<NamedFile> file = FindNamedFile(path);
  if (!file || !(file->data.dwFileAttributes & FILE_ATTRIBUTE_HIDDEN)) return;
  walk::ClearHiddenOfEntry(file->path, file->name.c_str(), file->folderReal);
}

double DeleteFolderTree(const std::string& folder) {
  const std::optional<std::wstring> top = FolderToErase(folder, Erasure::Wholesale);
  if (!top) return 0;
  const DWORD attributes = GetFileAttributesW(top->c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) return 0;
  // A folder named through a link is erased where it really lives (the rule
  // has judged that place); the link itself stays, as nothing is ever
  // deleted through one.
  const bool link = (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
  if (walk::PreviewLedger* preview = Preview()) {
    if (preview->IsGone(*top)) return 0;
    const std::wstring real = walk::FinalFolderPath(*top);
    if (link) {
      const double size = walk::TreeSize(*top, preview);
      preview->Emptied(*top, size, real);
      return size;
    }
    const walk::TreePreview tree = walk::PreviewTreeRemoval(*top, preview);
    if (tree.keepsEntries) {
      // Erasing leaves the folder with what it keeps: its files are what goes.
      return walk::EraseFiles(*top, walk::FileRule::All(), /*recurse=*/true, preview);
    }
    preview->Erased(ItemKind::Folder, *top, tree.size, real);
    return tree.size;
  }
  return walk::RemoveTree(*top, /*force=*/false, /*removeFolder=*/!link);
}

int DeleteRegKey(HKEY root, const std::string& subkey) {
  if (NamesWholeRoot(subkey) || KeyRefused(root, subkey)) return 0;
  const std::span<const REGSAM> views = regfun::KeyViewsOf(root, subkey);
  int deleted = 0;
  if (walk::PreviewLedger* preview = Preview()) {
    for (const ViewKey& view : OpenInViews(root, subkey, views)) {
      if (!preview->IsGone(view.id) && !HasLiveSubkey(view.key.Get(), view.id, *preview)) {
        preview->ErasedName(ItemKind::RegistryKey, view.shown, view.id);
        deleted += 1 + ValueCount(view.key.Get());
      }
    }
    return deleted;
  }
  // The platform refuses to delete a key that has subkeys, which is the rule.
  // The key's values go with it and count.
  for (const REGSAM view : views) {
    const int values = ValueCount(OpenForReading(root, subkey, view).Get());
    if (RegDeleteKeyExA(root, subkey.c_str(), view, 0) == ERROR_SUCCESS) deleted += 1 + values;
  }
  return deleted;
}

int DeleteRegTree(HKEY root, const std::string& subkey) {
  if (NamesWholeRoot(subkey) || KeyRefused(root, subkey)) return 0;
  const std::span<const REGSAM> views = regfun::KeyViewsOf(root, subkey);
  int deleted = 0;
  if (walk::PreviewLedger* preview = Preview()) {
    for (const ViewKey& view : OpenInViews(root, subkey, views)) {
      if (!preview->IsGone(view.id)) {
        preview->ErasedName(ItemKind::RegistryTree, view.shown, view.id);
        deleted += CountKeysAndValues(view.key.Get());
      }
    }
    return deleted;
  }
  for (const REGSAM view : views) {
    // Counted before, and only when the key is really gone after.
    const int held = CountKeysAndValues(OpenForReading(root, subkey, view).Get());
    DeleteTreeIn(root, subkey, view);
    if (held > 0 && !OpenForReading(root, subkey, view)) deleted += held;
  }
  return deleted;
}

int DeleteRegValue(HKEY root, const std::string& subkey, const std::string& valueName) {
  const std::span<const REGSAM> views = regfun::ViewsOf(root, subkey);
  int deleted = 0;
  if (walk::PreviewLedger* preview = Preview()) {
    const std::wstring value = L"\\" + platform::Widen(valueName);
    for (const ViewKey& view : OpenInViews(root, subkey, views)) {
      if (!preview->IsGone(view.id + value) &&
          RegQueryValueExA(view.key.Get(), valueName.c_str(), nullptr, nullptr, nullptr, nullptr) ==
              ERROR_SUCCESS) {
        preview->ErasedName(ItemKind::RegistryValue, view.shown + value, view.id + value);
        ++deleted;
      }
    }
    return deleted;
  }
  // RegOpenKeyEx rather than RegOpenKey: given an empty subkey the latter
  // hands back the root handle itself, which must not be closed.
  for (const REGSAM view : views) {
    platform::RegKey key;
    if (RegOpenKeyExA(root, subkey.c_str(), 0, KEY_SET_VALUE | view, key.Receive()) ==
            ERROR_SUCCESS &&
        RegDeleteValueA(key.Get(), valueName.c_str()) == ERROR_SUCCESS) {
      ++deleted;
    }
  }
  return deleted;
}

void DeleteIniSection(const std::string& file, const std::string& section) {
  // A file name without a folder sends the profile functions to the Windows
  // folder, where they would find win.ini and its kin: never the file meant.
  if (!walk::IsFullFilePath(file)) return;
  if (GetFileAttributesA(file.c_str()) == INVALID_FILE_ATTRIBUTES) return;
  if (walk::PreviewLedger* preview = Preview()) {
    const std::optional<std::wstring> path = walk::ResolveFolder(file);
    const std::wstring text = platform::Widen(file + " [" + section + "]");
    if (SectionExists(file, section) && !preview->IsGone(text) &&
        !(path && preview->IsFileGone(*path))) {
      preview->ErasedName(ItemKind::IniSection, text, text);
      if (path) preview->Shrunk(*path, SectionBytes(*path, section));
    }
    return;
  }
  WritePrivateProfileStringA(section.c_str(), nullptr, nullptr, file.c_str());
}

}  // namespace allerase
