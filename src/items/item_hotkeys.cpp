// The maze map's hot key: any key closes the map while it is shown.
#include "items/zov_showmap.h"
#include "shell/key_owners.h"
#include "ui/hot_keys.h"
#include "ui/wb_menu_type.h"

namespace {

THotKeyResult CloseMazeMap(uint16_t, uint8_t) {
  if (!MenuHandler || !MenuHandler->FShowMapShown) return THotKeyResult::Pass;
  MenuHandler->FShowMapShown = 0;
  if (ShowMap) MenuHandler->HideForm(ShowMap.get());
  return THotKeyResult::Stop;
}

}  // namespace

void Items::RegisterHotKeys(THotKeyTable& Keys) {
  Keys.Register({"close maze map", THotKeyRow::MazeMapShown, 0, 0, 0, CloseMazeMap});
}
