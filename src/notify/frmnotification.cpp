#include "notify/frmnotification.h"

#include <algorithm>
#include <utility>

#include "notify/notification_system.h"
#include "notify/work_area.h"
#include "platform/controls.h"

namespace notify {
namespace {

using Ctl = frmNotification::Ctl;

constexpr DWORD kStyle = WS_POPUP | WS_CLIPCHILDREN;
constexpr DWORD kExStyle = WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE;

// The design, in pixels inside the window at 96 DPI (scaled to the popup's
// resolution).
constexpr int kMargin = 12;
constexpr int kIconTop = 14;
constexpr int kIconSize = 32;
constexpr int kTextLeft = kMargin + kIconSize + kMargin;
constexpr int kLineGap = 6;
constexpr int kRightPadding = 10;  // after the longer of the two texts

int Id(Ctl control) {
  return static_cast<int>(control);
}

SIZE TextSize(HWND label, const std::string& text) {
  SIZE size{};
  HDC dc = GetDC(label);
  if (!dc) return size;
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(label, WM_GETFONT, 0, 0)));
  RECT rect{0, 0, 0, 0};
  // A line of its own even when empty, so the popup keeps its design height.
  const std::string measured = text.empty() ? std::string(" ") : text;
  DrawTextA(dc, measured.c_str(), static_cast<int>(measured.size()), &rect,
            DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
  SelectObject(dc, old);
  ReleaseDC(label, dc);
  return SIZE{rect.right - rect.left, rect.bottom - rect.top};
}

}  // namespace

frmNotification::frmNotification(Events events, const platform::Skin* skin)
    : events_(std::move(events)), skin_(skin) {}

frmNotification::~frmNotification() {
  // The window goes with the object (its owner takes it along); nobody is
  // told any more.
  events_ = {};
  if (owner_) DestroyWindow(owner_);
  if (ownIcon_) DestroyIcon(ownIcon_);
}

