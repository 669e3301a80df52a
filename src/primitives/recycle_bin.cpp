/*
 * Lists a trash folder's "files" subfolder, tells entries that really live there apart from links,
 * and erases only the former with their ".trashinfo" records in "info". EntriesOf feeds both
 * BinHoldsLinks and EraseBinEntries. IsOwn judges each entry against the final path of "files",
 * resolved once per call. In a preview (walk::CurrentPreview non-null) nothing is erased: entries
 * are reported with their sizes, and links are reported as refused.
 */
#include "primitives/recycle_bin.h"

#include <vector>

#include "platform/handles.h"
#include "primitives/allerase.h"
#include "primitives/erase_walk.h"
#include "primitives/final_path.h"

namespace allerase {
namespace {

struct BinEntry {
  std::wstring path;
  std::wstring name;
  DWORD attributes;
  double size;
};

// An unlistable folder yields no entries, so both callers then see an empty bin.
std::vector<BinEntry> EntriesOf(const std::wstring& folder) {
  std::vector<BinEntry> entries;
  WIN32_FIND_DATAW data;
  platform::FindHandle find(FindFirstFileExW((folder + L"\\*").c_str(), FindExInfoBasic, &data,
                                             FindExSearchNameMatch, nullptr, 0));
  if (!find) return entries;
  do {
    const std::wstring name = data.cFileName;
    if (name == L"." || name == L"..") continue;
    // The two 32-bit halves are joined: high 1 and low 0 give 4294967296 bytes. For a folder this
    // figure is not used, since its size comes from TreeSize or RemoveTree.
    const double size =
        static_cast<double>((static_cast<ULONGLONG>(data.nFileSizeHigh) << 32) | data.nFileSizeLow);
    entries.push_back({folder + L"\\" + name, name, data.dwFileAttributes, size});
  } while (FindNextFileW(find.Get(), &data));
  return entries;
}

// Whether the entry is really in the bin: a folder that is no link and lives
// where it is listed, or a file whose final path is its own.
bool IsOwn(const BinEntry& entry, const std::wstring& folderReal) {
  // Any reparse point, file or folder, counts as not in the bin, so it is never erased through.
  if (entry.attributes & FILE_ATTRIBUTE_REPARSE_POINT) return false;
  if (entry.attributes & FILE_ATTRIBUTE_DIRECTORY) {
    return walk::SamePath(walk::FinalFolderPath(entry.path), folderReal + L"\\" + entry.name);
  }
  return walk::IsOwnListedFile(entry.path, entry.name.c_str(), folderReal);
}

// The record of an entry, which goes with it.
void EraseRecord(const std::wstring& trash, const std::wstring& name, bool preview) {
  const std::wstring info = trash + L"\\info";
  const std::wstring infoReal = walk::FinalFolderPath(info);
  const std::wstring record = name + L".trashinfo";
  const DWORD attributes = GetFileAttributesW((info + L"\\" + record).c_str());
  // When "info" cannot be resolved or holds no such record, nothing happens.
  if (infoReal.empty() || attributes == INVALID_FILE_ATTRIBUTES) return;
  walk::EraseListedFile(info + L"\\" + record, record.c_str(), attributes, infoReal,
                        /*force=*/true, preview);
}

}  // namespace

bool BinHoldsLinks(const std::wstring& trash) {
  const std::wstring files = trash + L"\\files";
  const std::wstring real = walk::FinalFolderPath(files);
  // If "files" cannot be resolved, no link is reported, and EraseBinEntries likewise erases
  // nothing and returns 0.
  if (real.empty()) return false;
  for (const BinEntry& entry : EntriesOf(files)) {
    if (!IsOwn(entry, real)) return true;
  }
  return false;
}

double EraseBinEntries(const std::wstring& trash) {
  walk::PreviewLedger* preview = walk::CurrentPreview();
  const std::wstring files = trash + L"\\files";
  const std::wstring real = walk::FinalFolderPath(files);
  if (real.empty()) return 0;
  double total = 0;
  for (const BinEntry& entry : EntriesOf(files)) {
    if (!IsOwn(entry, real)) {
      if (preview) preview->Refused(entry.path, "link in the recycle bin");
      continue;
    }
    const bool folder = (entry.attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    if (preview) {
      const double size = folder ? walk::TreeSize(entry.path, preview) : entry.size;
      preview->Erased(folder ? ItemKind::Folder : ItemKind::File, entry.path, size);
      total += size;
      continue;
    }
    if (folder) {
      total += walk::RemoveTree(entry.path, /*force=*/true, /*removeFolder=*/true);
    } else if (walk::EraseListedFile(entry.path, entry.name.c_str(), entry.attributes, real,
                                     /*force=*/true, /*preview=*/false)) {
      total += entry.size;
    }
    // The record goes whether or not the entry was erased. A link never reaches here, so it keeps
    // its record.
    EraseRecord(trash, entry.name, false);
  }
  return total;
}

}  // namespace allerase
