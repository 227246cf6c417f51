// CString's storage: construction, assignment, appending and the raw buffer.
#include "cstring.h"

#include <cstddef>
#include <cstdlib>
#include <utility>

#include "cstring_allocation.h"
#include "cstring_data.h"
#include "platform/refused_allocation.h"

namespace kv_mfc {

namespace {

// One static header and a NUL that every empty CString points at: length 0 and capacity 0.
// GetBuffer and ReleaseBuffer use capacity 0 to recognise it, and FreeStringData recognises it by
// address.
struct EmptyString {
  StringHeader header;
  char nul;
};
// HeaderOf must find this header from &nul just as it finds a heap block's header from its
// characters, which AllocateStringData places directly after the header.
static_assert(offsetof(EmptyString, nul) == sizeof(StringHeader),
              "the empty string's characters follow its header");
EmptyString emptyString = {{0, 0}, '\0'};

RefusedAllocation refusal;  // the test hook's

}  // namespace

char* EmptyStringData() {
  return &emptyString.nul;
}

// The capacity counts characters without the NUL: capacity 5 allocates a header plus 6 bytes. The
// result is null for a capacity outside 1..kMaxStringCapacity, for the allocation the test hook
// refuses, or when malloc fails.
char* AllocateStringData(int capacity) {
  if (capacity < 1 || capacity > kMaxStringCapacity) {
    return nullptr;
  }
  // Refused() counts every request that passes the range check, whether or not malloc then
  // succeeds.
  void* block = refusal.Refused()
                    ? nullptr
                    : malloc(sizeof(StringHeader) + static_cast<size_t>(capacity) + 1);
  if (block == nullptr) {
    return nullptr;
  }
  StringHeader* header = static_cast<StringHeader*>(block);
  header->length = 0;
  header->capacity = capacity;
  char* data = reinterpret_cast<char*>(header + 1);
  data[0] = '\0';
  return data;
}

void FreeStringData(char* data) {
  if (data != nullptr && data != EmptyStringData()) {
    free(HeaderOf(data));
  }
}

}  // namespace kv_mfc

void KvFailStringAllocationForTesting(int n) {
  kv_mfc::refusal.RefuseAt(n);
}

int KvStringAllocationsForTesting() {
  return kv_mfc::refusal.Made();
}

using kv_mfc::HeaderOf;

// The length and capacity live in the header in front of the characters.
static_assert(sizeof(CString) == sizeof(char*), "a CString is one pointer to its characters");

namespace {

// A null text counts as empty. A text longer than kMaxStringCapacity is cut to that many
// characters rather than refused.
int ClampedLength(const char* text) {
  if (text == nullptr) {
    return 0;
  }
  const size_t length = strlen(text);
  return length > static_cast<size_t>(kv_mfc::kMaxStringCapacity) ? kv_mfc::kMaxStringCapacity
                                                                  : static_cast<int>(length);
}

}  // namespace

CString::CString() : m_pszData(kv_mfc::EmptyStringData()) {}

CString::CString(const char* text) : m_pszData(kv_mfc::EmptyStringData()) {
  Assign(text, ClampedLength(text));
}

CString::CString(const char* text, int length) : m_pszData(kv_mfc::EmptyStringData()) {
  // strnlen stops at a NUL inside the given length, so CString("ab\0cd", 5) holds "ab". A null
  // text or negative length gives an empty string.
  Assign(text, text == nullptr || length < 0 ? 0 : static_cast<int>(strnlen(text, length)));
}

CString::CString(char ch, int repeat) : m_pszData(kv_mfc::EmptyStringData()) {
  // A NUL or a non-positive count leaves the string empty, and so does a failed allocation, with
  // no error reported.
  if (repeat <= 0 || ch == '\0') {
    return;
  }
  char* data = kv_mfc::AllocateStringData(repeat);
  if (data != nullptr) {
    memset(data, ch, static_cast<size_t>(repeat));
    data[repeat] = '\0';
    HeaderOf(data)->length = repeat;
    m_pszData = data;
  }
}

CString::CString(const CString& other) : m_pszData(kv_mfc::EmptyStringData()) {
  Assign(other.m_pszData, other.GetLength());
}

// The moved-from string is left on the shared empty string, so its destructor frees nothing.
CString::CString(CString&& other) noexcept : m_pszData(other.m_pszData) {
  other.m_pszData = kv_mfc::EmptyStringData();
}

CString::~CString() {
  kv_mfc::FreeStringData(m_pszData);
}

CString& CString::operator=(const CString& other) {
  if (this != &other) {
    Assign(other.m_pszData, other.GetLength());
  }
  return *this;
}

CString& CString::operator=(CString&& other) noexcept {
  // This string's old characters go to other and are freed when other is destroyed.
  std::swap(m_pszData, other.m_pszData);
  return *this;
}

CString& CString::operator=(const char* text) {
  Assign(text, ClampedLength(text));
  return *this;
}

int CString::GetLength() const {
  return HeaderOf(m_pszData)->length;
}

bool CString::IsEmpty() const {
  return GetLength() == 0;
}

// Emptying releases the block instead of keeping its capacity for reuse.
void CString::Empty() {
  kv_mfc::FreeStringData(m_pszData);
  m_pszData = kv_mfc::EmptyStringData();
}

char CString::GetAt(int index) const {
  return index >= 0 && index < GetLength() ? m_pszData[index] : '\0';
}

