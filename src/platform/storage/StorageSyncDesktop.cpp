#include "platform/storage/StorageSync.h"

namespace engine::StorageSync {

// Files::WriteAtomic has flushed the file and its folder, and SQLite commits to the disk: nothing is
// left to do.
void Written(const std::string&) {}

}  // namespace engine::StorageSync
