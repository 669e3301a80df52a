// murvane-cli keep-site: editing and printing the sites to keep.
#include <gtest/gtest.h>

#include <sstream>

#include "cli/verbs.h"
#include "support/scratch.h"

namespace {

using testing_support::ReadFile;
using testing_support::ScratchFolder;
using testing_support::WriteFile;

// Holds one run's return code and everything the verb wrote to its output stream and its error
// stream.
struct Result {
  int status;
  std::string out;
  std::string err;
};

// Uses the given scratch folder as the program folder, so every run within one test edits the same
// keepsite.dat. Output is caught in string streams so it can be compared.
Result RunCli(const ScratchFolder& folder, const std::vector<std::string>& arguments) {
  std::ostringstream out, err;
  cli::Context context{folder.path(), out, err};
  const int status = cli::Run(context, arguments);
  return {status, out.str(), err.str()};
}

TEST(KeepSiteVerb, AddsRemovesAndListsWithItsExitCodes) {
  ScratchFolder folder;
  const std::string file = folder / "keepsite.dat";
  // Steps run in order against one file, so fileAfter is the file's expected content after every
  // step so far. Printed lines end in LF while the file's lines end in CR LF. Mixed-case input and
  // the URL come back lower-cased and cut down to the host. A step that fails leaves the file as
  // the step before it left it.
  const struct {
    std::vector<std::string> arguments;
    int status;
    std::string out;
    std::string fileAfter;
  } steps[] = {
      {{"keep-site", "list"}, 0, "", ""},
      {{"keep-site", "add", "Mail.Example.com", "https://.shop.test/cart"}, 0,
       "kept: mail.example.com\nkept: .shop.test\n", "mail.example.com\r\n.shop.test\r\n"},
      {{"keep-site", "add", "mail.example.com"}, 0, "already kept: mail.example.com\n",
       "mail.example.com\r\n.shop.test\r\n"},
      // One bad site: nothing is written.
      {{"keep-site", "add", "good.test", "not a host"}, 2, "", "mail.example.com\r\n.shop.test\r\n"},
      {{"KEEP-SITE", "list", "--json"}, 0, "[\"mail.example.com\",\".shop.test\"]\n",
       "mail.example.com\r\n.shop.test\r\n"},
      {{"keep-site", "remove", "MAIL.example.com"}, 0, "removed: mail.example.com\n",
       ".shop.test\r\n"},
      {{"keep-site", "remove", "mail.example.com"}, 1, "", ".shop.test\r\n"},
      {{"keep-site", "rename", "x"}, 2, "", ".shop.test\r\n"},
      {{"keep-site", "add"}, 2, "", ".shop.test\r\n"},
      {{"keep-site", "list", "extra"}, 2, "", ".shop.test\r\n"},
  };
  for (const auto& step : steps) {
    const Result result = RunCli(folder, step.arguments);
    SCOPED_TRACE(step.arguments[1]);
    // The error stream is shown only when the code differs, to say why it differed.
    EXPECT_EQ(result.status, step.status) << result.err;
    EXPECT_EQ(result.out, step.out);
    EXPECT_EQ(ReadFile(file), step.fileAfter);
  }
  const Result help = RunCli(folder, {"keep-site", "--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("keep-site add SITE...  |  keep-site remove SITE...  |  keep-site list [--json]"),
            std::string::npos);
}

TEST(KeepSiteVerb, ListsAMessyFileAsItCounts) {
  ScratchFolder folder;
  // Of the first five lines only two sites are listed. The padded upper-case copy folds into
  // mail.example.com, .Example.com is listed lower-cased, and the text that is no host is not
  // listed. The 10,000 lines after them name 5,000 hosts twice each, giving 5,002 lines in
  // first-seen order.
  std::string text = "\xEF\xBB\xBFmail.example.com\r\n\r\n  MAIL.example.com  \n.Example.com\rnot a host\r\n";
  for (int i = 0; i < 10000; ++i) text += "host" + std::to_string(i % 5000) + ".test\r\n";
  WriteFile(folder / "keepsite.dat", text);
  const Result result = RunCli(folder, {"keep-site", "list"});
  EXPECT_EQ(result.status, 0);
  std::istringstream lines(result.out);
  std::vector<std::string> sites;
  for (std::string line; std::getline(lines, line);) sites.push_back(line);
  ASSERT_EQ(sites.size(), 5002u);
  EXPECT_EQ(sites[0], "mail.example.com");
  EXPECT_EQ(sites[1], ".example.com");
  EXPECT_EQ(sites[5001], "host4999.test");
  // Removing takes every line naming the site, BOM and blanks and all.
  EXPECT_EQ(RunCli(folder, {"keep-site", "remove", "mail.example.com"}).status, 0);
  // find is case-sensitive, so this checks only the lower-case spelling, including the copy after
  // the byte-order mark.
  EXPECT_EQ(ReadFile(folder / "keepsite.dat").find("mail.example.com"), std::string::npos);
}

}  // namespace
