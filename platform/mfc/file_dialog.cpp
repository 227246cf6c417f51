/*
 * Builds the Windows OPENFILENAMEA record for an MFC-style Open or Save dialog from the
 * constructor's arguments, then runs it through GetOpenFileNameA or GetSaveFileNameA. The
 * constructor turns the bar-separated filter into an owned NUL-separated list and points the
 * record at the object's own name, title and default-extension storage, so the record is only
 * usable while the object lives. DoModal first records what it was asked with. It then either
 * answers from the test hook, using the prompt's own length check and StoreAnswer, or calls the
 * system function. Function-local statics hold the hook's answer and the last construction's and
 * call's records for tests.
 */
#include "file_dialog.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/posix/file_prompt.h"

namespace {

// MFC's filter with bars turned into the dialog's NUL-separated list, ended by a double
// NUL even when the bars at the end are missing. Null for no filter or no memory.
char* DialogFilter(const char* filter) {
  if (filter == nullptr || filter[0] == '\0') {
    return nullptr;
  }
  const size_t length = strlen(filter);
  // calloc zeroes all length+2 bytes, so the double NUL is there even without closing bars:
  // "A|*.a" becomes "A\0*.a\0\0". Each bar is replaced by a NUL in place.
  char* list = static_cast<char*>(calloc(length + 2, 1));
  if (list == nullptr) {
    return nullptr;
  }
  for (size_t i = 0; i < length; ++i) {
    list[i] = filter[i] == '|' ? '\0' : filter[i];
  }
  return list;
}

// The length of a NUL-separated list up to and with its double NUL.
size_t ListLength(const char* list) {
  size_t i = 0;
  // This relies on the list holding a pair of NULs, which DialogFilter's two extra zero bytes
  // ensure.
  while (list[i] != '\0' || list[i + 1] != '\0') {
    ++i;
  }
  return i + 2;
}

struct TestAnswer {
  bool enabled = false;
  bool cancel = true;
  std::string path;
};

TestAnswer& Answer() {
  static TestAnswer answer;
  return answer;
}

KvFileDialogRecord& Record() {
  static KvFileDialogRecord record;
  return record;
}

void Remember(const OPENFILENAMEA& ofn, bool open) {
  KvFileDialogRecord& record = Record();
  ++record.calls;
  record.open = open;
  record.filter = ofn.lpstrFilter != nullptr
                      ? std::string(ofn.lpstrFilter, ListLength(ofn.lpstrFilter))
                      : std::string();
  record.defaultExtension = ofn.lpstrDefExt != nullptr ? ofn.lpstrDefExt : "";
  record.fileName = ofn.lpstrFile != nullptr ? ofn.lpstrFile : "";
  record.flags = ofn.Flags;
}

KvFileDialogArguments& Arguments() {
  static KvFileDialogArguments arguments;
  return arguments;
}

std::optional<std::string> Given(const char* text) {
  return text != nullptr ? std::optional<std::string>(text) : std::nullopt;
}

}  // namespace

