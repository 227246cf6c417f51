/*
 * Reads OBJ bytes a second, independent way to decide whether the file is taken and which meshes
 * it gives, then holds another reader's answer to that reading. ReadObjForReference strips a
 * leading byte order mark, refuses control bytes, cuts the text with Lines and Words, and hands
 * each line to ReadLine, which fills one Reading with the file's vertices and its faces grouped by
 * mesh. Negative corner indices resolve at once against the vertices read so far. Positive ones
 * stay as digit text until ResolveAhead, once every vertex is known. MeshOf then builds each
 * group's mesh, and DifferenceFromReference compares meshes through MeshDifference and SameFloat.
 */
#include "tests/fuzz/obj_reference_reading.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>

namespace kvfuzz {
namespace {

// Cuts at LF, CR or CR LF, with CR LF counting as one break; text after the last break becomes a
// final line, and a text ending in a break adds no empty line, so "a\r\nb" gives "a" and "b",
// while "a\n\nb" gives "a", "", "b".
std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\n' && text[i] != '\r')
      continue;
    lines.push_back(text.substr(start, i - start));
    // Steps over the LF of a CR LF pair; without this the pair would also yield an empty line.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
      ++i;
    start = i + 1;
  }
  if (start < text.size())
    lines.push_back(text.substr(start));
  return lines;
}

// Runs of blanks give no empty words; any other byte, vertical tab and form feed included, stays
// inside a word.
std::vector<std::string> Words(std::string_view line) {
  std::vector<std::string> words;
  std::string word;
  for (char c : line) {
    if (c != ' ' && c != '\t') {
      word += c;
    } else if (!word.empty()) {
      words.push_back(word);
      word.clear();
    }
  }
  if (!word.empty())
    words.push_back(word);
  return words;
}

// Empty parts are kept and there is always one more part than separators: "1//3" gives "1", "",
// "3", and an empty word gives one empty part.
std::vector<std::string> Split(const std::string& word, char separator) {
  std::vector<std::string> parts(1);
  for (char c : word) {
    if (c == separator)
      parts.emplace_back();
    else
      parts.back() += c;
  }
  return parts;
}

// True for an empty text, so callers check emptiness themselves.
bool AllDigits(const std::string& text) {
  return text.find_first_not_of("0123456789") == std::string::npos;
}

// Strips one leading '+' or '-'; only '-' sets negative, so "+-5" leaves "-5", which then fails
// the digit checks.
std::string WithoutSign(const std::string& text, bool* negative) {
  *negative = !text.empty() && text[0] == '-';
  return !text.empty() && (text[0] == '+' || text[0] == '-') ? text.substr(1) : text;
}

// Gives an empty text for an all-zero or empty input: "000" gives "", "007" gives "7".
std::string WithoutLeadingZeros(const std::string& digits) {
  const size_t first = digits.find_first_not_of('0');
  return first == std::string::npos ? std::string() : digits.substr(first);
}

