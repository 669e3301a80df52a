// Every window laid out at 96, 144 and 192 DPI: made in this process at a
// forced resolution (platform::ScopedDpiForTests), then read back from the
// real window rectangles. At each resolution no control may stand outside
// its parent's client area, no two visible siblings may overlap, every text
// must fit its control in the control's own font, that font must be made for
// the resolution, and no control may come out smaller than its 96-DPI self
// scaled (a length someone forgot to scale).
#include <gtest/gtest.h>

// clang-format off
#include "platform/win.h"
#include <commctrl.h>
// clang-format on

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "catalogue/frmsettings.h"
#include "catalogue/settings_state.h"
#include "keeplists/frmcookie.h"
#include "keeplists/frmurl.h"
#include "mainwindow/frmabout.h"
#include "mainwindow/frmmaincode.h"
#include "mainwindow/frmsplash.h"
#include "notify/frmnotification.h"
#include "notify/notification_system.h"
#include "options/frmoption.h"
#include "platform/dpi.h"
#include "platform/skin.h"
#include "platform/window.h"
#include "search/extention_handller.h"
#include "search/frmextentions.h"
#include "search/frmlocate.h"
#include "support/scratch.h"

namespace mainwindow_tests {
namespace {

using platform::Dpi;

std::string ClassOf(HWND window) {
  char name[64] = {};
  GetClassNameA(window, name, sizeof(name));
  return name;
}

// Compared without case because window class names are matched that way, for example "Static"
// against "STATIC".
bool IsClass(HWND window, const char* name) {
  return lstrcmpiA(ClassOf(window).c_str(), name) == 0;
}

// Class, control id and text together name a control in fault messages.
std::string Describe(HWND window) {
  return ClassOf(window) + " #" + std::to_string(GetDlgCtrlID(window)) + " \"" +
         platform::GetText(window) + "\"";
}

// The child's rectangle in its parent's client coordinates.
RECT RectInParent(HWND child) {
  RECT rect{};
  GetWindowRect(child, &rect);
  MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

// Edges are inclusive, so a control that ends exactly at its parent's right or bottom edge still
// counts as inside.
bool Inside(const RECT& inner, const RECT& outer) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

// IntersectRect treats right and bottom as exclusive, so (0,0)-(10,10) and (10,0)-(20,10) touch
// but do not overlap.
bool Overlap(const RECT& a, const RECT& b) {
  RECT common{};
  return IntersectRect(&common, &a, &b) != FALSE;
}

std::string Text(const RECT& rect) {
  return "(" + std::to_string(rect.left) + "," + std::to_string(rect.top) + ")-(" +
         std::to_string(rect.right) + "," + std::to_string(rect.bottom) + ")";
}

// Reads only the control's own WS_VISIBLE bit. A control meant to show on a panel that is hidden
// right now is still checked.
bool OwnVisible(HWND window) {
  return (GetWindowLongPtrA(window, GWL_STYLE) & WS_VISIBLE) != 0;
}

// The containers a window is built of: its own client area and its panels.
// Other controls' children (a list view's header, a combo box's edit) are
// theirs to place.
bool IsContainer(HWND window) {
  return IsClass(window, "MurvanePanel");
}

// Direct children only, in Z order.
std::vector<HWND> Children(HWND window) {
  std::vector<HWND> children;
  for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    children.push_back(child);
  }
  return children;
}

// The size `text` needs in `window`'s own font: one line, or wrapped at
// `wrapWidth` when it is above 0.
SIZE TextExtent(HWND window, const std::string& text, UINT format, int wrapWidth = 0) {
  // DT_CALCRECT only measures, in the font the control was given. A wrapWidth of 0 measures one
  // line.
  HDC dc = GetDC(window);
  const HGDIOBJ old =
      SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(window, WM_GETFONT, 0, 0)));
  RECT rect{0, 0, wrapWidth, 0};
  DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &rect,
            format | DT_CALCRECT | (wrapWidth > 0 ? DT_WORDBREAK : DT_SINGLELINE));
  SelectObject(dc, old);
  ReleaseDC(window, dc);
  return SIZE{rect.right - rect.left, rect.bottom - rect.top};
}

// Takes the magnitude of lfHeight, so negative (character) and positive (cell) heights compare as
// sizes. Returns 0 for no font.
int FontHeight(HFONT font) {
  LOGFONTA description{};
  if (!font || !GetObjectA(font, sizeof(description), &description)) return 0;
  return std::abs(description.lfHeight);
}

