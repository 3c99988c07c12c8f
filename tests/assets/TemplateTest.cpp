// Templates from JSON and cloning: references inside a template are remapped to the clone, references
// outside it and resources stay shared, and bad entries are reported without losing the rest.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/assets/Instantiate.h"
#include "platform/assets/Prefab.h"
#include "platform/assets/ResourceStore.h"
#include "platform/core/Layers.h"
#include "platform/reflect/Fields.h"
#include "support/TestApp.h"

using namespace engine;
using testing_support::TestApp;

namespace {

// A resource type for the tests. Its default speed of 1 differs from the 2.5 the tests expect, so
// a value that was never read from the file shows up.
class Data final : public Asset {
  ENGINE_ASSET(Data, Asset)
 public:
  float speed = 1;
};
ENGINE_DEFINE_TYPE(Data, "TemplateTestData") {
  type.Field("speed", &Data::speed);
}

// Holds one field for each kind of value under test: text, handles to a transform, to another Link
// and to a game object, a shared resource and a list. Cloning treats these differently, so a new
// kind of reference needs a field here and a line in the type definition below.
class Link : public Component {
  ENGINE_OBJECT(Link, Component)
 public:
  std::string label = "none";
  Handle<Transform> target;
  Handle<Link> holder;
  Handle<GameObject> outside;
  std::shared_ptr<Data> data;
  std::vector<int> numbers;
  // Not registered as a field, so it is no part of the template data. It counts the Awake calls of
  // this one instance.
  int awakeCount = 0;
  void Awake() override { ++awakeCount; }
};
ENGINE_DEFINE_TYPE(Link, "TemplateTestLink") {
  type.Field("label", &Link::label);
  type.Field("target", &Link::target);
  type.Field("holder", &Link::holder);
  type.Field("outside", &Link::outside);
  type.Field("data", &Link::data);
  type.Field("numbers", &Link::numbers);
}

class TemplateTest : public ::testing::Test {
 protected:
  // Built anew for each test, so a test starts with an empty resource cache. The exact counts
  // expected from CachedCount and UnloadUnused depend on that.
  TestApp app{TestApp::Options{testing_support::Fixture("templates")}};
};

TEST_F(TemplateTest, LoadsTheTreeWithItsFieldsAndReferences) {
  auto prefab = app.Resources().Load<Prefab>("Game/Obstacle");
  ASSERT_TRUE(prefab);
  GameObject* root = prefab->Root();
  EXPECT_EQ(root->name, "Obstacle");
  EXPECT_EQ(root->layer, Layers::NameToLayer("UI"));
  auto* link = root->GetComponent<Link>();
  ASSERT_NE(link, nullptr);
  EXPECT_EQ(link->label, "root");
  EXPECT_EQ(link->target->gameObject->name, "Spot");
  EXPECT_EQ(link->holder->label, "piece");
  ASSERT_TRUE(link->data);
  EXPECT_EQ(link->data->speed, 2.5f);
  EXPECT_EQ(link->awakeCount, 0);  // templates are never awakened
  GameObject* piece = root->transform->Find("Piece")->gameObject;
  EXPECT_FALSE(piece->ActiveSelf());
  EXPECT_EQ(piece->GetComponent<Link>()->numbers, (std::vector<int>{3, 1, 2}));
  const glm::vec3 forward = root->transform->Forward();  // a quarter turn about y: +z becomes +x
  EXPECT_NEAR(forward.x, 1, 1e-5f);
  EXPECT_NEAR(forward.z, 0, 1e-5f);
  // The path goes through Piece, which is inactive, so Find has to reach inactive children too.
  EXPECT_NEAR(root->transform->Find("Piece/Spot")->LocalPosition().x, 1.05f, 1e-6f);
}

TEST_F(TemplateTest, CloneRemapsInsideReferencesAndSharesOutsideOnes) {
  auto prefab = app.Resources().Load<Prefab>("Game/Obstacle");
  GameObject* outsider = GameObject::Create("Outsider");
  // Written into the loaded template itself, because a file can't refer to an object that exists
  // only in this test. The clone below must take the handle over unchanged.
  prefab->Root()->GetComponent<Link>()->outside = Handle<GameObject>(outsider);

  GameObject* clone = Instantiate(prefab->Root());
  auto* link = clone->GetComponent<Link>();
  EXPECT_EQ(clone->name, "Obstacle(Clone)");
  // Compared by identity and not by name: a handle still pointing into the template would also
  // lead to an object called Spot.
  EXPECT_EQ(link->target.Get(), clone->transform->Find("Piece/Spot"));
  EXPECT_EQ(link->holder.Get(), clone->transform->Find("Piece")->gameObject->GetComponent<Link>());
  EXPECT_EQ(link->outside.Get(), outsider);
  EXPECT_EQ(link->data, prefab->Root()->GetComponent<Link>()->data);  // resources are shared
  EXPECT_EQ(link->awakeCount, 1);
  // The inactive child is not awakened until it is activated.
  auto* pieceLink = clone->transform->Find("Piece")->gameObject->GetComponent<Link>();
  EXPECT_EQ(pieceLink->awakeCount, 0);
  // This reference runs upwards, from the child to the root, while target and holder on the root
  // run downwards. Remapping has to serve both directions, whatever the order in which the objects
  // are copied.
  EXPECT_EQ(pieceLink->target.Get(), clone->transform);
  pieceLink->gameObject->SetActive(true);
  EXPECT_EQ(pieceLink->awakeCount, 1);
  // Clones are independent of each other and of the template.
  GameObject* second = Instantiate(prefab->Root());
  EXPECT_NE(second->GetComponent<Link>()->target.Get(), link->target.Get());
  // The template's own handles must still lead into the scene that holds it. Remapping that wrote
  // to the source instead of the copy would fail here.
  EXPECT_EQ(prefab->Root()->GetComponent<Link>()->target->gameObject->GetScene(), &prefab->Holder());
}

TEST_F(TemplateTest, CloningAComponentReturnsTheClonesMatchingComponent) {
  auto prefab = app.Resources().Load<Prefab>("Game/Obstacle");
  const Link* original = prefab->Root()->GetComponent<Link>();
  // Given a component, Instantiate clones the game object it sits on and returns the counterpart
  // of that component, so the caller needs no lookup of its own.
  Link* copy = Instantiate(original);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, original);
  EXPECT_EQ(copy->label, "root");
  // The template lives in its own holder scene, the copy in the running one.
  EXPECT_EQ(copy->gameObject->GetScene(), &app.GetScene());
}

