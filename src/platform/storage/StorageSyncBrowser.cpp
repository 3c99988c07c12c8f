#include <emscripten.h>

#include "platform/storage/StorageSync.h"

namespace engine::StorageSync {

namespace {

// The page's copy of the data folder to IndexedDB (FS.syncfs), one at a time: a save made while one
// runs asks for another once it ends, so the last save is always copied. The page (web/index.html)
// mounted the folder and keeps the count of copies made and saves waiting, which its tests read.
// clang-format off
EM_JS(void, CopyDataFolderToPageStorage, (), {
  const sync = Module.ringfallSync || (Module.ringfallSync = {running: false, again: false, copies: 0, failures: 0});
  if (sync.running) {
    sync.again = true;
    return;
  }
  const copy = () => {
    sync.running = true;
    sync.again = false;
    FS.syncfs(false, (error) => {
      sync.running = false;
      if (error) {
        ++sync.failures;
        console.warn("Ringfall: the saves could not be copied to the browser's storage: " + error);
        if (window.ringfall && window.ringfall.storageFailed) window.ringfall.storageFailed();
      } else {
        ++sync.copies;
      }
      if (sync.again) copy();
    });
  };
  copy();
});
// clang-format on

}  // namespace

void Written(const std::string&) {
  CopyDataFolderToPageStorage();
}

}  // namespace engine::StorageSync
