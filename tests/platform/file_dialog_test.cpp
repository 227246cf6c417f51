// CFileDialog: MFC's filter turned into the dialog's list, the record it fills, the test
// answer, and (native) the terminal prompt behind DoModal.
#include <gtest/gtest.h>

#include <string>

#include "platform/mfc/file_dialog.h"
#if !defined(_WIN32)
#include "stdin_feed.h"
#endif

namespace {

// An MFC-style filter: each description and its pattern are separated by '|', and the list ends
// with "||"; the dialog's list replaces each '|' with a NUL, giving description\0pattern\0\0.
const char kSkpFilter[] = "SketchUp SKP Files (*.skp)|*.skp||";

// A literal with its NULs (without the one the compiler adds).
template <size_t N>
std::string Bytes(const char (&literal)[N]) {
  // N counts the NUL the compiler appends, so N - 1 keeps embedded NULs but drops that one:
  // "a\0\0" has N = 4 and gives the 3 bytes 'a', NUL, NUL.
  return std::string(literal, N - 1);
}

// The dialog's list up to and with its double NUL.
std::string ListOf(const char* list) {
  // A null list is reported as "<null>", so an empty filter and a null one can be compared like
  // any other case.
  if (list == nullptr) {
    return "<null>";
  }
  size_t length = 0;
  // The loop stops only at two adjacent NULs, so the single NUL between a description and its
  // pattern does not end it: for "A\0B\0\0" it stops at length 3 and returns all 5 bytes.
  while (list[length] != '\0' || list[length + 1] != '\0') {
    ++length;
  }
  return std::string(list, length + 2);
}

class FileDialog : public ::testing::Test {
 protected:
  // Passing false clears the test answer, unlike (nullptr, true), which answers Cancel; without
  // this a later test's DoModal would take an answer left behind instead of asking the terminal.
  void TearDown() override { KvSetFileDialogAnswerForTesting(nullptr, false); }
};

TEST_F(FileDialog, FilterBecomesTheDialogsList) {
  // The third case has no closing "||" and still ends in a double NUL; an empty filter and a null
  // one both leave lpstrFilter null.
  const struct {
    const char* filter;
    std::string list;
  } cases[] = {
      {kSkpFilter, Bytes("SketchUp SKP Files (*.skp)\0*.skp\0\0")},
      {"A (*.a)|*.a|B (*.b;*.c)|*.b;*.c||", Bytes("A (*.a)\0*.a\0B (*.b;*.c)\0*.b;*.c\0\0")},
      {"No end (*.x)|*.x", Bytes("No end (*.x)\0*.x\0\0")},
      {"", "<null>"},
      {nullptr, "<null>"},
  };
  for (const auto& c : cases) {
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_FILEMUSTEXIST, c.filter);
    EXPECT_EQ(ListOf(dialog.m_ofn.lpstrFilter), c.list) << (c.filter ? c.filter : "null");
  }
}

