/*
 * Binds each Window object to its native window and supplies the layout helpers the program's
 * windows share. Create registers a class name once per process and passes the object through
 * CreateWindowExA. Procedure stores that pointer in the window's user data at WM_NCCREATE and
 * routes every later message to OnMessage until WM_NCDESTROY unlinks it and calls OnDestroyed.
 * Fonts come from a process-wide cache keyed by resolution, height and weight. CreateOver turns a
 * 96-DPI design into a position and outer size before calling Create.
 */
#include "platform/window.h"

#include <algorithm>
#include <map>
#include <set>
#include <tuple>
#include <vector>

namespace platform {

// Because the user data is cleared first, Procedure sends WM_DESTROY and WM_NCDESTROY straight to
// DefWindowProcA, so OnDestroyed never runs when the destructor closes the window.
Window::~Window() {
  if (hwnd_) {
    // The object goes first: detach it so late messages see no object.
    SetWindowLongPtrA(hwnd_, GWLP_USERDATA, 0);
    DestroyWindow(hwnd_);
  }
}

bool Window::Create(const CreateArgs& args) {
  // A name is added only after RegisterClassExA succeeds, so a failed registration is tried again
  // on the next Create. The first successful call fixes the icon and background for every later
  // window of that class name.
  static std::set<std::string> registered;
  if (!registered.count(args.className)) {
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.style = CS_DBLCLKS;
    windowClass.lpfnWndProc = &Window::Procedure;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.hIcon = args.icon ? args.icon : LoadIconA(GetModuleHandleA(nullptr), "APPICON");
    // The caption's and the taskbar's small icon from the size the icon file
    // holds for the system's resolution, not the large one shrunk.
    if (!args.icon) {
      windowClass.hIconSm = static_cast<HICON>(
          LoadImageA(GetModuleHandleA(nullptr), "APPICON", IMAGE_ICON,
                     GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), LR_SHARED));
    }
    windowClass.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    // A system colour index plus one is how a class background names a system colour instead of a
    // brush handle.
    windowClass.hbrBackground =
        args.background ? args.background : reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = args.className;
    if (!RegisterClassExA(&windowClass)) return false;
    registered.insert(args.className);
  }
  // The returned handle is not kept here. Success is read from hwnd_, which Procedure sets at
  // WM_NCCREATE and clears at WM_NCDESTROY.
  CreateWindowExA(args.exStyle, args.className, args.caption.c_str(), args.style, args.x, args.y,
                  args.width, args.height, args.parent, args.menu, GetModuleHandleA(nullptr), this);
  return hwnd_ != nullptr;
}

LRESULT Window::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return Default(message, wParam, lParam);
}

LRESULT Window::Default(UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(hwnd_, message, wParam, lParam);
}

LRESULT CALLBACK Window::Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Window* self = nullptr;
  // WM_NCCREATE is the first message that carries lpCreateParams. Any message before it finds null
  // user data and gets DefWindowProcA below.
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTA*>(lParam);
    self = static_cast<Window*>(create->lpCreateParams);
    self->hwnd_ = hwnd;
    self->dpi_ = DpiOf(hwnd);
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  } else {
    self = reinterpret_cast<Window*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
  }
  if (!self) return DefWindowProcA(hwnd, message, wParam, lParam);

  LRESULT result = 0;
  try {
    result = self->OnMessage(message, wParam, lParam);
  } catch (...) {
    result = DefWindowProcA(hwnd, message, wParam, lParam);
  }
  // The handler has already seen WM_NCDESTROY, so hwnd_ is nulled before OnDestroyed runs and
  // IsCreated is false there. An exception from OnDestroyed is dropped, since none may leave the
  // procedure.
  if (message == WM_NCDESTROY) {
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
    self->hwnd_ = nullptr;
    try {
      self->OnDestroyed();
    } catch (...) {
    }
  }
  return result;
}

namespace {

// The message-box font at a resolution: `height` as LOGFONT's lfHeight when
// not 0, else at the system's size for that resolution.
HFONT MakeFont(Dpi dpi, int height, bool bold) {
  // Entries are never removed, so each handle lives until the program ends. A height of 0 (system
  // size) is a separate key from any explicit height.
  static std::map<std::tuple<int, int, bool>, HFONT> fonts;
  const auto key = std::make_tuple(dpi.value(), height, bold);
  if (auto found = fonts.find(key); found != fonts.end()) return found->second;
  NONCLIENTMETRICSA metrics{};
  metrics.cbSize = sizeof(metrics);
  SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
  LOGFONTA font = metrics.lfMessageFont;
  // The system gives its font at its own resolution.
  font.lfHeight = height != 0 ? height : dpi.FromSystem(font.lfHeight);
  // This covers a system font that reports height 0: it falls back to 9 points at this resolution.
  if (font.lfHeight == 0) font.lfHeight = dpi.FontHeight(9);
  if (bold) font.lfWeight = FW_BOLD;
  HFONT handle = CreateFontIndirectA(&font);
  // The stock font is cached under the key as well, so a failed creation is not tried again.
  if (!handle) handle = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  fonts[key] = handle;
  return handle;
}

}  // namespace

