#pragma once
// A property of an element or of the window. Reads like a plain field
// (`journey1.Width += 20`, `stageBanner.Picture = bannerStage1.Picture`) but tells its owner about
// every real change, so hosts repaint only when something changed and the
// window can move focus away from a button that has just been hidden.
#include <string>
#include <utility>

namespace kelvaro::ui {

class PropOwner {
 public:
  virtual void PropertyChanged(const void* prop) = 0;

 protected:
  ~PropOwner() = default;
};

template <class T>
class Prop {
 public:
  Prop(PropOwner* owner, T value) : owner_(owner), value_(std::move(value)) {}
  Prop(const Prop&) = delete;

  operator const T&() const { return value_; }
  const T& get() const { return value_; }

  Prop& operator=(T value) {
    if (!(value_ == value)) {
      value_ = std::move(value);
      owner_->PropertyChanged(this);
    }
    return *this;
  }
  // Assigning one property to another copies the value, never the owner.
  Prop& operator=(const Prop& other) { return *this = other.value_; }

  Prop& operator+=(const T& d) { return *this = value_ + d; }
  Prop& operator-=(const T& d) { return *this = value_ - d; }

  friend bool operator==(const Prop& a, const T& b) { return a.value_ == b; }

 private:
  PropOwner* owner_;
  T value_;
};

}  // namespace kelvaro::ui
