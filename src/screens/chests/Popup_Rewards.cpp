#include "screens/chests/Popup_Rewards.h"

#include <algorithm>
#include <string>

#include "config/KelFactory.h"
#include "frame/MonoEx.h"
#include "frame/UiShowHide.h"
#include "gameplay/Purchasable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/reflect/Fields.h"
#include "platform/ui/Text.h"
#include "services/AudioManager.h"

namespace Kel {

ENGINE_DEFINE_TYPE(Popup_Rewards, "Popup_Rewards") {
  type.Required("emptyContent", &Popup_Rewards::emptyContent)
      .Required("gemsContent", &Popup_Rewards::gemsContent)
      .Required("gemsLabel", &Popup_Rewards::gemsLabel)
      .Required("keysContent", &Popup_Rewards::keysContent)
      .Required("keysLabel", &Popup_Rewards::keysLabel)
      .Required("heroContent", &Popup_Rewards::heroContent)
      .Required("heroLable", &Popup_Rewards::heroLable)
      .Field("heroStage", &Popup_Rewards::heroStage)
      .Field("stageContent", &Popup_Rewards::stageContent)
      .Field("gemsIcon", &Popup_Rewards::gemsIcon)
      .Field("keysIcon", &Popup_Rewards::keysIcon)
      .Field("delay", &Popup_Rewards::delay);
}

namespace {

void SetActive(const engine::Handle<engine::GameObject>& object, bool active) {
  if (engine::GameObject* go = object.Get()) go->SetActive(active);
}

// The gem and key lines share one row: when both show, each takes half of it.
void SideBySide(engine::GameObject* left, engine::GameObject* right) {
  constexpr float kWidth = 260, kGap = 16;
  float x = -(kWidth + kGap) / 2;
  for (engine::GameObject* line : {left, right}) {
    if (auto* rect = dynamic_cast<engine::RectTransform*>(line->transform)) {
      rect->SetSizeDelta({kWidth, rect->SizeDelta().y});
      rect->SetAnchoredPosition({x, rect->AnchoredPosition().y});
    }
    x = -x;
  }
}

// The caption is the label's parent, so switching it off hides the label too. The result is null
// when the label is missing or has no parent.
engine::GameObject* CaptionOf(const engine::Handle<engine::Text>& label) {
  const engine::Text* text = label.Get();
  engine::Transform* parent = text ? text->transform->Parent() : nullptr;
  return parent ? parent->gameObject : nullptr;
}

}  // namespace

Popup_Rewards* Popup_Rewards::Setup(int paidGems, int heroId, int boostId, float showDelay, int keys) {
  gems = paidGems;
  const bool empty = gems <= 0 && heroId <= 0 && boostId <= 0 && keys <= 0;
  SetActive(emptyContent, empty);
  SetActive(stageContent, !empty);
  SetActive(gemsIcon, false);
  SetActive(keysIcon, false);
  if (gems <= 0) {
    SetActive(gemsContent, false);
  } else if (engine::Text* label = gemsLabel.Get()) {
    label->SetText("+0");  // counts up as the popup appears
  }
  SetActive(keysContent, keys > 0);
  if (engine::Text* label = keysLabel.Get(); label && keys > 0) label->SetText("+" + std::to_string(keys));
  if (gems > 0 && keys > 0 && gemsContent && keysContent) SideBySide(gemsContent.Get(), keysContent.Get());
  engine::GameObject* content = heroContent.Get();
  engine::GameObject* caption = CaptionOf(heroLable);
  SetActive(heroContent, false);
  if (caption) caption->SetActive(false);
  delay = showDelay;
  if (!content) return this;

  // The copy is made under an active slot: a preview takes out only the colliders and motion that are
  // active, so under a hidden slot it would keep them all.
  content->SetActive(true);
  const char* text = nullptr;
  const engine::RectTransform* stage = heroStage.Get();
  if (heroId > 0 && KelFactory::Heros::Exist(heroId)) {
    if (Purchasable::MakePreview(KelFactory::Heros::Get(heroId), content->transform, true, kHeroScale, stage))
      text = kHeroCaption;
  } else if (boostId > 0 && KelFactory::Boosts::Exist(boostId)) {
    if (Purchasable::MakePreview(KelFactory::Boosts::Get(boostId), content->transform, false, kBoostScale,
                                 stage))
      text = kBoostCaption;
  }
  if (!text) {
    content->SetActive(false);
    // No item: the disc holds what was paid, the gem for gems, else the key.
    SetActive(gemsIcon, gems > 0);
    SetActive(keysIcon, gems <= 0 && keys > 0);
    return this;
  }
  if (caption) caption->SetActive(true);
  if (engine::Text* label = heroLable.Get()) label->SetText(text);
  return this;
}

void Popup_Rewards::Start() {
  StartRoutine(Appear());
}

engine::Routine Popup_Rewards::Appear() {
  co_await engine::Wait::Seconds(delay);
  Brimel::UiShowHide::ShowAll(transform);
  const engine::GameObject* content = heroContent.Get();
  if (content && content->ActiveSelf()) Brimel::AudioManager::PlaySound(KelFactory::Sounds().unlockHero, 1);
  if (gems > 0) StartRoutine(CountGems());
}

// The amount counts from 0 to the paid gems in real time, as the win screen's reward does, with now and
// then the sound of a gem coming in.
engine::Routine Popup_Rewards::CountGems() {
  for (float t = 0; t < kCountSeconds;) {
    t += engine::Time::UnscaledDeltaTime();
    const int shown = Brimel::MonoEx::ToInt(static_cast<float>(gems) * std::min(t / kCountSeconds, 1.0f));
    if (engine::Text* label = gemsLabel.Get()) label->SetText("+" + std::to_string(shown));
    if (engine::Random::Range(0, 10) < 2) Brimel::AudioManager::PlaySound(KelFactory::Sounds().getGems, 1);
    co_await engine::Wait::NextFrame();
  }
  if (engine::Text* label = gemsLabel.Get()) label->SetText("+" + std::to_string(gems));
}

}  // namespace Kel
