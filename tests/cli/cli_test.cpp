// murvane-cli's verbs, run on a scratch program folder: help and version,
// usage errors, selecting tracks, and the exit codes of clean and preview.
#include "cli/verbs.h"

#include <gtest/gtest.h>

#include <cctype>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "primitives/inifun.h"
#include "support/scratch.h"

namespace {

using testing_support::Exists;
using testing_support::ReadFile;
using testing_support::ScratchFolder;
using testing_support::WriteFile;

// Exit status and everything the verb wrote to each stream.
struct Result {
  int status;
  std::string out;
  std::string err;
};

// Splits on '\n'; a final newline adds no empty line, and any '\r' stays in the line.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class Cli : public ::testing::Test {
 protected:
  // Each call gets fresh streams and the fixture's folder as program folder, so output never
  // carries over between runs.
  Result Run(const std::vector<std::string>& arguments) {
    std::ostringstream out, err;
    cli::Context context{folder.path(), out, err};
    const int status = cli::Run(context, arguments);
    return {status, out.str(), err.str()};
  }

  // The selected tracks as `list` shows them: "SECTION.KEY" of every line
  // ending in 1.
  std::vector<std::string> Selected() {
    std::vector<std::string> selected;
    for (const std::string& line : Lines(Run({"list"}).out)) {
      // A list line is section, key, caption and flag separated by tabs; a line with WINDOWS, run,
      // Start Menu Run History and 1 becomes WINDOWS.run.
      const size_t tab1 = line.find('\t');
      const size_t tab2 = line.find('\t', tab1 + 1);
      if (line.ends_with("\t1")) {
        selected.push_back(line.substr(0, tab1) + "." + line.substr(tab1 + 1, tab2 - tab1 - 1));
      }
    }
    return selected;
  }

  std::string Settings() const { return folder / "prisd.dat"; }

  // A fresh scratch folder per test, so the settings file starts absent.
  ScratchFolder folder;
};

TEST_F(Cli, HelpInEveryFormGoesToStdoutAndSucceeds) {
  // Word and flag forms in any letter case, plus -h and /?, all count as help.
  for (const char* form : {"help", "HELP", "--help", "--Help", "-h", "/?"}) {
    SCOPED_TRACE(form);
    const Result result = Run({form});
    EXPECT_EQ(result.status, cli::kExitOk);
    EXPECT_EQ(result.err, "");
    // rfind at position 0 tests that the text starts with the usage line.
    EXPECT_EQ(result.out.rfind("usage: murvane-cli VERB", 0), 0u) << result.out;
    // It names the settings file and says how tracks are chosen.
    EXPECT_NE(result.out.find(Settings()), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("select SECTION.KEY..."), std::string::npos);
    EXPECT_NE(result.out.find("SECTION.*"), std::string::npos);
    for (const cli::Verb& verb : cli::Verbs()) {
      // Each verb must start a line indented by two spaces.
      EXPECT_NE(result.out.find(std::string("\n  ") + verb.name), std::string::npos) << verb.name;
    }
    // It fits a console 80 columns wide, the settings file's path aside.
    for (const std::string& line : Lines(result.out)) {
      // The settings path depends on the scratch folder, so lines holding it are exempt from the
      // width limit.
      if (line.find(Settings()) != std::string::npos) continue;
      EXPECT_LE(line.size(), 80u) << line;
    }
  }
}

TEST_F(Cli, VerbHelpDescribesOneVerb) {
  // The help flag may come before or after the verb's own arguments, and help VERB works too; none
  // of these runs the verb.
  const std::vector<std::vector<std::string>> forms = {
      {"select", "--help"}, {"help", "select"}, {"SELECT", "/?"}, {"select", "X.y", "-h"}};
  for (const auto& form : forms) {
    SCOPED_TRACE(form[0] + " " + form[1]);
    const Result result = Run(form);
    EXPECT_EQ(result.status, cli::kExitOk);
    EXPECT_EQ(Lines(result.out).at(0), "usage: murvane-cli select SECTION.KEY...");
    EXPECT_NE(result.out.find("nothing is\nchanged"), std::string::npos) << result.out;
  }
  EXPECT_FALSE(Exists(Settings())) << "help selected something";
}

