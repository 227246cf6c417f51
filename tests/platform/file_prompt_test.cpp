// GetOpenFileNameA / GetSaveFileNameA on the native build: a prompt on standard output and
// one line from standard input.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "stdin_feed.h"

namespace {

// Already in the dialog's own form, with NULs instead of MFC's '|'.
const char kSkpFilter[] = "SketchUp SKP Files (*.skp)\0*.skp\0\0";

struct Dialog {
  // The buffer has size + 1 bytes while nMaxFile says size, so one byte past what the prompt may
  // use stays NUL and File() always ends.
  explicit Dialog(DWORD size = MAX_PATH) : file(size + 1, '\0') {
    ofn.lStructSize = sizeof ofn;
    ofn.lpstrFilter = kSkpFilter;
    ofn.lpstrDefExt = "skp";
    ofn.lpstrFile = file.data();
    ofn.nMaxFile = size;
    // The title receives the name from nFileOffset on, which AnswersFillTheRecord checks.
    ofn.lpstrFileTitle = title;
    ofn.nMaxFileTitle = sizeof title;
  }
  // Stops at the first NUL, so it gives the written name and not the whole buffer.
  std::string File() const { return std::string(file.c_str()); }

  OPENFILENAMEA ofn = {};
  std::string file;
  char title[64] = {};
};

// Input is fed, everything printed is captured, and either the save or the open call runs on the
// same record.
BOOL Ask(Dialog* dialog, const std::string& input, std::string* prompt, bool save = false) {
  StdinFeed feed(input);
  ::testing::internal::CaptureStdout();
  const BOOL chosen = save ? GetSaveFileNameA(&dialog->ofn) : GetOpenFileNameA(&dialog->ofn);
  *prompt = ::testing::internal::GetCapturedStdout();
  return chosen;
}

TEST(FilePrompt, AnswersFillTheRecord) {
  struct Case {
    const char* input;
    const char* path;
    WORD offset;
    WORD extension;
  };
  // A trailing "\r" is dropped, a drive's colon ends the directory part like a slash, and spaces
  // are kept. "  spaced name.skp  " has no separator, so its offset is 0, and its extension
  // follows the 14 characters of "  spaced name.".
  const Case cases[] = {
      {"C:\\Models\\house.skp\n", "C:\\Models\\house.skp", 10, 16},
      {"/home/u/model.skp\r\n", "/home/u/model.skp", 8, 14},
      {"plain\n", "plain", 0, 5},              // no extension: the offset of the NUL
      {"dir.d/name.\n", "dir.d/name.", 6, 0},  // a final dot: 0
      {"C:house.skp\n", "C:house.skp", 2, 8},
      {"last line without newline", "last line without newline", 0, 25},
      {"  spaced name.skp  \n", "  spaced name.skp  ", 0, 14},
  };
  for (const Case& c : cases) {
    Dialog dialog;
    std::string prompt;
    ASSERT_TRUE(Ask(&dialog, c.input, &prompt)) << c.input;
    EXPECT_EQ(dialog.File(), c.path);
    EXPECT_EQ(dialog.ofn.nFileOffset, c.offset) << c.input;
    EXPECT_EQ(dialog.ofn.nFileExtension, c.extension) << c.input;
    // c.path + nFileOffset is pointer arithmetic and gives the name's tail.
    EXPECT_EQ(std::string(dialog.title), c.path + dialog.ofn.nFileOffset);
  }
}

TEST(FilePrompt, EmptyLineAndEndOfInputAreCancel) {
  for (const char* input : {"\n", "\r\n", ""}) {
    Dialog dialog;
    // The '#' marker shows whether a cancelled call wrote to the buffer.
    dialog.file[0] = '#';
    std::string prompt;
    EXPECT_FALSE(Ask(&dialog, input, &prompt)) << input;
    EXPECT_EQ(dialog.file[0], '#') << "a cancelled dialog leaves the name alone";
    EXPECT_EQ(prompt.find("too long"), std::string::npos) << prompt;
  }
}

// A name longer than the buffer takes (nMaxFile counts the NUL) is never a silent Cancel:
// the dialog says so, with the limit, and asks again; the end of input after it is a Cancel.
TEST(FilePrompt, ANameThatDoesNotFitIsRefusedAndAskedAgain) {
  // 1023 characters exactly fill a 1024 buffer.
  const std::string x1023(1023, 'x');
  const struct {
    std::string input;
    DWORD size;
    BOOL chosen;
    std::string path;
    const char* refusal;  // null: none
  } cases[] = {
      {"abcdefgh\nabc\n", 8, TRUE, "abc", "it has 8 characters, and at most 7 fit."},
      {"abcdefgh\r\n", 8, FALSE, "", "it has 8 characters, and at most 7 fit."},
      {"abcdefg\n", 8, TRUE, "abcdefg", nullptr},
      {x1023 + "\n", 1024, TRUE, x1023, nullptr},
      {x1023 + "yy\n" + "short.skp\n", 1024, TRUE, "short.skp",
       "it has 1025 characters, and at most 1023 fit."},
      {std::string(1100, 'p') + "\n", 1024, FALSE, "",
       "it has 1100 characters, and at most 1023 fit."},
      // a line longer than any dialog reads is counted to its end all the same
      {std::string(40000, 'q') + "\n", 50000, FALSE, "",
       "it has 40000 characters, and at most 32767 fit."},
  };
  for (const auto& c : cases) {
    Dialog dialog(c.size);
    dialog.file[0] = '#';
    std::string prompt;
    EXPECT_EQ(Ask(&dialog, c.input, &prompt), c.chosen) << c.input.substr(0, 20);
    // On a Cancel only the first byte is checked, and it must still be the marker.
    EXPECT_EQ(c.chosen ? dialog.File() : dialog.file.substr(0, 1), c.chosen ? c.path : "#");
    // Later searches start at the refusal, so the limit text and the repeated prompt must come
    // after it.
    const size_t refused = prompt.find("The name is too long: ");
    if (c.refusal == nullptr) {
      EXPECT_EQ(refused, std::string::npos) << prompt;
      continue;
    }
    EXPECT_NE(prompt.find(c.refusal, refused), std::string::npos) << prompt.substr(0, 200);
    // The second prompt shows that the dialog asked again.
    EXPECT_NE(prompt.find("Open [SketchUp SKP Files (*.skp)]: ", refused), std::string::npos)
        << "asked again";
  }
}

// What a refusal looks like in a transcript.
TEST(FilePrompt, RefusalTranscript) {
  Dialog dialog(8);
  std::string prompt;
  ASSERT_TRUE(Ask(&dialog, "abcdefgh\nabc\n", &prompt));
  EXPECT_EQ(prompt,
            "Open [SketchUp SKP Files (*.skp)]: abcdefgh\n"
            "The name is too long: it has 8 characters, and at most 7 fit. Give a shorter one,"
            " or an empty line to cancel.\n"
            "Open [SketchUp SKP Files (*.skp)]: abc\n");
}

// A piped answer is echoed after the prompt, so the transcript shows it.
TEST(FilePrompt, ShowsTheFilterOrTheDefaultExtension) {
  std::string prompt;
  Dialog open;
  Ask(&open, "\n", &prompt);
  EXPECT_EQ(prompt,
            "Open [SketchUp SKP Files (*.skp)]: "
            "\n");
  Dialog save;
  Ask(&save, "\n", &prompt, true);
  EXPECT_EQ(prompt,
            "Save [SketchUp SKP Files (*.skp)]: "
            "\n");
  Dialog noFilter;
  // Without a filter the prompt falls back to the default extension as "*.skp"; with neither, it
  // is just "Open: ".
  noFilter.ofn.lpstrFilter = nullptr;
  Ask(&noFilter, "\n", &prompt);
  EXPECT_EQ(prompt,
            "Open [*.skp]: "
            "\n");
  noFilter.ofn.lpstrDefExt = nullptr;
  Ask(&noFilter, "\n", &prompt);
  EXPECT_EQ(prompt,
            "Open: "
            "\n");
}

TEST(FilePrompt, ReadsOneLineAndLeavesTheRest) {
  // One feed serves all three calls: each reads one line, and the third meets end of input and
  // cancels.
  StdinFeed feed("first.skp\nsecond.skp\n");
  Dialog first;
  Dialog second;
  Dialog third;
  ::testing::internal::CaptureStdout();
  EXPECT_TRUE(GetOpenFileNameA(&first.ofn));
  EXPECT_TRUE(GetOpenFileNameA(&second.ofn));
  EXPECT_FALSE(GetOpenFileNameA(&third.ofn));
  ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(first.File(), "first.skp");
  EXPECT_EQ(second.File(), "second.skp");
}

TEST(FilePrompt, RefusesARecordWithoutABuffer) {
  EXPECT_FALSE(GetOpenFileNameA(nullptr));
  Dialog dialog;
  dialog.ofn.lpstrFile = nullptr;
  std::string prompt;
  // Input is available here, so the FALSE comes from the missing buffer and not from end of input.
  EXPECT_FALSE(Ask(&dialog, "x.skp\n", &prompt));
  dialog.ofn.lpstrFile = dialog.file.data();
  // A zero nMaxFile leaves no room even for the NUL.
  dialog.ofn.nMaxFile = 0;
  EXPECT_FALSE(Ask(&dialog, "x.skp\n", &prompt));
}

}  // namespace
