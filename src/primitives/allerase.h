// allerase: the erasure operations every track is built from.
//
// File operations return the bytes of the files they deleted, as a double: a
// file that stays (in use, denied, read-only) counts nothing. Registry
// operations return the number of keys and values they deleted (a key tree
// counts every key and value in it). Nothing is ever reported as a failure: a
// missing folder or key simply erases nothing and counts 0.
//
// Safety rules that hold for every walk:
//  - the folder the caller names is taken where it really lives, even when it
//    (or a folder above it) is a link, provided the protected-path rule
//    allows the operation there (a folder that is itself a link leading off
//    every drive never is); a preview names the final path of a folder item
//    when it differs ("C:\Users\a\Cache -> D:\RamDisk\Cache"). Below it, a
//    reparse point (junction, symbolic link, mount point) is never entered,
//    so nothing outside the tree is touched;
//  - a file counts and is deleted only when its final path is its folder's
//    final path followed by its own name: a link that resolves elsewhere (as
//    Wine lists host symlinks, like plain files) is neither counted, deleted
//    nor changed, and a preview does not list it;
//  - a file's hidden bit is cleared only when the file is about to be
//    deleted; everything that stays keeps its attributes;
//    a link that DeleteNamedFoldersInTree matches, or that lies in a folder
//    being deleted, is removed as a link only (under Wine, which deletes
//    through a link to its target, it stays); EmptyFolder on a link empties
//    what it points to and leaves the link;
//  - a folder that is not a full path (drive letter and backslash, or a UNC
//    share), that is a drive or share root or a device, or that is empty,
//    touches nothing and returns 0 (this is what a failed registry read, the
//    text "Error", becomes when a caller uses it as a folder); so does a
//    folder or key the protected-path rule refuses (protected_folders.h);
//  - an empty registry subkey (the whole root) is never deleted and counts 0;
//  - DeleteIniSection acts only on a file named by a full path that exists (a
//    bare name would send the platform to the Windows folder).
//
// Every walk lets the message loop run, at most once every 10 ms, so windows
// stay responsive during a long one. Walks keep their pending folders on the
// heap, so no tree is too deep to walk; paths longer than MAX_PATH are
// reached too.
//
// Names passed in are 8-bit ANSI text; the file system is walked with the wide
// API, so files whose names lie outside the ANSI code page are still found.
//
// Preview: while a PreviewScope is alive on this thread, every operation
// changes nothing (no deletion, no attribute change, no folder creation) and
// reports each item it would erase to the scope's sink; it returns the bytes
// and registry entries it would erase. A pass routes items to the track
// that produced them by opening a scope of its own around each track.
#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "platform/win.h"

namespace allerase {

namespace walk {
class PreviewLedger;
}

enum class ItemKind {
  File,           // a file that would be deleted, with its size
  Folder,         // a folder that would be deleted with its contents, with its size
  RegistryKey,    // an existing key without subkeys (DeleteRegKey)
  RegistryTree,   // an existing key with everything below it (DeleteRegTree)
  RegistryValue,  // an existing value (DeleteRegValue)
  IniSection,     // an existing section of an INI file (DeleteIniSection)
  Action,         // anything else a track would do (start a program, empty the bin ...)
  Refused,        // a folder or key the protected-path rule keeps, with the reason
};

struct ErasedItem {
  ItemKind kind;
  std::wstring path;   // file or folder path; "HKEY_...\key[\value]"; "file [section]"; action text
  double bytes = 0;    // for files and folders
  std::string reason;  // for Refused: why ("system folder", "user folder" ...)
};

class EraseSink {
 public:
  virtual ~EraseSink() = default;
  virtual void OnItem(const ErasedItem& item) = 0;
};

// Puts this thread's primitives in preview mode for its lifetime. Scopes nest;
// the innermost sink receives the items.
//
// Within one scope, what an operation reported is gone for the operations
// after it, as it would be after erasing: a file that two tracks both erase
// is reported and counted once, a key whose subkeys an earlier track took is
// a key without subkeys, a settings file that lost a section is counted
// without it. So a previewed pass adds up to what the pass would.
class PreviewScope {
 public:
  explicit PreviewScope(EraseSink& sink);
  ~PreviewScope();
  PreviewScope(const PreviewScope&) = delete;
  PreviewScope& operator=(const PreviewScope&) = delete;

