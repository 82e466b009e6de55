/*
 * Finds a picture's bytes in the program's resources, decodes them with WIC into a DIB section and
 * holds the result by asset and DPI. Get looks among the held pictures, then among those known to
 * be missing, and only then loads, decodes and if need be resamples. Decode and Resample hand over
 * ownership of their bitmaps, and the cache deletes those it holds. A pointer from Get stays good
 * until Keep drops its entry or the cache is destroyed, since map entries do not move.
 */
#include "platform/win32/pictures.h"

#include <wincodec.h>

#include <algorithm>
#include <cctype>

#include "platform/looks.h"
#include "platform/painter.h"
#include "platform/win32/log.h"
#include "platform/win32/text.h"

namespace kelvaro::win32 {

namespace {

// Owns one COM reference and releases it at the end of the scope. The & operator hands out the
// slot without releasing what is in it, so each object is filled once; a copy would release the
// same reference twice.
template <class T>
struct Com {
  T* p = nullptr;
  ~Com() {
    if (p) p->Release();
  }
  T** operator&() { return &p; }
  T* operator->() const { return p; }
  explicit operator bool() const { return p != nullptr; }
};

IWICImagingFactory* Factory() {
  // The first outcome is kept for the life of the process, failure included, so COM must be
  // initialised on the calling thread before the first picture is decoded.
  static IWICImagingFactory* factory = [] {
    IWICImagingFactory* f = nullptr;
    if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&f)))) f = nullptr;
    return f;
  }();
  return factory;
}

}  // namespace

HBITMAP NewDib(int width, int height, void** bits) {
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
  bi.bmiHeader.biWidth = width;
  // A negative height puts the top row first. At 32 bits a row needs no padding, so pixel (x, y)
  // is at y * width + x.
  bi.bmiHeader.biHeight = -height;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  bi.bmiHeader.biCompression = BI_RGB;
  return CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, bits, nullptr, 0);
}

// Names that differ only in case or punctuation collide: "a-b.png" and "a_b.png" both give
// A_B_PNG.
std::string ResourceName(const std::string& asset) {
  std::string name = asset;
  for (char& c : name)
    c = std::isalnum(static_cast<unsigned char>(c)) ? char(std::toupper(static_cast<unsigned char>(c))) : '_';
  return name;
}

// The bytes lie in the loaded program itself: they are not freed and stay valid while it runs.
bool FindAsset(const std::string& asset, const void** data, std::size_t* size) {
  std::string name = ResourceName(asset);
  HRSRC info = FindResourceW(nullptr, Wide(name).c_str(), MAKEINTRESOURCEW(10) /* RT_RCDATA */);
  if (!info) return false;
  HGLOBAL loaded = LoadResource(nullptr, info);
  if (!loaded) return false;
  *data = LockResource(loaded);
  *size = SizeofResource(nullptr, info);
  return *data != nullptr && *size > 0;
}

Bitmap Decode(const void* data, std::size_t size) {
  IWICImagingFactory* factory = Factory();
  if (!factory) return {};
  Com<IWICStream> stream;
  Com<IWICBitmapDecoder> decoder;
  Com<IWICBitmapFrameDecode> frame;
  Com<IWICFormatConverter> converter;
  // Each step needs the one before it, and || stops at the first failure. The stream reads `data`
  // in place, so the bytes must outlast this call. Only the first frame is used.
  if (FAILED(factory->CreateStream(&stream)) ||
      FAILED(stream->InitializeFromMemory(static_cast<BYTE*>(const_cast<void*>(data)), DWORD(size))) ||
      FAILED(factory->CreateDecoderFromStream(stream.p, nullptr, WICDecodeMetadataCacheOnDemand, &decoder)) ||
      FAILED(decoder->GetFrame(0, &frame)) || FAILED(factory->CreateFormatConverter(&converter)) ||
      FAILED(converter->Initialize(frame.p, GUID_WICPixelFormat32bppPBGRA, WICBitmapDitherTypeNone, nullptr, 0,
                                   WICBitmapPaletteTypeCustom)))
    return {};
  UINT w = 0, h = 0;
  if (FAILED(converter->GetSize(&w, &h)) || w == 0 || h == 0) return {};

  void* bits = nullptr;
  HBITMAP handle = NewDib(int(w), int(h), &bits);
  if (!handle) return {};
  // WIC may put off decoding until the pixels are copied, so damaged data can still fail here,
  // when the bitmap already exists and has to be deleted.
  if (FAILED(converter->CopyPixels(nullptr, w * 4, w * h * 4, static_cast<BYTE*>(bits)))) {
    DeleteObject(handle);
    return {};
  }
  return {handle, int(w), int(h), static_cast<const std::uint32_t*>(bits)};
}

namespace {

Bitmap Resample(const Bitmap& source, int width, int height) {
  void* bits = nullptr;
  HBITMAP handle = NewDib(width, height, &bits);
  if (!handle) return {};
  HDC to = CreateCompatibleDC(nullptr), from = CreateCompatibleDC(nullptr);
  HGDIOBJ oldTo = SelectObject(to, handle), oldFrom = SelectObject(from, source.handle);
  SetStretchBltMode(to, HALFTONE);
  // HALFTONE needs the brush origin set again after the mode is chosen, or the brush pattern may
  // be misaligned.
  SetBrushOrgEx(to, 0, 0, nullptr);
  StretchBlt(to, 0, 0, width, height, from, 0, 0, source.width, source.height, SRCCOPY);
  // The pixels are read directly through `bits`, so the batched stretch must have finished.
  GdiFlush();
  SelectObject(to, oldTo);
  SelectObject(from, oldFrom);
  DeleteDC(to);
  DeleteDC(from);
  return {handle, width, height, static_cast<const std::uint32_t*>(bits)};
}

}  // namespace

