// sprites: draws the game's icons and frames (Game/Sprites/*.png) with the sprite tool's own vector
// drawing, and the nine-slice definitions of the frames (Game/Sprites/Sliced/*.json). With --check it
// writes nothing and fails, naming them, when files are stale.
#include <sstream>

#include "Checks.h"
#include "Command.h"
#include "GeneratedFiles.h"
#include "sprite/Icons.h"

namespace {

std::string Number(double v) {
  std::ostringstream text;
  text << v;
  return text.str();
}

std::vector<tools::GeneratedFile> DrawAll() {
  std::vector<tools::GeneratedFile> outputs;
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

int RunSprites(bool check) {
  return tools::WriteOrCheck(DrawAll(), check, "sprites");
}

}  // namespace

RINGFALL_CLI_COMMAND("sprites", "draw the game's icons and frames into resources/Game/Sprites",
                     [](CLI::App& app) -> std::function<int()> {
                       auto check = std::make_shared<bool>(false);
                       app.add_flag("--check", *check, "write nothing; fail when a file is stale");
                       return [check] { return RunSprites(*check); };
                     });

RINGFALL_CLI_CHECK("sprites are current", [] { return RunSprites(true); });
