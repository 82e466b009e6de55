#pragma once

// The registry's predefined roots, by the numbers the registry gives them and by their
// names. Spelt so that <windows.h>, whose macros are these names, may come before or
// after this header; registry.h gives the game the roots under the registry's own names.

#include <cstdint>
#include <string_view>

namespace kelvaro::store::detail {

inline constexpr std::uint32_t kClassesRoot = 0x80000000u;
inline constexpr std::uint32_t kCurrentUser = 0x80000001u;
inline constexpr std::uint32_t kLocalMachine = 0x80000002u;
inline constexpr std::uint32_t kUsers = 0x80000003u;

struct RootName {
  std::uint32_t root;
  std::string_view name;
};

inline constexpr RootName kRootNames[] = {
    {kClassesRoot, "HKEY_CLASSES_ROOT"},
    {kCurrentUser, "HKEY_CURRENT_USER"},
    {kLocalMachine, "HKEY_LOCAL_MACHINE"},
    {kUsers, "HKEY_USERS"},
};

// Empty for a number that is no root.
constexpr std::string_view NameOfRoot(std::uint32_t root) {
  for (const RootName& r : kRootNames) {
    if (r.root == root) return r.name;
  }
  return {};
}

}  // namespace kelvaro::store::detail
