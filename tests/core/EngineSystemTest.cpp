// Registered engine systems: made by every engine, in order, and called at their points of the frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "support/TestApp.h"

using namespace engine;

namespace {

std::vector<std::string> hooks;

class Probe final : public EngineSystem {
 public:
  void FixedStep(float) override { hooks.push_back("fixed"); }
  void UiEvents() override { hooks.push_back("ui"); }
  void Render() override { hooks.push_back("render"); }
  void EndFrame() override { hooks.push_back("end"); }
};

std::unique_ptr<EngineSystem> MakeProbe(Engine&) {
  return std::make_unique<Probe>();
}
ENGINE_SYSTEM(1000, MakeProbe);

}  // namespace

TEST(EngineSystem, EveryEngineOwnsTheRegisteredSystemsAndCallsTheirHooks) {
  testing_support::TestApp app;
  ASSERT_NE(app.GetEngine().GetSystem<Probe>(), nullptr);
  hooks.clear();
  app.Step(1, 0.025f);  // one fixed step of 0.02 s fits
  EXPECT_EQ(hooks, (std::vector<std::string>{"fixed", "ui", "render", "end"}));
}
