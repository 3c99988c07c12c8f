#include "support/ChestSupport.h"

#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "config/PlayerPrefsEx.h"

namespace testing_support {

namespace {

std::string ReadText(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

void AddExtraHeroAndBoost(const ResourceOverlay& overlay) {
  const std::string root = overlay.Folder() + "/";
  nlohmann::ordered_json catalog = nlohmann::ordered_json::parse(ReadText(root + "Configs/ResourceEx.json"));
  // Ids run on without a gap: rolls pick among positions in the list.
  for (int item = 1; item <= kExtraItemId; ++item)
    for (const char* kind : {"Hero", "Boost"}) {
      const std::string id = std::to_string(item);
      const std::string folder = std::string("Game/") + kind + "s/";
      const std::string name = std::string(kind) + "_" + id;
      overlay.Replace(folder + name + ".json", ReadText(root + folder + kind + "_0.json"));
      catalog["files"].push_back({{"path", folder + name},
                                  {"dire", folder},
                                  {"name", name},
                                  {"tags", nlohmann::json::array()},
                                  {"ids", {item}}});
    }
  overlay.Replace("Configs/ResourceEx.json", catalog.dump(2));
}

Kel::Profile::Data ProfileOnDisk() {
  return Brimel::PlayerPrefsEx::GetObject(Kel::Profile::kKey, Kel::Profile::Data{});
}

}  // namespace testing_support
