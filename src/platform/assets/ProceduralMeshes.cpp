/*
 * Ties the keys of mesh asset files to the members of the mesh classes and turns the values into
 * geometry. Once the fields of an asset have been read, its OnLoaded hands them to the matching
 * MeshShapes function, which builds into the asset itself. A key left out of the file keeps the
 * default from the class, so a file needs to name just what differs.
 */
#include "platform/assets/ProceduralMeshes.h"

#include "platform/assets/MeshShapes.h"
#include "platform/reflect/Fields.h"

namespace engine {

// The strings are the file format: a member can be renamed freely, but changing a string breaks
// the files that use it.
ENGINE_DEFINE_TYPE(RingSectorMesh, "RingSectorMesh") {
  type.Field("innerRadius", &RingSectorMesh::innerRadius);
  type.Field("outerRadius", &RingSectorMesh::outerRadius);
  type.Field("angle", &RingSectorMesh::angle);
  type.Field("thickness", &RingSectorMesh::thickness);
  type.Field("bevel", &RingSectorMesh::bevel);
  type.Field("arcSegments", &RingSectorMesh::arcSegments);
  type.Field("bevelSegments", &RingSectorMesh::bevelSegments);
  type.Field("roundEnds", &RingSectorMesh::roundEnds);
}
// An `arcSegments` of 0 is passed on as it is and settled by RingSector: the default angle of 30
// degrees gives 6 segments.
void RingSectorMesh::OnLoaded() {
  MeshShapes::RingSector(*this, innerRadius, outerRadius, angle, thickness, bevel, arcSegments, bevelSegments,
                         roundEnds);
}

ENGINE_DEFINE_TYPE(CylinderMesh, "CylinderMesh") {
  type.Field("radius", &CylinderMesh::radius);
  type.Field("height", &CylinderMesh::height);
  type.Field("segments", &CylinderMesh::segments);
}
void CylinderMesh::OnLoaded() {
  MeshShapes::Cylinder(*this, radius, height, segments);
}

ENGINE_DEFINE_TYPE(SphereMesh, "SphereMesh") {
  type.Field("radius", &SphereMesh::radius);
  type.Field("segments", &SphereMesh::segments);
  type.Field("rings", &SphereMesh::rings);
}
void SphereMesh::OnLoaded() {
  MeshShapes::Sphere(*this, radius, segments, rings);
}

ENGINE_DEFINE_TYPE(BoxMesh, "BoxMesh") {
  type.Field("size", &BoxMesh::size);
}
void BoxMesh::OnLoaded() {
  MeshShapes::Box(*this, size);
}

ENGINE_DEFINE_TYPE(QuadMesh, "QuadMesh") {
  type.Field("size", &QuadMesh::size);
  type.Field("horizontal", &QuadMesh::horizontal);
}
void QuadMesh::OnLoaded() {
  MeshShapes::Quad(*this, size, horizontal);
}

ENGINE_DEFINE_TYPE(GemMesh, "GemMesh") {
  type.Field("radius", &GemMesh::radius);
  type.Field("height", &GemMesh::height);
  type.Field("facets", &GemMesh::facets);
}
void GemMesh::OnLoaded() {
  MeshShapes::Gem(*this, radius, height, facets);
}

}  // namespace engine
