#include "bench/memory_floor.h"

#include <cstdint>

#include "standins/a3dlib/model_file.h"

namespace {

double Bytes(int count, size_t elementSize) {
  return static_cast<double>(count) * static_cast<double>(elementSize);
}

double VerticesAndFaces(const ON_Mesh& mesh) {
  return Bytes(mesh.m_V.Count(), sizeof(ON_3fPoint)) + Bytes(mesh.m_F.Count(), sizeof(ON_MeshFace));
}

// The three arrays of n triangles: 9 coordinates and 3 normal components (doubles) and 4
// index entries a triangle.
double TriangleArraysBytes(int n) {
  return Bytes(n, 12 * sizeof(double) + 4 * sizeof(uint32_t));
}

}  // namespace

const FloorPartName kFloorPartNames[kFloorParts] = {
    {"merged", "the merged mesh's vertices and faces"},
    {"copy", "the triangulated copy's vertices and faces"},
    {"normals", "the copy's face normals"},
    {"topology", "the copy's topology: its vertex map and each location's first vertex"},
    {"arrays", "the host's three arrays"},
    {"library", "the 3D library's copies of them, the face's size entry and its write buffer"}};

double MemoryFloor::Total() const {
  double total = 0;
  for (double part : bytes)
    total += part;
  return total;
}

MemoryFloor FloorOf(const WriterMeshes& meshes) {
  const ON_Mesh& copy = meshes.copy;
  const ON_MeshTopology& topology = copy.Topology();
  // Every face of the benchmarks' models is a triangle within its mesh: each is written.
  const int n = copy.FaceCount();
  MemoryFloor floor;
  floor.bytes[kMergedPart] = VerticesAndFaces(meshes.split);
  floor.bytes[kCopyPart] = VerticesAndFaces(copy);
  floor.bytes[kNormalsPart] = Bytes(copy.m_FN.Count(), sizeof(ON_3fVector));
  floor.bytes[kTopologyPart] = Bytes(topology.m_topv_map.Count(), sizeof(int)) +
                               Bytes(topology.m_topv_first.Count(), sizeof(int));
  floor.bytes[kArraysPart] = TriangleArraysBytes(n);
  // The library copies each array its blocks describe, and the face's sizes array (one entry).
  floor.bytes[kLibraryPart] =
      TriangleArraysBytes(n) + sizeof(uint32_t) + static_cast<double>(a3dstore::kWriteBufferBytes);
  return floor;
}
