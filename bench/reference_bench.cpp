// What this machine charges for the two things the design cannot avoid, as references for the
// writer's floor: touching fresh memory (the first write to each page of a new block, which
// the kernel must supply and zero) and writing a file to the temporary folder. Each is timed
// at about the size of a 1-million-triangle conversion: 288 bytes of fresh memory and 112
// bytes of file a triangle. The counter "B/tri" gives the bytes, so that the summary can
// charge the writer's own byte counts at this run's cost of a byte.
#include <sys/mman.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "bench/bench_register.h"
#include "bench/bench_session.h"
#include "bench/bench_timing.h"

namespace {

constexpr long long kTriangles = 1000000;
constexpr size_t kFreshBytesPerTriangle = 288;
constexpr size_t kFileBytesPerTriangle = 112;

void FreshMemory(benchmark::State& state) {
  const size_t bytes = kFreshBytesPerTriangle * static_cast<size_t>(kTriangles);
  TimeEach(
      state, kTriangles, [] {},
      [&] {
        void* block =
            mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (block == MAP_FAILED)
          return;
        std::memset(block, 1, bytes);
        benchmark::DoNotOptimize(block);
        munmap(block, bytes);
      });
  state.counters["B/tri"] = kFreshBytesPerTriangle;
}

void FileWrite(benchmark::State& state) {
  const std::vector<char> data(kFileBytesPerTriangle * static_cast<size_t>(kTriangles), 1);
  const std::string path = BenchSession::Get().File("reference.bin");
  TimeEach(
      state, kTriangles, [&] { std::remove(path.c_str()); },
      [&] {
        std::FILE* file = std::fopen(path.c_str(), "wb");
        if (!file)
          return;
        std::fwrite(data.data(), 1, data.size(), file);
        std::fclose(file);
      });
  std::remove(path.c_str());
  state.counters["B/tri"] = kFileBytesPerTriangle;
}

void Register(const char* kind, size_t bytesPerTriangle, void (*run)(benchmark::State&)) {
  const std::string name =
      std::string("reference/") + kind + "-" + std::to_string(bytesPerTriangle) + "B";
  benchmark::RegisterBenchmark(name.c_str(), run)
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond)
      ->MinTime(1.0);
}

}  // namespace

void RegisterReferenceBenchmarks() {
  Register("fresh-memory", kFreshBytesPerTriangle, FreshMemory);
  Register("file-write", kFileBytesPerTriangle, FileWrite);
}
