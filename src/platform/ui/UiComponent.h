// UiComponent: looks a reflected component up by its registered type. The pointer walks run over every
// element of a screen, and comparing type records is much cheaper there than dynamic_cast.
#pragma once

#include "platform/core/GameObject.h"

namespace engine {

template <class T>
T* UiComponent(const GameObject* go) {
  return static_cast<T*>(go->GetComponent(T::StaticType()));
}

}  // namespace engine
