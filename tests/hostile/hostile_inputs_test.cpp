// Hostile and extreme inputs: long and odd "temp" directories, odd path bytes, face lines the
// OBJ parser would misread, non-finite coordinates, a million empty meshes, and occurrence
// trees that never end.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>

#ifdef _WIN32
#include <direct.h>
#else
#include <sys/stat.h>
#endif

#include "import/host_handover.h"
#include "import/import_command.h"
#include "tests/import/import_fixture.h"
#include "tests/reader/documents.h"
#include "tests/reader/model_builders.h"
#include "tests/reader/reader_fixture.h"

namespace {

// Directories with bytes outside ASCII in their names are made with the C runtime's narrow
// call, as testenv::WriteBytes writes files, taking the bytes as the plug-in's own file calls do.
bool MakeDirectoryNarrow(const std::string& path) {
#ifdef _WIN32
  return _mkdir(path.c_str()) == 0;
#else
  return mkdir(path.c_str(), 0700) == 0;
#endif
}

class HostileInputTest : public ImportTest {
 protected:
  // The Import command on a host of version 9 whose dialog answers the model's path.
  int Import(const std::string& model) {
    session_.emplace();
    AnswerDialogWith(model.c_str());
    return RunImportCommand();
  }
  std::optional<PlugInSession> session_;
};

// A directory that does not exist, one below a plain file, one whose path runs to thousands of
// characters, and one with bytes outside ASCII: the import never formats past a buffer; where
// the directory is unusable the library's write fails, the import says so in its one alert,
// the host is asked to open nothing, and nothing is left.
TEST_F(HostileInputTest, OddTemporaryDirectories) {
  std::string deep = scratch_.path();
  while (deep.size() < 3000)
    deep += std::string(1, std::filesystem::path::preferred_separator) + std::string(200, 'd');
  std::string odd = scratch_.File("r\xC3\xA9pertoire \xE2\x82\xAC");
  ASSERT_TRUE(MakeDirectoryNarrow(odd));
  const std::string plainFile = scratch_.File("a-plain-file");
  ASSERT_TRUE(testenv::WriteBytes(plainFile, "not a directory"));
  const struct {
    std::string temp;
    bool documentOpened;
  } cases[] = {
      {scratch_.File("no-such-directory") + "/below-it", false},
      {plainFile + "/below-it", false},
      {deep + "-missing", false},
      {scratch_.path() + std::string(5000, 'x'), false},
      {odd, true},
  };
  const std::string model = testenv::BuildPath(KV_SOURCE_DIR "/examples/house.obj");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.temp.substr(0, 60) + "... (" + std::to_string(c.temp.size()) + ")");
    testenv::ScopedEnv temp("temp", c.temp.c_str());
    EXPECT_EQ(c.documentOpened ? 1 : 0, Import(model));
    EXPECT_EQ(c.documentOpened, !session_->host.OpenedDocuments().empty());
    if (c.documentOpened) {
      EXPECT_TRUE(session_->host.Alerts().empty());
    } else {
      EXPECT_EQ(
          std::vector<std::string>{"Unable to create PRC file [The file could not be written]"},
          session_->host.Alerts());
    }
    EXPECT_TRUE(session_->host.Leaks().Clean());
    EXPECT_FALSE(testenv::FileExists(c.temp + "\\TVLTemp.prc"));
  }
}

// A chain of directories inside a base one whose temporary file path, the deepest directory
// and "\\TVLTemp.prc", runs to exactly `length` characters; names of at most 200 characters,
// so that on the native build the file name beside the deepest is still a valid name. It is
// removed from the deepest up, a file left at the path first: the runtime's directory listing
// (and so remove_all) cannot go into a path past the Windows limit.
class DirectoryChain {
 public:
  DirectoryChain(const std::string& base, size_t length) : base_(base), deepest_(base) {
    while (deepest_.string().size() + kFileName.size() < length) {
      const size_t left = length - kFileName.size() - deepest_.string().size() - 1;
      deepest_ /= std::string(std::min<size_t>(200, std::max<size_t>(left, 1)), 'd');
    }
    std::filesystem::create_directories(deepest_);
  }
  ~DirectoryChain() {
    std::error_code error;
    std::filesystem::remove(TempPath(), error);
    for (std::filesystem::path p = deepest_; p != base_; p = p.parent_path())
      std::filesystem::remove(p, error);
  }
  DirectoryChain(const DirectoryChain&) = delete;
  DirectoryChain& operator=(const DirectoryChain&) = delete;

  std::string Deepest() const { return deepest_.string(); }
  std::string TempPath() const { return Deepest() + kFileName; }

 private:
  static inline const std::string kFileName = "\\TVLTemp.prc";
  std::filesystem::path base_;
  std::filesystem::path deepest_;
};