CFileDialog::CFileDialog(BOOL bOpenFileDialog, const char* lpszDefExt, const char* lpszFileName,
                         DWORD dwFlags, const char* lpszFilter, CWnd* pParentWnd, DWORD dwSize)
    : m_bOpenFileDialog(bOpenFileDialog),
      m_pszFilter(DialogFilter(lpszFilter)),
      m_strDefExt(lpszDefExt) {
  KvFileDialogArguments& arguments = Arguments();
  ++arguments.constructed;
  arguments.open = bOpenFileDialog;
  arguments.defaultExtension = Given(lpszDefExt);
  arguments.fileName = Given(lpszFileName);
  arguments.flags = dwFlags;
  arguments.filter = Given(lpszFilter);
  arguments.parent = pParentWnd;
  arguments.size = dwSize;
  memset(&m_ofn, 0, sizeof m_ofn);
  memset(m_szFileName, 0, sizeof m_szFileName);
  memset(m_szFileTitle, 0, sizeof m_szFileTitle);
  if (lpszFileName != nullptr) {
    // Copying at most 1023 bytes leaves the last byte as the memset's zero, so a longer name is
    // cut and still terminated.
    strncpy(m_szFileName, lpszFileName, sizeof m_szFileName - 1);
  }
  // A dwSize below the full record announces an older, shorter layout. A zero or oversized value
  // announces the full size.
  m_ofn.lStructSize = dwSize != 0 && dwSize < sizeof m_ofn ? dwSize : sizeof m_ofn;
  m_ofn.hwndOwner = pParentWnd != nullptr ? pParentWnd->m_hWnd : nullptr;
  m_ofn.lpstrFilter = m_pszFilter;
  // Index 1 selects the first description/pattern pair. There is none to select without a filter.
  m_ofn.nFilterIndex = m_pszFilter != nullptr ? 1 : 0;
  m_ofn.lpstrFile = m_szFileName;
  m_ofn.nMaxFile = sizeof m_szFileName;
  m_ofn.lpstrFileTitle = m_szFileTitle;
  m_ofn.nMaxFileTitle = sizeof m_szFileTitle;
  // The extension points into m_strDefExt, which lives as long as the dialog. A null argument
  // stays null.
  m_ofn.lpstrDefExt = lpszDefExt != nullptr ? m_strDefExt.GetString() : nullptr;
  // OFN_EXPLORER is always added here, while Arguments() keeps the caller's flags without it.
  m_ofn.Flags = dwFlags | OFN_EXPLORER;
}

CFileDialog::~CFileDialog() {
  free(m_pszFilter);
}

// The test answer, as the prompt would take it were it the only line of input.
static INT_PTR TestAnswerResult(const TestAnswer& answer, OPENFILENAMEA* ofn) {
  if (answer.cancel) {
    return IDCANCEL;
  }
  // A path that does not fit prints the same text as Ask and cancels, since no second answer line
  // follows. StoreAnswer also refuses an empty path.
  const size_t longest = kv_prompt::LongestName(*ofn);
  if (answer.path.size() > longest) {
    fputs((kv_prompt::TooLongText(answer.path.size(), longest) + "\n").c_str(), stdout);
    fflush(stdout);
    return IDCANCEL;
  }
  return kv_prompt::StoreAnswer(ofn, answer.path) ? IDOK : IDCANCEL;
}

INT_PTR CFileDialog::DoModal() {
  // Recording comes before either branch, so the record reflects the request even when the hook
  // answers.
  Remember(m_ofn, m_bOpenFileDialog != FALSE);
  const TestAnswer& answer = Answer();
  if (answer.enabled) {
    return TestAnswerResult(answer, &m_ofn);
  }
  const BOOL chosen = m_bOpenFileDialog ? GetOpenFileNameA(&m_ofn) : GetSaveFileNameA(&m_ofn);
  return chosen ? IDOK : IDCANCEL;
}

// The name in lpstrFile, read no further than nMaxFile.
static int FileNameLength(const OPENFILENAMEA& ofn) {
  // strnlen stops at nMaxFile, so a buffer left without a NUL is not read past its end.
  return ofn.lpstrFile != nullptr ? static_cast<int>(strnlen(ofn.lpstrFile, ofn.nMaxFile)) : 0;
}

CString CFileDialog::GetPathName() const {
  return CString(m_ofn.lpstrFile, FileNameLength(m_ofn));
}

CString CFileDialog::GetFileName() const {
  const int length = FileNameLength(m_ofn);
  // An offset beyond the stored name, such as in a record never filled by a dialog, yields an
  // empty name instead of reading past it.
  if (m_ofn.nFileOffset > length) {
    return CString();
  }
  return CString(m_ofn.lpstrFile + m_ofn.nFileOffset, length - m_ofn.nFileOffset);
}

void KvSetFileDialogAnswerForTesting(const char* path, bool enabled) {
  TestAnswer& answer = Answer();
  answer.enabled = enabled;
  // A null path means Cancel. A given path is copied, so the caller's string need not outlive the
  // call.
  answer.cancel = path == nullptr;
  answer.path = path != nullptr ? path : "";
}

KvFileDialogRecord KvLastFileDialog() {
  return Record();
}

std::string KvLastFileDialogFilter() {
  return Record().filter;
}

KvFileDialogArguments KvLastFileDialogArguments() {
  return Arguments();
}
