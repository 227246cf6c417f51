// The writer's whole path, WriteMeshesAsPrc: the merge, both splits, the normals, the topology,
// the fill and the 3D library's calls and write, per triangle, with its peak memory beside the
// floor of what the conversion must hold, and the size of the file it writes.
#include <sys/stat.h>

#include <cstdio>

#include "bench/bench_models.h"
#include "bench/bench_register.h"
#include "bench/bench_session.h"
#include "bench/bench_summary.h"
#include "bench/bench_timing.h"
#include "bench/memory_floor.h"
#include "bench/peak_memory.h"
#include "import/a3d_binding.h"
#include "import/prc_writer.h"

namespace {

// The floor of the model, from the writer's steps run outside the measured runs.
MemoryFloor ModelFloor(const CachedModel& model) {
  WriterMeshes meshes;
  meshes.Make(model.meshes);
  return FloorOf(meshes);
}

double FileBytes(const char* path) {
  struct stat status = {};
  return stat(path, &status) == 0 ? static_cast<double>(status.st_size) : 0;
}

void WriterBench(benchmark::State& state, ModelShape shape) {
  CachedModel& model = CachedModel::For(shape, static_cast<int>(state.range(0)));
  BenchSession& session = BenchSession::Get();
  CString path(session.File("writer.prc").c_str());
  const MemoryFloor floor = ModelFloor(model);

  // One run outside the timed ones measures the peak and the file's size.
  PeakMeter meter;
  meter.Start();
  const int written = WriteMeshesAsPrc(model.meshes, path);
  const double peak = static_cast<double>(meter.PeakBytes());
  if (!written) {
    state.SkipWithError(static_cast<const char*>(GetLastErrorText()));
    return;
  }
  const double fileBytes = FileBytes(path);
  // The file goes before each run, as the import deletes it once the host has read it.
  TimeEach(
      state, model.counts.triangles, [&] { std::remove(path); },
      [&] { WriteMeshesAsPrc(model.meshes, path); });
  std::remove(path);
  const double n = static_cast<double>(model.counts.triangles);
  state.counters["peak B/tri"] = peak / n;
  state.counters["floor B/tri"] = floor.Total() / n;
  state.counters["peak/floor"] = peak / floor.Total();
  for (int part = 0; part < kFloorParts; ++part)
    state.counters[SummaryOnly(kFloorPartNames[part].name)] = floor.bytes[part] / n;
  state.counters[SummaryOnly("file B/tri")] = fileBytes / n;
}

}  // namespace

void RegisterWriterBenchmarks() {
  for (ModelShape shape : {ModelShape::kGrid, ModelShape::kSmallMeshes}) {
    const std::string name = std::string("writer/") + ShapeName(shape);
    for (int size : kWriterSizes)
      AtSize(benchmark::RegisterBenchmark(name.c_str(), WriterBench, shape), size)->MinTime(2.0);
  }
}
