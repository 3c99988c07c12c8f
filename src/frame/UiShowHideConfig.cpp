/*
 * Finds a shared motion by its id in the asset's list and numbers the entries that have no id yet.
 */
#include "frame/UiShowHideConfig.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/reflect/Fields.h"

namespace Brimel {

ENGINE_DEFINE_TYPE(UiShowHideConfig::State, "UiShowHideConfig.State") {
  type.Field("name", &UiShowHideConfig::State::name)
      .Field("delay", &UiShowHideConfig::State::delay)
      .Field("curve", &UiShowHideConfig::State::curve)
      .Field("direction", &UiShowHideConfig::State::direction)
      .Field("scale", &UiShowHideConfig::State::scale)
      .Field("alpha", &UiShowHideConfig::State::alpha)
      .Field("id", &UiShowHideConfig::State::id);
}

ENGINE_DEFINE_TYPE(UiShowHideConfig, "UiShowHideConfig") {
  type.Field("configs", &UiShowHideConfig::configs);
}

// The first match wins. The pointer refers into the configs vector, so it must not be kept across
// a change to that list.
const UiShowHideConfig::State* UiShowHideConfig::GetStateById(int id, const State* defaultState) {
  if (id <= 0) return defaultState;
  for (const State& state : Instance().configs)
    if (state.id == id) return &state;
  return defaultState;
}

void UiShowHideConfig::AssignIds() {
  int largest = 0;
  // The largest id is found before any is handed out, so new ones cannot collide: 3, 0, 7, 0
  // becomes 3, 8, 7, 9.
  for (const State& state : configs) largest = std::max(largest, state.id);
  for (State& state : configs)
    if (state.id <= 0) state.id = ++largest;
}

}  // namespace Brimel
