#pragma once
// One element of the game window: a label, a picture element, the picture
// box, a command button or a rule line. All kinds share one class because the
// game treats them uniformly (show, hide, move, hand pictures around); the
// kind decides how an element is drawn and whether it takes clicks and focus.
#include <string>

#include "ui/picture.h"
#include "ui/prop.h"
#include "ui/style.h"

namespace kelvaro::ui {

class Window;

enum class Kind { Label, Image, PictureBox, Button, Line };

struct ElementDef;

class Element final : public PropOwner {
 public:
  Element(Window& window, const ElementDef& layout, PictureRef picture);
  Element(const Element&) = delete;
  Element& operator=(const Element&) = delete;

  const std::string& Name() const { return name_; }
  Kind kind() const { return kind_; }
  // Buttons and the picture box are windows of their own and stack above the rest.
  bool Windowed() const { return kind_ == Kind::Button || kind_ == Kind::PictureBox; }
  bool TakesClicks() const;
  bool Contains(int x, int y) const;

  Prop<int> Left, Top, Width, Height;
  Prop<bool> Visible, Enabled;
  Prop<std::string> Caption;
  Prop<Rgb> ForeColor;
  Prop<PictureRef> Picture;
  Prop<int> X1, Y1, X2, Y2;  // rule lines only
  const Font font;
  const bool transparent;  // button face lets the window picture show through

  void SetFocus();

  void PropertyChanged(const void* prop) override;

 private:
  Window& window_;
  const std::string name_;
  const Kind kind_;
};

}  // namespace kelvaro::ui
