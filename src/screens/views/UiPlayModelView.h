// UiPlayModelView: a self-driving widget over the profile or the play model, chosen by `type`: the gem
// balance and the win reward counting to their new values, the level's name, the gems collected in
// the level, the combo bar, or a panel flashed once. It only reads what it shows.
#pragma once

#include "frame/Base.h"
#include "platform/core/Color.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/reflect/EnumNames.h"

namespace engine {
class Image;
class Outline;
class ParticleSystem;
class Text;
}  // namespace engine

namespace Kel {

class UiPlayModelView : public Brimel::Base {
  ENGINE_OBJECT(UiPlayModelView, Brimel::Base)

 public:
  enum class Type {
    ProfileGems = 0,
    LevelName = 1,
    CollectedGems = 2,
    Combo = 3,
    RewardGems = 4,
    UnlockedSkin = 5
  };
  ENGINE_NESTED_ENUM_NAMES(Type, ProfileGems, LevelName, CollectedGems, Combo, RewardGems, UnlockedSkin)

  Type type = Type::ProfileGems;
  engine::Handle<engine::Text> label;
  engine::Handle<engine::GameObject> mainPanel;  // the combo panel, or the panel UnlockedSkin flashes
  engine::Handle<engine::Image> image;           // the warning that the immortal combo runs out
  engine::Handle<engine::Image> bar;             // the combo bar, a filled image
  engine::Handle<engine::Outline> barOutline;
  engine::Handle<engine::ParticleSystem> particle;         // optional burst when a gem value rises
  engine::Color colorTypeOne = engine::Color(0, 0, 0, 1);  // the bar in normal play
  engine::Color colorTypeTwo = engine::Color(1, 1, 1, 1);  // the bar while the hero is immortal

  void Start() override;

 private:
  engine::Routine ProfileGems();
  engine::Routine RewardGems();
  engine::Routine CollectedGems();
  engine::Routine Combo();
  // Counts the label from `from` to the value `read` gives over one second of real time, the scale of
  // `wobble` jittering meanwhile; gives back the value it ended on.
  engine::Routine Count(int from, int (*read)(), engine::Transform* wobble, bool sound, int* endedOn);
  void ShowNumber(int value);
  void RestartParticle();
};

}  // namespace Kel
