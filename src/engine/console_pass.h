// A cleaning pass in a console: the view the console program gives the pass.
//
// Cleaning prints each status row when its track ends (the caption, a tab and
// the row's second column), then the report exactly as the message box shows
// it. With "Exit after cleaning" set the pass ends after the plug-ins and
// nothing more is printed, as the window ends then too.
//
// Preview prints every selected track's caption and, under it, each item the
// track would erase or action it would take, indented; then one line with the
// totals ("Preview: would clean ..."), not the words of a finished pass.
// Nothing changes on disk or in the registry, and the statistics are not
// written.
//
// With no track selected neither runs: nothing is printed and the statistics
// keep the last real pass.
//
// Texts are printed as the program holds them (8-bit ANSI); paths of items
// are converted from the file system's wide names.
#pragma once

#include <ostream>
#include <string>

#include "engine/pass_types.h"
#include "engine/pass_view.h"
#include "platform/handles.h"
#include "primitives/allerase.h"

namespace engine {

class ConsolePass : public PassView, public allerase::EraseSink {
 public:
  ConsolePass(std::ostream& out, bool preview);

  void ClearRows() override {}
  void AddRow(const std::string& caption, const std::string& status) override;
  void SetRowStatus(const std::string& status) override;
  void RowFinished(const RowResult& row) override;
  void SetProgress(int) override {}
  void SetStatusLine(const std::string&) override {}
  void Report(const PassReport& report) override;
  void ExitProgram() override;

  void OnItem(const allerase::ErasedItem& item) override;

  bool exited() const { return exited_; }

 private:
  void FinishRow();

  std::ostream& out_;
  bool preview_;
  bool rowOpen_ = false;
  std::string caption_;
  std::string status_;
  std::string startStatus_;
  std::string outcome_;  // the finished row's own word, for a preview
  // A preview's items of the open row, printed after it: held here up to a
  // limit, then spilled to a temporary file, so a track of many thousands of
  // items costs no memory for each one.
  void HoldItem(const std::string& line);
  std::string held_;
  platform::FileHandle spill_;
  bool exited_ = false;
};

enum class ConsoleResult {
  Ran,
  NothingSelected,
};

// Whether a pass over `environment`'s settings would run any track: one whose
// flag the pass reads as selected, or a plug-in marked in the plug-in list.
bool AnythingSelected(const PassEnvironment& environment);

// One pass, or one preview, over the settings of `programFolder`, printed to
// `out`.
ConsoleResult RunConsolePass(const std::string& programFolder, std::ostream& out, bool preview);

// The last line of a preview.
std::string PreviewTotalsLine(const PassTotals& totals);

// What an item is, as a preview and the details window name it ("file",
// "registry key with its subkeys" ...).
const char* ItemKindText(allerase::ItemKind kind);

// How an item is printed under its track in preview, without the indent.
std::string PreviewItemText(const allerase::ErasedItem& item);

}  // namespace engine
