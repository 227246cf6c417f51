// The file dialog as a prompt on a console: the prompt's text, the conversation that asks
// until a name fits, and what an answer does to the dialog's record. Shared by the native
// dialog, the stand-in comdlg32.dll of the win32 build, the class library's dialog and the
// stand-in host, each bringing its own console.
#pragma once

#include <windows.h>
// After windows.h: the dialog's record is in commdlg.h on the win32 build.
#include <commdlg.h>

#include <cstddef>
#include <string>

namespace kv_prompt {

// An answer line longer than this is read to its end but refused.
constexpr size_t kMaxAnswerLength = 32767;

// Where the dialog talks: its input a byte at a time (false at the end of input) and its
// output. An answer that did not come from a terminal is echoed after the prompt, so that the
// transcript reads like a session.
struct Console {
  bool (*readByte)(char* c);
  void (*write)(const std::string& text);
  bool echoAnswers;
};

// The dialog: prompts and reads one line, nothing past it. A name that does not fit the record
// is refused with TooLongText and asked for again. True with the name stored (StoreAnswer);
// false for Cancel: an empty line, the end of input, or a record without a buffer.
bool Ask(OPENFILENAMEA* ofn, bool save, const Console& console);

// "Open [<the filter's first description>]: ", "Save ..." for a save dialog; without a
// filter the default extension is shown ("Open [*.skp]: "), without either "Open: ".
std::string PromptText(const OPENFILENAMEA& ofn, bool save);

// The answer line without its "\n" and one "\r" before it.
std::string TrimAnswer(std::string line);

// The longest name the record takes: nMaxFile counts the terminating NUL.
size_t LongestName(const OPENFILENAMEA& ofn);
size_t LongestName(DWORD bufferSize);

// What the dialog says of a name of `length` characters when at most `longest` fit.
std::string TooLongText(size_t length, size_t longest);

// Stores an answered path as the dialog does: into lpstrFile (at most nMaxFile with its NUL),
// nFileOffset and nFileExtension, and the name alone into lpstrFileTitle when there is one.
// False, storing nothing, for an empty path or one longer than LongestName.
bool StoreAnswer(OPENFILENAMEA* ofn, const std::string& path);

}  // namespace kv_prompt
