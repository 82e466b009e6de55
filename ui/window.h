#pragma once
// The game window as a model: its own properties, its elements in stacking
// order, its timers and the keyboard focus. No toolkit: hosts read it to paint
// and feed events into a Form (ui/form.h).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ui/description.h"
#include "ui/element.h"
#include "ui/timer.h"

namespace kelvaro::ui {

enum class WindowState { Normal = 0, Minimized = 1, Maximized = 2 };

class Window : public PropOwner {
 public:
  explicit Window(const WindowDef& layout);
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;
  virtual ~Window();

  Prop<std::string> Caption;
  Prop<int> Left, Top;      // outer position on the screen, twips
  Prop<int> Width, Height;  // outer size, twips
  Prop<WindowState> State;
  Prop<PictureRef> Picture;  // background, drawn under every element
  const PictureRef Icon;
  const int FrameWidth, FrameHeight;
  int ClientWidth() const { return Width - FrameWidth; }
  int ClientHeight() const { return Height - FrameHeight; }

  // Unknown names are a programming error and abort: every name comes from the tables.
  Element& element(std::string_view name) const;
  Element* find(std::string_view name) const;
  Timer& timer(std::string_view name) const;
  const std::vector<std::unique_ptr<Timer>>& timers() const { return timers_; }

  // Bottom of the stack first: the order to paint in.
  const std::vector<Element*>& PaintOrder() const { return paintOrder_; }
  // The topmost visible element at (x, y) that takes clicks, or nullptr for the window itself.
  Element* HitTest(int x, int y) const;

  Element* Focused() const { return focused_; }
  void FocusMoved(Element* to);
  void FocusLeaving(Element& hidden);
  // Tab's move: to the next (or previous) visible, enabled button in tab
  // order, from the window itself to the first (or last). False when no
  // button can take the focus.
  bool MoveFocus(bool forward);
  // Whether a button is to be drawn held down: under the pointer that
  // pressed it, or focused and held by the keyboard.
  bool ShowsPressed(const Element& e) const { return &e == pointerHeld_ || (&e == keyHeld_ && &e == focused_); }

 protected:
  void HoldDown(Element* byPointer, Element* byKey);

 public:
  // Bumped by every change a painter could see.
  std::uint64_t revision() const { return revision_; }
  // Bumped when the game sets the window's position (hosts centre the window until then).
  std::uint64_t placement() const { return placement_; }
  void Touch() { ++revision_; }

  void PropertyChanged(const void* prop) override;

 private:
  std::vector<std::unique_ptr<Element>> elements_;  // top of the stack first
  std::vector<Element*> paintOrder_;
  std::vector<Element*> tabOrder_;
  std::vector<std::unique_ptr<Timer>> timers_;
  Element* focused_ = nullptr;
  Element* pointerHeld_ = nullptr;
  Element* keyHeld_ = nullptr;
  std::uint64_t revision_ = 1;
  std::uint64_t placement_ = 0;
};

}  // namespace kelvaro::ui
