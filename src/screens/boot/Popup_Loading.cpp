/*
 * Keeps one loading popup open for several callers and turns it into an update prompt when the
 * configuration forces an update. Show and Hide share a static count and instance. Update reads
 * the configuration anew each frame, as a downloaded one can arrive while the popup is up.
 */
#include "screens/boot/Popup_Loading.h"

#include "config/KelConfig.h"
#include "frame/UiShowHide.h"
#include "platform/app/Application.h"
#include "platform/core/Transform.h"
#include "platform/reflect/Fields.h"
#include "screens/boot/KelGame.h"
#include "screens/boot/SocialAndSharing.h"

namespace Kel {

ENGINE_DEFINE_TYPE(Popup_Loading, "Popup_Loading") {
  type.Field("defaultObject", &Popup_Loading::defaultObject);
  type.Field("updateObject", &Popup_Loading::updateObject);
  type.Field("updateButton", &Popup_Loading::updateButton);
}

namespace {
bool UpdateForced() {
  return KelConfig::Update()->mode == Config::Update::Mode::Force;
}
}  // namespace

void Popup_Loading::Show() {
  ++count;
  if (instance) return;
  KelGame* game = KelGame::Kelgame();
  if (game) instance = game->OpenPopup<Popup_Loading>();
}

void Popup_Loading::Hide() {
  // While an update is forced the count does not drop either, so the popup stays up however often
  // Hide is called.
  if (!instance || UpdateForced()) return;
  --count;
  // After two Shows the first Hide leaves count at 1 and the popup open; the second closes it.
  if (count > 0) return;
  KelGame::Kelgame()->Back(instance.Get());
  instance.Reset();
}

void Popup_Loading::Start() {
  if (engine::Button* button = updateButton.Get()) {
    button->onClick.Add([] {
      SocialAndSharing::OpenPage();
      engine::Application::Quit();
    });
  }
  if (Popup_Loading* open = instance.Get()) Brimel::UiShowHide::ShowAll(open->transform);
}

void Popup_Loading::Update() {
  const bool forced = UpdateForced();
  if (engine::GameObject* update = updateObject.Get()) {
    // Read before SetActive changes the answer, so ShowAll runs once per appearance and not every
    // frame.
    const bool appears = forced && !update->ActiveSelf();
    update->SetActive(forced);
    // Its elements were not enabled when the popup showed its own, so they come in now.
    if (appears) Brimel::UiShowHide::ShowAll(update->transform);
  }
  if (engine::GameObject* normal = defaultObject.Get()) normal->SetActive(!forced);
  // Last among its siblings: drawn, and hit by the pointer, above every other screen.
  transform->SetAsLastSibling();
}

}  // namespace Kel
