// The longest path that Windows' narrow ("ANSI") file functions take.
//
// On the Windows the plug-in runs in (XP SP2 on, a program not made for long paths), CreateFileA
// and DeleteFileA, and the C runtime's fopen and _unlink over them, refuse a path of MAX_PATH
// (260) characters or more. Wine's runtime is not of one mind about it: its fopen converts the
// name itself and takes a longer path, which its _unlink then refuses, so a file would be left
// that cannot be deleted. Whatever in this system opens a narrow path asks here first, so that
// on every build a path is either both made and deleted or refused by all.
#pragma once

#include <cstddef>
#include <cstring>

constexpr std::size_t kAnsiPathLimit = 260;  // MAX_PATH, with the terminating zero

inline bool FitsAnsiPathLimit(const char* path) {
  return std::strlen(path) < kAnsiPathLimit;
}
