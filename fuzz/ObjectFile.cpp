// Fuzzes reading object files: any bytes under the current or the earlier file name must give either a
// record or the default, never a crash, and a file that does not parse is set aside.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "config/CryptoIntCodec.h"
#include "frame/Core.h"
#include "frame/PlayerPrefsEx.h"
#include "platform/assets/ResourceStore.h"
#include "platform/core/Services.h"
#include "platform/log/Log.h"
#include "platform/sdk/DesktopServices.h"
#include "platform/storage/Paths.h"

namespace {

struct Nested {
  ENGINE_RECORD(Nested)

 public:
  float speed = 1;
  glm::vec3 position{0};
};

struct Record {
  ENGINE_RECORD(Record)

 public:
  Brimel::CryptoInt gems = 0;
  std::string name;
  std::vector<int> ids;
  std::vector<Nested> nested;
  bool flag = false;
  int64_t length = 0;
};

ENGINE_DEFINE_TYPE(Nested, "FuzzObjectFile.Nested") {
  type.Field("speed", &Nested::speed).Field("position", &Nested::position);
}

ENGINE_DEFINE_TYPE(Record, "FuzzObjectFile.Record") {
  type.Field("gems", &Record::gems)
      .Field("name", &Record::name)
      .Field("ids", &Record::ids)
      .Field("nested", &Record::nested)
      .Field("flag", &Record::flag)
      .Field("length", &Record::length);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::string folder = (std::filesystem::temp_directory_path() / "ringfall-fuzz-XXXXXX").string();
  if (!mkdtemp(folder.data())) return 1;
  engine::Paths::Configure(folder);
  static engine::ResourceStore store(RINGFALL_DEFAULT_RESOURCES);
  engine::Services::Get().resources = &store;
  static engine::DesktopServices desktop;
  engine::Log::SetConsole(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  // The first byte picks the file name; the rest is the JSON text as it reads once unscrambled.
  const bool earlier = data[0] & 1;
  const std::string file = earlier ? Brimel::PlayerPrefsEx::EarlierObjectFileName("Fuzz.Data")
                                   : Brimel::PlayerPrefsEx::ObjectFileName("Fuzz.Data");
  Brimel::PlayerPrefsEx::SaveData(file, Brimel::Core::Encrypt(std::vector<uint8_t>(data + 1, data + size)));
  Record fallback;
  fallback.name = "fallback";
  const Record read = Brimel::PlayerPrefsEx::GetObject("Fuzz.Data", fallback);
  (void)read.gems.Value();
  Brimel::PlayerPrefsEx::ClearData();
  return 0;
}
