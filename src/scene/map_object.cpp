/*
 * Keeps a set of the addresses of living map objects, entered by the constructor and removed by
 * the destructor, so that a bare pointer can be looked up without being dereferenced.
 */
#include "scene/map_object.h"

#include <unordered_set>

#include "ui/wb_cursor.h"
#include "ui/wb_menu.h"

namespace {

std::unordered_set<const void*>& LiveObjects() {
  static std::unordered_set<const void*> objects;
  return objects;
}

}  // namespace

TMapObject::TMapObject(TMapObjectKind Kind) : FMapKind(Kind) {
  LiveObjects().insert(static_cast<const void*>(this));
}

TMapObject::~TMapObject() {
  LiveObjects().erase(static_cast<const void*>(this));
  if (MenuHandler) {
    if (MenuHandler->HoveredObject == this) MenuHandler->HoveredObject = nullptr;
    if (MenuHandler->PrevHoveredObject == this) MenuHandler->PrevHoveredObject = nullptr;
  }
  if (MouseCursor && MouseCursor->FCarried == this) MouseCursor->FCarried = nullptr;
}

TMapObject* AsMapObject(const void* Object) {
  // The set holds addresses of the TMapObject part, so a caller must convert from TMapObject* for
  // the lookup to match.
  if (!Object || !LiveObjects().count(Object)) return nullptr;
  return static_cast<TMapObject*>(const_cast<void*>(Object));
}
