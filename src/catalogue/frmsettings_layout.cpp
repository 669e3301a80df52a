// Building the settings window: the two tab controls and their pages, and
// every group frame generated from the catalogue table. Frames are sized
// from the width of their captions, so no caption is clipped in any font,
// and placed on a grid of their page.
#include "catalogue/frmsettings.h"

#include <commctrl.h>

#include <algorithm>

#include "catalogue/catalogue.h"
#include "catalogue/frmsettings_ids.h"
#include "platform/controls.h"

namespace catalogue {
namespace {

using namespace frmsettings_ids;

// The design, in pixels at 96 DPI; every length is scaled to the window's
// resolution where it is used, and measured text is measured in the font of
// that resolution.
constexpr int kRowHeight = 22;
// Each box is 20 high in a 22-high row, so a 2-pixel gap stays between boxes of one column.
constexpr int kBoxHeight = 20;
// Used both between box columns inside a frame and between the frames of a page's grid.
constexpr int kGap = 12;
// Inside each frame: left of the first box column and right of the last column or options button.
constexpr int kFramePad = 12;
constexpr int kFrameTop = 24;  // below the frame's caption line
constexpr int kFrameBottom = 8;
constexpr int kPageMargin = 12;
// Room for an options button beside its box. A group's frame is widened by this plus an 8-pixel
// gap when any of its boxes has one.
constexpr int kOptionsWidth = 84;
// Shared by OK and Cancel and by the custom item page's Add, Remove and Clear.
constexpr int kButtonWidth = 88;
constexpr int kButtonHeight = 28;
// Height of one tab row, set on both tab controls as their fixed item size.
constexpr int kTabHeight = 22;

// Counted as one more slot after a group's tracks, so it is measured and placed like any box.
constexpr const char* kSelectAllCaption = "Select all of the above";

// Where a group stands on its page, and in how many columns its boxes run.
// Groups not named here stand alone at the top left, in one column.
struct GroupPlace {
  // Compared with a group's caption exactly; a caption not listed gets column 0, row 0 and one box
  // column.
  const char* group;
  int column;
  int row;
  int boxColumns;
};

constexpr GroupPlace kPlaces[] = {
    {"Windows", 0, 0, 2},
    {"MS Office(support 97, 2000, XP, 2003, 2007,2010)", 0, 0, 2},
    {"Windows Live Messenger", 0, 0, 1},
    {"AOL Instant Messenger", 1, 0, 1},
    {"ICQ", 0, 1, 1},
    {"Yahoo! Messenger", 1, 1, 1},
    {"Outlook Express", 0, 0, 1},
    {"Windows Mail", 1, 0, 1},
};

// The keep-list buttons stand beside these boxes.
struct OptionsButton {
  const char* box;
  Frmsettings::Ctl button;
  const char* caption;
};
// Box names are matched against Track::box. A group with any such track is widened to hold the
// button, and the button takes the id of its Ctl.
constexpr OptionsButton kOptionsButtons[] = {
    {"Check1", Frmsettings::Ctl::Command7, "Options"},
    {"Check4", Frmsettings::Ctl::Command8, "Options"},
    {"Check43", Frmsettings::Ctl::cmdFirefoxSites, "Keep Sites"},  // Firefox Cookies
    {"Check137", Frmsettings::Ctl::cmdChromeSites, "Keep Sites"},  // Chrome Cookies
};

int Id(Frmsettings::Ctl control) {
  return static_cast<int>(control);
}

// Measured in whatever font is selected into dc; CreateGroupPages selects the UI font at the
// window's resolution first. A failed call leaves the width at zero.
int TextWidth(HDC dc, const std::string& text) {
  SIZE size{};
  GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
  return size.cx;
}

// GetWindowRect gives screen coordinates; mapping both corners into the parent's client area gives
// the rectangle its siblings are placed in.
RECT ChildRect(HWND child) {
  RECT rect;
  GetWindowRect(child, &rect);
  MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

// A client rectangle starts at 0,0, so its right and bottom are the width and height.
SIZE ClientSize(HWND window) {
  RECT rect;
  GetClientRect(window, &rect);
  return SIZE{rect.right, rect.bottom};
}

// Returns names.size() when the name is absent, which CreateGroupPages treats as no page.
size_t IndexOf(const std::vector<std::string>& names, const char* name) {
  const auto found = std::find(names.begin(), names.end(), name);
  return static_cast<size_t>(found - names.begin());
}

// One group as it will be built.
struct Planned {
  size_t group;
  std::vector<size_t> tracks;
  GroupPlace place;
  std::vector<int> columnWidths;  // of the boxes in each column
  // Slots per box column: the slot count divided by boxColumns, rounded up.
  int rows = 0;
  bool optionsButtons = false;
  // The frame's outer size. When placed, the frame takes its grid column's width instead of this
  // width.
  SIZE size{};
};

}  // namespace

// The order fixes each tab's index, its page's id (kPageBase plus the index) and which page a
// group's tab name selects.
const std::vector<std::string>& Frmsettings::TopTabs() {
  static const std::vector<std::string> tabs = {"Browsers",     "Windows",     "Microsoft Office",
                                                "Applications", "Custom Item", "Instant Messaging",
                                                "Email Readers", "Definitions"};
  return tabs;
}

// Group::subTab names one of these; in CreateGroupPages their pages follow the top pages in one
// combined page list.
const std::vector<std::string>& Frmsettings::BrowserTabs() {
  static const std::vector<std::string> tabs = {
      "Internet Explorer", "Firefox", "Opera",           "Netscape",      "AOL Explorer",
      "MSN Explorer",      "Mozilla", "Maxthon Browser", "Google Chrome", "Safari"};
  return tabs;
}

HWND Frmsettings::CreateTabs(HWND parent, Ctl id, const std::vector<std::string>& tabs, RECT area,
                             int perRow) {
  const platform::Dpi dpi = this->dpi();
  // Multiline only when the tabs exceed one row: eight top tabs at eight per row stay on one line,
  // and ten browser tabs at five per row make two rows.
  const DWORD style = WS_VISIBLE | WS_TABSTOP | WS_CLIPSIBLINGS | TCS_FIXEDWIDTH |
                      (static_cast<int>(tabs.size()) > perRow ? TCS_MULTILINE : 0);
  HWND tab = platform::CreateControl(parent, WC_TABCONTROLA, "", style, area.left, area.top,
                                     area.right - area.left, area.bottom - area.top, Id(id));
  // Tabs have fixed equal widths: for an area 606 wide at 96 DPI and five per row, (606 - 6) / 5 =
  // 120 each.
  const int width = (area.right - area.left - dpi.Scale(6)) / perRow;
  SendMessageA(tab, TCM_SETITEMSIZE, 0, MAKELPARAM(width, dpi.Scale(kTabHeight)));
  for (size_t i = 0; i < tabs.size(); ++i) {
    TCITEMA item{};
    item.mask = TCIF_TEXT;
    item.pszText = const_cast<char*>(tabs[i].c_str());
    // Inserted at index i, so tab indices follow the vector.
    SendMessageA(tab, TCM_INSERTITEMA, i, reinterpret_cast<LPARAM>(&item));
  }
  return tab;
}

void Frmsettings::CreateControls() {
  const HWND w = hwnd();
  const platform::Dpi dpi = this->dpi();
  const SIZE client = ClientSize(w);
  const int margin = dpi.Scale(8);
  // The button row sits at the bottom, and the top tab control fills from the margin down to a
  // margin above it.
  const int buttonTop = client.cy - margin - dpi.Scale(kButtonHeight);

  HWND top = CreateTabs(w, Ctl::SSTab1, TopTabs(),
                        RECT{margin, margin, client.cx - margin, buttonTop - margin},
                        static_cast<int>(TopTabs().size()));
  // TCM_ADJUSTRECT with FALSE shrinks the tab control's rectangle, in the window's client
  // coordinates, to its display area below the tabs; each page panel covers exactly that area.
  RECT display = ChildRect(top);
  SendMessageA(top, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&display));
  // Pages are children of the window and siblings of the tab control, not its children, with ids
  // kPageBase plus the tab index.
  for (size_t i = 0; i < TopTabs().size(); ++i) {
    topPages_.push_back(platform::CreatePanel(
        w, kPageBase + static_cast<int>(i), platform::SkinPart::Face, "", display.left, display.top,
        display.right - display.left, display.bottom - display.top));
  }

