// The requests a walk makes per file, timed one kind at a time over one
// folder, so a profile shows what each costs under Wine next to the bare
// listing. Used by erase_bench.exe ("probe-<kind>"); changes nothing but
// what "probe-delete" and "probe-ntdelete" delete.
#include "request_probe.h"

#include <winternl.h>

#include <string>
#include <vector>

#include "platform/handles.h"

namespace bench {
namespace {

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
constexpr ULONG kFileDispositionInformation = 13;

// Opens the entry itself rather than what a reparse point leads to. It returns
// INVALID_HANDLE_VALUE on failure, which is what Probe checks for.
HANDLE OpenEntry(const std::wstring& path, DWORD access) {
  return CreateFileW(path.c_str(), access, kShareAll, nullptr, OPEN_EXISTING,
                     FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
}

// Opens `name` relative to the open folder, as itself.
HANDLE OpenRelative(HANDLE folder, const wchar_t* name, ACCESS_MASK access) {
  // UNICODE_STRING lengths are in bytes and count no terminating null. The name is resolved
  // against `folder`, passed below as the root directory.
  UNICODE_STRING text;
  text.Buffer = const_cast<wchar_t*>(name);
  text.Length = static_cast<USHORT>(wcslen(name) * sizeof(wchar_t));
  text.MaximumLength = text.Length;
  OBJECT_ATTRIBUTES attributes;
  InitializeObjectAttributes(&attributes, &text, OBJ_CASE_INSENSITIVE, folder, nullptr);
  IO_STATUS_BLOCK status;
  HANDLE file = nullptr;
  // SYNCHRONIZE together with FILE_SYNCHRONOUS_IO_NONALERT makes the handle's I/O synchronous.
  // FILE_NON_DIRECTORY_FILE makes the open fail on a folder. A negative NTSTATUS gives nullptr,
  // not INVALID_HANDLE_VALUE.
  if (NtCreateFile(&file, access | SYNCHRONIZE, &attributes, &status, nullptr, 0, kShareAll,
                   FILE_OPEN, FILE_NON_DIRECTORY_FILE | FILE_OPEN_REPARSE_POINT |
                                  FILE_SYNCHRONOUS_IO_NONALERT,
                   nullptr, 0) < 0) {
    return nullptr;
  }
  return file;
}

// Only the request's cost matters here, so the name is discarded. A name too long for the buffer
// just makes this return false.
bool NtName(HANDLE file) {
  alignas(8) unsigned char buffer[sizeof(OBJECT_NAME_INFORMATION) + 2048];
  ULONG got = 0;
  return NtQueryObject(file, ObjectNameInformation, buffer, sizeof buffer, &got) >= 0;
}

// Marks the file for deletion. It disappears when its last handle closes, which is the NtClose in
// Probe.
bool Dispose(HANDLE file) {
  FILE_DISPOSITION_INFO disposition = {TRUE};
  IO_STATUS_BLOCK status;
  return NtSetInformationFile(file, &status, &disposition, sizeof disposition,
                              static_cast<FILE_INFORMATION_CLASS>(kFileDispositionInformation)) >= 0;
}

}  // namespace

// Lists the folder once and, file by file, opens, queries and may delete before moving on to the
// next name.
long Probe(const std::string& kind, const std::wstring& folder) {
  std::vector<std::wstring> names;
  const bool listOnly = kind == "list";
  const std::wstring pattern = folder + L"\\*";
  WIN32_FIND_DATAW data;
  HANDLE find = FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &data, FindExSearchNameMatch,
                                 nullptr, FIND_FIRST_EX_LARGE_FETCH);
  if (find == INVALID_HANDLE_VALUE) return -1;
  // Only the nt kinds use this handle, as the root for relative opens. FILE_FLAG_BACKUP_SEMANTICS
  // is what lets CreateFileW open a folder.
  platform::FileHandle folderHandle(CreateFileW(folder.c_str(), FILE_LIST_DIRECTORY | SYNCHRONIZE,
                                                kShareAll, nullptr, OPEN_EXISTING,
                                                FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  long done = 0;
  std::wstring path;
  std::wstring real(MAX_PATH, L'\0');
  do {
    const wchar_t* name = data.cFileName;
    // Folders, "." and ".." included, are neither counted nor probed.
    if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
    // A file is counted before any request, so a file whose open fails still counts.
    ++done;
    if (listOnly) continue;
    path = folder + L"\\" + name;
    // "ntopen" only opens and closes. Any other kind starting with "nt" also queries the name, and
    // "ntdelete" deletes too.
    if (kind.starts_with("nt")) {
      const bool remove = kind == "ntdelete";
      HANDLE file = OpenRelative(folderHandle.Get(), name,
                                 remove ? DELETE | FILE_READ_ATTRIBUTES : FILE_READ_ATTRIBUTES);
      if (!file) continue;
      if (kind != "ntopen") NtName(file);
      if (remove) Dispose(file);
      NtClose(file);
      continue;
    }
    const bool remove = kind == "delete" || kind == "deletew";
    const DWORD write = kind == "deletew" ? FILE_WRITE_ATTRIBUTES : 0;
    HANDLE file =
        OpenEntry(path, remove ? DELETE | FILE_READ_ATTRIBUTES | write : FILE_READ_ATTRIBUTES);
    if (file == INVALID_HANDLE_VALUE) continue;
    // The delete kinds make the same requests as "check" before deleting. "open", and any unknown
    // kind, only opens and closes.
    if (kind == "type" || kind == "check" || remove) GetFileType(file);
    if (kind == "final" || kind == "check" || remove) {
      GetFinalPathNameByHandleW(file, real.data(), MAX_PATH, FILE_NAME_NORMALIZED);
    }
    if (kind == "name") NtName(file);
    // The delete through the handle takes effect at the CloseHandle below.
    if (remove) {
      FILE_DISPOSITION_INFO disposition = {TRUE};
      SetFileInformationByHandle(file, FileDispositionInfo, &disposition, sizeof disposition);
    }
    CloseHandle(file);
  } while (FindNextFileW(find, &data));
  FindClose(find);
  return done;
}

}  // namespace bench
