// murvane-cli's verbs: one table row per verb (name, arguments, what it does,
// handler), so the usage, the per-verb help and the dispatch cannot drift
// apart, and a new verb is one row and one function.
//
// Everything works on the data files of the program folder it is given (the
// settings file prisd.dat there); nothing here reads the environment or the
// executable's own path, so tests run it on a scratch folder. Verbs are
// matched without regard to case. Output goes to the streams of the context,
// in the program's 8-bit code page; nothing throws.
#pragma once

#include <cstddef>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

namespace cli {

// Exit codes, documented in the README.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;           // a change did not hold: settings file, erasure
inline constexpr int kExitUsage = 2;            // unknown verb or track, wrong arguments
inline constexpr int kExitNothingSelected = 3;  // clean or preview with no track selected

struct Context {
  std::string programFolder;
  std::ostream& out;
  std::ostream& err;
};

using Handler = int (*)(Context& context, std::span<const std::string> arguments);

struct Verb {
  const char* name;
  const char* arguments;  // as the usage shows them; "" for none
  size_t minArguments;
  size_t maxArguments;
  const char* summary;  // the usage's lines for this verb, each ending in '\n'
  const char* details;  // shown by "help VERB" below the summary; may be ""
  Handler run;
};

std::span<const Verb> Verbs();

// The verb called `name`, without regard to case; nullptr when there is none.
const Verb* FindVerb(std::string_view name);

// The program's usage, naming the settings file of `programFolder`.
void PrintUsage(std::ostream& out, const std::string& programFolder);
void PrintVerbHelp(std::ostream& out, const Verb& verb);

// Runs a command line (without the program's name) and returns the exit code.
int Run(Context& context, std::span<const std::string> arguments);

}  // namespace cli
