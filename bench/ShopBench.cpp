// The shop's purchase, headless, on the real game and content: the tap that buys the cheapest skin from a
// page of nine live previews, up to the page shown again and the profile on disk (the ball behind the
// shop is put on afresh too). Between taps the skin is taken back and the page shown as before, untimed.
// Reports the previews made afresh per purchase and the heap allocations of one.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "AllocationCounter.h"
#include "platform/core/GameObject.h"
#include "platform/core/StartupHooks.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"
#include "progress/Profile.h"
#include "screens/Game.h"
#include "screens/shop/Popup_Shop.h"
#include "screens/shop/UiShopItem.h"
#include "support/TestApp.h"

namespace {

constexpr int kPricedHero = 1;  // the cheapest skin for gems; the next costs more than it

// The page's previews, in slot order. One taken down leaves its slot at once and dies at the frame's end.
std::vector<engine::Handle<engine::GameObject>> Previews(const Kel::Popup_Shop& shop) {
  std::vector<engine::Handle<engine::GameObject>> previews;
  for (const auto& handle : shop.itemsHolders) {
    const Kel::UiShopItem* slot = handle.Get();
    const engine::Transform* parent = slot ? slot->itemParent.Get() : nullptr;
    previews.emplace_back(parent && parent->ChildCount() > 0 ? parent->GetChild(0)->gameObject : nullptr);
  }
  return previews;
}

void BM_ShopPurchase(benchmark::State& state) {
  engine::Log::SetConsole(false);
  testing_support::TestApp app;
  engine::StartupHooks::Run(engine::StartupStage::BeforeSceneLoad);
  if (!app.GetEngine().LoadScene("Scenes/Main")) {
    state.SkipWithError("no main scene");
    return;
  }
  engine::StartupHooks::Run(engine::StartupStage::AfterSceneLoad);
  app.StepSeconds(2.5f);
  Kel::Popup_Shop* shop = Kel::Game::Instance()->OpenPopup<Kel::Popup_Shop>();
  if (!shop) {
    state.SkipWithError("the shop did not open");
    return;
  }
  app.StepSeconds(1.1f);
  const Kel::Purchasable* item = Kel::UiShopItem::ItemOf(kPricedHero, Kel::UiShopItem::ShopItemType::Hero);
  const Kel::Purchasable* next = Kel::UiShopItem::ItemOf(3, Kel::UiShopItem::ShopItemType::Hero);
  // Enough for the next skin too before the purchase, not after it: a slot changes its look.
  const int gems = next ? next->gemPrice : item->gemPrice;
  size_t made = 0, allocations = 0, purchases = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto& owned = Kel::Profile::data.heros;
    owned.erase(std::remove(owned.begin(), owned.end(), kPricedHero), owned.end());
    Kel::Profile::SetHero(0);
    Kel::Profile::data.gems = gems;
    shop->ResetItems();
    const std::vector<engine::Handle<engine::GameObject>> before = Previews(*shop);
    const size_t allocated = bench::AllocationCount();
    state.ResumeTiming();
    shop->ItemClicked(kPricedHero);
    state.PauseTiming();
    allocations += bench::AllocationCount() - allocated;
    const std::vector<engine::Handle<engine::GameObject>> after = Previews(*shop);
    for (size_t i = 0; i < after.size(); ++i) made += after[i].Get() != before[i].Get() ? 1 : 0;
    app.Step();  // the frame's end takes the old previews and the old ball away
    ++purchases;
    state.ResumeTiming();
  }
  state.counters["previewsMade/purchase"] = static_cast<double>(made) / static_cast<double>(purchases);
  state.counters["allocs/purchase"] = static_cast<double>(allocations) / static_cast<double>(purchases);
}
BENCHMARK(BM_ShopPurchase)->Unit(benchmark::kMillisecond);

}  // namespace
