// The seam through which the program shows the platform's common dialogs: the
// file-open dialog (several files may be chosen) and the folder browser.
// Windows call ShowOpenFileDialog and BrowseForFolder; tests install answers
// for as long as a Scoped... object lives, as ScopedPrompter answers message
// boxes, so no test ever waits for a dialog.
//
// Texts are 8-bit ANSI. A cancelled dialog, and one the platform could not
// show, come back as nullopt; neither shows a message.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/win.h"

// The dialogs' flag values (OFN_*, BIF_*), for callers.
#include <commdlg.h>
#include <shlobj.h>

namespace platform {

struct OpenFileRequest {
  HWND owner = nullptr;
  std::string title;
  // As a designer writes it: description and pattern pairs, each followed by
  // "|" ("All files (*.*)|*.*|").
  std::string filter;
  DWORD flags = 0;          // OFN_* values
  DWORD maxLength = 32767;  // of the returned file name text
};

// What the dialog returns: with one file chosen, its full path; with several
// (OFN_ALLOWMULTISELECT, Explorer style), the folder and then each name, every
// part followed by a NUL except the last ("C:\Docs\0a.txt\0b.txt").
using FileOpenDialog = std::function<std::optional<std::string>(const OpenFileRequest&)>;
std::optional<std::string> ShowOpenFileDialog(const OpenFileRequest& request);

struct FolderRequest {
  HWND owner = nullptr;
  std::string title;  // the text above the tree
  UINT flags = 0;     // BIF_* values
};

// The full path of the folder chosen.
using FolderDialog = std::function<std::optional<std::string>(const FolderRequest&)>;
std::optional<std::string> BrowseForFolder(const FolderRequest& request);

// Replace the dialogs for as long as the object lives (tests).
class ScopedFileOpenDialog {
 public:
  explicit ScopedFileOpenDialog(FileOpenDialog dialog);
  ~ScopedFileOpenDialog();
  ScopedFileOpenDialog(const ScopedFileOpenDialog&) = delete;
  ScopedFileOpenDialog& operator=(const ScopedFileOpenDialog&) = delete;

 private:
  FileOpenDialog previous_;
};

class ScopedFolderDialog {
 public:
  explicit ScopedFolderDialog(FolderDialog dialog);
  ~ScopedFolderDialog();
  ScopedFolderDialog(const ScopedFolderDialog&) = delete;
  ScopedFolderDialog& operator=(const ScopedFolderDialog&) = delete;

 private:
  FolderDialog previous_;
};

}  // namespace platform
