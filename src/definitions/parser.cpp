/*
 * Turns the text of one definitions file into Entry values and checks the shape of every key.
 * ParseDefinitions splits the text into lines and sections. It passes each key line of an accepted
 * section to an EntryBuilder, which dispatches on the lower-cased key name to the Parse helpers
 * built on Split, Trim and the path and pattern checks. Most malformed keys are dropped, but an
 * unreadable ExcludeKey marks its entry instead, and a DatabaseKey is always kept, with a reason
 * when it cannot run.
 */
#include "definitions/parser.h"

#include <cstdlib>
#include <optional>
#include <unordered_set>

#include "platform/text.h"

namespace definitions {
namespace {

constexpr size_t kMaxNameLength = 255;

std::string_view Trim(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const size_t last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

// Empty pieces are kept, so the result is never empty. a||b gives three parts and an empty text
// gives one empty part, which lets callers read parts[0] without a check.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  for (;;) {
    const size_t at = text.find(separator, start);
    parts.push_back(text.substr(start, at == std::string_view::npos ? at : at - start));
    if (at == std::string_view::npos) break;
    start = at + 1;
  }
  return parts;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && platform::EqualsNoCase(text.substr(0, prefix.size()), prefix);
}

// Empty text passes, so FileKey with no number counts as numbered, and more than nine digits fail.
// FileKey12 passes, while DetectOS and DetectFile1 fail the Detect check because os and file1 are
// not digits.
bool AllDigits(std::string_view text) {
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return text.size() <= 9;
}

// Every % opens a known variable that a second % closes.
bool VariablesKnown(std::string_view text) {
  // Walks pairs of % signs: %AppData%\x passes, a lone % fails, and %% fails because the empty
  // name is not known. Names are lower-cased before they are compared with KnownVariables.
  size_t at = 0;
  for (;;) {
    const size_t open = text.find('%', at);
    if (open == std::string_view::npos) return true;
    const size_t close = text.find('%', open + 1);
    if (close == std::string_view::npos) return false;
    const std::string name = platform::ToLowerAscii(text.substr(open + 1, close - open - 1));
    bool known = false;
    for (const std::string& variable : KnownVariables()) known = known || variable == name;
    if (!known) return false;
    at = close + 1;
  }
}

// A path without "." or ".." segments and with known variables only.
bool PathFit(std::string_view path) {
  if (path.empty() || !VariablesKnown(path)) return false;
  // Both separators split the path, and segments are trimmed first, so a segment of spaces around
  // .. is refused as well.
  for (std::string_view segment : Split(path, '\\')) {
    for (std::string_view part : Split(segment, '/')) {
      const std::string_view trimmed = Trim(part);
      if (trimmed == "." || trimmed == "..") return false;
    }
  }
  return true;
}

bool PatternsFit(std::string_view text, std::vector<std::string>& patterns) {
  // Empty pieces are skipped, so *.log;;*.tmp gives two patterns. A piece holding a separator or %
  // fails the whole list, and so does a list with no pattern at all.
  for (std::string_view piece : Split(text, ';')) {
    const std::string_view pattern = Trim(piece);
    if (pattern.empty()) continue;
    if (pattern.find_first_of("\\/%") != std::string_view::npos) return false;
    if (pattern == "." || pattern == "..") return false;
    patterns.emplace_back(pattern);
  }
  return !patterns.empty();
}

// root\key with a known root and a key below it, without wildcards.
bool ParseRegistryPath(std::string_view text, std::string& root, std::string& key) {
  text = Trim(text);
  const size_t slash = text.find('\\');
  if (slash == std::string_view::npos) return false;
  // The root text is everything before the first backslash. HKCU and HKEY_CURRENT_USER both become
  // the long name; anything else becomes empty and fails.
  root = CanonicalRoot(text.substr(0, slash));
  std::string_view below = text.substr(slash + 1);
  while (!below.empty() && below.front() == '\\') below.remove_prefix(1);
  while (!below.empty() && below.back() == '\\') below.remove_suffix(1);
  if (root.empty() || below.empty() || below.find_first_of("*?%") != std::string_view::npos) {
    return false;
  }
  key.assign(below);
  return true;
}

bool ParseFileKey(std::string_view value, FileKey& fileKey) {
  const std::vector<std::string_view> fields = Split(value, '|');
  if (fields.size() < 2 || fields.size() > 3) return false;
  // A path that climbs out of its folder ("..") is kept: the runner refuses
  // it by name, so a preview shows the user what was not run and why.
  const std::string_view path = Trim(fields[0]);
  if (path.empty() || !VariablesKnown(path) || !PatternsFit(fields[1], fileKey.patterns)) {
    return false;
  }
  if (fields.size() == 3) {
    const std::string_view flag = Trim(fields[2]);
    if (platform::EqualsNoCase(flag, "RECURSE")) {
      fileKey.flag = FileKeyFlag::Recurse;
    } else if (platform::EqualsNoCase(flag, "REMOVESELF")) {
      fileKey.flag = FileKeyFlag::RemoveSelf;
    } else {
      return false;
    }
  }
  fileKey.path.assign(path);
  fileKey.text.assign(value);
  return true;
}

bool ParseRegKey(std::string_view value, RegKey& regKey) {
  const std::vector<std::string_view> fields = Split(value, '|');
  // HKCU\Software\X|Name gives root HKEY_CURRENT_USER, key Software\X and value Name. A trailing |
  // with an empty value fails, and the value is not trimmed here.
  if (fields.size() > 2) return false;
  if (!ParseRegistryPath(fields[0], regKey.root, regKey.key)) return false;
  if (fields.size() == 2) {
    if (fields[1].empty()) return false;
    regKey.value.assign(fields[1]);
    regKey.hasValue = true;
  }
  regKey.text.assign(value);
  return true;
}

// folder|file name|ACTION. A line that cannot be run is kept with the
// reason, so a preview names it as it names a FileKey that climbs out of its
// folder: only Murvane reads this key, and its author has nowhere else to
// learn why it did nothing.
DatabaseKey ParseDatabaseKey(std::string_view value) {
  DatabaseKey databaseKey;
  databaseKey.text.assign(value);
  const std::vector<std::string_view> fields = Split(value, '|');
  if (fields.size() != 3) {
    databaseKey.unreadable = "not a folder, a file name and an action";
    return databaseKey;
  }
  const std::string_view path = Trim(fields[0]);
  const std::string_view name = Trim(fields[1]);
  const std::string_view action = Trim(fields[2]);
  // Checks run in order, and the first failure gives the reason. A path with .. passes
  // VariablesKnown but is caught by PathFit.
  if (path.empty() || !VariablesKnown(path)) {
    databaseKey.unreadable = "unknown variable or no folder";
  } else if (!PathFit(path)) {
    databaseKey.unreadable = "path leaves its folder";
  } else if (name.empty() || name == "." || name == ".." ||
             name.find_first_of("\\/%*?") != std::string_view::npos) {
    databaseKey.unreadable = "not one file name";
  } else if (platform::EqualsNoCase(action, "FIREFOX_HISTORY")) {
    databaseKey.action = DatabaseAction::FirefoxHistory;
  } else if (platform::EqualsNoCase(action, "COOKIES")) {
    databaseKey.action = DatabaseAction::Cookies;
  } else {
    databaseKey.unreadable = "unknown action";
  }
  if (!databaseKey.unreadable.empty()) return databaseKey;
  databaseKey.path.assign(path);
  while (!databaseKey.path.empty() && databaseKey.path.back() == '\\') databaseKey.path.pop_back();
  databaseKey.fileName.assign(name);
  // A path made only of backslashes passes PathFit but is empty once the trailing separators go,
  // so \|x|COOKIES ends here as unreadable.
  if (databaseKey.path.empty()) databaseKey.unreadable = "unknown variable or no folder";
  return databaseKey;
}

std::string FolderOf(std::string_view path) {
  std::string folder(Trim(path));
  while (!folder.empty() && folder.back() == '\\') folder.pop_back();
  return folder;
}

bool ParseExcludeKey(std::string_view value, ExcludeKey& exclude) {
  const std::vector<std::string_view> fields = Split(value, '|');
  // Split always gives a first field, so the kind can be read before any count check; the kind is
  // compared without regard to case.
  const std::string_view kind = Trim(fields[0]);
  if (platform::EqualsNoCase(kind, "REG")) {
    if (fields.size() < 2 || fields.size() > 3) return false;
    exclude.kind = ExcludeKind::Reg;
    if (!ParseRegistryPath(fields[1], exclude.root, exclude.path)) return false;
    if (fields.size() == 3) {
      if (fields[2].empty()) return false;
      exclude.value.assign(fields[2]);
      exclude.hasValue = true;
    }
    return true;
  }
  const bool file = platform::EqualsNoCase(kind, "FILE");
  if (!file && !platform::EqualsNoCase(kind, "PATH")) return false;
  exclude.kind = file ? ExcludeKind::File : ExcludeKind::Path;
  if (fields.size() < 2 || fields.size() > 3) return false;
  exclude.path = FolderOf(fields[1]);
  // Unlike FileKey paths, exclusion folders with .. are refused, and any refusal sets
  // unreadableExclusion on the entry.
  if (!PathFit(exclude.path)) return false;
  // With a third field, FILE needs exactly one name without wildcards: FILE|%AppData%\App|keep.dat
  // gives the folder %AppData%\App and the name keep.dat.
  if (fields.size() == 3 && !Trim(fields[2]).empty()) {
    if (!PatternsFit(fields[2], exclude.patterns)) return false;
    if (file && (exclude.patterns.size() != 1 ||
                 exclude.patterns[0].find_first_of("*?") != std::string::npos)) {
      return false;
    }
    return true;
  }
  // FILE names one file: FILE|folder\name.ext.
  if (file) {
    // Without a third field, the last segment of the path is the name, so
    // FILE|%AppData%\App\keep.dat gives the same result. A path with no backslash fails.
    const size_t slash = exclude.path.rfind('\\');
    if (slash == std::string::npos || slash + 1 >= exclude.path.size()) return false;
    exclude.patterns = {exclude.path.substr(slash + 1)};
    exclude.path.resize(slash);
    return exclude.patterns[0].find_first_of("*?") == std::string::npos;
  }
  exclude.patterns = {"*"};
  return true;
}

bool ParseVersion(std::string_view text, double& version) {
  // Empty text means an open bound and is stored as 0. 6.1 parses, while 6.1a, text with no number
  // and negative values all fail.
  text = Trim(text);
  if (text.empty()) {
    version = 0;
    return true;
  }
  const std::string copy(text);
  char* end = nullptr;
  version = std::strtod(copy.c_str(), &end);
  return end && *end == '\0' && version >= 0;
}

class EntryBuilder {
 public:
  // Holds a reference to the entry it fills, so the builder must be dropped before the vector
  // holding that entry can grow.
  explicit EntryBuilder(Entry& entry) : entry_(entry) {}

