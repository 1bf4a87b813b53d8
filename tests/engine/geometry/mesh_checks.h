#pragma once

#include "engine/geometry/mesh_data.h"

#include <string>

namespace engine::testing {

// Problems with a mesh's structure, or "" when it is sound: matching attribute counts, indices in
// range, unit normals that agree with each triangle's winding, no degenerate triangles.
std::string StructureProblems(const MeshData& mesh);
// Whether every edge is shared by exactly two triangles running it in opposite directions.
bool IsClosed(const MeshData& mesh);
// Volume enclosed by a closed mesh; negative when its faces point inwards.
double SignedVolume(const MeshData& mesh);
double SurfaceArea(const MeshData& mesh);

} // namespace engine::testing
