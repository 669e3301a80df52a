// The program's pictures, drawn with GDI so they follow the skin's colours:
// the navigation images, the help and feature pictures of the welcome panel,
// the banner and the product mark.
#pragma once

#include "platform/dpi.h"
#include "platform/win.h"

namespace mainwindow {

enum class Picture {
  Main,          // a house
  Settings,      // a ticked list
  CleanNow,      // a broom with sparkles
  SearchErase,   // a magnifier
  Options,       // sliders
  FileShredder,  // a sheet going through a shredder
  Registry,      // stacked blocks
  Exit,          // a power symbol
  Help,          // a question mark in a disc
  Shield,        // a shield with a tick (the product mark)
  Schedule,      // a clock
};

// Draws `picture` centred in `area` at the largest square that fits, in
// `ink` with details in `accent`, on a background already painted `paper`.
// Everything in it, lines and text, scales with the square, so a picture
// laid out at a resolution is drawn sharp at it.
void DrawPicture(HDC dc, const RECT& area, Picture picture, COLORREF ink, COLORREF accent,
                 COLORREF paper);

// The banner: a band in `accent` shading darker to the right, the product
// mark, the product name and a line under it, in `text`, with margins and
// fonts at `dpi`.
void DrawBanner(HDC dc, const RECT& area, COLORREF accent, COLORREF text, platform::Dpi dpi);

}  // namespace mainwindow