  void Add(std::string_view key, std::string_view value) {
    const std::string lower = platform::ToLowerAscii(key);
    // Names are compared lower-cased, and a name counts as seen even when its value was refused. A
    // second FileKey1 therefore never replaces a bad first one.
    if (!seen_.insert(lower).second) return;  // the first of a name wins
    std::string_view number;
    if (Numbered(lower, "filekey", number)) {
      FileKey fileKey;
      if (ParseFileKey(value, fileKey)) entry_.fileKeys.push_back(std::move(fileKey));
    } else if (Numbered(lower, "regkey", number)) {
      RegKey regKey;
      if (ParseRegKey(value, regKey)) entry_.regKeys.push_back(std::move(regKey));
    } else if (Numbered(lower, "databasekey", number)) {
      entry_.databaseKeys.push_back(ParseDatabaseKey(value));
    } else if (Numbered(lower, "excludekey", number)) {
      ExcludeKey exclude;
      if (ParseExcludeKey(value, exclude)) {
        entry_.excludes.push_back(std::move(exclude));
      } else {
        entry_.unreadableExclusion = true;
      }
    } else if (Numbered(lower, "detectfile", number)) {
      const std::string path = FolderOf(value);
      if (PathFit(path)) entry_.detectFiles.push_back(path);
    } else if (lower == "detectos") {
      const std::vector<std::string_view> bounds = Split(value, '|');
      double low = 0;
      double high = 0;
      // Needs exactly two fields, each empty or a number. DetectOS=6.1| sets only a lower bound,
      // and a malformed value leaves the entry without an OS limit.
      if (bounds.size() == 2 && ParseVersion(bounds[0], low) && ParseVersion(bounds[1], high)) {
        entry_.hasDetectOS = true;
        entry_.osMin = low;
        entry_.osMax = high;
      }
    } else if (Numbered(lower, "detect", number)) {
      DetectKey detect;
      if (ParseRegistryPath(value, detect.root, detect.key)) entry_.detect.push_back(detect);
    } else if (Numbered(lower, "specialdetect", number)) {
      if (!value.empty()) entry_.specialDetect.emplace_back(platform::ToLowerAscii(value));
    } else if (lower == "langsecref") {
      // Whichever of LangSecRef and Section comes first with a value sets the category; later ones
      // are ignored.
      if (entry_.category.empty() && !value.empty()) entry_.category = CategoryOf(value);
    } else if (lower == "section") {
      if (entry_.category.empty() && !value.empty()) entry_.category.assign(value);
    } else if (lower == "default") {
      entry_.defaultOn = platform::EqualsNoCase(value, "True");
    } else if (lower == "warning") {
      entry_.warning.assign(value);
    }
  }