TEST_F(FileDialog, RecordHoldsWhatItWasMadeWith) {
  // A writable array, so it can be overwritten after construction to show the record does not
  // point at it.
  char extension[] = "skp";
  CWnd parent;
  // The handle is only compared, never used as a window.
  parent.m_hWnd = reinterpret_cast<HWND>(0x1234);
  CFileDialog dialog(TRUE, extension, "start.skp", OFN_FILEMUSTEXIST | OFN_HIDEREADONLY, kSkpFilter,
                     &parent);
  extension[0] = 'X';  // the dialog keeps its own copy
  EXPECT_STREQ(dialog.m_ofn.lpstrDefExt, "skp");
  EXPECT_STREQ(dialog.m_ofn.lpstrFile, "start.skp");
  EXPECT_GE(dialog.m_ofn.nMaxFile, static_cast<DWORD>(MAX_PATH));
  EXPECT_EQ(dialog.m_ofn.hwndOwner, parent.m_hWnd);
  EXPECT_EQ(dialog.m_ofn.lStructSize, sizeof(OPENFILENAMEA));
  // nFilterIndex is 1-based, so 1 selects the first description/pattern pair.
  EXPECT_EQ(dialog.m_ofn.nFilterIndex, 1u);
  EXPECT_EQ(dialog.m_ofn.Flags & (OFN_FILEMUSTEXIST | OFN_HIDEREADONLY),
            static_cast<DWORD>(OFN_FILEMUSTEXIST | OFN_HIDEREADONLY));
  EXPECT_EQ(dialog.GetPathName(), "start.skp");

  // The seventh argument is taken as lStructSize as given, which is why 76 comes back rather than
  // sizeof(OPENFILENAMEA).
  CFileDialog bare(FALSE, nullptr, nullptr, 0, nullptr, nullptr, 76);
  EXPECT_EQ(bare.m_ofn.lpstrDefExt, nullptr);
  EXPECT_STREQ(bare.m_ofn.lpstrFile, "");
  EXPECT_EQ(bare.m_ofn.hwndOwner, nullptr);
  EXPECT_EQ(bare.m_ofn.lStructSize, 76u);

  const std::string longName(5000, 'n');
  CFileDialog cut(TRUE, nullptr, longName.c_str());
  // A 5000-character initial name is cut to nMaxFile - 1 characters, leaving room for the NUL.
  EXPECT_EQ(std::string(cut.m_ofn.lpstrFile), longName.substr(0, cut.m_ofn.nMaxFile - 1));
}

TEST_F(FileDialog, TestAnswerIsChosen) {
  // With true, DoModal returns this answer instead of asking.
  KvSetFileDialogAnswerForTesting("C:\\Models\\house.skp", true);
  // The call count is read first, so the check below is relative to whatever earlier tests left.
  const int calls = KvLastFileDialog().calls;
  CFileDialog dialog(TRUE, "skp", nullptr, OFN_FILEMUSTEXIST, kSkpFilter);
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.GetPathName(), "C:\\Models\\house.skp");
  EXPECT_EQ(dialog.GetFileName(), "house.skp");
  // "C:\\Models\\" is 10 characters, so the name starts at offset 10; the extension starts 6
  // further on, after "house.", at 16.
  EXPECT_EQ(dialog.m_ofn.nFileOffset, 10);
  EXPECT_EQ(dialog.m_ofn.nFileExtension, 16);

  const KvFileDialogRecord record = KvLastFileDialog();
  EXPECT_EQ(record.calls, calls + 1);
  EXPECT_TRUE(record.open);
  EXPECT_EQ(record.filter, Bytes("SketchUp SKP Files (*.skp)\0*.skp\0\0"));
  EXPECT_EQ(KvLastFileDialogFilter(), record.filter);
  EXPECT_EQ(record.defaultExtension, "skp");
  // Empty because the dialog was made with a null initial name.
  EXPECT_EQ(record.fileName, "");
  EXPECT_NE(record.flags & OFN_FILEMUSTEXIST, 0u);
}

