// FindFiles: the search of Search and Erase. It splits a search string into
// pattern pieces, walks a folder tree breadth first, and hands every match to
// a view as a result line, then a summary. The view is whatever shows the
// results (the window, the console program, a test); the search itself knows
// no window.
//
// Pieces are the texts between semicolons. A star at the start or the end of
// a piece is taken off and sets what the piece asks of a name:
//   *.tmp  the name ends with ".tmp"        abc*   the name begins with "abc"
//   *abc*  the name contains "abc"          abc    the name is exactly "abc"
// A star anywhere else is part of the text. Names are compared upper-cased,
// so case never matters. A name only matches a star piece when it is longer
// than the piece's text (".tmp" is not a match for *.tmp). A piece that is
// empty once its stars are off (a lone star, ";;", a trailing ";") is left
// out: it matches nothing and is not counted.
//
// The walk reads "include sub-folders" from the view once per folder, never
// enters a link (junction, symbolic link, mount point) below the start
// folder, and leaves out star matches whose path contains "win386.swp" (in
// any case) or "Recycled" (in this case). A file is listed for the first star
// piece it matches. An exact-name piece is listed once in every folder that
// holds a file of that name, with the folder's path and the piece as typed.
//
// The view's event loop runs twice per folder and, at most every 10 ms, while
// a large folder is read; Stop is honoured at every one of those points. A
// stopped search writes no summary. Failures (a folder that cannot be read,
// a file that vanished) are skipped; nothing here throws.
//
// Texts the view sees are 8-bit ANSI, except folder paths on their way to the
// status line. A result's path names the file exactly or is empty: a name the
// ANSI code page cannot spell is listed (with the platform's replacement
// characters) but can be deleted by nobody.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/win.h"

namespace search {

struct SearchResult {
  std::string line;        // as the result list shows it
  std::string path;        // the file's full path; empty when ANSI cannot name it exactly
  bool exactName = false;  // listed by an exact-name piece: no size, no date
  ULONGLONG size = 0;
};

// One piece of a search string, stars taken off.
struct Piece {
  enum class Kind { Exact, EndsWith, BeginsWith, Contains };
  std::string text;  // as the summary shows it
  Kind kind = Kind::Exact;
  bool operator==(const Piece&) const = default;
};

// The pieces of a search string in order, empty pieces left out.
std::vector<Piece> ParsePieces(const std::string& searchString);

// What the search touches of the window around it.
class SearchView {
 public:
  virtual ~SearchView() = default;
  // The Exit/Stop button's caption: "&Stop" while searching, "E&xit" after.
  virtual void SetActionCaption(const std::string& caption) = 0;
  // "Include Sub Directories", read once per folder.
  virtual bool IncludeSubDirectories() = 0;
  // The folder being read, then the summary.
  virtual void ShowFolder(const std::wstring& folder) = 0;
  virtual void ShowSummary(const std::string& summary) = 0;
  virtual void AddResult(const SearchResult& result) = 0;
  // Width of a text in the result list's font, and the list's scrollable width.
  virtual int TextWidth(const std::string& text) = 0;
  virtual void SetHorizontalExtent(int width) = 0;
  virtual void SelectAll() = 0;
  // Lets the event loop run now (the two points per folder).
  virtual void Pump() = 0;
  // Lets it run if it has not for a while (between files).
  virtual void Breathe() = 0;
  // The search ended on Stop: the pointer goes back to normal.
  virtual void Stopped() = 0;
};

inline constexpr const char* kStopCaption = "&Stop";
inline constexpr const char* kExitCaption = "E&xit";

class FileSearch {
 public:
  // Searches below `startFolder` (a full path as the folder list shows it)
  // for the pieces of `searchString`; rebuilds `visited`, the folders in walk
  // order, each with a trailing backslash. An empty search string does
  // nothing at all.
  void FindFiles(SearchView& view, const std::string& startFolder,
                 std::vector<std::wstring>& visited, const std::string& searchString);

  // Stop: the running search ends at its next look (see above).
  void Stop() { stop_ = true; }
  void ClearStop() { stop_ = false; }
  bool stopRequested() const { return stop_; }
  // Whether a search is under way (a view's handler may ask from inside it).
  bool running() const { return running_; }

  // Of the last search: its pieces, matches per piece and bytes listed.
  const std::vector<Piece>& pieces() const { return pieces_; }
  const std::vector<unsigned long>& counts() const { return counts_; }
  ULONGLONG totalSize() const { return totalSize_; }

 private:
  bool stop_ = false;
  bool running_ = false;
  std::vector<Piece> pieces_;
  std::vector<unsigned long> counts_;
  ULONGLONG totalSize_ = 0;
};

// The summary: "<lines>  Files Found  " and, per piece, four blanks, the
// piece, " - " and its count; CR LF; "Total size: ", the bytes in thousands
// (fractions shown) and "kb".
std::string SummaryText(size_t lines, const std::vector<Piece>& pieces,
                        const std::vector<unsigned long>& counts, ULONGLONG totalSize);

// A star match's result line: path, "   Size:", size, "   LastModyfied:", date.
std::string ResultLine(const std::string& path, ULONGLONG size, const std::string& date);

}  // namespace search