 private:
  static bool Numbered(const std::string& key, std::string_view prefix, std::string_view& number) {
    if (!StartsWithNoCase(key, prefix)) return false;
    number = std::string_view(key).substr(prefix.size());
    return AllDigits(number);
  }

  Entry& entry_;
  std::unordered_set<std::string> seen_;
};

bool NameFit(std::string_view name) {
  // The name has already been trimmed before this check. It may be up to 255 bytes long, must not
  // start with ;, and must be free of control characters, DEL, = and brackets.
  if (name.empty() || name.size() > kMaxNameLength || name.front() == ';') return false;
  for (unsigned char c : name) {
    if (c < 0x20 || c == 0x7f || c == '=' || c == '[' || c == ']') return false;
  }
  return true;
}

}  // namespace

const std::vector<std::string>& KnownVariables() {
  static const std::vector<std::string> kVariables = {
      "appdata",     "localappdata", "locallowappdata", "userprofile",  "documents",
      "music",       "pictures",     "video",           "public",       "programdata",
      "commonappdata", "programfiles", "commonprogramfiles", "systemdrive", "windir",
      "temp",        "username"};
  return kVariables;
}

std::string CategoryOf(std::string_view langSecRef) {
  struct Category {
    const char* number;
    const char* name;
  };
  static const Category kCategories[] = {
      {"3001", "Internet Explorer"}, {"3005", "Edge legacy"},   {"3006", "Microsoft Edge"},
      {"3021", "Applications"},      {"3022", "Internet"},      {"3023", "Multimedia"},
      {"3024", "Utilities"},         {"3025", "Windows"},       {"3026", "Firefox"},
      {"3027", "Opera"},             {"3028", "Safari"},        {"3029", "Google Chrome"},
      {"3030", "Thunderbird"},       {"3031", "Windows Store"}, {"3033", "Vivaldi"},
      {"3034", "Brave"},
  };
  // Known numbers become names, and anything else stays as trimmed text: 3022 gives Internet and
  // 9999 gives 9999.
  const std::string_view number = Trim(langSecRef);
  for (const Category& category : kCategories) {
    if (number == category.number) return category.name;
  }
  return std::string(number);
}

