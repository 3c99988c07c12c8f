#include "gameplay/PlayGround.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/reflect/Fields.h"

namespace Kel {

ENGINE_DEFINE_TYPE(PlayGround, "PlayGround") {}

PlayGround* PlayGround::Instance() {
  if (PlayGround* cached = instance.Get()) return cached;
  PlayGround* found = engine::Engine::Current()->GetScene().FindObjectOfType<PlayGround>();
  if (!found) found = engine::GameObject::Create("PlayGround")->AddComponent<PlayGround>();
  instance = found;
  return found;
}

}  // namespace Kel
