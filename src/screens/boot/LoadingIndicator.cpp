/*
 * Drives a travelling sine wave over the object's children. Each Update takes one clock reading,
 * asks WaveAt for every child's height at that moment and turns it into vertical offset, scale and
 * opacity.
 */
#include "screens/boot/LoadingIndicator.h"

#include <cmath>

#include <glm/common.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Time.h"
#include "platform/reflect/Fields.h"
#include "platform/ui/Image.h"

namespace Kel {

ENGINE_DEFINE_TYPE(LoadingIndicator, "LoadingIndicator") {
  type.Field("cycle", &LoadingIndicator::cycle);
  type.Field("lift", &LoadingIndicator::lift);
  type.Field("grow", &LoadingIndicator::grow);
  type.Field("restAlpha", &LoadingIndicator::restAlpha);
}

float LoadingIndicator::WaveAt(int dot, int dots, double seconds) const {
  const double period = cycle > 0.05f ? cycle : 0.05;
  // The wave spends the first half of the cycle crossing the row and the second half at rest.
  const double phase = std::fmod(seconds / period, 1.0) * 2.0 - static_cast<double>(dot) / std::max(dots, 1);
  // With 3 dots and a cycle of 1.2, at 0.6 seconds the phases are 1, 0.67 and 0.33: the first dot
  // is back at rest, the other two stand at about 0.87.
  if (phase < 0 || phase > 1) return 0;
  return static_cast<float>(std::sin(phase * 3.14159265358979));
}

void LoadingIndicator::Update() {
  const int dots = transform->ChildCount();
  const double now = engine::Time::RealtimeSinceStartup();
  for (int i = 0; i < dots; ++i) {
    engine::Transform* dot = transform->GetChild(i);
    const float wave = WaveAt(i, dots, now);
    if (auto* rect = dynamic_cast<engine::RectTransform*>(dot)) {
      glm::vec2 position = rect->AnchoredPosition();
      // Only y is replaced, so the row keeps its horizontal layout and a resting dot sits at y 0.
      position.y = lift * wave;
      rect->SetAnchoredPosition(position);
    }
    dot->SetLocalScale(glm::vec3(1 + grow * wave, 1 + grow * wave, 1));
    if (auto* image = dot->gameObject->GetComponent<engine::Image>())
      image->color.a = glm::mix(restAlpha, 1.0f, wave);
  }
}

}  // namespace Kel
