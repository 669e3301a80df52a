/*
 * Reads the list files and writes them back. Read loads every byte of the file. Decode chooses the
 * encoding from the byte-order mark and turns the text into the ANSI code page exactly, or fails.
 * SplitLines then cuts the text into lines. Append reads the mark from the file's first three
 * bytes, ends a last line that has no line end, and encodes the new text in that encoding without
 * writing a mark. Rewrite joins the lines with CR LF, encodes them with the old file's mark, and
 * hands the bytes to ReplaceFileContents.
 */
#include "primitives/list_file.h"

#include <algorithm>

#include "platform/handles.h"
#include "platform/replace_file.h"
#include "platform/text.h"
#include "platform/win.h"

namespace listfile {
namespace {

constexpr char kLineEnd[] = "\r\n";
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
constexpr std::string_view kUtf16BeMark = "\xFE\xFF";

// The encoding a file's first bytes announce; Ansi without a mark.
Encoding EncodingOfHead(std::string_view head) {
  if (head.starts_with(kUtf8Mark)) return Encoding::Utf8Bom;
  if (head.starts_with(kUtf16LeMark)) return Encoding::Utf16Le;
  if (head.starts_with(kUtf16BeMark)) return Encoding::Utf16Be;
  return Encoding::Ansi;
}

std::string_view MarkOf(Encoding encoding) {
  switch (encoding) {
    case Encoding::Utf8Bom:
      return kUtf8Mark;
    case Encoding::Utf16Le:
      return kUtf16LeMark;
    case Encoding::Utf16Be:
      return kUtf16BeMark;
    case Encoding::Ansi:
      break;
  }
  return {};
}

bool IsUtf16(Encoding encoding) {
  return encoding == Encoding::Utf16Le || encoding == Encoding::Utf16Be;
}

// Up to `count` bytes from `offset`; fewer at the end of the file.
std::string ReadAt(HANDLE file, LONGLONG offset, DWORD count) {
  LARGE_INTEGER at{};
  at.QuadPart = offset;
  // The buffer is cut back to `got`, so a read near the end returns only what was there; a failed
  // seek or read returns "", which EncodingOfHead takes as Ansi.
  std::string bytes(count, '\0');
  DWORD got = 0;
  if (!SetFilePointerEx(file, at, nullptr, FILE_BEGIN) ||
      !ReadFile(file, bytes.data(), count, &got, nullptr)) {
    return {};
  }
  bytes.resize(got);
  return bytes;
}

// The encoding of the file at `path` by its mark; Ansi when it is missing,
// empty or has none.
Encoding EncodingOfFile(const std::string& path) {
  const std::wstring wide = platform::Widen(path);
  platform::FileHandle file(CreateFileW(wide.c_str(), GENERIC_READ,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                        nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  // Three bytes are enough because the longest mark is three bytes. A file that cannot be opened,
  // a missing one included, counts as Ansi, so Rewrite writes a new file without a mark.
  return file ? EncodingOfHead(ReadAt(file.Get(), 0, 3)) : Encoding::Ansi;
}

bool WriteAll(HANDLE file, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    // Each call writes at most 1 MiB (1 << 20), so the DWORD cast never truncates; stopping on
    // `written == 0` keeps the loop from spinning forever.
    const DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, 1u << 20));
    DWORD written = 0;
    if (!WriteFile(file, bytes.data() + done, chunk, &written, nullptr) || written == 0) {
      return false;
    }
    done += written;
  }
  return true;
}

// Whether the file's last character ends a line (true for a file that holds
// nothing but its mark).
bool EndsWithLineEnd(HANDLE file, Encoding encoding) {
  LARGE_INTEGER size{};
  // When the size cannot be read, or the file holds only its mark, the answer is true, so Append
  // adds no extra line end before the new line.
  if (!GetFileSizeEx(file, &size)) return true;
  const LONGLONG unit = IsUtf16(encoding) ? 2 : 1;
  if (size.QuadPart <= static_cast<LONGLONG>(MarkOf(encoding).size())) return true;
  // A UTF-16 file reads its last two bytes. Example: FF FE 61 00 0A 00 has size 6, so it reads 0A
  // 00 at offset 4; the high byte is 0, so the character is LF and the answer is true.
  const std::string last = ReadAt(file, size.QuadPart - unit, static_cast<DWORD>(unit));
  if (last.size() != static_cast<size_t>(unit)) return true;
  char character = last[0];
  // A unit with a nonzero high byte cannot be CR or LF; 'x' marks it as not a line end.
  if (encoding == Encoding::Utf16Le) character = last[1] == 0 ? last[0] : 'x';
  if (encoding == Encoding::Utf16Be) character = last[0] == 0 ? last[1] : 'x';
  return character == '\n' || character == '\r';
}

}  // namespace

