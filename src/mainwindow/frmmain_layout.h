// What the main window's files share: its layout in design pixels and the
// small helpers its panels are built with. Internal to src/mainwindow.
#pragma once

#include "mainwindow/frmmaincode.h"
#include "mainwindow/pictures.h"
#include "platform/controls.h"
#include "platform/skin.h"

namespace mainwindow::layout {

using Ctl = FrmMainCode::Ctl;
using Cmd = FrmMainCode::Cmd;

// The design, in pixels at 96 DPI (platform::Dpi scales it).
inline constexpr int kClientWidth = 780;
inline constexpr int kClientHeight = 580;
inline constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;

inline constexpr int kNavWidth = 140;
inline constexpr int kStripHeight = 30;
inline constexpr int kBannerHeight = 84;
// The right-hand area, where the welcome or the status panel stands.
inline constexpr int kAreaLeft = kNavWidth + 12;
inline constexpr int kAreaWidth = kClientWidth - kAreaLeft - 12;
inline constexpr int kAreaTop = kBannerHeight + 10;
inline constexpr int kAreaHeight = 358;

inline int Id(Ctl control) {
  return static_cast<int>(control);
}
inline int Id(Cmd command) {
  return static_cast<int>(command);
}

inline void SetFont(HWND control, HFONT font) {
  SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
}

// A picture drawn in the colours of the panel it stands on.
inline platform::PictureDraw Drawn(Picture picture) {
  return [picture](HDC dc, const RECT& area, HWND self) {
    const platform::SkinPart background = platform::GetSkinPart(GetParent(self));
    const bool onBar = background == platform::SkinPart::NavBar;
    const COLORREF ink =
        platform::SkinColour(self, onBar ? platform::SkinPart::NavText : platform::SkinPart::Text);
    const COLORREF accent = platform::SkinColour(
        self, onBar ? platform::SkinPart::NavText : platform::SkinPart::Accent);
    DrawPicture(dc, area, picture, ink, accent, platform::SkinColour(self, background));
  };
}


}  // namespace mainwindow::layout
