#pragma once
// The game's pictures, embedded in the program as RCDATA resources named
// after their asset path ("kesu/journey1.jpg" is KESU_JOURNEY1_JPG), decoded with WIC when shown
// and shared by every element that shows them while any does.
#include <windows.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/scale.h"
#include "ui/picture.h"
#include "ui/window.h"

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

// What is decoded is what the window shows. Each picture is held once, at the size it is
// drawn at the window's DPI: above 96 DPI the doubled picture resampled to it, and never
// the decoded source beside it. What the window no longer shows is forgotten (Keep), but
// for the last few shown, within kSpareBytes, so that a background that flashes between
// two pictures is not decoded anew at every flash.
class PictureCache {
 public:
  // Two pictures as large as the window at 200 %.
  static constexpr std::size_t kSpareBytes = 8u << 20;

  PictureCache() = default;
  ~PictureCache();
  PictureCache(const PictureCache&) = delete;
  PictureCache& operator=(const PictureCache&) = delete;

  // A picture as an element shows it at `scale`: at 96 DPI the picture itself, above
  // it the doubled one (name@2x.jpg beside name.jpg) where the program carries one,
  // else the plain one, resampled once to the design's size at that DPI, so that every
  // repaint of any part of it draws the same pixels. nullptr for no picture, and for
  // an asset the program does not carry (which is reported once, not on every frame).
  const Bitmap* Get(const ui::PictureRef& picture, const platform::Scale& scale);
  // An asset decoded at its own size, for no window.
  const Bitmap* Get(const std::string& asset);

  // Forgets what `window` does not show at `scale`, keeping the most recently drawn of
  // the rest within kSpareBytes; a picture drawn for another DPI goes at once.
  void Keep(const ui::Window& window, const platform::Scale& scale);

  // What is held now, for tests and the benchmark.
  struct Held {
    std::string asset;
    int width = 0, height = 0;
  };
  std::vector<Held> Contents() const;
  std::size_t Bytes() const;

 private:
  struct Key {
    std::string asset;
    int dpi = 0;  // 0 for an asset at its own size
    auto operator<=>(const Key&) const = default;
  };
  struct Entry {
    Bitmap bitmap;
    std::uint64_t used = 0;  // when it was last asked for
  };
  const Bitmap* Find(const Key& key);
  const Bitmap* Hold(const Key& key, Bitmap bitmap);
  bool Missing(const std::string& asset);

  std::map<Key, Entry> held_;
  std::set<std::string> missing_;  // reported once
  std::uint64_t clock_ = 0;
};

}  // namespace kelvaro::win32