// A coordinate: [sign] digits [. digits] or [sign] . digits, at most 38 digits before the
// point, then perhaps e or E, a sign and digits. The parser's doubles go wrong with a positive
// exponent above 300, or one under which the significand opens with 300 zeros after the point;
// and its float must lie below 3.40282356e38, short of where rounding could make it infinite.
std::optional<float> Coordinate(const std::string& word) {
  // With no e or E, e is npos and substr takes the whole word as the significand.
  const size_t e = word.find_first_of("eE");
  bool negative = false;
  const std::string significand = WithoutSign(word.substr(0, e), &negative);
  const size_t point = significand.find('.');
  const std::string whole = significand.substr(0, point);
  const std::string fraction = point == std::string::npos ? "" : significand.substr(point + 1);
  // Refuses "", "-", "." and "+." (no digits at all), a second point (it lands in fraction) and
  // any other character; "5." and ".5" pass.
  if (!AllDigits(whole) || !AllDigits(fraction) || (whole.empty() && fraction.empty()) ||
      whole.size() > 38) {
    return std::nullopt;
  }
  if (e != std::string::npos) {
    bool negativeExponent = false;
    const std::string exponent = WithoutSign(word.substr(e + 1), &negativeExponent);
    if (exponent.empty() || !AllDigits(exponent))
      return std::nullopt;
    const std::string power = WithoutLeadingZeros(exponent);
    const bool zeroWhole = WithoutLeadingZeros(whole).empty();
    // find_first_not_of gives npos for an all-zero fraction, so min counts every digit of it:
    // "0.000" gives 3.
    const size_t zerosAfterPoint = std::min(fraction.find_first_not_of('0'), fraction.size());
    // Only a non-negative exponent is limited. Checking four or more digits first keeps atoi on
    // three digits: "1e1000" is refused by length, "1e301" by value.
    if (!negativeExponent && (power.size() > 3 || std::atoi(power.c_str()) > 300 ||
                              (zeroWhole && zerosAfterPoint >= 300))) {
      return std::nullopt;
    }
    // Written as a negation so that a NaN from strtod is refused as well. Words without an
    // exponent need no such check, since 38 digits before the point stay below 1e38.
    if (!(std::fabs(std::strtod(word.c_str(), nullptr)) <= 3.40282356e38))
      return std::nullopt;
  }
  // strtof reads the whole word again, sign and exponent included.
  return std::strtof(word.c_str(), nullptr);
}

// An optional sign, then at least one digit: "-" and "" fail, "+0" passes.
bool WholeNumber(const std::string& text) {
  bool negative = false;
  const std::string digits = WithoutSign(text, &negative);
  return !digits.empty() && AllDigits(digits);
}

// A corner's vertex index: its sign and its digits without leading zeros.
struct CornerIndex {
  bool negative = false;
  std::string digits;
};

// At most three slash parts, each a whole number, except an empty middle part of exactly three
// (v//vn). "1/" and "1//" are refused. Only the vertex part's sign and digits are returned: the
// texture and normal parts are checked for form and then dropped.
std::optional<CornerIndex> Corner(const std::string& word) {
  const std::vector<std::string> parts = Split(word, '/');
  if (parts.size() > 3)
    return std::nullopt;
  for (size_t i = 0; i < parts.size(); ++i) {
    const bool emptyTexture = i == 1 && parts.size() == 3 && parts[i].empty();
    if (!emptyTexture && !WholeNumber(parts[i]))
      return std::nullopt;
  }
  CornerIndex index;
  index.digits = WithoutLeadingZeros(WithoutSign(parts[0], &index.negative));
  return index;
}

// Digit strings without leading zeros, compared as the numbers they are.
bool AtMost(const std::string& digits, size_t count) {
  const std::string limit = std::to_string(count);
  return digits.size() < limit.size() || (digits.size() == limit.size() && digits <= limit);
}

// A face corner as it is read: a vertex of the file, counted from 0, or a positive index to be
// resolved when the file's vertex count is known.
struct ReadCorner {
  // Stays -1 until resolved; ahead is empty for a corner resolved while reading.
  long long vertex = -1;
  std::string ahead;
};

struct Reading {
  std::vector<ON_3fPoint> vertices;
  // Starts with one group, so faces before any "g" or "o" line still belong to a mesh.
  std::vector<std::vector<std::vector<ReadCorner>>> groups{1};
};

bool ReadVertex(const std::vector<std::string>& words, Reading* reading) {
  std::vector<float> values;
  // Words are never empty, so words[i][0] is safe; reading stops at a word that starts a comment.
  for (size_t i = 1; i < words.size() && words[i][0] != '#'; ++i) {
    const std::optional<float> value = Coordinate(words[i]);
    if (!value)
      return false;
    values.push_back(*value);
  }
  // Fewer than three coordinates refuses the whole file; extra ones are checked but dropped, so "v
  // 1 2 3 1" keeps (1, 2, 3).
  if (values.size() < 3)
    return false;
  reading->vertices.push_back(ON_3fPoint(values[0], values[1], values[2]));
  return true;
}

