// What a camera draws, planned on the CPU: batching by shared material and mesh, culling, detail
// levels and the order of transparent pieces. Runs headless; the window tests check the pixels.
#include <gtest/gtest.h>

#include <memory>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/assets/Material.h"
#include "platform/assets/Mesh.h"
#include "platform/assets/MeshShapes.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/ParticleSystemRenderer.h"
#include "platform/render/RenderPlan.h"
#include "platform/render/UiAtlas.h"
#include "platform/render/UiPlan.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "support/TestApp.h"
#include "support/UiBuilder.h"

using namespace engine;

namespace {

Camera* MakeCamera(glm::vec3 position, glm::vec3 target) {
  GameObject* go = GameObject::Create("Main Camera");
  go->transform->SetPosition(position);
  go->transform->LookAt(target);
  return go->AddComponent<Camera>();
}

MeshRenderer* MakePiece(const std::string& name, std::shared_ptr<Mesh> mesh,
                        std::shared_ptr<Material> material, glm::vec3 position) {
  GameObject* go = GameObject::Create(name);
  go->transform->SetPosition(position);
  go->AddComponent<MeshFilter>()->mesh = std::move(mesh);
  auto* renderer = go->AddComponent<MeshRenderer>();
  renderer->material = std::move(material);
  return renderer;
}

std::shared_ptr<Mesh> BoxMesh() {
  auto mesh = std::make_shared<Mesh>();
  MeshShapes::Box(*mesh, {1, 1, 1});
  return mesh;
}

// Copies of the mesh drawn by the batches of a plan, whichever way each batch draws them.
size_t CopiesDrawn(const RenderPlan& plan, const Mesh* mesh) {
  size_t copies = 0;
  for (const DrawBatch& b : plan.batches) {
    if (b.mesh != mesh) continue;
    copies += b.count;
  }
  return copies;
}

}  // namespace

TEST(RenderPlan, PiecesSharingAMaterialDrawTogetherAndRecolourTogether) {
  testing_support::TestApp app;
  Camera* camera = MakeCamera({0, 0, -10}, {0, 0, 0});
  auto mesh = BoxMesh();
  auto shared = std::make_shared<Material>("Ring");
  std::vector<MeshRenderer*> pieces;
  for (int i = 0; i < 5; ++i) pieces.push_back(MakePiece("Piece", mesh, shared, {i - 2.0f, 0, 0}));
  RenderPlan plan;
  plan.Build(*camera);
  EXPECT_EQ(plan.DrawCount(), 1u);
  EXPECT_EQ(CopiesDrawn(plan, mesh.get()), 5u);

  // Setting "_ColorDown" on the shared material reaches every piece that uses it.
  shared->SetColor("_ColorDown", Color::Hex(0x5B4BD8));
  for (MeshRenderer* piece : pieces) EXPECT_EQ(piece->material->GetColor("_ColorDown"), Color::Hex(0x5B4BD8));

  // A piece with a material of its own leaves the batch, and later changes to the shared one pass it by.
  Material* own = pieces[0]->InstanceMaterial();
  shared->SetColor("_ColorDown", Color::Hex(0xFF0000));
  EXPECT_EQ(own->GetColor("_ColorDown"), Color::Hex(0x5B4BD8));
  EXPECT_EQ(pieces[1]->material->GetColor("_ColorDown"), Color::Hex(0xFF0000));
  plan.Build(*camera);
  EXPECT_EQ(plan.DrawCount(), 2u);
  EXPECT_EQ(CopiesDrawn(plan, mesh.get()), 5u);
}

TEST(RenderPlan, LeavesOutWhatTheCameraCannotSeeAndSimplifiesWhatIsFar) {
  testing_support::TestApp app;
  Camera* camera = MakeCamera({0, 0, -10}, {0, 0, 0});
  camera->farClipPlane = 500;
  auto far = BoxMesh();
  auto mesh = BoxMesh();
  mesh->lod = far;
  mesh->lodScreenSize = 0.05f;
  auto material = std::make_shared<Material>("Lit");
  MakePiece("Ahead", mesh, material, {0, 0, 0});
  MakePiece("Behind", mesh, material, {0, 0, -20});
  MakePiece("Aside", mesh, material, {80, 0, 0});
  MakePiece("Distant", mesh, material, {20, 0, 200});
  RenderPlan plan;
  plan.Build(*camera);
  EXPECT_EQ(CopiesDrawn(plan, mesh.get()), 1u);  // the one ahead
  EXPECT_EQ(CopiesDrawn(plan, far.get()), 1u);   // the distant one, at its simpler level
}