// Walks a window's tree and gathers every fault as text, without stopping at the first, so one run
// lists them all.
class LayoutCheck {
 public:
  explicit LayoutCheck(Dpi dpi) : dpi_(dpi) {}

  // The top-level window is checked as a container of its own.
  void Window(HWND top) { Container(top); }

  const std::vector<std::string>& faults() const { return faults_; }

 private:
  void Fault(HWND window, const std::string& what) {
    faults_.push_back(Describe(window) + ": " + what);
  }

  // Checks each child against the client area and by its own class, and recurses into panels. Then
  // every pair of siblings is compared once (i < j): n children give n(n-1)/2 pairs.
  void Container(HWND container) {
    RECT client{};
    GetClientRect(container, &client);
    const std::vector<HWND> children = Children(container);
    for (HWND child : children) {
      const RECT rect = RectInParent(child);
      if (!Inside(rect, client)) {
        Fault(child, Text(rect) + " outside its parent's client area " + Text(client) + " in " +
                         Describe(container));
      }
      Control(child);
      if (IsContainer(child)) Container(child);
    }
    for (size_t i = 0; i < children.size(); ++i) {
      for (size_t j = i + 1; j < children.size(); ++j) Siblings(children[i], children[j]);
    }
  }

  // Overlap is allowed only where one sibling is a tab control and the other lies wholly in its
  // display area. The loop tries both orders and stops at the first tab control.
  void Siblings(HWND a, HWND b) {
    if (!OwnVisible(a) || !OwnVisible(b)) return;
    const RECT ra = RectInParent(a);
    const RECT rb = RectInParent(b);
    if (!Overlap(ra, rb)) return;
    // A tab control's pages stand on it, inside its display area.
    for (const auto& [tab, page, pageRect] : {std::tuple{a, b, rb}, std::tuple{b, a, ra}}) {
      if (!IsClass(tab, WC_TABCONTROLA)) continue;
      RECT display = RectInParent(tab);
      // With FALSE, TCM_ADJUSTRECT shrinks the tab control's rectangle to its display area, below
      // the tabs.
      SendMessageA(tab, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&display));
      if (!Inside(pageRect, display)) {
        Fault(page, Text(pageRect) + " covers the tabs of " + Describe(tab) + ", display area " +
                        Text(display));
      }
      return;
    }
    Fault(a, Text(ra) + " overlaps " + Describe(b) + " " + Text(rb));
  }

  // Every control with a font must use one at least as high as the UI font for this DPI. Then its
  // text is checked in the way its class needs.
  void Control(HWND control) {
    const std::string text = platform::GetText(control);
    const LONG_PTR style = GetWindowLongPtrA(control, GWL_STYLE);
    RECT client{};
    GetClientRect(control, &client);
    const auto font = reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0));
    // A control with no font set (null) is not checked for size.
    if (font && FontHeight(font) < FontHeight(platform::UiFont(dpi_))) {
      Fault(control, "font " + std::to_string(FontHeight(font)) + " px high, smaller than " +
                         std::to_string(FontHeight(platform::UiFont(dpi_))) + " px at " +
                         std::to_string(dpi_.value()) + " DPI");
    }
    if (IsClass(control, "Static")) {
      StaticText(control, text, style, client);
    } else if (IsClass(control, "Button")) {
      ButtonText(control, text, style, client);
    } else if (IsClass(control, "MurvanePanel") && !text.empty()) {
      // The caption, in bold, from a margin on the frame line.
      HDC dc = GetDC(control);
      const HGDIOBJ old = SelectObject(dc, platform::UiFontBold(dpi_));
      SIZE size{};
      const std::string padded = " " + text + " ";
      GetTextExtentPoint32A(dc, padded.c_str(), static_cast<int>(padded.size()), &size);
      SelectObject(dc, old);
      ReleaseDC(control, dc);
      // The bold caption, padded with a space on each side, must fit after a scaled 8 px margin
      // within the panel's width.
      if (dpi_.Scale(8) + size.cx > client.right) {
        Fault(control, "caption needs " + std::to_string(dpi_.Scale(8) + size.cx) + " px of " +
                           std::to_string(client.right));
      }
    } else if (IsClass(control, WC_TABCONTROLA)) {
      Tabs(control, client);
    } else if (IsClass(control, WC_LISTVIEWA)) {
      Columns(control, client);
    }
  }

  // Only plain left, center or right text is checked. Texts with an ellipsis style are skipped.
  void StaticText(HWND control, const std::string& text, LONG_PTR style, const RECT& client) {
    const LONG_PTR type = style & SS_TYPEMASK;
    if (text.empty() || (type != SS_LEFT && type != SS_CENTER && type != SS_RIGHT)) return;
    if (style & (SS_ENDELLIPSIS | SS_PATHELLIPSIS | SS_WORDELLIPSIS)) return;  // cut on purpose
    const UINT format = DT_EXPANDTABS | ((style & SS_NOPREFIX) ? DT_NOPREFIX : 0);
    // Measured wrapped at the control's width, so a width fault means a single word is too wide,
    // and a height fault means the wrapped lines are too tall.
    const SIZE needed = TextExtent(control, text, format, client.right);
    if (needed.cx > client.right || needed.cy > client.bottom) {
      Fault(control, "text needs " + std::to_string(needed.cx) + "x" + std::to_string(needed.cy) +
                         " px of " + std::to_string(client.right) + "x" +
                         std::to_string(client.bottom));
    }
  }

  // The text must fit in the control's width less its chrome. Push buttons lose a scaled 4 px on
  // each side; check boxes and radio buttons lose a scaled 20 px for the box.
  void ButtonText(HWND control, const std::string& text, LONG_PTR style, const RECT& client) {
    if (text.empty()) return;
    const LONG_PTR type = style & BS_TYPEMASK;
    int room = client.right;
    if (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON) {
      room -= 2 * dpi_.Scale(4);  // the button's edges and focus rectangle
    } else if (type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_3STATE ||
               type == BS_AUTO3STATE || type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON) {
      room -= dpi_.Scale(20);  // the box and its gap to the caption
    } else {
      // Other button types, such as group boxes, are not measured.
      return;
    }
    const SIZE needed = TextExtent(control, text, 0);
    if (needed.cx > room || needed.cy > client.bottom) {
      Fault(control, "caption needs " + std::to_string(needed.cx) + "x" +
                         std::to_string(needed.cy) + " px of " + std::to_string(room) + "x" +
                         std::to_string(client.bottom));
    }
  }

  // Each tab must lie inside the tab control, and its caption plus a scaled 6 px must fit the
  // tab's rectangle.
  void Tabs(HWND tab, const RECT& client) {
    const int count = static_cast<int>(SendMessageA(tab, TCM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
      char caption[128] = {};
      TCITEMA item{};
      item.mask = TCIF_TEXT;
      item.pszText = caption;
      item.cchTextMax = sizeof(caption);
      SendMessageA(tab, TCM_GETITEMA, i, reinterpret_cast<LPARAM>(&item));
      RECT rect{};
      SendMessageA(tab, TCM_GETITEMRECT, i, reinterpret_cast<LPARAM>(&rect));
      const SIZE needed = TextExtent(tab, caption, 0);
      if (!Inside(rect, client) || needed.cx + dpi_.Scale(6) > rect.right - rect.left ||
          needed.cy > rect.bottom - rect.top) {
        Fault(tab, std::string("tab \"") + caption + "\" " + Text(rect) + " needs " +
                       std::to_string(needed.cx) + "x" + std::to_string(needed.cy) + " px");
      }
    }
  }

  // Every column must be at least a scaled 40 px wide, and together the columns must not exceed
  // the list's client width.
  void Columns(HWND list, const RECT& client) {
    const HWND header = reinterpret_cast<HWND>(SendMessageA(list, LVM_GETHEADER, 0, 0));
    // A list with no header counts as having no columns.
    const int count = header ? static_cast<int>(SendMessageA(header, HDM_GETITEMCOUNT, 0, 0)) : 0;
    int total = 0;
    for (int i = 0; i < count; ++i) {
      const int width = static_cast<int>(SendMessageA(list, LVM_GETCOLUMNWIDTH, i, 0));
      if (width < dpi_.Scale(40)) {
        Fault(list, "column " + std::to_string(i) + " is " + std::to_string(width) + " px wide");
      }
      total += width;
    }
    if (total > client.right) {
      Fault(list,
            "columns need " + std::to_string(total) + " px of " + std::to_string(client.right));
    }
  }

  Dpi dpi_;
  std::vector<std::string> faults_;
};

