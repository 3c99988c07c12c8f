// ShowcaseResourceBurst: every `interval` seconds of real time, bursts `count` particles out of a disc
// around `source` into a resource particle graphic (gems flying to the balance, keys to the key
// counter), and counts them into the `counter` label as they land.
#pragma once

#include "frame/UiResourceParticle.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/RectTransform.h"
#include "platform/ui/Text.h"

namespace Brimel {

class ShowcaseResourceBurst final : public engine::Component {
  ENGINE_OBJECT(ShowcaseResourceBurst, engine::Component)

 public:
  engine::Handle<UiResourceParticle> particles;
  engine::Handle<engine::RectTransform> source;  // the particles start around its centre
  engine::Handle<engine::Text> counter;
  int count = 12;
  float radius = 110;    // of the disc the start points are drawn in
  float spread = 0.35f;  // seconds over which one burst's particles set off
  float interval = 3;    // seconds from one burst to the next
  float delay = 0;       // before the first burst
  int balance = 0;       // the counter's value

  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Launch();
  void Land(int arrived);
  void ShowBalance();

  float timer = 0;
  int launched = 0;
  engine::EventToken landing = 0;
};

}  // namespace Brimel
