// The serialised fields of the configuration records, in the order of the wire format.
#include "config/records/DynamicData.h"
#include "config/records/StaticData.h"
#include "platform/reflect/Fields.h"

namespace Kel::Config {

// In each Field call the string is the JSON key and the member pointer is where the value goes.
// Renaming a member leaves the format alone; renaming a string makes existing JSON miss the field,
// which then keeps its construction default.
ENGINE_DEFINE_TYPE(Update, "Kel.Config.Update") {
  type.Field("mode", &Update::mode);
}
// Socials and Shop have no fields, yet they need a definition because DynamicData holds them as a
// member and a list.
ENGINE_DEFINE_TYPE(Socials, "Kel.Config.Socials") {}
ENGINE_DEFINE_TYPE(Shop, "Kel.Config.Shop") {}

// A nested record is registered on its own; its owner then lists it as one field.
ENGINE_DEFINE_TYPE(Gameplay::Gem, "Kel.Config.Gameplay.Gem") {
  type.Field("respawnPossibility", &Gameplay::Gem::respawnPossibility)
      .Field("minimumObstaclesCountInSegment", &Gameplay::Gem::minimumObstaclesCountInSegment);
}
// Gem values sit one level down, as in {"moveSpeed": 15, "gem": {"respawnPossibility": 0.5}}.
ENGINE_DEFINE_TYPE(Gameplay, "Kel.Config.Gameplay") {
  type.Field("envRotationSpeed", &Gameplay::envRotationSpeed)
      .Field("moveSpeed", &Gameplay::moveSpeed)
      .Field("ballColliderOffset", &Gameplay::ballColliderOffset)
      .Field("leniencyDuration", &Gameplay::leniencyDuration)
      .Field("gem", &Gameplay::gem)
      .Field("minObstaclePrelose", &Gameplay::minObstaclePrelose);
}

// "SegmentsCount" starts with a capital, unlike its neighbours, and JSON keys are case-sensitive.
// "envRotationSpeed" also occurs in Gameplay, but the two never clash because each belongs to its
// own object.
ENGINE_DEFINE_TYPE(Difficulty, "Kel.Config.Difficulty") {
  type.Field("numberOfLevels", &Difficulty::numberOfLevels)
      .Field("envRotationSpeed", &Difficulty::envRotationSpeed)
      .Field("curveAllLevels", &Difficulty::curveAllLevels)
      .Field("curveEachLevel", &Difficulty::curveEachLevel)
      .Field("SegmentsCount", &Difficulty::SegmentsCount)
      .Field("rotationOffsets", &Difficulty::rotationOffsets);
}

// A partial object is enough: {"count": 12} changes count and leaves minLevel at 0 and the two
// drain speeds at 1 and 3.
ENGINE_DEFINE_TYPE(Combo, "Kel.Config.Combo") {
  type.Field("minLevel", &Combo::minLevel)
      .Field("count", &Combo::count)
      .Field("decreaseSpeedNormal", &Combo::decreaseSpeedNormal)
      .Field("decreaseSpeedIsMortal", &Combo::decreaseSpeedIsMortal);
}

// gems and keys are integer triples, while the two chances are single integers.
ENGINE_DEFINE_TYPE(RewardData::Pack, "Kel.Config.RewardData.Pack") {
  type.Field("gems", &RewardData::Pack::gems)
      .Field("keys", &RewardData::Pack::keys)
      .Field("chanceHole", &RewardData::Pack::chanceHole)
      .Field("chanceHero", &RewardData::Pack::chanceHero);
}
// The list starts empty, so a reward table absent from the JSON has no packs at all.
ENGINE_DEFINE_TYPE(RewardData, "Kel.Config.RewardData") {
  type.Field("packs", &RewardData::packs);
}
// Both tables share the RewardData format but hold separate pack lists, so tuning one leaves the
// other alone.
ENGINE_DEFINE_TYPE(Rewards, "Kel.Config.Rewards") {
  type.Field("levelEnds", &Rewards::levelEnds).Field("chests", &Rewards::chests);
}

// scope is an int member, so the JSON carries the combined flags as a number: 3 for Local and
// Global, 1 for Local alone.
ENGINE_DEFINE_TYPE(AdPlaces::CrossVideo, "Kel.Config.AdPlaces.CrossVideo") {
  type.Field("scope", &AdPlaces::CrossVideo::scope)
      .Field("name", &AdPlaces::CrossVideo::name)
      .Field("url", &AdPlaces::CrossVideo::url)
      .Field("link", &AdPlaces::CrossVideo::link);
}
// The key "interestitialMinLevel" must stay as spelt: with another string, existing JSON would no
// longer reach the member and it would stay at 4. The ten places are separate keys, not a list, so
// their order in the JSON carries no meaning.
ENGINE_DEFINE_TYPE(AdPlaces, "Kel.Config.AdPlaces") {
  type.Field("crossVideoMinLevel", &AdPlaces::crossVideoMinLevel)
      .Field("crossVideos", &AdPlaces::crossVideos)
      .Field("rewardedMinLevel", &AdPlaces::rewardedMinLevel)
      .Field("interestitialMinLevel", &AdPlaces::interestitialMinLevel)
      .Field("shop", &AdPlaces::shop)
      .Field("shopItem", &AdPlaces::shopItem)
      .Field("winClaim", &AdPlaces::winClaim)
      .Field("prelose", &AdPlaces::prelose)
      .Field("chest", &AdPlaces::chest)
      .Field("winInterest", &AdPlaces::winInterest)
      .Field("loseInterest", &AdPlaces::loseInterest)
      .Field("chestInterest", &AdPlaces::chestInterest)
      .Field("mainBanner", &AdPlaces::mainBanner)
      .Field("playingBanner", &AdPlaces::playingBanner);
}

// The list is wrapped in an object under "items", so further settings can be added beside it
// without changing its shape.
ENGINE_DEFINE_TYPE(Notifications, "Kel.Config.Notifications") {
  type.Field("items", &Notifications::items);
}
// reward is a whole RewardData, so its packs are found under "reward", then "packs". The default
// interval of 86400 seconds is 24 * 60 * 60, one day.
ENGINE_DEFINE_TYPE(DailyReward, "Kel.Config.DailyReward") {
  type.Field("timerId", &DailyReward::timerId)
      .Field("interval", &DailyReward::interval)
      .Field("notif", &DailyReward::notif)
      .Field("reward", &DailyReward::reward);
}
// Keys left out stay 0, so an empty preset grants no gems or keys.
ENGINE_DEFINE_TYPE(ProfilePreset, "Kel.Config.ProfilePreset") {
  type.Field("gems", &ProfilePreset::gems)
      .Field("keys", &ProfilePreset::keys)
      .Field("heroId", &ProfilePreset::heroId)
      .Field("boostId", &ProfilePreset::boostId);
}

// update and socials are single objects; the other nine keys hold lists with one element per
// variant, even where the key is singular, as in "combo": [{"count": 10}, {"count": 12}]. Each
// list is constructed with one default element, so a key missing from the JSON still leaves one
// variant to use.
ENGINE_DEFINE_TYPE(DynamicData, "Kel.Config.DynamicData") {
  type.Field("update", &DynamicData::update)
      .Field("socials", &DynamicData::socials)
      .Field("gameplay", &DynamicData::gameplay)
      .Field("difficulty", &DynamicData::difficulty)
      .Field("combo", &DynamicData::combo)
      .Field("shop", &DynamicData::shop)
      .Field("rewards", &DynamicData::rewards)
      .Field("advertises", &DynamicData::advertises)
      .Field("notification", &DynamicData::notification)
      .Field("dailyReward", &DynamicData::dailyReward)
      .Field("profilePreset", &DynamicData::profilePreset);
}

// The members are 64-bit integers, so the values are whole milliseconds without a fraction.
ENGINE_DEFINE_TYPE(Vibration, "Kel.Config.Vibration") {
  type.Field("win", &Vibration::win)
      .Field("lose", &Vibration::lose)
      .Field("losing", &Vibration::losing)
      .Field("obstacleExplode", &Vibration::obstacleExplode)
      .Field("idleAnimating", &Vibration::idleAnimating);
}
// There is one zone for each advert type that AdPlaces uses. "interstitial" is spelt differently
// here from the "interestitialMinLevel" key of AdPlaces.
ENGINE_DEFINE_TYPE(AdZones, "Kel.Config.AdZones") {
  type.Field("banner", &AdZones::banner)
      .Field("rewarded", &AdZones::rewarded)
      .Field("interstitial", &AdZones::interstitial);
}
ENGINE_DEFINE_TYPE(MetrixEvents, "Kel.Config.MetrixEvents") {
  using M = MetrixEvents;
  // The keys form twelve pairs, an event and its "Unique" counterpart. A new event needs its
  // members in StaticData.h and a line for each here; without the line the name would stay empty
  // whatever the asset says.
  type.Field("adShow", &M::adShow)
      .Field("adShowUnique", &M::adShowUnique)
      .Field("adLoad", &M::adLoad)
      .Field("adLoadUnique", &M::adLoadUnique)
      .Field("adNotAvailable", &M::adNotAvailable)
      .Field("adNotAvailableUnique", &M::adNotAvailableUnique)
      .Field("adClose", &M::adClose)
      .Field("adCloseUnique", &M::adCloseUnique)
      .Field("adBannerShow", &M::adBannerShow)
      .Field("adBannerShowUnique", &M::adBannerShowUnique)
      .Field("adBannerClick", &M::adBannerClick)
      .Field("adBannerClickUnique", &M::adBannerClickUnique)
      .Field("adCrossShow", &M::adCrossShow)
      .Field("adCrossShowUnique", &M::adCrossShowUnique)
      .Field("adCrossClick", &M::adCrossClick)
      .Field("adCrossClickUnique", &M::adCrossClickUnique)
      .Field("levelEnd5", &M::levelEnd5)
      .Field("levelEnd5Unique", &M::levelEnd5Unique)
      .Field("levelEnd10", &M::levelEnd10)
      .Field("levelEnd10Unique", &M::levelEnd10Unique)
      .Field("levelEnd20", &M::levelEnd20)
      .Field("levelEnd20Unique", &M::levelEnd20Unique)
      .Field("levelEnd50", &M::levelEnd50)
      .Field("levelEnd50Unique", &M::levelEnd50Unique);
}

using SD = StaticData;
// The two vectors are independent keys, so a framing can set its rotation and keep the default
// position.
ENGINE_DEFINE_TYPE(SD::PositionRotation, "Kel.Config.StaticData.PositionRotation") {
  type.Field("position", &SD::PositionRotation::position).Field("rotation", &SD::PositionRotation::rotation);
}
// The placement is nested, so a camera's position lies under "positionRotation", then "position",
// not beside "fov".
ENGINE_DEFINE_TYPE(SD::CameraProperties, "Kel.Config.StaticData.CameraProperties") {
  type.Field("blendSpeed", &SD::CameraProperties::blendSpeed)
      .Field("fov", &SD::CameraProperties::fov)
      .Field("positionRotation", &SD::CameraProperties::positionRotation)
      .Field("noise", &SD::CameraProperties::noise);
}
// The five framings share one format and each is complete in itself: a value left out of
// "playingCombo" falls back to the CameraProperties default, not to the one in "playingNormal".
ENGINE_DEFINE_TYPE(SD::Camera, "Kel.Config.StaticData.Camera") {
  type.Field("rotationBasedOnHeroSpeed", &SD::Camera::rotationBasedOnHeroSpeed)
      .Field("playingNormal", &SD::Camera::playingNormal)
      .Field("playingCombo", &SD::Camera::playingCombo)
      .Field("starting", &SD::Camera::starting)
      .Field("finished", &SD::Camera::finished)
      .Field("loosed", &SD::Camera::loosed);
}
// "hieght" is spelt alike in the member and the key. The member can be renamed freely, but the key
// only together with the assets that use it.
ENGINE_DEFINE_TYPE(SD::Obstacle, "Kel.Config.StaticData.Obstacle") {
  type.Field("hieght", &SD::Obstacle::hieght)
      .Field("margin", &SD::Obstacle::margin)
      .Field("maxScaleUpFactorOnHeroEnter", &SD::Obstacle::maxScaleUpFactorOnHeroEnter);
}
// The registered name spells out the whole nesting, which keeps it distinct from any other bound
// type.
ENGINE_DEFINE_TYPE(SD::Part::Explosion::Vector3Bound, "Kel.Config.StaticData.Part.Explosion.Vector3Bound") {
  type.Field("min", &SD::Part::Explosion::Vector3Bound::min)
      .Field("max", &SD::Part::Explosion::Vector3Bound::max);
}
// Each side has its own pair of bounds, so the velocities from right and left are set separately
// and need not mirror each other.
ENGINE_DEFINE_TYPE(SD::Part::Explosion, "Kel.Config.StaticData.Part.Explosion") {
  type.Field("scaleDownSpeed", &SD::Part::Explosion::scaleDownSpeed)
      .Field("lifeTime", &SD::Part::Explosion::lifeTime)
      .Field("angularVelocity", &SD::Part::Explosion::angularVelocity)
      .Field("fromRightVelocity", &SD::Part::Explosion::fromRightVelocity)
      .Field("fromLeftVelocity", &SD::Part::Explosion::fromLeftVelocity);
}
// This adds one level to the path: the life time of a piece is at "part", "explosion", "lifeTime".
ENGINE_DEFINE_TYPE(SD::Part, "Kel.Config.StaticData.Part") {
  type.Field("explosion", &SD::Part::explosion);
}
// None of these keys occurs in DynamicData, so the two halves of the configuration do not overlap.
ENGINE_DEFINE_TYPE(StaticData, "Kel.Config.StaticData") {
  type.Field("vibration", &SD::vibration)
      .Field("adZones", &SD::adZones)
      .Field("metrix", &SD::metrix)
      .Field("camera", &SD::camera)
      .Field("obstacle", &SD::obstacle)
      .Field("part", &SD::part);
}

// The two keys are registered together so that each analytics account is one object.
ENGINE_DEFINE_TYPE(ApiKeys::Analytics, "Kel.Config.ApiKeys.Analytics") {
  type.Field("gameKey", &ApiKeys::Analytics::gameKey).Field("secretKey", &ApiKeys::Analytics::secretKey);
}
// ApiKeys is a field of neither DynamicData nor StaticData, so it is read and written as a record
// of its own.
ENGINE_DEFINE_TYPE(ApiKeys, "Kel.Config.ApiKeys") {
  type.Field("pelquin", &ApiKeys::pelquin)
      .Field("analyticsGoogle", &ApiKeys::analyticsGoogle)
      .Field("analyticsIran", &ApiKeys::analyticsIran);
}

}  // namespace Kel::Config
