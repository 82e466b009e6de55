/*
 * Decodes pictures from the program's Qt resources and keeps them as pixmaps by asset name.
 * Prefetch decodes a batch on another thread; the first Get that misses the cache collects that
 * batch, then takes its image from there or decodes it on the spot.
 */
#include "platform/qt/pictures.h"

#include <QFile>
#include <QtDebug>

#include "platform/looks.h"

namespace kelvaro::qt {

QString AssetPath(const std::string& asset) { return QStringLiteral(":/assets/") + QString::fromStdString(asset); }

const QPixmap* PictureCache::Get(const ui::PictureRef& picture) { return picture ? Get(picture->asset) : nullptr; }

namespace {

// QImage, unlike QPixmap, may be made on any thread.
QImage Decode(const std::string& asset, bool twice) {
  QImage image;
  if (twice) {
    const QString doubled = AssetPath(platform::DoubledAsset(asset));
    // A 64x64 doubled image at ratio 2 draws as 32x32; if it is absent or fails to load, the plain
    // one is used.
    if (QFile::exists(doubled) && image.load(doubled)) image.setDevicePixelRatio(2);
  }
  if (image.isNull()) image.load(AssetPath(asset));
  return image;
}

}  // namespace

void PictureCache::SetPixelRatio(double ratio) {
  const bool twice = ratio > 1.0;
  if (twice == twice_) return;
  twice_ = twice;
  // Pointers from earlier Get calls are invalid after this.
  decoded_.clear();
  Settle();
}

void PictureCache::Prefetch(const std::vector<std::string>& assets) {
  Settle();
  std::vector<std::string> wanted;
  for (const std::string& asset : assets)
    if (!decoded_.count(asset)) wanted.push_back(asset);
  if (wanted.empty()) return;
  // The thread has its own copies of the names and of `twice_`, so it touches no member.
  prefetching_ = std::async(std::launch::async, [wanted = std::move(wanted), twice = twice_] {
    Images images;
    for (const std::string& asset : wanted) images.try_emplace(asset, Decode(asset, twice));
    return images;
  });
}

void PictureCache::Settle() {
  if (prefetching_.valid()) prefetching_.get();
  prefetched_.clear();
}

const QPixmap* PictureCache::Get(const std::string& asset) {
  auto it = decoded_.find(asset);
  if (it == decoded_.end()) {
    // Waits for the whole batch, not just this asset; get() leaves the future invalid, so each
    // batch is collected once.
    if (prefetching_.valid()) prefetched_ = prefetching_.get();
    QImage image;
    if (auto ready = prefetched_.find(asset); ready != prefetched_.end()) {
      image = std::move(ready->second);
      prefetched_.erase(ready);
    } else {
      image = Decode(asset, twice_);
    }
    QPixmap pixmap = QPixmap::fromImage(std::move(image));
    if (pixmap.isNull()) qWarning("kelvaro: picture %s is missing; it is not drawn", asset.c_str());
    // A failed load is kept as a null pixmap, so later calls return null without decoding or
    // warning again.
    it = decoded_.emplace(asset, std::move(pixmap)).first;
  }
  return it->second.isNull() ? nullptr : &it->second;
}

}  // namespace kelvaro::qt
