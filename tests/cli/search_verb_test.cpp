// murvane-cli search, through the verb table: what it prints, what it erases,
// and its exit codes. (tests/cli/search.sh runs the program itself.)
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli/verbs.h"
#include "support/scratch.h"

namespace {

using testing_support::Exists;
using testing_support::ScratchFolder;
using testing_support::WriteFile;

// Holds one run's return code and the text written to each stream.
struct Result {
  int status;
  std::string out;
  std::string err;
};

// Makes a fresh scratch program folder for each call, so no run sees what an earlier one left
// there.
Result RunCli(const std::vector<std::string>& arguments) {
  ScratchFolder program;
  std::ostringstream out, err;
  cli::Context context{program.path(), out, err};
  const int status = cli::Run(context, arguments);
  return {status, out.str(), err.str()};
}

TEST(SearchVerb, PrintsTheLinesAndTheSummaryAsTheWindowShowsThem) {
  ScratchFolder tree;
  WriteFile(tree / "a.tmp", "12345");
  WriteFile(tree / "sub\\Thumbs.db", "x");
  // Patterns are split on the semicolon and matched without regard to case: *.TMP finds a.tmp, and
  // thumbs.db finds sub\Thumbs.db.
  const Result found = RunCli({"search", tree.path(), "*.TMP;thumbs.db"});
  EXPECT_EQ(found.status, 0);
  EXPECT_EQ(found.err, "");
  // A wildcard match is printed with its size, 5 here, and its modification time. The exact-name
  // match below is printed in the pattern's spelling and ends its line right after the path.
  EXPECT_NE(found.out.find(tree / "a.tmp" + "   Size:5   LastModyfied:"), std::string::npos);
  EXPECT_NE(found.out.find(tree / "sub\\thumbs.db\n"), std::string::npos);
  // The summary counts matches per pattern, and labels the wildcard pattern by its extension.
  EXPECT_NE(found.out.find("2  Files Found      .TMP - 1    thumbs.db - 1\nTotal size: 0"),
            std::string::npos)
      << found.out;
  EXPECT_TRUE(Exists(tree / "a.tmp"));

  // With --no-subfolders only the top folder is searched, and no thumbs.db lies there. The verb
  // name is matched in any case.
  const Result top = RunCli({"SEARCH", tree.path(), "thumbs.db", "--no-subfolders"});
  EXPECT_EQ(top.status, 0);
  EXPECT_EQ(top.out.rfind("0  Files Found", 0), 0u) << top.out;
}

TEST(SearchVerb, ErasesOnlyWhatItListed) {
  ScratchFolder tree;
  WriteFile(tree / "a.tmp", "data");
  WriteFile(tree / "keep.txt", "data");
  WriteFile(tree / "sub\\b.tmp", "data");
  // The count includes the match in the subfolder. keep.txt does not match *.tmp and stays.
  const Result erased = RunCli({"search", tree.path(), "*.tmp", "--erase", "--permanent"});
  EXPECT_EQ(erased.status, 0) << erased.err;
  EXPECT_NE(erased.out.find("2 files deleted\n"), std::string::npos) << erased.out;
  EXPECT_FALSE(Exists(tree / "a.tmp"));
  EXPECT_FALSE(Exists(tree / "sub\\b.tmp"));
  EXPECT_TRUE(Exists(tree / "keep.txt"));

  // A read-only file is not forced: it stays, is named, and the exit code says so.
  WriteFile(tree / "c.tmp", "data");
  SetFileAttributesA((tree / "c.tmp").c_str(), FILE_ATTRIBUTE_READONLY);
  const Result stuck = RunCli({"search", tree.path(), "*.tmp", "--erase", "--permanent"});
  // The attribute is cleared right after the run so c.tmp is not left read-only for the rest of
  // the test.
  SetFileAttributesA((tree / "c.tmp").c_str(), FILE_ATTRIBUTE_NORMAL);
  EXPECT_EQ(stuck.status, 1);
  EXPECT_NE(stuck.err.find("not erased: " + tree / "c.tmp"), std::string::npos) << stuck.err;
  EXPECT_NE(stuck.out.find("0 files deleted\n"), std::string::npos) << stuck.out;
}

TEST(SearchVerb, BadArgumentsAndMissingFoldersExitTwo) {
  ScratchFolder tree;
  // Each case must exit with 2, print nothing to standard output and write a message to the error
  // stream. In the --permanent case, --erase is missing.
  const std::vector<std::vector<std::string>> cases = {
      {"search"},
      {"search", tree.path()},
      {"search", tree / "missing", "*.tmp"},
      {"search", tree.path(), ""},
      {"search", tree.path(), "*.tmp", "--bogus"},
      {"search", tree.path(), "*.tmp", "--permanent"},
      {"search", tree.path(), "*.tmp", "extra"},
  };
  for (const std::vector<std::string>& arguments : cases) {
    // The trace label tells the cases apart: it shows the pattern and the last argument when there
    // are more than two arguments, and the argument count otherwise.
    SCOPED_TRACE(arguments.size() > 2 ? arguments[2] + " " + arguments.back()
                                      : std::to_string(arguments.size()));
    const Result result = RunCli(arguments);
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_NE(result.err, "");
  }
  const Result help = RunCli({"help", "search"});
  EXPECT_EQ(help.status, 0);
  // rfind at position 0 checks that the output starts with the usage line.
  EXPECT_EQ(help.out.rfind("usage: murvane-cli search FOLDER PATTERNS", 0), 0u) << help.out;
  EXPECT_NE(help.out.find("--erase --permanent"), std::string::npos);
}

}  // namespace
