#include "engine/processshell.h"

#include <cmath>
#include <cstdlib>

#include "catalogue/plugin_list.h"
#include "engine/cleaning_pass.h"
#include "engine/pass_view.h"
#include "platform/text.h"
#include "primitives/allerase.h"
#include "primitives/regfun.h"

namespace engine {
namespace {

// The sections run in this order, whatever their order in the file.
enum class Section { RegTree, Reg, File, FileExt, Folder };

struct SectionRule {
  Section section;
  const char* name;
  size_t fields;  // fields the lines of the section use
};

constexpr SectionRule kSections[] = {
    {Section::RegTree, "regtree", 2}, {Section::Reg, "reg", 3},       {Section::File, "file", 3},
    {Section::FileExt, "fileext", 3}, {Section::Folder, "folder", 2},
};

constexpr std::int64_t kRootFirst = static_cast<std::int32_t>(0x80000000u);  // HKEY_CLASSES_ROOT
constexpr std::int64_t kRootLast = static_cast<std::int32_t>(0x80000006u);   // HKEY_DYN_DATA

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "&H" and "&O" numbers: the digits as an unsigned 32-bit pattern, which a
// signed 32-bit integer then holds as it stands (&H80000001 is -2147483647).
std::optional<std::int32_t> ReadRadix(std::string_view digits, int radix) {
  std::uint64_t value = 0;
  for (const char c : digits) {
    const int digit = HexDigit(c);
    if (digit < 0 || digit >= radix) break;
    value = value * static_cast<unsigned>(radix) + static_cast<unsigned>(digit);
    if (value > 0xFFFFFFFFull) return std::nullopt;
  }
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

std::optional<std::int32_t> ReadDecimal(std::string_view text) {
  // The longest prefix that is a number: sign, digits, point, digits, and an
  // exponent (E or D) with its sign and digits.
  std::string number;
  size_t i = 0;
  const auto digits = [&] {
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') number += text[i++];
  };
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) number += text[i++];
  digits();
  if (i < text.size() && text[i] == '.') {
    number += text[i++];
    digits();
  }
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E' || text[i] == 'd' || text[i] == 'D')) {
    const size_t mark = i;
    std::string exponent = "e";
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) exponent += text[i++];
    if (i < text.size() && text[i] >= '0' && text[i] <= '9') {
      number += exponent;
      digits();
    } else {
      i = mark;
    }
  }
  const double value = std::strtod(number.c_str(), nullptr);  // 0 for no number at all
  if (!std::isfinite(value)) return std::nullopt;
  // Halves go to the even neighbour, as the designer's conversion to an
  // integer did.
  const double rounded = std::nearbyint(value);
  if (rounded < -2147483648.0 || rounded > 2147483647.0) return std::nullopt;
  return static_cast<std::int32_t>(rounded);
}

// The predefined root a line names; nullptr for any other number, which as a
// handle could name a key this process happens to hold open.
HKEY PredefinedRoot(std::string_view field) {
  const std::optional<std::int32_t> number = PluginRootNumber(field);
  if (!number || *number < kRootFirst || *number > kRootLast) return nullptr;
  return reinterpret_cast<HKEY>(static_cast<LONG_PTR>(*number));
}

