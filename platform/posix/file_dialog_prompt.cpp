// GetOpenFileNameA and GetSaveFileNameA on the native build: a prompt on the terminal.
#include <unistd.h>
#include <windows.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "file_prompt.h"

namespace {

// From file descriptor 0 itself, not stdin's buffer: nothing past the answer is consumed, so
// whoever reads standard input next (or swaps it) finds the rest intact.
bool ReadByte(char* c) {
  for (;;) {
    const ssize_t got = read(STDIN_FILENO, c, 1);
    if (got < 0 && errno == EINTR) {
      continue;
    }
    return got == 1;
  }
}

void Write(const std::string& text) {
  fputs(text.c_str(), stdout);
  fflush(stdout);
}

BOOL Prompt(LPOPENFILENAMEA ofn, bool save) {
  const kv_prompt::Console console{&ReadByte, &Write, !isatty(STDIN_FILENO)};
  return kv_prompt::Ask(ofn, save, console) ? TRUE : FALSE;
}

}  // namespace

BOOL GetOpenFileNameA(LPOPENFILENAMEA ofn) {
  return Prompt(ofn, false);
}

BOOL GetSaveFileNameA(LPOPENFILENAMEA ofn) {
  return Prompt(ofn, true);
}