// Every window and control, depth first, as the window made them.
struct Piece {
  std::string name;
  SIZE size;
};
// Top-level windows give their client size and children their window size. Like LayoutCheck, it
// descends only into the top level and into panels.
void CollectPieces(HWND window, std::vector<Piece>* pieces) {
  const bool topLevel = (GetWindowLongPtrA(window, GWL_STYLE) & WS_CHILD) == 0;
  RECT rect{};
  if (topLevel) {
    GetClientRect(window, &rect);
  } else {
    GetWindowRect(window, &rect);
  }
  pieces->push_back({Describe(window), {rect.right - rect.left, rect.bottom - rect.top}});
  if (!topLevel && !IsContainer(window)) return;
  for (HWND child : Children(window)) CollectPieces(child, pieces);
}

// What one row opens: the window object, kept alive, and its handle.
struct Opened {
  // A void shared_ptr keeps any window type alive, and it still destroys the object as its real
  // type.
  std::shared_ptr<void> object;
  // Null when Load failed; the test asserts it is set.
  HWND window = nullptr;
};

// State the windows point into. In the test it is declared before the Opened, so it outlives the
// window.
struct Place {
  testing_support::ScratchFolder folder;
  catalogue::SettingsState state;
  platform::Skin skin;
};

template <typename Window>
Opened Keep(std::shared_ptr<Window> window, bool loaded) {
  Opened opened;
  opened.window = loaded ? window->hwnd() : nullptr;
  opened.object = std::move(window);
  return opened;
}

