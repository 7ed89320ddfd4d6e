/*
 * Shows the invitation aboard as a modal window and handles two supply messages: sub-code 73 goes
 * straight to OpenSeaSupply, while 33 also fills the panel's FSupplies counters.
 */
#include "travel/ship_windows.h"

#include <string>

#include "platform/errors.h"
#include "platform/record_bytes.h"
#include "scene/wb_scene.h"
#include "travel/ships.h"
#include "travel/shipyard.h"
#include "ui/wb_menu_type.h"
#include "world/man_helpers.h"

std::unique_ptr<TDorv_InvitManGetOnShip> InvitManGetOnShip;

void TDorv_InvitManGetOnShip::Open() {
  if (!MenuHandler) return;
  MenuHandler->FocusControl(this);
  MenuHandler->SetModal(true, this);
}

void TDorv_CtrlBoat::HandleShipMessage(const std::string& Body) {
  if (Body.empty()) return;
  const std::string rest = Body.substr(1);
  if (Body[0] == 73) return OpenSeaSupply(3, rest);
  if (Body[0] != 33) return;
  const bool captain = BoatManager && BoatManager->OwnShipId != 0 && BoatManager->OwnShipId == OwnPlayerId();
  const uint16_t map = SceneCtrl ? SceneCtrl->FMapNo : 0;
  const bool town = SceneCtrl && SceneCtrl->FSceneMode == TSceneMode::Town;
  // Only a captain in town or on maps 9853 to 9856 gets the supply call; the counters below are
  // filled for everyone aboard.
  if (captain && (town || (map >= 9853 && map <= 9856))) OpenSeaSupply(1, rest);
  // The supplies loaded, by kind; a record out of range or cut short ends
  // them.
  RecordReader r(rest);
  try {
    while (r.Remaining() > 0) {
      const uint8_t kind = r.U8();
      const uint16_t count = r.U16();
      // The kind indexes FSupplies, whose elements 1 to 8 are used, so 0 or 9 must stop here.
      if (kind < 1 || kind > 8) break;
      FSupplies[kind] = count;
    }
  } catch (const EReadError&) {
  }
}