TEST_F(Cli, VersionIsTheProjectVersion) {
  const Result result = Run({"--version"});
  EXPECT_EQ(result.status, cli::kExitOk);
  // The version line is built from the version macro and must begin with a major.minor number.
  EXPECT_EQ(result.out, std::string("murvane-cli ") + MURVANE_VERSION + "\n");
  EXPECT_TRUE(std::regex_match(result.out, std::regex("murvane-cli [0-9]+\\.[0-9]+.*\n")));
}

TEST_F(Cli, UsageErrorsGoToStderrWithExitTwoAndChangeNothing) {
  WriteFile(Settings(), "[WINDOWS]\r\nrun=1\r\n");
  const std::string before = ReadFile(Settings());
  // Each case is an unknown verb, a verb given the wrong number of arguments, or help asked about
  // something that is not one known verb.
  const std::vector<std::vector<std::string>> cases = {
      {},                          // no verb
      {"frobnicate"},              // unknown verb
      {"--list"},                  //
      {"list", "extra"},           // a verb without arguments given one
      {"clean", "now"},            //
      {"select"},                  // a verb that needs names given none
      {"unselect"},                //
      {"help", "nope"},            // help on an unknown verb
      {"help", "list", "select"},  //
  };
  for (const auto& arguments : cases) {
    std::string trace;
    for (const std::string& argument : arguments) trace += argument + " ";
    SCOPED_TRACE(trace);
    const Result result = Run(arguments);
    EXPECT_EQ(result.status, cli::kExitUsage);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err.rfind("murvane-cli: ", 0), 0u) << result.err;
    // A usage error leaves the settings file byte for byte as it was.
    EXPECT_EQ(ReadFile(Settings()), before);
  }
  // The unknown verb is quoted in the message.
  EXPECT_NE(Run({"frobnicate"}).err.find("\"frobnicate\""), std::string::npos);
}

TEST_F(Cli, VerbsAreMatchedWithoutRegardToCase) {
  const std::string list = Run({"list"}).out;
  // One line per track, the same 140 keys the settings window writes.
  ASSERT_EQ(Lines(list).size(), 140u);
  EXPECT_EQ(Run({"LIST"}).out, list);
  EXPECT_EQ(Run({"List"}).out, list);
  EXPECT_EQ(Run({"SeLeCt", "WINDOWS.run"}).status, cli::kExitOk);
  EXPECT_EQ(Selected(), std::vector<std::string>{"WINDOWS.run"});
}

// Names as list prints them, in any case, whole sections with ".*"; a key
// stored in another letter case is replaced, not written twice.
TEST_F(Cli, SelectAndUnselectRoundTrip) {
  // The section and key are stored in other letter cases, and an unrelated section must survive
  // the rewrite.
  WriteFile(Settings(), "[windows]\r\nRECYCLE=0\r\n[Options]\r\nregnum=5\r\n");

  // windows.Recycle and WINDOWS.recycle name the same track, and a .* name expands to all seven
  // tracks of its section.
  Result result = Run({"select", "windows.Recycle", "Firefox.*", "WINDOWS.thumbs",
                       "Maxthon.keywords", "WINDOWS.recycle"});
  EXPECT_EQ(result.status, cli::kExitOk) << result.err;
  EXPECT_EQ(result.err, "");
  // The named tracks, once each, as list prints them.
  const std::vector<std::string> printed = Lines(result.out);
  // Ten lines: the section's seven plus keywords, recycle and thumbs, each once, in list order and
  // in the canonical letter case.
  ASSERT_EQ(printed.size(), 10u) << result.out;
  EXPECT_EQ(printed[0], "FIREFOX\tAddress\tAddress Bar History\t1");
  EXPECT_EQ(printed[7], "Maxthon\tkeywords\tTyped Urls\t1");
  EXPECT_EQ(printed[8], "WINDOWS\trecycle\tRecycle Bin\t1");
  EXPECT_EQ(printed[9], "WINDOWS\tthumbs\tThumbs.db\t1");
  EXPECT_EQ(Selected(),
            (std::vector<std::string>{"FIREFOX.Address", "FIREFOX.Cookies", "FIREFOX.Cache",
                                      "FIREFOX.History", "FIREFOX.Download", "FIREFOX.bookmarks",
                                      "FIREFOX.passwords", "Maxthon.keywords", "WINDOWS.recycle",
                                      "WINDOWS.thumbs"}));
  std::string text = ReadFile(Settings());
  // Lowered so the key is found whatever case it was stored in; find equal to rfind means recycle=
  // occurs once, replaced rather than added.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  EXPECT_NE(text.find("recycle=1"), std::string::npos) << text;
  EXPECT_EQ(text.find("recycle="), text.rfind("recycle=")) << text;
  EXPECT_EQ(Inifun::ReadIniValue(Settings(), "Options", "regnum"), "5");

  result = Run({"unselect", "FIREFOX.*", "Maxthon.KEYWORDS"});
  EXPECT_EQ(result.status, cli::kExitOk) << result.err;
  // Eight tracks changed: the section's seven and keywords.
  EXPECT_EQ(Lines(result.out).size(), 8u);
  EXPECT_EQ(Selected(), (std::vector<std::string>{"WINDOWS.recycle", "WINDOWS.thumbs"}));
  EXPECT_EQ(Inifun::ReadIniValue(Settings(), "FIREFOX", "Cookies"), "0");

  EXPECT_EQ(Run({"unselect", "windows.*"}).status, cli::kExitOk);
  EXPECT_TRUE(Selected().empty());
}

