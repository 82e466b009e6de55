#pragma once
// Texts drawn again unchanged (the falling letter on every frame, a label the
// letter passes over), each with its halo, kept as pictures at the device's
// pixel ratio: shaping the glyphs and stroking the halo's outline is most of a
// frame's painting, and blitting them gives the same pixels. A text
// becomes a picture when it is drawn the second time alike, so that the many
// drawn once (a page's captions) cost neither memory nor time.
#include <QPixmap>
#include <QPoint>

#include <cstdint>
#include <list>
#include <string>
#include <unordered_map>

#include "platform/painter.h"
#include "ui/style.h"

namespace kelvaro::qt {

// Everything that makes a text's picture what it is.
struct TextKey {
  std::string text;
  ui::Font font;
  platform::TextLayout layout{};
  int width = 0, height = 0;  // of the text's box
  ui::Rgb colour = 0;
  platform::TextEffect effect;
  double ratio = 1;  // device pixels per pixel
  bool operator==(const TextKey&) const = default;
};

struct TextKeyHash {
  std::size_t operator()(const TextKey& key) const;
};

class TextCache {
 public:
  struct Layer {
    QPixmap pixmap;  // null until the text is drawn a second time
    QPoint origin;   // where it goes, relative to the text's box
  };
  Layer* Find(const TextKey& key);   // nullptr: never seen; marks it used
  Layer& Add(const TextKey& key);    // seen now, with no picture yet
  void Kept(const QPixmap& pixmap);  // accounts a picture just made, dropping the oldest
  int Hits() const { return hits_; }
  void Hit() { ++hits_; }

 private:
  // Pictures of about a dozen large captions at ratio 2; a letter takes 30 kB.
  static constexpr std::int64_t kBudgetBytes = 2 << 20;
  static constexpr std::size_t kMaxEntries = 128;
  using Order = std::list<TextKey>;
  struct Entry {
    Layer layer;
    Order::iterator used;
  };
  void Trim();
  std::unordered_map<TextKey, Entry, TextKeyHash> entries_;
  Order order_;  // least recently used first
  std::int64_t bytes_ = 0;
  int hits_ = 0;
};

}  // namespace kelvaro::qt
