// Resource: something loaded from the resource store by path (a template, a data asset, a texture, a
// clip, a mesh ...). Resources are shared through std::shared_ptr; the store releases those that nothing
// else holds when asked (ResourceStore::UnloadUnused).
#pragma once

#include <string>

#include "platform/reflect/TypeInfo.h"

namespace engine {

class Resource {
 public:
  Resource() = default;
  Resource(const Resource&) = delete;
  Resource& operator=(const Resource&) = delete;
  virtual ~Resource() = default;
  virtual const TypeInfo& GetType() const = 0;

  // The store path without extension ("Game/Materials/Center"); empty for resources made in code.
  const std::string& Path() const { return path; }
  // The last segment of the path; assets found by class name carry that name.
  std::string Name() const;
  void SetPath(std::string value) { path = std::move(value); }

  static const TypeInfo& StaticType();

 private:
  std::string path;
};

// A data asset: a resource whose content is its reflected fields ("$type" names the class).
class Asset : public Resource {
  ENGINE_ASSET(Asset, void)

 public:
  // Called once after the asset's fields were read (and its references resolved).
  virtual void OnLoaded() {}
};

}  // namespace engine