// A picture callback that draws nothing, for the windows that require one.
const platform::PictureDraw kPicture = [](HDC, const RECT&, HWND) {};

struct WindowCase {
  const char* name;
  std::function<Opened(Place&)> open;
};

// Each row builds one window inside the given Place and returns it kept alive together with its
// handle.
const WindowCase kWindows[] = {
    {"start window",
     [](Place& place) {
       auto window = std::make_shared<mainwindow::Frmsplash>(
           mainwindow::Program{place.folder.path(), ""}, mainwindow::Frmsplash::Hooks{});
       const bool loaded = window->Load();
       return Keep(window, loaded);
     }},
    {"main window",
     [](Place& place) {
       auto window =
           std::make_shared<mainwindow::FrmMainCode>(mainwindow::Program{place.folder.path(), ""});
       const bool loaded = window->Load();
       return Keep(window, loaded);
     }},
    {"About",
     [](Place& place) {
       auto window = std::make_shared<mainwindow::Frmabout>(
           mainwindow::Program{place.folder.path(), ""}, place.skin, nullptr);
       const bool loaded = window->Load(nullptr);
       return Keep(window, loaded);
     }},
    {"cleaning settings",
     [](Place& place) {
       catalogue::FrmsettingsArgs args;
       args.programFolder = place.folder.path();
       args.state = &place.state;
       args.picture = kPicture;
       auto window = std::make_shared<catalogue::Frmsettings>(args);
       const bool loaded = window->Load(nullptr);
       return Keep(window, loaded);
     }},
    {"options",
     [](Place& place) {
       options::FrmoptionArgs args;
       args.programFolder = place.folder.path();
       args.picture = kPicture;
       auto window = std::make_shared<options::Frmoption>(args);
       const bool loaded = window->Load(nullptr);
       return Keep(window, loaded);
     }},
    {"Search and Erase",
     [](Place& place) {
       // The default extension list is written first so the window has its list to show.
       ExtentionHandller::WriteDefaultExtensions(place.folder.path());
       search::LocateArgs args;
       args.programFolder = place.folder.path();
       auto window = std::make_shared<search::FrmLocate>(args);
       const bool loaded = window->Load(nullptr);
       return Keep(window, loaded);
     }},
    {"extension list",
     [](Place& place) {
       ExtentionHandller::WriteDefaultExtensions(place.folder.path());
       search::ExtentionsArgs args;
       args.programFolder = place.folder.path();
       auto window = std::make_shared<search::FrmExtentions>(args);
       const bool loaded = window->Load(nullptr);
       return Keep(window, loaded);
     }},
    {"cookie keep list",
     [](Place& place) {
       auto window = std::make_shared<keeplists::Frmcookie>(
           keeplists::KeepListWindowArgs{place.folder.path(), nullptr, nullptr});
       const bool loaded = window->Load();
       return Keep(window, loaded);
     }},
    {"address keep list",
     [](Place& place) {
       auto window = std::make_shared<keeplists::Frmurl>(
           keeplists::KeepListWindowArgs{place.folder.path(), nullptr, nullptr});
       const bool loaded = window->Load();
       return Keep(window, loaded);
     }},
    {"popup",
     [](Place&) {
       auto window =
           std::make_shared<notify::frmNotification>(notify::frmNotification::Events{}, nullptr);
       // A popup that fails to load returns a null handle, which the test reports.
       if (!window->Load()) return Keep(window, false);
       notify::cNotificationRequest request;
       request.Title = "Murvane";
       request.Description = "Murvane Clean is done! Cleaned Registry Keys: 12, Released: 3.4 MB";
       window->ShowNotification(request);
       // Up to its full height, where the texts must fit.
       for (int tick = 0; tick < 10000 && window->hwnd() &&
                          window->motion().phase() == notify::PopupMotion::Phase::SlidingUp;
            ++tick) {
         SendMessageA(window->hwnd(), WM_TIMER, notify::frmNotification::kTmrPopupController, 0);
       }
       return Keep(window, true);
     }},
};

