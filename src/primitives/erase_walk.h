// The folder walks behind allerase's file operations. Internal to allerase;
// track code calls the operations in allerase.h.
//
// Folders here are wide paths in the form "\\?\C:\..." or "\\?\UNC\server\...",
// so names outside the ANSI code page and trees deeper than MAX_PATH are both
// reachable. Walks keep their pending folders on the heap, not on the stack,
// so no tree is too deep to walk. No walk enters a reparse point below the
// folder it starts from, nor a folder that lives elsewhere than its listing
// says; no walk counts, deletes or changes a file that does (a link the
// listing shows as a plain file, as Wine shows host symlinks): an entry is
// judged by its final path against its folder's.
//
// Every walk takes an optional preview sink: with one, it changes nothing and
// reports what it would erase; without one, it erases. Totals are the same
// either way.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>

#include "platform/win.h"
#include "primitives/allerase.h"

namespace allerase::walk {

// GetFullPathNameW: "..", "." and forward slashes settled; empty on failure.
std::wstring FullPath(const std::wstring& path);

// The wide long form of a folder the caller named, or nullopt when the text is
// not a full path (drive letter and backslash, or a UNC share), names a drive
// or share root or a device, or is empty: such a folder is never walked.
std::optional<std::wstring> ResolveFolder(const std::string& folder);

// Whether a file argument is a full path a file operation may act on (same
// rules as ResolveFolder, roots aside).
bool IsFullFilePath(const std::string& file);

// The path as a user would write it: the long-form prefix removed.
std::wstring DisplayPath(const std::wstring& longPath);

// What one preview has reported so far. Items it holds count as erased for
// the rest of the preview, so later operations skip them as they would find
// them gone. Paths are compared without regard to case, as the file system
// and the registry compare them.
class PreviewLedger {
 public:
  explicit PreviewLedger(EraseSink& sink) : sink_(sink) {}

  // Reports the item and records it gone: a file, or a folder with
  // everything below it. A folder's `real` path, when given and not the
  // same place as written, is shown after it ("folder -> real").
  void Erased(ItemKind kind, const std::wstring& path, double bytes, const std::wstring& real = {});
  // Reports an emptied folder: what is below it is gone, the folder stays.
  void Emptied(const std::wstring& folder, double bytes, const std::wstring& real = {});
  // Reports a folder or key the protected-path rule keeps, once per preview.
  void Refused(const std::wstring& shown, const std::string& reason);
  // Registry keys and values, and INI sections: `shown` as the caller wrote
  // it, `name` as the preview compares it ("HKEY_...\key", "file [section]").
  void ErasedName(ItemKind kind, const std::wstring& shown, const std::wstring& name);

  bool IsGone(const std::wstring& path) const;
  // IsGone for a file: also gone when every file of its folder has been
  // reported (FilesErased).
  bool IsFileGone(const std::wstring& path) const;
  // Whether anything at or below `folder` has been recorded gone, so that a
  // walk through it must ask for each entry. A walk asks once a folder, not
  // once a file.
  bool HoldsGoneBelow(const std::wstring& folder) const;
  void Action(const std::wstring& description);

  // Reports a file without recording it: for a walk that reports every file
  // of a folder and then records the folder's files as gone in one entry
  // (FilesErased), so the ledger grows with the folders, not the files.
  void Reported(const std::wstring& path, double bytes);
  void FilesErased(const std::wstring& folder);

  // A file an earlier operation made smaller (an INI section taken out):
  // later operations count it at its size less `bytes`, as they would find
  // it after erasing.
  void Shrunk(const std::wstring& path, double bytes);
  // The size a later operation finds for a file listed at `size`.
  double SizeNow(const std::wstring& path, double size) const;

 private:
  void Record(std::wstring path);
  EraseSink& sink_;
  // Compared with views as well as strings: a lookup of a path's parent
  // folders makes no copies.
  std::set<std::wstring, std::less<>> gone_;  // lower-cased; a trailing backslash: only what is below
  std::set<std::wstring, std::less<>> filesGone_;  // lower-cased folders whose files are all gone
  std::map<std::wstring, double> shrunk_;  // lower-cased path -> bytes taken out
  std::set<std::wstring> refused_;         // lower-cased, as shown
};

// The ledger of the preview this thread is in, or nullptr when erasing.
PreviewLedger* CurrentPreview();

// Which files of a folder a walk erases.
class FileRule {
 public:
  static FileRule All();
  // The whole name, compared with its case.
  static FileRule Named(const std::string& name);
  // The text after the last point of the name (empty when there is none),
  // lower-cased, compared with the given text as given.
  static FileRule WithExtension(const std::string& extension);

