#pragma once
// A random key made once per install, kept in a file of its own in the data folder beside the
// store (`install.key`). Records sealed with it (the local leaderboard's) are worth nothing in
// another folder: a record copied in from elsewhere, or sealed with the key material in the
// source alone, restores nothing. Disk work: call from a worker thread, never the game thread.
#include <filesystem>

#include "store/Crypto.h"

namespace platform {

inline constexpr const char* kInstallKeyFileName = "install.key";

// The key kept in `folder`, made (and written there, never over an existing file) at the first
// call. A file there that is not a key is replaced by a fresh one; when none can be kept, a key
// of this run alone is returned, after a warning, so that nothing sealed before counts.
crypto::Bytes installKey(const std::filesystem::path& folder);

}  // namespace platform
