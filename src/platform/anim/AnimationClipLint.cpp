// A resource-lint rule: every animation clip in the tree names properties the player knows and has a
// wrap mode it knows, so a typo in a clip shows in CI rather than as a still object in the game.
#include <fstream>
#include <sstream>

#include "platform/anim/AnimatedProperty.h"
#include "platform/anim/AnimationClip.h"
#include "platform/assets/ResourceLint.h"
#include "platform/assets/ResourceStore.h"

namespace engine {

namespace {

std::vector<std::string> CheckClips(ResourceStore& store) {
  std::vector<std::string> problems;
  for (const auto& [path, file] : store.Files()) {
    if (!file.ends_with(".json")) continue;
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    if (text.str().find("\"AnimationClip\"") == std::string::npos) continue;
    auto clip = store.Load<AnimationClip>(path);
    if (!clip) continue;  // not a clip after all, or unreadable: the linter reports that itself
    const int wrap = static_cast<int>(clip->wrapMode);
    if (wrap < 0 || wrap > static_cast<int>(ClipWrapMode::ClampForever))
      problems.push_back(path + ": unknown wrap mode " + std::to_string(wrap));
    for (const AnimationClipCurve& curve : clip->curves) {
      int axis = 0;
      if (!AnimatedProperty::Resolve(curve.property, axis))
        problems.push_back(path + ": unknown property '" + curve.property + "'");
    }
  }
  return problems;
}

}  // namespace

ENGINE_LINT_RULE("animation clips name known properties", CheckClips);

}  // namespace engine
