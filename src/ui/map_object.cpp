/*
 * Unhooks a dying map object from the menu handler and the cursor, and hands out its liveness
 * token.
 */
#include "ui/map_object.h"

#include "ui/wb_cursor.h"
#include "ui/wb_menu_type.h"

TMapObject::~TMapObject() {
  if (MenuHandler) MenuHandler->ForgetMapObject(this);
  if (MouseCursor && MouseCursor->FCarried == this) MouseCursor->FCarried = nullptr;
}

std::weak_ptr<const void> TMapObject::LifeToken() const {
  if (!FLifeToken) FLifeToken = std::make_shared<char>(0);
  return FLifeToken;
}
