// GpuObject: the GPU copy of a resource (a mesh's buffers, a texture), owned by the resource and made by
// the renderer the first time it draws it. Resources stay plain CPU data, so they load fine headless.
#pragma once

#include <cstdint>
#include <memory>

namespace engine {

class GpuObject {
 public:
  virtual ~GpuObject() = default;
  // The resource's `version` when this copy was made; an older copy is refreshed before drawing.
  uint32_t uploadedVersion = 0;
};

}  // namespace engine