std::string CanonicalRoot(std::string_view root) {
  struct Root {
    const char* shortName;
    const char* longName;
  };
  static const Root kRoots[] = {
      {"HKCR", "HKEY_CLASSES_ROOT"}, {"HKCU", "HKEY_CURRENT_USER"}, {"HKLM", "HKEY_LOCAL_MACHINE"},
      {"HKU", "HKEY_USERS"},         {"HKCC", "HKEY_CURRENT_CONFIG"},
  };
  // Short or long names, in any case and with surrounding blanks, give the long name. Anything
  // else gives empty text, which the callers treat as a refusal.
  root = Trim(root);
  for (const Root& known : kRoots) {
    if (platform::EqualsNoCase(root, known.shortName) ||
        platform::EqualsNoCase(root, known.longName)) {
      return known.longName;
    }
  }
  return {};
}

std::string NameKey(std::string_view name) {
  // Both the parser and the loader use this, so names that one of them treats as duplicates the
  // other does too.
  return platform::ToLowerAscii(name);
}

std::vector<Entry> ParseDefinitions(std::string_view text, const std::string& source) {
  std::vector<Entry> entries;
  std::unordered_set<std::string> names;
  // A leading three-byte marker is dropped so that it does not become part of the first line.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  Entry* current = nullptr;
  std::optional<EntryBuilder> builder;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    line = Trim(line);
    if (line.empty() || line.front() == ';') continue;
    if (line.front() == '[') {
      // Any section line, even a malformed one, closes the previous entry, so its keys are ignored
      // until a valid header opens a new one. Resetting the builder here also keeps its reference
      // from dangling when emplace_back reallocates.
      current = nullptr;
      builder.reset();
      // The last ] closes the name, and anything after it is ignored. [Temp Files *] gives Temp
      // Files, and [*] gives an empty name that NameFit refuses.
      const size_t close = line.rfind(']');
      if (close == std::string_view::npos) continue;
      std::string_view name = Trim(line.substr(1, close - 1));
      if (name == "*") name = {};
      if (name.ends_with(" *")) name = Trim(name.substr(0, name.size() - 2));
      // A name already used in this file, compared through NameKey, drops the later section and
      // all of its keys.
      if (!NameFit(name) || !names.insert(NameKey(name)).second) continue;
      entries.emplace_back();
      current = &entries.back();
      current->name.assign(name);
      current->source = source;
      builder.emplace(*current);
      continue;
    }
    if (!current) continue;
    const size_t equals = line.find('=');
    // Keys split at the first =, so a value may contain more of them; a line with no key before =
    // is skipped.
    if (equals == std::string_view::npos || equals == 0) continue;
    builder->Add(Trim(line.substr(0, equals)), Trim(line.substr(equals + 1)));
  }
  return entries;
}

}  // namespace definitions
