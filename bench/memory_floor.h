// What a conversion must hold at its peak, counted from the writer's own steps. While the 3D
// library writes the model, the merged mesh, the triangulated copy with its face normals and
// topology, the host's three arrays and the library's own copies of them are all held: the
// library copies the arrays when the tree is built, the writer keeps them until the library
// has written and deleted the model file, and it keeps the copy and the merged mesh until it
// returns.
//
// Each part is its element count times the element's size: room an array reserved beyond its
// count is never written, so it need not be resident. The topology's hash table is freed once
// the topology is built, before the arrays are filled: it is not held at the peak.
#pragma once

#include "bench/writer_meshes.h"

enum FloorPart { kMergedPart, kCopyPart, kNormalsPart, kTopologyPart, kArraysPart, kLibraryPart };
constexpr int kFloorParts = kLibraryPart + 1;

// A part's short name (a column of the summary) and what it holds.
struct FloorPartName {
  const char* name;
  const char* holds;
};
extern const FloorPartName kFloorPartNames[kFloorParts];

struct MemoryFloor {
  double bytes[kFloorParts] = {};

  double Total() const;
};

// The floor of converting the meshes that the writer's steps left: the split merge and the
// copy, with its normals and topology.
MemoryFloor FloorOf(const WriterMeshes& meshes);
