/*
 * Builds the doubled pictures' paths by string editing alone.
 */
#include "platform/looks.h"

namespace kelvaro::platform {

std::string DoubledAsset(const std::string& asset) {
  std::string doubled = asset;
  const std::size_t dot = doubled.rfind('.');
  // A folder's dot is no extension: "a.b/c" gives "a.b/c@2x".
  doubled.insert(dot == std::string::npos || doubled.find('/', dot) != std::string::npos ? doubled.size() : dot, "@2x");
  return doubled;
}

}  // namespace kelvaro::platform
