// One Import command run with one allocation refused through a test hook, and what it left:
// the step that the sweeps over the toolkit's and the strings' allocations share.
#pragma once

#include <string>
#include <vector>

#include "import/import_command.h"
#include "tests/support/plugin_session.h"

struct ImportOutcome {
  int result = -1;
  int allocations = 0;  // those the hook counted, during the command
  std::vector<std::string> alerts;
  size_t opened = 0;
  bool clean = false;
};

// Runs the command in the session with the n-th allocation that the hook counts refused (0:
// none); `refuse` sets the hook and restarts its count, `made` reads the count.
inline ImportOutcome ImportRefusing(PlugInSession& session, void (*refuse)(int), int (*made)(),
                                    int refused) {
  ImportOutcome outcome;
  refuse(refused);
  outcome.result = RunImportCommand();
  outcome.allocations = made();
  refuse(0);
  outcome.alerts = session.host.Alerts();
  outcome.opened = session.host.OpenedDocuments().size();
  outcome.clean = session.host.Leaks().Clean();
  return outcome;
}
