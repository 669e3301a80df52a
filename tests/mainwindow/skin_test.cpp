/*
 * Tests skin colours from the parsing of a "#RRGGBB" value, through loading skins\frmmain.skn from
 * a program folder, to the colours the main and splash windows paint with. When the file is
 * missing, a colour is malformed or a part is absent, the skin falls back to a system colour or
 * Skin::DefaultColour. Window colours are read as Windows itself would read them: through
 * WM_CTLCOLORSTATIC on a label's parent, the list view background, and SkinColour on a window. The
 * skin file must be written before the window loads, because it is read at load time.
 */
#include "platform/skin.h"

#include "main_window_fixture.h"

#include <commctrl.h>

#include "mainwindow/frmsplash.h"

namespace mainwindow_tests {
namespace {

using platform::SkinPart;
using testing_support::MessageRecorder;

// These match the Panel, Text and Accent hex values in kSkin, so a colour read back can be
// compared with a constant.
constexpr COLORREF kPanel = RGB(0x12, 0x34, 0x56);
constexpr COLORREF kText = RGB(0xAB, 0xCD, 0xEF);
constexpr COLORREF kAccent = RGB(0x2D, 0x6C, 0xB0);

// Face=blue is not hex, so it is malformed; NavBar is absent from the file.
const char kSkin[] =
    "[Skin]\r\nName=Test\r\nPanel=#123456\r\nText=#abcdef\r\nAccent=#2D6CB0\r\nFace=blue\r\n";

TEST(SkinColour, IsHashAndSixHexDigits) {
  // Rejected values: no hash, five or seven digits, non-hex digits, empty, and an embedded space.
  // Case does not matter.
  const std::pair<const char*, bool> cases[] = {
      {"#2D6CB0", true},   {"#2d6cb0", true},  {"2D6CB0", false}, {"#2D6CB", false},
      {"#2D6CB00", false}, {"#GG0000", false}, {"", false},       {"#2D 6CB", false}};
  for (const auto& [text, valid] : cases) {
    SCOPED_TRACE(text);
    COLORREF colour = 0;
    EXPECT_EQ(platform::ParseSkinColour(text, &colour), valid);
    // Both accepted spellings are #2D6CB0, so each one must parse to kAccent.
    if (valid) {
      EXPECT_EQ(colour, kAccent);
    }
  }
}

TEST(Skin, ColoursComeFromTheFileAndThePlatformFillsTheRest) {
  testing_support::ScratchFolder folder;
  platform::Skin skin;
  skin.Load(folder.path());
  // With no skins folder yet, nothing loads and Panel keeps the button-face system colour.
  EXPECT_FALSE(skin.loaded());
  EXPECT_EQ(skin.Colour(platform::SkinPart::Panel), GetSysColor(COLOR_BTNFACE));

  testing_support::WriteFile(folder / "skins\\frmmain.skn", kSkin);
  skin.Load(folder.path());
  EXPECT_TRUE(skin.loaded());
  EXPECT_EQ(skin.Colour(platform::SkinPart::Panel), kPanel);
  EXPECT_EQ(skin.Colour(platform::SkinPart::Text), kText);
  // Malformed and missing colours keep the platform's.
  EXPECT_EQ(skin.Colour(platform::SkinPart::Face), GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(skin.Colour(platform::SkinPart::NavBar),
            platform::Skin::DefaultColour(platform::SkinPart::NavBar));

  // The brush must be created from the loaded Panel colour, which its LOGBRUSH shows.
  LOGBRUSH brush{};
  GetObjectA(skin.Brush(platform::SkinPart::Panel), sizeof(brush), &brush);
  EXPECT_EQ(brush.lbColor, kPanel);
}

// What a label on the welcome panel is painted with: its text colour and the
// brush and colour of its background.
struct LabelColours {
  COLORREF text;
  COLORREF background;
};

// Sends WM_CTLCOLORSTATIC to the label's parent with the label's own DC, as painting would. The
// handler's text colour is then read back from the DC and the background from the returned brush;
// the DC is released afterwards.
LabelColours ColoursOf(HWND label) {
  HDC dc = GetDC(label);
  const auto brush = reinterpret_cast<HBRUSH>(SendMessageA(GetParent(label), WM_CTLCOLORSTATIC,
                                                           reinterpret_cast<WPARAM>(dc),
                                                           reinterpret_cast<LPARAM>(label)));
  LOGBRUSH info{};
  GetObjectA(brush, sizeof(info), &info);
  LabelColours colours{GetTextColor(dc), info.lbColor};
  ReleaseDC(label, dc);
  return colours;
}

TEST_F(MainWindowTest, WithASkinFileTheMainWindowWearsItsColours) {
  testing_support::WriteFile(folder() / "skins\\frmmain.skn", kSkin);
  MessageRecorder messages;
  Load();
  const LabelColours label = ColoursOf(Control(Ctl::SkinLabel2));
  EXPECT_EQ(label.text, kText);
  EXPECT_EQ(label.background, kPanel);
  // The Accent colour is attached to the Frame2 panel, not just painted.
  EXPECT_EQ(platform::SkinColour(Control(Ctl::Frame2), platform::SkinPart::Accent), kAccent);
  EXPECT_EQ(static_cast<COLORREF>(SendMessageA(Control(Ctl::ListView1), LVM_GETBKCOLOR, 0, 0)),
            kPanel);
  EXPECT_TRUE(main().skin().loaded());
  EXPECT_TRUE(messages.messages().empty());
}

TEST_F(MainWindowTest, WithoutASkinFileTheMainWindowKeepsThePlatformColours) {
  MessageRecorder messages;
  Load();
  const LabelColours label = ColoursOf(Control(Ctl::SkinLabel2));
  // Without a skin, labels use the system button text and face colours, and the list view keeps
  // the window colour.
  EXPECT_EQ(label.text, GetSysColor(COLOR_BTNTEXT));
  EXPECT_EQ(label.background, GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(static_cast<COLORREF>(SendMessageA(Control(Ctl::ListView1), LVM_GETBKCOLOR, 0, 0)),
            GetSysColor(COLOR_WINDOW));
  EXPECT_FALSE(main().skin().loaded());
  EXPECT_TRUE(messages.messages().empty());
}

TEST_F(MainWindowTest, TheStartWindowWearsTheSkinToo) {
  testing_support::WriteFile(folder() / "skins\\frmmain.skn", kSkin);
  // The splash is given the same scratch folder, so it finds the same skin file.
  mainwindow::Frmsplash splash(mainwindow::Program{folder().path(), ""}, {});
  ASSERT_TRUE(splash.Load());
  EXPECT_EQ(platform::SkinColour(splash.hwnd(), platform::SkinPart::Accent), kAccent);
  // Unloaded explicitly before the fixture removes the folder.
  splash.Unload();
}

}  // namespace
}  // namespace mainwindow_tests