std::vector<std::string> KeyParts(std::string_view subkey) {
  // Empty parts are no keys: the registry reads "a\\b" and "\a" as "a\b".
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= subkey.size()) {
    const size_t end = std::min(subkey.find('\\', start), subkey.size());
    if (end > start) parts.emplace_back(subkey.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

bool IsControlSet(const std::string& name) {
  const std::string lower = platform::ToLowerAscii(name);
  if (lower == "currentcontrolset") return true;
  if (!lower.starts_with("controlset") || lower.size() == 10) return false;
  return lower.find_first_not_of("0123456789", 10) == std::string::npos;
}

// The section's whole text, however long: a section cut at a buffer's end
// could end in half a line, and half a subkey names a key above the one
// meant.
std::vector<std::string> ReadSectionLines(const std::string& file, const char* section) {
  std::vector<char> buffer;
  DWORD length = 0;
  for (DWORD size = 32767; size <= (64u << 20); size *= 4) {
    buffer.assign(size, '\0');
    length = GetPrivateProfileSectionA(section, buffer.data(), size, file.c_str());
    if (length + 2 < size) break;
    if (size * 4 > (64u << 20)) {
      // Still cut: keep only the lines that surely ended.
      length = static_cast<DWORD>(std::string_view(buffer.data(), length).rfind('\0') + 1);
      break;
    }
  }
  std::vector<std::string> lines;
  size_t position = 0;
  while (position < length) {
    const size_t lineLength = strnlen(buffer.data() + position, length - position);
    if (lineLength == 0) break;
    lines.emplace_back(buffer.data() + position, lineLength);
    position += lineLength + 1;
  }
  return lines;
}

// The folder of a file, fileext or folder line; "" when its base cannot be
// read (a user folder the registry did not give).
std::string LineFolder(const TrackRun& run, const std::vector<std::string>& fields) {
  std::string base = fields[0];
  if (base == "appdata") base = run.environment().roaming;
  if (base == "localappdata") base = run.environment().local;
  if (base == regfun::kReadFailed) return {};
  return base + fields[1];
}

// A folder as the file system names it: full, without a trailing backslash,
// in lower case, so two spellings of one folder compare equal.
std::wstring ComparableFolder(const std::string& folder) {
  const std::wstring wide = platform::Widen(folder);
  std::wstring full(32768, L'\0');
  const DWORD length =
      GetFullPathNameW(wide.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
  if (length == 0 || length >= full.size()) return {};
  full.resize(length);
  while (full.size() > 3 && full.back() == L'\\') full.pop_back();
  CharLowerBuffW(full.data(), static_cast<DWORD>(full.size()));
  return full;
}

// The application-data folders hold every application's settings: a plug-in
// empties folders of its own application below them, never one of them or a
// folder above one.
bool HoldsApplicationData(const TrackRun& run, const std::string& folder) {
  const std::wstring target = ComparableFolder(folder);
  if (target.empty()) return true;
  for (const std::string* base : {&run.environment().roaming, &run.environment().local}) {
    if (base->empty() || *base == regfun::kReadFailed) continue;
    const std::wstring data = ComparableFolder(*base);
    if (data == target || data.starts_with(target + L"\\")) return true;
  }
  return false;
}

void RunLine(TrackRun& run, Section section, const std::vector<std::string>& fields) {
  switch (section) {
    case Section::RegTree: {
      const HKEY root = PredefinedRoot(fields[0]);
      if (!root || IsRootOrFirstLevelKey(root, fields[1])) return;
      run.AddRegistry(allerase::DeleteRegTree(root, fields[1]));
      return;
    }
    case Section::Reg: {
      const HKEY root = PredefinedRoot(fields[0]);
      if (!root) return;
      run.AddRegistry(allerase::DeleteRegValue(root, fields[1], fields[2]));
      return;
    }
    case Section::File:
    case Section::FileExt:
    case Section::Folder:
      break;
  }
  const std::string folder = LineFolder(run, fields);
  // The primitives apply the protected-path rule to each kind of line (a
  // named file may go where emptying may not) and name a refusal in preview.
  if (folder.empty()) return;
  switch (section) {
    case Section::File:
      run.AddBytes(allerase::DeleteNamedFileInFolder(folder, fields[2]));
      return;
    case Section::FileExt:
      run.AddBytes(allerase::DeleteFilesByExtInFolder(folder, fields[2]));
      return;
    case Section::Folder:
      if (HoldsApplicationData(run, folder)) {
        allerase::ReportPreviewRefusal(folder, "application data");
        return;
      }
      run.AddBytes(allerase::EmptyFolder(folder));
      return;
    default:
      return;
  }
}

}  // namespace

std::optional<std::int32_t> PluginRootNumber(std::string_view field) {
  std::string text;
  for (const char c : field) {
    if (!IsBlank(c)) text += c;
  }
  if (text.size() >= 2 && text[0] == '&') {
    if (text[1] == 'H' || text[1] == 'h') return ReadRadix(std::string_view(text).substr(2), 16);
    if (text[1] == 'O' || text[1] == 'o') return ReadRadix(std::string_view(text).substr(2), 8);
  }
  return ReadDecimal(text);
}

std::vector<std::string> ActionFields(std::string_view line) {
  const size_t equals = line.find('=');
  std::string_view value = equals == std::string_view::npos ? line : line.substr(equals + 1);
  std::vector<std::string> fields;
  while (true) {
    const size_t comma = value.find(',');
    fields.emplace_back(value.substr(0, comma));
    if (comma == std::string_view::npos) break;
    value.remove_prefix(comma + 1);
  }
  return fields;
}

bool IsRootOrFirstLevelKey(HKEY root, std::string_view subkey) {
  std::vector<std::string> parts = KeyParts(subkey);
  const auto is = [&](size_t index, const char* name) {
    return index < parts.size() && platform::EqualsNoCase(parts[index], name);
  };
  const auto drop = [&](size_t index) {
    parts.erase(parts.begin() + static_cast<std::ptrdiff_t>(index));
  };
  // A key below HKEY_USERS\<user> is a key below that user's own root.
  bool classesRoot = root == HKEY_CLASSES_ROOT;
  if (root == HKEY_USERS && !parts.empty()) {
    drop(0);
    root = HKEY_CURRENT_USER;
  }
  // The machine's and the user's SOFTWARE\Classes are HKEY_CLASSES_ROOT, and
  // Wow6432Node is the 32-bit view of the key above it.
  if ((root == HKEY_LOCAL_MACHINE || root == HKEY_CURRENT_USER) && is(0, "SOFTWARE")) {
    if (is(1, "Wow6432Node")) drop(1);
    if (is(1, "Classes")) {
      parts.erase(parts.begin(), parts.begin() + 2);
      classesRoot = true;
    }
  }
  if (classesRoot && is(0, "Wow6432Node")) drop(0);
  // CurrentControlSet is one of the ControlSetNNN keys under another name.
  if (root == HKEY_LOCAL_MACHINE && is(0, "SYSTEM") && parts.size() > 1 && IsControlSet(parts[1])) {
    drop(1);
  }
  return parts.size() <= 1;
}

void processshell(TrackRun& run, const std::string& pluginFile) {
  for (const SectionRule& rule : kSections) {
    for (const std::string& line : ReadSectionLines(pluginFile, rule.name)) {
      if (allerase::CancelRequested()) return;
      const std::vector<std::string> fields = ActionFields(line);
      if (fields.size() < rule.fields) continue;
      try {
        RunLine(run, rule.section, fields);
      } catch (...) {
        // A line that fails does not stop its section.
      }
    }
  }
}

std::vector<std::string> MarkedPluginNames(const PassEnvironment& environment) {
  if (environment.markedPlugins) return environment.markedPlugins();
  // No settings window to ask: the list as its load would fill it.
  catalogue::PluginList list;
  list.AddList(catalogue::PluginFolder(environment.programFolder),
               catalogue::plugin_file::kExtension);
  return list.MarkedNames();
}

void RunMarkedPlugins(TrackRun& run) {
  const PassEnvironment& environment = run.environment();
  const std::vector<std::string> names = MarkedPluginNames(environment);
  PassView& view = run.view();
  for (const std::string& name : names) {
    if (allerase::CancelRequested()) return;
    const TrackRun::RowStart start = run.StartRow();
    view.AddRow(name, "Cleaning " + name);
    view.Pump();
    run.SetFinalStatus(kDone);
    try {
      processshell(run, catalogue::PluginFile(environment.programFolder, name));
    } catch (...) {
      // A plug-in that fails is still over; the next one runs.
    }
    view.Pump();
    run.EndRow(start, kPluginsSection, name, name);
  }
}

}  // namespace engine
