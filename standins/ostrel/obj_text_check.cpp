#include "standins/ostrel/obj_text_check.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string_view>

namespace {

// The parser's separators within a line.
bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

size_t SkipBlanks(std::string_view line, size_t at) {
  while (at < line.size() && IsBlank(line[at]))
    ++at;
  return at;
}

// Bytes that no text holds: tab, LF, vertical tab, form feed and CR (9 to 13) are white space
// and line ends, and bytes from 0x80 on are left to the text's encoding. Branch-free, so that
// the compiler can test many bytes at once; it does so only when what is gathered is a byte,
// not a bool.
bool HasControlByte(const char* bytes, size_t count) {
  unsigned char found = 0;
  for (size_t i = 0; i < count; ++i) {
    const unsigned char c = static_cast<unsigned char>(bytes[i]);
    found |= static_cast<unsigned char>((c < 9) | (static_cast<unsigned char>(c - 14) < 0x20 - 14));
  }
  return found != 0;
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

size_t SkipDigits(std::string_view text, size_t at) {
  while (at < text.size() && IsDigit(text[at]))
    ++at;
  return at;
}

size_t SkipSign(std::string_view text, size_t at) {
  return at < text.size() && (text[at] == '+' || text[at] == '-') ? at + 1 : at;
}

// The parser sums a number's digits and scales the sum by powers of 5 and 2, in doubles. Up
// to 38 digits before the point the sum is close, and under the float range. With a positive
// exponent two things go wrong: past 441 the power of 5 is infinite (0e442 is read as NaN),
// and a significand that opens with 300 zeros after the point is summed in denormals, losing
// its precision (0.<320 zeros>123456e300 is read 0.75% low). Either is refused.
constexpr size_t kMaxIntegerDigits = 38;
constexpr unsigned kMaxExponent = 300;
constexpr size_t kMaxZerosAfterPoint = 299;
// Below the point halfway between the largest float and the next power of two, where the
// parser's rounding error could tip its double over to infinity.
constexpr double kLargestCoordinate = 3.40282356e38;

// The exponent of a coordinate, from the 'e' at `at`; false unless it is one and ends the token.
bool ReadExponent(std::string_view token, size_t at, bool* negative, unsigned* magnitude) {
  if (at == token.size() || (token[at] != 'e' && token[at] != 'E'))
    return false;
  *negative = at + 1 < token.size() && token[at + 1] == '-';
  const size_t digits = SkipSign(token, at + 1);
  *magnitude = 0;
  for (at = digits; at < token.size() && IsDigit(token[at]); ++at)
    *magnitude = std::min(10 * *magnitude + (token[at] - '0'), kMaxExponent + 1);
  return at > digits && at == token.size();
}

// The significand of a coordinate, [sign] digits [. digits] or [sign] . digits.
struct Significand {
  size_t integer = 0;   // where its integer digits start
  size_t point = 0;     // where they end: at the point, if there is one
  size_t fraction = 0;  // where the fraction's digits start
  size_t end = 0;
};

Significand ReadSignificand(std::string_view token) {
  Significand s;
  s.integer = SkipSign(token, 0);
  s.point = SkipDigits(token, s.integer);
  s.fraction = s.point < token.size() && token[s.point] == '.' ? s.point + 1 : s.point;
  s.end = SkipDigits(token, s.fraction);
  return s;
}

// A positive exponent that the parser would misread: see the limits above.
bool MisreadExponent(std::string_view token, const Significand& s, unsigned exponent) {
  if (exponent > kMaxExponent)
    return true;
  for (size_t at = s.integer; at < s.point; ++at) {
    if (token[at] != '0')
      return false;
  }
  size_t at = s.fraction;
  while (at < s.end && token[at] == '0')
    ++at;
  return at - s.fraction > kMaxZerosAfterPoint;
}

// A coordinate that the parser reads as written: a significand, then perhaps an exponent,
// whose float is finite. One too small for a float becomes the nearest float, 0 or a
// denormal, which is no misreading.
bool IsCoordinate(std::string_view token) {
  const Significand s = ReadSignificand(token);
  const size_t integerDigits = s.point - s.integer;
  if (integerDigits + (s.end - s.fraction) == 0 || integerDigits > kMaxIntegerDigits)
    return false;
  if (s.end == token.size())
    return true;  // under 10^38: within the float range
  bool negativeExponent = false;
  unsigned exponent = 0;
  if (!ReadExponent(token, s.end, &negativeExponent, &exponent) ||
      (!negativeExponent && MisreadExponent(token, s, exponent))) {
    return false;
  }
  if (token[0] == '+')
    token.remove_prefix(1);
  const char* end = token.data() + token.size();
  double value = 0;
  const std::from_chars_result result = std::from_chars(token.data(), end, value);
  if (result.ec == std::errc::result_out_of_range)
    return negativeExponent;  // below the double range, so 0 as a float
  return result.ec == std::errc() && result.ptr == end && std::fabs(value) <= kLargestCoordinate;
}

// A vertex line is "v" and its coordinates: the parser finds the keyword after leading blanks,
// followed by a blank. A "#" ends what is read of it.
ObjTextFault CheckVertex(std::string_view line, size_t at) {
  int coordinates = 0;
  for (at = SkipBlanks(line, at); at < line.size() && line[at] != '#'; at = SkipBlanks(line, at)) {
    const size_t start = at;
    while (at < line.size() && !IsBlank(line[at]))
      ++at;
    if (!IsCoordinate(line.substr(start, at - start)))
      return ObjTextFault::kInvalidNumber;
    ++coordinates;
  }
  return coordinates < 3 ? ObjTextFault::kMissingCoordinate : ObjTextFault::kNone;
}

// A magnitude larger than any count of vertices: that of an index of more than 19 digits
// after its leading zeros, which a 64-bit count cannot reach.
constexpr uint64_t kPastAnyVertex = UINT64_MAX;
constexpr size_t kMaxIndexDigits = 19;
// No number where one should be.
constexpr size_t kNotANumber = std::string_view::npos;

// A whole number at `at`, [sign] digits: where it ends, or kNotANumber.
size_t ReadWholeNumber(std::string_view line, size_t at, bool* negative, uint64_t* magnitude) {
  *negative = at < line.size() && line[at] == '-';
  const size_t digits = SkipSign(line, at);
  at = digits;
  while (at < line.size() && line[at] == '0')
    ++at;
  const size_t significant = at;
  uint64_t value = 0;
  for (; at < line.size() && IsDigit(line[at]); ++at)
    value = 10 * value + static_cast<unsigned>(line[at] - '0');
  *magnitude = at - significant > kMaxIndexDigits ? kPastAnyVertex : value;
  return at > digits ? at : kNotANumber;
}

bool EndsWord(std::string_view line, size_t at) {
  return at == line.size() || IsBlank(line[at]);
}

// A face corner at `at`, "v", "v/vt", "v//vn" or "v/vt/vn", each a whole number: where it
// ends, or kNotANumber. Its vertex index in *negative and *magnitude; the texture and normal
// indices are not used for the mesh, so only their form is checked.
size_t ReadCorner(std::string_view line, size_t at, bool* negative, uint64_t* magnitude) {
  at = ReadWholeNumber(line, at, negative, magnitude);
  bool unusedSign = false;
  uint64_t unused = 0;
  for (int slot = 0; slot < 2 && at != kNotANumber && !EndsWord(line, at); ++slot) {
    if (line[at] != '/')
      return kNotANumber;
    const bool noTexture = slot == 0 && at + 1 < line.size() && line[at + 1] == '/';
    at = noTexture ? at + 1 : ReadWholeNumber(line, at + 1, &unusedSign, &unused);
  }
  return at != kNotANumber && EndsWord(line, at) ? at : kNotANumber;
}

// The corner most files hold, a vertex index alone of up to 19 digits without a sign or
// leading zeros, read in one pass: where it ends, or kNotANumber for ReadCorner to read it.
inline size_t ReadPlainCorner(std::string_view line, size_t start, uint64_t* index) {
  if (line[start] == '0')
    return kNotANumber;
  uint64_t value = 0;
  size_t at = start;
  for (; at < line.size() && IsDigit(line[at]); ++at)
    value = 10 * value + static_cast<unsigned>(line[at] - '0');
  if (at == start || at - start > kMaxIndexDigits || !EndsWord(line, at))
    return kNotANumber;
  *index = value;
  return at;
}

// A line that a backslash continues on the next, which the parser reads as two lines.
bool IsContinued(std::string_view line) {
  return !line.empty() && line.back() == '\\';
}

// The keyword `c` at `at`, followed by a blank or nothing.
bool IsKeyword(std::string_view line, size_t at, char c) {
  return at < line.size() && line[at] == c && (at + 1 == line.size() || IsBlank(line[at + 1]));
}

// The end of the line that starts at `at`: its first CR or LF, or `end`.
const char* LineEnd(const char* at, const char* end) {
  const char* lineFeed = static_cast<const char*>(std::memchr(at, '\n', end - at));
  const char* stop = lineFeed ? lineFeed : end;
  const char* carriageReturn = static_cast<const char*>(std::memchr(at, '\r', stop - at));
  return carriageReturn ? carriageReturn : stop;
}

// The UTF-8 byte order mark that some editors put first: not part of the first line, and
// the parser would take it for the start of the first line's keyword.
constexpr char kUtf8Mark[] = "\xEF\xBB\xBF";
constexpr size_t kUtf8MarkLength = sizeof(kUtf8Mark) - 1;

// What is read and checked at a time.
constexpr size_t kBlockSize = 1 << 16;

}  // namespace

bool ObjLineChecker::Take(const char* text, size_t length) {
  const char* end = text + length;
  const char* at = text;
  if (afterCarriageReturn_ && at < end && *at == '\n')
    ++at;  // the LF of a CR LF that the blocks split
  afterCarriageReturn_ = false;
  while (at < end) {
    const char* stop = LineEnd(at, end);
    if (stop == end) {
      partial_.append(at, end);
      return true;
    }
    if (!partial_.empty()) {
      partial_.append(at, stop);
      if (!Check(partial_))
        return false;
      partial_.clear();
    } else if (!Check(std::string_view(at, stop - at))) {
      return false;
    }
    if (*stop == '\r' && stop + 1 < end && stop[1] == '\n')
      ++stop;
    afterCarriageReturn_ = *stop == '\r' && stop + 1 == end;
    at = stop + 1;
  }
  return true;
}

void ObjLineChecker::Finish() {
  if (!partial_.empty() && !Check(partial_))
    return;
  if (!ahead_.empty())
    result_ = ObjTextCheck{ObjTextFault::kNoSuchVertex, ahead_.front().line};
}

bool ObjLineChecker::Check(std::string_view line) {
  const ObjTextFault fault = CheckLine(line);
  if (fault != ObjTextFault::kNone) {
    result_ = ObjTextCheck{fault, line_};
    return false;
  }
  ++line_;
  return true;
}

ObjTextFault ObjLineChecker::CheckLine(std::string_view line) {
  if (IsContinued(line))
    return ObjTextFault::kContinuedLine;
  const size_t at = SkipBlanks(line, 0);
  if (IsKeyword(line, at, 'v')) {
    const ObjTextFault fault = CheckVertex(line, at + 1);
    if (fault == ObjTextFault::kNone)
      CountVertex();
    return fault;
  }
  return IsKeyword(line, at, 'f') ? CheckFace(line, at + 1) : ObjTextFault::kNone;
}

// The parser reads every blank-separated token of a face line as a corner, a "#" too.
ObjTextFault ObjLineChecker::CheckFace(std::string_view line, size_t at) {
  uint64_t furthest = 0;
  for (at = SkipBlanks(line, at); at < line.size(); at = SkipBlanks(line, at)) {
    bool negative = false;
    uint64_t index = 0;
    const size_t start = at;
    at = ReadPlainCorner(line, start, &index);
    if (at == kNotANumber)
      at = ReadCorner(line, start, &negative, &index);
    if (at == kNotANumber)
      return ObjTextFault::kNotAnIndex;
    if (index == 0 || (negative && index > vertices_))
      return ObjTextFault::kNoSuchVertex;
    if (!negative)
      furthest = std::max(furthest, index);
  }
  if (furthest > vertices_ && (ahead_.empty() || furthest > ahead_.back().index))
    ahead_.push_back(VertexAhead{line_, furthest});
  return ObjTextFault::kNone;
}

void ObjLineChecker::CountVertex() {
  ++vertices_;
  while (!ahead_.empty() && ahead_.front().index <= vertices_)
    ahead_.pop_front();
}

// The first block is read at once, for Head(), and checked when the parser first reads.
CheckedObjText::CheckedObjText(const std::string& path)
    : file_(std::fopen(path.c_str(), "rb"), &std::fclose), block_(new char[kBlockSize]) {
  if (!file_) {
    ended_ = true;
    check_ = ObjTextCheck{ObjTextFault::kUnreadable, 0};
    return;
  }
  headLength_ = std::fread(block_.get(), 1, kBlockSize, file_.get());
  headPending_ = true;
}

std::string_view CheckedObjText::Head() const {
  return std::string_view(block_.get(), headPending_ ? headLength_ : 0);
}

CheckedObjText::int_type CheckedObjText::underflow() {
  while (gptr() == egptr()) {
    if (!NextBlock())
      return traits_type::eof();
  }
  return traits_type::to_int_type(*gptr());
}

ObjTextCheck CheckedObjText::Finish() {
  setg(nullptr, nullptr, nullptr);
  while (NextBlock()) {
  }
  return check_;
}

// Reads the next block (the first one the constructor read), checks it and makes it what the
// parser reads next. False at the end of the text: the end of the file, or a fault.
bool CheckedObjText::NextBlock() {
  if (ended_)
    return false;
  const size_t count =
      headPending_ ? headLength_ : std::fread(block_.get(), 1, kBlockSize, file_.get());
  headPending_ = false;
  if (count == 0) {
    End();
    return false;
  }
  char* text = block_.get();
  size_t length = count;
  if (total_ == 0 && length >= kUtf8MarkLength &&
      std::memcmp(text, kUtf8Mark, kUtf8MarkLength) == 0) {
    text += kUtf8MarkLength;
    length -= kUtf8MarkLength;
  }
  total_ += count;
  if (HasControlByte(text, length))
    return Stop(ObjTextCheck{ObjTextFault::kNotText, 0});
  if (!lines_.Take(text, length))
    return Stop(lines_.result());
  setg(text, text, text + length);
  return true;
}

// Nothing of the block with the fault reaches the parser.
bool CheckedObjText::Stop(ObjTextCheck check) {
  ended_ = true;
  check_ = check;
  return false;
}

void CheckedObjText::End() {
  ended_ = true;
  // A directory opens as a file on Linux, but cannot be read.
  if (std::ferror(file_.get())) {
    check_ = ObjTextCheck{ObjTextFault::kUnreadable, 0};
  } else if (total_ == 0) {
    check_ = ObjTextCheck{ObjTextFault::kEmpty, 0};
  } else {
    lines_.Finish();
    check_ = lines_.result();
  }
}
