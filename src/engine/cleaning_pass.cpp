/*
 * Runs one cleaning pass. PassPlan walks a fixed section order and picks each section's rows out
 * of its family table. CleanNow runs every selected track, then the marked plug-ins, then the
 * selected definitions, each through a fresh TrackRun. All of these TrackRuns share the totals,
 * the pass state, the outcome's row list and a live item count. A static flag held by RunningGuard
 * makes a nested call return without running. After the work, a real pass writes its statistics to
 * the settings file, reports, and reads them back for the view, while a preview only shows a
 * closing row.
 */
#include "engine/cleaning_pass.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "catalogue/catalogue.h"
#include "catalogue/secure_option.h"
#include "engine/definitions_pass.h"
#include "engine/families.h"
#include "engine/processshell.h"
#include "engine/running_browsers.h"
#include "platform/text.h"
#include "primitives/allerase.h"
#include "primitives/inifun.h"
#include "primitives/normal.h"
#include "primitives/regfun.h"
#include "primitives/secure_erase.h"

namespace engine {
namespace {

// The "Personal" value under this key is cut at its first NUL, trimmed and passed through
// Normal::ExpandUserProfile in ReadDocumentsFolder.
constexpr const char* kUserShellFolders =
    "HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders";
constexpr const char* kAppTitle = "Murvane";
// Progress values for the view: 1 at the start, 80 before the plug-ins, 97 once the definitions
// are over and 100 at the end.
constexpr int kPluginsProgress = 80;
constexpr int kEndProgress = 97;
constexpr int kFullProgress = 100;
constexpr int kStartProgress = 1;

// The sections in the order a pass visits them, each with the family table
// that holds its tracks.
struct SectionOrder {
  const char* section;
  std::span<const TrackRow> (*family)();
};

// PassPlan follows this array, so a section's tracks run in this order. One family can serve
// several sections, and only the rows whose section matches the entry, ignoring case, are taken
// each time.
const SectionOrder kSectionOrder[] = {
    {"EXPLORER", &InternetExplorerTracks},
    {"FIREFOX", &ProfileBrowserTracks},
    {"OPERA", &ProfileBrowserTracks},
    {"NETSCAPE", &ProfileBrowserTracks},
    {"AOL", &InternetExplorerTracks},
    {"MSN", &InternetExplorerTracks},
    {"Mozilla", &ProfileBrowserTracks},
    {"Maxthon", &ProfileBrowserTracks},
    {"Chrome", &ProfileBrowserTracks},
    {"Safari", &ProfileBrowserTracks},
    {"WINDOWS", &WindowsTracks},
    {"Messenger", &MessengerTracks},
    {"OFFICE", &OfficeTracks},
    {"outlook", &MailTracks},
    {"mail", &MailTracks},
    {"Custom", &CustomTracks},
};

// Marks the pass as running for its lifetime.
class RunningGuard {
 public:
  // The flag is static, so it covers the whole process; the destructor clears it on every return
  // path of CleanNow after the guard is made.
  RunningGuard() { running_ = true; }
  ~RunningGuard() { running_ = false; }
  static bool running() { return running_; }

 private:
  static inline bool running_ = false;
};

// When the catalogue knows the track, the catalogue decides how the stored value reads; otherwise
// the value must pass catalogue::IsExactOne.
bool IsSelected(const std::string& settingsFile, const PlannedTrack& track) {
  const std::string value = Inifun::ReadIniValue(settingsFile, track.section, track.key);
  const catalogue::Track* entry = catalogue::FindTrack(track.section, track.key);
  return entry ? catalogue::IsSelectedForPass(*entry, value) : catalogue::IsExactOne(value);
}

// showstatus: a new current row "Cleaning <caption> ......".
void ShowStatus(PassView& view, const std::string& caption) {
  // Pumping first lets the window repaint and a Cancel arrive before the new row appears.
  view.Pump();
  const std::string status = "Cleaning " + caption + " ......";
  view.AddRow(caption, status);
  view.SetStatusLine(status);
}

void RunTrack(const PlannedTrack& track, const std::string& settingsFile, TrackRun& run) {
  PassView& view = run.view();
  // The progress moves even for a track that is not selected, so the bar advances across skipped
  // sections.
  if (track.progress != kNoProgress) view.SetProgress(track.progress);
  if (!track.key) {
    // An unconditional step of the pass (the Office version detection).
    if (track.row) RunSteps(run, track.row->steps);
    return;
  }
  if (!IsSelected(settingsFile, track)) return;
  // The status is set to Done before any step runs, so a track whose steps throw still ends Done
  // unless a step sets another status. EndRow sits after the catch so the row is always closed.
  const TrackRun::RowStart start = run.StartRow();
  ShowStatus(view, track.caption);
  run.SetFinalStatus(kDone);
  try {
    // When BrowserMayBeCleaned refuses, the steps are skipped but the row still opens and closes.
    if (track.row && BrowserMayBeCleaned(run, BrowserOfSection(track.section))) {
      RunSteps(run, track.row->steps);
    }
  } catch (...) {
    // A track that fails is still over.
  }
  run.EndRow(start, track.section, track.key, track.caption);
}

// Passes what an analysis finds on to whoever listens, counting it for the
// rows' statuses.
class CountingSink : public allerase::EraseSink {
 public:
  explicit CountingSink(allerase::EraseSink* next) : next_(next) {}
  // Items are counted even with no listener, since the rows' statuses read this count.
  void OnItem(const allerase::ErasedItem& item) override {
    ++count_;
    if (next_) next_->OnItem(item);
  }
  // A pointer rather than a value, so every TrackRun sees the count grow while it runs.
  const unsigned long long* count() const { return &count_; }

