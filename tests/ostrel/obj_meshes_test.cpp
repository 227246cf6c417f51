// The SKP-reading stand-in's OBJ reading: which meshes a file gives, their vertices in order of
// first use, their faces, and the files it refuses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ostrel/tvl_ostrel.h"
#include "tests/support/test_env.h"

namespace {

// A mesh as {vertex count, faces as {a, b, c, d}}.
struct MeshShape {
  // Counts only the vertices that the mesh's faces name, numbered from 0, so a file vertex no face
  // uses adds nothing to it.
  int vertices;
  // Each face lists four corners; a triangle repeats its third corner as the fourth, as in {0, 1,
  // 2, 2}.
  std::vector<std::vector<int>> faces;
};

// The name becomes the test's name, so it must be a valid identifier; meshes are listed in the
// order the read appends them.
struct ReadCase {
  const char* name;
  const char* text;
  std::vector<MeshShape> meshes;
};

// Four vertices and no face; refused cases append faces to it, so index 5 is past the end and -5
// is before the first.
const char kSquare[] = "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\n";

// Worked cases: "f 4 2 3" then "f 3 2 1" map file vertices 4, 2, 3, 1 to 0, 1, 2, 3 in order of
// first use; a pentagon 1..5 fans from its first corner into (1,2,3), (1,3,4), (1,4,5); "f -4 -2
// -1" after four vertices names 1, 3, 4.
const ReadCase kReadCases[] = {
    {"OneMeshPerObjectOrGroup",
     "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nf 1 2 3\no a\nf 2 3 4\ng b\nf 4 3 1\n",
     {{3, {{0, 1, 2, 2}}}, {3, {{0, 1, 2, 2}}}, {3, {{0, 1, 2, 2}}}}},
    {"FacelessGroupsGiveNoMesh",
     "o empty\nv 0 0 0\nv 1 0 0\nv 0 1 0\ng also_empty\ng full\nf 1 2 3\ng\n",
     {{3, {{0, 1, 2, 2}}}}},
    {"QuadsStayAndLargerPolygonsAreFanned",
     "v 0 0 0\nv 1 0 0\nv 2 1 0\nv 1 2 0\nv 0 1 0\nf 1 2 3 4\nf 1 2 3 4 5\n",
     {{5, {{0, 1, 2, 3}, {0, 1, 2, 2}, {0, 2, 3, 3}, {0, 3, 4, 4}}}}},
    {"VerticesAreNumberedInOrderOfFirstUse",
     "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nf 4 2 3\nf 3 2 1\n",
     {{4, {{0, 1, 2, 2}, {2, 1, 3, 3}}}}},
    {"NegativeIndicesCountBackFromTheLastVertex",
     "v 0 0 0\nv 1 0 0\nv 1 1 0\nf -3 -2 -1\nv 0 1 0\nf -4 -2 -1\n",
     {{4, {{0, 1, 2, 2}, {0, 2, 3, 3}}}}},
    {"AFaceMayComeBeforeItsVertices",
     "f 1 2 3\nv 0 0 0\nv 1 0 0\nv 0 1 0\n",
     {{3, {{0, 1, 2, 2}}}}},
    {"FacesOfTwoCornersAndTheirVerticesAreLeftOut",
     "v 0 0 0\nv 1 0 0\nv 0 1 0\nv 5 5 5\nf 4 1\nf 1 2 3\n",
     {{3, {{0, 1, 2, 2}}}}},
    {"MaterialsDoNotSplitAMesh",
     "v 0 0 0\nv 1 0 0\nv 0 1 0\nusemtl a\nf 1 2 3\nusemtl b\nf 3 2 1\n",
     {{3, {{0, 1, 2, 2}, {2, 1, 0, 0}}}}},
    {"TextureAndNormalIndicesAreIgnored",
     "v 0 0 0\nv 1 0 0\nv 0 1 0\nvt 0 0\nvn 0 0 1\nf 1/1/1 2//1 3/1\n",
     {{3, {{0, 1, 2, 2}}}}},
    {"IndicesOfEitherSignInEveryFormAndOfManyDigits",
     "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nf +1/1 2//+1 -1/-1/-1\n"
     "f 0001\t2  0000000000000000000000000000000003\t\n",
     {{4, {{0, 1, 2, 2}, {0, 1, 3, 3}}}}},
};

class ObjFile : public ::testing::Test {
 protected:
  // Writes the text to a file in the scratch directory and reads it back; nonzero means success,
  // and meshes are appended to the array.
  int Read(const std::string& text, ON_ClassArray<ON_Mesh>* meshes) {
    const std::string path = dir_.Write("model.obj", text);
    return TVLOstrel::SKPToMesh(CString(path.c_str()), *meshes);
  }
  // A fresh directory for each test, so every read writes the same file name without clashing.
  testenv::ScratchDir dir_;
};

class ObjReading : public ObjFile, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(ObjReading, GivesTheMeshesOfTheFile) {
  ON_ClassArray<ON_Mesh> meshes;
  // On failure, prints the reader's error text to show why.
  ASSERT_NE(Read(GetParam().text, &meshes), 0) << TVLOstrel::GetError().GetString();
  const std::vector<MeshShape>& expected = GetParam().meshes;
  ASSERT_EQ(meshes.Count(), static_cast<int>(expected.size()));
  for (int m = 0; m < meshes.Count(); ++m) {
    EXPECT_EQ(meshes[m].VertexCount(), expected[m].vertices) << "mesh " << m;
    std::vector<std::vector<int>> faces;
    for (int f = 0; f < meshes[m].FaceCount(); ++f) {
      // vi holds four indices for triangles and quads alike, so reading all four compares
      // triangles too.
      const int* vi = meshes[m].m_F[f].vi;
      faces.push_back({vi[0], vi[1], vi[2], vi[3]});
    }
    EXPECT_EQ(faces, expected[m].faces) << "mesh " << m;
  }
}

// Names each instance by its case name instead of its index.
INSTANTIATE_TEST_SUITE_P(Ostrel, ObjReading, ::testing::ValuesIn(kReadCases),
                         [](const ::testing::TestParamInfo<ReadCase>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(ObjFile, PositionsAreThoseOfTheFile) {
  ON_ClassArray<ON_Mesh> meshes;
  // The face "f 2 3 1" uses file vertex 2 first, so it becomes m_V[0], which is (3, 4, 5).
  ASSERT_NE(Read("v 1.5 -2 0.25\nv 3 4 5\nv -0 1e-3 7\nf 2 3 1\n", &meshes), 0);
  ASSERT_EQ(meshes.Count(), 1);
  const ON_3fPoint expected[] = {{3, 4, 5}, {-0.0f, 1e-3f, 7}, {1.5f, -2, 0.25f}};
  for (int v = 0; v < 3; ++v)
    EXPECT_EQ(meshes[0].m_V[v], expected[v]) << v;
}

// Numbers at the edges of what the reader takes, each read as the float it stands for.
TEST_F(ObjFile, NumbersAtTheReadersLimitsAreReadAsWritten) {
  // Has 299 zeros after the point, so its first digit is at the 300th place; times 1e300 that
  // gives 1.5.
  const std::string firstDigit300PlacesAfterThePoint = "0." + std::string(299, '0') + "15e300";
  ON_ClassArray<ON_Mesh> meshes;
  // 1e-400 underflows to 0; 3.40282356e38 rounds down to the largest float; -1e-99999 reads as -0;
  // 7e-45 is a subnormal float.
  ASSERT_NE(Read("v " + firstDigit300PlacesAfterThePoint +
                     " 1e-400 0e300\nv 3.40282356e38 -1e-99999 7e-45\nv 0 0 0\nf 1 2 3\n",
                 &meshes),
            0)
      << TVLOstrel::GetError().GetString();
  ASSERT_EQ(meshes.Count(), 1);
  const ON_3fPoint expected[] = {{1.5f, 0, 0}, {3.40282347e38f, -0.0f, 7e-45f}, {0, 0, 0}};
  for (int v = 0; v < 3; ++v)
    EXPECT_EQ(meshes[0].m_V[v], expected[v]) << v;
}

TEST_F(ObjFile, MeshesAreAddedAfterThoseAlreadyInTheArray) {
  ON_ClassArray<ON_Mesh> meshes;
  // Starts with one empty mesh, so the read must append after it rather than replace it.
  meshes.AppendNew();
  ASSERT_NE(Read(std::string(kSquare) + "f 1 2 3 4\n", &meshes), 0);
  ASSERT_EQ(meshes.Count(), 2);
  EXPECT_EQ(meshes[0].FaceCount(), 0);
  EXPECT_EQ(meshes[1].FaceCount(), 1);
}

struct RefusedCase {
  const char* name;
  const char* faces;
};

const RefusedCase kRefusedCases[] = {
    {"IndexZero", "f 0 1 2\n"},
    {"IndexZeroInAFaceOfTwoCorners", "f 1 0\nf 1 2 3\n"},
    {"IndexPastTheLastVertex", "f 1 2 5\n"},
    {"NegativeIndexBeforeTheFirstVertex", "f -5 1 2\n"},
};

class RefusedObj : public ObjFile, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedObj, IsAnErrorWithAText) {
  ON_ClassArray<ON_Mesh> meshes;
  // A refused file returns 0 and must leave a nonempty error text.
  EXPECT_EQ(Read(std::string(kSquare) + GetParam().faces, &meshes), 0);
  EXPECT_FALSE(TVLOstrel::GetError().IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Ostrel, RefusedObj, ::testing::ValuesIn(kRefusedCases),
                         [](const ::testing::TestParamInfo<RefusedCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
