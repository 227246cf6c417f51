// Reading a document's 3D annotations: documents, pages, annotations and Cos objects (AcroView
// 48; PDModel 83, 84, 158, 157, 152, 15, 16, 26; Cos 21, 2, 19, 32). A page is counted each
// time it is acquired and each time it is released, so that a page left acquired is a leak.
#include "standins/host/handles.h"
#include "standins/host/op_call.h"

namespace standin {
namespace {

// One lookup serves both ViewDoc and PdDoc handles: the kind chooses which is accepted, and the
// index goes into the same state.docs.
const DocRec* DocOf(const HostState& state, const void* handle, HandleKind kind) {
  size_t index = 0;
  if (!HandleIndex(handle, kind, &index) || index >= state.docs.size()) {
    return nullptr;
  }
  return state.docs[index].get();
}

// state.pages is one flat list holding every document's pages, so a Page handle's index is a
// position in that list and not a page number within its document.
PageRef* PageOf(HostState& state, HostPage page) {
  size_t index = 0;
  if (!HandleIndex(page, HandleKind::Page, &index) || index >= state.pages.size()) {
    return nullptr;
  }
  return &state.pages[index];
}

// Has no bounds check: it relies on ref's doc and page indices coming from an entry of
// state.pages.
const PageModel& PageModelOf(const HostState& state, const PageRef& ref) {
  return state.docs[ref.doc]->model.pages[ref.page];
}

// Annotation handles are value structs decoded by AnnotIndex. Each entry of state.annots leads
// back through a document and a page to its model.
const AnnotModel* AnnotOf(const HostState& state, HostAnnot annot) {
  size_t index = 0;
  if (!AnnotIndex(annot, &index) || index >= state.annots.size()) {
    return nullptr;
  }
  const AnnotRef& ref = state.annots[index];
  return &state.docs[ref.doc]->model.pages[ref.page].annots[ref.annot];
}

}  // namespace

HostPdDoc HOSTCALL op::HostViewDocGetPdDoc(HostViewDoc viewDoc) {
  OpCall call(OpId::HostViewDocGetPdDoc, Args({ShowHandle(viewDoc)}));
  size_t index = 0;
  // HandleIndex is called again only to get the index; DocOf has already validated it.
  if (call.Failed() || DocOf(call.state(), viewDoc, HandleKind::ViewDoc) == nullptr ||
      !HandleIndex(viewDoc, HandleKind::ViewDoc, &index)) {
    return call.Answer<HostPdDoc>(nullptr, "null");
  }
  // The PdDoc handle reuses the view document's index, so both handles of one document lead to the
  // same state.docs entry.
  HostPdDoc doc = MakeHandle<HostPdDoc>(HandleKind::PdDoc, index);
  return call.Answer(doc, ShowHandle(doc));
}

int32_t HOSTCALL op::HostDocPageCount(HostPdDoc doc) {
  OpCall call(OpId::HostDocPageCount, Args({ShowHandle(doc)}));
  const DocRec* record = DocOf(call.state(), doc, HandleKind::PdDoc);
  if (call.Failed() || record == nullptr) {
    return call.Answer<int32_t>(0, "0");
  }
  int32_t count = static_cast<int32_t>(record->model.pages.size());
  return call.Answer(count, ShowInt(count));
}

HostPage HOSTCALL op::HostDocAcquirePage(HostPdDoc doc, int32_t index) {
  OpCall call(OpId::HostDocAcquirePage, Args({ShowHandle(doc), ShowInt(index)}));
  const DocRec* record = DocOf(call.state(), doc, HandleKind::PdDoc);
  // The index is checked against this document's own page count; negative indices are refused.
  if (call.Failed() || record == nullptr || index < 0 ||
      static_cast<size_t>(index) >= record->model.pages.size()) {
    return call.Answer<HostPage>(nullptr, "null");
  }
  // For a document whose firstPage is 5, index 2 gives entry 7 of state.pages.
  const size_t pageIndex = record->firstPage + static_cast<size_t>(index);
  HostPage page = MakeHandle<HostPage>(HandleKind::Page, pageIndex);
  if (page == nullptr) {
    return call.Answer<HostPage>(nullptr, "null");
  }
  // The count is raised only once a handle exists. HostPageRelease lowers it, and a count still
  // above zero at the end is reported as a leaked page.
  ++call.state().pages[pageIndex].acquired;
  return call.Answer(page, ShowHandle(page));
}

void HOSTCALL op::HostPageRelease(HostPage page) {
  OpCall call(OpId::HostPageRelease, Args({ShowHandle(page)}));
  PageRef* ref = PageOf(call.state(), page);
  // An unknown handle passes null to Release, which then reports it with this message.
  call.Release(ref ? &ref->acquired : nullptr,
               "release of an unknown or released page: " + ShowHandle(page));
}

int32_t HOSTCALL op::HostPageAnnotCount(HostPage page) {
  OpCall call(OpId::HostPageAnnotCount, Args({ShowHandle(page)}));
  const PageRef* ref = PageOf(call.state(), page);
  if (call.Failed() || ref == nullptr) {
    return call.Answer<int32_t>(0, "0");
  }
  // The count is that of the annotations in the page's model.
  int32_t count = static_cast<int32_t>(PageModelOf(call.state(), *ref).annots.size());
  return call.Answer(count, ShowInt(count));
}

HostAnnot HOSTCALL op::HostPageGetAnnot(HostPage page, int32_t index) {
  OpCall call(OpId::HostPageGetAnnot, Args({ShowHandle(page), ShowInt(index)}));
  const PageRef* ref = PageOf(call.state(), page);
  if (call.Failed() || ref == nullptr || index < 0 ||
      static_cast<size_t>(index) >= PageModelOf(call.state(), *ref).annots.size()) {
    // No annotation is the value {0, 0}, because an annotation handle is a struct rather than a
    // pointer.
    return call.Answer(HostAnnot{0, 0}, "no annotation");
  }
  // With a firstAnnot of 10, index 1 gives entry 11 of state.annots.
  HostAnnot annot = MakeAnnot(ref->firstAnnot + index);
  return call.Answer(annot, ShowAnnot(annot));
}

HostBool HOSTCALL op::HostAnnotIsValid(HostAnnot annot) {
  OpCall call(OpId::HostAnnotIsValid, Args({ShowAnnot(annot)}));
  const AnnotModel* model = AnnotOf(call.state(), annot);
  // True only when the call has not failed, the handle resolves, and the model marks the
  // annotation valid.
  HostBool valid = !call.Failed() && model != nullptr && model->valid ? kHostTrue : kHostFalse;
  return call.Answer(valid, ShowBool(valid));
}

HostAtom HOSTCALL op::HostAnnotGetSubtype(HostAnnot annot) {
  OpCall call(OpId::HostAnnotGetSubtype, Args({ShowAnnot(annot)}));
  const AnnotModel* model = AnnotOf(call.state(), annot);
  if (call.Failed() || model == nullptr) {
    return call.Answer<HostAtom>(0, "atom 0");
  }
  // The subtype text is interned every time; the atom for the same text is what InternAtom returns
  // for it.
  HostAtom atom = InternAtom(call.state(), model->subtype);
  return call.Answer(atom, ShowAtom(call.state(), atom));
}

HostCosObj HOSTCALL op::HostAnnotGetCosDict(HostAnnot annot) {
  OpCall call(OpId::HostAnnotGetCosDict, Args({ShowAnnot(annot)}));
  const AnnotModel* model = AnnotOf(call.state(), annot);
  HostCosObj object = call.Failed() || model == nullptr
                          ? HostCosObj{0, 0}
                          : CosHandleOf(call.state(), &model->dictionary);
  return call.Answer(object, ShowCos(object));
}

HostCosObj HOSTCALL op::HostCosDictGet(HostCosObj dict, HostAtom key) {
  // The state is fetched before the OpCall because building its arguments already needs
  // ShowAtom(state, key).
  HostState& state = CurrentState();
  OpCall call(OpId::HostCosDictGet, Args({ShowCos(dict), ShowAtom(state, key)}));
  const CosObject* object = CosObjectOf(state, dict);
  // Atom 0, which the other lookups return for "none", is refused as a key.
  if (call.Failed() || object == nullptr || key == 0) {
    return call.Answer(HostCosObj{0, 0}, "cos null");
  }
  // The key's atom text is looked up in the dictionary, and CosFind's result is turned into a
  // handle.
  HostCosObj value = CosHandleOf(state, CosFind(*object, AtomText(state, key)));
  return call.Answer(value, ShowCos(value));
}

int32_t HOSTCALL op::HostCosObjType(HostCosObj obj) {
  OpCall call(OpId::HostCosObjType, Args({ShowCos(obj)}));
  const CosObject* object = CosObjectOf(call.state(), obj);
  // A failed call or an unknown handle reports the null type code instead of an error.
  int32_t code = call.Failed() || object == nullptr ? kCosNullCode : CosTypeCode(*object);
  return call.Answer(code, ShowInt(code));
}

HostAtom HOSTCALL op::HostCosNameValue(HostCosObj obj) {
  OpCall call(OpId::HostCosNameValue, Args({ShowCos(obj)}));
  const CosObject* object = CosObjectOf(call.state(), obj);
  // Only a Name object has a name value; any other kind gives atom 0.
  if (call.Failed() || object == nullptr || object->kind != CosKind::Name) {
    return call.Answer<HostAtom>(0, "atom 0");
  }
  HostAtom atom = InternAtom(call.state(), object->name);
  return call.Answer(atom, ShowAtom(call.state(), atom));
}

HostStream HOSTCALL op::HostCosStreamOpen(HostCosObj stream, int32_t flags) {
  OpCall call(OpId::HostCosStreamOpen,
              Args({ShowCos(stream), Hex32(static_cast<uint32_t>(flags))}));
  HostState& state = call.state();
  const CosObject* object = CosObjectOf(state, stream);
  // The handle encodes the next stream index before the checks. The flags are only logged; nothing
  // else reads them.
  HostStream handle = MakeHandle<HostStream>(HandleKind::Stream, state.streams.size());
  if (call.Failed() || object == nullptr || object->kind != CosKind::Stream || handle == nullptr) {
    return call.Answer<HostStream>(nullptr, "null");
  }
  // There are no filters here: the decoded content (flag 2) and the raw one are the same bytes.
  state.streams.push_back(StreamRec{&object->content});
  return call.Answer(handle, ShowHandle(handle));
}

}  // namespace standin
