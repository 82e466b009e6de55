#pragma once
// The game's pictures, embedded in the program as RCDATA resources named
// after their asset path ("kesu/journey1.jpg" is KESU_JOURNEY1_JPG), decoded with WIC when first shown
// and shared from then on by every element that shows them.
#include <windows.h>

#include <cstdint>
#include <string>
#include <unordered_map>

#include "ui/picture.h"

namespace kelvaro::win32 {

// A decoded picture: a 32-bit top-down DIB section (0x00RRGGBB pixels, or
// premultiplied 0xAARRGGBB for pictures with transparency).
struct Bitmap {
  HBITMAP handle = nullptr;
  int width = 0, height = 0;
  const std::uint32_t* pixels = nullptr;
};

// A 32-bit top-down DIB section of that size; null when it cannot be made.
HBITMAP NewDib(int width, int height, void** bits);
// Decodes a JPEG or PNG held in memory; a null handle when it cannot.
Bitmap Decode(const void* data, std::size_t size);
// The resource name of an asset: letters and digits upper-cased, the rest '_'.
std::string ResourceName(const std::string& asset);
// The bytes of an embedded asset, or nothing.
bool FindAsset(const std::string& asset, const void** data, std::size_t* size);

class PictureCache {
 public:
  PictureCache() = default;
  ~PictureCache();
  PictureCache(const PictureCache&) = delete;
  PictureCache& operator=(const PictureCache&) = delete;

  // nullptr for no picture, and for an asset the program does not carry
  // (which is reported once, not on every frame). With `doubled`, the picture
  // drawn at twice the size (name@2x.jpg beside name.jpg) where the program
  // carries one, else the plain one.
  const Bitmap* Get(const ui::PictureRef& picture, bool doubled = false);
  // As above, resampled once to width × height and kept at that size, so
  // that every repaint of any part of it draws the same pixels.
  const Bitmap* Get(const ui::PictureRef& picture, bool doubled, int width, int height);
  const Bitmap* Get(const std::string& asset);

 private:
  const Bitmap* Decoded(const std::string& asset, bool warn);
  std::unordered_map<std::string, Bitmap> decoded_;  // a null handle marks a missing asset
};

}  // namespace kelvaro::win32
