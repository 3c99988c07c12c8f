// Fuzz target: template and asset JSON, read as the resource store reads files, then cloned and
// destroyed. Bad input must be reported, never crash or leak.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/assets/Instantiate.h"
#include "platform/assets/Prefab.h"
#include "platform/assets/ResourceStore.h"
#include "platform/core/Scene.h"
#include "platform/log/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static engine::ResourceStore* store = [] {
    engine::Log::SetConsole(false);
    const std::string root = (std::filesystem::temp_directory_path() / "ringfall-fuzz-empty").string();
    std::filesystem::create_directories(root);
    return new engine::ResourceStore(root);
  }();
  const std::string text(reinterpret_cast<const char*>(data), size);
  auto resource = store->LoadJsonText("Fuzz/Input", text);
  if (auto prefab = std::dynamic_pointer_cast<engine::Prefab>(resource)) {
    engine::GameObject* clone = engine::Instantiate(prefab->Root());
    engine::DestroyImmediate(clone);
  }
  return 0;
}