TEST_F(TemplateTest, NestedTemplateTakesOverrides) {
  auto prefab = app.Resources().Load<Prefab>("Game/Nested");
  ASSERT_TRUE(prefab);
  // Inner is itself a copy of another template, placed as a child of this one, with some of its
  // fields replaced.
  Transform* inner = prefab->Root()->transform->Find("Inner");
  ASSERT_NE(inner, nullptr);
  auto* link = inner->gameObject->GetComponent<Link>();
  EXPECT_EQ(link->label, "overridden");
  EXPECT_EQ(link->target.Get(), inner->Find("Piece/Spot"));  // references follow into the copy
  // An override that added a second Link instead of changing the first would make this 3.
  EXPECT_EQ(inner->gameObject->Components().size(), 2u);     // overridden, not duplicated
}

TEST_F(TemplateTest, BadEntriesAreSkippedAndTheRestLoads) {
  auto prefab = app.Resources().Load<Prefab>("Game/Broken");
  // Bad entries don't fail the load as a whole: the template is still returned, with the affected
  // fields left at their defaults.
  ASSERT_TRUE(prefab);
  auto* link = prefab->Root()->GetComponent<Link>();
  ASSERT_NE(link, nullptr);
  EXPECT_EQ(link->label, "none");  // a number where a string belongs keeps the default
  EXPECT_FALSE(link->target);
}

TEST_F(TemplateTest, TextsTooDeepOrNumbersOutOfRangeAreReportedWithTheirPlace) {
  std::vector<std::string> problems;
  // Collects each report with its resource path in front, in the order in which they arrive. The
  // list is compared as a whole at the end, so an extra or missing report fails the test as well.
  app.Resources().SetProblemObserver([&](const std::string& path, const std::string& problem) {
    problems.push_back(path + ": " + problem);
  });
  // The text before the brackets is 27 characters long and opens two levels. The next 62 brackets
  // reach level 64 at column 89, so the one at column 90 is the first too deep, which is the place
  // the report names.
  const std::string deep =
      "{\"name\":\"Deep\",\"children\":[" + std::string(60000, '[') + std::string(60000, ']') + "]}";
  EXPECT_FALSE(app.Resources().LoadJsonText("Game/Deep", deep));
  // Both numbers are valid JSON but too large for their fields. The layer stays at 0, and the
  // second list element becomes 0 without being dropped, so the elements after a bad one would
  // keep their positions.
  auto loaded = std::dynamic_pointer_cast<Prefab>(app.Resources().LoadJsonText(
      "Game/Numbers",
      R"({"name":"N","layer":3000000000,"components":[{"$type":"TemplateTestLink","numbers":[1,1e10]}]})"));
  ASSERT_TRUE(loaded);
  // A name of the wrong type is reported, yet the object and its child still load.
  EXPECT_TRUE(app.Resources().LoadJsonText("Game/Named", R"({"name":5,"children":[{"name":"Child"}]})"));
  EXPECT_EQ(loaded->Root()->layer, 0);
  EXPECT_EQ(loaded->Root()->GetComponent<Link>()->numbers, (std::vector<int>{1, 0}));
  EXPECT_EQ(problems, (std::vector<std::string>{
                          "Game/Deep: line 1, column 90: nested deeper than 64 levels",
                          "Game/Numbers: N.layer: 3000000000 is out of range (0 to 31)",
                          "Game/Numbers: N:TemplateTestLink.numbers[1]: 10000000000.0 is out of range "
                          "(-2147483648 to 2147483647)",
                          "Game/Named: the name of 'GameObject' is not a string",
                      }));
}