bool ReadFace(const std::vector<std::string>& words, Reading* reading) {
  std::vector<ReadCorner> face;
  // The vertex count when the face is read: with 5 vertices, "-1" names vertex 4 (counted from 0),
  // "-5" names vertex 0, and "-6" fails AtMost and refuses the file.
  const size_t before = reading->vertices.size();
  for (size_t i = 1; i < words.size(); ++i) {
    const std::optional<CornerIndex> index = Corner(words[i]);
    // Empty digits mean index 0 or -0, which names no vertex.
    if (!index || index->digits.empty())
      return false;
    ReadCorner corner;
    if (!index->negative) {
      // Kept as text because it may pass long long's range; ResolveAhead bounds it before stoll.
      corner.ahead = index->digits;
    } else if (AtMost(index->digits, before)) {
      corner.vertex = static_cast<long long>(before) - std::stoll(index->digits);
    } else {
      return false;
    }
    face.push_back(corner);
  }
  // A face with no corners ("f" alone) is kept here; MeshOf drops it.
  reading->groups.back().push_back(face);
  return true;
}

bool ReadLine(std::string_view line, Reading* reading) {
  // A trailing backslash refuses the whole file, not just the line.
  if (!line.empty() && line.back() == '\\')
    return false;
  const std::vector<std::string> words = Words(line);
  if (words.empty())
    return true;
  if (words[0] == "v")
    return ReadVertex(words, reading);
  if (words[0] == "f")
    return ReadFace(words, reading);
  // The keyword starts at this position, and since it is one character long, a character after it
  // can only be a blank. So "g" alone starts no mesh, while "g " does. Other keywords are ignored.
  const bool blankAfterKeyword = line.find_first_not_of(" \t") + 1 < line.size();
  if ((words[0] == "g" || words[0] == "o") && blankAfterKeyword)
    reading->groups.emplace_back();
  return true;
}

// Positive indices once every vertex is known; false when one names none.
bool ResolveAhead(Reading* reading) {
  // Turns 1-based indices into 0-based ones: with 3 vertices, "3" becomes 2 and "4" refuses the
  // file.
  for (auto& group : reading->groups) {
    for (auto& face : group) {
      for (ReadCorner& corner : face) {
        if (corner.ahead.empty())
          continue;
        if (!AtMost(corner.ahead, reading->vertices.size()))
          return false;
        corner.vertex = std::stoll(corner.ahead) - 1;
      }
    }
  }
  return true;
}

ReferenceMesh MeshOf(const std::vector<std::vector<ReadCorner>>& faces,
                     const std::vector<ON_3fPoint>& fileVertices) {
  ReferenceMesh mesh;
  std::map<long long, int> local;
  // Numbers file vertices in their mesh by first use: a face 5 2 5 gives local 0, 1, 0.
  auto localIndex = [&](long long vertex) {
    auto found = local.find(vertex);
    if (found != local.end())
      return found->second;
    // In range because negative indices stay below the count at the face and positive ones were
    // bounded in ResolveAhead.
    mesh.vertices.push_back(fileVertices[vertex]);
    return local[vertex] = static_cast<int>(mesh.vertices.size()) - 1;
  };
  for (const auto& face : faces) {
    // Skipped before localIndex, so a short face's vertices do not enter the mesh.
    if (face.size() < 3)
      continue;
    std::vector<int> v;
    for (const ReadCorner& corner : face)
      v.push_back(localIndex(corner.vertex));
    if (v.size() == 4) {
      mesh.faces.push_back({v[0], v[1], v[2], v[3]});
      continue;
    }
    // Fans from the first corner, repeating the third as the fourth: corners 0..4 give (0,1,2,2),
    // (0,2,3,3), (0,3,4,4), and a triangle gives the single face (0,1,2,2).
    for (size_t c = 1; c + 1 < v.size(); ++c)
      mesh.faces.push_back({v[0], v[c], v[c + 1], v[c + 1]});
  }
  return mesh;
}

