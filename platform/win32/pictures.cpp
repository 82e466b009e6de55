#include "platform/win32/pictures.h"

#include <wincodec.h>

#include <cctype>

#include "platform/looks.h"
#include "platform/win32/log.h"
#include "platform/win32/text.h"

namespace kelvaro::win32 {

namespace {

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
  bi.bmiHeader.biHeight = -height;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  bi.bmiHeader.biCompression = BI_RGB;
  return CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, bits, nullptr, 0);
}

std::string ResourceName(const std::string& asset) {
  std::string name = asset;
  for (char& c : name)
    c = std::isalnum(static_cast<unsigned char>(c)) ? char(std::toupper(static_cast<unsigned char>(c))) : '_';
  return name;
}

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
  SetBrushOrgEx(to, 0, 0, nullptr);
  StretchBlt(to, 0, 0, width, height, from, 0, 0, source.width, source.height, SRCCOPY);
  GdiFlush();
  SelectObject(to, oldTo);
  SelectObject(from, oldFrom);
  DeleteDC(to);
  DeleteDC(from);
  return {handle, width, height, static_cast<const std::uint32_t*>(bits)};
}

}  // namespace

PictureCache::~PictureCache() {
  for (auto& [asset, bitmap] : decoded_)
    if (bitmap.handle) DeleteObject(bitmap.handle);
}

const Bitmap* PictureCache::Get(const ui::PictureRef& picture, bool doubled) {
  if (!picture) return nullptr;
  if (doubled)
    if (const Bitmap* bitmap = Decoded(platform::DoubledAsset(picture->asset), false)) return bitmap;
  return Get(picture->asset);
}

const Bitmap* PictureCache::Get(const std::string& asset) { return Decoded(asset, true); }

const Bitmap* PictureCache::Get(const ui::PictureRef& picture, bool doubled, int width, int height) {
  const Bitmap* source = Get(picture, doubled);
  if (!source || (source->width == width && source->height == height) || width <= 0 || height <= 0) return source;
  // Keyed apart from every asset: no asset name holds a '#'.
  const std::string key =
      picture->asset + (doubled ? "#2x#" : "#") + std::to_string(width) + "x" + std::to_string(height);
  auto it = decoded_.find(key);
  if (it == decoded_.end()) it = decoded_.emplace(key, Resample(*source, width, height)).first;
  return it->second.handle ? &it->second : source;
}

// A missing doubled picture is no fault: the plain one stands in for it.
const Bitmap* PictureCache::Decoded(const std::string& asset, bool warn) {
  auto it = decoded_.find(asset);
  if (it == decoded_.end()) {
    Bitmap bitmap;
    const void* data = nullptr;
    std::size_t size = 0;
    if (FindAsset(asset, &data, &size)) bitmap = Decode(data, size);
    if (!bitmap.handle && warn) Warn("picture " + asset + " is missing; it is not drawn");
    it = decoded_.emplace(asset, bitmap).first;
  }
  return it->second.handle ? &it->second : nullptr;
}

}  // namespace kelvaro::win32
