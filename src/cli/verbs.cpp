/*
 * Implements the console program's verbs from the single table kVerbs, which feeds the usage text,
 * each verb's help and the dispatch in Run. Run handles help and version options itself, finds the
 * verb without regard to case, enforces the row's argument counts and then calls the row's handler
 * with the remaining arguments. The track verbs read and write the settings file of the context's
 * program folder, and the others call into the engine, search, shredder and keep-list code. Every
 * handler reports on the context's streams and returns one of the exit codes.
 */
#include "cli/verbs.h"

#include <cstdio>
#include <vector>

#include "catalogue/catalogue.h"
#include "catalogue/secure_option.h"
#include "cli/app_names.h"
#include "cli/remove_entries.h"
#include "primitives/list_file.h"
#include "cli/track_names.h"
#include "definitions/apps_selection.h"
#include "engine/console_pass.h"
#include "engine/json_pass.h"
#include "keeplists/site_keep_list.h"
#include "platform/text.h"
#include "primitives/secure_erase.h"
#include "search/search_command.h"
#include "shredder/shred_list.h"

#ifndef MURVANE_VERSION
#error "MURVANE_VERSION comes from the project's version in CMakeLists.txt"
#endif

namespace cli {
namespace {

constexpr const char* kProgram = "murvane-cli";
// The largest size_t, used as a maximum argument count: no command line can exceed it, so such
// verbs have no upper limit.
constexpr size_t kMany = static_cast<size_t>(-1);
// Summaries of verbs whose name column is shorter start at this column; longer ones start two
// spaces after it.
constexpr size_t kNameColumn = 27;  // where the verbs' summaries start in the usage

// Declared ahead because PassVerb reports a bad option through it before its definition further
// down.
int UsageError(Context& context, const std::string& message, const Verb* verb);

bool IsHelpOption(std::string_view argument) {
  // "/?" is compared exactly, since it has no letters to fold.
  return platform::EqualsNoCase(argument, "--help") || platform::EqualsNoCase(argument, "-h") ||
         argument == "/?";
}

void PrintTrackLine(std::ostream& out, const std::string& settingsFile,
                    const catalogue::Track& track) {
  // The same four tab-separated columns list prints, so select and unselect output can be parsed
  // like list's; the last column is read from the file at the time of printing, not taken from
  // what was written.
  out << track.section << '\t' << track.key << '\t' << track.caption << '\t'
      << (catalogue::IsTrackSelected(settingsFile, track) ? 1 : 0) << '\n';
}

int List(Context& context, std::span<const std::string> arguments) {
  // Run has already capped list at one argument, so the only thing left to check is that the one
  // argument is --all.
  const bool all = !arguments.empty() && platform::EqualsNoCase(arguments[0], "--all");
  if (!arguments.empty() && !all) {
    context.err << kProgram << ": list takes only --all\n\n";
    PrintVerbHelp(context.err, *FindVerb("list"));
    return kExitUsage;
  }
  const std::string settings = catalogue::SettingsFile(context.programFolder);
  for (const catalogue::Track& track : catalogue::Tracks()) {
    PrintTrackLine(context.out, settings, track);
  }
  PrintAppLines(context.out, settings, definitions::LoadDefinitionSet(context.programFolder), all);
  return kExitOk;
}

int SetFlags(Context& context, std::span<const std::string> names, bool on) {
  std::vector<std::string> trackNames;
  std::vector<std::string> appNames;
  // Each name is sent to one resolver only, so an app name never shows up among unknown track
  // names, and the reverse.
  for (const std::string& name : names) (IsAppName(name) ? appNames : trackNames).push_back(name);
  const ResolvedNames resolved = ResolveTrackNames(trackNames);
  ResolvedApps apps;
  // Definitions are loaded only when an app name was given, so a command naming only tracks never
  // reads them.
  if (!appNames.empty()) {
    apps = ResolveAppNames(definitions::LoadDefinitionSet(context.programFolder), appNames);
  }
  // All names are resolved before anything is written: one unknown name among many leaves the
  // settings file untouched and gives exit code 2.
  if (!resolved.unknown.empty() || !apps.unknown.empty()) {
    for (const std::string& name : resolved.unknown) {
      context.err << kProgram << ": no track is called \"" << name << "\"\n";
    }
    for (const std::string& name : apps.unknown) {
      context.err << kProgram << ": no definition is called \"" << name << "\"\n";
    }
    context.err << kProgram << ": nothing was changed; names are SECTION.KEY as \"" << kProgram
                << " list\" prints them, or SECTION.*\n";
    return kExitUsage;
  }
  const std::string settings = catalogue::SettingsFile(context.programFolder);
  const std::vector<const catalogue::Track*> failed =
      WriteTrackFlags(settings, resolved.tracks, on);
  for (const catalogue::Track* track : resolved.tracks) {
    // Printing after writing shows each flag as the file now holds it, so a flag that failed to
    // write is printed with its old value.
    PrintTrackLine(context.out, settings, *track);
  }
  bool appsFailed = false;
  if (!apps.names.empty()) {
    appsFailed = !definitions::WriteAppsSelection(settings, apps.names, on);
    // The selection is re-read so each printed app line shows the stored flag, not the one
    // requested.
    const std::map<std::string, bool> selection = definitions::ReadAppsSelection(settings);
    for (const std::string& name : apps.names) {
      PrintAppLine(context.out, name, definitions::IsSelected(selection, name));
    }
    if (appsFailed) {
      context.err << kProgram << ": could not write [" << definitions::kAppsSection << "] to "
                  << settings << '\n';
    }
  }
  // Exit code 1 when any track or the [Apps] section failed; failed tracks are named only after
  // all lines have been printed.
  if (failed.empty()) return appsFailed ? kExitFailed : kExitOk;
  for (const catalogue::Track* track : failed) {
    context.err << kProgram << ": could not write " << TrackName(*track) << " to " << settings
                << '\n';
  }
  return kExitFailed;
}

int Select(Context& context, std::span<const std::string> names) {
  return SetFlags(context, names, true);
}

int Unselect(Context& context, std::span<const std::string> names) {
  return SetFlags(context, names, false);
}

int Pass(Context& context, bool preview) {
  // Only a NothingSelected result changes the outcome; every other result of the pass ends with
  // exit code 0.
  if (engine::RunConsolePass(context.programFolder, context.out, preview) ==
      engine::ConsoleResult::NothingSelected) {
    context.err << kProgram << ": nothing to " << (preview ? "preview" : "clean")
                << ": no track is selected in " << catalogue::SettingsFile(context.programFolder)
                << " and no plug-in is switched on"
                << " (select some with \"" << kProgram << " select SECTION.KEY...\")\n";
    return kExitNothingSelected;
  }
  return kExitOk;
}

// clean and preview take one option, --json: the result as one JSON document.
int PassVerb(Context& context, std::span<const std::string> arguments, bool preview) {
  // With no arguments the console pass runs; Run has already capped clean and preview at one
  // argument, so arguments[0] is the only option to check.
  if (arguments.empty()) return Pass(context, preview);
  if (!platform::EqualsNoCase(arguments[0], "--json")) {
    return UsageError(context, "unknown option \"" + arguments[0] + "\"",
                      FindVerb(preview ? "preview" : "clean"));
  }
  // When the JSON pass finds nothing selected, the console pass runs instead and its own
  // NothingSelected result prints the message and returns 3.
  if (engine::RunJsonPass(context.programFolder, context.out, preview) ==
      engine::ConsoleResult::NothingSelected) {
    return Pass(context, preview);
  }
  return kExitOk;
}

int Clean(Context& context, std::span<const std::string> arguments) {
  return PassVerb(context, arguments, false);
}

int Preview(Context& context, std::span<const std::string> arguments) {
  return PassVerb(context, arguments, true);
}

int Search(Context& context, std::span<const std::string> arguments) {
  // --permanent deletes as the window does: shredded with "securely" set.
  const allerase::SecureDeletionScope secure(catalogue::SecurelyCleaning(context.programFolder));
  // The arguments are copied into a vector because the search command takes a vector rather than a
  // span.
  return search::RunSearchCommand(std::vector<std::string>(arguments.begin(), arguments.end()),
                                  context.out, context.err);
}

int Remove(Context& context, std::span<const std::string> names) {
  const RemoveResult result =
      RemoveProgramEntries(context.programFolder, names, context.out, context.err);
  if (result.usageError) return kExitUsage;
  // Exit code 2 for a name the remover rejects, otherwise 0 only when every named entry is gone.
  return result.everythingGone ? kExitOk : kExitFailed;
}

// No question: a script that names the files has decided.
int Shred(Context& context, std::span<const std::string> paths) {
  shredder::ShredList list;
  size_t refused = 0;
  for (const std::string& path : paths) {
    const shredder::AddResult added = list.Add(path);
    // A path already in the list counts as accepted, so giving the same path twice is not a
    // refusal.
    if (added == shredder::AddResult::Added || added == shredder::AddResult::AlreadyListed) continue;
    ++refused;
    // Refused paths are reported but do not stop the rest: everything accepted is still shredded.
    context.err << "not shredded: " << path << " - " << shredder::RefusalText(added) << "\n";
  }
  const shredder::ShredReport report = shredder::ShredAll(list.items());
  for (const shredder::NotShredded& left : report.left) {
    context.err << "not shredded: " << left.path << " - " << left.reason << "\n";
  }
  // Files counted minus those left, held at zero so the unsigned subtraction cannot wrap; for
  // example 5 files with 2 left prints "3 files shredded".
  const uint64_t shredded = report.files >= report.left.size() ? report.files - report.left.size() : 0;
  context.out << shredded << (shredded == 1 ? " file" : " files") << " shredded\n";
  // Either a refused path or a file left behind makes the exit code 1.
  return refused == 0 && report.left.empty() ? kExitOk : kExitFailed;
}

// Prints a JSON string: the sites are host names, but a line may hold anything.
void PrintJsonString(std::ostream& out, const std::string& text) {
  out << '"';
  for (const char c : text) {
    // Only the quote and the backslash need a backslash before them; bytes of 0x80 and above pass
    // through unchanged.
    if (c == '"' || c == '\\') {
      out << '\\' << c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof(escaped), "\\u%04x", c);
      out << escaped;
    } else {
      out << c;
    }
  }
  out << '"';
}

int KeepSite(Context& context, std::span<const std::string> arguments) {
  // Run guarantees at least one argument for keep-site, so arguments[0] always exists.
  const std::string& action = arguments[0];
  const std::string file = keeplists::SiteKeepFile(context.programFolder);
  if (platform::EqualsNoCase(action, "list")) {
    // --json is accepted only as the second argument: "list --json" allows two arguments, plain
    // "list" allows one, so "list foo" and "list --json x" are both usage errors.
    const bool json = arguments.size() == 2 && platform::EqualsNoCase(arguments[1], "--json");
    if (arguments.size() > (json ? 2u : 1u)) {
      context.err << kProgram << ": keep-site list takes only --json\n";
      return kExitUsage;
    }
    const listfile::Lines lines = listfile::Read(file);
    // An unreadable list file gives exit code 1 rather than an empty list, so a script cannot take
    // a read failure for "no sites kept".
    if (!lines.readable) {
      context.err << kProgram << ": cannot read " << file << '\n';
      return kExitFailed;
    }
    // What is printed comes from KeptSites, not from the raw lines of the file.
    const std::vector<std::string> sites = keeplists::KeptSites(lines.lines);
    if (json) {
      context.out << '[';
      for (size_t i = 0; i < sites.size(); ++i) {
        if (i) context.out << ',';
        PrintJsonString(context.out, sites[i]);
      }
      context.out << "]\n";
    } else {
      for (const std::string& site : sites) context.out << site << '\n';
    }
    return kExitOk;
  }
  const bool add = platform::EqualsNoCase(action, "add");
  if (!add && !platform::EqualsNoCase(action, "remove")) {
    context.err << kProgram << ": keep-site needs add, remove or list, not \"" << action << "\"\n";
    return kExitUsage;
  }
  if (arguments.size() < 2) {
    context.err << kProgram << ": keep-site " << action << " needs at least one SITE\n";
    return kExitUsage;
  }
  // Every site is checked before any is written: a typo changes nothing.
  for (const std::string& site : arguments.subspan(1)) {
    // Every site is checked before any is written: one bad site stops the command with exit code 2
    // before the file is touched.
    if (!keeplists::NormalizeSite(site)) {
      context.err << kProgram << ": \"" << site << "\" is not a host name"
                  << " (write mail.example.com, or .example.com for the site and all below it)\n";
      return kExitUsage;
    }
  }
  int status = kExitOk;
  for (const std::string& site : arguments.subspan(1)) {
    // Dereferencing is sound because the loop above has already accepted every site; the
    // normalized form is only for the messages, while the site as given goes to AddSite or
    // RemoveSite.
    const std::string name = *keeplists::NormalizeSite(site);
    switch (add ? keeplists::AddSite(context.programFolder, site)
                : keeplists::RemoveSite(context.programFolder, site)) {
      case keeplists::SiteEdit::Added:
        context.out << "kept: " << name << '\n';
        break;
      case keeplists::SiteEdit::AlreadyKept:
        context.out << "already kept: " << name << '\n';
        break;
      case keeplists::SiteEdit::Removed:
        context.out << "removed: " << name << '\n';
        break;
      case keeplists::SiteEdit::NotKept:
        // A site that is not kept makes the exit code 1, but the remaining sites are still
        // processed.
        context.err << kProgram << ": " << name << " is not in " << file << '\n';
        status = kExitFailed;
        break;
      // Invalid and NotSaved are reported the same way, as a failure to write the file.
      case keeplists::SiteEdit::Invalid:
      case keeplists::SiteEdit::NotSaved:
        context.err << kProgram << ": could not write " << file << '\n';
        status = kExitFailed;
        break;
    }
  }
  return status;
}

int Help(Context& context, std::span<const std::string> arguments) {
  if (arguments.empty()) {
    // Plain help goes to standard output with exit code 0, whereas a usage error prints the same
    // text to stderr.
    PrintUsage(context.out, context.programFolder);
    return kExitOk;
  }
  const Verb* verb = FindVerb(arguments[0]);
  if (!verb) {
    context.err << kProgram << ": no verb is called \"" << arguments[0] << "\"\n";
    return kExitUsage;
  }
  PrintVerbHelp(context.out, *verb);
  return kExitOk;
}

// clang-format off
const Verb kVerbs[] = {
    {"list", "[--all]", 0, 1,
     "print every track, tab-separated: SECTION, KEY,\n"
     "caption, and 1 when a pass would erase it, else 0\n",
     "A pass selects a track when its flag in the settings file is exactly 1\n"
     "(a Maxthon track: any value that reads as the number 1).\n"
     "After the tracks, one line per cleaning definition detected on this system\n"
     "(apps\\*.ini, then winapp2.ini, beside the program): Apps, the name, the\n"
     "name, the flag of [Apps]. --all also lists those not detected.\n",
     List},
    {"select", "SECTION.KEY...", 1, kMany,
     "select tracks (flag 1): passes erase them\n",
     "Each name is SECTION.KEY as list prints it (WINDOWS.recycle), or SECTION.*\n"
     "for every track of a section (FIREFOX.*), in any letter case; Apps.<name>\n"
     "names a cleaning definition (quote a name with blanks), Apps.* every one\n"
     "detected on this system. The named\n"
     "tracks are printed as list prints them. When a name is unknown nothing is\n"
     "changed and the exit code is 2.\n",
     Select},
    {"unselect", "SECTION.KEY...", 1, kMany,
     "unselect tracks (flag 0)\n",
     "Names as for select. When a name is unknown nothing is changed and the exit\n"
     "code is 2.\n",
     Unselect},
    {"clean", "[--json]", 0, 1,
     "run one cleaning pass over the selected tracks\n",
     "Prints a line per selected track when it ends (caption, tab, Done), then\n"
     "the report, and records the statistics in [Options]. With exit=1 in\n"
     "[Options] the pass stops after the tracks, without statistics or report.\n"
     "With --json it prints one JSON document instead (docs/cli-json.md): per\n"
     "row its section, key, caption, status, files, bytes and registry entries\n"
     "erased, then the totals. With no track selected nothing runs and the exit\n"
     "code is 3.\n",
     Clean},
    {"preview", "[--json]", 0, 1,
     "print what a pass would erase; changes nothing\n",
     "Prints each selected track's caption with the files, folders, registry\n"
     "entries and actions it would erase or take indented under it, then\n"
     "\"Preview: would clean N registry entries and release X MB\". Nothing is\n"
     "erased and the statistics are not written. With --json it prints one JSON\n"
     "document instead (docs/cli-json.md), each row with the list of its items.\n"
     "With no track selected nothing runs and the exit code is 3.\n",
     Preview},
    {"search", "FOLDER PATTERNS", 2, kMany,
     "list the files below FOLDER whose names match\n"
     "PATTERNS, as Search and Erase does; --erase\n"
     "erases them\n",
     search::kSearchDetails,
     Search},
    {"remove", "NAME...", 1, kMany,
     "remove files and folders of the program folder,\n"
     "never through a link (the uninstaller's step)\n",
     "Each NAME is relative to the program folder (prisd.dat, skins\\frmmain.skn,\n"
     "plus-in). An entry is removed only when it really lies there: a link, or an\n"
     "entry reached through one, is left with everything behind it, and a folder\n"
     "goes with what is its own (links inside it stay, and so does the folder).\n"
     "Folders a removed entry leaves empty go too. Prints \"removed: NAME\" or\n"
     "\"left: NAME (why)\" for each entry that was there. Exit code 1 when one\n"
     "stays, 2 for a name that is not plain (a drive, .., a wildcard).\n",
     Remove},
    {"shred", "PATH...", 1, kMany,
     "securely delete files and folders, as the File\n"
     "Shredder does\n",
     "Each file is overwritten with random bytes, flushed, cut to nothing,\n"
     "renamed and deleted; a folder goes with everything in it. Read-only,\n"
     "hidden and system files go too. Refused, and left untouched: a protected\n"
     "folder (a drive root, Windows, Program Files, the users folder, your\n"
     "profile, Documents, Desktop, or one holding them) and any link (never\n"
     "followed). A file with other hard links loses only this name. A file in\n"
     "use by another program is left whole. Each path not shredded is named on\n"
     "stderr. Exit codes: 0 everything is gone; 1 something is left; 2 usage.\n",
     Shred},
    {"keep-site", "add|remove|list [SITE...]", 1, kMany,
     "edit or print the sites to keep\n"
     "(keepsite.dat), whose cookies stay\n",
     "keep-site add SITE...  |  keep-site remove SITE...  |  keep-site list [--json]\n\n"
     "A SITE is a host, mail.example.com, or .example.com for example.com and\n"
     "every host below it; letter case, a scheme and a path are ignored. While\n"
     "the list is not empty, \"Firefox Cookies\" and \"Chrome Cookies\" delete the\n"
     "cookies of every other host from the browsers' cookie databases and keep\n"
     "the databases. add appends the sites not kept yet; remove takes out every\n"
     "line naming a site; list prints the sites as they count, each once (--json:\n"
     "a JSON array). Exit codes: 2 when a SITE is no host name (nothing is\n"
     "changed); 1 when remove finds a site not kept or the file cannot be\n"
     "read or written.\n",
     KeepSite},
    {"help", "[VERB]", 0, 1,
     "print this text, or more about one verb\n",
     "",
     Help},
};
// clang-format on

std::string VerbColumn(const Verb& verb) {
  // The name column of the usage, e.g. "list [--all]"; a verb with an empty arguments string shows
  // its name alone.
  std::string column = verb.name;
  if (*verb.arguments) column += std::string(" ") + verb.arguments;
  return column;
}

// Prints `text` line by line, the first line after `first`, the others after
// `indent`.
void PrintIndented(std::ostream& out, const std::string& first, const std::string& indent,
                   std::string_view text) {
  // Empty text prints nothing, not even `first`. A final '\n' adds no blank line, because the text
  // is empty once it is removed; "a\nb\n" prints first+"a" and indent+"b".
  bool atStart = true;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    out << (atStart ? first : indent) << line << '\n';
    atStart = false;
    // Text without a final newline still has its last line printed, which is why the loop breaks
    // here instead of relying on the while condition.
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
}

int UsageError(Context& context, const std::string& message, const Verb* verb) {
  // The message, a blank line, then the verb's help when the verb is known, or the full usage
  // otherwise, all to stderr.
  context.err << kProgram << ": " << message << "\n\n";
  if (verb) {
    PrintVerbHelp(context.err, *verb);
  } else {
    PrintUsage(context.err, context.programFolder);
  }
  return kExitUsage;
}

}  // namespace

