#include "platform/qt/pictures.h"

#include <QFile>
#include <QtDebug>

#include "platform/looks.h"

namespace kelvaro::qt {

QString AssetPath(const std::string& asset) { return QStringLiteral(":/assets/") + QString::fromStdString(asset); }

const QPixmap* PictureCache::Get(const ui::PictureRef& picture) { return picture ? Get(picture->asset) : nullptr; }

void PictureCache::SetPixelRatio(double ratio) {
  const bool twice = ratio > 1.0;
  if (twice == twice_) return;
  twice_ = twice;
  decoded_.clear();
}

const QPixmap* PictureCache::Get(const std::string& asset) {
  auto it = decoded_.find(asset);
  if (it == decoded_.end()) {
    QPixmap pixmap;
    if (twice_) {
      const QString doubled = AssetPath(platform::DoubledAsset(asset));
      if (QFile::exists(doubled) && pixmap.load(doubled)) pixmap.setDevicePixelRatio(2);
    }
    if (pixmap.isNull()) pixmap.load(AssetPath(asset));
    if (pixmap.isNull()) qWarning("kelvaro: picture %s is missing; it is not drawn", asset.c_str());
    it = decoded_.emplace(asset, std::move(pixmap)).first;
  }
  return it->second.isNull() ? nullptr : &it->second;
}

}  // namespace kelvaro::qt
