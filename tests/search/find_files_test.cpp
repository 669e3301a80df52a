// FindFiles against real trees in the test prefix: what it lists, in which
// words, and what it leaves out.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/locale_text.h"
#include "platform/process.h"
#include "platform/text.h"
#include "recording_view.h"
#include "search/find_files.h"
#include "support/scratch.h"

namespace search_tests {
namespace {

using search::FileSearch;
using search::Piece;
using search::SearchResult;
using testing_support::ScratchFolder;

// Every test file holds 512 bytes, so totals show thousandths.
const std::string kContent(512, 'x');

// Swaps the first "." for the locale's decimal separator, so "0.512" becomes "0,512" where the
// separator is a comma.
std::string Kb(std::string text) {
  const size_t point = text.find('.');
  if (point != std::string::npos) text.replace(point, 1, platform::DecimalSeparator());
  return text;
}

// Formats the last write time in local time; if the attribute call fails, the zeroed data is
// formatted instead.
std::string DateOf(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data);
  return platform::LocalDateTimeText(data.ftLastWriteTime);
}

// The line a star match shows, from the file on disk.
std::string StarLine(const std::string& path) {
  // A star line is the path, three blanks, "Size:" with the byte count, three blanks, then
  // "LastModyfied:" with the date, spelled as the search writes it.
  return path + "   Size:512   LastModyfied:" + DateOf(path);
}

// Sorting both sides makes the comparison independent of walk order.
std::vector<std::string> Sorted(std::vector<std::string> lines) {
  std::sort(lines.begin(), lines.end());
  return lines;
}

struct SearchCase {
  const char* name;
  std::vector<std::string> files;  // relative to the start folder
  std::string searchString;
  bool subFolders;
  // Relative paths of star matches; "=" before a text: an exact-name line,
  // the folder and the piece as typed.
  std::vector<std::string> listed;
  std::string summary;  // "%" stands for the start folder's summary part, see below
};

// Each case writes every file with 512 bytes. The first piece follows "Found" after six blanks and
// later pieces after four, so " *.gid" shows five. Exact-name matches count as found but add no
// size: three "thumbs.db" give "3 Files Found" and "0kb", while "Thumbs.db;*.db" gives 2 found but
// only 0.512kb.
TEST(FindFiles, ListsWhatThePiecesAskForAndSumsItUp) {
  const std::vector<SearchCase> cases = {
      {"ends with, longer than the piece only",
       {"a.tmp", "b.tmpx", ".tmp"},
       "*.tmp",
       true,
       {"a.tmp"},
       "1  Files Found      .tmp - 1\r\nTotal size: 0.512kb"},
      {"upper-case piece, lower-case name",
       {"a.tmp"},
       "*.TMP",
       true,
       {"a.tmp"},
       "1  Files Found      .TMP - 1\r\nTotal size: 0.512kb"},
      {"lower-case piece, upper-case name",
       {"A.TMP"},
       "*.tmp",
       true,
       {"A.TMP"},
       "1  Files Found      .tmp - 1\r\nTotal size: 0.512kb"},
      {"begins with and contains",
       {"abc.log", "xabcx.txt", "zzz.log"},
       "abc*;*bcx*",
       true,
       {"abc.log", "xabcx.txt"},
       "2  Files Found      abc - 1    bcx - 1\r\nTotal size: 1.024kb"},
      {"a piece after a blank is an exact name that finds nothing",
       {"a.tmp", "b.gid"},
       "*.tmp; *.gid",
       true,
       {"a.tmp"},
       "1  Files Found      .tmp - 1     *.gid - 0\r\nTotal size: 0.512kb"},
      {"a name no longer than one piece is still tested against the others",
       {"x.a"},
       "*.longextension;*.a",
       true,
       {"x.a"},
       "1  Files Found      .longextension - 0    .a - 1\r\nTotal size: 0.512kb"},
      {"empty pieces are left out",
       {"a.tmp"},
       "*;;*.tmp;",
       true,
       {"a.tmp"},
       "1  Files Found      .tmp - 1\r\nTotal size: 0.512kb"},
      {"a star inside a piece is text",
       {"a.tmp", "a*b"},
       "a*b",
       true,
       {},
       "0  Files Found      a*b - 0\r\nTotal size: 0kb"},
      {"Recycled is left out, RECYCLED is not",
       {"Recycled\\a.tmp", "RECYCLED2\\b.tmp", "x\\RECYCLED\\c.tmp"},
       "*.tmp",
       true,
       {"RECYCLED2\\b.tmp", "x\\RECYCLED\\c.tmp"},
       "2  Files Found      .tmp - 2\r\nTotal size: 1.024kb"},
      {"win386.swp keeps star matches out, not the exact name",
       {"win386.swp", "a.swp", "Win386.Swp.old\\b.swp"},
       "*.swp;win386.swp",
       true,
       {"a.swp", "=win386.swp"},
       "2  Files Found      .swp - 1    win386.swp - 1\r\nTotal size: 0.512kb"},
      {"without sub-folders only the start folder's files",
       {"a.tmp", "sub\\b.tmp", "sub\\deeper\\c.tmp"},
       "*.tmp",
       false,
       {"a.tmp"},
       "1  Files Found      .tmp - 1\r\nTotal size: 0.512kb"},
      {"with sub-folders at every depth",
       {"a.tmp", "sub\\b.tmp", "sub\\deeper\\c.tmp"},
       "*.tmp",
       true,
       {"a.tmp", "sub\\b.tmp", "sub\\deeper\\c.tmp"},
       "3  Files Found      .tmp - 3\r\nTotal size: 1.536kb"},
      {"an exact name in every folder that holds it, as typed",
       {"Thumbs.db", "a\\Thumbs.db", "a\\b\\Thumbs.db", "c\\other.db"},
       "thumbs.db",
       true,
       {"=thumbs.db", "=a\\thumbs.db", "=a\\b\\thumbs.db"},
       "3  Files Found      thumbs.db - 3\r\nTotal size: 0kb"},
      {"an exact name and a pattern may both list a file",
       {"Thumbs.db"},
       "Thumbs.db;*.db",
       true,
       {"=Thumbs.db", "Thumbs.db"},
       "2  Files Found      Thumbs.db - 1    .db - 1\r\nTotal size: 0.512kb"},
      {"exact names the platform would bend find nothing",
       {"Thumbs.db", "sub\\secret.tmp"},
       "Thumbs.db ;Thumbs.db.;..\\Thumbs.db;sub\\secret.tmp;Thumbs.d?",
       true,
       {},
       "0  Files Found      Thumbs.db  - 0    Thumbs.db. - 0    ..\\Thumbs.db - 0    "
       "sub\\secret.tmp - 0    Thumbs.d? - 0\r\nTotal size: 0kb"},
      {"an exact name is a file, not a folder",
       {"Thumbs.db\\inside.txt"},
       "Thumbs.db",
       true,
       {},
       "0  Files Found      Thumbs.db - 0\r\nTotal size: 0kb"},
  };

  for (const SearchCase& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchFolder tree;
    for (const std::string& file : c.files) testing_support::WriteFile(tree / file, kContent);

    RecordingView view;
    view.subFolders = c.subFolders;
    FileSearch search;
    std::vector<std::wstring> visited;
    search.FindFiles(view, tree.path(), visited, c.searchString);

    std::vector<std::string> expected;
    for (const std::string& entry : c.listed) {
      // An "=" entry expects the folder joined with the text as typed. For example, "=thumbs.db"
      // expects ".../thumbs.db" even though the file on disk is "Thumbs.db".
      expected.push_back(entry[0] == '=' ? tree / entry.substr(1) : StarLine(tree / entry));
    }
    EXPECT_EQ(view.SortedLines(), Sorted(expected));
    std::string summary = c.summary;
    // Only the part from the last "Total size: " is localized, so the dots in pieces such as
    // ".tmp" keep their form.
    const size_t kb = summary.rfind("Total size: ");
    summary.replace(kb, std::string::npos, Kb(summary.substr(kb)));
    EXPECT_EQ(view.summary, summary);
    // A finished search sets the button to "&Stop" at the start and "E&xit" at the end, then
    // selects every result.
    EXPECT_EQ(view.captions, (std::vector<std::string>{"&Stop", "E&xit"}));
    EXPECT_TRUE(view.selectedAll);
    EXPECT_FALSE(view.stopped);
  }
}

// Results carry the name on disk in path and the typed case in line, so the exact result's line
// reads "THUMBS.DB" while its path reads "Thumbs.db". Only star lines count toward the measured
// extent.
TEST(FindFiles, ResultsNameTheirFilesAndMeasureStarLines) {
  ScratchFolder tree;
  testing_support::WriteFile(tree / "a  b.tmp", kContent);
  testing_support::WriteFile(tree / "Sub\\Thumbs.db", "tiny");

  RecordingView view;
  FileSearch search;
  std::vector<std::wstring> visited;
  search.FindFiles(view, tree.path(), visited, "*.tmp;THUMBS.DB");

  ASSERT_EQ(view.results.size(), 2u);
  const SearchResult& star = view.results[0];
  EXPECT_EQ(star.path, tree / "a  b.tmp");
  EXPECT_FALSE(star.exactName);
  EXPECT_EQ(star.size, 512u);
  const SearchResult& exact = view.results[1];
  EXPECT_EQ(exact.line, tree / "Sub\\THUMBS.DB");
  EXPECT_EQ(exact.path, tree / "Sub\\Thumbs.db");  // the name on disk
  EXPECT_TRUE(exact.exactName);

  // Only the star line is measured: path, size and date, three blanks apart.
  const std::string measured = tree / "a  b.tmp" + "   512   " + DateOf(tree / "a  b.tmp");
  // The measured text is path, size and date joined by three blanks, without the "Size:" and
  // "LastModyfied:" labels of the shown line.
  EXPECT_EQ(view.extent, static_cast<int>(measured.size()));
  // Each visited folder is recorded with a trailing backslash, the start folder first.
  EXPECT_EQ(visited, (std::vector<std::wstring>{platform::Widen(tree.path() + "\\"),
                                                platform::Widen(tree / "Sub\\")}));
}

TEST(FindFiles, AnEmptySearchStringDoesNothing) {
  ScratchFolder tree;
  testing_support::WriteFile(tree / "a.tmp", kContent);
  RecordingView view;
  FileSearch search;
  std::vector<std::wstring> visited{L"kept"};
  // An empty search string returns before anything runs: no captions, no summary, and the existing
  // "kept" entry in visited is not cleared.
  search.FindFiles(view, tree.path(), visited, "");
  EXPECT_TRUE(view.results.empty());
  EXPECT_TRUE(view.captions.empty());
  EXPECT_EQ(view.summary, "");
  EXPECT_EQ(visited, std::vector<std::wstring>{L"kept"});
}

TEST(FindFiles, TotalsBeyondFourGigabytesAreExact) {
  ScratchFolder tree;
  const std::string big = tree / "big.tmp";
  {
    // A sparse file: its size costs no disk.
    HANDLE file = CreateFileA(big.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    LARGE_INTEGER size;
    // 5000000123 plus the 512-byte file makes 5000000635 bytes. That is above 4294967296, so a
    // 32-bit sum would wrap, and the summary must show 5000000.635kb.
    size.QuadPart = 5000000123LL;
    ASSERT_TRUE(SetFilePointerEx(file, size, nullptr, FILE_BEGIN));
    ASSERT_TRUE(SetEndOfFile(file));
    CloseHandle(file);
  }
  testing_support::WriteFile(tree / "small.tmp", kContent);

  RecordingView view;
  FileSearch search;
  std::vector<std::wstring> visited;
  search.FindFiles(view, tree.path(), visited, "*.tmp");
  EXPECT_EQ(view.summary,
            "2  Files Found      .tmp - 2\r\nTotal size: " + Kb("5000000.635") + "kb");
  EXPECT_EQ(search.totalSize(), 5000000635ULL);
}

// By the numbering below, yield 4 is the second yield of the first sub-folder. Stopping there
// lists only the start folder's match, and yield 6 adds just sub0's match. A stopped search leaves
// the summary empty, selects nothing, never sets "E&xit" and is no longer running.
TEST(FindFiles, StopEndsTheSearchWithoutASummary) {
  struct StopCase {
    const char* name;
    int stopAtYield;
    size_t listed;
  };
  // Folders are read in walk order: the start folder (yields 1 and 2), then
  // its sub-folders, two yields each. Each folder holds one match.
  const std::vector<StopCase> cases = {
      {"before the first folder is read", 1, 0},
      {"between two folders", 4, 1},
      {"after some folders", 6, 2},
  };
  for (const StopCase& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchFolder tree;
    testing_support::WriteFile(tree / "a.tmp", kContent);
    for (int i = 0; i < 5; ++i) {
      testing_support::WriteFile(tree / ("sub" + std::to_string(i) + "\\a.tmp"), kContent);
    }
    RecordingView view;
    FileSearch search;
    view.onYield = [&](int yields) {
      if (yields == c.stopAtYield) search.Stop();
    };
    std::vector<std::wstring> visited;
    search.FindFiles(view, tree.path(), visited, "*.tmp");
    EXPECT_EQ(view.results.size(), c.listed);
    EXPECT_TRUE(view.stopped);
    EXPECT_EQ(view.summary, "");
    EXPECT_FALSE(view.selectedAll);
    EXPECT_EQ(view.captions, std::vector<std::string>{"&Stop"});
    EXPECT_FALSE(search.running());
  }
}

// All 40 folders are empty, yet the walk still yields for each of them. The stop takes effect at
// exactly the tenth yield, with no further yields after it.
TEST(FindFiles, StopIsHonouredInATreeOfEmptyFolders) {
  ScratchFolder tree;
  for (int i = 0; i < 40; ++i) testing_support::MakeFolders(tree / ("empty" + std::to_string(i)));
  RecordingView view;
  FileSearch search;
  view.onYield = [&](int yields) {
    if (yields == 10) search.Stop();
  };
  std::vector<std::wstring> visited;
  search.FindFiles(view, tree.path(), visited, "*.tmp");
  EXPECT_TRUE(view.stopped);
  EXPECT_EQ(view.yields, 10);
  EXPECT_EQ(view.summary, "");
}

TEST(FindFiles, DoesNotEnterLinkedFolders) {
  // The prefix's own profile folders are links into HOME: the only links a
  // test can make use of under Wine.
  const std::string profile = platform::EnvironmentVariable("USERPROFILE").value_or("");
  // The probe is deleted before the checks so a failing assertion does not leave it in the
  // profile. If Documents is not a link, the test is skipped rather than passed.
  ASSERT_FALSE(profile.empty());
  const std::string documents = profile + "\\Documents";
  const DWORD attributes = GetFileAttributesA(documents.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
    GTEST_SKIP() << "no linked Documents folder in this prefix";
  }
  const std::string probe = documents + "\\murvane-link-probe.tmp";
  testing_support::WriteFile(probe, kContent);

  RecordingView view;
  FileSearch search;
  std::vector<std::wstring> visited;
  search.FindFiles(view, profile, visited, "murvane-link-probe*");
  DeleteFileA(probe.c_str());

  EXPECT_TRUE(view.results.empty());
  for (const std::wstring& folder : visited) {
    // The check is made on the upper-cased text, so no visited folder may lie inside Documents in
    // any case.
    EXPECT_EQ(platform::UpperCase(folder).find(L"\\DOCUMENTS\\"), std::wstring::npos)
        << platform::Narrow(folder);
  }
}

TEST(FindFiles, AResultNamesItsFileExactlyOrNotAtAll) {
  ScratchFolder tree;
  // Full-width letters fold to "Jose" by best fit: deleting by that text
  // would hit the other file. A code page that has them (UTF-8) names the
  // file; one that lacks them names nothing.
  const std::wstring wide = platform::Widen(tree.path()) + L"\\\xFF2A\xFF4F\xFF53\xFF45.tmp";
  HANDLE file = CreateFileW(wide.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) GTEST_SKIP() << "the host locale cannot hold the name";
  CloseHandle(file);
  testing_support::WriteFile(tree / "Jose.tmp", kContent);

  RecordingView view;
  FileSearch search;
  std::vector<std::wstring> visited;
  search.FindFiles(view, tree.path(), visited, "*.tmp");
  // Both files must be found. A result with an empty path names no file and is accepted; every
  // other result must name one of the two files exactly, and exactly one of them must be Jose.tmp.
  ASSERT_EQ(view.results.size(), 2u);
  int jose = 0;
  for (const SearchResult& result : view.results) {
    if (result.path.empty()) continue;
    const std::wstring named = platform::Widen(result.path);
    EXPECT_TRUE(named == wide || named == platform::Widen(tree / "Jose.tmp")) << result.path;
    if (named != wide) ++jose;
  }
  EXPECT_EQ(jose, 1);
}

// Only one star is taken from each end. "**.tmp" keeps "*.tmp" as EndsWith, and "**" loses only
// its leading star and becomes EndsWith "*". A lone "*" leaves nothing and is dropped, and a
// leading blank makes the piece Exact with the blank kept.
TEST(ParsePieces, TakesStarsOffTheEndsOnly) {
  struct ParseCase {
    std::string searchString;
    std::vector<Piece> pieces;
  };
  using K = Piece::Kind;
  const std::vector<ParseCase> cases = {
      {"*.tmp", {{".tmp", K::EndsWith}}},
      {"abc*", {{"abc", K::BeginsWith}}},
      {"*abc*", {{"abc", K::Contains}}},
      {"abc", {{"abc", K::Exact}}},
      {"a*b", {{"a*b", K::Exact}}},
      {"**.tmp", {{"*.tmp", K::EndsWith}}},
      {"abc**", {{"abc*", K::BeginsWith}}},
      {" *.gid", {{" *.gid", K::Exact}}},
      {"*", {}},
      {"**", {{"*", K::EndsWith}}},
      {";;", {}},
      {"*.tmp;*.gid;", {{".tmp", K::EndsWith}, {".gid", K::EndsWith}}},
  };
  for (const ParseCase& c : cases) {
    SCOPED_TRACE(c.searchString);
    EXPECT_EQ(search::ParsePieces(c.searchString), c.pieces);
  }
}

TEST(SummaryText, CountsPiecesAndShowsThousands) {
  const std::vector<Piece> pieces = {{".tmp", Piece::Kind::EndsWith},
                                     {".gid", Piece::Kind::EndsWith}};
  // The arguments are the file count, the pieces, the count per piece and the total in bytes.
  // Bytes are divided by 1000 with trailing zeros dropped, so 3584 gives "3.584" and 1500 gives
  // "1.5". With no pieces, "Found" is followed only by two blanks.
  EXPECT_EQ(search::SummaryText(3, pieces, {2, 1}, 3584),
            "3  Files Found      .tmp - 2    .gid - 1\r\nTotal size: " + Kb("3.584") + "kb");
  EXPECT_EQ(search::SummaryText(1, pieces, {1, 0}, 1500),
            "1  Files Found      .tmp - 1    .gid - 0\r\nTotal size: " + Kb("1.5") + "kb");
  EXPECT_EQ(search::SummaryText(0, {}, {}, 0), "0  Files Found  \r\nTotal size: 0kb");
}

}  // namespace
}  // namespace search_tests
