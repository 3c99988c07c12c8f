/*
 * Copies object trees into a scene and passes destroy requests to the scene that owns the target.
 * A clone is complete before it wakes: CloneTree makes the objects and components and records each
 * source with its copy, then Clone fills the fields from those records, attaches the root and
 * refreshes its active state. The record lists are pooled, so repeated clones reuse their memory.
 */
#include "platform/assets/Instantiate.h"

#include "platform/core/Lifecycle.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Scene.h"
#include "platform/log/Log.h"
#include "platform/reflect/Fields.h"

namespace engine {

// Builds clones in two passes: first every object and component (so every reference target exists),
// then every field, remapping references through the clone context.
class Cloner {
 public:
  using Pairs = std::vector<std::pair<Component*, Component*>>;

  explicit Cloner(Scene& target) : scene(target), pairs(TakeList()) {}
  ~Cloner() {
    // The list goes back for the next clone (a level clones a hundred obstacles one after another); a
    // clone made while this one wakes its objects takes another.
    pairs.clear();
    Spares().push_back(std::move(pairs));
  }
  Cloner(const Cloner&) = delete;
  Cloner& operator=(const Cloner&) = delete;

  GameObject* Clone(const GameObject* original, Transform* parent, bool worldPositionStays) {
    GameObject* root = CloneTree(const_cast<GameObject*>(original), nullptr);
    // Runs only after the whole tree exists, so a field of the first component can point to one in
    // the last child and still find its copy in the context. Pairs hold components only; an
    // object's own name, layer and active flag are set in CloneTree.
    for (auto& [source, clone] : pairs) clone->GetType().CopyFields(clone, source, context);
    root->name = original->name + "(Clone)";
    // Attach: at the scene root first, then under the parent like any re-parenting.
    scene.AddRoot(root->transform);
    if (parent) {
      root->transform->SetParent(parent, worldPositionStays);
    }
    root->transform->MarkDirty();
    // Comes last because it can run game code, which should find the fields filled and the parent
    // set.
    Lifecycle::RefreshActive(root);
    return root;
  }

 private:
  // Parents come before their children in pairs: for A with a child B, A's transform and
  // components are listed, then B's.
  GameObject* CloneTree(GameObject* source, Transform* parent) {
    const bool rect = source->transform->GetRectTransform() != nullptr;
    GameObject* clone = scene.Adopt(std::unique_ptr<GameObject>(new GameObject(&scene, source->name, rect)));
    clone->layer = source->layer;
    clone->activeSelf = source->activeSelf;
    // Stays false while the tree is built, whatever the source says; RefreshActive works out the
    // real value at the end of Clone.
    clone->activeInHierarchy = false;
    context.Bind(source, clone);
    context.Bind(source->transform, clone->transform);
    pairs.emplace_back(source->transform, clone->transform);
    // Starts at 1 because the new object already has its transform, which is bound and paired
    // above.
    for (size_t i = 1; i < source->components.size(); ++i) {
      Component* original = source->components[i].get();
      const TypeInfo& type = original->GetType();
      if (!type.createComponent) continue;
      std::unique_ptr<Component> copy(type.createComponent());
      context.Bind(original, copy.get());
      pairs.emplace_back(original, copy.get());
      clone->AttachComponent(std::move(copy));
    }
    // Children are linked directly, as their local values are copied later and need no conversion.
    // The root arrives with no parent and is attached in Clone.
    if (parent) {
      clone->transform->parent = parent;
      parent->children.push_back(clone->transform);
    }
    clone->transform->children.reserve(source->transform->children.size());
    for (Transform* child : source->transform->children) CloneTree(child->gameObject, clone->transform);
    return clone;
  }

  // One pool per thread, so no lock is needed. Its lists are empty but keep their capacity.
  static std::vector<Pairs>& Spares() {
    thread_local std::vector<Pairs> spares;
    return spares;
  }
  static Pairs TakeList() {
    std::vector<Pairs>& spares = Spares();
    if (spares.empty()) return {};
    Pairs list = std::move(spares.back());
    spares.pop_back();
    return list;
  }

  Scene& scene;
  CloneContext context;
  Pairs pairs;
};

GameObject* InstantiateInto(Scene& scene, const GameObject* original, Transform* parent,
                            bool worldPositionStays) {
  if (!original) {
    Log::Error("Instantiate: the object to clone is null");
    return nullptr;
  }
  Cloner cloner(scene);
  return cloner.Clone(original, parent, worldPositionStays);
}

GameObject* Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays) {
  // A parent decides the scene, so a clone made under an object of another scene joins that scene
  // and not the live one.
  Scene& scene = parent ? *parent->gameObject->GetScene() : LiveScene();
  return InstantiateInto(scene, original, parent, worldPositionStays);
}

// A component is looked up through its object's scene. Null, or an object of any other kind, is
// ignored.
void Destroy(Object* target, float delay) {
  if (!target) return;
  Scene* scene = nullptr;
  if (auto* go = dynamic_cast<GameObject*>(target)) scene = go->GetScene();
  if (auto* c = dynamic_cast<Component*>(target)) scene = c->gameObject->GetScene();
  if (scene) scene->Destroy(target, delay);
}

void DestroyImmediate(Object* target) {
  if (!target) return;
  Scene* scene = nullptr;
  if (auto* go = dynamic_cast<GameObject*>(target)) scene = go->GetScene();
  if (auto* c = dynamic_cast<Component*>(target)) scene = c->gameObject->GetScene();
  if (scene) scene->DestroyImmediate(target);
}

}  // namespace engine
