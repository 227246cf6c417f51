// The writer's meshes as its steps leave them: the merge, its quad split, and the triangulated
// copy with its face normals and topology. The stage benchmarks start from them, and the
// writer's memory floor counts what they hold.
#pragma once

#include "platform/opennurbs/opennurbs.h"

struct WriterMeshes {
  ON_Mesh merged;  // every input mesh appended, before the split
  ON_Mesh split;   // the merge once split: what the writer hands to BuildPrcModel
  ON_Mesh copy;    // its copy, split again, with face normals and topology

  // Runs the writer's steps on the meshes, replacing what was held.
  void Make(const ON_ClassArray<ON_Mesh>& meshes);
};
