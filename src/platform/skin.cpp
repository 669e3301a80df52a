/*
 * Reads a palette from an INI skin file and paints a top-level window and its controls with it.
 * LoadFile stores each valid value in colours_ and marks it in fromFile_. Colour and Brush fall
 * back to system colours for unmarked parts and create solid brushes lazily, which ResetBrushes
 * frees. Apply installs SkinProc with a pointer to the Skin; SkinProc paints the face and answers
 * the control-colour messages and the registered query. Child windows carry their part as window
 * properties, and SkinColour and SkinBrush send the query to their root window.
 */
#include "platform/skin.h"

#include <commctrl.h>

#include <cctype>
#include <cstdlib>

#include "platform/text.h"

namespace platform {
namespace {

constexpr const char* kSection = "Skin";
// Listed in SkinPart order, so a part's enum value indexes this table and the next one.
constexpr const char* kPartKeys[kSkinPartCount] = {"Face",       "Panel",  "Text",   "Accent",
                                                   "AccentText", "NavBar", "NavText"};
constexpr int kPartSystemColours[kSkinPartCount] = {
    COLOR_BTNFACE,       COLOR_BTNFACE,   COLOR_BTNTEXT,      COLOR_HIGHLIGHT,
    COLOR_HIGHLIGHTTEXT, COLOR_BTNSHADOW, COLOR_HIGHLIGHTTEXT};
// Calling SetWindowSubclass again with the same procedure and id replaces the reference data, so
// applying another Skin to a window switches it rather than stacking a second handler.
constexpr UINT_PTR kSubclassId = 0x5349;  // one subclass per window, whatever the skin
constexpr const char* kPartProperty = "MurvaneSkinPart";
constexpr const char* kTextPartProperty = "MurvaneSkinTextPart";

// One value of the skin's section, trimmed; empty when the file or the key is
// missing. A colour is seven characters, so a short buffer is plenty: a longer
// value is cut and then fails to parse, as any malformed colour does.
std::string ReadSkinValue(const std::string& path, const char* key) {
  char buffer[64] = {};
  GetPrivateProfileStringA(kSection, key, "", buffer, sizeof(buffer), path.c_str());
  // The buffer is cut at its first NUL and then only spaces are trimmed, so " #E9EEF4 " becomes
  // "#E9EEF4".
  return TrimSpaces(CutAtNul(std::string_view(buffer, sizeof(buffer))));
}

int Index(SkinPart part) {
  return static_cast<int>(part);
}

// Asked of a top-level window by its panels and pictures. wParam: the part;
// lParam 0 asks for the colour (answered plus one, so 0 means "no skin
// here"), lParam 1 for the brush.
UINT SkinQueryMessage() {
  // Registered once per process; every window in the session gets the same number for the same
  // name.
  static const UINT message = RegisterWindowMessageA("MurvaneSkinQuery");
  return message;
}

// Properties hold the part plus one, so "no property" (0) stays apart from
// the first part.
void SetPartProperty(HWND window, const char* name, SkinPart part) {
  SetPropA(window, name, reinterpret_cast<HANDLE>(static_cast<INT_PTR>(Index(part) + 1)));
}

bool GetPartProperty(HWND window, const char* name, SkinPart* part) {
  const INT_PTR value = reinterpret_cast<INT_PTR>(GetPropA(window, name));
  // Rejects 0 (no property) and anything past the last part; a stored 2 reads back as Panel.
  if (value < 1 || value > kSkinPartCount) return false;
  *part = static_cast<SkinPart>(value - 1);
  return true;
}

SkinPart TextPartOn(SkinPart background) {
  switch (background) {
    case SkinPart::Accent:
      return SkinPart::AccentText;
    case SkinPart::NavBar:
      return SkinPart::NavText;
    default:
      return SkinPart::Text;
  }
}

// The part a control stands on: its parent's part, the face for the top level.
SkinPart BackgroundOf(HWND control, HWND root) {
  const HWND parent = GetParent(control);
  // Direct children of the root stand on the face; deeper controls take their parent's part
  // property, which is Face when unset.
  if (!parent || parent == root) return SkinPart::Face;
  return GetSkinPart(parent);
}

LRESULT CtlColor(const Skin& skin, HWND root, HDC dc, HWND control) {
  const SkinPart background = BackgroundOf(control, root);
  SkinPart text = TextPartOn(background);
  SkinPart own;
  // A control's own text part wins over the one its background implies: a link marked Accent on a
  // Panel gets accent text on the panel colour.
  if (GetPartProperty(control, kTextPartProperty, &own)) text = own;
  SetTextColor(dc, skin.Colour(text));
  SetBkColor(dc, skin.Colour(background));
  return reinterpret_cast<LRESULT>(skin.Brush(background));
}

LRESULT CALLBACK SkinProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                          DWORD_PTR data) {
  const Skin& skin = *reinterpret_cast<const Skin*>(data);
  switch (message) {
    case WM_ERASEBKGND: {
      RECT client;
      GetClientRect(window, &client);
      // Returning 1 tells the system the background is erased, so the default erase does not paint
      // over the face.
      FillRect(reinterpret_cast<HDC>(wParam), &client, skin.Brush(SkinPart::Face));
      return 1;
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
      return CtlColor(skin, window, reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
    case WM_NCDESTROY:
      // The subclass removes itself on the window's last message, and the message still goes on to
      // DefSubclassProc.
      RemoveWindowSubclass(window, &SkinProc, kSubclassId);
      break;
    default:
      if (message == SkinQueryMessage() && wParam < static_cast<WPARAM>(kSkinPartCount)) {
        const auto part = static_cast<SkinPart>(wParam);
        if (lParam == 1) return reinterpret_cast<LRESULT>(skin.Brush(part));
        // The answer is plus one so black, COLORREF 0, stays apart from the 0 of an unanswered
        // message; SkinColour subtracts it again.
        return static_cast<LRESULT>(skin.Colour(part)) + 1;
      }
      break;
  }
  return DefSubclassProc(window, message, wParam, lParam);
}

bool IsClass(HWND window, const char* name) {
  char className[64] = {};
  GetClassNameA(window, className, sizeof(className));
  return lstrcmpiA(className, name) == 0;
}

struct RecolourArgs {
  const Skin* skin;
  HWND root;
};

BOOL CALLBACK RecolourControl(HWND control, LPARAM lParam) {
  const auto& args = *reinterpret_cast<const RecolourArgs*>(lParam);
  const SkinPart background = BackgroundOf(control, args.root);
  // Without a loaded skin, list views get the system window colours back, so reloading with no
  // file undoes an earlier skin.
  if (IsClass(control, WC_LISTVIEWA)) {
    const COLORREF back =
        args.skin->loaded() ? args.skin->Colour(SkinPart::Panel) : GetSysColor(COLOR_WINDOW);
    const COLORREF text =
        args.skin->loaded() ? args.skin->Colour(SkinPart::Text) : GetSysColor(COLOR_WINDOWTEXT);
    SendMessageA(control, LVM_SETBKCOLOR, 0, static_cast<LPARAM>(back));
    SendMessageA(control, LVM_SETTEXTBKCOLOR, 0, static_cast<LPARAM>(back));
    SendMessageA(control, LVM_SETTEXTCOLOR, 0, static_cast<LPARAM>(text));
  } else if (IsClass(control, PROGRESS_CLASSA)) {
    const bool skinned = args.skin->loaded();
    // CLR_DEFAULT returns the progress bar to its platform colours.
    SendMessageA(control, PBM_SETBARCOLOR, 0,
                 static_cast<LPARAM>(skinned ? args.skin->Colour(SkinPart::Accent) : CLR_DEFAULT));
    SendMessageA(control, PBM_SETBKCOLOR, 0,
                 static_cast<LPARAM>(skinned ? args.skin->Colour(background) : CLR_DEFAULT));
  }
  return TRUE;
}

}  // namespace

Skin::~Skin() {
  ResetBrushes();
}

std::string Skin::FilePath(const std::string& programFolder) {
  return programFolder + "\\skins\\frmmain.skn";
}

COLORREF Skin::DefaultColour(SkinPart part) {
  return GetSysColor(kPartSystemColours[Index(part)]);
}

void Skin::Load(const std::string& programFolder) {
  LoadFile(FilePath(programFolder));
}

void Skin::LoadFile(const std::string& path) {
  // Cached brushes were made from the old colours, so they go before anything is read.
  ResetBrushes();
  loaded_ = false;
  fromFile_ = {};
  if (GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES) return;
  // The file exists, so loaded_ is true even if no key in it parses, and every part may still fall
  // back.
  loaded_ = true;
  for (int i = 0; i < kSkinPartCount; ++i) {
    COLORREF colour;
    if (ParseSkinColour(ReadSkinValue(path, kPartKeys[i]), &colour)) {
      colours_[i] = colour;
      fromFile_[i] = true;
    }
  }
}

COLORREF Skin::Colour(SkinPart part) const {
  const int i = Index(part);
  return fromFile_[i] ? colours_[i] : DefaultColour(part);
}

HBRUSH Skin::Brush(SkinPart part) const {
  const int i = Index(part);
  // System colour brushes belong to the platform and are never deleted here; created brushes stay
  // cached in the mutable array until ResetBrushes.
  if (!fromFile_[i]) return GetSysColorBrush(kPartSystemColours[i]);
  if (!brushes_[i]) brushes_[i] = CreateSolidBrush(colours_[i]);
  return brushes_[i];
}

void Skin::ResetBrushes() const {
  for (HBRUSH& brush : brushes_) {
    if (brush) DeleteObject(brush);
    brush = nullptr;
  }
}

void Skin::Apply(HWND window) const {
  if (!window || !IsWindow(window)) return;
  // The Skin's address becomes the subclass data that SkinProc dereferences on every message.
  SetWindowSubclass(window, &SkinProc, kSubclassId, reinterpret_cast<DWORD_PTR>(this));
  RecolourArgs args{this, window};
  EnumChildWindows(window, &RecolourControl, reinterpret_cast<LPARAM>(&args));
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

bool ParseSkinColour(const std::string& text, COLORREF* colour) {
  if (text.size() != 7 || text[0] != '#') return false;
  for (size_t i = 1; i < text.size(); ++i) {
    if (!std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
  }
  const unsigned long rgb = std::strtoul(text.c_str() + 1, nullptr, 16);
  *colour = RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
  return true;
}

void SetSkinPart(HWND window, SkinPart part) {
  SetPartProperty(window, kPartProperty, part);
}

SkinPart GetSkinPart(HWND window) {
  SkinPart part = SkinPart::Face;
  GetPartProperty(window, kPartProperty, &part);
  return part;
}

void SetSkinTextPart(HWND control, SkinPart part) {
  SetPartProperty(control, kTextPartProperty, part);
}

COLORREF SkinColour(HWND window, SkinPart part) {
  const HWND root = GetAncestor(window, GA_ROOT);
  const LRESULT answer =
      root ? SendMessageA(root, SkinQueryMessage(), static_cast<WPARAM>(Index(part)), 0) : 0;
  // A zero answer means no SkinProc answered at the root, so the platform's colour is used.
  return answer ? static_cast<COLORREF>(answer - 1) : Skin::DefaultColour(part);
}

HBRUSH SkinBrush(HWND window, SkinPart part) {
  const HWND root = GetAncestor(window, GA_ROOT);
  const LRESULT answer =
      root ? SendMessageA(root, SkinQueryMessage(), static_cast<WPARAM>(Index(part)), 1) : 0;
  // Either brush is owned elsewhere, by the root's Skin or by the system.
  return answer ? reinterpret_cast<HBRUSH>(answer)
                : GetSysColorBrush(kPartSystemColours[Index(part)]);
}

}  // namespace platform
