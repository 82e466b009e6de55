#pragma once
// Pictures are immutable and shared by handle: giving an element another
// element's picture copies the handle, so "is the background the same picture
// as journey3's?" is a pointer comparison.
#include <memory>
#include <string>

namespace kelvaro::ui {

struct PictureData {
  std::string asset;  // e.g. "kesu/journey1.jpg", resolved by the host
  int width = 0;      // pixels
  int height = 0;
};

using PictureRef = std::shared_ptr<const PictureData>;

}  // namespace kelvaro::ui