bool frmNotification::Load() {
  if (hwnd()) return true;
  CreateArgs args;
  args.className = "MurvaneFrmNotification";
  args.caption = "Notification";
  args.style = kStyle;
  args.exStyle = kExStyle;
  args.x = 0;
  args.y = 0;
  args.width = 300;
  args.height = 80;
  // Owned by a window that is never shown: the popup gets no taskbar button
  // on any shell, also on those that ignore WS_EX_TOOLWINDOW.
  owner_ = CreateWindowExA(WS_EX_TOOLWINDOW, "STATIC", "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                           GetModuleHandleA(nullptr), nullptr);
  args.parent = owner_;
  if (!Create(args)) return false;

  const platform::Dpi dpi = this->dpi();
  // The program's icon in the size it is shown at, from the sizes the file
  // holds, rather than the system's icon size stretched.
  const int iconSize = dpi.Scale(kIconSize);
  if (!ownIcon_) {
    ownIcon_ = static_cast<HICON>(LoadImageA(GetModuleHandleA(nullptr), "APPICON", IMAGE_ICON,
                                             iconSize, iconSize, LR_DEFAULTCOLOR));
  }
  defaultIcon_ = ownIcon_;
  if (!defaultIcon_) defaultIcon_ = LoadIconA(nullptr, reinterpret_cast<LPCSTR>(IDI_INFORMATION));
  platform::CreatePicture(
      hwnd(), Id(Ctl::imgNotificationIcon),
      [this](HDC dc, const RECT& area, HWND) {
        const HICON icon = request_.Icon ? request_.Icon : defaultIcon_;
        if (icon) {
          DrawIconEx(dc, area.left, area.top, icon, area.right - area.left, area.bottom - area.top,
                     0, nullptr, DI_NORMAL);
        }
      },
      false, dpi.Rect(kMargin, kIconTop, kIconSize, kIconSize));
  HWND title = platform::CreateControl(hwnd(), "STATIC", "Title",
                                       WS_VISIBLE | SS_LEFT | SS_NOPREFIX | SS_ENDELLIPSIS,
                                       dpi.Rect(kTextLeft, kMargin, 10, 10), Id(Ctl::lblTitle));
  SendMessageA(title, WM_SETFONT, reinterpret_cast<WPARAM>(platform::UiFontBold(dpi)), FALSE);
  platform::SetSkinTextPart(title, platform::SkinPart::Accent);
  platform::CreateControl(hwnd(), "STATIC", "Description",
                          WS_VISIBLE | SS_LEFT | SS_NOPREFIX | SS_NOTIFY | SS_ENDELLIPSIS,
                          dpi.Rect(kTextLeft, kMargin, 10, 10), Id(Ctl::lblDescription));
  Form_Load();
  return true;
}

void frmNotification::Form_Load() {
  if (skin_) skin_->Apply(hwnd());
  mNotificationSystem::MakeWindowTopmost(hwnd());
  scale_ = TwipsPerPixelFor(hwnd());
  const RECT work = PopupWorkArea();

  // The designed height: the icon, or the two lines of text, within margins.
  const platform::Dpi dpi = this->dpi();
  const int titleHeight = TextSize(Control(Ctl::lblTitle), "Title").cy;
  const int descriptionHeight = TextSize(Control(Ctl::lblDescription), "Description").cy;
  const int textBottom = dpi.Scale(kMargin) + titleHeight + dpi.Scale(kLineGap) + descriptionHeight;
  const int height =
      std::max(dpi.Scale(kIconTop + kIconSize), textBottom) + dpi.Scale(kMargin) + dpi.Scale(2);
  motion_.Measure(TwipsX(work.right, scale_), TwipsY(work.bottom, scale_), TwipsY(height, scale_));
  workAreaLeft_ = TwipsX(work.left, scale_);
}

HWND frmNotification::Control(Ctl control) const {
  return hwnd() ? GetDlgItem(hwnd(), Id(control)) : nullptr;
}

void frmNotification::ApplyRequest(const cNotificationRequest& request) {
  request_ = request;
  const HWND title = Control(Ctl::lblTitle);
  const HWND description = Control(Ctl::lblDescription);
  SetWindowTextA(title, request_.Title.c_str());
  SetWindowTextA(description, request_.Description.c_str());

  // Both labels size themselves to their one-line texts; the popup's width
  // follows the longer of the two, within the work area.
  const platform::Dpi dpi = this->dpi();
  const int textLeft = dpi.Scale(kTextLeft);
  const int margin = dpi.Scale(kMargin);
  const int rightPadding = dpi.Scale(kRightPadding);
  const SIZE titleSize = TextSize(title, request_.Title);
  const SIZE descriptionSize = TextSize(description, request_.Description);
  const int widest = textLeft + std::max(titleSize.cx, descriptionSize.cx) + rightPadding;
  const int widestAllowed = motion_.workAreaRight() - workAreaLeft_ - 2 * PopupMotion::kRightMargin;
  const int width = std::min(TwipsX(widest, scale_), std::max(widestAllowed, 0));
  motion_.SetWidth(width);

  const int inner = PixelsX(width, scale_);
  const int textWidth = std::max(inner - textLeft - rightPadding, 0);
  MoveWindow(title, textLeft, margin, std::min<int>(titleSize.cx, textWidth), titleSize.cy, TRUE);
  MoveWindow(description, textLeft, margin + titleSize.cy + dpi.Scale(kLineGap),
             std::min<int>(descriptionSize.cx, textWidth), descriptionSize.cy, TRUE);
  InvalidateRect(hwnd(), nullptr, TRUE);
}

void frmNotification::MoveToMotion() {
  // Edges are converted one by one, so the bottom stays exactly on the work
  // area's edge and the right exactly 100 twips inside it.
  const int left = PixelsX(motion_.left(), scale_);
  const int right = PixelsX(motion_.left() + motion_.width(), scale_);
  const int top = PixelsY(motion_.top(), scale_);
  const int bottom = PixelsY(motion_.top() + motion_.height(), scale_);
  SetWindowPos(hwnd(), HWND_TOPMOST, left, top, right - left, bottom - top, SWP_NOACTIVATE);
}

void frmNotification::StartTimer(UINT interval) {
  SetTimer(hwnd(), kTmrPopupController, interval, nullptr);
  timerInterval_ = interval;
}

void frmNotification::StopTimer() {
  if (hwnd()) KillTimer(hwnd(), kTmrPopupController);
  timerInterval_ = 0;
}

void frmNotification::ShowNotification(const cNotificationRequest& request) {
  if (!hwnd()) return;
  ApplyRequest(request);
  motion_.Start();
  MoveToMotion();
  ShowWindow(hwnd(), SW_SHOWNOACTIVATE);
  UpdateWindow(hwnd());
  StartTimer(PopupMotion::kSlideInterval);
  mNotificationSystem::PlayNotificationSound(request_.SoundFileLocation);
}

void frmNotification::UpdateNotification(const cNotificationRequest& request) {
  if (!hwnd()) return;
  ApplyRequest(request);
  motion_.Restart();
  // The next tick comes at once, not at the end of a wait under way: an
  // update keeps the popup up for a whole display time from now.
  StartTimer(PopupMotion::kSlideInterval);
}

void frmNotification::tmrPopupController_Timer() {
  const PopupMotion::Tick tick = motion_.Advance();
  if (tick.unload) {
    Unload();
    return;
  }
  MoveToMotion();
  if (tick.nextInterval != timerInterval_) StartTimer(tick.nextInterval);
}

void frmNotification::Unload() {
  StopTimer();
  if (hwnd()) DestroyWindow(hwnd());
}

void frmNotification::lblDescription_Click() {
  if (request_.EnableClickEvent && events_.Clicked) events_.Clicked(request_.Key);
}

void frmNotification::Form_Unload() {
  if (finished_) return;
  finished_ = true;
  if (events_.Finished) events_.Finished();
}

void frmNotification::Paint() {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(hwnd(), &paint);
  // shpBorder: a line around the whole client area, a pixel wide at 96 DPI.
  RECT client;
  GetClientRect(hwnd(), &client);
  for (int line = 0; line < dpi().Scale(1); ++line) {
    FrameRect(dc, &client, platform::SkinBrush(hwnd(), platform::SkinPart::Accent));
    InflateRect(&client, -1, -1);
  }
  EndPaint(hwnd(), &paint);
}

LRESULT frmNotification::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_TIMER:
      if (wParam == kTmrPopupController) tmrPopupController_Timer();
      return 0;
    case WM_COMMAND:
      if (LOWORD(wParam) == Id(Ctl::lblDescription) && HIWORD(wParam) == STN_CLICKED) {
        lblDescription_Click();
      }
      return 0;
    case WM_SETCURSOR:
      if (reinterpret_cast<HWND>(wParam) == Control(Ctl::lblDescription) &&
          request_.EnableClickEvent) {
        SetCursor(LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_HAND)));
        return TRUE;
      }
      break;
    case WM_MOUSEACTIVATE:
      return MA_NOACTIVATE;
    case WM_SIZE:
      InvalidateRect(hwnd(), nullptr, TRUE);
      return 0;
    case WM_PAINT:
      Paint();
      return 0;
    case WM_CLOSE:
      Unload();
      return 0;
    case WM_DESTROY:
      StopTimer();
      Form_Unload();
      return 0;
    default:
      break;
  }
  return Default(message, wParam, lParam);
}

}  // namespace notify
