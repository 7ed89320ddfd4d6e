// The sea-zone messages: the facility list, the device list for the build
// window or the depot, entering the editor and the arrangement results, the
// sacred beast, the feeding notice and the advanced skill's state bytes; and
// the battle around the headquarters' facilities (message 188, 82-90).
#include <string>

#include "chat/notice.h"
#include "engine/SarnSound.h"
#include "frame/wb_commandform.h"
#include "platform/gb_text.h"
#include "platform/record_bytes.h"
#include "scene/Mirt_Draw.h"
#include "scene/wb_mapctrl.h"
#include "scene/wb_scene.h"
#include "shell/wb_stage.h"
#include "skills/advanced/HighLevelSkill.h"
#include "travel/seazone.h"
#include "travel/seazone_beast.h"
#include "travel/ships.h"
#include "ui/form_slot.h"
#include "ui/wb_dialogs.h"
#include "world/man_helpers.h"

namespace {

// Turns sea-zone message bodies into changes of client state: one dispatcher switches on a leading
// sub-code for the base, and a set of free functions handles the battle around it. The facility
// list is kept on CommandForm when it arrives, and the editor and a later change of side both load
// from that kept copy. The battle functions mostly walk fixed-size records and look facilities up
// by number and ships by id through BoatManager. The headquarters has a reserved number and fixed
// coordinates, so it is handled before any lookup.
constexpr uint16_t SeaZoneMapNo = 9857;

// The map comes first, because the land is restored on it, and SeaZoneEdit must exist before the
// kept list is loaded into it. The build window is shown last.
void EnterEditor() {
  if (MapCtrl) {
    MapCtrl->FViewLeft = 6900;
    MapCtrl->FViewTop = 3700;
  }
  // Reloading is skipped when the scene is already on this map, which is why the land has to be
  // restored separately below.
  if (MirtDraw && (!SceneCtrl || SceneCtrl->FMapNo != SeaZoneMapNo)) MirtDraw->LoadMap(std::to_string(SeaZoneMapNo));
  if (SceneCtrl) SceneCtrl->FSceneMode = TSceneMode::SeaZoneEditor;
  if (!SeaZoneEdit) SeaZoneEdit = std::make_unique<TLMT_SeaZoneEdit>();
  // The editor works on the map's own land: what the gates' states changed
  // since is undone.
  if (MirtDraw) MirtDraw->LoadSeaZoneLand();
  if (CommandForm) SeaZoneEdit->LoadElements(CommandForm->FSeaZoneList);
  MadeAndRegistered(SeaBuild).Show();
}

void ShowBox(const std::string& Gb) {
  if (MessageForm) MessageForm->ShowText(Gb);
}

}  // namespace

void HandleSeaZoneMessage(const std::string& Body) {
  RecordReader r(Body);
  const uint8_t sub = r.U8();
  // The reader has passed the sub-code and rest starts just after it, so both stand at the same
  // payload byte.
  const std::string rest = Body.substr(1);
  switch (sub) {
    case 1:
      if (CommandForm) CommandForm->FSeaZoneList = rest;
      LoadSeaZoneFacilities(rest);
      break;
    case 2:
      // An existing depot window takes the list. Otherwise it fills the build window, which stays
      // unseen until result 1 of sub-code 3 shows it.
      if (InquireDepotForm) {
        InquireDepotForm->SetDepot(rest);
        InquireDepotForm->Show();
      } else {
        MadeAndRegistered(SeaBuild).SetDevices(rest);
      }
      break;
    case 3: {
      const uint8_t result = r.U8();
      if (result == 1) EnterEditor();
      // Only this result carries a number: 03 02 05 00 puts 5 in front of the text.
      if (result == 2) ShowBox(std::to_string(r.U16()) + GB("正在布置中!"));
      if (result == 3) ShowBox(GB("布置总坛失败"));
      if (result == 4) ShowBox(GB("布置总坛成功"));
      break;
    }
    case 4:
      if (FeedStBeast) {
        FeedStBeast->SetState(rest);
        FeedStBeast->Show();
      } else if (StageCtrl) {
        const uint8_t level = r.U8();
        // These four bytes are the experience behind the beast window's bar; without that window
        // only the level and the value are kept.
        r.Skip(4);
        const int32_t value = r.I32();
        StageCtrl->FSeaBeastLevel = level;
        StageCtrl->FSeaBeastValue = value;
      }
      break;
    case 5:
      Notice(GB("此次贡献喂养值:") + std::to_string(r.I32()), 2);
      break;
    case 6:
      if (HighLevelSkill) HighLevelSkill->SetDefenceBoosts(rest);
      break;
    default:
      break;
  }
}

// ---------------------------------------------------------------------------
// The battle around the headquarters (message 188, sub-codes 82-90)
// ---------------------------------------------------------------------------

namespace {

// The loaded facility of a record's number; nullptr ends the message.
Tpelk_SeaZoneEqu* FacilityOf(uint16_t Number) {
  return BoatManager ? BoatManager->FacilityOfNumber(Number) : nullptr;
}

// X and Y are passed on as they are, so callers subtract the picture's offset themselves.
void Burst(uint8_t Kind, int32_t X, int32_t Y, const char* Sound) {
  UsedAmmuManager().AddBurst(0, Kind, 0, 0, X, Y);
  PlaySoundEffect(Sound, true);
}

}  // namespace