 private:
  std::unique_ptr<walk::PreviewLedger> ledger_;
  walk::PreviewLedger* previous_;
};

// Whether this thread is in preview mode, and reporting for actions outside
// the primitives (track code asks before it starts a program, empties the
// recycle bin or the clipboard, sends keystrokes or schedules a deletion).
bool InPreview();
void ReportPreviewAction(const std::string& description);
// Reports, in a preview, a folder that a caller's own stricter check keeps
// (as a Refused item with the reason), once per preview.
void ReportPreviewRefusal(const std::string& path, const std::string& reason);

// Makes this thread's walks stop at their next file or folder once `flag` is
// set, for the scope's lifetime (a pass's or an analysis's Cancel). What a
// stopped operation had erased stays erased and is counted.
class CancelScope {
 public:
  explicit CancelScope(const std::atomic<bool>& flag);
  ~CancelScope();
  CancelScope(const CancelScope&) = delete;
  CancelScope& operator=(const CancelScope&) = delete;

 private:
  const std::atomic<bool>* previous_;
};
bool CancelRequested();

// How many files this thread's operations have deleted so far (in a preview:
// would delete). A pass reads it around each track for the row's Files column.
unsigned long long FilesErased();

double DeleteNamedFilesInTree(const std::string& folder, const std::string& fileName);
double DeleteAllFilesInTree(const std::string& folder);
double DeleteFilesByExtInTree(const std::string& folder, const std::string& extension);
double DeleteNamedFoldersInTree(const std::string& folder, const std::string& folderName);

// DeleteNamedFilesInTree for a track that must search the user's whole
// profile for one exact file name (thumbnail caches): the profile, Documents
// and Desktop are passed through, their own files untouched, and every folder
// inside them is walked. A folder that is, or holds, a system folder (a
// root, Windows, Program Files, the users folder) erases nothing.
double DeleteNamedFilesBelow(const std::string& folder, const std::string& fileName);
double EmptyFolder(const std::string& folder);
// EmptyFolder for the user's own Favorites or download folder, which the
// user asked, with a confirmation, to have emptied: the rule's wholesale
// protection of that one known folder (`which`: "Favorites" or "Downloads")
// is lifted. Every other refusal holds: pointed at the profile, Documents,
// a folder holding another protected one, a system or program folder or a
// link off every drive, it erases nothing.
double EmptyUserFolder(const std::string& folder, const std::string& which);
double DeleteFilesInFolder(const std::string& folder);
double DeleteNamedFileInFolder(const std::string& folder, const std::string& fileName);
double DeleteFilesByExtInFolder(const std::string& folder, const std::string& extension);

// Below HKEY_LOCAL_MACHINE\SOFTWARE these act in the 64-bit and in the 32-bit
// registry view alike (reg_views.h), and count what goes in each. A preview lists
// what each view holds, the 32-bit view's items under the names they really
// have ("HKEY_LOCAL_MACHINE\SOFTWARE\Wow6432Node\Vendor\App"), and a key
// that both views share once.
int DeleteRegKey(HKEY root, const std::string& subkey);
int DeleteRegTree(HKEY root, const std::string& subkey);
int DeleteRegValue(HKEY root, const std::string& subkey, const std::string& valueName);
void DeleteIniSection(const std::string& file, const std::string& section);


// The total size of a folder's files, at any depth, without entering reparse
// points below it; 0 for a missing folder. Used where a track counts a folder
// it does not walk itself (the recycle bin).
double FolderSize(const std::string& folder);

// Whether `folder` may not be erased wholesale (emptied, removed, every file
// of it): the protected-path rule of protected_folders.h, which every
// operation above applies by itself (a refused one returns 0 and, in a
// preview, reports a Refused item once). Callers that accept folders from
// users or third parties ask first, to tell the user or to skip the entry.
bool IsProtectedFolder(const std::string& folder);

// Single items named by their full path, for custom items and Search and
// Erase. Neither forces: a read-only item stays. Only a deleted item counts;
// one that is not there, or stays, counts 0.
double DeleteSingleFile(const std::string& path);
// A folder with all its contents, then the folder itself.
double DeleteFolderTree(const std::string& folder);

// Whether `path` names a file of its own folder: an existing file whose final
// path is its folder's final path followed by its name, not a link that
// resolves elsewhere. Paths handed to the shell (the recycle bin) are checked
// with it first.
bool IsOwnFile(const std::string& path);

// Clears the hidden bit of the file at `path`, when it is a file of its own
// folder and not a link that resolves elsewhere (whose target must keep its
// attributes). Does nothing in a preview.
void ClearHiddenAttribute(const std::string& path);

}  // namespace allerase
