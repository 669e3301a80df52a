#include "primitives/secure_erase.h"

#include <ntsecapi.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/exports.h"
#include "platform/handles.h"
#include "primitives/allerase.h"
#include "primitives/erase_walk.h"
#include "primitives/final_path.h"
#include "primitives/protected_folders.h"

namespace allerase {
namespace {

thread_local bool t_secure = false;

constexpr size_t kChunk = 1 << 20;

// The file's index on its volume and its count of names. Both handles
// compared are opened by one path whose final location is checked on each,
// so the volume is the same and the index tells the files apart. Asked of
// ntdll directly: the Win32 query that also carries the volume's serial
// number asks the mount manager for it, a round trip per file that cost as
// much as overwriting it.
struct Identity {
  LONGLONG index = 0;
  DWORD links = 0;
};

// FILE_INTERNAL_INFORMATION, asked with NtQueryInformationFile, which the
// SDK declares but only ntdll's import library offers.
using QueryInformationFile = LONG(NTAPI*)(HANDLE file, void* status, void* information,
                                          ULONG length, int informationClass);
constexpr int kFileInternalInformation = 6;

QueryInformationFile QueryFileInformation() {
  static const auto function =
      platform::ExportOf<QueryInformationFile>("ntdll.dll", "NtQueryInformationFile");
  return function;
}

bool IdentityOf(HANDLE file, Identity& id) {
  FILE_STANDARD_INFO standard;
  if (!GetFileInformationByHandleEx(file, FileStandardInfo, &standard, sizeof standard)) {
    return false;
  }
  const QueryInformationFile query = QueryFileInformation();
  struct {
    void* pointer;
    ULONG_PTR information;
  } status{};
  LARGE_INTEGER index{};
  if (!query || query(file, &status, &index, sizeof index, kFileInternalInformation) < 0) {
    return false;
  }
  id = {index.QuadPart, standard.NumberOfLinks};
  return true;
}

bool SameFile(const Identity& a, const Identity& b) {
  return a.index == b.index;
}

// Others may not read, write or open the file for deleting once it is held:
// only deletion is shared, because the walk's own checked handle has that
// access and stays open meanwhile. Someone else who has the file open for
// reading or writing makes this open fail, and the file is left alone.
platform::FileHandle OpenHeld(const std::wstring& path) {
  return platform::FileHandle(CreateFileW(
      path.c_str(), GENERIC_READ | GENERIC_WRITE | DELETE, FILE_SHARE_DELETE, nullptr,
      OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
}

bool MarkForDeletion(HANDLE file) {
  FILE_DISPOSITION_INFO disposition = {TRUE};
  return SetFileInformationByHandle(file, FileDispositionInfo, &disposition, sizeof disposition) !=
         0;
}

bool SetLength(HANDLE file, LONGLONG length) {
  FILE_END_OF_FILE_INFO end{};
  end.EndOfFile.QuadPart = length;
  return SetFileInformationByHandle(file, FileEndOfFileInfo, &end, sizeof end) != 0;
}

// Named streams (":name:$DATA") besides the file's own; none where the
// platform cannot list them (Wine keeps none).
std::vector<std::wstring> NamedStreams(HANDLE file) {
  std::vector<std::wstring> names;
  std::vector<unsigned char> buffer(64 * 1024);
  if (!GetFileInformationByHandleEx(file, FileStreamInfo, buffer.data(),
                                    static_cast<DWORD>(buffer.size()))) {
    return names;
  }
  size_t offset = 0;
  for (;;) {
    const auto* info = reinterpret_cast<const FILE_STREAM_INFO*>(buffer.data() + offset);
    const std::wstring_view name(info->StreamName, info->StreamNameLength / sizeof(wchar_t));
    if (!name.empty() && name != L"::$DATA") names.emplace_back(name);
    if (info->NextEntryOffset == 0) break;
    offset += info->NextEntryOffset;
    if (offset >= buffer.size()) break;
  }
  return names;
}

// A name nobody can read anything from, in the file's own folder: the NT
// form of the folder's final path ("\??\C:\..."), which a rename by handle
// takes as it is.
std::wstring RandomNameBeside(const std::wstring& finalPath) {
  const size_t slash = finalPath.find_last_of(L'\\');
  if (slash == std::wstring::npos) return {};
  std::wstring folder = finalPath.substr(0, slash + 1);
  constexpr std::wstring_view kLong = L"\\\\?\\";
  if (!folder.starts_with(kLong)) return {};
  folder.replace(0, kLong.size(), L"\\??\\");
  unsigned char bytes[12];
  if (!FillRandom(bytes, sizeof bytes)) return {};
  static constexpr wchar_t kDigits[] = L"0123456789abcdefghijklmnopqrstuv";
  for (unsigned char b : bytes) folder += kDigits[b & 31];
  return folder + L".tmp";
}

bool RenameTo(HANDLE file, const std::wstring& ntPath) {
  const size_t bytes = ntPath.size() * sizeof(wchar_t);
  std::vector<unsigned char> buffer(sizeof(FILE_RENAME_INFO) + bytes);
  auto* info = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
  info->ReplaceIfExists = FALSE;
  info->RootDirectory = nullptr;
  info->FileNameLength = static_cast<DWORD>(bytes);
  std::memcpy(buffer.data() + offsetof(FILE_RENAME_INFO, FileName), ntPath.data(), bytes);
  return SetFileInformationByHandle(file, FileRenameInfo, info,
                                    static_cast<DWORD>(buffer.size())) != 0;
}

}  // namespace

SecureDeletionScope::SecureDeletionScope(bool on) : previous_(t_secure) {
  t_secure = on;
}
SecureDeletionScope::~SecureDeletionScope() {
  t_secure = previous_;
}

bool SecureDeletionOn() {
  return t_secure;
}

bool FillRandom(void* buffer, size_t size) {
  auto* at = static_cast<unsigned char*>(buffer);
  while (size > 0) {
    const ULONG part = static_cast<ULONG>(std::min<size_t>(size, 1u << 30));
    if (!RtlGenRandom(at, part)) return false;
    at += part;
    size -= part;
  }
  return true;
}

bool OverwriteWithRandom(HANDLE file) {
  LARGE_INTEGER size;
  if (!GetFileSizeEx(file, &size)) return false;
  LARGE_INTEGER start{};
  if (!SetFilePointerEx(file, start, nullptr, FILE_BEGIN)) return false;
  std::vector<unsigned char> chunk(static_cast<size_t>(std::min<LONGLONG>(size.QuadPart, kChunk)));
  LONGLONG left = size.QuadPart;
  while (left > 0) {
    const DWORD part = static_cast<DWORD>(std::min<LONGLONG>(left, kChunk));
    if (!FillRandom(chunk.data(), part)) return false;
    DWORD written = 0;
    if (!WriteFile(file, chunk.data(), part, &written, nullptr) || written != part) return false;
    left -= part;
  }
  return FlushFileBuffers(file) != 0;
}

ShredOutcome ShredCheckedEntry(HANDLE checked, const std::wstring& path) {
  Identity expected;
  if (!IdentityOf(checked, expected)) return ShredOutcome::Kept;
  if (expected.links > 1) {
    // Another name still uses the data: only this name goes.
    return MarkForDeletion(checked) ? ShredOutcome::Unlinked : ShredOutcome::Kept;
  }
  const std::wstring finalPath = walk::FinalPath(checked);
  const platform::FileHandle held = OpenHeld(path);
  Identity found;
  if (!held || !IdentityOf(held.Get(), found) || !SameFile(found, expected) || found.links > 1 ||
      finalPath.empty() || !walk::SamePath(walk::FinalPath(held.Get()), finalPath)) {
    return ShredOutcome::Kept;
  }

  // Named streams first: they go with the file, and their data with them.
  for (const std::wstring& stream : NamedStreams(held.Get())) {
    platform::FileHandle part(CreateFileW((path + stream).c_str(), GENERIC_READ | GENERIC_WRITE, 0,
                                          nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT,
                                          nullptr));
    if (!part || !IdentityOf(part.Get(), found) || !SameFile(found, expected)) continue;
    if (OverwriteWithRandom(part.Get())) SetLength(part.Get(), 0);
  }
  // A file whose data cannot be overwritten is left whole rather than
  // deleted with its content readable on the disk.
  if (!OverwriteWithRandom(held.Get())) return ShredOutcome::Kept;
  // The data is on the disk already; the length, the name and the deletion
  // are metadata, which the file system's journal keeps in order.
  SetLength(held.Get(), 0);
  // The name goes too; a rename that fails does not keep the file.
  const std::wstring hidden = RandomNameBeside(finalPath);
  if (!hidden.empty()) RenameTo(held.Get(), hidden);
  return MarkForDeletion(held.Get()) ? ShredOutcome::Shredded : ShredOutcome::Kept;
}

ShredRefusal ShredNamedFile(const std::string& path) {
  const std::optional<std::wstring> file = walk::ResolveFolder(path);
  if (!file) return ShredRefusal::Missing;
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExW(file->c_str(), GetFileExInfoStandard, &data)) {
    return ShredRefusal::Missing;
  }
  if (data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) return ShredRefusal::Link;
  if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return ShredRefusal::Missing;
  const size_t slash = file->find_last_of(L'\\');
  const std::wstring name = file->substr(slash + 1);
  const std::wstring folderReal = walk::FinalFolderPath(file->substr(0, slash));
  if (!walk::IsOwnListedFile(*file, name.c_str(), folderReal)) return ShredRefusal::Link;
  const SecureDeletionScope secure(true);
  walk::EraseListedFile(*file, name.c_str(), data.dwFileAttributes, folderReal, /*force=*/true,
                        /*preview=*/false);
  return ShredRefusal::None;
}

ShredRefusal ShredNamedFolder(const std::string& folder) {
  const std::optional<std::wstring> top = walk::ResolveFolder(folder);
  if (!top) return ShredRefusal::Missing;
  const DWORD attributes = GetFileAttributesW(top->c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    return ShredRefusal::Missing;
  }
  if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) return ShredRefusal::Link;
  if (IsProtectedFolder(folder)) return ShredRefusal::Protected;
  if (attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY)) {
    SetFileAttributesW(top->c_str(), FILE_ATTRIBUTE_NORMAL);
  }
  const SecureDeletionScope secure(true);
  walk::RemoveTree(*top, /*force=*/true, /*removeFolder=*/true);
  return ShredRefusal::None;
}

}  // namespace allerase
