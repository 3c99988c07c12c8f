/*
 * Supplies the type info of resources and derives their names from their store paths.
 */
#include "platform/assets/Resource.h"

#include "platform/reflect/Fields.h"

namespace engine {

const TypeInfo& Resource::StaticType() {
  static const TypeInfo info = TypeInfo::Plain("Resource", TypeKind::Asset);
  return info;
}

// "Game/Materials/Center" gives "Center"; a path without a slash is returned whole.
std::string Resource::Name() const {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string ResourcePathOf(const Resource* resource) {
  return resource ? resource->Path() : std::string();
}

ENGINE_DEFINE_TYPE(Asset, "Asset") {}

}  // namespace engine
