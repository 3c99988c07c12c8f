// StorageSync: makes a finished write lasting where the file system alone does not. On the desktop a
// write is on the disk once it is flushed and renamed; in the browser the data folder lives in memory
// and is copied to the page's lasting storage (IndexedDB) after each save, at once, so a win or a
// purchase is kept when the tab is closed straight after it.
#pragma once

#include <string>

namespace engine::StorageSync {

// A save under the data folder is complete (a file written, the preference store committed).
void Written(const std::string& path);

}  // namespace engine::StorageSync
