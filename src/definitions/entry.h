// One cleaning definition in the community's winapp2.ini format, as the
// parser reads it: every key checked for its shape, nothing resolved yet.
// Paths keep their %Variable% texts; the runner resolves them from the
// system's known folders when the entry runs (variables.h).
//
// Texts are 8-bit text in the program's code page (UTF-8 where the system
// offers it, as the definitions files are written).
#pragma once

#include <string>
#include <vector>

namespace definitions {

enum class FileKeyFlag { None, Recurse, RemoveSelf };

// FileKeyN=path|pattern;pattern[|RECURSE|REMOVESELF]
struct FileKey {
  std::string path;                   // may hold %Variables% and * ? in any segment
  std::vector<std::string> patterns;  // file name patterns, * and ?
  FileKeyFlag flag = FileKeyFlag::None;
  std::string text;  // the value as written, for preview and refusals
};

// RegKeyN=root\key[|value]
struct RegKey {
  std::string root;  // canonical long name: "HKEY_CURRENT_USER"
  std::string key;   // below the root, never empty
  std::string value;
  bool hasValue = false;
  std::string text;
};

enum class ExcludeKind { File, Path, Reg };

// ExcludeKeyN=FILE|folder\|name, PATH|folder\[|pattern;pattern], REG|root\key[|value]
struct ExcludeKey {
  ExcludeKind kind = ExcludeKind::File;
  std::string path;                   // folder (File, Path) or key below root (Reg)
  std::string root;                   // Reg only
  std::vector<std::string> patterns;  // File: the one name; Path: patterns ("*" when none)
  std::string value;                  // Reg with a value
  bool hasValue = false;
};

// What a DatabaseKey does to the SQLite file it names.
enum class DatabaseAction {
  FirefoxHistory,  // history rows out of places.sqlite, bookmarks kept
  Cookies,         // a cookie store: the rows of sites not kept, or the file
};

// DatabaseKeyN=folder|file name|ACTION, Murvane's own key (other readers of
// the format ignore it): a browser database cleaned inside instead of deleted.
struct DatabaseKey {
  std::string path;      // may hold %Variables% and * ? in any segment
  std::string fileName;  // one file name, no wildcards
  DatabaseAction action = DatabaseAction::Cookies;
  std::string text;
  // Why the line cannot be run (it is then only named, never run); empty
  // when it can.
  std::string unreadable;
};

// Detect=root\key: a registry key that exists.
struct DetectKey {
  std::string root;
  std::string key;
};

struct Entry {
  std::string name;      // section name without its trailing " *"
  std::string category;  // from LangSecRef or Section; "" when neither
  std::vector<DetectKey> detect;
  std::vector<std::string> detectFiles;
  std::vector<std::string> specialDetect;
  bool hasDetectOS = false;
  double osMin = 0;   // 0: no lower bound
  double osMax = 0;   // 0: no upper bound
  bool defaultOn = false;
  std::string warning;
  std::vector<FileKey> fileKeys;
  std::vector<RegKey> regKeys;
  std::vector<DatabaseKey> databaseKeys;
  std::vector<ExcludeKey> excludes;
  // An ExcludeKey could not be read: what it meant to spare is unknown, so
  // the entry erases nothing.
  bool unreadableExclusion = false;
  std::string source;  // the file it was loaded from

  bool HasDetection() const {
    return !detect.empty() || !detectFiles.empty() || !specialDetect.empty();
  }
};

}  // namespace definitions
