// Every string allocation of an Import command refused in turn, as when memory runs out while
// a message is being built: a string that cannot get its memory comes out empty, yet each
// command ends with its one alert, and that alert always has words. The texts shown in place
// of a message that was lost are seen where the message is built.
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <set>

#include "platform/mfc/cstring_allocation.h"
#include "tests/fault_sweep/refused_allocation.h"
#include "tests/import/import_fixture.h"

namespace {

struct SweepCase {
  const char* what;
  int16_t hostMajor;
  const char* readerResult;  // KV_OSTREL_RESULT (null: the file's own outcome)
  const char* readerError;   // KV_OSTREL_ERROR
  bool library;              // the 3D library on the search path
  const char* lostMessage;   // the text shown when the message itself cannot be built
};

class StringSweep : public ImportTest {
 protected:
  StringSweep() {
    AnswerDialogWith(testenv::BuildPath(KV_SOURCE_DIR "/examples/house.obj").c_str());
  }
  ~StringSweep() override { KvFailStringAllocationForTesting(0); }

  // One Import command with the n-th string allocation refused (0: none).
  ImportOutcome Import(const SweepCase& c, int refused) {
    standin::Scenario scenario;
    scenario.appMajor = c.hostMajor;
    PlugInSession session(scenario);
    return ImportRefusing(session, KvFailStringAllocationForTesting, KvStringAllocationsForTesting,
                          refused);
  }
};

TEST_F(StringSweep, EveryStringAllocationOfAFailingImportRefusedInTurn) {
  const SweepCase cases[] = {
      {"the gate", 8, nullptr, nullptr, true,
       "This plug-in is not designed to work with this version of Acrobat"},
      {"the reader's text", 9, "0", "the reader says no", true, "Unable to read the SKP file"},
      {"the 3D library's text", 9, nullptr, nullptr, false,
       "Unable to import the model [Not enough memory]"},
  };
  for (const SweepCase& c : cases) {
    SCOPED_TRACE(c.what);
    testenv::ScopedEnv result("KV_OSTREL_RESULT", c.readerResult);
    testenv::ScopedEnv error("KV_OSTREL_ERROR", c.readerError);
    testenv::ScopedEnv path("PATH");
    if (!c.library)
      WithoutLibrary();
    const ImportOutcome clean = Import(c, 0);
    ASSERT_EQ(0, clean.result);
    ASSERT_EQ(1u, clean.alerts.size());
    ASSERT_NE(c.lostMessage, clean.alerts[0]) << "the message itself, when it can be built";
    ASSERT_GT(clean.allocations, 0);

    std::set<std::string> shown;
    for (int n = 1; n <= clean.allocations; ++n) {
      SCOPED_TRACE("string allocation " + std::to_string(n) + " refused");
      const ImportOutcome outcome = Import(c, n);
      EXPECT_EQ(0, outcome.result);
      ASSERT_EQ(1u, outcome.alerts.size());
      EXPECT_NE("", outcome.alerts[0]) << "an alert without words";
      EXPECT_EQ(0u, outcome.opened);
      EXPECT_TRUE(outcome.clean);
      EXPECT_FALSE(testenv::FileExists(TempPrcPath()));
      shown.insert(outcome.alerts[0]);
    }
    EXPECT_EQ(1u, shown.count(c.lostMessage)) << "the message is lost at one of the allocations";
  }
}

// An import that succeeds, its strings refused in turn: it still succeeds, or it ends with one
// alert that has words and opens nothing.
TEST_F(StringSweep, EveryStringAllocationOfASucceedingImportRefusedInTurn) {
  const SweepCase c = {"a success", 9, nullptr, nullptr, true, nullptr};
  const ImportOutcome clean = Import(c, 0);
  ASSERT_EQ(1, clean.result);
  ASSERT_TRUE(clean.alerts.empty());
  ASSERT_GT(clean.allocations, 0);

  int failed = 0;
  for (int n = 1; n <= clean.allocations; ++n) {
    SCOPED_TRACE("string allocation " + std::to_string(n) + " refused");
    const ImportOutcome outcome = Import(c, n);
    EXPECT_TRUE(outcome.clean);
    EXPECT_FALSE(testenv::FileExists(TempPrcPath()));
    if (outcome.result == 1) {
      EXPECT_TRUE(outcome.alerts.empty());
      EXPECT_EQ(1u, outcome.opened);
      continue;
    }
    ++failed;
    ASSERT_EQ(1u, outcome.alerts.size());
    EXPECT_NE("", outcome.alerts[0]) << "an alert without words";
    EXPECT_EQ(0u, outcome.opened);
  }
  std::printf(
      "string sweep: %d string allocations of an import refused one at a time, %d of "
      "them ending the import with one alert that has words\n",
      clean.allocations, failed);
}

}  // namespace
