#pragma once
// Paints the window model as the player sees it, for every host: the
// background picture, then every visible element from the bottom of the stack
// up, each kind by its rule. A host implements only the primitives of Canvas,
// in its platform's drawing calls.
#include <string>
#include <vector>

#include "platform/damage.h"
#include "platform/scale.h"
#include "ui/window.h"

namespace kelvaro::platform {

enum class TextLayout {
  TopLeftOneLine,  // on the first line, cut at the clip
  TopLeftWrapped,  // broken into lines at blanks and between Chinese characters
  CentredOneLine,  // a button's caption
};

// What is drawn under a text's glyphs to keep it legible.
struct TextEffect {
  enum Kind { None, Shadow, Halo } kind = None;
  ui::Rgb tone = 0;
  int opacity = 255;  // of each of the shadow's copies, out of 255
  bool operator==(const TextEffect&) const = default;
};
// The shadow is the glyphs drawn again at these offsets (design pixels).
inline constexpr struct { int dx, dy; } kShadowOffsets[] = {{1, 0}, {0, 1}, {1, 1}};
// Very light or very dark text gets a soft shadow of the opposite tone (with
// `shadow`), so that pure green on a pale card or a white caption on a bright
// sky stays legible; with `halo`, text that is not light gets the halo of
// platform/looks.h instead.
TextEffect EffectFor(ui::Rgb colour, bool halo, bool shadow);

struct ButtonState {
  bool enabled = true;
  bool focused = false;
  bool pressed = false;  // held down by the pointer or by Space
};

// The primitives, in device pixels; each draws nothing outside `clip`.
class Canvas {
 public:
  virtual ~Canvas() = default;
  virtual const Scale& scale() const = 0;
  // The platform's colour of windows and button faces, and of disabled text.
  virtual ui::Rgb WindowColour() const = 0;
  virtual ui::Rgb GreyText() const = 0;
  virtual void Fill(const PxRect& r, ui::Rgb colour, const PxRect& clip) = 0;
  // A picture's size as drawn, and the colour of its bottom-right pixel;
  // false for no picture, or one the program does not carry.
  virtual bool PictureSize(const ui::PictureRef& picture, int* width, int* height) = 0;
  virtual bool PictureCorner(const ui::PictureRef& picture, ui::Rgb* colour) = 0;
  // At natural size from (x, y), never scaled.
  virtual void Picture(const ui::PictureRef& picture, int x, int y, const PxRect& clip) = 0;
  virtual int LineSpacing(const ui::Font& font) = 0;
  // `text` (UTF-8) in `box`; a halo may reach beyond the box's left and top.
  virtual void Text(const std::string& text, const ui::Font& font, const PxRect& box, TextLayout layout, ui::Rgb colour,
                    const TextEffect& effect, const PxRect& clip) = 0;
  // One design pixel wide, both ends included.
  virtual void Line(int x1, int y1, int x2, int y2, ui::Rgb colour, const PxRect& clip) = 0;
  // The platform's push button: its face and bevel, raised or pressed; its
  // caption as the platform writes it (`plain`: a button that shows nothing
  // but its caption), moved with a pressed face; the cue of the keyboard focus.
  virtual void ButtonBevel(const PxRect& r, ButtonState state, const PxRect& clip) = 0;
  virtual void ButtonCaption(const std::string& caption, const ui::Font& font, const PxRect& r, ui::Rgb colour,
                             ButtonState state, bool plain, const PxRect& clip) = 0;
  virtual void FocusCue(const PxRect& r, ButtonState state, const PxRect& clip) = 0;
};

// Paints what lies inside `area` (device pixels of the client); elements
// outside it are not drawn at all.
void PaintWindow(Canvas& canvas, const ui::Window& window, const PxRect& area);

// The pictures a painting of the whole window at this scale draws, by the rule PaintWindow
// follows: the window's own and those of the visible elements that reach into the client
// area. A host keeps these at hand and may forget every other.
std::vector<ui::PictureRef> PicturesShown(const ui::Window& window, const Scale& scale);

}  // namespace kelvaro::platform
