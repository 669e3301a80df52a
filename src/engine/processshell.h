// Plug-ins in a cleaning pass: the last step of every pass runs each plug-in
// marked in the plug-in list, and processshell executes one plug-in
// definition file.
//
// A definition file is an INI file with five action sections, always run in
// this order whatever their order in the file: "regtree" (root,subkey: a key
// with everything below it), "reg" (root,subkey,value name), "file"
// (base,relative path,file name), "fileext" (base,relative path,extension)
// and "folder" (base,relative path: emptied, then made again). The key of a
// line is free text; its value is split at every comma. A root is the number
// of a predefined registry root, in decimal (-2147483647) or hexadecimal
// (&H80000001). A base is "appdata", "localappdata" or a folder as written.
//
// Plug-in files come from anyone, so a line is skipped, and erases nothing,
// when it has too few fields, when its root is not a predefined root (a
// number that does not fit 32 bits included), when it would delete a
// registry root or a key right below one ("HKEY_CURRENT_USER\Software"; the
// same under its other names, such as "HKEY_USERS\<user>\Software" or
// "HKEY_LOCAL_MACHINE\SOFTWARE\Classes\<key>"), when its folder is one the
// erasure primitives protect (a drive, the Windows folder, a profile ...),
// and when a "folder" line would empty an application-data folder itself or
// a folder above one. Every erasure goes through the primitives, so a
// preview lists what each line would erase. Nothing here shows a message or
// throws.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/pass_types.h"

namespace engine {

// The number a root field holds, read the lenient way: blanks are ignored,
// reading stops at the first character that cannot belong to the number, a
// field without one is 0, and the number is rounded to an integer. nullopt
// when it does not fit a signed 32-bit integer.
std::optional<std::int32_t> PluginRootNumber(std::string_view field);

// The fields of an action line: the text after its first "=" (the whole line
// when it has none), split at every comma, taken as they stand.
std::vector<std::string> ActionFields(std::string_view line);

// Whether deleting `subkey` with everything below it under the predefined
// root `root` would take a root or a key right below one.
bool IsRootOrFirstLevelKey(HKEY root, std::string_view subkey);

// Runs one plug-in definition file, adding what it erases to the run's totals.
void processshell(TrackRun& run, const std::string& pluginFile);

// The plug-ins a pass runs, in list order: those the environment's plug-in
// list marks, or, with no list handed in (the console program), those the
// plug-in folder marks as the settings window's load would list them.
std::vector<std::string> MarkedPluginNames(const PassEnvironment& environment);

// The plug-in step of a pass: for each marked plug-in a status row "Cleaning
// <name>", its file run, the row "Done"; the totals hold what its lines
// erased. A Cancel stops it before the next plug-in or line.
void RunMarkedPlugins(TrackRun& run);

}  // namespace engine
