/*
 * Registers the mesh reference with reflection under the name "mesh".
 */
#include "platform/render/MeshFilter.h"

#include "platform/assets/Mesh.h"
#include "platform/reflect/Fields.h"

namespace engine {

ENGINE_DEFINE_TYPE(MeshFilter, "MeshFilter") {
  type.Field("mesh", &MeshFilter::mesh);
}

}  // namespace engine