// Windows refuses a path of MAX_PATH (260) characters or more: an existing, writable "temp"
// whose temporary path reaches it is refused by the library's write as by the host's open and
// the delete, so the import ends in its one alert and nothing is left at the path; one
// character less, and the model opens and its file is deleted.
TEST_F(HostileInputTest, ATemporaryPathPastTheWindowsLimitIsRefusedAndLeavesNothing) {
  const struct {
    size_t length;
    bool documentOpened;
  } cases[] = {{259, true}, {260, false}, {330, false}};
  const std::string model = testenv::BuildPath(KV_SOURCE_DIR "/examples/house.obj");
  const std::vector<std::string> refused = {
      "Unable to create PRC file [The file could not be written]"};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.length);
    DirectoryChain directory(scratch_.path(), c.length);
    ASSERT_EQ(c.length, directory.TempPath().size());
    ASSERT_TRUE(testenv::FileExists(directory.Deepest()));
    testenv::ScopedEnv temp("temp", directory.Deepest().c_str());
    EXPECT_EQ(c.documentOpened ? 1 : 0, Import(model));
    EXPECT_EQ(c.documentOpened ? 1u : 0u, session_->host.OpenedDocuments().size());
    EXPECT_EQ(c.documentOpened ? std::vector<std::string>() : refused, session_->host.Alerts());
    EXPECT_TRUE(session_->host.Leaks().Clean());
    EXPECT_FALSE(testenv::FileExists(directory.TempPath())) << "nothing left at the path";
  }
}

// What stands for the library and the host opens a path as they would on Windows: at the limit
// the library neither writes nor loads a model file, and the host opens no document from it,
// while the file the test put there with the runtime's wide calls stays as it was.
TEST_F(HostileInputTest, TheStandInsOpenNoPathPastTheWindowsLimit) {
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(a3dstore::WriteModelFile(a3dstore::Model(), &bytes));
  for (size_t length : {259, 260}) {
    SCOPED_TRACE(length);
    const bool fits = length < 260;
    DirectoryChain directory(scratch_.path(), length);
    const std::string path = directory.TempPath();
    EXPECT_EQ(fits, a3dstore::WriteModelFile(a3dstore::Model(), path));
    std::ofstream(std::filesystem::path(path), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    a3dstore::Model loaded;
    EXPECT_EQ(fits ? a3dstore::LoadStatus::kOk : a3dstore::LoadStatus::kUnreadable,
              a3dstore::LoadModelFile(path, &loaded));

    PlugInSession session;
    CString given(path.c_str());
    EXPECT_EQ(fits ? 1 : 0, OpenPrcInHost(given));
    const std::vector<std::string> refused = {
        "\"" + path + "\" has a path too long for Windows (260 characters or more)"};
    EXPECT_EQ(fits ? std::vector<std::string>() : refused, session.host.RefusedOpens());
    EXPECT_TRUE(testenv::FileExists(path));
  }
}

// The reader copies each PRC stream to the same temporary path: past the limit the copy is
// refused as the library's write is, so it never makes a file that its delete cannot remove.
using LongTempReaderTest = readertest::ReaderTest;

TEST_F(LongTempReaderTest, TheReadersCopyPastTheWindowsLimitIsRefusedAndLeavesNothing) {
  const struct {
    size_t length;
    int read;
    const char* text;
  } cases[] = {
      {259, 1, ""}, {260, 0, "Unable to create PRC file"}, {330, 0, "Unable to create PRC file"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.length);
    DirectoryChain directory(scratch_.path(), c.length);
    ASSERT_EQ(c.length, directory.TempPath().size());
    testenv::ScopedEnv temp("temp", directory.Deepest().c_str());
    session_.emplace();
    HostViewDoc view = session_->host.AddDocument(
        readertest::Document({readertest::PageModel{{readertest::PrcAnnot(
            readertest::Bytes(readertest::SingleTess(readertest::Triangle(0))))}}}));
    SetLastErrorText("");
    EXPECT_EQ(c.read, ReadDocumentPrc(view, meshes_));
    EXPECT_EQ(c.read, meshes_.Count());
    EXPECT_EQ(c.text, Error());
    EXPECT_FALSE(testenv::FileExists(directory.TempPath())) << "nothing left at the path";
  }
}

// A write that fails (as on a full disk) after an earlier import left its file behind: that
// file is not this import's model, so nothing is opened, and no file is left at the path.
TEST_F(HostileInputTest, AStaleTemporaryFileIsNotOpenedWhenTheWriteFails) {
  {
    PlugInSession session;
    ON_ClassArray<ON_Mesh> meshes = OneTriangle();
    CString path(TempPrcPath().c_str());
    ASSERT_EQ(1, WriteMeshesAsPrc(meshes, path));
  }
  ASSERT_TRUE(testenv::FileExists(TempPrcPath()));
  testenv::ScopedEnv refused("KV_A3D_FAIL_CALL", "A3DAsmModelFileWriteToFile");
  EXPECT_EQ(0, Import(testenv::BuildPath(KV_SOURCE_DIR "/examples/house.obj")));
  EXPECT_EQ(std::vector<std::string>{"Unable to create PRC file [The file could not be written]"},
            session_->host.Alerts());
  EXPECT_TRUE(session_->host.OpenedDocuments().empty());
  EXPECT_FALSE(testenv::FileExists(TempPrcPath()));
  EXPECT_TRUE(session_->host.Leaks().Clean());
}

TEST_F(HostileInputTest, AModelPathWithBytesOutsideAscii) {
  std::string model = scratch_.File("maison \xC3\xA9t\xC3\xA9.obj");
  ASSERT_TRUE(testenv::WriteBytes(model, testenv::ReadFile(KV_SOURCE_DIR "/examples/house.obj")));
  EXPECT_EQ(1, Import(model));
  EXPECT_EQ(1u, session_->host.OpenedDocuments().size());
}

// Face lines that the OBJ parser would read as another model: an index past 32 bits wraps onto
// vertex 3, one past 64 bits onto the last vertex, "3x" is read as 3, and the line after a
// continued line is read as a line of its own. Each ends the import with the one alert naming
// the line, and the host is asked to open nothing.
TEST_F(HostileInputTest, FaceLinesTheParserWouldMisread) {
  const std::string vertices = "v 0 0 0\nv 1 0 0\nv 0 1 0\nv 5 5 5\n";
  const struct {
    const char* face;
    const char* fault;
  } cases[] = {
      {"f 1 2 4294967299\n", "a face index that names no vertex of the file on line 5 of the file"},
      {"f 1 2 99999999999999999999\n",
       "a face index that names no vertex of the file on line 5 of the file"},
      {"f 1 2 3x\n", "a face index that is not a whole number on line 5 of the file"},
      {"f 1 2 \\\n4\n",
       "line 5 of the file ends in a backslash, which would continue it on the next line, and "
       "this reader does not join lines"},
  };
  const std::string model = scratch_.File("model.obj");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.face);
    ASSERT_TRUE(testenv::WriteBytes(model, vertices + c.face));
    EXPECT_EQ(0, Import(model));
    EXPECT_EQ(
        std::vector<std::string>{"Unable to read " + model + " as Wavefront OBJ text: " + c.fault},
        session_->host.Alerts());
    EXPECT_TRUE(session_->host.OpenedDocuments().empty());
    EXPECT_TRUE(session_->host.Leaks().Clean());
  }
}

