// listfile: the program's line-oriented list files (the keep lists
// "keepcook.dat" and "keepurl.dat", and files of the same form): 8-bit text,
// one entry a line, lines ended by CR LF, no header. A missing file is an
// empty list.
//
// Reading takes CR LF, a lone LF and a lone CR as line ends, and a last line
// without one as a line too; lines come back exactly as stored otherwise.
// Appending adds one line at the end, first ending a last line that has no
// line end of its own, so two entries never run together. Rewriting never
// leaves a truncated or empty file behind: the new text goes to a file beside
// the old one, which then replaces it in one step (written through to the
// disk); when any step fails the old file stays exactly as it was.
//
// Paths are 8-bit ANSI. Nothing here throws or shows a message.
#pragma once

#include <string>
#include <vector>

namespace listfile {

struct Lines {
  // False when the file exists but could not be read; `lines` is then empty.
  bool readable = true;
  std::vector<std::string> lines;
};

Lines Read(const std::string& path);

// Splits file text into lines as Read does.
std::vector<std::string> SplitLines(const std::string& text);

// Appends `line` and CR LF, creating the file when it is missing. Whether the
// line was written whole.
bool Append(const std::string& path, const std::string& line);

// Replaces the file by `lines`, each followed by CR LF. Whether the new file
// is in place; on false the old one is untouched.
bool Rewrite(const std::string& path, const std::vector<std::string>& lines);

}  // namespace listfile
