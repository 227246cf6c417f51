// A tiny plug-in for testing the stand-in host: it does what a real plug-in does at each step,
// through the host's tables only. Its init registers a host-menu item that opens a model file
// named on standard input, a tool button after "endToolsGroup" that alerts, and a menu of its
// own on the menubar.
#ifdef _WIN32
#include <windows.h>
// Exports PlugInMain with C linkage so that it can be found by its plain name.
#define FAKE_EXPORT extern "C" __declspec(dllexport)
#else
#include <cstdio>
#define FAKE_EXPORT extern "C" __attribute__((visibility("default")))
#endif

#include <cstring>
#include <string>

#include "platform/acrobat/host_operations.h"

// Every slot is reset and filled in Setup.
HostTableSet HostTables;

namespace {

// Set in Setup; every HostMakeCallback and HostNewMenu/HostNewMenuItem call passes it, so those
// run only after Setup.
uint32_t gExtensionId = 0;

HostProc AsProc(ExtensionProc proc) {
  return reinterpret_cast<HostProc>(proc);
}

// The file dialog's part: one line from standard input, as the dialog reads it, leaving the
// lines after it to the next dialog.
std::string ReadAnswer() {
  // Zeroed, and at most 1023 bytes are read into it, so it always ends in a terminator.
  char line[1024] = {};
#ifdef _WIN32
  DWORD length = 0;
  DWORD got = 0;
  HANDLE in = GetStdHandle(STD_INPUT_HANDLE);
  // Reads one byte at a time so that nothing after the newline is taken from the handle. The
  // newline is consumed but overwritten by the terminator.
  while (length < sizeof(line) - 1 && ReadFile(in, line + length, 1, &got, nullptr) && got == 1 &&
         line[length] != '\n') {
    ++length;
  }
  line[length] = '\0';
#else
  // On end of input or failure the answer is empty, which OpenModel treats as a cancel. A longer
  // line is cut at 1023 bytes and the rest is left for the next read.
  if (std::fgets(line, sizeof(line), stdin) == nullptr) {
    line[0] = '\0';
  }
#endif
  std::string answer(line);
  // Drops line ends, so an answer sent as "path\r\n" names "path".
  while (!answer.empty() && (answer.back() == '\n' || answer.back() == '\r')) {
    answer.pop_back();
  }
  return answer;
}

// Reads the first 3D annotation's "3DD" stream in small chunks; -1 when any step fails.
long ReadModelStream(HostViewDoc view) {
  HostPage page = HostDocAcquirePage(HostViewDocGetPdDoc(view), 0);
  const bool annotated = HostPageAnnotCount(page) >= 1;
  // Zero handles stand when there is no annotation; the test below checks annotated first.
  HostAnnot annot = {0, 0};
  HostCosObj stream = {0, 0};
  if (annotated) {
    annot = HostPageGetAnnot(page, 0);
    stream = HostCosDictGet(HostAnnotGetCosDict(annot), HostAtomFromString("3DD"));
  }
  // The page is released before the stream is read, on every path that acquired one.
  if (page != nullptr) {
    HostPageRelease(page);
  }
  if (!annotated || !HostAnnotIsValid(annot) || HostCosObjType(stream) != kHostCosStream) {
    return -1;
  }
  HostStream reader = HostCosStreamOpen(stream, 2);
  // Seven bytes, so a stream of any real size takes several reads.
  char* buffer = static_cast<char*>(HostMemoryAlloc(7));
  // With no reader or buffer, total starts at -1 and the loop never runs.
  long total = reader && buffer ? 0 : -1;
  int32_t got = 0;
  // Ends at 0 (end of stream) or a negative answer (error). In the error case total is dropped and
  // -1 is returned.
  while (total >= 0 && (got = HostStreamRead(buffer, 1, 7, reader)) > 0) {
    total += got;
  }
  HostMemoryFree(buffer);
  if (reader) {
    HostStreamClose(reader);
  }
  return got < 0 ? -1 : total;
}

void HOSTCALL OpenModel(void*) {
  std::string path = ReadAnswer();
  // An empty answer, end of input included, opens nothing.
  if (path.empty()) {
    HostAlert("fake plug-in: cancelled");
    return;
  }
  HostAtom kind = HostAtomFromString("Cstring");
  HostFileSys fileSys = HostFileSysFromPath(kind, path.c_str());
  HostPathName name = HostPathNameFromPath(fileSys, kind, path.c_str(), nullptr);
  HostText title = HostTextNew();
  HostTextSetText(title, "fake model");
  HostViewDoc view = HostOpenDocFromFile(name, fileSys, title);
  // The path name and title are released whether or not the open succeeded.
  if (name) {
    HostReleasePathName(fileSys, name);
  }
  if (title) {
    HostTextDestroy(title);
  }
  // The alert reports the byte count, or -1 when the document did not open or its stream could not
  // be read.
  long bytes = view ? ReadModelStream(view) : -1;
  std::string message = "fake plug-in: read " + std::to_string(bytes) + " bytes";
  HostAlert(message.c_str());
}

void HOSTCALL SayHello(void*) {
  HostAlert("fake plug-in: hello");
}

HostBool HOSTCALL AlwaysEnabled(void*) {
  return kHostTrue;
}

// Wraps the execute procedure in a callback bound to the extension id.
HostMenuItem NewItem(const char* title, const char* name, ExecuteProc execute) {
  HostMenuItem item =
      HostNewMenuItem(title, name, nullptr, kHostFalse, 0, 0, nullptr, gExtensionId);
  HostSetItemExecuteProc(item, HostMakeCallback(gExtensionId, reinterpret_cast<HostProc>(execute)),
                         nullptr);
  return item;
}

void AddToolButton() {
  HostToolBar toolBar = HostGetToolBar();
  // The new button goes in relative to the button with this name.
  HostToolButton anchor = HostGetButtonByName(toolBar, HostAtomFromString("endToolsGroup"));
  HostToolButton button =
      HostNewToolButton(HostAtomFromString("KV:Hello"), nullptr, kHostFalse, kHostFalse);
  HostAddToolButton(toolBar, button, kHostFalse, anchor);
  HostSetButtonExecuteProc(
      button, HostMakeCallback(gExtensionId, reinterpret_cast<HostProc>(&SayHello)), nullptr);
  HostSetButtonComputeEnabledProc(
      button, HostMakeCallback(gExtensionId, reinterpret_cast<HostProc>(&AlwaysEnabled)), nullptr);
  HostSetButtonHelpText(button, "Say hello");
}

HostBool HOSTCALL Init() {
  HostMenubar menubar = HostGetMenubar();
  // The menu is released after its item is added; when it is missing, the tool button and own menu
  // are still added.
  HostMenu tools = HostAcquireMenuByName(menubar, "UsingExtensions");
  if (tools) {
    HostAddMenuItem(tools, NewItem("Open Model...", "KV:OpenModel", &OpenModel), 100);
    HostReleaseMenu(tools);
  }
  AddToolButton();
  HostMenu own = HostNewMenu("Fake", "KV:FakeMenu", gExtensionId);
  if (own) {
    HostAddMenuItem(own, NewItem("Hello", "KV:MenuHello", &SayHello), 0);
    HostAddMenuToMenubar(menubar, own, 3);
  }
  return kHostTrue;
}

HostBool HOSTCALL Succeed() {
  return kHostTrue;
}

// Refuses any other handshake version or null data. Otherwise it names the extension and binds all
// four procedures to the extension id; three of them just return true.
HostBool HOSTCALL Handshake(uint32_t version, HandshakeData* data) {
  if (version != kHandshakeVersion || data == nullptr) {
    return kHostFalse;
  }
  data->extensionName = HostAtomFromString("KV:FakePlugIn");
  data->exportTables = HostMakeCallback(gExtensionId, AsProc(&Succeed));
  data->importReplaceAndRegister = HostMakeCallback(gExtensionId, AsProc(&Succeed));
  data->init = HostMakeCallback(gExtensionId, AsProc(&Init));
  data->unload = HostMakeCallback(gExtensionId, AsProc(&Succeed));
  return kHostTrue;
}

bool ObtainTable(HostTableId id, uint32_t version) {
  HostFunctionTable table = HostGetTable(HostAtomFromString(HostTableName(id)), version);
  // Records the version only when the table was found, 0 otherwise.
  HostTables[id] = HostTableSlot{table, table ? version : 0};
  return table != nullptr;
}

HostBool HOSTCALL Setup(uint32_t version, SdkSetupData* data) {
  if (version != kHandshakeVersion || data == nullptr || data->coreTable == nullptr) {
    return kHostFalse;
  }
  // Starts from an empty table set, then puts the given core table in its slot before the first
  // ObtainTable call, which then replaces it with the Core table looked up at 0x20000.
  HostTables = HostTableSet{};
  HostTables[HostTableId::Core] = HostTableSlot{data->coreTable, 0};
  gExtensionId = data->extensionId;
  // && stops at the first table not found, leaving the later slots empty.
  bool ready =
      ObtainTable(HostTableId::Core, 0x20000) && ObtainTable(HostTableId::AcroSupport, 0x60000) &&
      ObtainTable(HostTableId::AcroView, 0x60000) && ObtainTable(HostTableId::ASExtra, 0x60000) &&
      ObtainTable(HostTableId::PDModel, 0x60000) && ObtainTable(HostTableId::Cos, 0x60000);
  // Besides finding every table, the AcroView table must itself report at least 0x60000.
  if (!ready || HostTableVersion(HostTables[HostTableId::AcroView].table) < 0x60000) {
    return kHostFalse;
  }
  data->handshakeCallback = HostMakeCallback(
      gExtensionId, reinterpret_cast<HostProc>(static_cast<HandshakeProc>(&Handshake)));
  // Fails the setup when no callback could be made.
  return data->handshakeCallback ? kHostTrue : kHostFalse;
}

}  // namespace

FAKE_EXPORT HostBool HOSTCALL PlugInMain(uint32_t hostHandshakeVersion, uint32_t* handshakeVersion,
                                         SetupProc* setupProc, HostWindowsData* windowsData) {
  // Refuses a host whose handshake version is older, or one that gives no window data; otherwise
  // it hands back its own version and Setup.
  if (hostHandshakeVersion < kHandshakeVersion || windowsData == nullptr) {
    return kHostFalse;
  }
  *handshakeVersion = kHandshakeVersion;
  *setupProc = &Setup;
  return kHostTrue;
}
