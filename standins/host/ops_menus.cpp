// The menubar, menus and menu items (AcroView 16, 71, 77, 78, 80, 89, 90, 99, 100).
#include <algorithm>

#include "standins/host/handles.h"
#include "standins/host/op_call.h"

namespace standin {
namespace {

// Maps a menu handle to its record in state.menus, or to null when the handle is not of the Menu
// kind or its index lies past the end. The pointer points into the vector, so any later push_back
// onto state.menus can leave it dangling.
MenuRec* MenuOf(HostState& state, HostMenu menu) {
  size_t index = 0;
  if (!HandleIndex(menu, HandleKind::Menu, &index) || index >= state.menus.size()) {
    return nullptr;
  }
  return &state.menus[index];
}

// The same lookup for items in state.items; a later push_back onto state.items, such as the one in
// HostNewMenuItem, can leave the returned pointer dangling.
MenuItemInfo* ItemOf(HostState& state, HostMenuItem item) {
  size_t index = 0;
  if (!HandleIndex(item, HandleKind::MenuItem, &index) || index >= state.items.size()) {
    return nullptr;
  }
  return &state.items[index];
}

// There is one menubar: the Menubar-kind handle with index 0 that HostGetMenubar makes. A Menubar
// handle with any other index is rejected.
bool IsMenubar(HostMenubar menubar) {
  size_t index = 0;
  return HandleIndex(menubar, HandleKind::Menubar, &index) && index == 0;
}

// An index outside the list appends.
template <typename T>
void InsertAt(std::vector<T>& list, int32_t index, T value) {
  // With a list of 3, an index of -1, 3 or 7 appends, 0 puts the value first, and 2 puts it just
  // before the last element.
  if (index < 0 || static_cast<size_t>(index) > list.size()) {
    list.push_back(value);
  } else {
    list.insert(list.begin() + index, value);
  }
}

// A null callback is accepted without a note, so a procedure can be cleared. A non-null handle of
// the wrong kind only gets a note: the callers still store it.
void NoteCallback(OpCall& call, HostCallback callback) {
  size_t index = 0;
  if (callback != nullptr && !HandleIndex(callback, HandleKind::Callback, &index)) {
    call.Note("not a callback of this host");
  }
}

}  // namespace

HostMenubar HOSTCALL op::HostGetMenubar() {
  OpCall call(OpId::HostGetMenubar, "");
  if (call.Failed()) {
    return call.Answer<HostMenubar>(nullptr, "null");
  }
  // The handle is always built from index 0, so every call returns an equal handle, and that
  // handle is the one IsMenubar accepts.
  HostMenubar menubar = MakeHandle<HostMenubar>(HandleKind::Menubar, 0);
  return call.Answer(menubar, ShowHandle(menubar));
}

HostMenu HOSTCALL op::HostAcquireMenuByName(HostMenubar menubar, const char* name) {
  OpCall call(OpId::HostAcquireMenuByName, Args({ShowHandle(menubar), Quote(name)}));
  HostState& state = call.state();
  // A null name is refused here, before it could reach the std::string comparison below.
  if (call.Failed() || !IsMenubar(menubar) || name == nullptr) {
    return call.Answer<HostMenu>(nullptr, "null");
  }
  // A linear search by name in which the first match wins, so of two menus with the same name only
  // the lower index is ever found. Each hit raises acquired, and HostReleaseMenu takes it back; a
  // count left above zero shows up as a leak.
  for (size_t index = 0; index < state.menus.size(); ++index) {
    if (state.menus[index].info.name == name) {
      ++state.menus[index].acquired;
      HostMenu menu = MakeHandle<HostMenu>(HandleKind::Menu, index);
      return call.Answer(menu, ShowHandle(menu));
    }
  }
  call.Note("no such menu");
  return call.Answer<HostMenu>(nullptr, "null");
}

HostMenu HOSTCALL op::HostNewMenu(const char* title, const char* name, uint32_t extensionId) {
  OpCall call(OpId::HostNewMenu, Args({Quote(title), Quote(name), Hex32(extensionId)}));
  HostState& state = call.state();
  // The note is added only when the scenario refuses; a refusal from the call's own failure gets
  // none.
  if (call.Failed() || state.scenario.refuseOwnMenu) {
    if (!call.Failed()) {
      call.Note("refused by the scenario");
    }
    return call.Answer<HostMenu>(nullptr, "null");
  }
  // The handle encodes the index that the record will take, which is the current size, so it is
  // made before the push_back. A null handle means that index cannot be encoded, and then no
  // record is added.
  HostMenu menu = MakeHandle<HostMenu>(HandleKind::Menu, state.menus.size());
  if (menu == nullptr) {
    return call.Answer<HostMenu>(nullptr, "null");
  }
  MenuRec record;
  record.info.name = TextOf(name);
  record.info.title = TextOf(title);
  record.info.extensionId = extensionId;
  record.acquired = 1;  // the creator holds the new menu
  state.menus.push_back(std::move(record));
  return call.Answer(menu, ShowHandle(menu));
}

void HOSTCALL op::HostReleaseMenu(HostMenu menu) {
  OpCall call(OpId::HostReleaseMenu, Args({ShowHandle(menu)}));
  // A foreign or out-of-range handle gives no record, and Release then receives null along with
  // the message to report.
  MenuRec* record = MenuOf(call.state(), menu);
  call.Release(record ? &record->acquired : nullptr,
               "release of a menu not acquired: " + ShowHandle(menu));
}

void HOSTCALL op::HostAddMenuToMenubar(HostMenubar menubar, HostMenu menu, int32_t index) {
  OpCall call(OpId::HostAddMenuToMenubar,
              Args({ShowHandle(menubar), ShowHandle(menu), ShowInt(index)}));
  // Like the other void operations here, this one calls Done before checking its arguments, so bad
  // input ends in a note only.
  call.Done();
  HostState& state = call.state();
  size_t id = 0;
  // The menu is checked by hand rather than through MenuOf, because only its index is stored on
  // the menubar.
  if (!IsMenubar(menubar) || !HandleIndex(menu, HandleKind::Menu, &id) ||
      id >= state.menus.size()) {
    call.Note("not a menubar and menu");
    return;
  }
  // A menu is placed on the menubar at most once; adding it again at another index does not move
  // it.
  if (std::find(state.menubar.begin(), state.menubar.end(), id) != state.menubar.end()) {
    call.Note("already on the menubar");
    return;
  }
  // state.menubar holds menu indices in display order.
  InsertAt(state.menubar, index, id);
}

HostMenuItem HOSTCALL op::HostNewMenuItem(const char* title, const char* name, HostMenu submenu,
                                          HostBool longMenusOnly, int32_t shortcut, int32_t flags,
                                          void* icon, uint32_t extensionId) {
  OpCall call(OpId::HostNewMenuItem,
              Args({Quote(title), Quote(name), ShowHandle(submenu), ShowBool(longMenusOnly),
                    ShowInt(shortcut), Hex32(static_cast<uint32_t>(flags)), ShowPointer(icon),
                    Hex32(extensionId)}));
  HostState& state = call.state();
  // The handle is built from the next index before the failure check, and no record is added if
  // the call failed or the handle is null.
  HostMenuItem item = MakeHandle<HostMenuItem>(HandleKind::MenuItem, state.items.size());
  if (call.Failed() || item == nullptr) {
    return call.Answer<HostMenuItem>(nullptr, "null");
  }
  MenuItemInfo info;
  info.title = TextOf(title);
  info.name = TextOf(name);
  // The submenu handle is stored as given, without any check.
  info.submenu = submenu;
  info.longMenusOnly = longMenusOnly;
  info.shortcut = shortcut;
  info.flags = flags;
  info.icon = icon;
  info.extensionId = extensionId;
  // The item only becomes part of a menu once HostAddMenuItem adds its index to a menu's itemIds.
  state.items.push_back(std::move(info));
  return call.Answer(item, ShowHandle(item));
}

void HOSTCALL op::HostAddMenuItem(HostMenu menu, HostMenuItem item, int32_t index) {
  OpCall call(OpId::HostAddMenuItem, Args({ShowHandle(menu), ShowHandle(item), ShowInt(index)}));
  call.Done();
  HostState& state = call.state();
  MenuRec* record = MenuOf(state, menu);
  size_t id = 0;
  // There is no duplicate check here, unlike on the menubar: the same item can be added to one
  // menu twice or to several menus.
  if (record == nullptr || !HandleIndex(item, HandleKind::MenuItem, &id) ||
      id >= state.items.size()) {
    call.Note("not a menu and item");
    return;
  }
  InsertAt(record->itemIds, index, id);
}

void HOSTCALL op::HostSetItemExecuteProc(HostMenuItem item, HostCallback proc, void* clientData) {
  OpCall call(OpId::HostSetItemExecuteProc,
              Args({ShowHandle(item), ShowHandle(proc), ShowPointer(clientData)}));
  call.Done();
  NoteCallback(call, proc);
  // The procedure is stored even if NoteCallback flagged it. A bad item handle stores nothing.
  if (MenuItemInfo* info = ItemOf(call.state(), item)) {
    info->execute = proc;
    info->executeData = clientData;
  } else {
    call.Note("not an item");
  }
}

void HOSTCALL op::HostSetItemComputeEnabledProc(HostMenuItem item, HostCallback proc,
                                                void* clientData) {
  OpCall call(OpId::HostSetItemComputeEnabledProc,
              Args({ShowHandle(item), ShowHandle(proc), ShowPointer(clientData)}));
  call.Done();
  NoteCallback(call, proc);
  if (MenuItemInfo* info = ItemOf(call.state(), item)) {
    // The stored pair is the procedure and client data that decide whether the item counts as
    // enabled.
    info->computeEnabled = proc;
    info->computeEnabledData = clientData;
  } else {
    call.Note("not an item");
  }
}

}  // namespace standin
