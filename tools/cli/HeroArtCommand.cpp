// heroart: paints the ball skins (textures, materials, the visual with its bounce clips, the death
// burst, the splash) into resources/Game/HeroArt, the combo effects (particle and trail templates and
// their sprites) into resources/Game/BoostArt, the gallery scene that shows them, and the shop's heroes
// and boosts made of them (Game/Heros, Game/Boosts); --check writes nothing and fails, naming them,
// when files are stale.
#include "Checks.h"
#include "Command.h"
#include "GeneratedFiles.h"
#include "heroart/HeroArt.h"

namespace {

int RunHeroArt(bool check) {
  return tools::WriteOrCheck(heroart::WriteHeroArt(), check, "heroart");
}

}  // namespace

RINGFALL_CLI_COMMAND("heroart",
                     "paint the ball skins and combo effects into resources/Game/HeroArt and Game/BoostArt, "
                     "and make the heroes and boosts of Game/Heros and Game/Boosts",
                     [](CLI::App& app) -> std::function<int()> {
                       auto check = std::make_shared<bool>(false);
                       app.add_flag("--check", *check, "write nothing; fail when a file is stale");
                       return [check] { return RunHeroArt(*check); };
                     });

RINGFALL_CLI_CHECK("hero and boost art is current", [] { return RunHeroArt(true); });
