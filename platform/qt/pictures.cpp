#include "platform/qt/pictures.h"

#include <QtDebug>

namespace kelvaro::qt {

QString AssetPath(const std::string& asset) {
  return QStringLiteral(":/assets/") + QString::fromStdString(asset);
}

const QPixmap* PictureCache::Get(const ui::PictureRef& picture) {
  return picture ? Get(picture->asset) : nullptr;
}

const QPixmap* PictureCache::Get(const std::string& asset) {
  auto it = decoded_.find(asset);
  if (it == decoded_.end()) {
    QPixmap pixmap(AssetPath(asset));
    if (pixmap.isNull()) qWarning("kelvaro: picture %s is missing; it is not drawn", asset.c_str());
    it = decoded_.emplace(asset, std::move(pixmap)).first;
  }
  return it->second.isNull() ? nullptr : &it->second;
}

}  // namespace kelvaro::qt
