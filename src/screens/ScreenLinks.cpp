/*
 * Turns a screen's type name into a type and has the game object open it, giving the caller null
 * when the name does not fit.
 */
#include "screens/ScreenLinks.h"

#include "platform/log/Log.h"
#include "platform/reflect/TypeInfo.h"
#include "screens/Game.h"

namespace Kel {

namespace {

const engine::TypeInfo* ScreenTypeNamed(const std::string& name, const char* caller) {
  const engine::TypeInfo* type = engine::TypeInfo::Find(name);
  // A name can belong to a registered type that is no screen, so the base type is checked too.
  if (!type || !type->IsA(Brimel::GameState::StaticType())) {
    engine::Log::Error("{}: there is no screen '{}'", caller, name);
    return nullptr;
  }
  return type;
}

}  // namespace

Brimel::GameState* ScreenLinks::OpenPopup(const std::string& name, const char* caller) {
  const engine::TypeInfo* type = ScreenTypeNamed(name, caller);
  // The game object is looked up only for a valid type, so a wrong name never creates one.
  return type ? Game::Instance()->OpenPopup(*type) : nullptr;
}

Brimel::GameState* ScreenLinks::OpenState(const std::string& name, bool resetStack, const char* caller) {
  const engine::TypeInfo* type = ScreenTypeNamed(name, caller);
  return type ? Game::Instance()->OpenState(*type, resetStack) : nullptr;
}

}  // namespace Kel