PictureCache::~PictureCache() {
  for (auto& [key, entry] : held_) DeleteObject(entry.bitmap.handle);
}

bool PictureCache::Missing(const std::string& asset) {
  if (missing_.insert(asset).second) Warn("picture " + asset + " is missing; it is not drawn");
  return true;
}

const Bitmap* PictureCache::Find(const Key& key) {
  auto it = held_.find(key);
  if (it == held_.end()) return nullptr;
  // A lookup counts as a use; Keep sorts by this stamp.
  it->second.used = ++clock_;
  return &it->second.bitmap;
}

// Overwrites without deleting, so callers come here only after Find has failed for the same key.
const Bitmap* PictureCache::Hold(const Key& key, Bitmap bitmap) {
  Entry& entry = held_[key];
  entry.bitmap = bitmap;
  entry.used = ++clock_;
  return &entry.bitmap;
}

const Bitmap* PictureCache::Get(const std::string& asset) {
  const Key key{asset, 0};
  if (const Bitmap* bitmap = Find(key)) return bitmap;
  if (missing_.count(asset)) return nullptr;
  const void* data = nullptr;
  std::size_t size = 0;
  const Bitmap bitmap = FindAsset(asset, &data, &size) ? Decode(data, size) : Bitmap{};
  if (!bitmap.handle) {
    Missing(asset);
    return nullptr;
  }
  return Hold(key, bitmap);
}

// A missing doubled picture is no fault: the plain one stands in for it.
const Bitmap* PictureCache::Get(const ui::PictureRef& picture, const platform::Scale& scale) {
  if (!picture) return nullptr;
  const Key key{picture->asset, scale.dpi};
  if (const Bitmap* bitmap = Find(key)) return bitmap;
  if (missing_.count(picture->asset)) return nullptr;
  const void* data = nullptr;
  std::size_t size = 0;
  Bitmap source;
  if (scale.doubled() && FindAsset(platform::DoubledAsset(picture->asset), &data, &size)) source = Decode(data, size);
  // The plain picture is tried when the doubled one is absent and also when it does not decode.
  if (!source.handle && FindAsset(picture->asset, &data, &size)) source = Decode(data, size);
  if (!source.handle) {
    Missing(picture->asset);
    return nullptr;
  }
  const int width = scale.Of(picture->width), height = scale.Of(picture->height);
  // A 200 by 100 design at 144 DPI wants 300 by 150, so a doubled 400 by 200 source is resampled;
  // at 192 DPI it already fits and is held as it is.
  if (scale.dpi == 96 || (source.width == width && source.height == height) || width <= 0 || height <= 0)
    return Hold(key, source);
  const Bitmap resampled = Resample(source, width, height);
  // Without a resampled copy the source is held at its own size, so it must not be deleted before
  // this check.
  if (!resampled.handle) return Hold(key, source);
  DeleteObject(source.handle);
  return Hold(key, resampled);
}

void PictureCache::Keep(const ui::Window& window, const platform::Scale& scale) {
  std::set<std::string> shown;
  for (const ui::PictureRef& picture : platform::PicturesShown(window, scale)) shown.insert(picture->asset);
  std::vector<std::map<Key, Entry>::iterator> spare;
  for (auto it = held_.begin(); it != held_.end();) {
    if (it->first.dpi != scale.dpi) {
      DeleteObject(it->second.bitmap.handle);
      it = held_.erase(it);
      continue;
    }
    // Erasing other map entries leaves these iterators valid, so they can wait for the second
    // pass.
    if (!shown.count(it->first.asset)) spare.push_back(it);
    ++it;
  }
  std::sort(spare.begin(), spare.end(), [](auto a, auto b) { return a->second.used > b->second.used; });
  std::size_t bytes = 0;
  for (auto it : spare) {
    // Dropped pictures stay in the sum, so once the limit is passed all older ones go too. With
    // 8,388,608 bytes allowed and three spares of 1000 by 1000, the sums are 4,000,000, 8,000,000
    // and 12,000,000: the oldest goes.
    bytes += std::size_t(it->second.bitmap.width) * std::size_t(it->second.bitmap.height) * 4;
    if (bytes <= kSpareBytes) continue;
    DeleteObject(it->second.bitmap.handle);
    held_.erase(it);
  }
}

std::vector<PictureCache::Held> PictureCache::Contents() const {
  std::vector<Held> contents;
  for (const auto& [key, entry] : held_) contents.push_back({key.asset, entry.bitmap.width, entry.bitmap.height});
  return contents;
}

// Counts shown and spare pictures alike, so the total may exceed kSpareBytes.
std::size_t PictureCache::Bytes() const {
  std::size_t bytes = 0;
  for (const auto& [key, entry] : held_)
    bytes += std::size_t(entry.bitmap.width) * std::size_t(entry.bitmap.height) * 4;
  return bytes;
}

}  // namespace kelvaro::win32
