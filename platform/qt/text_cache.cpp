/*
 * Keeps drawn texts by key and drops the least recently used when their pixels or their number
 * pass a limit. The map owns the layers, order_ their age, and each entry points at its own node
 * there. Kept adds the bytes of a pixmap the caller stores in its layer, and Trim subtracts them
 * on eviction, so both steps belong together.
 */
#include "platform/qt/text_cache.h"

#include <functional>
#include <iterator>

namespace kelvaro::qt {

namespace {

template <class T>
void Mix(std::size_t& seed, const T& value) {
  seed ^= std::hash<T>{}(value) + 0x9e3779b97f4a7c15u + (seed << 6) + (seed >> 2);
}

std::int64_t Bytes(const QPixmap& pixmap) { return std::int64_t(pixmap.width()) * pixmap.height() * 4; }

}  // namespace

std::size_t TextKeyHash::operator()(const TextKey& key) const {
  std::size_t seed = std::hash<std::string>{}(key.text);
  Mix(seed, key.font.face);
  Mix(seed, key.font.points);
  Mix(seed, key.font.bold);
  Mix(seed, key.font.italic);
  Mix(seed, int(key.layout));
  Mix(seed, key.width);
  Mix(seed, key.height);
  Mix(seed, key.colour);
  Mix(seed, int(key.effect.kind));
  Mix(seed, key.effect.tone);
  Mix(seed, key.effect.opacity);
  Mix(seed, key.ratio);
  return seed;
}

TextCache::Layer* TextCache::Find(const TextKey& key) {
  const auto it = entries_.find(key);
  if (it == entries_.end()) return nullptr;
  // Splicing relinks the node without copying the key, and the iterator in the entry stays valid.
  order_.splice(order_.end(), order_, it->second.used);
  return &it->second.layer;
}

TextCache::Layer& TextCache::Add(const TextKey& key) {
  // The key must be new to the map, or its former node would remain in order_ without an entry
  // pointing at it.
  order_.push_back(key);
  Entry& entry = entries_[key];
  entry.used = std::prev(order_.end());
  Trim();
  return entry.layer;
}

void TextCache::Kept(const QPixmap& pixmap) {
  bytes_ += Bytes(pixmap);
  Trim();
}

// The entry used last (the one being drawn) always stays.
void TextCache::Trim() {
  // Two pictures of 512 × 512 fill the 2 MiB exactly and stay; a third drops the oldest.
  while (order_.size() > 1 && (bytes_ > kBudgetBytes || entries_.size() > kMaxEntries)) {
    const auto it = entries_.find(order_.front());
    const QPixmap& pixmap = it->second.layer.pixmap;
    if (!pixmap.isNull()) bytes_ -= Bytes(pixmap);
    entries_.erase(it);
    order_.pop_front();
  }
}

}  // namespace kelvaro::qt