// Equality first covers +0 and -0. After that, only finite values of the same sign whose bit
// patterns differ by at most one, which makes them neighbouring floats, count as the same:
// 0x3F800000 and 0x3F800001. A NaN never matches.
bool SameFloat(float a, float b) {
  if (a == b)
    return true;
  if (!std::isfinite(a) || !std::isfinite(b) || std::signbit(a) != std::signbit(b))
    return false;
  uint32_t ia = 0;
  uint32_t ib = 0;
  std::memcpy(&ia, &a, sizeof a);
  std::memcpy(&ib, &b, sizeof b);
  return (ia > ib ? ia - ib : ib - ia) <= 1;
}

// Checks in order: vertex count, coordinates, face count, corners. It returns the first difference
// as words that complete "differs in".
std::string MeshDifference(const ON_Mesh& mesh, const ReferenceMesh& reference) {
  if (mesh.VertexCount() != static_cast<int>(reference.vertices.size()))
    return "its vertex count";
  for (int v = 0; v < mesh.VertexCount(); ++v) {
    const ON_3fPoint& p = mesh.m_V[v];
    const ON_3fPoint& q = reference.vertices[v];
    if (!SameFloat(p.x, q.x) || !SameFloat(p.y, q.y) || !SameFloat(p.z, q.z))
      return "the coordinates of vertex " + std::to_string(v);
  }
  if (mesh.FaceCount() != static_cast<int>(reference.faces.size()))
    return "its face count";
  for (int f = 0; f < mesh.FaceCount(); ++f) {
    const int* vi = mesh.m_F[f].vi;
    // All four corners are compared, including the repeated fourth of a triangle.
    if (!std::equal(vi, vi + 4, reference.faces[f].begin()))
      return "the corners of face " + std::to_string(f);
  }
  return "";
}

}  // namespace

ReferenceReading ReadObjForReference(std::string_view bytes) {
  ReferenceReading result;
  // An empty input is refused: accepted stays false.
  if (bytes.empty())
    return result;
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF")
    bytes.remove_prefix(3);
  for (unsigned char c : bytes) {
    // Refuses bytes 0 to 8 and 14 to 31. Tab, LF, vertical tab, form feed, CR and every byte from
    // 32 up, those of 128 and above included, pass.
    if (c < 9 || (c >= 14 && c < 32))
      return result;
  }
  Reading reading;
  for (std::string_view line : Lines(bytes)) {
    if (!ReadLine(line, &reading))
      return result;
  }
  if (!ResolveAhead(&reading))
    return result;
  // Set only once every line and every forward index has been taken; any earlier return leaves the
  // file refused with no meshes.
  result.accepted = true;
  for (const auto& group : reading.groups) {
    ReferenceMesh mesh = MeshOf(group, reading.vertices);
    // A group without a face of three or more corners gives no mesh, so meshes are numbered by the
    // groups that have faces.
    if (!mesh.faces.empty())
      result.meshes.push_back(mesh);
  }
  return result;
}

std::string DifferenceFromReference(int result, const ON_ClassArray<ON_Mesh>& meshes,
                                    const ReferenceReading& reference) {
  // A nonzero result counts as taking the file. The text returned completes "the reader ...".
  if ((result != 0) != reference.accepted)
    return reference.accepted ? "refused a file the reference takes"
                              : "took a file the reference refuses";
  // Both refuse: they agree, and no meshes are compared.
  if (!reference.accepted)
    return "";
  if (meshes.Count() != static_cast<int>(reference.meshes.size()))
    return "gave " + std::to_string(meshes.Count()) + " meshes, the reference " +
           std::to_string(reference.meshes.size());
  // Meshes are matched by position.
  for (int m = 0; m < meshes.Count(); ++m) {
    const std::string difference = MeshDifference(meshes[m], reference.meshes[m]);
    if (!difference.empty())
      return "mesh " + std::to_string(m) + " differs in " + difference;
  }
  return "";
}

}  // namespace kvfuzz
