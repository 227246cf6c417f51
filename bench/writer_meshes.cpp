/*
 * Rebuilds the three meshes in order, each copied from the one before and then advanced one step.
 */
#include "bench/writer_meshes.h"

void WriterMeshes::Make(const ON_ClassArray<ON_Mesh>& meshes) {
  merged = ON_Mesh();
  for (int i = 0; i < meshes.Count(); ++i)
    merged.Append(meshes[i]);
  split = merged;
  split.ConvertQuadsToTriangles();
  copy = split;
  copy.ConvertQuadsToTriangles();
  copy.ComputeFaceNormals();
  copy.Topology();
}
