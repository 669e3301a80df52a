/*
 * Provides two child window classes: a panel that groups other controls under an optional caption,
 * and a picture drawn by a caller's function. Each class is registered the first time one is
 * created. The creating function hands a heap data block through lpCreateParams, and WM_NCCREATE
 * stores it in GWLP_USERDATA. WM_NCDESTROY deletes it and clears the slot, so the window owns its
 * data for its whole life. Colours come from the skin part set on the window or its parent. Clicks
 * and mouse moves reach the parent as WM_COMMAND notifications carrying the control's id.
 */
#include "platform/controls.h"

#include <memory>
#include <utility>

#include "platform/window.h"

namespace platform {
namespace {

constexpr const char* kPanelClass = "MurvanePanel";
constexpr const char* kPictureClass = "MurvanePicture";

struct PanelData {
  std::string caption;
};

struct PictureData {
  PictureDraw draw;
  bool clickable = false;
  bool bordered = false;
};

// Null before WM_NCCREATE has run and after Detach has cleared the slot, so every reader checks
// for null.
template <typename Data>
Data* DataOf(HWND window) {
  return reinterpret_cast<Data*>(GetWindowLongPtrA(window, GWLP_USERDATA));
}

// Stores the pointer CreatePanel or CreatePicture passed as the creation parameter.
template <typename Data>
void Attach(HWND window, LPARAM createParam) {
  auto* create = reinterpret_cast<CREATESTRUCTA*>(createParam);
  SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
}

// The unique_ptr deletes the data at the end of the call. Clearing the slot means any later
// message sees null rather than freed memory.
template <typename Data>
void Detach(HWND window) {
  std::unique_ptr<Data> owned(DataOf<Data>(window));
  SetWindowLongPtrA(window, GWLP_USERDATA, 0);
}

// Sends the parent the same WM_COMMAND shape a standard control uses: the id in the low word, the
// code in the high word and the control's handle.
void NotifyParent(HWND window, WORD code) {
  const int id = GetDlgCtrlID(window);
  SendMessageA(GetParent(window), WM_COMMAND, MAKEWPARAM(id, code),
               reinterpret_cast<LPARAM>(window));
}

void PaintPanel(HWND window, const PanelData& data) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window, &paint);
  if (!data.caption.empty()) {
    RECT client;
    GetClientRect(window, &client);
    const Dpi dpi = DpiOf(window);
    HGDIOBJ oldFont = SelectObject(dc, UiFontBold(dpi));
    SIZE text{};
    GetTextExtentPoint32A(dc, data.caption.c_str(), static_cast<int>(data.caption.size()), &text);
    RECT frame = client;
    // Lowering the frame by half the text height runs its top edge through the middle of the
    // caption.
    frame.top += text.cy / 2;
    DrawEdge(dc, &frame, EDGE_ETCHED, BF_RECT);
    const SkinPart part = GetSkinPart(window);
    // An opaque caption background in the panel's colour covers the etched line where the text
    // sits.
    SetBkMode(dc, OPAQUE);
    SetBkColor(dc, SkinColour(window, part));
    SetTextColor(
        dc, SkinColour(window, part == SkinPart::NavBar ? SkinPart::NavText : SkinPart::Accent));
    const std::string padded = " " + data.caption + " ";
    // The caption starts 8 pixels in at 96 DPI, scaled for the window's DPI.
    TextOutA(dc, dpi.Scale(8), 0, padded.c_str(), static_cast<int>(padded.size()));
    SelectObject(dc, oldFont);
  }
  EndPaint(window, &paint);
}

LRESULT CALLBACK PanelProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_NCCREATE:
      Attach<PanelData>(window, lParam);
      break;
    case WM_NCDESTROY:
      Detach<PanelData>(window);
      break;
    case WM_ERASEBKGND: {
      RECT client;
      GetClientRect(window, &client);
      // Returning 1 tells the system the background is erased, filled with the brush for the
      // panel's own skin part.
      FillRect(reinterpret_cast<HDC>(wParam), &client, SkinBrush(window, GetSkinPart(window)));
      return 1;
    }
    case WM_PAINT:
      if (const PanelData* data = DataOf<PanelData>(window)) {
        PaintPanel(window, *data);
        return 0;
      }
      break;
    case WM_MOUSEMOVE:
      NotifyParent(window, kMouseMoveNotification);
      return 0;
    // What the children say goes up to the window that owns their handlers.
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_DRAWITEM:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
      return SendMessageA(GetParent(window), message, wParam, lParam);
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