TEST_F(FileDialog, TestCancelAndAnswersThatDoNotFit) {
  // A null answer with true is a Cancel.
  KvSetFileDialogAnswerForTesting(nullptr, true);
  CFileDialog cancelled(FALSE, "skp", "kept.skp");
  EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
  // Cancel leaves the initial name in place, and the record shows a save dialog made with it.
  EXPECT_EQ(cancelled.GetPathName(), "kept.skp");
  EXPECT_FALSE(KvLastFileDialog().open);
  EXPECT_EQ(KvLastFileDialog().fileName, "kept.skp");

  // A test answer that does not fit is refused with the prompt's message; no other follows.
  KvSetFileDialogAnswerForTesting("C:\\far\\too\\long.skp", true);
  CFileDialog small(TRUE);
  // nMaxFile counts the NUL, so 8 allows 7 characters; the 19-character answer is refused.
  small.m_ofn.nMaxFile = 8;
  ::testing::internal::CaptureStdout();
  EXPECT_EQ(small.DoModal(), IDCANCEL);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(),
            "The name is too long: it has 19 characters, and at most 7 fit.\n");
  EXPECT_EQ(small.GetPathName(), "");

  // The dialog's own buffer holds 1023 characters and the NUL.
  const std::string longest(CFileDialog::kFileNameSize - 1, 'n');
  // 1023 characters, the most that kFileNameSize allows, are accepted; one more, below, gives 1024
  // and is refused.
  KvSetFileDialogAnswerForTesting(longest.c_str(), true);
  CFileDialog fits(TRUE);
  EXPECT_EQ(fits.DoModal(), IDOK);
  EXPECT_EQ(fits.GetPathName(), longest.c_str());
  const std::string tooLong = longest + "n";
  KvSetFileDialogAnswerForTesting(tooLong.c_str(), true);
  CFileDialog doesNotFit(TRUE);
  ::testing::internal::CaptureStdout();
  EXPECT_EQ(doesNotFit.DoModal(), IDCANCEL);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(),
            "The name is too long: it has 1024 characters, and at most 1023 fit.\n");

  // An empty test answer is a Cancel, like an empty line at the prompt.
  KvSetFileDialogAnswerForTesting("", true);
  CFileDialog empty(TRUE);
  EXPECT_EQ(empty.DoModal(), IDCANCEL);
}

#if !defined(_WIN32)
// Without the test answer the native dialog is the terminal prompt.
TEST_F(FileDialog, NativeDoModalAsksTheTerminal) {
  // Each case gives the dialog kind, the text on standard input, the result, the exact output, and
  // the path. The output is "Open" or "Save", the filter's description in brackets, and then the
  // echoed line.
  const struct {
    BOOL open;
    const char* input;
    INT_PTR result;
    const char* prompt;
    const char* path;
  } cases[] = {
      {TRUE, "/models/house.skp\n", IDOK, "Open [SketchUp SKP Files (*.skp)]: /models/house.skp\n",
       "/models/house.skp"},
      {FALSE, "/out/copy.skp\n", IDOK, "Save [SketchUp SKP Files (*.skp)]: /out/copy.skp\n",
       "/out/copy.skp"},
      {TRUE, "\n", IDCANCEL, "Open [SketchUp SKP Files (*.skp)]: \n", ""},
  };
  for (const auto& c : cases) {
    CFileDialog dialog(c.open, "skp", nullptr, OFN_FILEMUSTEXIST, kSkpFilter);
    StdinFeed feed(c.input);
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(dialog.DoModal(), c.result) << c.input;
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), c.prompt);
    // After a Cancel the path stays empty, because the dialog was made without an initial name.
    EXPECT_EQ(dialog.GetPathName(), c.path);
  }
}

// A path of 1100 characters does not fit the dialog's buffer: the terminal says so and asks
// again, and the next line is the answer (or, at the end of input, Cancel).
TEST_F(FileDialog, NativeDoModalRefusesANameThatDoesNotFit) {
  // 8 characters of "/models/" plus 1092 make the 1100 that the refusal reports.
  const std::string tooLong = "/models/" + std::string(1092, 'x');
  const char kPrompt[] = "Open [SketchUp SKP Files (*.skp)]: ";
  const char kRefusal[] =
      "The name is too long: it has 1100 characters, and at most 1023 fit. Give a shorter one,"
      " or an empty line to cancel.\n";
  const struct {
    std::string then;
    INT_PTR result;
    std::string path;
  } cases[] = {{"/models/house.skp\n", IDOK, "/models/house.skp"}, {"", IDCANCEL, ""}};
  for (const auto& c : cases) {
    CFileDialog dialog(TRUE, "skp", nullptr, OFN_FILEMUSTEXIST, kSkpFilter);
    // The long line is followed either by a usable answer or by nothing, which is end of input.
    StdinFeed feed(tooLong + "\n" + c.then);
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(dialog.DoModal(), c.result);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(),
              kPrompt + tooLong + "\n" + kRefusal + kPrompt + (c.then.empty() ? "\n" : c.then));
    EXPECT_EQ(dialog.GetPathName(), c.path.c_str());
  }
}
#endif

}  // namespace
