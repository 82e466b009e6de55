#pragma once
// Stores that cannot be written, made the way each backend meets them: nowhere to keep a
// store at all, or a store that refuses every write after the program has started (a
// full disk, or the key's permissions changed underneath the program).
#include <filesystem>

namespace kelvaro::testing {

// Leaves `store` (a Registry's path) where no store can be kept.
void MakeNoStore(const std::filesystem::path& store);
// Makes the store at `store` refuse writes from now on, also to an open Registry.
void RefuseWrites(const std::filesystem::path& store);
// Puts things back for the clean-up.
void AllowWrites(const std::filesystem::path& store);

}  // namespace kelvaro::testing
