// Prefab: a template, an object tree loaded from JSON and kept outside the live scene. Instantiate
// clones it into the scene. The tree is never awakened or updated.
#pragma once

#include <memory>

#include "platform/assets/Resource.h"
#include "platform/core/Scene.h"

namespace engine {

class ResourceStore;
class ReadContext;

class Prefab final : public Resource {
 public:
  static const TypeInfo& StaticType();
  const TypeInfo& GetType() const override { return StaticType(); }

  Prefab();
  ~Prefab() override;

  GameObject* Root() const { return root; }
  Scene& Holder() { return holder; }

  // Builds the tree from a template's JSON; problems are collected in `context`.
  void Build(const Json& json, ReadContext& context);

 private:
  GameObject* BuildObject(const Json& json, Transform* parent, ReadContext& context);
  void ResolveReferences(ReadContext& context);

  Scene holder{false};
  GameObject* root = nullptr;
};

// Writes an object tree as template JSON (the inverse of Build).
Json SaveTemplate(const GameObject* root);

}  // namespace engine