HFONT UiFontSized(Dpi dpi, int pointSize, bool bold) {
  // A pointSize of 0 or less becomes height 0 and shares the UiFont or UiFontBold cache entry.
  return MakeFont(dpi, pointSize > 0 ? dpi.FontHeight(pointSize) : 0, bold);
}

HFONT UiFont(Dpi dpi) {
  return MakeFont(dpi, 0, false);
}

HFONT UiFontBold(Dpi dpi) {
  return MakeFont(dpi, 0, true);
}

HFONT UiFontPixels(int pixels, bool bold) {
  // The resolution does not matter for a size in pixels.
  return MakeFont(Dpi(), -std::max(pixels, 1), bold);
}

HWND CreateControl(HWND parent, const char* className, const std::string& text, DWORD style, int x,
                   int y, int width, int height, int id, DWORD exStyle) {
  // WS_CHILD is always added, and the id travels in the HMENU slot, as child controls take it.
  HWND control = CreateWindowExA(exStyle, className, text.c_str(), style | WS_CHILD, x, y, width,
                                 height, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                 GetModuleHandleA(nullptr), nullptr);
  if (control) {
    SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(UiFont(DpiOf(parent))), FALSE);
  }
  return control;
}

HWND CreateControl(HWND parent, const char* className, const std::string& text, DWORD style,
                   const RECT& at, int id, DWORD exStyle) {
  return CreateControl(parent, className, text, style, at.left, at.top, at.right - at.left,
                       at.bottom - at.top, id, exStyle);
}

bool Window::CreateOver(CreateArgs args, int designWidth, int designHeight) {
  const HWND owner = args.parent;
  const Dpi ownerDpi = DpiOf(owner);
  const SIZE outer = OuterSize(ownerDpi.Scale(designWidth), ownerDpi.Scale(designHeight),
                               args.style, args.exStyle, args.menu != nullptr);
  const RECT work = WorkArea();
  RECT area = work;
  // When the owner is hidden or minimised, the window is centred on the work area instead.
  if (owner && IsWindowVisible(owner) && !IsIconic(owner)) GetWindowRect(owner, &area);
  POINT corner = CenteredIn(area, outer);
  // Over a small owner near an edge the window would hang off the screen;
  // its caption must stay where the mouse can reach it.
  if (corner.x + outer.cx > work.right) corner.x = work.right - outer.cx;
  if (corner.y + outer.cy > work.bottom) corner.y = work.bottom - outer.cy;
  if (corner.x < work.left) corner.x = work.left;
  if (corner.y < work.top) corner.y = work.top;
  args.x = corner.x;
  args.y = corner.y;
  args.width = outer.cx;
  args.height = outer.cy;
  return Create(args);
}

HWND FindDescendant(HWND window, int id) {
  if (!window) return nullptr;
  struct Search {
    int id;
    HWND found;
  } search{id, nullptr};
  // EnumChildWindows also visits grandchildren. Returning FALSE stops the walk at the first match
  // in enumeration order.
  EnumChildWindows(
      window,
      [](HWND child, LPARAM data) -> BOOL {
        auto* s = reinterpret_cast<Search*>(data);
        if (GetDlgCtrlID(child) != s->id) return TRUE;
        s->found = child;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

RECT WorkArea() {
  RECT area{};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
  return area;
}

POINT CenteredIn(const RECT& area, SIZE size) {
  // For an area from 100 to 1100 and a width of 400, x = 100 + (1000 - 400) / 2 = 400. A window
  // wider than the area gets a corner left of the area.
  return POINT{area.left + ((area.right - area.left) - size.cx) / 2,
               area.top + ((area.bottom - area.top) - size.cy) / 2};
}

SIZE OuterSize(int clientWidth, int clientHeight, DWORD style, DWORD exStyle, bool menu) {
  RECT rect{0, 0, clientWidth, clientHeight};
  AdjustWindowRectEx(&rect, style, menu ? TRUE : FALSE, exStyle);
  return SIZE{rect.right - rect.left, rect.bottom - rect.top};
}

std::string GetText(HWND window) {
  const int length = GetWindowTextLengthA(window);
  // The extra char holds the terminating NUL. The zero-filled buffer keeps the string terminated
  // even when GetWindowTextA copies less than the length reported.
  std::vector<char> buffer(static_cast<size_t>(length) + 1, '\0');
  GetWindowTextA(window, buffer.data(), length + 1);
  return std::string(buffer.data());
}

}  // namespace platform
