#pragma once
// The shared painter (platform/painter.h) drawn with QPainter. Twips become
// pixels at 96 DPI; Qt itself scales to the screen's device pixels.
#include <QPainter>
#include <QPixmap>
#include <QRect>
#include <QRegion>
#include <QWidget>

#include <cstdint>
#include <list>
#include <string>
#include <unordered_map>

#include "platform/qt/pictures.h"
#include "platform/qt/pixels.h"
#include "ui/window.h"

namespace kelvaro::qt {

// Texts drawn again unchanged (the falling letter on every frame, a label the
// letter passes over), each with its halo, kept as pictures at the device's
// pixel ratio: shaping the glyphs and stroking the halo's outline is most of a
// frame's painting, and blitting them gives the same pixels. A text
// becomes a picture when it is drawn the second time alike, so that the many
// drawn once (a page's captions) cost neither memory nor time.
class TextCache {
 public:
  struct Layer {
    QPixmap pixmap;  // null until the text is drawn a second time
    QPoint origin;   // where it goes, relative to the text's box
  };
  Layer* Find(const std::string& key);  // nullptr: never seen; marks it used
  Layer& Add(const std::string& key);   // seen now, with no picture yet
  void Kept(const QPixmap& pixmap);     // accounts a picture just made, dropping the oldest
  int Hits() const { return hits_; }
  void Hit() { ++hits_; }

 private:
  // Pictures of about a dozen large captions at ratio 2; a letter takes 30 kB.
  static constexpr std::int64_t kBudgetBytes = 2 << 20;
  static constexpr std::size_t kMaxEntries = 128;
  using Order = std::list<std::string>;
  struct Entry {
    Layer layer;
    Order::iterator used;
  };
  void Trim();
  std::unordered_map<std::string, Entry> entries_;
  Order order_;  // least recently used first
  std::int64_t bytes_ = 0;
  int hits_ = 0;
};

// `widget` lends its style and palette to the buttons. Elements outside `area`
// (client pixels; empty: everything) are not drawn at all. Without `texts`
// every text is drawn afresh.
void PaintWindow(QPainter& p, const ui::Window& window, PictureCache& pictures, const QWidget& widget,
                 const QRegion& area = {}, TextCache* texts = nullptr);

}  // namespace kelvaro::qt