TEST_F(TemplateTest, SceneRootsKeepTheirReferencesToEachOther) {
  ASSERT_TRUE(app.GetEngine().LoadScene("Scenes/TwoRoots"));
  ASSERT_EQ(app.GetScene().Roots().size(), 2u);
  GameObject* a = app.Find("A");
  GameObject* b = app.Find("B");
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  // Each root is a tree of its own, so this reference crosses from one tree to another. It
  // resolves only if the roots of a scene are remapped together.
  EXPECT_EQ(a->GetComponent<Link>()->outside.Get(), b);  // the live B, not the template's
  EXPECT_EQ(a->GetComponent<Link>()->awakeCount, 1);
}

TEST_F(TemplateTest, MissingResourceGivesNull) {
  EXPECT_FALSE(app.Resources().Load<Prefab>("Game/Nothing"));
  EXPECT_FALSE(app.Resources().Load<Data>("Game/Obstacle"));  // wrong type
}

TEST_F(TemplateTest, UnusedResourcesAreReleased) {
  {
    // The inner scope drops the template at its end. The cache still keeps it until UnloadUnused
    // is called.
    auto prefab = app.Resources().Load<Prefab>("Game/Obstacle");
    EXPECT_EQ(app.Resources().CachedCount(), 2u);  // the template and the data it refers to
  }
  auto data = app.Resources().Load<Data>("Game/Data");
  // One release: the template, which nobody holds any more. The data asset stays because the local
  // pointer above still uses it.
  EXPECT_EQ(app.Resources().UnloadUnused(), 1u);
  EXPECT_EQ(app.Resources().CachedCount(), 1u);
  // The same pointer comes back, so the asset was served from the cache and not read again.
  EXPECT_EQ(app.Resources().Load<Data>("Game/Data"), data);
}

TEST_F(TemplateTest, AComponentOfATemplateKeepsTheTemplateLoadedWhileHeld) {
  // The result shares in keeping the template alive, unlike a plain pointer from GetComponent,
  // which would dangle once the template was released.
  auto link = app.Resources().LoadComponent<Link>("Game/Obstacle");
  ASSERT_TRUE(link);
  EXPECT_EQ(app.Resources().UnloadUnused(), 0u);  // opening a popup releases what is unused
  EXPECT_EQ(link->label, "root");
  EXPECT_EQ(link->data->speed, 2.5f);
  // It is the very component inside the cached template, not a copy of it.
  EXPECT_EQ(app.Resources().Load<Prefab>("Game/Obstacle")->Root()->GetComponent<Link>(), &*link);
  link = {};
  // The data is held by the Link inside the template, so it becomes unused only when the template
  // goes. A single call has to release both.
  EXPECT_EQ(app.Resources().UnloadUnused(), 2u);  // the template and the data it refers to
  EXPECT_FALSE(app.Resources().LoadComponent<Link>("Game/Nothing"));
  EXPECT_FALSE(app.Resources().LoadComponent<Link>("Game/Data"));  // a data asset, no template
}

TEST_F(TemplateTest, SaveTemplateWritesWhatLoads) {
  auto prefab = app.Resources().Load<Prefab>("Game/Obstacle");
  const Json saved = SaveTemplate(prefab->Root());
  // References are written as text: "#" starts a path from the template's root, a type name after
  // ":" picks a component there, and "@" starts the path of a resource.
  EXPECT_EQ(saved["components"][0]["target"], "#Piece/Spot");
  EXPECT_EQ(saved["components"][0]["holder"], "#Piece:TemplateTestLink");
  EXPECT_EQ(saved["components"][0]["data"], "@Game/Data");
  // The saved text is loaded under another path, so the cached original can't be returned in its
  // place.
  auto reloaded = std::dynamic_pointer_cast<Prefab>(app.Resources().LoadJsonText("Copy", saved.dump()));
  ASSERT_TRUE(reloaded);
  EXPECT_EQ(reloaded->Root()->GetComponent<Link>()->target->gameObject->name, "Spot");
}

}  // namespace
