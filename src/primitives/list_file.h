// listfile: the program's line-oriented list files (the keep lists
// "keepcook.dat" and "keepurl.dat", and files of the same form): 8-bit text,
// one entry a line, lines ended by CR LF, no header. A missing file is an
// empty list.
//
// Encodings. The program writes 8-bit text in the ANSI code page, without a
// byte-order mark. A file a user saved in an editor may also be UTF-8 with a
// mark, or UTF-16 little- or big-endian with one; those are read as the mark
// says and handed out in the ANSI code page like the rest. A file that cannot
// be decoded exactly is unreadable (readable is false, no lines): a mark
// followed by bytes that are not valid in its encoding, an odd number of
// bytes in UTF-16, a character the ANSI code page cannot spell, or a NUL
// anywhere (UTF-16 or UTF-32 without a mark, or a binary file). Callers treat
// an unreadable list as one whose entries are not known.
//
// Append and Rewrite keep the encoding the file has (its mark included), so a
// list never turns into a mix of two encodings and the user's editor still
// opens it as it saved it; a new file is written without a mark, in the ANSI
// code page.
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

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace listfile {

enum class Encoding {
  Ansi,     // no byte-order mark: the ANSI code page (UTF-8 under the program's manifest)
  Utf8Bom,  // EF BB BF
  Utf16Le,  // FF FE
  Utf16Be,  // FE FF
};

struct Lines {
  // False when the file exists but could not be read or decoded exactly;
  // `lines` is then empty.
  bool readable = true;
  std::vector<std::string> lines;
  Encoding encoding = Encoding::Ansi;
};

Lines Read(const std::string& path);

// The text of a whole file, decoded as its byte-order mark says; nullopt
// when it cannot be decoded exactly (see above).
struct Decoded {
  Encoding encoding = Encoding::Ansi;
  std::string text;  // ANSI code page, mark removed
};
std::optional<Decoded> Decode(std::string_view bytes);

// ANSI text in `encoding`, mark first; nullopt when a character cannot be
// written in it.
std::optional<std::string> Encode(std::string_view text, Encoding encoding, bool withMark);

// Splits file text into lines as Read does.
std::vector<std::string> SplitLines(const std::string& text);

// Appends `line` and CR LF, creating the file when it is missing. Whether the
// line was written whole.
bool Append(const std::string& path, const std::string& line);

// Replaces the file by `lines`, each followed by CR LF. Whether the new file
// is in place; on false the old one is untouched.
bool Rewrite(const std::string& path, const std::vector<std::string>& lines);

}  // namespace listfile