std::span<const Verb> Verbs() {
  return kVerbs;
}

const Verb* FindVerb(std::string_view name) {
  // A linear search in table order that returns the first case-insensitive match.
  for (const Verb& verb : kVerbs) {
    if (platform::EqualsNoCase(verb.name, name)) return &verb;
  }
  return nullptr;
}

void PrintUsage(std::ostream& out, const std::string& programFolder) {
  out << "usage: " << kProgram << " VERB [ARGUMENTS]\n"
      << "       " << kProgram << " help [VERB] | --help | --version\n"
      << "\n"
      << "Murvane's console program works on the settings file prisd.dat beside it:\n"
      << "  " << catalogue::SettingsFile(programFolder) << "\n"
      << "A cleaning pass erases the tracks whose flag is 1 there. Choose them with\n"
      << "\"select\", check them with \"list\" and \"preview\", erase them with \"clean\".\n"
      << "\n"
      << "verbs (in any letter case):\n";
  for (const Verb& verb : kVerbs) {
    // "  list [--all]  " is 16 characters and is padded to 27 so its summary starts at the column;
    // "  keep-site add|remove|list [SITE...]  " is 39 and is left as it is.
    std::string column = "  " + VerbColumn(verb) + "  ";
    if (column.size() < kNameColumn) column.resize(kNameColumn, ' ');
    // The summary's later lines are indented by the column width, so multi-line summaries line up
    // under the first.
    PrintIndented(out, column, std::string(kNameColumn, ' '), verb.summary);
  }
  out << "\n"
      << "Tracks are named SECTION.KEY as list prints them (WINDOWS.recycle), or\n"
      << "SECTION.* for a whole section (FIREFOX.*), in any letter case.\n"
      << "\n"
      << "exit codes: 0 done; 1 the settings file did not keep a change, a file\n"
      << "search listed could not be erased, remove left an entry, or keep-site\n"
      << "could not change its list; 2 usage error (unknown verb or track, wrong\n"
      << "arguments, no such folder); 3 nothing is selected (clean, preview).\n";
}

