/*
 * Builds the live window from its table and keeps the paint order, the tab order, the focus and
 * the held buttons. The table lists elements top first, so the constructor reverses it for
 * painting, and HitTest walks the paint order backwards to find the topmost hit. Focus changes go
 * through FocusMoved, which bumps the same revision counter as property changes do.
 */
#include "ui/window.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace kelvaro::ui {

namespace {

PictureRef MakePicture(const PictureDef& p) {
  // No asset gives a null handle. Otherwise each call makes a new object, so two rows naming the
  // same asset still compare as different pictures.
  if (p.asset == nullptr) return nullptr;
  return std::make_shared<const PictureData>(PictureData{p.asset, p.width, p.height});
}

[[noreturn]] void UnknownName(std::string_view what, std::string_view name) {
  std::fprintf(stderr, "kelvaro: no %.*s named %.*s\n", int(what.size()), what.data(), int(name.size()), name.data());
  std::abort();
}

}  // namespace

Window::Window(const WindowDef& layout)
    : Caption(this, layout.caption), Left(this, 0), Top(this, 0), Width(this, layout.width),
      Height(this, layout.height), State(this, WindowState::Normal), Picture(this, MakePicture(layout.picture)),
      Icon(MakePicture(layout.icon)), FrameWidth(layout.frameWidth), FrameHeight(layout.frameHeight) {
  for (const ElementDef& e : layout.elements)
    elements_.push_back(std::make_unique<Element>(*this, e, MakePicture(e.picture)));
  for (const TimerDef& t : layout.timers)
    timers_.push_back(std::make_unique<Timer>(*this, t.name, t.interval, t.enabled));

  // Windowed elements (buttons, the picture box) always cover the others.
  for (auto it = elements_.rbegin(); it != elements_.rend(); ++it)
    if (!(*it)->Windowed()) paintOrder_.push_back(it->get());
  // Appended after the others, windowed elements are painted last and hit first, whatever their
  // row.
  for (auto it = elements_.rbegin(); it != elements_.rend(); ++it)
    if ((*it)->Windowed()) paintOrder_.push_back(it->get());
  for (auto& e : elements_)
    if (e->kind() == Kind::Button) tabOrder_.push_back(e.get());
}

Window::~Window() = default;

Element* Window::find(std::string_view name) const {
  for (auto& e : elements_)
    if (e->Name() == name) return e.get();
  return nullptr;
}

Element& Window::element(std::string_view name) const {
  if (Element* e = find(name)) return *e;
  UnknownName("element", name);
}

Timer& Window::timer(std::string_view name) const {
  for (auto& t : timers_)
    if (t->Name() == name) return *t;
  UnknownName("timer", name);
}

Element* Window::HitTest(int x, int y) const {
  for (auto it = paintOrder_.rbegin(); it != paintOrder_.rend(); ++it)
    if ((*it)->TakesClicks() && (*it)->Contains(x, y)) return *it;
  return nullptr;
}

void Window::FocusMoved(Element* to) {
  if (focused_ == to) return;
  focused_ = to;
  Touch();
}

// The platform hands the focus on to the next button in tab order that can
// take it; with none left, the window itself gets the keys.
void Window::FocusLeaving(Element& hidden) {
  if (focused_ != &hidden) return;
  auto at = std::find(tabOrder_.begin(), tabOrder_.end(), &hidden);
  Element* next = nullptr;
  // Starting at 1 and stopping before the size tries each other button once, never the one
  // leaving. With three buttons and the second leaving, the indexes tried are 2, then (1 + 2) % 3
  // = 0.
  for (std::size_t i = 1; at != tabOrder_.end() && i < tabOrder_.size() && !next; ++i) {
    Element* candidate = tabOrder_[(std::size_t(at - tabOrder_.begin()) + i) % tabOrder_.size()];
    if (candidate->Visible && candidate->Enabled) next = candidate;
  }
  FocusMoved(next);
}

bool Window::MoveFocus(bool forward) {
  std::vector<Element*> open;
  for (Element* e : tabOrder_)
    if (e->Visible && e->Enabled) open.push_back(e);
  if (open.empty()) return false;
  auto at = std::find(open.begin(), open.end(), focused_);
  const std::size_t n = open.size();
  std::size_t next = 0;
  // Going back adds n - 1 rather than subtracting 1, which would wrap the unsigned index: with n =
  // 3, index 0 goes to (0 + 2) % 3 = 2.
  if (at == open.end())
    next = forward ? 0 : n - 1;
  else
    next = (std::size_t(at - open.begin()) + (forward ? 1 : n - 1)) % n;
  FocusMoved(open[next]);
  return true;
}

void Window::HoldDown(Element* byPointer, Element* byKey) {
  // Form calls this on every move of a held pointer, so an unchanged state must not count as a
  // change to repaint.
  if (byPointer == pointerHeld_ && byKey == keyHeld_) return;
  pointerHeld_ = byPointer;
  keyHeld_ = byKey;
  Touch();
}

void Window::PropertyChanged(const void* prop) {
  ++revision_;
  if (prop == &Left || prop == &Top) ++placement_;
}

}  // namespace kelvaro::ui