TEST_F(Cli, AnUnknownNameIsNamedAndNothingChanges) {
  // Each of these fails: an unknown key or section, a name without a dot, an empty key or section,
  // and a * that is not the whole key.
  const std::vector<std::string> unknown = {"WINDOWS.nope", "bogus",    "NOSECTION.*",
                                            "WINDOWS.",     ".recycle", "WINDOWS.re*"};
  for (const bool fileExists : {false, true}) {
    SCOPED_TRACE(fileExists ? "with a settings file" : "without one");
    if (fileExists) WriteFile(Settings(), "[WINDOWS]\r\nrun=1\r\n");
    const std::string before = fileExists ? ReadFile(Settings()) : "";
    for (const char* verb : {"select", "unselect"}) {
      SCOPED_TRACE(verb);
      // Valid names are mixed in; because some names are unknown, none is applied and nothing is
      // printed.
      const Result result = Run({verb, "WINDOWS.recycle", "WINDOWS.nope", "bogus", "NOSECTION.*",
                                 "WINDOWS.", ".recycle", "WINDOWS.re*", "WINDOWS.run"});
      EXPECT_EQ(result.status, cli::kExitUsage);
      EXPECT_EQ(result.out, "");
      for (const std::string& name : unknown) {
        EXPECT_NE(result.err.find("\"" + name + "\""), std::string::npos) << name;
      }
      // Only the unknown names are quoted; a valid one is not reported.
      EXPECT_EQ(result.err.find("\"WINDOWS.recycle\""), std::string::npos) << result.err;
      // Without a settings file, none is created.
      EXPECT_EQ(Exists(Settings()), fileExists);
      if (fileExists) {
        EXPECT_EQ(ReadFile(Settings()), before);
      }
    }
  }
}

// A settings file that does not take the change is a failure, not a success.
// (A folder in its place: a read-only file does not stop the tests, which
// run as root under Wine.)
TEST_F(Cli, ASettingsFileThatCannotBeWrittenFails) {
  // A directory with the settings file's name makes the write fail.
  ASSERT_TRUE(CreateDirectoryA(Settings().c_str(), nullptr));
  const Result result = Run({"select", "WINDOWS.run"});
  EXPECT_EQ(result.status, cli::kExitFailed);
  EXPECT_NE(result.err.find("could not write WINDOWS.run to " + Settings()), std::string::npos)
      << result.err;
  // The track is printed with its flag still 0, as the failed write left it.
  EXPECT_EQ(result.out, "WINDOWS\trun\tStart Menu Run History\t0\n");
}

TEST_F(Cli, CleanAndPreviewWithNothingSelectedExitThree) {
  // Neither an empty file nor one holding run=0 and recent=01 is expected to have a track
  // selected, and the Options line must survive untouched.
  for (const char* settings : {"", "[WINDOWS]\r\nrun=0\r\nrecent=01\r\n"}) {
    SCOPED_TRACE(settings);
    WriteFile(Settings(), std::string(settings) + "[Options]\r\nlastclean=old\r\n");
    const std::string before = ReadFile(Settings());
    for (const char* verb : {"clean", "preview", "Clean"}) {
      SCOPED_TRACE(verb);
      const Result result = Run({verb});
      EXPECT_EQ(result.status, cli::kExitNothingSelected);
      EXPECT_EQ(result.out, "");
      EXPECT_NE(result.err.find("no track is selected in " + Settings()), std::string::npos)
          << result.err;
      EXPECT_EQ(ReadFile(Settings()), before);
    }
  }
}

