// The stand-in comdlg32.dll: the file dialogs as a prompt on the console, so that a program
// run under wine can be given its answer on standard input. Chosen with
// WINEDLLOVERRIDES=comdlg32=n when this file sits in the program's directory.
#define _COMDLG32_  // this module defines the dialog calls instead of importing them
#include <windows.h>
// After windows.h: the dialog's record is in commdlg.h.
#include <commdlg.h>

#include <string>

#include "platform/posix/file_prompt.h"

namespace {

// A byte at a time, so that nothing after the answer is consumed.
bool ReadByte(char* c) {
  HANDLE in = GetStdHandle(STD_INPUT_HANDLE);
  DWORD got = 0;
  return in != nullptr && in != INVALID_HANDLE_VALUE && ReadFile(in, c, 1, &got, nullptr) &&
         got == 1;
}

void Write(const std::string& text) {
  HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  DWORD written = 0;
  if (out != nullptr && out != INVALID_HANDLE_VALUE) {
    WriteFile(out, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
  }
}

BOOL Prompt(LPOPENFILENAMEA ofn, bool save) {
  const bool fromTerminal = GetFileType(GetStdHandle(STD_INPUT_HANDLE)) == FILE_TYPE_CHAR;
  const kv_prompt::Console console{&ReadByte, &Write, !fromTerminal};
  return kv_prompt::Ask(ofn, save, console) ? TRUE : FALSE;
}

}  // namespace

extern "C" BOOL WINAPI GetOpenFileNameA(LPOPENFILENAMEA ofn) {
  return Prompt(ofn, false);
}

extern "C" BOOL WINAPI GetSaveFileNameA(LPOPENFILENAMEA ofn) {
  return Prompt(ofn, true);
}
