#include "engine/console_pass.h"

#include <cstdio>

#include "catalogue/catalogue.h"
#include "engine/cleaning_pass.h"
#include "engine/definitions_pass.h"
#include "engine/environment.h"
#include "engine/processshell.h"
#include "platform/text.h"

namespace engine {

const char* ItemKindText(allerase::ItemKind kind) {
  switch (kind) {
    case allerase::ItemKind::File:
      return "file";
    case allerase::ItemKind::Folder:
      return "folder";
    case allerase::ItemKind::RegistryKey:
      return "registry key";
    case allerase::ItemKind::RegistryTree:
      return "registry key with its subkeys";
    case allerase::ItemKind::RegistryValue:
      return "registry value";
    case allerase::ItemKind::IniSection:
      return "settings section";
    case allerase::ItemKind::Action:
      return "action";
    case allerase::ItemKind::Refused:
      return "refused";
  }
  return "item";
}

std::string PreviewItemText(const allerase::ErasedItem& item) {
  std::string text = std::string(ItemKindText(item.kind)) + ": " + platform::Narrow(item.path);
  if (item.kind == allerase::ItemKind::File || item.kind == allerase::ItemKind::Folder) {
    char size[64];
    std::snprintf(size, sizeof(size), " (%.0f %s)", item.bytes, item.bytes == 1 ? "byte" : "bytes");
    text += size;
  }
  if (item.kind == allerase::ItemKind::Refused) text += " (" + item.reason + ")";
  return text;
}

ConsolePass::ConsolePass(std::ostream& out, bool preview) : out_(out), preview_(preview) {}

void ConsolePass::AddRow(const std::string& caption, const std::string& status) {
  FinishRow();
  // Rows without a second column are not tracks: the report follows them.
  if (status.empty()) return;
  rowOpen_ = true;
  caption_ = caption;
  status_ = status;
  startStatus_ = status;
  outcome_.clear();
}

void ConsolePass::SetRowStatus(const std::string& status) {
  if (rowOpen_) status_ = status;
}

void ConsolePass::RowFinished(const RowResult& row) {
  if (rowOpen_) outcome_ = row.outcome;
}

// A preview prints a row once its track is over, as a pass does, so a track
// that fails (an unreadable store) shows the same row in both: the caption,
// and the status when it is not the usual "Done"; the items follow.
void ConsolePass::FinishRow() {
  if (!rowOpen_) return;
  rowOpen_ = false;
  if (!preview_) {
    out_ << caption_ << '\t' << status_ << '\n';
    return;
  }
  out_ << caption_;
  // Rows that end through the pass's row bookkeeping say what the pass would
  // say; the others show a status a track set itself.
  const std::string& word = outcome_.empty() ? status_ : outcome_;
  if (word != "Done" && word != startStatus_) out_ << '\t' << word;
  out_ << '\n';
  if (spill_) {
    LARGE_INTEGER start{};
    SetFilePointerEx(spill_.Get(), start, nullptr, FILE_BEGIN);
    std::string chunk(1 << 16, '\0');
    DWORD got = 0;
    while (ReadFile(spill_.Get(), chunk.data(), static_cast<DWORD>(chunk.size()), &got, nullptr) &&
           got > 0) {
      out_.write(chunk.data(), got);
    }
    spill_.Reset();
  }
  out_ << held_;
  held_.clear();
  held_.shrink_to_fit();
}

void ConsolePass::HoldItem(const std::string& line) {
  held_ += line;
  constexpr size_t kHeldLimit = 1 << 20;
  if (held_.size() < kHeldLimit) return;
  if (!spill_) {
    wchar_t folder[MAX_PATH + 1] = {};
    wchar_t name[MAX_PATH + 1] = {};
    if (GetTempPathW(MAX_PATH + 1, folder) && GetTempFileNameW(folder, L"mvp", 0, name)) {
      spill_.Reset(CreateFileW(name, GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                               FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr));
    }
    // No temporary file: the items stay in memory, as many as there are.
    if (!spill_) return;
  }
  DWORD written = 0;
  if (!WriteFile(spill_.Get(), held_.data(), static_cast<DWORD>(held_.size()), &written,
                 nullptr) ||
      written != held_.size()) {
    return;  // kept in memory rather than lost
  }
  held_.clear();
}

void ConsolePass::Report(const PassReport& report) {
  FinishRow();
  // A preview cleaned nothing, so the words of a finished pass would be false;
  // its own totals line follows the pass.
  if (!preview_) out_ << report.text << '\n';
  out_.flush();
}

void ConsolePass::ExitProgram() {
  FinishRow();
  exited_ = true;
  out_.flush();
}

void ConsolePass::OnItem(const allerase::ErasedItem& item) {
  if (rowOpen_) {
    HoldItem("  " + PreviewItemText(item) + '\n');
  } else {
    out_ << "  " << PreviewItemText(item) << '\n';
  }
}

bool AnythingSelected(const PassEnvironment& environment) {
  const std::string settings = catalogue::SettingsFile(environment.programFolder);
  for (const catalogue::Track& track : catalogue::Tracks()) {
    if (catalogue::IsTrackSelected(settings, track)) return true;
  }
  return !MarkedPluginNames(environment).empty() ||
         AnyDefinitionSelected(environment.programFolder);
}

ConsoleResult RunConsolePass(const std::string& programFolder, std::ostream& out, bool preview) {
  const PassEnvironment environment = LoadPassEnvironment(programFolder);
  if (!AnythingSelected(environment)) return ConsoleResult::NothingSelected;
  ConsolePass view(out, preview);
  PassRequest request;
  request.preview = preview;
  request.sink = preview ? &view : nullptr;
  const PassOutcome outcome = CleanNow(environment, view, request);
  if (preview) out << PreviewTotalsLine(outcome.totals) << '\n';
  out.flush();
  return ConsoleResult::Ran;
}

std::string PreviewTotalsLine(const PassTotals& totals) {
  const std::string count = CountText(totals.registry);
  return "Preview: would clean " + count + (count == "1" ? " registry entry" : " registry entries") +
         " and release " +
         SizeText(totals.bytes) + " MB";
}

}  // namespace engine
