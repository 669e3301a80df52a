// The statistics panel (Frame3): when the last pass ran and what it erased.
#include <cstdlib>

#include "catalogue/catalogue.h"
#include "engine/cleaning_pass.h"
#include "primitives/inifun.h"
#include "mainwindow/frmmaincode.h"

#include <commctrl.h>

#include <algorithm>

#include "mainwindow/frmmain_layout.h"
#include "platform/window.h"

namespace mainwindow {
using namespace layout;

// The panel sits 8 units below the area used by the status panel (kAreaTop + kAreaHeight + 8).
// Label12 receives the time of the last clean and Label14 the counts text; both are filled by
// LoadStatistics and ShowStatistics.
void FrmMainCode::CreateStatisticsPanel() {
  const platform::Dpi dpi = this->dpi();
  const HWND statistics = Remember(
      Ctl::Frame3,
      platform::CreatePanel(hwnd(), Id(Ctl::Frame3), platform::SkinPart::Panel, "",
                            dpi.Rect(kAreaLeft, kAreaTop + kAreaHeight + 8, kAreaWidth, 76)));
  HWND caption = AddControl(Ctl::SkinLabel10, statistics, "STATIC",
                            "Last Cleaned at:", WS_VISIBLE | SS_LEFT, dpi.Rect(16, 16, 120, 18));
  SetFont(caption, platform::UiFontBold(dpi));
  AddControl(Ctl::Label12, statistics, "STATIC", "", WS_VISIBLE | SS_LEFT | SS_NOPREFIX,
             dpi.Rect(140, 16, kAreaWidth - 156, 18));
  AddControl(Ctl::Label14, statistics, "STATIC", "", WS_VISIBLE | SS_LEFT | SS_NOPREFIX,
             dpi.Rect(12, 44, kAreaWidth - 28, 18));
}

// strtod returns 0 for a value that is missing or not a number, so with no saved statistics the
// counts show as zero. The two counters are kept in registryCount_ and byteCount_ for the
// accessors.
void FrmMainCode::LoadStatistics() {
  const std::string settings = catalogue::SettingsFile(program_.folder);
  namespace opt = catalogue::options;
  SetWindowTextA(Control(Ctl::Label12),
                 Inifun::ReadIniValue(settings, opt::kSection, opt::kLastClean).c_str());
  registryCount_ =
      std::strtod(Inifun::ReadIniValue(settings, opt::kSection, opt::kRegNum).c_str(), nullptr);
  byteCount_ =
      std::strtod(Inifun::ReadIniValue(settings, opt::kSection, opt::kFileSize).c_str(), nullptr);
  SetWindowTextA(Control(Ctl::Label14), engine::StatisticsText(registryCount_, byteCount_).c_str());
}

// After a pass, the values come from the engine's statistics instead of being read again from the
// settings file.
void FrmMainCode::ShowStatistics(const engine::PassStatistics& statistics) {
  SetWindowTextA(Control(Ctl::Label12), statistics.lastClean.c_str());
  registryCount_ = statistics.registryCount;
  byteCount_ = statistics.byteCount;
  SetWindowTextA(Control(Ctl::Label14), engine::StatisticsText(registryCount_, byteCount_).c_str());
}

}  // namespace mainwindow