std::optional<Decoded> Decode(std::string_view bytes) {
  Decoded decoded;
  decoded.encoding = EncodingOfHead(bytes);
  // The mark is removed before decoding, so it never reaches the text.
  bytes.remove_prefix(MarkOf(decoded.encoding).size());
  std::wstring wide;
  switch (decoded.encoding) {
    case Encoding::Ansi:
      // A NUL never belongs to 8-bit text: this is UTF-16 or UTF-32 without
      // a mark, or no text at all.
      if (bytes.find('\0') != std::string_view::npos) return std::nullopt;
      decoded.text.assign(bytes);
      return decoded;
    case Encoding::Utf8Bom: {
      // A file that holds only a UTF-8 mark decodes to empty text and keeps its encoding.
      if (bytes.empty()) return decoded;
      // The first call only measures. With MB_ERR_INVALID_CHARS, an invalid UTF-8 sequence gives
      // 0, which makes the whole file unreadable.
      const int length = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, bytes.data(),
                                             static_cast<int>(bytes.size()), nullptr, 0);
      if (length <= 0) return std::nullopt;
      wide.resize(static_cast<size_t>(length));
      MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, bytes.data(),
                          static_cast<int>(bytes.size()), wide.data(), length);
      break;
    }
    case Encoding::Utf16Le:
    case Encoding::Utf16Be: {
      // An odd byte count cannot be UTF-16 and is unreadable; this also keeps `bytes[i + 1]`
      // inside the buffer.
      if (bytes.size() % 2 != 0) return std::nullopt;
      const bool little = decoded.encoding == Encoding::Utf16Le;
      wide.reserve(bytes.size() / 2);
      for (size_t i = 0; i < bytes.size(); i += 2) {
        const auto first = static_cast<unsigned char>(bytes[i]);
        const auto second = static_cast<unsigned char>(bytes[i + 1]);
        wide.push_back(static_cast<wchar_t>(little ? first | (second << 8) : (first << 8) | second));
      }
      break;
    }
  }
  // An encoded NUL is refused, just as a NUL byte is in Ansi text.
  if (wide.find(L'\0') != std::wstring::npos) return std::nullopt;
  // Exactly, or not at all: a lone surrogate or a character the code page
  // cannot spell would come back as another, and a kept entry would match
  // nothing (or the wrong file).
  std::optional<std::string> narrow = platform::NarrowExactly(wide);
  if (!narrow) return std::nullopt;
  decoded.text = std::move(*narrow);
  return decoded;
}

std::optional<std::string> Encode(std::string_view text, Encoding encoding, bool withMark) {
  std::string bytes(withMark ? MarkOf(encoding) : std::string_view());
  // Ansi text is passed through unchanged.
  if (encoding == Encoding::Ansi) return bytes.append(text);
  const std::wstring wide = platform::Widen(text);
  // The text must survive the round trip through Widen and Narrow. If it does not, it is not valid
  // in the code page and nothing gets written.
  if (platform::Narrow(wide) != text) return std::nullopt;  // not text of the code page
  if (encoding == Encoding::Utf8Bom) return bytes + platform::ToUtf8(wide);
  const bool little = encoding == Encoding::Utf16Le;
  for (const wchar_t unit : wide) {
    const char low = static_cast<char>(unit & 0xFF);
    const char high = static_cast<char>((unit >> 8) & 0xFF);
    // A unit is written low byte first in little-endian and high byte first in big-endian; 0x0041
    // becomes 41 00 or 00 41.
    bytes += little ? low : high;
    bytes += little ? high : low;
  }
  return bytes;
}

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = text.find_first_of("\r\n", start);
    if (end == std::string::npos) {
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
    // CR LF counts as one line end. Example: "a\r\nb\rc\n" gives "a", "b", "c"; a final line end
    // adds no empty line, while "a\n\nb" keeps its empty middle line.
    if (text[end] == '\r' && start < text.size() && text[start] == '\n') ++start;
  }
  return lines;
}

Lines Read(const std::string& path) {
  Lines result;
  const std::wstring wide = platform::Widen(path);
  platform::FileHandle file(CreateFileW(wide.c_str(), GENERIC_READ,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                        nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) {
    const DWORD error = GetLastError();
    // Only a missing file or folder reads as an empty, readable list; any other open failure, such
    // as denied access or a sharing conflict, makes the list unreadable.
    result.readable = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
    return result;
  }
  std::string text;
  char buffer[16384];
  for (;;) {
    DWORD got = 0;
    if (!ReadFile(file.Get(), buffer, sizeof buffer, &got, nullptr)) {
      result.readable = false;
      return result;
    }
    if (got == 0) break;
    text.append(buffer, got);
  }
  std::optional<Decoded> decoded = Decode(text);
  if (!decoded) {
    result.readable = false;
    return result;
  }
  result.encoding = decoded->encoding;
  result.lines = SplitLines(decoded->text);
  return result;
}

bool Append(const std::string& path, const std::string& line) {
  const std::wstring wide = platform::Widen(path);
  // OPEN_ALWAYS creates a missing file empty. Reading its head then gives Ansi, and
  // EndsWithLineEnd returns true at size 0, so no CR LF comes before the first line.
  // FILE_SHARE_READ alone keeps other writers out while the line is added.
  platform::FileHandle file(CreateFileW(wide.c_str(), GENERIC_READ | FILE_APPEND_DATA,
                                        FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                                        FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return false;
  const Encoding encoding = EncodingOfHead(ReadAt(file.Get(), 0, 3));
  std::string text;
  if (!EndsWithLineEnd(file.Get(), encoding)) text += kLineEnd;
  text += line;
  text += kLineEnd;
  // No mark is written here: either the file already starts with one, or it is Ansi, which has
  // none.
  const std::optional<std::string> bytes = Encode(text, encoding, /*withMark=*/false);
  // FILE_APPEND_DATA without FILE_WRITE_DATA writes at the end whatever the
  // file pointer says.
  return bytes && WriteAll(file.Get(), *bytes);
}

bool Rewrite(const std::string& path, const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    text += line;
    text += kLineEnd;
  }
  // The old file's mark is looked up and written again, so the encoding stays the same across the
  // rewrite.
  const std::optional<std::string> bytes = Encode(text, EncodingOfFile(path), /*withMark=*/true);
  // When Encode fails, nothing is written and the old file stays as it was.
  return bytes && platform::ReplaceFileContents(path, *bytes) == ERROR_SUCCESS;
}

}  // namespace listfile
