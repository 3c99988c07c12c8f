// sprites: draws the game's icons and frames (Game/Sprites/*.png) with the sprite tool's own vector
// drawing, and the nine-slice definitions of the frames (Game/Sprites/Sliced/*.json). With --check it
// writes nothing and fails, naming them, when files are stale.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "Checks.h"
#include "Command.h"
#include "sprite/Icons.h"

namespace {

namespace fs = std::filesystem;

struct SpriteOutput {
  std::string relative;  // under the resource folder
  std::string bytes;
};

std::string Number(double v) {
  std::ostringstream text;
  text << v;
  return text.str();
}

std::vector<SpriteOutput> DrawAll() {
  std::vector<SpriteOutput> outputs;
  for (const sprite::Icon& icon : sprite::Icons()) {
    sprite::Canvas canvas(icon.width, icon.height);
    icon.draw(canvas);
    outputs.push_back(
        {"Game/Sprites/" + icon.name + ".png", sprite::EncodePng(canvas.Pixels(), icon.width, icon.height)});
    if (icon.border == glm::vec4(0)) continue;
    const glm::vec4& b = icon.border;
    outputs.push_back({"Game/Sprites/Sliced/" + icon.name + ".json",
                       "{ \"$type\": \"Sprite\", \"image\": \"@Game/Sprites/" + icon.name +
                           "\",\n  \"border\": { \"x\": " + Number(b.x) + ", \"y\": " + Number(b.y) +
                           ", \"z\": " + Number(b.z) + ", \"w\": " + Number(b.w) + " } }\n"});
  }
  return outputs;
}

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

int RunSprites(bool check) {
  const fs::path root = tools::ResourceRoot();
  int stale = 0;
  for (const SpriteOutput& output : DrawAll()) {
    if (output.bytes.empty()) {
      std::cerr << "sprites: could not encode " << output.relative << "\n";
      return 1;
    }
    const fs::path path = root / output.relative;
    const bool current = fs::exists(path) && ReadBytes(path) == output.bytes;
    if (check) {
      if (!current) {
        std::cout << "stale: " << output.relative << " (run ringfall-cli sprites)\n";
        ++stale;
      }
      continue;
    }
    if (current) continue;
    fs::create_directories(path.parent_path());
    const fs::path temporary = path.string() + ".tmp";
    std::ofstream(temporary, std::ios::binary) << output.bytes;
    fs::rename(temporary, path);
    std::cout << "wrote " << output.relative << " (" << (output.bytes.size() + 1023) / 1024 << " KB)\n";
  }
  return stale == 0 ? 0 : 1;
}

}  // namespace

RINGFALL_CLI_COMMAND("sprites", "draw the game's icons and frames into resources/Game/Sprites",
                     [](CLI::App& app) -> std::function<int()> {
                       auto check = std::make_shared<bool>(false);
                       app.add_flag("--check", *check, "write nothing; fail when a file is stale");
                       return [check] { return RunSprites(*check); };
                     });

RINGFALL_CLI_CHECK("sprites are current", [] { return RunSprites(true); });
