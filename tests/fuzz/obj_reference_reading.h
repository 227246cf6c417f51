// A second reading of the OBJ text that the SKP-reading stand-in takes, written apart from its
// parser and its check: what the stand-in must accept, and the meshes it must give. The fuzz
// target holds the stand-in to it, so that a misreading fails as a crash does.
//
// The subset: lines end at LF, CR LF or a lone CR; a UTF-8 byte order mark first is skipped; a
// control byte other than tab, line ends, vertical tab and form feed makes the file binary.
// Words are separated by spaces and tabs, and a line's first word is its keyword:
// - "v": three or more coordinates up to a word starting with "#"; each a decimal number (see
//   the .cpp) that the parser reads as the float it stands for.
// - "f": every word is a corner, v, v/vt, v//vn or v/vt/vn in whole numbers of either sign; the
//   vertex index counts from 1 over the whole file, or back from the last vertex before the
//   face when negative. Faces of fewer than three corners give nothing.
// - "g" or "o" followed by a blank starts the next mesh.
// - A line ending in a backslash is refused; other lines are left alone.
// Each mesh holds the vertices its faces use, in order of first use; quads stay quads, other
// faces are fanned from their first corner into triangles (c, c repeated as the fourth).
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/opennurbs/opennurbs.h"

namespace kvfuzz {

struct ReferenceMesh {
  std::vector<ON_3fPoint> vertices;
  std::vector<std::array<int, 4>> faces;
};

struct ReferenceReading {
  bool accepted = false;
  std::vector<ReferenceMesh> meshes;
};

ReferenceReading ReadObjForReference(std::string_view bytes);

// What the stand-in's answer (its result and meshes) has that the reference reading has not,
// or an empty text when they agree. Coordinates may differ by one unit in the last place: the
// parser rounds its own double to a float.
std::string DifferenceFromReference(int result, const ON_ClassArray<ON_Mesh>& meshes,
                                    const ReferenceReading& reference);

}  // namespace kvfuzz
