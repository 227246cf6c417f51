// The one way the plug-in shows the user a message: a host alert that always has words.
#pragma once

#include <cstddef>

// Shows text in a host alert; when text is null or empty, shows whenEmpty instead. A text
// built at run time comes out empty when the class library cannot get memory for it, and an
// outside library may answer an empty text: the user must still learn that the command failed.
// whenEmpty is a fixed text that stays true of the failure whatever emptied the first one.
void ShowAlert(const char* text, const char* whenEmpty);

// Shows a fixed text, which the compiler checks is not empty.
template <std::size_t N>
inline void ShowAlert(const char (&fixedText)[N]) {
  static_assert(N > 1, "an alert has words");
  ShowAlert(fixedText, fixedText);
}