void SeaBatteriesFire(const std::string& Body) {
  RecordReader r(Body);
  // A record is number, x and y, two bytes each; a shorter tail is ignored.
  while (r.Remaining() >= 6) {
    const uint16_t number = r.U16();
    const int32_t x = r.U16(), y = r.U16();
    if (number == SeaHeadquartersNumber) {
      UsedAmmuManager().AddFallingShot(0, 13, 0, SeaHeadquartersX, SeaHeadquartersY, x, y, 45);
      Burst(1, SeaHeadquartersX, SeaHeadquartersY, "Ammu09");
      continue;
    }
    Tpelk_SeaZoneEqu* facility = FacilityOf(number);
    // An unknown number drops the records after it too, not just its own.
    if (!facility) return;
    // Numbers in the message count from 1, while the facility is given the number less one:
    // facility 1 passes 0.
    facility->Fire(uint16_t(number - 1), x, y);
  }
}

void SeaShellsLand(const std::string& Body) {
  RecordReader r(Body);
  while (r.Remaining() >= 7) {
    const uint16_t number = r.U16();
    // The point is used only for the headquarters, but must be read for every record to reach the
    // flag and the next record.
    const int32_t x = r.U16(), y = r.U16();
    const uint8_t flag = r.U8();
    const bool hit = flag == 1 || flag == 2;
    if (number == SeaHeadquartersNumber) {
      if (hit)
        Burst(2, x - 110, y - 160, "Ammu01");
      else
        Burst(15, x - 55, y - 80, "Ammu02");
      continue;
    }
    Tpelk_SeaZoneEqu* facility = FacilityOf(number);
    if (!facility) return;
    // A facility's shell lands at the target it holds itself, not at the record's point.
    const int32_t tx = facility->FTargetX, ty = facility->FTargetY;
    if (hit)
      facility->AddEffect(uint16_t(number - 1), 2, 1, tx - 130, ty - 155);
    else
      facility->AddEffect(uint16_t(number - 1), 15, 1, tx - 30, ty - 65);
    PlaySoundEffect(hit ? "Ammu01" : "Ammu02", true);
  }
}

void SeaFacilityValues(const std::string& Body) {
  RecordReader r(Body);
  while (r.Remaining() >= 6) {
    const uint16_t number = r.U16();
    const int32_t value = r.I32();
    Tpelk_SeaZoneEqu* facility = FacilityOf(number);
    if (!facility) return;
    facility->FValue = value;
    // A sluice gate at value 0 also changes the land around it: 01 00 00 00 00 00 opens facility
    // 1's broken shape if it is of kind 20.
    if (facility->FKind == 20 && value == 0) SetSluiceGateAt(0, facility->FX, facility->FY);
    if (facility->FJump) facility->FJump->Start(value, facility->FX, facility->FY);
    facility->UpdateLook(facility->FKind, value);
  }
}

void SeaFacilityDestroyed(const std::string& Body) {
  RecordReader r(Body);
  const uint16_t number = r.U16();
  Tpelk_SeaZoneEqu* facility = FacilityOf(number);
  if (!facility) return;
  facility->UpdateLook(facility->FKind, 0);
  facility->AddEffect(uint16_t(number - 1), 16, 1, facility->FX - 66, facility->FY - 130);
  PlaySoundEffect("Ammu02", true);
}

void SeaShipSides(const std::string& Body) {
  if (!BoatManager) return;
  RecordReader r(Body);
  while (r.Remaining() >= 5) {
    const int32_t id = r.I32();
    const uint8_t side = r.U8();
    // An unknown ship is passed over and the loop goes on, unlike the facility records.
    if (TDorv_Boat* ship = BoatManager->GetBoat(BoatManager->IndexOfBoat(id))) ship->Side = side;
    // The player's own record reloads the facilities from the kept list, after the new side is
    // set.
    if (id == OwnPlayerId() && CommandForm) LoadSeaZoneFacilities(CommandForm->FSeaZoneList);
  }
}

void SeaFortRefused(const std::string& Body) {
  RecordReader r(Body);
  // Any result but 2 is ignored; 2 also clears the own ship's fort number.
  if (r.U8() != 2) return;
  Notice(GB("距离太远或碉堡空间已满无法进入"), 0);
  if (BoatManager && BoatManager->OwnShip) BoatManager->OwnShip->FortNumber = 0;
}

void SeaShipsInForts(const std::string& Body) {
  if (!BoatManager) return;
  RecordReader r(Body);
  while (r.Remaining() >= 5) {
    const int32_t id = r.I32();
    const uint8_t value = r.U8();
    TDorv_Boat* ship = BoatManager->GetBoat(BoatManager->IndexOfBoat(id));
    if (!ship) continue;
    // Values other than 1 and 2 leave the ship as it was.
    if (value == 1) ship->InFort = 1;
    if (value == 2) ship->InFort = 0;
  }
}

void SeaExplosion(const std::string& Body) {
  RecordReader r(Body);
  const int32_t x = r.U16(), y = r.U16();
  // Two bursts share one centre with different offsets: for 1000, 1000 they start at 900, 840 and
  // 940, 880.
  Burst(2, x - 100, y - 160, "Ammu01");
  Burst(16, x - 60, y - 120, "Ammu02");
}

void SeaMarkNumber(const std::string& Body) {
  RecordReader r(Body);
  const int32_t value = r.I32();
  // The number starts at a fixed map point; the message carries only the value.
  if (BoatManager && BoatManager->ZoneMark) BoatManager->ZoneMark->FJump.Start(value, 7312, 3814);
}
