#include "primitives/erase_walk.h"

#include <cwchar>
#include <iterator>
#include <utility>
#include <vector>

#include "platform/handles.h"
#include "platform/pump.h"
#include "platform/text.h"
#include "primitives/final_path.h"
#include "primitives/protected_folders.h"
#include "primitives/secure_erase.h"
#include "primitives/walk_listing.h"

namespace allerase::walk {
namespace {

constexpr wchar_t kLongPrefix[] = L"\\\\?\\";
constexpr wchar_t kLongUncPrefix[] = L"\\\\?\\UNC\\";

bool IsSlash(wchar_t c) {
  return c == L'\\' || c == L'/';
}
bool IsAsciiLetter(wchar_t c) {
  return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z');
}

enum class PathForm { None, Drive, Unc };

// "C:\..." or "\\server\share..."; "\\?\" and "\\.\" name devices and the
// raw namespace, which no caller has reason to hand us.
PathForm FormOf(std::wstring_view path) {
  if (path.size() >= 3 && IsAsciiLetter(path[0]) && path[1] == L':' && IsSlash(path[2])) {
    return PathForm::Drive;
  }
  if (path.size() >= 3 && IsSlash(path[0]) && IsSlash(path[1]) && path[2] != L'?' &&
      path[2] != L'.' && !IsSlash(path[2])) {
    return PathForm::Unc;
  }
  return PathForm::None;
}

ULONGLONG LengthOf(const WIN32_FIND_DATAW& data) {
  return (static_cast<ULONGLONG>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

double SizeOf(const WIN32_FIND_DATAW& data) {
  return static_cast<double>(LengthOf(data));
}

// Queues folders so the first one found is walked next: the walk stays
// depth-first in listing order, as recursion would be, without using the stack.
template <typename T>
void PushInOrder(std::vector<T>& pending, std::vector<T>& found) {
  pending.insert(pending.end(), std::make_move_iterator(found.rbegin()),
                 std::make_move_iterator(found.rend()));
  found.clear();
}

void RemoveOneFolder(const std::wstring& path, bool force) {
  if (RemoveDirectoryW(path.c_str())) return;
  if (force) {
    SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    RemoveDirectoryW(path.c_str());
  }
}

// Whether `real` (an entry's final path) is `folderReal` followed by `name`:
// the entry is what its listing says, not a link to somewhere else.
bool IsOwnEntry(const std::wstring& real, const std::wstring& folderReal, const wchar_t* name) {
  const size_t nameLength = std::wcslen(name);
  if (folderReal.empty() || real.size() != folderReal.size() + 1 + nameLength) return false;
  return SamePath(std::wstring_view(real).substr(0, folderReal.size()), folderReal) &&
         real[folderReal.size()] == L'\\' &&
         SamePath(std::wstring_view(real).substr(folderReal.size() + 1), name);
}

// Whether an open entry is the file its listing names: what IsOwnEntry
// checks, and a file on the disk, not a pipe, socket or device (which Wine
// lists as plain files): those are neither counted nor touched. They have no
// length, nor has a link to one (a listing shows what a link leads to), so
// only an entry listed without one has its type asked: under Wine that
// request fetches the handle's descriptor, a sixth of what a file's check
// and deletion cost, and the final path still gives every link away.
bool IsOwnFileEntry(HANDLE entry, const std::wstring& folderReal, const wchar_t* name,
                    ULONGLONG listedSize) {
  if (listedSize == 0 && GetFileType(entry) != FILE_TYPE_DISK) return false;
  thread_local std::wstring real;
  FinalPathInto(entry, real);
  return IsOwnEntry(real, folderReal, name);
}

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// Opens the entry itself, never what a link points to (where the platform
// can tell the two apart; Wine cannot for a host symlink, which the final
// path then gives away).
platform::FileHandle OpenEntry(const std::wstring& path, DWORD access) {
  return platform::FileHandle(CreateFileW(path.c_str(), access, kShareAll, nullptr, OPEN_EXISTING,
                                          FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
}

bool SetAttributes(HANDLE file, DWORD attributes) {
  FILE_BASIC_INFO basic{};  // zero times: leave them as they are
  basic.FileAttributes = attributes;
  return SetFileInformationByHandle(file, FileBasicInfo, &basic, sizeof basic) != 0;
}

// Opens a folder link as itself, never what it points to, or returns an
// empty handle. The handle must report a reparse point and name the link's own
// place (`expectedReal`, its folder's final path and its name): Wine lists its
// links as reparse points but opens them as their targets (RemoveDirectoryW on
// a link to an empty folder removes that folder), so there a link stays.
platform::FileHandle OpenLinkEntry(const std::wstring& path, const std::wstring& expectedReal,
                                   DWORD access) {
  platform::FileHandle link(
      CreateFileW(path.c_str(), access | FILE_READ_ATTRIBUTES, kShareAll, nullptr, OPEN_EXISTING,
                  FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
  BY_HANDLE_FILE_INFORMATION info;
  if (!link || !GetFileInformationByHandle(link.Get(), &info) || !IsLink(info.dwFileAttributes) ||
      !SamePath(FinalPath(link.Get()), expectedReal)) {
    link.Reset();
  }
  return link;
}

// Removes a folder link itself, where the platform lets it be told apart.
void RemoveLinkEntry(const std::wstring& path, const std::wstring& expectedReal) {
  const platform::FileHandle link = OpenLinkEntry(path, expectedReal, DELETE);
  if (!link) return;
  FILE_DISPOSITION_INFO disposition = {TRUE};
  SetFileInformationByHandle(link.Get(), FileDispositionInfo, &disposition, sizeof disposition);
}

}  // namespace

namespace {
thread_local unsigned long long t_filesErased = 0;

bool Tally(bool erased) {
  if (erased) ++t_filesErased;
  return erased;
}
}  // namespace

unsigned long long FilesErasedOnThisThread() {
  return t_filesErased;
}

// A listed file counts, and is deleted, only when its final path is its
// folder's final path followed by its own name. Under Wine a host symlink to
// a file lists as a plain file and DeleteFileW on it removes its target,
// wherever that lies; its final path (\\?\unix\... or another folder) gives
// it away. The check is made on the handle the deletion then uses: open, ask
// for the final path, mark for deletion, close, where DeleteFileW opens with
// delete-on-close and closes (Wine cannot take a delete-on-close back, so the
// check cannot come between). Attributes change only on a file about to be
// deleted, through that same handle, never through a link.
bool EraseListedFile(const std::wstring& path, const wchar_t* name, DWORD attributes,
                     const std::wstring& folderReal, bool force, bool preview,
                     ULONGLONG listedSize) {
  if (folderReal.empty()) return false;
  if (preview) return Tally(IsOwnListedFile(path, name, folderReal, listedSize));
  const platform::FileHandle entry =
      OpenEntry(path, DELETE | FILE_READ_ATTRIBUTES | FILE_WRITE_ATTRIBUTES);
  // In use or denied: it stays, and a file that stays is not counted.
  if (!entry) return false;
  // Shredding writes through the handle, so it asks the type whatever the
  // listing said: a file swapped for a device since is never written to.
  if (!IsOwnFileEntry(entry.Get(), folderReal, name, SecureDeletionOn() ? 0 : listedSize)) {
    return false;
  }
  // A hidden file is set to normal before it goes, which takes its read-only
  // bit too; a file that is only read-only stays unless forced.
  const bool hidden = (attributes & FILE_ATTRIBUTE_HIDDEN) != 0;
  const bool readOnly = (attributes & FILE_ATTRIBUTE_READONLY) != 0;
  if (readOnly && !hidden && !force) return false;
  if (hidden || readOnly) SetAttributes(entry.Get(), FILE_ATTRIBUTE_NORMAL);
  // Secure deletion (secure_erase.h): shredded through the handle just checked.
  if (SecureDeletionOn()) return Tally(ShredCheckedEntry(entry.Get(), path) != ShredOutcome::Kept);
  FILE_DISPOSITION_INFO disposition = {TRUE};
  return Tally(SetFileInformationByHandle(entry.Get(), FileDispositionInfo, &disposition,
                                          sizeof disposition) != 0);
}

bool IsOwnListedFile(const std::wstring& path, const wchar_t* name,
                     const std::wstring& folderReal, ULONGLONG listedSize) {
  const platform::FileHandle entry = OpenEntry(path, FILE_READ_ATTRIBUTES);
  return entry && IsOwnFileEntry(entry.Get(), folderReal, name, listedSize);
}

void ClearHiddenOfEntry(const std::wstring& path, const wchar_t* name,
                        const std::wstring& folderReal) {
  const platform::FileHandle entry = OpenEntry(path, FILE_READ_ATTRIBUTES | FILE_WRITE_ATTRIBUTES);
  if (!entry || !IsOwnFileEntry(entry.Get(), folderReal, name, 0)) return;
  FILE_BASIC_INFO basic{};
  if (!GetFileInformationByHandleEx(entry.Get(), FileBasicInfo, &basic, sizeof basic)) return;
  if (basic.FileAttributes & FILE_ATTRIBUTE_HIDDEN) {
    DWORD attributes = basic.FileAttributes & ~DWORD{FILE_ATTRIBUTE_HIDDEN};
    SetAttributes(entry.Get(), attributes ? attributes : FILE_ATTRIBUTE_NORMAL);
  }
}

std::wstring FullPath(const std::wstring& path) {
  const DWORD needed = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
  if (needed == 0) return {};
  std::wstring full(needed, L'\0');
  const DWORD length = GetFullPathNameW(path.c_str(), needed, full.data(), nullptr);
  if (length == 0 || length >= needed) return {};
  full.resize(length);
  return full;
}

std::optional<std::wstring> ResolveFolder(const std::string& folder) {
  const std::wstring given = platform::Widen(folder);
  if (FormOf(given) == PathForm::None) return std::nullopt;
  // Normalising settles "..", "." and forward slashes, so "C:\x\.." is seen
  // for the root it is; a reserved device name ("C:\x\NUL") comes back in the
  // device namespace and is refused below.
  std::wstring full = FullPath(given);
  if (full.find_first_of(L"*?") != std::wstring::npos) return std::nullopt;
  while (full.size() > 3 && full.back() == L'\\') full.pop_back();

  switch (FormOf(full)) {
    case PathForm::Drive:
      if (full.size() <= 3) return std::nullopt;
      return kLongPrefix + full;
    case PathForm::Unc: {
      // A share's root is what a drive root is to a drive.
      const size_t serverEnd = full.find(L'\\', 2);
      if (serverEnd == std::wstring::npos || serverEnd == 2) return std::nullopt;
      const size_t shareEnd = full.find(L'\\', serverEnd + 1);
      if (shareEnd == std::wstring::npos || shareEnd == serverEnd + 1) return std::nullopt;
      if (shareEnd + 1 >= full.size()) return std::nullopt;
      return kLongUncPrefix + full.substr(2);
    }
    case PathForm::None:
      break;
  }
  return std::nullopt;
}

bool IsFullFilePath(const std::string& file) {
  const std::wstring given = platform::Widen(file);
  return FormOf(given) != PathForm::None && FormOf(FullPath(given)) != PathForm::None;
}

std::wstring DisplayPath(const std::wstring& longPath) {
  const std::wstring_view path = longPath;
  if (path.starts_with(kLongUncPrefix)) {
    return L"\\" + std::wstring(path.substr(std::size(kLongUncPrefix) - 2));
  }
  if (path.starts_with(kLongPrefix)) return std::wstring(path.substr(std::size(kLongPrefix) - 1));
  return longPath;
}

std::wstring LowerName(std::wstring name) {
  if (!name.empty()) CharLowerBuffW(name.data(), static_cast<DWORD>(name.size()));
  return name;
}

void PreviewLedger::Record(std::wstring path) {
  gone_.insert(LowerName(std::move(path)));
}

namespace {

std::wstring Shown(const std::wstring& path, const std::wstring& real) {
  if (real.empty() || SamePath(path, real)) return DisplayPath(path);
  return DisplayPath(path) + L" -> " + DisplayPath(real);
}

}  // namespace

void PreviewLedger::Erased(ItemKind kind, const std::wstring& path, double bytes,
                           const std::wstring& real) {
  sink_.OnItem(ErasedItem{kind, Shown(path, real), bytes, {}});
  Record(path);
}

void PreviewLedger::Emptied(const std::wstring& folder, double bytes, const std::wstring& real) {
  sink_.OnItem(ErasedItem{ItemKind::Folder, Shown(folder, real), bytes, {}});
  Record(folder + L"\\");
}

void PreviewLedger::Refused(const std::wstring& shown, const std::string& reason) {
  if (!refused_.insert(LowerName(shown)).second) return;
  sink_.OnItem(ErasedItem{ItemKind::Refused, DisplayPath(shown), 0, reason});
}

void PreviewLedger::ErasedName(ItemKind kind, const std::wstring& shown, const std::wstring& name) {
  sink_.OnItem(ErasedItem{kind, shown, 0, {}});
  Record(name);
}

void PreviewLedger::Action(const std::wstring& description) {
  sink_.OnItem(ErasedItem{ItemKind::Action, description, 0, {}});
}

bool PreviewLedger::IsGone(const std::wstring& path) const {
  if (gone_.empty()) return false;
  const std::wstring lower = LowerName(path);
  const std::wstring_view view = lower;
  if (gone_.contains(view)) return true;
  // Gone with a folder or key above it, or with an emptied folder's contents.
  for (size_t at = view.find(L'\\'); at != std::wstring_view::npos; at = view.find(L'\\', at + 1)) {
    if (at == 0) continue;
    if (gone_.contains(view.substr(0, at)) || gone_.contains(view.substr(0, at + 1))) return true;
  }
  return false;
}

bool PreviewLedger::IsFileGone(const std::wstring& path) const {
  if (IsGone(path)) return true;
  if (filesGone_.empty()) return false;
  const size_t slash = path.find_last_of(L'\\');
  return slash != std::wstring::npos && filesGone_.contains(LowerName(path.substr(0, slash)));
}

bool PreviewLedger::HoldsGoneBelow(const std::wstring& folder) const {
  const std::wstring lower = LowerName(folder);
  if (filesGone_.contains(lower) || gone_.contains(lower)) return true;
  const std::wstring below = lower + L"\\";
  for (const auto* set : {&gone_, &filesGone_}) {
    const auto next = set->lower_bound(below);
    if (next != set->end() && next->starts_with(below)) return true;
  }
  return false;
}

void PreviewLedger::Reported(const std::wstring& path, double bytes) {
  sink_.OnItem(ErasedItem{ItemKind::File, DisplayPath(path), bytes, {}});
}

void PreviewLedger::FilesErased(const std::wstring& folder) {
  filesGone_.insert(LowerName(folder));
}

void PreviewLedger::Shrunk(const std::wstring& path, double bytes) {
  shrunk_[LowerName(path)] += bytes;
}

double PreviewLedger::SizeNow(const std::wstring& path, double size) const {
  if (shrunk_.empty()) return size;
  const auto found = shrunk_.find(LowerName(path));
  if (found == shrunk_.end()) return size;
  return size > found->second ? size - found->second : 0;
}

FileRule FileRule::All() {
  return FileRule(Kind::All, {});
}
FileRule FileRule::Named(const std::string& name) {
  return FileRule(Kind::Name, platform::Widen(name));
}
FileRule FileRule::WithExtension(const std::string& extension) {
  return FileRule(Kind::Extension, platform::Widen(extension));
}

bool FileRule::MatchesAll() const {
  return kind_ == Kind::All;
}

bool FileRule::Matches(const wchar_t* name) const {
  switch (kind_) {
    case Kind::All:
      return true;
    case Kind::Name:
      return text_ == name;
    case Kind::Extension: {
      // Lower-cased in place: no copy of each file's name.
      const wchar_t* point = std::wcsrchr(name, L'.');
      const wchar_t* extension = point ? point + 1 : L"";
      const size_t length = std::wcslen(extension);
      if (length != text_.size()) return false;
      wchar_t lower[MAX_PATH];
      if (length >= MAX_PATH) return LowerName(extension) == text_;
      std::wmemcpy(lower, extension, length);
      if (length) CharLowerBuffW(lower, static_cast<DWORD>(length));
      return std::wmemcmp(lower, text_.data(), length) == 0;
    }
  }
  return false;
}

namespace {

// A folder a walk has queued. Below the folder a caller named, a folder is
// entered only when it really lives where its listing says: its final path
// is its parent's followed by its own name. Links that the listing shows as
// reparse points are never queued; this catches any that it does not show.
struct Queued {
  std::wstring path;
  std::wstring expectedReal;  // empty for the folder the caller named
};

// The final path of a queued folder, or empty when the walk must not enter
// it (gone, unreadable, or elsewhere than its listing says).
std::wstring Enter(const Queued& folder) {
  std::wstring real = FinalFolderPath(folder.path);
  if (real.empty()) return {};
  if (!folder.expectedReal.empty() && !SamePath(real, folder.expectedReal)) return {};
  return real;
}

std::wstring Below(const std::wstring& real, const wchar_t* name) {
  return real + L"\\" + name;
}

double RemoveQueuedTree(const Queued& top, bool force, bool removeFolder);
TreePreview SurveyQueuedTree(const Queued& top, const PreviewLedger* preview, bool lookForKept);

double EraseQueuedFiles(const Queued& top, const FileRule& rule, bool recurse,
                        PreviewLedger* preview) {
  double total = 0;
  std::vector<Queued> pending{top};
  std::vector<Queued> found;
  while (!pending.empty() && !CancelRequested()) {
    const Queued current = std::move(pending.back());
    pending.pop_back();
    if (preview && preview->IsGone(current.path)) continue;
    const std::wstring real = Enter(current);
    if (real.empty()) continue;
    // Asked once a folder: an earlier operation of the preview that erased
    // nothing here leaves nothing to look up for each file.
    const bool mayBeGone = preview && preview->HoldsGoneBelow(current.path);
    // Every file goes: the folder's files are recorded as one entry.
    const bool wholeFolder = preview && rule.MatchesAll();
    ListFolder(current.path, [&](const WIN32_FIND_DATAW& entry, const std::wstring& path) {
      if (IsFolder(entry.dwFileAttributes)) {
        if (recurse && !IsLink(entry.dwFileAttributes)) {
          found.push_back({path, Below(real, entry.cFileName)});
        }
        return;
      }
      if (mayBeGone && preview->IsFileGone(path)) return;
      if (rule.Matches(entry.cFileName)) {
        if (EraseListedFile(path, entry.cFileName, entry.dwFileAttributes, real, /*force=*/false,
                            preview != nullptr, LengthOf(entry))) {
          const double size = preview ? preview->SizeNow(path, SizeOf(entry)) : SizeOf(entry);
          total += size;
          if (wholeFolder) {
            preview->Reported(path, size);
          } else if (preview) {
            preview->Erased(ItemKind::File, path, size);
          }
        }
      }
      platform::YieldToMessages();
    });
    // A file that failed the check counts nowhere else either, so recording
    // all of them as gone changes no later answer.
    if (wholeFolder) preview->FilesErased(current.path);
    PushInOrder(pending, found);
    platform::YieldToMessages();
  }
  return total;
}

}  // namespace

double EraseFiles(const std::wstring& folder, const FileRule& rule, bool recurse,
                  PreviewLedger* preview) {
  return EraseQueuedFiles(Queued{folder, {}}, rule, recurse, preview);
}

double EraseFilesPastUserFolders(const std::wstring& folder, const FileRule& rule,
                                 PreviewLedger* preview) {
  double total = 0;
  std::vector<Queued> pending{{folder, {}}};
  std::vector<Queued> found;
  while (!pending.empty() && !CancelRequested()) {
    const Queued current = std::move(pending.back());
    pending.pop_back();
    if (Refusal(current.path, Erasure::NamedInTree)) {
      // A system folder or another user's profile: left alone.
    } else if (!KeepsOwnFiles(current.path)) {
      total += EraseQueuedFiles(current, rule, /*recurse=*/true, preview);
    } else if (const std::wstring real = Enter(current); !real.empty()) {
      // The profile, Documents, Desktop or a folder holding a protected one:
      // its own files stay, the folders inside are walked.
      ListFolder(current.path, [&](const WIN32_FIND_DATAW& entry, const std::wstring& path) {
        if (IsFolder(entry.dwFileAttributes) && !IsLink(entry.dwFileAttributes)) {
          found.push_back({path, Below(real, entry.cFileName)});
        }
      });
      PushInOrder(pending, found);
    }
    platform::YieldToMessages();
  }
  return total;
}

double EraseNamedFolders(const std::wstring& folder, const std::wstring& lowerName,
                         PreviewLedger* preview) {
  struct Sub {
    Queued folder;
    bool link;
  };
  double total = 0;
  std::vector<Queued> pending{{folder, {}}};
  std::vector<Sub> subfolders;
  std::vector<Queued> descend;
  while (!pending.empty() && !CancelRequested()) {
    const Queued current = std::move(pending.back());
    pending.pop_back();
    const std::wstring real = Enter(current);
    if (real.empty()) continue;
    subfolders.clear();
    ListFolder(current.path, [&](const WIN32_FIND_DATAW& entry, const std::wstring& path) {
      if (IsFolder(entry.dwFileAttributes) && !(preview && preview->IsGone(path))) {
        subfolders.push_back(
            {{path, Below(real, entry.cFileName)}, IsLink(entry.dwFileAttributes)});
      }
    });

    // Matches of this level go first; the walk then descends into what is
    // left. A matched folder is never descended into, even when its deletion
    // failed: everything in it that could go is gone, and entering it again
    // would count its remains twice (and preview could not foresee it).
    for (Sub& sub : subfolders) {
      const std::wstring& path = sub.folder.path;
      const std::wstring name = path.substr(path.find_last_of(L'\\') + 1);
      if (LowerName(name) == lowerName && !sub.link) {
        if (std::optional<std::string> reason = Refusal(path, Erasure::Wholesale)) {
          if (preview) preview->Refused(path, *reason);
          continue;
        }
      }
      if (LowerName(name) == lowerName) {
        double size = 0;
        if (preview) {
          // A link is listed only where erasing would remove it.
          if (!sub.link) {
            const TreePreview tree = SurveyQueuedTree(sub.folder, preview, /*lookForKept=*/true);
            if (tree.keepsEntries) {
              // The folder stays with what it keeps: its files are what goes.
              size = EraseQueuedFiles(sub.folder, FileRule::All(), /*recurse=*/true, preview);
            } else {
              size = tree.size;
              preview->Erased(ItemKind::Folder, path, size);
            }
          } else if (OpenLinkEntry(path, sub.folder.expectedReal, 0)) {
            preview->Erased(ItemKind::Folder, path, 0);
          }
        } else if (sub.link) {
          RemoveLinkEntry(path, sub.folder.expectedReal);
        } else {
          size = RemoveQueuedTree(sub.folder, /*force=*/false, /*removeFolder=*/true);
        }
        total += size;
      } else if (!sub.link) {
        descend.push_back(std::move(sub.folder));
      }
      platform::YieldToMessages();
    }
    PushInOrder(pending, descend);
  }
  return total;
}

namespace {

double RemoveQueuedTree(const Queued& top, bool force, bool removeFolder) {
  struct Folder {
    Queued queued;
    std::wstring real;
    bool listed;
  };
  double total = 0;
  // A folder stays queued after its listing and is removed once everything
  // queued above it (its subfolders) is done.
  std::vector<Folder> pending{{top, {}, false}};
  std::vector<Folder> found;
  while (!pending.empty() && !CancelRequested()) {
    Folder& current = pending.back();
    if (current.listed) {
      if (!current.real.empty() && (pending.size() > 1 || removeFolder)) {
        RemoveOneFolder(current.queued.path, force);
      }
      pending.pop_back();
      continue;
    }
    current.listed = true;
    current.real = Enter(current.queued);
    if (current.real.empty()) continue;
    const std::wstring real = current.real;
    ListFolder(current.queued.path, [&](const WIN32_FIND_DATAW& entry, const std::wstring& path) {
      const DWORD attributes = entry.dwFileAttributes;
      if (IsFolder(attributes)) {
        if (IsLink(attributes)) {
          RemoveLinkEntry(path, Below(real, entry.cFileName));
        } else {
          found.push_back({{path, Below(real, entry.cFileName)}, {}, false});
        }
      } else if (EraseListedFile(path, entry.cFileName, attributes, real, force,
                                 /*preview=*/false, LengthOf(entry))) {
        total += SizeOf(entry);
      }
      platform::YieldToMessages();
    });
    PushInOrder(pending, found);
  }
  return total;
}

// One walk gives a preview both what removing the tree would count and
// whether it would leave entries behind (so that its folder stays): a folder
// link the platform cannot remove as a link (Wine's), an entry that is no
// file of its folder (a link to a file elsewhere, a pipe, a socket, a
// device), or a folder that cannot be entered. Each file is opened once for
// both questions. What the preview has already erased is not counted, but is
// still looked through for what it would keep, as removing the tree would
// meet it. With `lookForKept`, the walk ends at the first entry kept: the
// caller then lists the files instead and has no use for the size.
TreePreview SurveyQueuedTree(const Queued& top, const PreviewLedger* preview, bool lookForKept) {
  struct Folder {
    Queued queued;
    bool counted;  // false: already erased by the preview, looked through only
  };
  TreePreview result;
  std::vector<Folder> pending{{top, true}};
  std::vector<Folder> found;
  const auto done = [&] { return lookForKept && result.keepsEntries; };
  while (!pending.empty() && !CancelRequested() && !done()) {
    Folder current = std::move(pending.back());
    pending.pop_back();
    if (current.counted && preview && preview->IsGone(current.queued.path)) {
      current.counted = false;
    }
    // Once a kept entry is known, what is not counted has nothing to tell.
    if (!current.counted && (!lookForKept || result.keepsEntries)) continue;
    const std::wstring real = Enter(current.queued);
    if (real.empty()) {
      result.keepsEntries = true;
      continue;
    }
    const bool mayBeGone =
        current.counted && preview && preview->HoldsGoneBelow(current.queued.path);
    ListFolder(current.queued.path, [&](const WIN32_FIND_DATAW& entry, const std::wstring& path) {
      if (done()) return;
      const bool lookForThis = lookForKept && !result.keepsEntries;
      if (!IsFolder(entry.dwFileAttributes)) {
        if (current.counted && !(mayBeGone && preview->IsFileGone(path))) {
          if (EraseListedFile(path, entry.cFileName, entry.dwFileAttributes, real, false,
                              /*preview=*/true, LengthOf(entry))) {
            result.size += preview ? preview->SizeNow(path, SizeOf(entry)) : SizeOf(entry);
          } else {
            result.keepsEntries = true;
          }
        } else if (lookForThis && !IsOwnListedFile(path, entry.cFileName, real, LengthOf(entry))) {
          result.keepsEntries = true;
        }
      } else if (IsLink(entry.dwFileAttributes)) {
        if (lookForThis && !OpenLinkEntry(path, Below(real, entry.cFileName), 0)) {
          result.keepsEntries = true;
        }
      } else {
        const bool counted = current.counted && !(mayBeGone && preview->IsGone(path));
        if (counted || lookForThis) found.push_back({{path, Below(real, entry.cFileName)}, counted});
      }
      platform::YieldToMessages();
    });
    PushInOrder(pending, found);
    platform::YieldToMessages();
  }
  return result;
}

}  // namespace

double RemoveTree(const std::wstring& folder, bool force, bool removeFolder) {
  return RemoveQueuedTree(Queued{folder, {}}, force, removeFolder);
}

double TreeSize(const std::wstring& folder, const PreviewLedger* preview) {
  return SurveyQueuedTree(Queued{folder, {}}, preview, /*lookForKept=*/false).size;
}

TreePreview PreviewTreeRemoval(const std::wstring& folder, const PreviewLedger* preview) {
  return SurveyQueuedTree(Queued{folder, {}}, preview, /*lookForKept=*/true);
}

}  // namespace allerase::walk