  bool Matches(const wchar_t* name) const;
  bool MatchesAll() const;

 private:
  enum class Kind { All, Name, Extension };
  FileRule(Kind kind, std::wstring text) : kind_(kind), text_(std::move(text)) {}
  Kind kind_;
  std::wstring text_;
};

// Erases the matching files directly inside `folder` and, with `recurse`, in
// every folder below it, files before subfolders at every level. A file loses
// its hidden bit only when it is about to be deleted; every other file keeps
// its attributes. Only the files deleted count.
double EraseFiles(const std::wstring& folder, const FileRule& rule, bool recurse,
                  PreviewLedger* preview);

// EraseFiles through a whole tree for a tree that holds the user's own
// folders: the profile, Documents and Desktop are passed through without a
// file of their own being touched, and every folder inside them is walked.
// A folder that is, or holds, a system folder is left alone.
double EraseFilesPastUserFolders(const std::wstring& folder, const FileRule& rule,
                                 PreviewLedger* preview);

// Erases, at any depth below `folder`, every folder whose lower-cased name
// equals `lowerName`, with its contents and without force. A matching link
// counts nothing and is removed as a link, never through to its target; where
// the platform cannot tell the two apart (Wine) it stays. The folders walked
// through keep their attributes.
double EraseNamedFolders(const std::wstring& folder, const std::wstring& lowerName,
                         PreviewLedger* preview);

// Deletes everything inside `folder` and, with `removeFolder`, the folder
// itself. With `force`, read-only files and folders go too. Links inside are
// removed as links, as above. Returns the size of the files met, counted
// before deletion.
double RemoveTree(const std::wstring& folder, bool force, bool removeFolder);

// What a preview of removing `folder` with RemoveTree needs, from one walk:
// the size it would count (what the preview has already erased left out),
// and whether it would leave entries in it (a folder link the platform cannot
// remove as a link, a link to a file elsewhere, a pipe, socket or device, a
// folder it cannot enter), so that the folder itself stays. The walk ends at
// the first such entry; `size` is then incomplete, as the caller lists the
// files instead.
struct TreePreview {
  double size = 0;
  bool keepsEntries = false;
};
TreePreview PreviewTreeRemoval(const std::wstring& folder, const PreviewLedger* preview);

// The size of the files in `folder` at any depth that an erasing walk would
// count (leaving out, in a preview, what the preview has already erased).
double TreeSize(const std::wstring& folder, const PreviewLedger* preview = nullptr);

// Erases one listed file, never through a link: the entry itself is opened
// and its final path compared with `folderReal` (its folder's final path)
// followed by `name`. Returns whether the file was deleted (one that is in
// use, or read-only without `force`, stays and returns false). In a preview
// it only checks that it is the file it says it is. `listedSize` is the
// length its folder's listing gave (0 when none, or when there was no
// listing): a file listed with a length is no pipe, socket or device, so its
// type is not asked again.
bool EraseListedFile(const std::wstring& path, const wchar_t* name, DWORD attributes,
                     const std::wstring& folderReal, bool force, bool preview,
                     ULONGLONG listedSize = 0);

// Whether the entry at `path` is the file `name` of the folder whose final
// path is `folderReal` (the check EraseListedFile makes), changing nothing.
bool IsOwnListedFile(const std::wstring& path, const wchar_t* name, const std::wstring& folderReal,
                     ULONGLONG listedSize = 0);

// Clears the hidden bit of one listed file, through a handle to the entry
// itself, when the same check holds.
void ClearHiddenOfEntry(const std::wstring& path, const wchar_t* name,
                        const std::wstring& folderReal);

// How many files EraseListedFile has deleted on this thread (in a preview:
// found that it would delete), since the thread began.
unsigned long long FilesErasedOnThisThread();

// Lower-cases a name as the platform does for file names.
std::wstring LowerName(std::wstring name);

}  // namespace allerase::walk