LRESULT CALLBACK PictureProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_NCCREATE:
      Attach<PictureData>(window, lParam);
      break;
    case WM_NCDESTROY:
      Detach<PictureData>(window);
      break;
    case WM_ERASEBKGND:
      return 1;  // WM_PAINT covers every pixel
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(window, &paint);
      RECT client;
      GetClientRect(window, &client);
      const HWND parent = GetParent(window);
      // The picture's background is its parent's skin part, or Face when it has no parent, so it
      // blends into the panel it sits on.
      const SkinPart background = parent ? GetSkinPart(parent) : SkinPart::Face;
      FillRect(dc, &client, SkinBrush(window, background));
      const PictureData* data = DataOf<PictureData>(window);
      if (data && data->draw) {
        // Any exception from the caller's drawing function is caught here, so none leaves the
        // window procedure.
        try {
          data->draw(dc, client, window);
        } catch (...) {
          // A picture that fails to draw leaves its background.
        }
      }
      if (data && data->bordered) {
        const SkinPart line = background == SkinPart::NavBar ? SkinPart::NavText : SkinPart::Text;
        HBRUSH brush = CreateSolidBrush(SkinColour(window, line));
        // A pixel wide at 96 DPI.
        RECT edge = client;
        // Scale(1) rectangles are drawn, each inset by one pixel. A Scale(1) of 2 gives a border
        // two pixels wide.
        for (int i = 0; i < DpiOf(window).Scale(1); ++i) {
          FrameRect(dc, &edge, brush);
          InflateRect(&edge, -1, -1);
        }
        DeleteObject(brush);
      }
      EndPaint(window, &paint);
      return 0;
    }
    case WM_SETCURSOR:
      if (const PictureData* data = DataOf<PictureData>(window); data && data->clickable) {
        // Only a clickable picture shows the hand cursor; others fall through to the class's
        // arrow.
        SetCursor(LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_HAND)));
        return TRUE;
      }
      break;
    case WM_MOUSEMOVE:
      NotifyParent(window, kMouseMoveNotification);
      return 0;
    case WM_LBUTTONUP:
      // STN_CLICKED goes to the parent on button release whether or not the picture was made
      // clickable.
      NotifyParent(window, STN_CLICKED);
      return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

void RegisterOnce(const char* name, WNDPROC procedure) {
  WNDCLASSEXA existing{};
  existing.cbSize = sizeof(existing);
  // An already registered class is left as it is, so creating many controls registers each class
  // once.
  if (GetClassInfoExA(GetModuleHandleA(nullptr), name, &existing)) return;
  WNDCLASSEXA windowClass{};
  windowClass.cbSize = sizeof(windowClass);
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
  windowClass.lpszClassName = name;
  RegisterClassExA(&windowClass);
}

}  // namespace

HWND CreatePanel(HWND parent, int id, SkinPart part, const std::string& caption, int x, int y,
                 int width, int height) {
  RegisterOnce(kPanelClass, &PanelProc);
  auto data = std::make_unique<PanelData>();
  data->caption = caption;
  HWND panel = CreateWindowExA(WS_EX_CONTROLPARENT, kPanelClass, caption.c_str(),
                               WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, x, y, width, height, parent,
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                               GetModuleHandleA(nullptr), data.get());
  if (!panel) return nullptr;
  // Released only after the window exists. If creation fails, the unique_ptr still owns the data
  // and frees it.
  data.release();  // the window owns it now and frees it at WM_NCDESTROY
  SetSkinPart(panel, part);
  return panel;
}

HWND CreatePanel(HWND parent, int id, SkinPart part, const std::string& caption, const RECT& at) {
  return CreatePanel(parent, id, part, caption, at.left, at.top, at.right - at.left,
                     at.bottom - at.top);
}

HWND CreatePicture(HWND parent, int id, PictureDraw draw, bool clickable, int x, int y, int width,
                   int height) {
  RegisterOnce(kPictureClass, &PictureProc);
  auto data = std::make_unique<PictureData>();
  data->draw = std::move(draw);
  data->clickable = clickable;
  HWND picture = CreateWindowExA(0, kPictureClass, "", WS_CHILD | WS_VISIBLE, x, y, width, height,
                                 parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                 GetModuleHandleA(nullptr), data.get());
  if (!picture) return nullptr;
  data.release();
  return picture;
}

HWND CreatePicture(HWND parent, int id, PictureDraw draw, bool clickable, const RECT& at) {
  return CreatePicture(parent, id, std::move(draw), clickable, at.left, at.top, at.right - at.left,
                       at.bottom - at.top);
}

void SetPictureBorder(HWND picture, bool bordered) {
  PictureData* data = DataOf<PictureData>(picture);
  // Nothing happens without data or when the border already has that state, which saves a repaint.
  if (!data || data->bordered == bordered) return;
  data->bordered = bordered;
  // No erase is needed, since WM_PAINT fills every pixel.
  InvalidateRect(picture, nullptr, FALSE);
}

bool HasPictureBorder(HWND picture) {
  const PictureData* data = DataOf<PictureData>(picture);
  return data && data->bordered;
}

}  // namespace platform
