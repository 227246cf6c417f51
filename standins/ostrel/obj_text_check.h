// OBJ text as the parser reads it, checked on its way. The parser takes whatever it is given:
// it skips lines it does not know, reads a coordinate it cannot read as 0 and one past the
// float range as infinity, reads a face index with C's atoi (so "3x" is 3 and an index past
// 32 bits wraps) and knows no continued lines. What it would read wrongly is refused here,
// with the line it is on.
// The file is opened and read once: the parser reads it through this buffer a block at a time,
// and each block is checked before the parser sees it. A fault ends the text there, so the
// parse ends early, and what it gave is to be discarded.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <memory>
#include <streambuf>
#include <string>
#include <string_view>

enum class ObjTextFault {
  kNone,
  kUnreadable,         // the file cannot be opened or read (a directory, say)
  kEmpty,              // the file has no byte at all
  kNotText,            // a control character that no text holds: a binary file
  kInvalidNumber,      // a vertex coordinate that the parser would not read as the float it is
  kMissingCoordinate,  // a vertex line of fewer than three coordinates
  kNotAnIndex,         // a face corner that is not v, v/vt, v//vn or v/vt/vn in whole numbers
  kNoSuchVertex,       // a face index that names no vertex of the file (0 among them)
  kContinuedLine,      // a line that ends in a backslash, which would continue it on the next
};

struct ObjTextCheck {
  ObjTextFault fault = ObjTextFault::kNone;
  size_t line = 0;  // the line of a fault in a line's content, counted from 1
};

// Splits the text into lines as the parser does (LF, CR LF or a lone CR ends one) and checks
// each, keeping the start of a line whose end the next block holds.
// A face index counts from 1 over the vertices of the whole file, so a face may name a vertex
// that a later line defines; a negative one counts back from the last vertex before the face.
// Whether a positive index names a vertex is known at the end of the text, so a fault found
// before the end is the one reported even when an earlier face names a vertex the file lacks.
class ObjLineChecker {
 public:
  // False once a line has a fault; result() then names it.
  bool Take(const char* text, size_t length);
  // The last line, when no line end closes it, and the faces that named vertices ahead.
  void Finish();
  ObjTextCheck result() const { return result_; }

 private:
  // A face line that named a vertex past those defined before it.
  struct VertexAhead {
    size_t line;
    uint64_t index;
  };

  bool Check(std::string_view line);
  ObjTextFault CheckLine(std::string_view line);
  ObjTextFault CheckFace(std::string_view line, size_t at);
  void CountVertex();

  std::string partial_;
  size_t line_ = 1;
  bool afterCarriageReturn_ = false;
  uint64_t vertices_ = 0;  // the vertex lines so far
  // The faces ahead of the vertices, each naming a larger index than the one before it: a face
  // whose index is no larger than an earlier one's cannot be the first to name too much. Those
  // the vertices have caught up with are dropped, so the first left at the end names the
  // first line whose face names a vertex the file lacks.
  std::deque<VertexAhead> ahead_;
  ObjTextCheck result_;
};

class CheckedObjText : public std::streambuf {
 public:
  explicit CheckedObjText(const std::string& path);

  // The file's first bytes as they are, before any check: what tells a file of another kind.
  // Valid until the text is read.
  std::string_view Head() const;

  // The check of the whole file. Whatever the parser left unread is read and checked first, so
  // that the answer never depends on where the parse stopped.
  ObjTextCheck Finish();

 protected:
  int_type underflow() override;

 private:
  bool NextBlock();
  bool Stop(ObjTextCheck check);
  void End();

  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file_;
  std::unique_ptr<char[]> block_;
  size_t headLength_ = 0;     // the first block, read when the file is opened
  bool headPending_ = false;  // ... and not yet checked
  uint64_t total_ = 0;        // a file may pass 4 GiB, where a 32-bit size_t would wrap to "empty"
  ObjLineChecker lines_;
  bool ended_ = false;
  ObjTextCheck check_;
};
