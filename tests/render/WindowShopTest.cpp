// The shop in a real window over the real home screen, drawn by the GL renderer and read back from the
// pictures it keeps (screenshots/shop.png, shop-boosts.png, shop-page-2.png, shop-home-after.png and a
// few steps between, in the build folder): every slot shows its item as a live 3D preview inside the UI,
// the whole model inside its stage (shop-fit-0.png), with its price, lock or state, and a bought skin is
// the ball on the home screen. They skip when there is no display.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Screen.h"
#include "platform/render/gl/GlRenderer.h"
#include "progress/Profile.h"
#include "screens/Game.h"
#include "screens/shop/Popup_Shop.h"
#include "screens/shop/UiShopItem.h"
#include "support/ConfigSupport.h"
#include "support/Contrast.h"
#include "support/GameLaunch.h"
#include "support/Palette.h"
#include "support/Picture.h"
#include "support/ProgressSupport.h"
#include "support/ResourceOverlay.h"
#include "support/TestApp.h"
#include "support/UiDriver.h"
#include "support/WindowTest.h"
#include "support/WindowView.h"

using namespace testing_support;

namespace {

constexpr int kShopShotWidth = 540, kShopShotHeight = 960;  // the reference 720 by 1280 at three quarters

class WindowShopTest : public testing_support::WindowTest {
 protected:
  void SetUp() override {
    WindowFixture::SetUp();
    if (IsSkipped()) return;
    app = std::make_unique<TestApp>(TestApp::Options{overlay.Folder()});
    view = std::make_unique<WindowView>(kShopShotWidth, kShopShotHeight);
    ASSERT_TRUE(view->IsOpen()) << view->Error();
    ASSERT_TRUE(LaunchGame(*app));
    app->StepSeconds(2.5f);
    ui = std::make_unique<UiDriver>(*app);
  }
  void TearDown() override {
    ui.reset();
    view.reset();
    app.reset();
  }
  // Draws a frame and keeps it under `name`.
  Picture Shot(const std::string& name) {
    app->Step();
    engine::gl::GlRenderer& renderer = view->Renderer();
    renderer.CaptureNextFrame();
    renderer.Render();
    const std::string file = KeptPicturePath(name);
    EXPECT_TRUE(renderer.WriteScreenshot(file));
    return LoadPicture(file);
  }

  Kel::UiShopItem* SlotAt(int slot) {
    engine::GameObject* object = app->Find("Game/Canvas/Popup_Shop/Panel/Grid/Slot" + std::to_string(slot));
    return object ? object->GetComponent<Kel::UiShopItem>() : nullptr;
  }

