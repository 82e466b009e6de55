#pragma once
// The game's pictures, decoded from the program's embedded resources when
// first shown and shared from then on by every element that shows them.
#include <QImage>
#include <QPixmap>
#include <QString>
#include <future>
#include <string>
#include <unordered_map>
#include <vector>

#include "ui/picture.h"

namespace kelvaro::qt {

// ":/assets/kesu/journey1.jpg" for "kesu/journey1.jpg".
QString AssetPath(const std::string& asset);

class PictureCache {
 public:
  // On a screen whose device pixel ratio is above 1 the pictures drawn at twice the
  // pixels (name@2x.jpg) are used where the program carries them, at the same size in
  // the window's coordinates. Forgets what was decoded for the other ratio.
  void SetPixelRatio(double ratio);

  // nullptr for no picture, and for an asset the program does not carry
  // (which is reported once, not on every frame).
  const QPixmap* Get(const ui::PictureRef& picture);
  const QPixmap* Get(const std::string& asset);

  // Starts decoding these pictures for the present ratio on a thread of its own;
  // Get takes them from there. Settle, and a change of ratio, let go of those
  // never asked for.
  void Prefetch(const std::vector<std::string>& assets);
  void Settle();

 private:
  using Images = std::unordered_map<std::string, QImage>;

  std::unordered_map<std::string, QPixmap> decoded_;  // a null pixmap marks a missing asset
  bool twice_ = false;
  std::future<Images> prefetching_;
  Images prefetched_;
};

}  // namespace kelvaro::qt
