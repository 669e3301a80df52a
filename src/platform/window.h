// A thin base for the program's windows. The object is bound to its window
// once, at WM_NCCREATE, and every message goes to OnMessage. No exception
// leaves a window procedure: a handler that throws is treated as having done
// nothing and the message gets its default handling.
#pragma once

#include <string>

#include "platform/dpi.h"
#include "platform/win.h"

namespace platform {

class Window {
 public:
  Window() = default;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;
  virtual ~Window();

  HWND hwnd() const { return hwnd_; }
  bool IsCreated() const { return hwnd_ != nullptr; }
  // The resolution the window lays itself out at, taken once when it is made.
  Dpi dpi() const { return dpi_; }

 protected:
  struct CreateArgs {
    const char* className = nullptr;
    std::string caption;
    DWORD style = WS_OVERLAPPEDWINDOW;
    DWORD exStyle = 0;
    int x = CW_USEDEFAULT, y = CW_USEDEFAULT;
    int width = CW_USEDEFAULT, height = CW_USEDEFAULT;  // outer size
    HWND parent = nullptr;
    HMENU menu = nullptr;
    HICON icon = nullptr;
    HBRUSH background = nullptr;  // default: the dialog face colour
  };
  bool Create(const CreateArgs& args);
  // Create for a window that opens over its owner (args.parent): the client
  // area of the design (pixels at 96 DPI) at the owner's resolution, centred
  // on the owner when it shows, else on the work area, and kept on the
  // screen. Position and size in `args` are set here.
  bool CreateOver(CreateArgs args, int designWidth, int designHeight);

  // The default handling is DefWindowProcA.
  virtual LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Default(UINT message, WPARAM wParam, LPARAM lParam);

  // Called after WM_NCDESTROY, when the handle is already gone.
  virtual void OnDestroyed() {}

 private:
  static LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  HWND hwnd_ = nullptr;
  Dpi dpi_;
};

// The font the system uses for message boxes, at a resolution, shared by
// every control laid out at it. The fonts live as long as the program.
HFONT UiFont(Dpi dpi);
HFONT UiFontBold(Dpi dpi);
// The same face at a size in points.
HFONT UiFontSized(Dpi dpi, int pointSize, bool bold);
// The same face with characters `pixels` high, for drawings that scale their
// own text with their own size.
HFONT UiFontPixels(int pixels, bool bold);

// A child control with the UI font at its parent's resolution. Positions and
// sizes are in pixels (Dpi::Rect turns a design into pixels). Returns its
// handle (nullptr on failure).
HWND CreateControl(HWND parent, const char* className, const std::string& text, DWORD style, int x,
                   int y, int width, int height, int id, DWORD exStyle = 0);
HWND CreateControl(HWND parent, const char* className, const std::string& text, DWORD style,
                   const RECT& at, int id, DWORD exStyle = 0);

// The desktop's work area (the screen less the taskbar).
RECT WorkArea();

// The top-left corner that centres a window of `size` in `area`.
POINT CenteredIn(const RECT& area, SIZE size);

// Outer window size for a wanted client size, given the window's styles.
SIZE OuterSize(int clientWidth, int clientHeight, DWORD style, DWORD exStyle, bool menu);

std::string GetText(HWND window);

// The control with this id at any depth below `window` (inside its frames
// and tab pages); nullptr when there is none.
HWND FindDescendant(HWND window, int id);

}  // namespace platform
