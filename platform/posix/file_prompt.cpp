#include "file_prompt.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace kv_prompt {

std::string PromptText(const OPENFILENAMEA& ofn, bool save) {
  std::string text = save ? "Save" : "Open";
  if (ofn.lpstrFilter != nullptr && ofn.lpstrFilter[0] != '\0') {
    text += " [" + std::string(ofn.lpstrFilter) + "]";
  } else if (ofn.lpstrDefExt != nullptr && ofn.lpstrDefExt[0] != '\0') {
    text += " [*." + std::string(ofn.lpstrDefExt) + "]";
  }
  return text + ": ";
}

std::string TrimAnswer(std::string line) {
  if (!line.empty() && line.back() == '\n') {
    line.pop_back();
  }
  if (!line.empty() && line.back() == '\r') {
    line.pop_back();
  }
  return line;
}

namespace {

size_t NameOffset(const std::string& path) {
  const size_t separator = path.find_last_of("\\/");
  if (separator != std::string::npos) {
    return separator + 1;
  }
  return path.size() >= 2 && path[1] == ':' ? 2 : 0;
}

// The dialog's convention: no extension points at the NUL, a name ending in '.' gives 0.
size_t ExtensionOffset(const std::string& path, size_t nameOffset) {
  const size_t dot = path.rfind('.');
  if (dot == std::string::npos || dot < nameOffset) {
    return path.size();
  }
  return dot + 1 == path.size() ? 0 : dot + 1;
}

struct AnswerLine {
  bool ended = false;  // the input ended before the line began
  std::string text;    // trimmed; past kMaxAnswerLength characters only the first are kept
  size_t length = 0;   // of the whole line, trimmed
};

// One line, a byte at a time, so that whoever reads the input next finds the rest intact.
AnswerLine ReadAnswerLine(const Console& console) {
  AnswerLine line;
  bool any = false;
  bool carriageReturn = false;
  char c = 0;
  while (console.readByte(&c)) {
    any = true;
    if (c == '\n') {
      break;
    }
    carriageReturn = c == '\r';
    ++line.length;
    if (line.text.size() <= kMaxAnswerLength) {
      line.text.push_back(c);
    }
  }
  line.ended = !any;
  line.length -= carriageReturn ? 1 : 0;
  line.text = TrimAnswer(std::move(line.text));
  return line;
}

}  // namespace

bool Ask(OPENFILENAMEA* ofn, bool save, const Console& console) {
  if (ofn == nullptr || ofn->lpstrFile == nullptr || ofn->nMaxFile == 0) {
    return false;
  }
  for (;;) {
    console.write(PromptText(*ofn, save));
    const AnswerLine line = ReadAnswerLine(console);
    if (console.echoAnswers) {
      console.write(line.text + "\n");
    }
    if (line.ended) {
      return false;
    }
    // Windows' dialog never hands back more than its buffer holds; a name that does not fit
    // is the user's to shorten, not a Cancel.
    if (line.length > LongestName(*ofn)) {
      console.write(TooLongText(line.length, LongestName(*ofn)) +
                    " Give a shorter one, or an empty line to cancel.\n");
      continue;
    }
    return StoreAnswer(ofn, line.text);
  }
}

size_t LongestName(DWORD bufferSize) {
  return bufferSize == 0 ? 0 : std::min<size_t>(bufferSize - 1, kMaxAnswerLength);
}

size_t LongestName(const OPENFILENAMEA& ofn) {
  return LongestName(ofn.nMaxFile);
}

std::string TooLongText(size_t length, size_t longest) {
  return "The name is too long: it has " + std::to_string(length) + " characters, and at most " +
         std::to_string(longest) + " fit.";
}

bool StoreAnswer(OPENFILENAMEA* ofn, const std::string& path) {
  if (ofn == nullptr || ofn->lpstrFile == nullptr || path.empty() ||
      path.size() > LongestName(*ofn)) {
    return false;
  }
  memcpy(ofn->lpstrFile, path.c_str(), path.size() + 1);
  const size_t nameOffset = NameOffset(path);
  ofn->nFileOffset = static_cast<WORD>(nameOffset);
  ofn->nFileExtension = static_cast<WORD>(ExtensionOffset(path, nameOffset));
  const size_t nameLength = path.size() - nameOffset;
  if (ofn->lpstrFileTitle != nullptr && nameLength < ofn->nMaxFileTitle) {
    memcpy(ofn->lpstrFileTitle, path.c_str() + nameOffset, nameLength + 1);
  }
  return true;
}

}  // namespace kv_prompt
