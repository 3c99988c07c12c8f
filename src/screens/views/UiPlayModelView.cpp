/*
 * Start picks one behaviour by type: it either sets things once or starts a routine that polls the
 * profile or the play model for as long as it runs. The two gem routines wait for a change and
 * pass it to Count, which animates the label and hands back the value it ended on as the next
 * starting point. The collected gems and the combo are simply redrawn at short intervals.
 */
#include "screens/views/UiPlayModelView.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "config/KelConfig.h"
#include "config/KelFactory.h"
#include "frame/MonoEx.h"
#include "gameplay/PlayModel.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/reflect/Fields.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Outline.h"
#include "platform/ui/Text.h"
#include "progress/Profile.h"
#include "services/AudioManager.h"

namespace Kel {

ENGINE_DEFINE_TYPE(UiPlayModelView, "UiPlayModelView") {
  type.Field("type", &UiPlayModelView::type)
      .Field("label", &UiPlayModelView::label)
      .Field("mainPanel", &UiPlayModelView::mainPanel)
      .Field("image", &UiPlayModelView::image)
      .Field("bar", &UiPlayModelView::bar)
      .Field("barOutline", &UiPlayModelView::barOutline)
      .Field("particle", &UiPlayModelView::particle)
      .Field("colorTypeOne", &UiPlayModelView::colorTypeOne)
      .Field("colorTypeTwo", &UiPlayModelView::colorTypeTwo);
}

namespace {

// The tolerance is about 9.4e-38, so in practice just a true zero passes.
bool ApproximatelyZero(float value) {
  return std::fabs(value) < 8 * std::numeric_limits<float>::min();
}

// Count calls this once per frame; the draw succeeds for 0 and 1 out of 0 to 9, so about one frame
// in five makes a sound.
void PlayGemSound() {
  if (engine::Random::Range(0, 10) < 2) Brimel::AudioManager::PlaySound(KelFactory::Sounds().getGems, 1);
}

// Count takes a plain function it can call again each frame, so the field is wrapped in one.
int RewardGemsNow() {
  return PlayModel::result.gems;
}

}  // namespace

void UiPlayModelView::Start() {
  switch (type) {
    case Type::ProfileGems:
      StartRoutine(ProfileGems());
      break;
    case Type::RewardGems:
      StartRoutine(RewardGems());
      break;
    case Type::LevelName:
      if (label) label->SetText(PlayModel::level.name);
      break;
    case Type::CollectedGems:
      // A level without gems hides the object and starts no routine, so the label never reads 0/0.
      if (PlayModel::stats.totalGems == 0) {
        gameObject->SetActive(false);
        return;
      }
      StartRoutine(CollectedGems());
      break;
    case Type::Combo:
      StartRoutine(Combo());
      break;
    case Type::UnlockedSkin:
      if (mainPanel) {
        mainPanel->SetActive(true);
        mainPanel->SetActive(false);
      }
      break;
  }
}

void UiPlayModelView::ShowNumber(int value) {
  if (!label) return;
  // The longest int, -2147483648, takes 11 characters, and the length is passed on, so no
  // terminator is needed.
  char digits[16];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  label->SetText(std::string_view(digits, static_cast<size_t>(end - digits)));
}

void UiPlayModelView::RestartParticle() {
  if (engine::ParticleSystem* burst = particle.Get()) {
    burst->Stop(true);
    burst->Play(true);
  }
}

engine::Routine UiPlayModelView::Count(int from, int (*read)(), engine::Transform* wobble, bool sound,
                                       int* endedOn) {
  int target = read();
  for (float t = 0; t < 1;) {
    t += engine::Time::UnscaledDeltaTime();
    // Reading again each frame lets the count follow a value that moves meanwhile. From 100 to
    // 150, t = 0.5 shows 125; the last pass clamps t to 1 and shows the target exactly. A change
    // during the final wait is not in endedOn, so the caller's loop notices it and counts again.
    target = read();
    ShowNumber(Brimel::MonoEx::ToInt(from + (target - from) * std::clamp(t, 0.0f, 1.0f)));
    if (wobble) wobble->SetLocalScale(glm::vec3(1) * engine::Random::Range(0.9f, 1.1f));
    if (sound && from < target) PlayGemSound();
    co_await engine::Wait::EndOfFrame();
  }
  if (wobble) wobble->SetLocalScale(glm::vec3(1));
  *endedOn = target;
}

engine::Routine UiPlayModelView::ProfileGems() {
  int last = Profile::Gems();
  ShowNumber(last);
  for (;;) {
    while (last == Profile::Gems()) co_await engine::Wait::EndOfFrame();
    co_await engine::Wait::EndOfFrame();
    const bool rose = last < Profile::Gems();
    if (rose && particle) {
      RestartParticle();
      co_await engine::Wait::Seconds(1.5f);
    }
    engine::Transform* scaled = label ? label->transform : nullptr;
    // Count receives the old value as a copy and writes last just at its end, so one variable can
    // serve as both start and result.
    co_await Count(last, &Profile::Gems, scaled, rose && particle, &last);
  }
}

engine::Routine UiPlayModelView::RewardGems() {
  // Starting at 0 makes a reward that is already set count up from nothing. If the win screen
  // later turns 10 gems into 30, the loop wakes again and counts from 10 to 30.
  int last = 0;
  ShowNumber(0);
  for (;;) {
    while (last == PlayModel::result.gems) co_await engine::Wait::EndOfFrame();
    if (PlayModel::result.gems > last && particle) RestartParticle();
    co_await engine::Wait::Seconds(1);
    co_await Count(last, &RewardGemsNow, transform, true, &last);
  }
}

engine::Routine UiPlayModelView::CollectedGems() {
  char text[32];
  for (;;) {
    if (label) {
      // The first number may use up to 12 characters; with the slash that leaves at least 19 of
      // the 32 for the second.
      char* at = std::to_chars(text, text + 12, PlayModel::stats.grabGems).ptr;
      *at++ = '/';
      at = std::to_chars(at, text + sizeof text, PlayModel::stats.totalGems).ptr;
      label->SetText(std::string_view(text, static_cast<size_t>(at - text)));
    }
    co_await engine::Wait::Seconds(0.1f);
  }
}

engine::Routine UiPlayModelView::Combo() {
  for (;;) {
    const PlayModel::Stats& stats = PlayModel::stats;
    // The maximum with 1 prevents a division by zero when the configured count is 0. A combo of 5
    // with a count of 20 fills a quarter of the bar.
    const float fraction = stats.combo / static_cast<float>(std::max(1, KelConfig::Combo()->count));
    if (mainPanel) mainPanel->SetActive(!ApproximatelyZero(stats.combo));
    const engine::Color colour = stats.isImortal ? colorTypeTwo : colorTypeOne;
    if (engine::Image* fill = bar.Get()) {
      fill->SetFillAmount(fraction);
      fill->color = colour;
    }
    if (barOutline) barOutline->effectColor = colour;
    // The warning needs both conditions: an immortal hero and less than a fifth of the bar left.
    if (image) image->gameObject->SetActive(stats.isImortal && fraction < 0.2f);
    co_await engine::Wait::Seconds(0.071f);
  }
}

}  // namespace Kel