class DpiLayoutTest : public ::testing::Test {
 protected:
  DpiLayoutTest() {
    // The static initializer runs InitCommonControlsEx once per process, however many times the
    // fixture is built.
    static const bool controlsReady = [] {
      INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
      return InitCommonControlsEx(&controls) != FALSE;
    }();
    (void)controlsReady;
  }

 private:
  // Keeps the popup silent while the test runs.
  mNotificationSystem::ScopedSoundPlayer quiet_{[](const std::string&) {}};
};

TEST_F(DpiLayoutTest, EveryWindowFitsItsControlsAndTextsAt96144And192Dpi) {
  for (const WindowCase& row : kWindows) {
    std::vector<Piece> designed;
    // The design resolution must come first in this list, so that `designed` holds its pieces
    // before the other resolutions are compared with it.
    for (const int value : {96, 144, 192}) {
      SCOPED_TRACE(std::string(row.name) + " at " + std::to_string(value) + " DPI");
      // Forces this DPI on every window made during this iteration only.
      const platform::ScopedDpiForTests forced(value);
      const Dpi dpi(value);
      // A fresh folder, state and skin for every window at every resolution.
      Place place;
      const Opened opened = row.open(place);
      ASSERT_NE(opened.window, nullptr);
      EXPECT_EQ(platform::DpiOf(opened.window), dpi);

      LayoutCheck check(dpi);
      check.Window(opened.window);
      std::string faults;
      for (const std::string& fault : check.faults()) faults += "\n  " + fault;
      EXPECT_TRUE(check.faults().empty()) << check.faults().size() << " faults:" << faults;

      std::vector<Piece> pieces;
      CollectPieces(opened.window, &pieces);
      if (value == Dpi::kDesign) {
        designed = pieces;
        continue;
      }
      // The same controls in the same depth-first order, so each index i is the same control at
      // every DPI.
      ASSERT_EQ(pieces.size(), designed.size()) << "the same controls at every resolution";
      for (size_t i = 0; i < pieces.size(); ++i) {
        // A combo box is as high as the system makes it for its font.
        if (pieces[i].name.starts_with("ComboBox")) continue;
        // Rounding, and text that does not grow exactly in step with its
        // font, allow a little; a length left unscaled is a third short.
        const auto least = [&](LONG designedLength) {
          // The scaled length less 6%, but at least 2 px. If Scale(100) gives 150, the least
          // allowed is 150 - 9 = 141, so an unscaled 100 fails.
          return dpi.Scale(designedLength) - std::max(2, dpi.Scale(designedLength) * 6 / 100);
        };
        EXPECT_GE(pieces[i].size.cx, least(designed[i].size.cx))
            << pieces[i].name << " is narrower than its design scaled";
        EXPECT_GE(pieces[i].size.cy, least(designed[i].size.cy))
            << pieces[i].name << " is lower than its design scaled";
      }
    }
  }
}

}  // namespace
}  // namespace mainwindow_tests