void PrintVerbHelp(std::ostream& out, const Verb& verb) {
  out << "usage: " << kProgram << " " << VerbColumn(verb) << "\n\n";
  PrintIndented(out, "", "", verb.summary);
  // Details are printed below a blank line, and only when the row has some; help's own row has
  // none.
  if (*verb.details) {
    out << '\n';
    PrintIndented(out, "", "", verb.details);
  }
}

int Run(Context& context, std::span<const std::string> arguments) {
  // No arguments at all is a usage error and prints the full usage to stderr.
  if (arguments.empty()) return UsageError(context, "no verb given", nullptr);
  const std::string& first = arguments[0];
  // A help option in the verb position prints the full usage, not one verb's help.
  if (IsHelpOption(first)) {
    PrintUsage(context.out, context.programFolder);
    return kExitOk;
  }
  if (platform::EqualsNoCase(first, "--version")) {
    context.out << kProgram << " " << MURVANE_VERSION << '\n';
    return kExitOk;
  }
  const Verb* verb = FindVerb(first);
  if (!verb) return UsageError(context, "unknown verb \"" + first + "\"", nullptr);

  const std::span<const std::string> rest = arguments.subspan(1);
  // A help option anywhere after the verb wins over the argument counts, so "select --help" shows
  // select's help instead of trying to resolve "--help" as a track name.
  for (const std::string& argument : rest) {
    if (IsHelpOption(argument)) {
      PrintVerbHelp(context.out, *verb);
      return kExitOk;
    }
  }
  if (rest.size() < verb->minArguments) {
    // Too few arguments repeats the verb's argument pattern from its row, e.g. "select needs
    // SECTION.KEY...".
    return UsageError(context, std::string(verb->name) + " needs " + verb->arguments, verb);
  }
  if (rest.size() > verb->maxArguments) {
    return UsageError(
        context,
        std::string(verb->name) +
            (verb->maxArguments == 0 ? " takes no arguments" : " takes at most one argument"),
        verb);
  }
  const int status = verb->run(context, rest);
  // Flushing before returning puts the handler's output out before the caller exits with the
  // status.
  context.out.flush();
  return status;
}

}  // namespace cli