// "Start Menu Run History" counts its key and the key's one value.
TEST_F(Cli, PreviewEndsWithItsOwnTotalsAndCleanWithTheReport) {
  // Eight bytes is notepad's seven characters plus the terminating NUL that REG_SZ data carries.
  RegSetKeyValueA(HKEY_CURRENT_USER, "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\RunMRU",
                  "a", REG_SZ, "notepad", 8);
  WriteFile(Settings(), "[WINDOWS]\r\nrun=1\r\n[Options]\r\nlastclean=old\r\n");
  const std::string before = ReadFile(Settings());
  Result result = Run({"preview"});
  EXPECT_EQ(result.status, cli::kExitOk) << result.err;
  std::vector<std::string> lines = Lines(result.out);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front(), "Start Menu Run History");
  EXPECT_EQ(lines.back(), "Preview: would clean 2 registry entries and release 0.00 MB");
  // Preview leaves the settings file untouched, lastclean included.
  EXPECT_EQ(ReadFile(Settings()), before);

  result = Run({"clean"});
  EXPECT_EQ(result.status, cli::kExitOk) << result.err;
  lines = Lines(result.out);
  ASSERT_EQ(lines.size(), 2u) << result.out;
  EXPECT_EQ(lines[0], "Start Menu Run History\tDone");
  EXPECT_EQ(lines[1],
            "Task complete Successfully! Cleaned Registry Keys: 2 Released HD Space:0.00MB");
  // Clean records the number of cleaned entries under Options regnum.
  EXPECT_EQ(Inifun::ReadIniValue(Settings(), "Options", "regnum"), "2");
}

// shred: what it shreds, what it refuses and names, its exit codes, its help.
TEST_F(Cli, ShredShredsWhatItIsGivenAndExitsOneWhenSomethingIsLeft) {
  // A second scratch folder holds the files to shred, apart from the program folder.
  ScratchFolder scratch;
  WriteFile(scratch / "a.txt", "A");
  WriteFile(scratch / "tree\\b.txt", "BB");
  WriteFile(scratch / "tree\\deep\\c.txt", "CCC");
  WriteFile(scratch / "keep.txt", "KEEP");
  // A link expected to exist in the test environment; its contents are read now so the test can
  // show they survive.
  const std::string link = "C:\\links\\file-link.txt";
  const std::string target = ReadFile(link);

  Result all = Run({"shred", scratch / "a.txt", scratch / "tree"});
  EXPECT_EQ(all.status, cli::kExitOk) << all.err;
  // a.txt plus the two files under tree make three; tree itself is removed too, while keep.txt,
  // not named, stays.
  EXPECT_EQ(all.out, "3 files shredded\n");
  EXPECT_EQ(all.err, "");
  EXPECT_FALSE(Exists(scratch / "a.txt"));
  EXPECT_FALSE(Exists(scratch / "tree"));

  char windows[MAX_PATH];
  GetWindowsDirectoryA(windows, MAX_PATH);
  // Three refusals: the link, the system's Windows directory and a path that does not exist; the
  // verb's letter case does not matter.
  Result refused = Run({"SHRED", link, windows, scratch / "nothing"});
  EXPECT_EQ(refused.status, cli::kExitFailed);
  EXPECT_EQ(refused.out, "0 files shredded\n");
  for (const std::string& named : {link, std::string(windows), scratch / "nothing"}) {
    // Each refused path is named after "not shredded: " and followed by " - " and a reason.
    EXPECT_NE(refused.err.find("not shredded: " + named + " - "), std::string::npos) << refused.err;
  }
  EXPECT_EQ(ReadFile(link), target);
  EXPECT_EQ(ReadFile(scratch / "keep.txt"), "KEEP");
}

TEST_F(Cli, ShredHelpAndUsage) {
  for (const std::vector<std::string>& help :
       {std::vector<std::string>{"shred", "--help"}, std::vector<std::string>{"help", "shred"}}) {
    const Result result = Run(help);
    EXPECT_EQ(result.status, cli::kExitOk);
    EXPECT_NE(result.out.find("shred PATH..."), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("never"), std::string::npos);
  }
  // shred with no path is a usage error.
  const Result none = Run({"shred"});
  EXPECT_EQ(none.status, cli::kExitUsage);
}

}  // namespace
