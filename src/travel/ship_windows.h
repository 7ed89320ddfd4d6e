#pragma once
// The windows of the ships, at their least: the captain's ship panel and the
// crew job window. Apart from ships.h so that the many users of the boat
// manager do not take in the window toolkit.
#include <cstdint>
#include <memory>
#include <string>

#include "ui/wb_menu.h"

class TDorv_TextInputPop;

// The ship panel: while shown it sees every key; a click on a character sets
// the private-chat target there.
class TDorv_CtrlBoat : public TSolidForm {
public:
  TDorv_CtrlBoat() = default;
  uint8_t FShown = 0;
  // The boat's state byte; in a sea battle (kind 8) opponents are pushed
  // back from their start cells only while it is 3..6.
  uint8_t FState = 0;
  uint8_t FAiming = 0;      // the next pick aims the cannon
  uint8_t FWeaponKind = 0;  // the ship's weapon; a shot sends it less 9
  // Two bytes of the ship that a cannon shot carries.
  uint8_t FShotByte1 = 0, FShotByte2 = 0;
  int32_t FWhisperTarget = 0;
  std::string FTalkTargetName;  // GB
  void SetWhisperTarget(int32_t PlayerId) { FWhisperTarget = PlayerId; }
  // The whisper-target entry's name for the panel's own chat input.
  void SetTalkTargetByName(const std::string& Name) { FTalkTargetName = Name; }
  // Channel n on the control panel's button; the private channel asks for
  // its target. (The panel's own button and chat input come with the
  // panel.)
  void SelectChannel(int32_t Channel);
  // Set while the captain's request waits for its answer.
  uint8_t FRequestFlag = 0;
  // The seven crew entries of the captain's panel: the member's id (0 an
  // empty entry).
  struct TCrewEntry {
    int32_t Id = 0;
  };
  TCrewEntry FCrew[7];
  // The captain's last steering point, which the sailed distance counts
  // from; cleared by each steering.
  int32_t FLastSteerX = 0, FLastSteerY = 0;
  uint8_t FSteered = 0;
  // The own ship: its kind (1-8), its amount of each supply kind (1-8;
  // element 0 unused) and its room for food, sailors and shells.
  uint8_t FShipKind = 0;
  uint16_t FSupplies[9] = {};
  uint16_t FFoodCapacity = 0, FSailorCapacity = 0, FShellRoom = 0;
  // The panel's share of the ship messages (the sub-code byte first): 33
  // opens the supply before setting sail when the own man commands his ship
  // in a town scene or on the harbour maps 9853-9856, 73 the aid to another
  // ship.
  void HandleShipMessage(const std::string& Body);
};
extern std::unique_ptr<TDorv_CtrlBoat> CtrlBoat;

// The ship menu at sea, at its least: its channel pop-up selects the
// channel as the captain's panel does.
class TDorv_BoatMenuTemp : public TSolidForm {
public:
  TDorv_BoatMenuTemp() = default;
  void SelectChannel(int32_t Channel);
};
extern std::unique_ptr<TDorv_BoatMenuTemp> BoatMenuTemp;

// The boarding invitation before a ship sets sail, at its least: made and
// shown.
class TDorv_InvitManGetOnShip : public TSolidForm {
public:
  TDorv_InvitManGetOnShip() = default;
  void Open();
};
extern std::unique_ptr<TDorv_InvitManGetOnShip> InvitManGetOnShip;

// The crew job window; its job pop-up is a suggestion list.
class TDorv_AllotWork : public TSolidForm {
public:
  TDorv_AllotWork() = default;
  TDorv_TextInputPop* FJobPop = nullptr;
};
extern std::unique_ptr<TDorv_AllotWork> AllotWork;
