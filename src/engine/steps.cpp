/*
 * Turns catalogue steps into registry and file erasures, and keeps the per-row bookkeeping of a
 * TrackRun. StartRow snapshots the running totals, the global erased-file count and the item
 * count. RunSteps resolves each step's root key or folder and adds what the erase primitives
 * return. EndRow subtracts the snapshot to get the row's own numbers and picks its status. So
 * StartRow must come before a row's steps and EndRow after them, or the row counts another row's
 * work.
 */
#include "engine/cleaning_pass.h"
#include "engine/pass_view.h"
#include "platform/process.h"
#include "platform/text.h"
#include "primitives/allerase.h"
#include "primitives/regfun.h"

namespace engine {
namespace {

constexpr const char* kMaxthonKey =
    "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Maxthon2";

// A folder read from the registry is usable only when the read worked.
std::string UsableFolder(const std::string& text) {
  return text == regfun::kReadFailed ? std::string() : text;
}

// File bases have no root key and give nullptr; the two Office bases live under the current user's
// hive.
HKEY RootOf(Base base) {
  switch (base) {
    case Base::HKCU:
    case Base::Office:
    case Base::OfficeProfileWizard:
      return HKEY_CURRENT_USER;
    case Base::HKLM:
      return HKEY_LOCAL_MACHINE;
    case Base::HKU:
      return HKEY_USERS;
    default:
      return nullptr;
  }
}

// The subkey a registry step names. The Office bases put this pass's Office
// version in front of the step's tail; with no version known the subkey holds
// two backslashes in a row ("Software\Microsoft\Office\\Word\Data") and is
// passed on as it stands: the registry decides what that names.
std::string RegistrySubkey(TrackRun& run, const Step& step) {
  switch (step.base) {
    case Base::Office:
      return "Software\\Microsoft\\Office\\" + run.state().officeVersion + step.path;
    case Base::OfficeProfileWizard:
      return "Software\\Microsoft\\OfficeProfileWizard\\" + run.state().officeVersion + step.path;
    default:
      return step.path;
  }
}

}  // namespace

std::string TrackRun::DocumentsFolder() const {
  // An injected documentsFolder function, when the environment has one, replaces the real lookup.
  return environment_.documentsFolder ? environment_.documentsFolder() : ReadDocumentsFolder();
}

TrackRun::RowStart TrackRun::StartRow() const {
  // items_ may be null, and then every row counts zero items.
  return {totals_, allerase::FilesErased(), items_ ? *items_ : 0};
}

void TrackRun::EndRow(const RowStart& start, const std::string& section, const std::string& key,
                      const std::string& caption) {
  RowResult row;
  row.section = section;
  row.key = key;
  row.caption = caption;
  row.files = allerase::FilesErased() - start.files;
  row.bytes = totals_.bytes - start.totals.bytes;
  row.registry = totals_.registry - start.totals.registry;
  row.items = (items_ ? *items_ : 0) - start.items;
  // Cancellation overrides both the outcome and the status.
  row.outcome = allerase::CancelRequested() ? std::string(kCancelled) : finalStatus_;
  if (allerase::CancelRequested()) {
    row.status = kCancelled;
  } else if (!preview_) {
    row.status = finalStatus_;
  } else if (row.items > 0 || row.files > 0 || row.bytes > 0 || row.registry > 0) {
    row.status = kWouldClean;
  } else if (finalStatus_.rfind(kSkipped, 0) == 0) {
    row.status = finalStatus_;
  } else if (finalStatus_ != kDone) {
    row.status = std::string(kSkipped) + finalStatus_;
  } else {
    row.status = kNothingToClean;
  }
  view_.SetRowStatus(row.status);
  view_.RowFinished(row);
  if (rows_) rows_->push_back(std::move(row));
}

std::string ResolveFolder(TrackRun& run, Base base) {
  const PassEnvironment& environment = run.environment();
  switch (base) {
    case Base::None:
      return {};
    case Base::Roaming:
      return UsableFolder(environment.roaming);
    case Base::Local:
      return UsableFolder(environment.local);
    case Base::Documents:
      return UsableFolder(run.DocumentsFolder());
    // The Windows and program folders are used as given, without the read-failure check.
    case Base::Windows:
      return environment.windowsFolder;
    case Base::Program:
      return environment.programFolder;
    case Base::Netscape: {
      const std::string roaming = UsableFolder(environment.roaming);
      if (roaming.empty()) return {};
      const std::string nsb = roaming + "\\Netscape\\NSB\\Profiles";
      // The NSB profiles folder is preferred when it exists, and the Navigator one is used
      // otherwise; both need the roaming folder.
      return platform::FolderExists(nsb) ? nsb : roaming + "\\Netscape\\Navigator\\Profiles";
    }
    case Base::Maxthon: {
      const std::optional<std::string> location =
          regfun::ReadRegString(kMaxthonKey, "InstallLocation");
      // The install location may carry a NUL and padding, and both are cut before the read-failure
      // check. A missing value gives an empty folder, so the steps that use it are skipped.
      return location ? UsableFolder(platform::TrimSpaces(platform::CutAtNul(*location))) : "";
    }
    case Base::HKCU:
    case Base::HKLM:
    case Base::HKU:
    case Base::Office:
    case Base::OfficeProfileWizard:
      // Registry bases give no folder, so a file step naming one erases nothing.
      return {};
  }
  return {};
}

void RunSteps(TrackRun& run, std::span<const Step> steps) {
  for (const Step& step : steps) {
    // A cancel is seen only between steps, never inside one.
    if (step.op == Op::End || allerase::CancelRequested()) break;
    try {
      switch (step.op) {
        case Op::RegKey:
          // Registry steps add to the registry total and skip the file part below; a Call step
          // with no function does nothing.
          run.AddRegistry(allerase::DeleteRegKey(RootOf(step.base), RegistrySubkey(run, step)));
          continue;
        case Op::RegTree:
          run.AddRegistry(allerase::DeleteRegTree(RootOf(step.base), RegistrySubkey(run, step)));
          continue;
        case Op::RegValue:
          run.AddRegistry(
              allerase::DeleteRegValue(RootOf(step.base), RegistrySubkey(run, step), step.arg));
          continue;
        case Op::Call:
          if (step.call) step.call(run);
          continue;
        default:
          break;
      }

      // File steps: a base that cannot be determined erases nothing.
      std::string folder;
      // With Base::None the path is used as it stands; otherwise it is appended to the resolved
      // folder, so Base::Documents with "\\Searches" gives "<Documents>\\Searches".
      if (step.base == Base::None) {
        folder = step.path;
      } else {
        const std::string base = ResolveFolder(run, step.base);
        if (base.empty()) continue;
        folder = base + step.path;
      }
      switch (step.op) {
        case Op::NamedFilesInTree:
          run.AddBytes(allerase::DeleteNamedFilesInTree(folder, step.arg));
          break;
        case Op::AllFilesInTree:
          run.AddBytes(allerase::DeleteAllFilesInTree(folder));
          break;
        case Op::FilesByExtInTree:
          run.AddBytes(allerase::DeleteFilesByExtInTree(folder, step.arg));
          break;
        case Op::NamedFoldersInTree:
          run.AddBytes(allerase::DeleteNamedFoldersInTree(folder, step.arg));
          break;
        case Op::EmptyFolder:
          run.AddBytes(allerase::EmptyFolder(folder));
          break;
        case Op::FilesInFolder:
          run.AddBytes(allerase::DeleteFilesInFolder(folder));
          break;
        case Op::NamedFileInFolder:
          run.AddBytes(allerase::DeleteNamedFileInFolder(folder, step.arg));
          break;
        case Op::FilesByExtInFolder:
          run.AddBytes(allerase::DeleteFilesByExtInFolder(folder, step.arg));
          break;
        case Op::IniSection:
          // The INI erase returns nothing, so it adds no bytes.
          allerase::DeleteIniSection(folder, step.arg);
          break;
        default:
          break;
      }
    } catch (...) {
      // A step that fails is skipped; the next one runs.
    }
  }
}

}  // namespace engine
