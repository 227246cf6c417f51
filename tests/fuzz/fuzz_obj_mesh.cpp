// OBJ text through the SKP-reading stand-in: it takes what a second, independent reading of
// the same OBJ subset takes and gives the same meshes, every face refers to vertices of its own
// mesh, and a refusal comes with a text for the user.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/ostrel/tvl_ostrel.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/fuzz/obj_reference_reading.h"
#include "tests/support/test_env.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  kvfuzz::PrepareEnvironment();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = kvfuzz::ScratchFile("input.obj");
  if (!testenv::WriteBytes(path, data, size))
    kvfuzz::Fail("cannot write the input file");
  ON_ClassArray<ON_Mesh> meshes;
  const int result = TVLOstrel::SKPToMesh(CString(path.c_str()), meshes);
  if (result == 0 && TVLOstrel::GetError().IsEmpty())
    kvfuzz::Fail("a refusal without a text");
  if (!kvfuzz::FaceIndicesInRange(meshes))
    kvfuzz::Fail("a face index outside its mesh");
  const kvfuzz::ReferenceReading reference =
      kvfuzz::ReadObjForReference(std::string_view(reinterpret_cast<const char*>(data), size));
  const std::string difference = kvfuzz::DifferenceFromReference(result, meshes, reference);
  if (!difference.empty()) {
    std::string what = "the reader " + difference;
    if (result == 0)
      what += std::string(": \"") + TVLOstrel::GetError().GetString() + "\"";
    kvfuzz::Fail(what.c_str());
  }
  return 0;
}