  FakeDevice device;
  ResourceOverlay overlay;
  std::unique_ptr<TestApp> app;
  std::unique_ptr<WindowView> view;
  std::unique_ptr<UiDriver> ui;
};

// The centre of slot `slot`'s stage in the picture, and a box of `half` pixels about it.
struct StageBox {
  int x0, y0, x1, y1;
};
StageBox StageOf(int slot, int half = 40) {
  // The reference layout: the grid's middle slot at (360, 694), slots 198 by 244 apart, each stage 28
  // above its slot's centre; the picture is at three quarters.
  const float x = 360 + 198.0f * (slot % 3 - 1), y = 694 + 244.0f * (slot / 3 - 1) - 28;
  const int cx = static_cast<int>(x * 0.75f), cy = static_cast<int>(y * 0.75f);
  return {cx - half, cy - half, cx + half, cy + half};
}

// Pixels of the box that differ by more than a little between two pictures.
int Changed(const Picture& a, const Picture& b, const StageBox& box) {
  int n = 0;
  for (int y = box.y0; y < box.y1; ++y)
    for (int x = box.x0; x < box.x1; ++x)
      if (testing_support::ColourDistance(a.At(x, y), b.At(x, y)) > 40) ++n;
  return n;
}

// Pixels that differ by more than a little between two pictures in the ring between `inner` and
// `outer` pixels from the centre of slot `slot`'s stage.
int ChangedAround(const Picture& a, const Picture& b, int slot, float inner, float outer) {
  const StageBox box = StageOf(slot, static_cast<int>(outer) + 1);
  const float cx = 0.5f * static_cast<float>(box.x0 + box.x1),
              cy = 0.5f * static_cast<float>(box.y0 + box.y1);
  int n = 0;
  for (int y = box.y0; y < box.y1; ++y)
    for (int x = box.x0; x < box.x1; ++x) {
      const float r = std::hypot(static_cast<float>(x) - cx, static_cast<float>(y) - cy);
      if (r > inner && r < outer && testing_support::ColourDistance(a.At(x, y), b.At(x, y)) > 40) ++n;
    }
  return n;
}

// The slot of the first page that holds Saturn, whose ring is wider than its ball.
constexpr int kSaturnSlot = 4;
// A stage's disc is 150 pixels across in the reference layout, its preview's picture 204 (170 at a
// scale of 1.2); the picture is at three quarters.
constexpr float kStageRadius = 75 * 0.75f, kPictureHalf = 102 * 0.75f;

// The pill at the foot of a slot, where its price or state is written.
StageBox PriceOf(int slot) {
  const StageBox stage = StageOf(slot, 0);
  const int y = stage.y0 + static_cast<int>((28 + 71) * 0.75f);
  return {stage.x0 - 60, y - 20, stage.x0 + 60, y + 20};
}

// The lock in a slot's top right corner.
StageBox LockOf(int slot) {
  const StageBox stage = StageOf(slot, 0);
  const int x = stage.x0 + static_cast<int>(60 * 0.75f), y = stage.y0 - static_cast<int>(54 * 0.75f);
  return {x - 16, y - 16, x + 16, y + 16};
}

bool PriceRed(const uint8_t* p) {
  return p[0] > p[1] + 50 && p[0] > p[2] + 30;
}

TEST_F(WindowShopTest, EverySlotShowsItsItemLiveWithItsPriceLockOrState) {
  // Enough for the first two priced skins, not for the rest.
  Kel::Profile::EarnGems(450 - Kel::Profile::Gems());
  ASSERT_NE(Kel::Game::Instance()->OpenPopup<Kel::Popup_Shop>(), nullptr);
  app->StepSeconds(1.5f);
  const Picture heroes = Shot("shop");
  ASSERT_EQ(heroes.width, kShopShotWidth);
  app->StepSeconds(0.4f);
  const Picture later = Shot("shop-later");
  // The same page with the previews taken away: what the previews alone draw.
  for (int slot = 0; slot < 9; ++slot)
    for (engine::Transform* preview : SlotAt(slot)->itemParent->Children())
      preview->gameObject->SetActive(false);
  const Picture bare = Shot("shop-bare");

  // Slots 0 (in use), 1 and 3 (affordable), 2, 5 and 8 (adverts) turn; 4, 6 and 7 cost more than 450.
  // Each turns about an axis of its own at a speed of its own, some too slowly to see in a moment.
  int turned = 0;
  for (int slot = 0; slot < 9; ++slot) {
    SCOPED_TRACE("slot " + std::to_string(slot));
    // Saturn, made smaller so that its ring fits the stage, covers less of it than a ball.
    EXPECT_GT(Changed(heroes, bare, StageOf(slot)), slot == kSaturnSlot ? 450 : 1200)
        << "the ball is drawn on its stage";
    const bool dear = slot == 4 || slot == 6 || slot == 7;
    const StageBox lock = LockOf(slot);
    if (slot != 0 && !dear) {
      EXPECT_GT(heroes.Count(lock.x0, lock.y0, lock.x1, lock.y1, palette::Gold), 60) << "locked";
    }
    const StageBox price = PriceOf(slot);
    const int red = heroes.Count(price.x0, price.y0, price.x1, price.y1, PriceRed);
    if (dear) {
      EXPECT_LT(Changed(heroes, later, StageOf(slot)), 60) << "a slot the player cannot pay for stands still";
      EXPECT_GT(red, 40) << "its price is red";
    } else {
      EXPECT_LT(red, 10);
    }
    if (slot == 1 || slot == 2 || slot == 3 || slot == 5 || slot == 8) {
      if (Changed(heroes, later, StageOf(slot)) > 100) ++turned;
    }
  }
  EXPECT_GE(turned, 3) << "the previews turn";
  // The ball in use sits on green, the others on white.
  const StageBox inUse = StageOf(0, 64), other = StageOf(1, 64);
  EXPECT_GT(heroes.Near(inUse.x0, inUse.y0, inUse.x1, inUse.y1, 0x5ED38F, 30), 3000);
  EXPECT_LT(heroes.Near(other.x0, other.y0, other.x1, other.y1, 0x5ED38F, 30), 100);
}

// The price's digits, right of its gem, in the pill at the foot of a slot.
StageBox PriceDigitsOf(int slot) {
  const StageBox price = PriceOf(slot);
  const int cx = (price.x0 + price.x1) / 2, cy = (price.y0 + price.y1) / 2;
  return {cx - 14, cy - 14, cx + 50, cy + 14};
}

TEST_F(WindowShopTest, EveryPriceReadsAgainstItsPillWhetherThePlayerCanPayOrNot) {
  Kel::Profile::EarnGems(450 - Kel::Profile::Gems());
  ASSERT_NE(Kel::Game::Instance()->OpenPopup<Kel::Popup_Shop>(), nullptr);
  app->StepSeconds(1.5f);
  const Picture heroes = Shot("shop-prices");
  // 250 and 400 the player can pay; 600, 800 and 1000 it cannot.
  for (int slot : {1, 3, 4, 6, 7}) {
    SCOPED_TRACE("slot " + std::to_string(slot));
    const StageBox box = PriceDigitsOf(slot);
    const TextContrast contrast =
        MeasureTextContrast([&](int x, int y) { return heroes.At(x, y); }, box.x0, box.y0, box.x1, box.y1);
    EXPECT_GT(contrast.textPixels, 80) << "the digits are there";
    EXPECT_GE(contrast.ratio, 4.5) << "text #" << std::hex
                                   << (contrast.text[0] << 16 | contrast.text[1] << 8 | contrast.text[2])
                                   << " on #"
                                   << (contrast.backdrop[0] << 16 | contrast.backdrop[1] << 8 |
                                       contrast.backdrop[2]);
  }
}

TEST_F(WindowShopTest, EverySkinRingAndAllTurnsInsideItsSlotsStage) {
  Kel::Profile::EarnGems(5000 - Kel::Profile::Gems());  // every skin turns, Saturn too
  ASSERT_NE(Kel::Game::Instance()->OpenPopup<Kel::Popup_Shop>(), nullptr);
  app->StepSeconds(1.5f);
  Picture shots[3];
  for (int i = 0; i < 3; ++i) {
    shots[i] = Shot("shop-fit-" + std::to_string(i));
    app->StepSeconds(0.7f);  // other turns of the same previews
  }
  for (int slot = 0; slot < 9; ++slot)
    for (engine::Transform* preview : SlotAt(slot)->itemParent->Children())
      preview->gameObject->SetActive(false);
  const Picture bare = Shot("shop-fit-bare");
  for (int slot = 0; slot < 9; ++slot) {
    SCOPED_TRACE("slot " + std::to_string(slot));
    for (const Picture& shot : shots) {
      // Past the disc and its outline, up to the edge of the preview's picture: nothing of the model.
      EXPECT_LT(ChangedAround(shot, bare, slot, kStageRadius + 5, kPictureHalf - 1), 15);
    }
    EXPECT_GT(Changed(shots[0], bare, StageOf(slot)), 450) << "the model is drawn on its stage";
  }
}

TEST_F(WindowShopTest, ABoughtSkinIsTheBallOnTheHomeScreenOnceTheShopCloses) {
  app->StepSeconds(1);
  const Picture before = Shot("shop-home-before");
  Kel::Profile::EarnGems(250);
  ASSERT_NE(Kel::Game::Instance()->OpenPopup<Kel::Popup_Shop>(), nullptr);
  app->StepSeconds(1.5f);
  ASSERT_TRUE(ui->ClickButton("Game/Canvas/Popup_Shop/Panel/Grid/Slot1/Card"));
  ASSERT_TRUE(ui->ClickButton("Game/Canvas/Popup_Shop/Panel/Close"));
  app->StepSeconds(1.5f);
  const Picture after = Shot("shop-home-after");
  // The beach ball's blue on the ball's spot at the top of the tower, where the plain yellow ball was.
  const auto beachBlue = [](const uint8_t* p) { return p[2] > 140 && p[0] < 80 && p[1] < 120; };
  EXPECT_LT(before.Count(150, 300, 390, 470, beachBlue), 50);
  EXPECT_GT(after.Count(150, 300, 390, 470, beachBlue), 150);
}

TEST_F(WindowShopTest, TheSecondPageHoldsTheLastSkinsAndTheBoostsTabItsLiveEffects) {
  ASSERT_NE(Kel::Game::Instance()->OpenPopup<Kel::Popup_Shop>(), nullptr);
  app->StepSeconds(1.5f);
  ASSERT_TRUE(ui->ClickButton("Game/Canvas/Popup_Shop/Panel/Next"));
  app->StepSeconds(0.5f);
  const Picture second = Shot("shop-page-2");
  // The last seven skins on the first two rows and the third's first slot, the panel bare beside it.
  for (int slot = 0; slot < 9; ++slot) {
    SCOPED_TRACE("slot " + std::to_string(slot));
    const StageBox box = StageOf(slot, 30);
    const int panel = second.Near(box.x0, box.y0, box.x1, box.y1, 0xF4F6FB, 6);
    if (slot < 7) {
      EXPECT_LT(panel, 100);
    } else {
      EXPECT_GT(panel, 3500);
    }
  }

  ASSERT_TRUE(ui->ClickButton("Game/Canvas/Popup_Shop/Panel/Tabs/Boosts/Off"));
  app->StepSeconds(0.8f);
  const Picture boosts = Shot("shop-boosts");
  for (int slot = 0; slot < 9; ++slot)
    for (engine::Transform* preview : SlotAt(slot)->itemParent->Children())
      preview->gameObject->SetActive(false);
  const Picture bare = Shot("shop-boosts-bare");
  // What the player can take shows its effect burning, sparkling or falling on the stage: the fire in
  // use, the sparkles they can pay for, the rainbow, hearts and snow of the adverts.
  for (int slot : {0, 1, 2, 5, 7}) {
    SCOPED_TRACE("boost " + std::to_string(slot));
    EXPECT_GT(Changed(boosts, bare, StageOf(slot, 50)), 120);
  }

  // The boosts' second page: the comet, the galaxy and the aurora play on their stages too.
  for (int slot = 0; slot < 9; ++slot)
    for (engine::Transform* preview : SlotAt(slot)->itemParent->Children())
      preview->gameObject->SetActive(true);
  ASSERT_TRUE(ui->ClickButton("Game/Canvas/Popup_Shop/Panel/Next"));
  app->StepSeconds(0.8f);
  const Picture later = Shot("shop-boosts-page-2");
  for (int slot = 0; slot < 3; ++slot)
    for (engine::Transform* preview : SlotAt(slot)->itemParent->Children())
      preview->gameObject->SetActive(false);
  const Picture laterBare = Shot("shop-boosts-page-2-bare");
  for (int slot = 0; slot < 3; ++slot) {
    SCOPED_TRACE("boost " + std::to_string(9 + slot));
    EXPECT_GT(Changed(later, laterBare, StageOf(slot, 50)), 120);
  }
}

}  // namespace
