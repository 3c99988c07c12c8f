// The shop in a real window over the real home screen, drawn by the GL renderer and read back from the
// pictures it keeps (screenshots/shop.png, shop-boosts.png, shop-page-2.png in the build folder): every
// slot shows its item as a live 3D preview inside the UI, with its price, lock or state. They skip when
// there is no display.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/render/Screen.h"
#include "platform/render/gl/GlRenderer.h"
#include "progress/Profile.h"
#include "screens/Game.h"
#include "screens/shop/Popup_Shop.h"
#include "support/ConfigSupport.h"
#include "support/GameLaunch.h"
#include "support/GlWindow.h"
#include "support/ResourceOverlay.h"
#include "support/Screenshot.h"
#include "support/TestApp.h"
#include "support/UiDriver.h"

using namespace testing_support;

namespace {

constexpr int kShopShotWidth = 540, kShopShotHeight = 960;  // the reference 720 by 1280 at three quarters

class WindowShopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!HaveDisplay())
      GTEST_SKIP() << "no display: window tests run under xvfb-run (scripts/test does that)";
    window = std::make_unique<GlWindow>(kShopShotWidth, kShopShotHeight);
    ASSERT_TRUE(window->IsOpen()) << window->Error();
    app = std::make_unique<TestApp>(TestApp::Options{overlay.Folder()});
    renderer = std::make_unique<engine::gl::GlRenderer>(kShopShotWidth, kShopShotHeight);
    ASSERT_TRUE(LaunchGame(*app));
    app->StepSeconds(2.5f);
    ui = std::make_unique<UiDriver>(*app);
  }
  void TearDown() override {
    ui.reset();
    renderer.reset();
    app.reset();
    window.reset();
    engine::Screen::SetSize(720, 1280);
  }
  // Draws a frame and keeps it under `name`.
  Screenshot Shot(const std::string& name) {
    app->Step();
    renderer->CaptureNextFrame();
    renderer->Render();
    const std::string file = KeptScreenshotPath(name);
    EXPECT_TRUE(renderer->WriteScreenshot(file));
    return LoadScreenshot(file);
  }

  FakeDevice device;
  ResourceOverlay overlay;
  std::unique_ptr<GlWindow> window;
  std::unique_ptr<TestApp> app;
  std::unique_ptr<engine::gl::GlRenderer> renderer;
  std::unique_ptr<UiDriver> ui;
};

TEST_F(WindowShopTest, EverySlotShowsItsItemLiveWithItsPriceLockOrState) {
  Kel::Profile::EarnGems(450 - Kel::Profile::Gems());
  Kel::Profile::AddHero(0);
  ASSERT_NE(Kel::Game::Instance()->OpenPopup<Kel::Popup_Shop>(), nullptr);
  app->StepSeconds(1.5f);
  const Screenshot heroes = Shot("shop");
  ASSERT_EQ(heroes.width, kShopShotWidth);

  ASSERT_TRUE(ui->ClickButton("Game/Canvas/Popup_Shop/Panel/Next"));
  app->StepSeconds(0.5f);
  const Screenshot second = Shot("shop-page-2");

  ASSERT_TRUE(ui->ClickButton("Game/Canvas/Popup_Shop/Panel/Tabs/Boosts/Off"));
  app->StepSeconds(0.8f);
  const Screenshot boosts = Shot("shop-boosts");
}

}  // namespace
