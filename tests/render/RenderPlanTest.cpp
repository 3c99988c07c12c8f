// What a camera draws, planned on the CPU: batching by shared material and mesh, culling, detail
// levels and the order of transparent pieces. Runs headless; the window tests check the pixels.
#include <gtest/gtest.h>

#include <memory>

#include "platform/assets/Material.h"
#include "platform/assets/Mesh.h"
#include "platform/assets/MeshShapes.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/ParticleSystemRenderer.h"
#include "platform/render/RenderPlan.h"
#include "platform/render/UiAtlas.h"
#include "platform/render/UiPlan.h"
#include "support/TestApp.h"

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
