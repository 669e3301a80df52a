// murvane-cli shred: what it shreds, what it refuses and names, its exit
// codes and its help.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli/verbs.h"
#include "support/scratch.h"

namespace {

using testing_support::Exists;
using testing_support::ReadFile;
using testing_support::ScratchFolder;
using testing_support::WriteFile;

struct Result {
  int status;
  std::string out;
  std::string err;
};

// The caller chooses the program folder; both tests pass in a fresh scratch one.
Result RunCli(const std::string& programFolder, const std::vector<std::string>& arguments) {
  std::ostringstream out, err;
  cli::Context context{programFolder, out, err};
  const int status = cli::Run(context, arguments);
  return {status, out.str(), err.str()};
}

TEST(ShredVerb, ShredsWhatItIsGivenAndExitsOneWhenSomethingIsLeft) {
  ScratchFolder program;
  ScratchFolder scratch;
  WriteFile(scratch / "a.txt", "A");
  WriteFile(scratch / "tree\\b.txt", "BB");
  WriteFile(scratch / "tree\\deep\\c.txt", "CCC");
  WriteFile(scratch / "keep.txt", "KEEP");
  // A fixed path outside the scratch folders. Its content is read first so the end of the test can
  // show that shredding it was refused without changing it.
  const std::string link = "C:\\links\\file-link.txt";
  const std::string target = ReadFile(link);

  // One file and one folder. The folder's two files, one of them nested a level deeper, bring the
  // count to 3, and the folder itself goes too.
  Result all = RunCli(program.path(), {"shred", scratch / "a.txt", scratch / "tree"});
  EXPECT_EQ(all.status, cli::kExitOk) << all.err;
  EXPECT_EQ(all.out, "3 files shredded\n");
  EXPECT_EQ(all.err, "");
  EXPECT_FALSE(Exists(scratch / "a.txt"));
  EXPECT_FALSE(Exists(scratch / "tree"));

  char windows[MAX_PATH];
  GetWindowsDirectoryA(windows, MAX_PATH);
  // Three paths are refused: the link, the system folder and a path that does not exist. Each is
  // named on the error stream as not shredded, then the path, a dash and a reason. With nothing
  // shredded the code is kExitFailed.
  Result refused = RunCli(program.path(), {"SHRED", link, windows, scratch / "nothing"});
  EXPECT_EQ(refused.status, cli::kExitFailed);
  EXPECT_EQ(refused.out, "0 files shredded\n");
  for (const std::string& named : {link, std::string(windows), scratch / "nothing"}) {
    EXPECT_NE(refused.err.find("not shredded: " + named + " - "), std::string::npos) << refused.err;
  }
  EXPECT_EQ(ReadFile(link), target);
  EXPECT_EQ(ReadFile(scratch / "keep.txt"), "KEEP");
}

TEST(ShredVerb, HelpAndUsage) {
  ScratchFolder program;
  // Both ways of asking for help must print the usage line and exit with kExitOk.
  for (const std::vector<std::string>& help :
       {std::vector<std::string>{"shred", "--help"}, std::vector<std::string>{"help", "shred"}}) {
    const Result result = RunCli(program.path(), help);
    EXPECT_EQ(result.status, cli::kExitOk);
    EXPECT_NE(result.out.find("shred PATH..."), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("never"), std::string::npos);
  }
  const Result none = RunCli(program.path(), {"shred"});
  // With no path at all the verb exits with kExitUsage, not kExitFailed as it does for refused
  // paths.
  EXPECT_EQ(none.status, cli::kExitUsage);
}

}  // namespace