TEST_F(HostileInputTest, NonFiniteCoordinatesAreWrittenAsTheyAre) {
  PlugInSession session;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  ON_ClassArray<ON_Mesh> meshes = Meshes(
      {MakeMesh({{nan, 0, 0}, {1, 0, 0}, {0, 1, 0}, {inf, -inf, 0}}, {{0, 1, 2}, {3, 1, 2}})});
  CString path(OutputPath().c_str());
  ASSERT_EQ(1, WriteMeshesAsPrc(meshes, path));
  std::optional<a3dstore::Model> model = Written(OutputPath());
  ASSERT_TRUE(model);
  const a3dstore::Tessellation& tess = model->tessellations.at(0);
  ASSERT_EQ(18u, tess.coords.size());
  EXPECT_TRUE(std::isnan(tess.coords[0]));
  EXPECT_TRUE(std::isinf(tess.coords[9]));
  for (double component : tess.normals)
    EXPECT_EQ(0.0, component) << "no direction for these";
  EXPECT_TRUE(session.host.Leaks().Clean());
}

TEST_F(HostileInputTest, AMillionEmptyMeshes) {
  PlugInSession session;
  ON_ClassArray<ON_Mesh> meshes;
  ASSERT_TRUE(meshes.Reserve(1000000));
  for (int i = 0; i < 1000000; ++i)
    meshes.AppendNew();
  meshes.Append(OneTriangle()[0]);
  CString path(OutputPath().c_str());
  ASSERT_EQ(1, WriteMeshesAsPrc(meshes, path));
  std::optional<a3dstore::Model> model = Written(OutputPath());
  ASSERT_TRUE(model);
  EXPECT_EQ((std::vector<uint32_t>{1}), model->tessellations.at(0).faces.at(0).sizes);
}

// A model file whose occurrences form a cycle, or a chain a million levels deep: the library
// loads it, and the reader's walk refuses it with a text instead of recursing without end,
// leaving no entity and no block behind in the library.
using EndlessTreeTest = readertest::ReaderTest;

TEST_F(EndlessTreeTest, OccurrenceTreesThatNeverEnd) {
  const struct {
    uint32_t chain;
    bool cycle;
    const char* text;
  } cases[] = {
      {3, true, "Invalid product occurrence data [Occurrence contains itself]"},
      {1000000, false, "Invalid product occurrence data [Occurrences nested too deeply]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    a3dstore::Model model;
    model.file.occurrences = {0};
    model.occurrences.resize(c.chain);
    for (uint32_t i = 0; i + 1 < c.chain; ++i)
      model.occurrences[i].children = {i + 1};
    if (c.cycle)
      model.occurrences.back().children = {0};
    scratch_.Write("a3d.log", "");  // so that the session counted is this case's own
    EXPECT_EQ(0, Walk(model));
    EXPECT_EQ(c.text, Error());
    EXPECT_EQ("live=0 attached=0", SessionEnd());
  }
}

}  // namespace
