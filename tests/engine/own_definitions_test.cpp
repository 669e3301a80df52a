// Murvane's own definitions as they ship in the program folder's apps\: well
// formed, and never a line that would empty a profile or a user folder.
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <sstream>

#include "platform/process.h"
#include "support/scratch.h"

namespace {

// Reads every .ini file in the apps folder beside the test program and checks each definition in
// it for shape and for what its lines may erase. LoadOwnDefinitions maps each section name to the
// file it came from and its key=value lines, reporting bad headers, duplicate names and stray
// lines as test failures while it parses. The test then walks that map. It checks the required
// keys, the forms of the FileKey, DatabaseKey and RegKey lines, their numbering and the Warning
// rule. Last, it checks that each expected browser definition exists.
struct Entry {
  std::string file;
  std::map<std::string, std::string> keys;
};

// Returns an empty map when the folder holds no .ini file, which the test's size check then
// reports. A trailing carriage return is stripped so CRLF files parse like LF ones, and blank
// lines and ';' comments are skipped.
std::map<std::string, Entry> LoadOwnDefinitions() {
  std::map<std::string, Entry> entries;
  const std::string folder = platform::ExecutableFolder() + "\\apps";
  WIN32_FIND_DATAA found;
  HANDLE find = FindFirstFileA((folder + "\\*.ini").c_str(), &found);
  if (find == INVALID_HANDLE_VALUE) return entries;
  do {
    std::istringstream text(testing_support::ReadFile(folder + "\\" + found.cFileName));
    Entry* current = nullptr;
    for (std::string line; std::getline(text, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line.empty() || line[0] == ';') continue;
      if (line[0] == '[') {
        EXPECT_TRUE(line.ends_with(" *]")) << line;
        // Drops the leading '[' and the trailing " *]", so "[Brave Cache *]" gives "Brave Cache".
        const std::string name = line.substr(1, line.size() - 4);
        EXPECT_EQ(entries.count(name), 0u) << "twice: " << name;
        current = &entries[name];
        current->file = found.cFileName;
        continue;
      }
      const size_t equals = line.find('=');
      // A key line before any header, or a line without '=', is reported and then skipped.
      EXPECT_TRUE(current && equals != std::string::npos) << line;
      if (!current || equals == std::string::npos) continue;
      // The name is the text before the first '=' and the value is everything after it; a repeated
      // name keeps its last value.
      current->keys[line.substr(0, equals)] = line.substr(equals + 1);
    }
  } while (FindNextFileA(find, &found));
  FindClose(find);
  return entries;
}

TEST(OwnDefinitions, AreWellFormedAndNeverEmptyAProfile) {
  const std::map<std::string, Entry> entries = LoadOwnDefinitions();
  // A lower bound: adding definitions never breaks it, while losing many does.
  ASSERT_GE(entries.size(), 60u);
  // Folders whose whole content may go: caches, logs, session and report
  // folders. Anything else names its files.
  const std::regex wholeFolder(
      R"((Cache_Data|Code Cache|GPUCache|CacheStorage|ScriptCache|DawnGraphiteCache|)"
      R"(DawnWebGPUCache|ShaderCache|GrShaderCache|cache2|startupCache|thumbnails|shader-cache|)"
      R"(DeviceSearchCache|ReportArchive|ReportQueue|Temp|Cache|WebviewCacheX64|cefcache))");
  for (const auto& [name, entry] : entries) {
    SCOPED_TRACE(entry.file + ": " + name);
    // Every definition needs LangSecRef or Section, and a Default reading exactly "False".
    EXPECT_TRUE(entry.keys.count("LangSecRef") || entry.keys.count("Section"));
    EXPECT_EQ(entry.keys.at("Default"), "False");
    int files = 0;
    int registry = 0;
    int databases = 0;
    for (const auto& [key, value] : entry.keys) {
      if (key.starts_with("FileKey")) {
        ++files;
        // A FileKey reads path|patterns|further fields, and last is the path's final component:
        // %LocalAppData%\Vendor\Cache|*.* gives last "Cache" and patterns "*.*".
        const size_t bar = value.find('|');
        ASSERT_NE(bar, std::string::npos) << value;
        const std::string path = value.substr(0, bar);
        const std::string rest = value.substr(bar + 1);
        const std::string patterns = rest.substr(0, rest.find('|'));
        const std::string last = path.substr(path.find_last_of('\\') + 1);
        EXPECT_TRUE(path.starts_with("%LocalAppData%\\") || path.starts_with("%AppData%\\")) << value;
        // On a profile folder itself, only files named in full.
        if (last == "*" || last == "Default" || last.ends_with(" Stable")) {
          EXPECT_EQ(patterns.find_first_of("*?"), std::string::npos) << value;
          EXPECT_EQ(rest.find('|'), std::string::npos) << value;
        }
        // An all-files pattern is allowed only when last matches wholeFolder in full, so "Cache"
        // passes but "MyCache" or "Profile" fails.
        if (patterns == "*" || patterns == "*.*") {
          EXPECT_TRUE(std::regex_match(last, wholeFolder)) << value;
        }
        EXPECT_EQ(value.find("REMOVESELF"), std::string::npos) << value;
      } else if (key.starts_with("DatabaseKey")) {
        ++databases;
        // folder|one file name|action, in a browser's own folders.
        static const std::regex databaseKey(
            R"(%(LocalAppData|AppData)%\\[^|]+\|[A-Za-z0-9._ -]+\|(FIREFOX_HISTORY|COOKIES))");
        EXPECT_TRUE(std::regex_match(value, databaseKey)) << value;
      } else if (key.starts_with("RegKey")) {
        ++registry;
        EXPECT_TRUE(value.starts_with("HKCU\\Software\\Microsoft\\")) << value;
      }
    }
    // Numbered from 1 without gaps.
    for (int i = 1; i <= files; ++i) EXPECT_TRUE(entry.keys.count("FileKey" + std::to_string(i)));
    for (int i = 1; i <= registry; ++i) EXPECT_TRUE(entry.keys.count("RegKey" + std::to_string(i)));
    for (int i = 1; i <= databases; ++i) {
      EXPECT_TRUE(entry.keys.count("DatabaseKey" + std::to_string(i)));
    }
    // Each definition must have at least one line of some kind.
    EXPECT_GT(files + registry + databases, 0);
    // Cookie stores and Firefox's history are cleaned inside, never as files.
    for (const auto& [key, value] : entry.keys) {
      if (!key.starts_with("FileKey")) continue;
      EXPECT_EQ(value.find("|Cookies"), std::string::npos) << value;
      EXPECT_EQ(value.find("cookies.sqlite"), std::string::npos) << value;
      EXPECT_EQ(value.find("places.sqlite"), std::string::npos) << value;
    }
    // What users keep is never deleted without a question.
    const bool keeps = name.find("Password") != std::string::npos ||
                       name.find("Form Data") != std::string::npos;
    // A Warning key must be present exactly when the name mentions Password or Form Data.
    EXPECT_EQ(entry.keys.count("Warning") == 1, keeps);
  }
  // Each listed browser needs exactly one definition for each of the four parts, for example
  // "Opera GX Cookies".
  for (const char* browser : {"Google Chrome", "Microsoft Edge", "Brave", "Vivaldi", "Opera",
                              "Opera GX", "Chromium", "Firefox"}) {
    for (const char* part : {"Cache", "Cookies", "Sessions", "Saved Passwords"}) {
      EXPECT_EQ(entries.count(std::string(browser) + " " + part), 1u) << browser << " " << part;
    }
  }
  for (const char* browser : {"Firefox", "Waterfox", "LibreWolf", "Floorp"}) {
    EXPECT_EQ(entries.count(std::string(browser) + " History"), 1u) << browser;
  }
}

}  // namespace
