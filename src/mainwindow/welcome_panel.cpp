// The welcome panel (Frame2): what the program cleans and what else it does.
#include "mainwindow/frmmaincode.h"

#include <commctrl.h>

#include <algorithm>

#include "mainwindow/frmmain_layout.h"
#include "platform/window.h"

namespace mainwindow {
using namespace layout;
namespace {

// Eight items, each on its own line through the CRLF breaks a STATIC control honours; the label
// that shows them is sized for nine lines of 14 units, so adding an item means enlarging it.
constexpr const char* kWelcomeItems =
    " Recycle Bin;\r\n"
    " Temporary Internet Files;\r\n"
    " Cookies; your favoryte cookies may be safely kept;\r\n"
    " Temporary Files;\r\n"
    " History of visited Web Pages;\r\n"
    " Autocomplete text of text and password boxes on web pages;\r\n"
    " Recent Documents history;\r\n"
    " Microsoft Internet Explorer, Mozilla Firefox, Netsape, Msn Explorer and Opera are "
    "supported.";
// Four items in the same form, shown in a label five lines of 14 units high.
constexpr const char* kAlsoItems =
    " Delete links to files opened by MS Office, standard Windows applications, etc.\r\n"
    " registry clean\r\n"
    " Schedule cleaning tasks. Tasks may start in schedulled times or events;\r\n"
    " Set a Boss Key(a keyboard key shortcut) to quickly Hide and show all web browsers on your "
    "system.";

}  // namespace

// Every rectangle goes through dpi.Rect, so the numbers are design units that the window's DPI
// scales. Frame2 fills the content area and holds two panels: Frame1, the 92-unit intro band, and
// Frame5, which starts at 96 and runs to the area's bottom.
void FrmMainCode::CreateWelcomePanel() {
  const platform::Dpi dpi = this->dpi();
  const HWND welcome = Remember(
      Ctl::Frame2, platform::CreatePanel(hwnd(), Id(Ctl::Frame2), platform::SkinPart::Panel, "",
                                         dpi.Rect(kAreaLeft, kAreaTop, kAreaWidth, kAreaHeight)));
  const HWND intro = Remember(
      Ctl::Frame1, platform::CreatePanel(welcome, Id(Ctl::Frame1), platform::SkinPart::Panel, "",
                                         dpi.Rect(0, 0, kAreaWidth, 92)));
  Remember(Ctl::Picture2, platform::CreatePicture(intro, Id(Ctl::Picture2), Drawn(Picture::Help),
                                                  true, dpi.Rect(18, 12, 44, 44)));
  AddControl(Ctl::SkinLabel3, intro, "STATIC", "Help", WS_VISIBLE | SS_CENTER,
             dpi.Rect(10, 60, 60, 16));
  // Starting at 84 with width kAreaWidth - 100, the title ends 16 units short of the panel's right
  // edge.
  HWND title = AddControl(Ctl::SkinLabel1, intro, "STATIC", kAppTitle, WS_VISIBLE | SS_LEFT,
                          dpi.Rect(84, 10, kAreaWidth - 100, 30));
  SetFont(title, platform::UiFontSized(dpi, 16, true));
  platform::SetSkinTextPart(title, platform::SkinPart::Accent);
  AddControl(Ctl::SkinLabel2, intro, "STATIC",
             "Ensure your privacy by erasing kinds of tracks from your computer.",
             WS_VISIBLE | SS_LEFT, dpi.Rect(86, 46, kAreaWidth - 100, 34));
  // The etched line at 88, 2 units high, ends at 90, inside the 92-unit band; it gets id 0 and is
  // not passed to Remember.
  platform::CreateControl(intro, "STATIC", "", WS_VISIBLE | SS_ETCHEDHORZ,
                          dpi.Rect(16, 88, kAreaWidth - 32, 2), 0);

  const HWND features = Remember(
      Ctl::Frame5, platform::CreatePanel(welcome, Id(Ctl::Frame5), platform::SkinPart::Panel, "",
                                         dpi.Rect(0, 96, kAreaWidth, kAreaHeight - 96)));
  // The text column's right edge is kAreaWidth - 10: 74 + (kAreaWidth - 84).
  constexpr int kTextLeft = 74;
  const int textWidth = kAreaWidth - kTextLeft - 10;
  Remember(Ctl::Picture6,
           platform::CreatePicture(features, Id(Ctl::Picture6), Drawn(Picture::Shield), false,
                                   dpi.Rect(20, 6, 40, 40)));
  HWND heading = AddControl(Ctl::SkinLabel7, features, "STATIC",
                            "Using this program, you can clean and remove:", WS_VISIBLE | SS_LEFT,
                            dpi.Rect(kTextLeft, 8, textWidth, 16));
  SetFont(heading, platform::UiFontBold(dpi));
  // Each list has room for one more line than it has items: a font wider
  // than the default wraps the longest item instead of cutting it off.
  AddControl(Ctl::SkinLabel8, features, "STATIC", kWelcomeItems, WS_VISIBLE | SS_LEFT,
             dpi.Rect(kTextLeft, 28, textWidth, 9 * 14));
  // The first list ends at 28 + 9 * 14 = 154, so the second group starts below it at 160.
  Remember(Ctl::Picture4,
           platform::CreatePicture(features, Id(Ctl::Picture4), Drawn(Picture::Schedule), false,
                                   dpi.Rect(20, 160, 40, 40)));
  heading = AddControl(Ctl::SkinLabel6, features, "STATIC", "You also can:", WS_VISIBLE | SS_LEFT,
                       dpi.Rect(kTextLeft, 162, textWidth, 16));
  SetFont(heading, platform::UiFontBold(dpi));
  // Its top, 162 + 16 + 4 = 182, repeats the first group's spacing (8 + 16 + 4 = 28); it ends at
  // 252.
  AddControl(Ctl::SkinLabel9, features, "STATIC", kAlsoItems, WS_VISIBLE | SS_LEFT,
             dpi.Rect(kTextLeft, 182, textWidth, 5 * 14));
}

}  // namespace mainwindow
