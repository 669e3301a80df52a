// Inifun: the program's only access to INI-format files (the settings file
// prisd.dat and the plug-in definitions), over the platform's private-profile
// functions. Every call opens, reads or rewrites the file; nothing is cached.
// Texts are 8-bit ANSI. A missing or unreadable file reads as empty values and
// an empty section.
//
// Writes never leave a file cut short, and never lose another process's
// change. The profile functions rewrite a file in place (emptied, then
// written), so a program ended in between left a part of it; and two
// programs that read, changed and wrote it at once could each drop the
// other's key. So a write takes the file's lock (platform/path_lock.h), copies
// the file to "<file>.new" beside it, lets the profile functions make the
// change there (the result is byte for byte what they would have written in
// place), and puts the copy in the file's place in one step. Readers see the
// old file or the new one, whole. A file named by a link is replaced by a
// file of its own; the link's target is never written. When a step fails (the
// file cannot be read, the disk is full, the file is held open) the file
// stays as it was and the copy is removed.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Inifun {

// Stores at most the first 128 characters of `value`.
struct IniValue {
  std::string section;
  std::string key;
  std::string value;
};

// Every value in one rewrite of the file, in order. Whether the file took
// them (false: it is unchanged).
bool WriteIniValues(const std::string& file, std::span<const IniValue> values);

// WriteIniValues with one value; a failure is silent.
void WriteIniValue(const std::string& file, const std::string& section, const std::string& key,
                   const std::string& value);

// The value cut to 127 characters with surrounding spaces removed; "" when
// the file, section or key is missing.
std::string ReadIniValue(const std::string& file, const std::string& section,
                         const std::string& key);

// The raw lines of a section ("key=value"), in file order. nullopt (the
// "unallocated" list) when the section is missing or has no lines; an empty
// vector is never returned. Note the argument order: section first.
using SectionLines = std::optional<std::vector<std::string>>;
SectionLines ReadIniSection(const std::string& section, const std::string& file);

// True when the list has no elements (unallocated or empty).
inline bool IsArraryEmpty(const SectionLines& lines) {
  return !lines || lines->empty();
}

// A section's lines of any length (ReadIniSection stops at 32,767
// characters), for sections with one key per definition; empty when missing.
std::vector<std::string> ReadLongIniSection(const std::string& file, const std::string& section);

// Replaces a section's lines ("key=value") in one rewrite of the file.
// Returns false when the platform reports a failed write.
bool WriteIniSection(const std::string& file, const std::string& section,
                     const std::vector<std::string>& lines);

// "major.minor" as GetVersionExA reports it, e.g. "6.1".
std::string GetWindowsVersion();

}  // namespace Inifun