TEST(RenderPlan, TransparentPiecesDrawBySortingLayerThenOrderThenDistance) {
  testing_support::TestApp app;
  Camera* camera = MakeCamera({0, 0, -10}, {0, 0, 0});
  auto makeBurst = [](const char* name, glm::vec3 at, const char* layer, int order) {
    GameObject* go = GameObject::Create(name);
    go->transform->SetPosition(at);
    auto* system = go->AddComponent<ParticleSystem>();
    system->main.startSpeed = MinMaxCurve(0);
    system->emission.bursts = {ParticleBurst(0, 1)};
    auto* renderer = go->AddComponent<ParticleSystemRenderer>();
    renderer->material = std::make_shared<Material>("Particle");  // one each, so nothing merges
    renderer->sortingLayerName = layer;
    renderer->sortingOrder = order;
    return renderer;
  };
  const auto* shop = makeBurst("Shop", {0, 0, 5}, "ShopEffects", 0);  // far, but on the layer above
  const auto* nearer = makeBurst("Near", {0, 0, -2}, "Default", 0);
  const auto* farther = makeBurst("Far", {0, 0, 8}, "Default", 0);
  const auto* ordered = makeBurst("Ordered", {0, 0, -3}, "Default", 1);
  app.Step(1);
  RenderPlan plan;
  plan.Build(*camera);
  std::vector<const Material*> order;
  for (const DrawBatch& b : plan.batches)
    if (b.kind == DrawBatch::Kind::Quads) order.push_back(b.material);
  const std::vector<const Material*> expected = {farther->material.get(), nearer->material.get(),
                                                 ordered->material.get(), shop->material.get()};
  EXPECT_EQ(order, expected);
}

TEST(RenderPlan, TheBenchmarkTowerFrameStaysWithinFiftyDraws) {
  testing_support::TestApp app;
  ASSERT_TRUE(app.GetEngine().LoadScene("Scenes/Tower100"));
  app.Step(30);
  Camera* camera = Camera::Main();
  ASSERT_NE(camera, nullptr);
  RenderPlan plan;
  plan.Build(*camera);
  UiAtlas atlas;
  UiPlan ui;
  ui.Build(atlas);
  EXPECT_GT(ui.DrawCount(), 0u) << "the label and the bar";
  EXPECT_LE(plan.DrawCount() + ui.DrawCount(), 50u);
  // 100 rings of 12 pieces each, and none of them costs a draw of its own.
  EXPECT_LT(plan.DrawCount(), 20u);
}

// A piece of 3D placed below a rect (a shop or reward preview) is the UI's: the camera leaves it out,
// the UI plan keeps a picture of its parent rect in its place among the graphics, and the island's own
// plan draws it alone, seen along -z in screen pixels.
TEST(RenderPlan, APieceOfThreeDInTheUiIsDrawnByTheUiAlone) {
  testing_support::TestApp app;
  // The camera looks at the spot where the preview stands in the UI's space (screen pixels), so only
  // the rule keeps it out of the camera's view.
  const glm::vec2 screen = Canvas::ScreenSize();
  const glm::vec3 centre(screen / 2.0f, 0);
  Camera* camera = MakeCamera(centre + glm::vec3(0, 0, -200), centre);
  camera->farClipPlane = 1000;
  auto mesh = BoxMesh();
  auto material = std::make_shared<Material>("Lit");
  MakePiece("World", mesh, material, centre);
  Canvas* canvas = testing_support::MakeCanvas();
  Image* backdrop = testing_support::MakeImage(canvas->transform, "Backdrop", {0, 0}, {300, 300});
  RectTransform* slot = testing_support::MakeRect(backdrop->transform, "Slot", {0, 0}, {100, 80});
  MeshRenderer* preview = MakePiece("Preview", mesh, material, {0, 0, 0});
  preview->transform->SetParent(slot, false);
  preview->transform->SetLocalScale({50, 50, 50});
  testing_support::MakeImage(canvas->transform, "Over", {0, 0}, {20, 20});

  RenderPlan plan;
  plan.Build(*camera);
  EXPECT_EQ(CopiesDrawn(plan, mesh.get()), 1u);  // the world's box only

  UiAtlas atlas;
  UiPlan ui;
  ui.Build(atlas);
  ASSERT_EQ(ui.islands.size(), 1u);
  EXPECT_EQ(ui.islands[0].root, preview->transform);
  EXPECT_EQ(ui.islands[0].rect, glm::ivec4(screen.x / 2 - 50, screen.y / 2 - 40, 100, 80));
  // Between the backdrop and the image over it, in a batch of its own.
  ASSERT_EQ(ui.batches.size(), 3u);
  EXPECT_EQ(ui.batches[0].island, -1);
  EXPECT_EQ(ui.batches[1].island, 0);
  EXPECT_EQ(ui.batches[1].count, 1u);
  EXPECT_EQ(ui.batches[2].island, -1);

  const glm::ivec4 r = ui.islands[0].rect;
  plan.BuildIsland(*preview->transform, glm::ortho<float>(r.x, r.x + r.z, r.y, r.y + r.w, -10000, 10000));
  EXPECT_EQ(CopiesDrawn(plan, mesh.get()), 1u);  // the preview only
  EXPECT_EQ(plan.instances[0], preview->transform->LocalToWorldMatrix());
}