 private:
  allerase::EraseSink* next_;
  unsigned long long count_ = 0;
};

// Used when a request carries no cancel flag. It is const and false, so such a pass cannot be
// cancelled through the CancelScope.
const std::atomic<bool> kNeverCancelled{false};

double ReadNumber(const std::string& text) {
  // Reads the leading number the lenient way; a text that is not a number is 0.
  return std::strtod(text.c_str(), nullptr);
}

}  // namespace

bool IsPassRunning() {
  return RunningGuard::running();
}

// The plan holds pointers into the families' static tables, so they stay valid after the plan is
// gone. ProfileBrowserTracks is scanned once for each of its sections, so all FIREFOX rows come
// before any OPERA row.
std::vector<PlannedTrack> PassPlan() {
  std::vector<PlannedTrack> plan;
  for (const SectionOrder& order : kSectionOrder) {
    for (const TrackRow& row : order.family()) {
      if (!row.section || !platform::EqualsNoCase(row.section, order.section)) continue;
      plan.push_back({&row, row.section, row.key, row.caption, row.progress});
    }
  }
  return plan;
}

PassOutcome CleanNow(const PassEnvironment& environment, PassView& view,
                     const PassRequest& request) {
  PassOutcome outcome;
  // A nested call, for example through the message pump, gets an outcome with ran still false.
  if (RunningGuard::running()) return outcome;
  RunningGuard guard;
  outcome.ran = true;

  // A preview must never erase, also when nobody listens to what it finds.
  CountingSink counting(request.sink);
  std::optional<allerase::PreviewScope> preview;
  if (request.preview) preview.emplace(counting);
  const allerase::CancelScope cancelScope(request.cancel ? *request.cancel : kNeverCancelled);

  const std::string settingsFile = catalogue::SettingsFile(environment.programFolder);
  // "Enable Securely Cleaning": every file the pass deletes is shredded first.
  const allerase::SecureDeletionScope secure(
      !request.preview && catalogue::SecurelyCleaning(environment.programFolder));
  PassTotals totals;
  PassState state;
  // Each part gets a fresh TrackRun, but the totals, state, row list and count it binds are
  // shared, so figures accumulate across the whole pass.
  const auto newRun = [&] {
    TrackRun run(environment, totals, state, view, request.preview);
    run.SetRowList(&outcome.rows, counting.count());
    return run;
  };

  view.BeginPass();
  view.ClearRows();
  view.SetProgress(kStartProgress);
  view.SetStatusLine("");

  for (const PlannedTrack& track : PassPlan()) {
    // Cancel is checked only between tracks here; a track may also stop inside itself.
    if (allerase::CancelRequested()) break;
    TrackRun run = newRun();
    try {
      RunTrack(track, settingsFile, run);
    } catch (...) {
      // A track that fails is still over; the pass goes on with the next.
    }
  }
  // After a Cancel the plug-ins are skipped, but the definitions block still runs.
  // RunSelectedDefinitions checks the cancel flag before each entry, so it opens no rows.
  if (!allerase::CancelRequested()) {
    view.SetProgress(kPluginsProgress);
    TrackRun run = newRun();
    try {
      RunMarkedPlugins(run);
    } catch (...) {
      // The plug-ins are over; the pass goes on with its end.
    }
  }
  {
    TrackRun run = newRun();
    try {
      RunSelectedDefinitions(run);
    } catch (...) {
      // The definitions are over; the pass goes on with its end.
    }
  }

  // The cancel state is read once after all the work, so the outcome, the closing row and the
  // report agree.
  const bool cancelled = allerase::CancelRequested();
  outcome.cancelled = cancelled;
  view.SetProgress(kEndProgress);
  outcome.totals = totals;
  // The preview returns before the exit option and the statistics writes, so the settings file
  // keeps the last real pass.
  if (request.preview) {
    // An analysis changes nothing and reports nothing: its closing row says
    // what a pass would do.
    view.SetProgress(kFullProgress);
    view.EndPass();
    const std::string closing = AnalysisClosingText(totals, cancelled);
    view.AddRow(closing, "");
    view.SetStatusLine(closing);
    outcome.sizeText = SizeText(totals.bytes);
    view.ShowMainWindow();
    return outcome;
  }
  // Exit after cleaning returns before the progress reaches 100, before the statistics are written
  // and before any report is made.
  if (!cancelled &&
      catalogue::IsExactOne(Inifun::ReadIniValue(settingsFile, catalogue::options::kSection,
                                                 catalogue::options::kExit))) {
    outcome.exited = true;
    view.ExitProgram();
    return outcome;
  }
  view.SetProgress(kFullProgress);
  view.EndPass();

  {
    namespace opt = catalogue::options;
    const Inifun::IniValue statistics[] = {
        {opt::kSection, opt::kLastClean, GeneralDateNow()},
        {opt::kSection, opt::kRegNum, CountText(totals.registry)},
        {opt::kSection, opt::kFileSize, CountText(totals.bytes)},
    };
    Inifun::WriteIniValues(settingsFile, statistics);
  }

  // A cancelled pass still records and reports what it did; only the closing words differ.
  const char* lastRow = cancelled ? kCancelled : kTaskComplete;
  view.AddRow(lastRow, "");
  view.SetStatusLine(lastRow);

  outcome.sizeText = SizeText(totals.bytes);
  const std::string figures = " Cleaned Registry Keys: " + CountText(totals.registry) +
                              " Released HD Space:" + outcome.sizeText + "MB";
  PassReport report;
  // A notification is chosen by the request or by the view; otherwise a Cancel gets the short text
  // with figures and a finished pass gets ReportText.
  if (request.notifyOnFinish || view.ReportByNotification()) {
    report.byNotification = true;
    report.title = kAppTitle;
    report.text = std::string(kAppTitle) + (cancelled ? " Clean was cancelled!" : " Clean is done!") +
                  figures;
    report.soundFile = environment.programFolder + "\\Sounds\\Message.wav";
  } else if (cancelled) {
    report.title = kCancelledTitle;
    report.text = std::string(kCancelled) + "!" + figures;
  } else {
    report.title = kReportTitle;
    report.text = ReportText(totals.registry, totals.bytes);
  }
  outcome.reportText = report.text;
  view.Report(report);

  {
    namespace opt = catalogue::options;
    PassStatistics statistics;
    // The statistics are read back from the settings file rather than taken from totals, so the
    // panel shows what the file holds.
    statistics.lastClean = Inifun::ReadIniValue(settingsFile, opt::kSection, opt::kLastClean);
    statistics.registryCount =
        ReadNumber(Inifun::ReadIniValue(settingsFile, opt::kSection, opt::kRegNum));
    statistics.byteCount =
        ReadNumber(Inifun::ReadIniValue(settingsFile, opt::kSection, opt::kFileSize));
    statistics.sizeText = SizeText(statistics.byteCount);
    view.ShowStatistics(statistics);
  }
  view.ShowMainWindow();
  return outcome;
}

// With a registry count of 3 and 2097152 bytes, this gives "Would clean 3 registry entries and
// release 2.00 MB".
std::string AnalysisClosingText(const PassTotals& totals, bool cancelled) {
  return std::string(cancelled ? "Cancelled: would clean " : "Would clean ") +
         CountText(totals.registry) + " registry entries and release " + SizeText(totals.bytes) +
         " MB";
}

std::string SizeText(double bytes) {
  char buffer[64];
  // 1048576 bytes make one MB, rounded to two decimals: 1572864 bytes give "1.50".
  std::snprintf(buffer, sizeof(buffer), "%.2f", bytes / 1048576.0);
  return buffer;
}

std::string CountText(double value) {
  char buffer[64];
  // Whole values below 1e15 print without decimals (42.0 gives "42"). Others use up to 15
  // significant digits (2.5 gives "2.5", 1e16 gives "1e+16").
  if (std::fabs(value) < 1e15 && value == std::floor(value)) {
    std::snprintf(buffer, sizeof(buffer), "%.0f", value);
  } else {
    std::snprintf(buffer, sizeof(buffer), "%.15g", value);
  }
  return buffer;
}

std::string ReportText(double registry, double bytes) {
  return std::string(kTaskComplete) + " Cleaned Registry Keys: " + CountText(registry) +
         " Released HD Space:" + SizeText(bytes) + "MB";
}

std::string StatisticsText(double registry, double bytes) {
  return "  Cleaned Registry Keys: " + CountText(registry) +
         "     Released HD Space:" + SizeText(bytes) + "MB";
}

std::string GeneralDateNow() {
  SYSTEMTIME now;
  GetLocalTime(&now);
  // The buffers start zeroed, so a format call that writes nothing leaves that part empty.
  char date[128] = {};
  char time[128] = {};
  GetDateFormatA(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &now, nullptr, date, sizeof(date));
  GetTimeFormatA(LOCALE_USER_DEFAULT, 0, &now, nullptr, time, sizeof(time));
  return std::string(date) + " " + time;
}

std::string ReadDocumentsFolder() {
  const std::optional<std::string> value = regfun::ReadRegString(kUserShellFolders, "Personal");
  // A missing value gives an empty string. The read-failure text is returned unchanged so callers
  // can compare it with regfun::kReadFailed.
  if (!value) return {};
  if (*value == regfun::kReadFailed) return *value;
  return Normal::ExpandUserProfile(platform::TrimSpaces(platform::CutAtNul(*value)));
}

}  // namespace engine
