// StaticData: the half of the game configuration set only in the asset: vibration lengths, advert
// zones, attribution event names, camera framings and the geometry of obstacles and pieces.
#pragma once

#include <cstdint>
#include <string>

#include <glm/vec3.hpp>

#include "config/KelAdRecords.h"

namespace Kel::Config {

// The 64-bit integers hold lengths in milliseconds, so the default win lasts a tenth of a second.
struct Vibration {
  ENGINE_RECORD(Vibration)

 public:
  int64_t win = 100;  // milliseconds
  int64_t lose = 200;
  int64_t losing = 200;
  int64_t obstacleExplode = 70;
  int64_t idleAnimating = 50;
};

// Zones are grouped by advert type, while the places that show adverts are set in AdPlaces.
struct AdZones {
  ENGINE_RECORD(AdZones)

 public:
  KelAdZone banner;
  KelAdZone rewarded;
  KelAdZone interstitial;
};

// Event names start empty and have no built-in fallback, so they must come from the asset.
struct MetrixEvents {
  ENGINE_RECORD(MetrixEvents)

 public:
  std::string adShow, adShowUnique, adLoad, adLoadUnique, adNotAvailable, adNotAvailableUnique, adClose,
      adCloseUnique, adBannerShow, adBannerShowUnique, adBannerClick, adBannerClickUnique, adCrossShow,
      adCrossShowUnique, adCrossClick, adCrossClickUnique, levelEnd5, levelEnd5Unique, levelEnd10,
      levelEnd10Unique, levelEnd20, levelEnd20Unique, levelEnd50, levelEnd50Unique;
};

struct StaticData {
  ENGINE_RECORD(StaticData)

 public:
  struct PositionRotation {
    ENGINE_RECORD(PositionRotation)

   public:
    // The default is one unit along each axis, not the origin, so a framing at the origin has to
    // say so explicitly.
    glm::vec3 position{1, 1, 1};
    glm::vec3 rotation{0, 0, 0};
  };

  struct CameraProperties {
    ENGINE_RECORD(CameraProperties)

   public:
    float blendSpeed = 3;
    float fov = 55;
    PositionRotation positionRotation;
    float noise = 0;
  };

  struct Camera {
    ENGINE_RECORD(Camera)

   public:
    float rotationBasedOnHeroSpeed = 7;
    // All five start from the same CameraProperties defaults, so they differ only where the asset
    // sets them.
    CameraProperties playingNormal, playingCombo, starting, finished, loosed;
  };

  struct Obstacle {
    ENGINE_RECORD(Obstacle)

   public:
    // The spelling is shared with the serialised key in ConfigRecords.cpp.
    float hieght = 0.23f;
    float margin = 0.2f;
    float maxScaleUpFactorOnHeroEnter = 1.5f;
  };

  struct Part {
    ENGINE_RECORD(Part)

   public:
    struct Explosion {
      ENGINE_RECORD(Explosion)

     public:
      // min and max start equal, so an unset bound spans a single value, (1, 1, 1), with no
      // spread.
      struct Vector3Bound {
        ENGINE_RECORD(Vector3Bound)

       public:
        glm::vec3 min{1, 1, 1};
        glm::vec3 max{1, 1, 1};
      };

      float scaleDownSpeed = 1.5f;
      float lifeTime = 3;  // seconds
      float angularVelocity = 0;
      // The two sides have separate bounds; a change to one does not carry over to the other.
      Vector3Bound fromRightVelocity;
      Vector3Bound fromLeftVelocity;
    };

    Explosion explosion;
  };

  Vibration vibration;
  AdZones adZones;
  MetrixEvents metrix;
  Camera camera;
  Obstacle obstacle;
  Part part;
};

// Kept outside StaticData as a separate record; its strings are empty until they are read in.
struct ApiKeys {
  ENGINE_RECORD(ApiKeys)

 public:
  struct Analytics {
    ENGINE_RECORD(Analytics)

   public:
    std::string gameKey;
    std::string secretKey;
  };

  std::string pelquin;  // the ad network's key
  Analytics analyticsGoogle;
  Analytics analyticsIran;
};

}  // namespace Kel::Config
