/*
 * Runs one cleaning pass or preview through CleanNow and writes the outcome as one JSON document:
 * schema and verb, one object per row, totals, the cancelled and exited flags, and the report
 * after a real clean. JsonView stands in for the window; in a preview it is also the erase sink,
 * gathering reported items under the latest row so PrintItems can nest them in that row's object.
 */
#include "engine/json_pass.h"

#include <cstdio>
#include <vector>

#include "engine/cleaning_pass.h"
#include "engine/environment.h"
#include "platform/text.h"

namespace engine {
namespace {

// Kinds outside the listed cases fall through to the name "item".
const char* KindName(allerase::ItemKind kind) {
  switch (kind) {
    case allerase::ItemKind::File:
      return "file";
    case allerase::ItemKind::Folder:
      return "folder";
    case allerase::ItemKind::RegistryKey:
      return "registry-key";
    case allerase::ItemKind::RegistryTree:
      return "registry-tree";
    case allerase::ItemKind::RegistryValue:
      return "registry-value";
    case allerase::ItemKind::IniSection:
      return "ini-section";
    case allerase::ItemKind::Action:
      return "action";
    case allerase::ItemKind::Refused:
      return "refused";
  }
  return "item";
}

// Captions, statuses and reasons are 8-bit program text, so they are widened and then re-encoded
// as UTF-8 before quoting.
std::string Ansi(const std::string& text) {
  return JsonString(platform::ToUtf8(platform::Widen(text)));
}

std::string Number(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.0f", value);
  return text;
}

// Keeps the rows' items (in a preview) until the document is printed.
class JsonView : public PassView, public allerase::EraseSink {
 public:
  void ClearRows() override {}
  // Only rows added with a nonempty status open an item list; OnItem files each item under the
  // newest list and drops items that come before any list exists.
  void AddRow(const std::string&, const std::string& status) override {
    if (!status.empty()) items_.emplace_back();
  }
  void SetRowStatus(const std::string&) override {}
  void SetProgress(int) override {}
  void SetStatusLine(const std::string&) override {}
  void Report(const PassReport&) override {}
  void ExitProgram() override { exited_ = true; }
  void OnItem(const allerase::ErasedItem& item) override {
    if (!items_.empty()) items_.back().push_back(item);
  }

  std::vector<std::vector<allerase::ErasedItem>> items_;
  bool exited_ = false;
};

void PrintItems(std::ostream& out, const std::vector<allerase::ErasedItem>& items) {
  // Only elements after the first get a leading comma, and an empty list closes on the same line
  // as "[]".
  out << ",\"items\":[";
  for (size_t i = 0; i < items.size(); ++i) {
    const allerase::ErasedItem& item = items[i];
    out << (i ? "," : "") << "\n      {\"kind\":\"" << KindName(item.kind)
        << "\",\"path\":" << JsonString(platform::ToUtf8(item.path))
        << ",\"bytes\":" << Number(item.bytes);
    if (!item.reason.empty()) out << ",\"reason\":" << Ansi(item.reason);
    out << "}";
  }
  out << (items.empty() ? "]" : "\n    ]");
}

}  // namespace

std::string JsonString(std::string_view utf8) {
  std::string text = "\"";
  for (const char c : utf8) {
    switch (c) {
      case '"':
        text += "\\\"";
        break;
      case '\\':
        text += "\\\\";
        break;
      case '\n':
        text += "\\n";
        break;
      case '\r':
        text += "\\r";
        break;
      case '\t':
        text += "\\t";
        break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          char escaped[8];
          std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned char>(c));
          text += escaped;
        } else {
          text += c;
        }
    }
  }
  return text + "\"";
}

ConsoleResult RunJsonPass(const std::string& programFolder, std::ostream& out, bool preview) {
  const PassEnvironment environment = LoadPassEnvironment(programFolder);
  // This returns before anything is written, so the caller gets no document at all.
  if (!AnythingSelected(environment)) return ConsoleResult::NothingSelected;
  JsonView view;
  PassRequest request;
  request.preview = preview;
  // Items are collected only in a preview; a real clean has no sink and prints no item lists.
  request.sink = preview ? &view : nullptr;
  const PassOutcome outcome = CleanNow(environment, view, request);

  // PassTotals has no file count, so the total is summed from the rows.
  unsigned long long files = 0;
  out << "{\n  \"schema\":" << kJsonSchemaVersion << ",\n  \"verb\":\""
      << (preview ? "preview" : "clean") << "\",\n  \"rows\":[";
  for (size_t i = 0; i < outcome.rows.size(); ++i) {
    const RowResult& row = outcome.rows[i];
    files += row.files;
    out << (i ? "," : "") << "\n    {\"section\":" << Ansi(row.section) << ",\"key\":" << Ansi(row.key)
        << ",\"caption\":" << Ansi(row.caption) << ",\"status\":" << Ansi(row.status)
        << ",\"files\":" << row.files << ",\"bytes\":" << Number(row.bytes)
        << ",\"registry\":" << Number(row.registry);
    // A row with no matching item list prints an empty one.
    if (preview) PrintItems(out, i < view.items_.size() ? view.items_[i] : std::vector<allerase::ErasedItem>{});
    out << "}";
  }
  out << (outcome.rows.empty() ? "]" : "\n  ]") << ",\n  \"totals\":{\"files\":" << files
      << ",\"bytes\":" << Number(outcome.totals.bytes)
      << ",\"registry\":" << Number(outcome.totals.registry)
      << ",\"megabytes\":" << JsonString(SizeText(outcome.totals.bytes)) << "},\n  \"cancelled\":"
      << (outcome.cancelled ? "true" : "false") << ",\n  \"exited\":"
      << (outcome.exited ? "true" : "false");
  // The report text is written only after a real clean that did not exit.
  if (!preview && !outcome.exited) out << ",\n  \"report\":" << Ansi(outcome.reportText);
  out << "\n}\n";
  out.flush();
  return ConsoleResult::Ran;
}

}  // namespace engine