void CString::SetAt(int index, char ch) {
  // A NUL is refused so that the header's length stays equal to the string's strlen.
  if (index >= 0 && index < GetLength() && ch != '\0') {
    m_pszData[index] = ch;
  }
}

// text may point into this string's own characters.
void CString::Assign(const char* text, int length) {
  // A non-positive length, or a failed allocation below, leaves the string empty.
  if (length <= 0) {
    Empty();
    return;
  }
  // The shared empty string has capacity 0, so it never takes this branch and is never written to.
  // memmove allows text to overlap the destination.
  if (length <= HeaderOf(m_pszData)->capacity) {
    memmove(m_pszData, text, static_cast<size_t>(length));
  } else {
    char* data = kv_mfc::AllocateStringData(length);
    if (data == nullptr) {
      Empty();
      return;
    }
    memcpy(data, text, static_cast<size_t>(length));
    // The old block is freed only after copying, as text may point into it.
    kv_mfc::FreeStringData(m_pszData);
    m_pszData = data;
  }
  m_pszData[length] = '\0';
  HeaderOf(m_pszData)->length = length;
}

// text may point into this string's own characters (s += s).
void CString::Append(const char* text, int length) {
  const int old = GetLength();
  if (length <= 0) {
    return;
  }
  // Comparing against kMaxStringCapacity - old keeps old + length from overflowing an int. A
  // result past the maximum empties the string instead of truncating it.
  if (length > kv_mfc::kMaxStringCapacity - old) {
    Empty();
    return;
  }
  const int total = old + length;
  const int capacity = HeaderOf(m_pszData)->capacity;
  if (total <= capacity) {
    memmove(m_pszData + old, text, static_cast<size_t>(length));
  } else {
    // Geometric growth keeps a run of appends linear.
    const int grown =
        capacity > kv_mfc::kMaxStringCapacity / 2 ? kv_mfc::kMaxStringCapacity : capacity * 2;
    // The new capacity is the larger of total and twice the old capacity. For example, capacity 10
    // holding 8 plus 5 appended gives total 13 and a 20-character block. Starting from the shared
    // empty string (capacity 0), total is used.
    char* data = kv_mfc::AllocateStringData(total > grown ? total : grown);
    if (data == nullptr) {
      Empty();
      return;
    }
    // Both parts are copied before the old block is freed, because with s += s the text lies in
    // that block.
    memcpy(data, m_pszData, static_cast<size_t>(old));
    memcpy(data + old, text, static_cast<size_t>(length));
    kv_mfc::FreeStringData(m_pszData);
    m_pszData = data;
  }
  m_pszData[total] = '\0';
  HeaderOf(m_pszData)->length = total;
}

CString& CString::operator+=(const CString& text) {
  Append(text.m_pszData, text.GetLength());
  return *this;
}

CString& CString::operator+=(const char* text) {
  Append(text, ClampedLength(text));
  return *this;
}

CString& CString::operator+=(char ch) {
  if (ch != '\0') {
    Append(&ch, 1);
  }
  return *this;
}

// Returns room for at least max(minLength, length) characters plus the NUL, keeping the current
// text. The existing block is reused when it is large enough. Otherwise length + 1 bytes, the NUL
// included, move to a new block. On a failed allocation the result is null and the string is
// unchanged. Even minLength 0 on an empty string yields a one-character block, so the result is
// always writable.
char* CString::GetBuffer(int minLength) {
  const int length = GetLength();
  const int wanted = minLength > length ? minLength : length;
  const int capacity = HeaderOf(m_pszData)->capacity;
  // The shared empty string is never handed out for writing.
  if (capacity > 0 && wanted <= capacity) {
    return m_pszData;
  }
  char* data = kv_mfc::AllocateStringData(wanted > 0 ? wanted : 1);
  if (data == nullptr) {
    return nullptr;
  }
  memcpy(data, m_pszData, static_cast<size_t>(length) + 1);
  HeaderOf(data)->length = length;
  kv_mfc::FreeStringData(m_pszData);
  m_pszData = data;
  return m_pszData;
}

// A negative or oversized newLength is measured with strnlen up to the capacity. With capacity 8
// and no NUL written, the length becomes 8, and writing the NUL at index 8 fits because each block
// holds capacity + 1 bytes.
void CString::ReleaseBuffer(int newLength) {
  const int capacity = HeaderOf(m_pszData)->capacity;
  if (capacity == 0) {
    return;  // the shared empty string: nothing was written
  }
  if (newLength < 0 || newLength > capacity) {
    newLength = static_cast<int>(strnlen(m_pszData, static_cast<size_t>(capacity)));
  }
  m_pszData[newLength] = '\0';
  HeaderOf(m_pszData)->length = newLength;
}

// If an allocation fails along the way, the result can come back empty rather than reporting an
// error.
CString operator+(const CString& left, const CString& right) {
  CString result(left);
  result += right;
  return result;
}

CString operator+(const CString& left, const char* right) {
  CString result(left);
  result += right;
  return result;
}

CString operator+(const char* left, const CString& right) {
  CString result(left);
  result += right;
  return result;
}

CString operator+(const CString& left, char right) {
  CString result(left);
  result += right;
  return result;
}

CString operator+(char left, const CString& right) {
  CString result(left);
  result += right;
  return result;
}
