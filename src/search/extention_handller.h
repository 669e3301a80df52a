// ExtentionHandller: the extension list "Ext.txt" in the program folder, the
// patterns Search and Erase offers as its search string, and the recycle-bin
// delete of Search and Erase.
//
// The file is 8-bit text, one pattern a line, each line ended by CR LF, no
// header; a missing file is an empty list. A line is a valid pattern when it
// begins with "*." and has at least three characters. Lines are taken as they
// stand (no trimming); readers skip invalid lines, and a removal copies them
// unchanged. Duplicates are allowed.
//
// Writes that rewrite the file (defaults, removal) write "temp" in the program
// folder first and then put it in the list's place in one step, so a failure
// leaves the old list as it was. Nothing here throws or shows a message;
// operations that can fail say whether they did what was asked.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace ExtentionHandller {

inline constexpr const char* kFileName = "Ext.txt";
inline constexpr const char* kTempFileName = "temp";
inline constexpr const char* kDefaultExtensions[] = {"*.tmp", "*.gid", "*.swp", "*.chk"};

std::string ExtensionFile(const std::string& programFolder);

// The text begins with "*", then ".", and is longer than two characters.
bool IsValidExtension(const std::string& text);

// The valid lines of the file, in file order.
std::vector<std::string> ReadExtensionList(const std::string& programFolder);

// The valid lines joined by ";"; nullopt when there is none (callers then
// keep the search string they have).
std::optional<std::string> GetExtensionFilter(const std::string& programFolder);

// Rewrites the file with "*.tmp", "*.gid", "*.swp", "*.chk".
bool WriteDefaultExtensions(const std::string& programFolder);

// Appends the pattern and CR LF, creating the file when it is missing; a last
// line without its line end gets one first, so two patterns never run together.
bool AppendExtension(const std::string& programFolder, const std::string& pattern);

// Drops every line exactly equal (with its case) to `entry`; other lines,
// invalid ones too, are kept in order. An empty `entry` drops empty lines.
// A missing or unreadable file is left alone.
bool RemoveExtension(const std::string& programFolder, const std::string& entry);

// Moves a file, named by its full path, into the recycle bin, without a
// question and with undo. A path that is not a full path, that names a folder,
// a drive, a device or a protected folder, that does not exist, or that the
// shell would read as another name (wildcards, a name ending in a blank or a
// dot) is refused. Whether the file is gone from its place afterwards.
bool RecycleFile(const std::string& path);

}  // namespace ExtentionHandller
