/*
 * Collects every benchmark's figures as the runs are reported, then prints a summary judged
 * against fixed goals. ReportRuns hands the console table a copy of the runs with the "summary:"
 * counters removed, and stores each iteration run's time in seconds and all its counters in
 * results_, keyed by its name without "/min_time:...". PrintSummary must come after the runs: each
 * section rebuilds benchmark names with Sized or string joins and reads them through Find, Counter
 * and Seconds, where any missing name or counter gives 0 and prints as "-". A verdict is taken
 * from the printed text of its figure, not from the raw value.
 */
#include "bench/bench_summary.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "bench/memory_floor.h"

namespace {

// The goals the summary judges, each against figures of this same run; no other figure gets a
// verdict. Each verdict is printed with its goal's text, and each figure is judged as it is
// printed, so that a verdict never contradicts the figure beside it.
enum GoalId { kWriterTimeGoal, kScalingGoal, kPeakMemoryGoal, kImportGoal };
// Indexed by GoalId through kGoals, so kGoals must list the goals in the enum's order.
struct Goal {
  const char* scope;  // which figures it judges
  const char* text;
  double limit;
  bool atLeast;        // the figure must reach the limit; otherwise it must stay within it
  const char* format;  // how its figures are printed
};
// Order matters: Figure and Verdicts index this array by GoalId.
const Goal kGoals[] = {
    {"the writer's whole path at 1 million triangles", "whole <= 1.15 x floor", 1.15, false,
     "%.2f"},
    {"the writer and each of its stages", "4 M / 1 M <= 4.4", 4.4, false, "%.2f"},
    {"the writer's peak memory", "peak <= 1.1 x floor", 1.1, false, "%.3f"},
    {"the whole import of a file of 1 million triangles or more, both ways", "Assimp / ours >= 3",
     3.0, true, "%.2f"}};
// The import goal's files; a smaller one (the bunny) is reported with no verdict: its time is
// mostly the start of the processes and of the import.
constexpr double kImportGoalTriangles = 1000000;

// Counters whose names start with this reach results_ but are dropped from the console table.
constexpr char kSummaryOnly[] = "summary:";

// These build the looked-up names; a name that does not match a benchmark's exactly reads as a
// missing figure.
const char* const kShapes[] = {"grid", "small"};
const char* const kStages[] = {"append",  "split",    "copy", "split-again",
                               "normals", "topology", "fill", "library"};

// Sized("writer/grid", 1000000) gives "writer/grid/tri:1000000/manual_time".
std::string Sized(const std::string& name, int triangles) {
  return name + "/tri:" + std::to_string(triangles) + "/manual_time";
}

// "12.3" or "-" when the value is missing.
std::string Show(double value, const char* format = "%.1f") {
  // Written as !(value > 0) so zero, negatives and NaN all print "-".
  if (!(value > 0))
    return "-";
  char text[32];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// A figure that a goal judges, as printed.
std::string Figure(GoalId id, double value) {
  return Show(value, kGoals[id].format);
}

// "met", "MISSED" or "-" (no figure) for each figure, then the goal: "met, MISSED (text)".
std::string Verdicts(GoalId id, const std::vector<double>& figures) {
  const Goal& goal = kGoals[id];
  std::string text;
  for (double figure : figures) {
    if (!text.empty())
      text += ", ";
    const std::string shown = Figure(id, figure);
    // A missing figure gets "-" rather than a verdict.
    if (shown == "-") {
      text += "-";
    } else {
      // Judging the rounded text keeps the verdict in line with the printed figure: 1.153 prints
      // "1.15" under "%.2f" and meets a limit of 1.15.
      const double value = std::atof(shown.c_str());
      // A figure equal to the limit meets the goal either way.
      const bool met = goal.atLeast ? value >= goal.limit : value <= goal.limit;
      text += met ? "met" : "MISSED";
    }
  }
  return text + " (" + goal.text + ")";
}

double Ratio(double over, double under) {
  // 0 when either side is missing or not positive, which Show prints as "-".
  return over > 0 && under > 0 ? over / under : 0;
}

// The adjusted real time is per iteration in the run's own unit; kSecond needs no scaling and
// falls through.
double ToSeconds(double value, benchmark::TimeUnit unit) {
  switch (unit) {
    case benchmark::kNanosecond:
      return value * 1e-9;
    case benchmark::kMicrosecond:
      return value * 1e-6;
    case benchmark::kMillisecond:
      return value * 1e-3;
    case benchmark::kSecond:
      break;
  }
  return value;
}

bool StartsWith(const std::string& text, const std::string& start) {
  return text.compare(0, start.size(), start) == 0;
}

}  // namespace

std::string SummaryOnly(const std::string& name) {
  // SummaryOnly("file B/tri") gives "summary:file B/tri".
  return kSummaryOnly + name;
}

SummaryReporter::SummaryReporter()
    : ConsoleReporter(isatty(fileno(stdout)) ? OO_ColorTabular : OO_Tabular) {}

void SummaryReporter::ReportRuns(const std::vector<Run>& runs) {
  // A copy, so the table's counters can be stripped while the untouched runs still feed results_.
  std::vector<Run> shown = runs;
  for (Run& run : shown) {
    for (auto counter = run.counters.begin(); counter != run.counters.end();) {
      // erase returns the next position, so the iterator advances only when a counter is kept.
      counter = StartsWith(counter->first, kSummaryOnly) ? run.counters.erase(counter)
                                                         : std::next(counter);
    }
  }
  ConsoleReporter::ReportRuns(shown);
  for (const Run& run : runs) {
    // Aggregate rows (mean, median and the like) and failed runs are not recorded; a repeated name
    // overwrites, so the last repetition wins.
    if (run.error_occurred || run.run_type != Run::RT_Iteration)
      continue;
    // Without the "/min_time:..." part, which the summary does not name.
    std::string name = run.benchmark_name();
    // "x/min_time:10.000/manual_time" becomes "x/manual_time"; with no later '/', the rest of the
    // name is erased.
    const size_t minTime = name.find("/min_time:");
    if (minTime != std::string::npos) {
      const size_t end = name.find('/', minTime + 1);
      name.erase(minTime, end == std::string::npos ? std::string::npos : end - minTime);
    }
    // operator[] creates the entry on the first run of a name.
    Result& result = results_[name];
    result.seconds = ToSeconds(run.GetAdjustedRealTime(), run.time_unit);
    for (const auto& counter : run.counters)
      result.counters[counter.first] = counter.second.value;
  }
}

// nullptr when absent; Counter and Seconds turn that into 0.
const SummaryReporter::Result* SummaryReporter::Find(const std::string& name) const {
  const auto found = results_.find(name);
  return found == results_.end() ? nullptr : &found->second;
}

double SummaryReporter::Counter(const std::string& name, const std::string& counter) const {
  const Result* result = Find(name);
  if (!result)
    return 0;
  const auto found = result->counters.find(counter);
  return found == result->counters.end() ? 0 : found->second;
}

double SummaryReporter::Seconds(const std::string& name) const {
  const Result* result = Find(name);
  return result ? result->seconds : 0;
}

// What a byte costs by the reference run whose name starts so: its time over its bytes.
double SummaryReporter::NsPerByte(const std::string& reference) const {
  // Found by prefix because the reference names end in their byte size, as in "-288B". lower_bound
  // gives the first name not below the prefix, which counts only if it really starts with it.
  const auto found = results_.lower_bound(reference);
  if (found == results_.end() || !StartsWith(found->first, reference))
    return 0;
  // Its ns/tri counter over its B/tri counter gives ns a byte; 0 if either is missing.
  return Ratio(Counter(found->first, "ns/tri"), Counter(found->first, "B/tri"));
}

void SummaryReporter::PrintGoals() const {
  std::printf("\nGoals, each against figures of this run (no other figure is judged)\n");
  for (const Goal& goal : kGoals)
    std::printf("  %-24s %s\n", goal.text, goal.scope);
}

void SummaryReporter::PrintWriter() const {
  // Per-byte costs measured in this run, turned into ns a triangle below by multiplying by the
  // writer's bytes a triangle.
  const double freshNs = NsPerByte("reference/fresh-memory");
  const double fileNs = NsPerByte("reference/file-write");
  std::printf("\nWriter at 1 million triangles, ns a triangle\n");
  std::printf(
      "  floor = memory + file: fresh memory for the bytes the conversion must hold (its\n");
  std::printf("  memory floor, below) and the write of a file of the written model's size, at\n");
  std::printf("  this run's reference costs: %s ns a fresh byte, %s ns a byte of file\n",
              Show(freshNs, "%.3f").c_str(), Show(fileNs, "%.3f").c_str());
  std::printf("  own = whole - library; stages = the plug-in's stages timed one by one\n");
  std::printf("  %-6s %8s %8s %8s %8s %8s %8s %8s %11s  %s\n", "shape", "whole", "library", "own",
              "stages", "memory", "file", "floor", "whole/floor", "verdict");
  for (const char* shape : kShapes) {
    const std::string writer = Sized(std::string("writer/") + shape, 1000000);
    const double whole = Counter(writer, "ns/tri");
    const double library = Counter(Sized(std::string("stage/library/") + shape, 1000000), "ns/tri");
    // own is shown only when both whole and library were measured.
    const double own = whole > 0 && library > 0 ? whole - library : 0;
    double stages = 0;
    for (const char* stage : kStages) {
      // library is left out of the sum, so stages sits beside own, which is whole minus library.
      if (std::string(stage) != "library")
        stages += Counter(Sized(std::string("stage/") + stage + "/" + shape, 1000000), "ns/tri");
    }
    // e.g. 0.1 ns a fresh byte times a floor of 300 B/tri gives 30 ns a triangle.
    const double memory = freshNs * Counter(writer, "floor B/tri");
    const double file = fileNs * Counter(writer, SummaryOnly("file B/tri"));
    // The floor, and so whole/floor, is shown only when both parts are present.
    const double floor = memory > 0 && file > 0 ? memory + file : 0;
    const double byFloor = Ratio(whole, floor);
    std::printf("  %-6s %8s %8s %8s %8s %8s %8s %8s %11s  %s\n", shape, Show(whole).c_str(),
                Show(library).c_str(), Show(own).c_str(), Show(stages).c_str(),
                Show(memory).c_str(), Show(file).c_str(), Show(floor).c_str(),
                Figure(kWriterTimeGoal, byFloor).c_str(),
                Verdicts(kWriterTimeGoal, {byFloor}).c_str());
  }
}

void SummaryReporter::PrintScaling() const {
  std::printf("\nTime at 4 million over time at 1 million (n log n is 4.4)\n");
  std::printf("  %-12s %8s %8s  %s\n", "step", "grid", "small", "verdict (grid, small)");
  // Uses the stored seconds per iteration, not a counter: 4.4 s at 4 million over 1.0 s at 1
  // million gives 4.40, which meets the limit.
  auto ratio = [this](const std::string& name) {
    return Ratio(Seconds(Sized(name, 4000000)), Seconds(Sized(name, 1000000)));
  };
  std::vector<std::string> names = {"writer"};
  for (const char* stage : kStages)
    names.push_back(std::string("stage/") + stage);
  for (const std::string& name : names) {
    const double grid = ratio(name + "/grid");
    const double small = ratio(name + "/small");
    // For "writer" find gives npos and npos + 1 wraps to 0, so the whole name prints; "stage/copy"
    // prints "copy".
    std::printf("  %-12s %8s %8s  %s\n", name.substr(name.find('/') + 1).c_str(),
                Figure(kScalingGoal, grid).c_str(), Figure(kScalingGoal, small).c_str(),
                Verdicts(kScalingGoal, {grid, small}).c_str());
  }
}

void SummaryReporter::PrintMemory() const {
  std::printf("\nWriter peak memory, bytes a triangle\n");
  std::printf(
      "  floor = what the conversion holds while the 3D library writes, counted from its\n");
  std::printf("  steps on the model, each array at its element count:\n");
  for (const FloorPartName& part : kFloorPartNames)
    std::printf("    %-9s %s\n", part.name, part.holds);
  std::printf("  %-6s %10s", "shape", "triangles");
  for (const FloorPartName& part : kFloorPartNames)
    std::printf(" %8s", part.name);
  std::printf(" %8s %8s %10s  %s\n", "floor", "peak", "peak/floor", "verdict");
  for (const char* shape : kShapes) {
    // Each shape gets a row at 1 and at 4 million triangles.
    for (int size : {1000000, 4000000}) {
      const std::string name = Sized(std::string("writer/") + shape, size);
      std::printf("  %-6s %10d", shape, size);
      for (const FloorPartName& part : kFloorPartNames)
        std::printf(" %8s", Show(Counter(name, SummaryOnly(part.name))).c_str());
      // The peak/floor ratio is read as the writer benchmark reported it, not recomputed from the
      // two counters printed beside it.
      const double byFloor = Counter(name, "peak/floor");
      std::printf(" %8s %8s %10s  %s\n", Show(Counter(name, "floor B/tri")).c_str(),
                  Show(Counter(name, "peak B/tri")).c_str(),
                  Figure(kPeakMemoryGoal, byFloor).c_str(),
                  Verdicts(kPeakMemoryGoal, {byFloor}).c_str());
    }
  }
}

void SummaryReporter::PrintImport(const std::vector<std::string>& objNames) const {
  std::printf("\nWhole import, OBJ file to opened document, against Assimp: median ms, and the\n");
  std::printf("  ratio Assimp / ours. process: korvalume-host and `assimp info FILE`, each from\n");
  std::printf("  its start to its exit; in-process: the import's read, write and open in this\n");
  std::printf("  process, and Assimp's ReadFile\n");
  std::printf("  %-14s %9s %8s %8s %8s %8s %8s %8s  %s\n", "file", "triangles", "host", "assimp",
              "ratio", "in-proc", "ReadFile", "ratio", "verdict (process, in-process)");
  for (const std::string& file : objNames) {
    auto median = [&](const char* kind) {
      return Counter(std::string("import/") + kind + "/" + file + "/manual_time", "median ms");
    };
    const double host = median("korvalume-host");
    const double info = median("assimp-info");
    const double inProcess = median("in-process");
    const double readFile = median("assimp-readfile");
    // Assimp's time over ours, so above 1 means ours is faster: info 900 ms over host 300 ms gives
    // 3.00, meeting the goal.
    const double byProcess = Ratio(info, host);
    const double byInProcess = Ratio(readFile, inProcess);
    // The triangle count comes only from the in-process run; if that run is missing, the count is
    // 0 and the row gets the small-file text instead of a verdict.
    const double triangles = Counter("import/in-process/" + file + "/manual_time", "tri");
    const std::string verdict =
        triangles >= kImportGoalTriangles
            ? Verdicts(kImportGoal, {byProcess, byInProcess})
            : std::string("no goal: a small file, whose time is mostly start-up");
    std::printf("  %-14s %9.0f %8s %8s %8s %8s %8s %8s  %s\n", file.c_str(), triangles,
                Show(host).c_str(), Show(info).c_str(), Figure(kImportGoal, byProcess).c_str(),
                Show(inProcess).c_str(), Show(readFile).c_str(),
                Figure(kImportGoal, byInProcess).c_str(), verdict.c_str());
  }
}

// Sections print in this fixed order and read only results_; call once all the runs have been
// reported.
void SummaryReporter::PrintSummary(const std::vector<std::string>& objNames) const {
  std::printf("\n== Summary\n");
  PrintGoals();
  PrintWriter();
  PrintScaling();
  PrintMemory();
  PrintImport(objNames);
  std::fflush(stdout);
}