  // The browsers' own tabs, five to a row, fill the "Browsers" page.
  HWND browsers = topPages_[IndexOf(TopTabs(), "Browsers")];
  // Measured after the page exists, so the browser tabs fill the page inset by 6 on each side.
  const SIZE browsersSize = ClientSize(browsers);
  const int inset = dpi.Scale(6);
  HWND sub = CreateTabs(browsers, Ctl::SSTab2, BrowserTabs(),
                        RECT{inset, inset, browsersSize.cx - inset, browsersSize.cy - inset}, 5);
  // As for the top tabs, but in the Browsers page's coordinates, since the sub tab control and its
  // pages are children of that page.
  RECT subDisplay = ChildRect(sub);
  SendMessageA(sub, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&subDisplay));
  for (size_t i = 0; i < BrowserTabs().size(); ++i) {
    browserPages_.push_back(platform::CreatePanel(
        browsers, kBrowserPageBase + static_cast<int>(i), platform::SkinPart::Face, "",
        subDisplay.left, subDisplay.top, subDisplay.right - subDisplay.left,
        subDisplay.bottom - subDisplay.top));
  }

  // Sized before any page is built, because CreateGroupPages and CreateCustomItemPage store boxes
  // by track and group index. A track or group without a box keeps nullptr.
  trackBoxes_.assign(Tracks().size(), nullptr);
  selectAllBoxes_.assign(Groups().size(), nullptr);
  // Needs topPages_ and browserPages_ filled above, because it maps every group onto one of them.
  CreateGroupPages();
  CreateApplicationsPage(topPages_[IndexOf(TopTabs(), "Applications")]);
  CreateCustomItemPage(topPages_[IndexOf(TopTabs(), "Custom Item")]);
  definitions_.Create(topPages_[IndexOf(TopTabs(), "Definitions")], dpi);

  const int buttonWidth = dpi.Scale(kButtonWidth);
  const int buttonHeight = dpi.Scale(kButtonHeight);
  // OK stands left of Cancel, both right-aligned on the button row; OK is the default button.
  platform::CreateControl(w, "BUTTON", "OK", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON,
                          client.cx - 2 * (buttonWidth + margin), buttonTop, buttonWidth,
                          buttonHeight, Id(Ctl::Command1));
  platform::CreateControl(w, "BUTTON", "Cancel", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON,
                          client.cx - (buttonWidth + margin), buttonTop, buttonWidth, buttonHeight,
                          Id(Ctl::Command3));

  // The pop-up menu of Add, with item ids from Cmd, kept in options_.
  options_ = CreatePopupMenu();
  AppendMenuA(options_, MF_STRING, static_cast<UINT_PTR>(Cmd::addfiles), "Add Files");
  AppendMenuA(options_, MF_STRING, static_cast<UINT_PTR>(Cmd::addfolders), "Add Folders");

  // The tab controls go below their pages, so the pages are drawn over them.
  for (HWND tab : {top, sub}) {
    // Together with WS_CLIPSIBLINGS on the tab controls, putting them at the bottom of the z-order
    // keeps them from painting over the pages that lie on their display areas.
    SetWindowPos(tab, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
  // Each tab control starts with only its first page shown.
  for (size_t i = 0; i < topPages_.size(); ++i) {
    ShowWindow(topPages_[i], i == 0 ? SW_SHOW : SW_HIDE);
  }
  for (size_t i = 0; i < browserPages_.size(); ++i) {
    ShowWindow(browserPages_[i], i == 0 ? SW_SHOW : SW_HIDE);
  }
}

void Frmsettings::CreateGroupPages() {
  const platform::Dpi dpi = this->dpi();
  HDC dc = GetDC(hwnd());
  // Captions are measured in the same font the controls use at this resolution, so frames fit
  // them; the old font is restored and the DC released at the end.
  HGDIOBJ oldFont = SelectObject(dc, platform::UiFont(dpi));

  // Plan every group of the table on the page its tab names.
  std::vector<std::vector<Planned>> pages(topPages_.size() + browserPages_.size());
  const std::span<const Group> groups = Groups();
  const std::span<const Track> tracks = Tracks();
  for (size_t g = 0; g < groups.size(); ++g) {
    const Group& group = groups[g];
    if (std::string_view(group.tab) == "Custom Item") continue;  // built with its list
    Planned plan;
    plan.group = g;
    plan.place = GroupPlace{group.caption, 0, 0, 1};
    // No break: when several entries match, the last one in kPlaces wins.
    for (const GroupPlace& place : kPlaces) {
      if (std::string_view(place.group) == group.caption) plan.place = place;
    }
    std::vector<std::string> captions;
    for (size_t i = 0; i < tracks.size(); ++i) {
      if (static_cast<size_t>(tracks[i].group) != g) continue;
      plan.tracks.push_back(i);
      captions.push_back(tracks[i].caption);
      for (const OptionsButton& button : kOptionsButtons) {
        if (std::string_view(tracks[i].box) == button.box) plan.optionsButtons = true;
      }
    }
    // A non-empty selectAllBox name means the group has a select-all box, which takes the slot
    // after its last track.
    if (*group.selectAllBox) captions.push_back(kSelectAllCaption);
    const int columns = plan.place.boxColumns;
    // Ceiling division: 5 slots in 2 columns give (5 + 1) / 2 = 3 rows, with slots 0 to 2 in
    // column 0 and slots 3 and 4 in column 1. A group with no slots gets 0 rows and builds no
    // boxes.
    plan.rows = (static_cast<int>(captions.size()) + columns - 1) / columns;
    plan.columnWidths.assign(static_cast<size_t>(columns), 0);
    for (size_t slot = 0; slot < captions.size(); ++slot) {
      // Slots fill a column top to bottom before the next column, so a slot's column is slot /
      // rows.
      int& width = plan.columnWidths[slot / static_cast<size_t>(plan.rows)];
      // The box itself and its gap to the text come before the caption, and
      // a greyed caption is drawn a pixel wider.
      width = std::max(width, TextWidth(dc, captions[slot]) + dpi.Scale(32));
    }
    // Example at 96 DPI: two box columns 150 and 120 wide plus an options button give 24 + 12 + 92
    // + 270 = 398 wide; three rows give 24 + 66 + 8 = 98 high.
    plan.size.cx = 2 * dpi.Scale(kFramePad) + (columns - 1) * dpi.Scale(kGap) +
                   (plan.optionsButtons ? dpi.Scale(8) + dpi.Scale(kOptionsWidth) : 0);
    for (const int width : plan.columnWidths) plan.size.cx += width;
    plan.size.cy =
        dpi.Scale(kFrameTop) + plan.rows * dpi.Scale(kRowHeight) + dpi.Scale(kFrameBottom);
    // A tab or sub-tab name not found yields an index of at least pages.size(), and such a group
    // is not built.
    const size_t page = *group.subTab ? topPages_.size() + IndexOf(BrowserTabs(), group.subTab)
                                      : IndexOf(TopTabs(), group.tab);
    if (page < pages.size()) pages[page].push_back(plan);
  }

  for (size_t p = 0; p < pages.size(); ++p) {
    if (pages[p].empty()) continue;
    HWND page = p < topPages_.size() ? topPages_[p] : browserPages_[p - topPages_.size()];
    // Grid columns as wide as their widest frame, rows as tall as their
    // tallest.
    std::vector<int> widths;
    std::vector<int> heights;
    for (const Planned& plan : pages[p]) {
      const size_t c = static_cast<size_t>(plan.place.column);
      const size_t r = static_cast<size_t>(plan.place.row);
      if (widths.size() <= c) widths.resize(c + 1, 0);
      if (heights.size() <= r) heights.resize(r + 1, 0);
      widths[c] = std::max(widths[c], static_cast<int>(plan.size.cx));
      heights[r] = std::max(heights[r], static_cast<int>(plan.size.cy));
    }
    // The right edge of the last grid column: the margin plus every column width and the gaps
    // between them, e.g. 12 + 398 + 12 + 200 = 622.
    int gridRight = dpi.Scale(kPageMargin);
    for (const int width : widths) gridRight += width + dpi.Scale(kGap);
    gridRight -= dpi.Scale(kGap);

    for (const Planned& plan : pages[p]) {
      int x = dpi.Scale(kPageMargin);
      int y = dpi.Scale(10);
      // A frame's origin adds the widths and heights of the grid columns and rows before its own,
      // each followed by a gap.
      for (int c = 0; c < plan.place.column; ++c)
        x += widths[static_cast<size_t>(c)] + dpi.Scale(kGap);
      for (int r = 0; r < plan.place.row; ++r)
        y += heights[static_cast<size_t>(r)] + dpi.Scale(kGap);
      const Group& group = groups[plan.group];
      // Frames take their grid column's full width, so frames in one column line up, but each
      // keeps its own height.
      HWND frame = platform::CreatePanel(
          page, kFrameBase + static_cast<int>(plan.group), platform::SkinPart::Face, group.caption,
          x, y, widths[static_cast<size_t>(plan.place.column)], plan.size.cy);

      // Slots run down the columns.
      const auto boxAt = [&](size_t slot) {
        // Returns a slot's top-left corner inside the frame and the box width of its column.
        const size_t column = slot / static_cast<size_t>(plan.rows);
        const int row = static_cast<int>(slot % static_cast<size_t>(plan.rows));
        int x = dpi.Scale(kFramePad);
        for (size_t c = 0; c < column; ++c) x += plan.columnWidths[c] + dpi.Scale(kGap);
        return std::make_pair(POINT{x, dpi.Scale(kFrameTop) + row * dpi.Scale(kRowHeight)},
                              plan.columnWidths[column]);
      };
      size_t slot = 0;
      for (const size_t track : plan.tracks) {
        const auto [at, width] = boxAt(slot++);
        // BS_NOTIFY makes the box also report gaining and losing focus; only tracks for which
        // Selection::QuestionFor returns a question get it.
        const bool validated = Selection::QuestionFor(track) != nullptr;
        // Ids are kTrackBoxBase plus the track index, and kSelectAllBase plus the group index
        // below, so a notice can be traced back to its track or group.
        trackBoxes_[track] = platform::CreateControl(
            frame, "BUTTON", tracks[track].caption,
            WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX | (validated ? BS_NOTIFY : 0), at.x, at.y,
            width, dpi.Scale(kBoxHeight), kTrackBoxBase + static_cast<int>(track));
        for (const OptionsButton& button : kOptionsButtons) {
          if (std::string_view(tracks[track].box) != button.box) continue;
          // Placed 8 right of the box's column width, one pixel higher and two taller than the
          // box, so that the button is centred on it.
          platform::CreateControl(
              frame, "BUTTON", button.caption, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON,
              at.x + width + dpi.Scale(8), at.y - dpi.Scale(1), dpi.Scale(kOptionsWidth),
              dpi.Scale(kBoxHeight + 2), Id(button.button));
        }
      }
      if (*group.selectAllBox) {
        // slot now points past the last track: the extra slot counted when the rows were planned.
        const auto [at, width] = boxAt(slot);
        selectAllBoxes_[plan.group] = platform::CreateControl(
            frame, "BUTTON", kSelectAllCaption, WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, at.x,
            at.y, width, dpi.Scale(kBoxHeight), kSelectAllBase + static_cast<int>(plan.group));
      }
    }

    // The picture stands at the page's top right corner, where the frames
    // leave room enough for one.
    if (!args_.picture) continue;
    const SIZE pageSize = ClientSize(page);
    // The width left right of the grid, less the page margin.
    const int room = pageSize.cx - gridRight - dpi.Scale(kPageMargin);
    // The side of the square picture is the smallest of: room less two gaps, 160, and the page
    // height less 40. For example, a page 700 wide with gridRight 420 gives room 268 and a side of
    // 160 when the page is at least 200 high.
    const int side = std::min({room - 2 * dpi.Scale(kGap), dpi.Scale(160),
                               static_cast<int>(pageSize.cy) - dpi.Scale(40)});
    // Below 64 the picture is left out on this page.
    if (side < dpi.Scale(64)) continue;
    // The right edge stands a margin and a gap in from the page's right side, 24 from the top; the
    // id is kPictureBase plus the page's index in the combined list.
    platform::CreatePicture(page, kPictureBase + static_cast<int>(p), args_.picture, false,
                            pageSize.cx - dpi.Scale(kPageMargin) - dpi.Scale(kGap) - side,
                            dpi.Scale(24), side, side);
  }

  SelectObject(dc, oldFont);
  ReleaseDC(hwnd(), dc);
}

void Frmsettings::CreateApplicationsPage(HWND page) {
  const platform::Dpi dpi = this->dpi();
  const SIZE size = ClientSize(page);
  // The plug-in list fills the page inside its margin; LVS_EX_CHECKBOXES below gives each row a
  // check box.
  HWND list = platform::CreateControl(
      page, WC_LISTVIEWA, "",
      WS_VISIBLE | WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS,
      dpi.Scale(kPageMargin), dpi.Scale(kPageMargin), size.cx - 2 * dpi.Scale(kPageMargin),
      size.cy - 2 * dpi.Scale(kPageMargin), Id(Ctl::ListView1));
  SendMessageA(list, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
  struct Column {
    const char* caption;
    int width;
  };
  const int nameWidth = dpi.Scale(170);
  const int versionWidth = dpi.Scale(80);
  // Description takes what the list's width leaves after Name, Version and 24 more.
  const Column columns[] = {{"Applications Name", nameWidth},
                            {"Version", versionWidth},
                            {"Description", size.cx - 2 * dpi.Scale(kPageMargin) - nameWidth -
                                                versionWidth - dpi.Scale(24)}};
  for (int i = 0; i < 3; ++i) {
    LVCOLUMNA column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH;
    column.pszText = const_cast<char*>(columns[i].caption);
    column.cx = columns[i].width;
    SendMessageA(list, LVM_INSERTCOLUMNA, i, reinterpret_cast<LPARAM>(&column));
  }
}

void Frmsettings::CreateCustomItemPage(HWND page) {
  const platform::Dpi dpi = this->dpi();
  const SIZE size = ClientSize(page);
  // Add, Remove and Clear sit on a bottom row of the page; the frame runs from 10 below the top to
  // 10 above that row.
  const int buttonTop = size.cy - dpi.Scale(10) - dpi.Scale(kButtonHeight);
  const int frameWidth = size.cx - 2 * dpi.Scale(kPageMargin);
  const int frameTop = dpi.Scale(10);
  const int frameHeight = buttonTop - frameTop - dpi.Scale(10);
  // The last group whose tab is "Custom Item" is used, and group 0 when there is none.
  size_t group = 0;
  for (size_t g = 0; g < Groups().size(); ++g) {
    if (std::string_view(Groups()[g].tab) == "Custom Item") group = g;
  }
  HWND frame = platform::CreatePanel(page, kFrameBase + static_cast<int>(group),
                                     platform::SkinPart::Face, Groups()[group].caption,
                                     dpi.Scale(kPageMargin), frameTop, frameWidth, frameHeight);
  // Tracks of that group get their boxes in the frame's first row, with ids from kTrackBoxBase as
  // on the other pages; CreateGroupPages skipped this group, so these are its only boxes.
  for (size_t i = 0; i < Tracks().size(); ++i) {
    if (static_cast<size_t>(Tracks()[i].group) != group) continue;
    trackBoxes_[i] = platform::CreateControl(
        frame, "BUTTON", Tracks()[i].caption, WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX,
        dpi.Rect(kFramePad, kFrameTop + 2, 240, kBoxHeight), kTrackBoxBase + static_cast<int>(i));
  }
  // The list starts one row and 8 more below the frame's caption line, and runs to kFramePad above
  // the frame's bottom.
  const int listTop = dpi.Scale(kFrameTop + kRowHeight + 8);
  const int listWidth = frameWidth - 2 * dpi.Scale(kFramePad);
  HWND list = platform::CreateControl(
      frame, WC_LISTVIEWA, "",
      WS_VISIBLE | WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS,
      dpi.Scale(kFramePad), listTop, listWidth, frameHeight - listTop - dpi.Scale(kFramePad),
      Id(Ctl::ListView2));
  // Unlike the plug-in list, this list has no check boxes; its rows are only selected.
  SendMessageA(list, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_FULLROWSELECT);
  struct Column {
    const char* caption;
    int width;
  };
  const int typeWidth = dpi.Scale(60);
  const int sizeWidth = dpi.Scale(80);
  const int modifiedWidth = dpi.Scale(150);
  // Name takes what the list's width leaves after the other three columns and 24 more.
  const Column columns[] = {
      {"Name", listWidth - typeWidth - sizeWidth - modifiedWidth - dpi.Scale(24)},
      {"Type", typeWidth},
      {"Size", sizeWidth},
      {"Modified", modifiedWidth}};
  for (int i = 0; i < 4; ++i) {
    LVCOLUMNA column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH;
    column.pszText = const_cast<char*>(columns[i].caption);
    column.cx = columns[i].width;
    SendMessageA(list, LVM_INSERTCOLUMNA, i, reinterpret_cast<LPARAM>(&column));
  }

  struct Button {
    Ctl id;
    const char* caption;
  };
  const Button buttons[] = {
      {Ctl::Command101, "Add"}, {Ctl::Command102, "Remove"}, {Ctl::Command2, "Clear"}};
  // The three buttons are right-aligned: the first starts at the page width less the margin, three
  // button widths and two 8-pixel gaps, and each next one starts a button width and a gap further
  // right.
  int x = size.cx - dpi.Scale(kPageMargin) - 3 * dpi.Scale(kButtonWidth) - 2 * dpi.Scale(8);
  for (const Button& button : buttons) {
    platform::CreateControl(page, "BUTTON", button.caption, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON,
                            x, buttonTop, dpi.Scale(kButtonWidth), dpi.Scale(kButtonHeight),
                            Id(button.id));
    x += dpi.Scale(kButtonWidth) + dpi.Scale(8);
  }
}

}  // namespace catalogue
