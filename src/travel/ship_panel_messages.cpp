// The ship panel's share of the ship messages: the crew and its jobs, the
// voyage, the supplies, wind, sails and repairs; the ship's part list and
// the station tables rebuilt from the crew's jobs.
#include <algorithm>
#include <cstdint>
#include <string>

#include "battle/DZ_Unit.h"
#include "engine/wb_file.h"
#include "frame/wb_controlform.h"
#include "net/wb_msgsender.h"
#include "platform/errors.h"
#include "platform/gb_text.h"
#include "platform/record_bytes.h"
#include "role/wb_role.h"
#include "role/wb_role_type.h"
#include "scene/wb_scene.h"
#include "shell/wb_stage.h"
#include "social/family/children.h"
#include "travel/ship_windows.h"
#include "travel/ships.h"
#include "travel/shipyard.h"
#include "ui/toolkit_game.h"
#include "ui/wb_cursor.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_type.h"
#include "world/man_helpers.h"
#include "world/wb_man.h"
#include "world/wb_man_type.h"
#include "world/wb_player.h"

namespace {

// The sail picture frame of a manned mast by the wind sector (5 without
// wind).
uint8_t WindSailFrame(uint8_t Sector) { return Sector < 8 ? TDorv_CtrlBoat::InitialHeadings[Sector] : 5; }

// Gives an empty name when there is no player manager or the id isn't found, so callers can join
// the result into a notice without checking.
std::string DirectoryName(int32_t Id) {
  const Twb_Player* p = PlayerManager ? PlayerManager->GetPlayer(PlayerManager->IndexOf(Id)) : nullptr;
  return p ? p->GetName() : std::string();
}

void CrewNotice(const std::string& Text) {
  if (ToolkitGame) ToolkitGame->Notice(Text);
}

// A ship id of 0 clears the mark. Man id 0, which an empty crew slot holds, is skipped, so callers
// can pass whole crew tables.
void SetAboardMark(int32_t ManId, int32_t ShipId) {
  if (!wb_Mans || ManId == 0) return;
  if (Twb_Man* man = wb_Mans->GetMan(wb_Mans->IndexOf(ManId))) man->FBoatId = ShipId;
}

// The port map of the people who leave a ship on a sea map; the last ground
// map for the seas without a port of their own.
int32_t PortMapOf(int32_t SeaMap) {
  switch (SeaMap) {
    case 9801: return 10400;
    case 9804: return 66;
    case 9812: return 10200;
    case 9813: return 10100;
    case 9823: return 10300;
    default: return SceneCtrl ? SceneCtrl->FLastGroundMap : 0;
  }
}

// Does nothing when no port results, as when the fallback ground map is 0. The port is worked out
// first, because it depends on the map that loading the scene replaces.
void MoveToPort() {
  if (!SceneCtrl) return;
  const int32_t port = PortMapOf(SceneCtrl->FMapNo);
  if (port <= 0 || port > 0xFFFF) return;
  SceneCtrl->ClearPendingActions();
  SceneCtrl->LoadScene(uint16_t(port));
  if (MenuHandler) MenuHandler->FHovered = nullptr;
  SceneCtrl->FSceneMode = TSceneMode::Town;
}

// Reads the supply entries (kind 1..8, count); kinds outside are skipped.
void ReadSupplies(TDorv_CtrlBoat& P, RecordReader& R) {
  // An entry takes three bytes, and a shorter tail is ignored. Counts replace the stored ones
  // rather than adding to them, and kinds the message doesn't name keep their old count.
  while (R.Remaining() >= 3) {
    const uint8_t kind = R.U8();
    const uint16_t count = R.U16();
    if (kind >= 1 && kind <= 8) P.FSupplies[kind] = count;
  }
}

}  // namespace

// True means the player holds a slot afterwards, whether new or already there; a full crew gives
// false. Slots count from 1 to Crew, id 0 marks a free one, and a newcomer starts with job 0,
// which is standby.
bool TDorv_CtrlBoat::TakeCrewSlot(int32_t PlayerId) {
  if (PlayerId == 0 || CrewSlotOf(PlayerId) != 0) return CrewSlotOf(PlayerId) != 0;
  for (int32_t i = 1; i <= Crew; ++i)
    if (FCrew[i].Id == 0) {
      FCrew[i] = TDorv_Sailor{PlayerId, DirectoryName(PlayerId), 0};
      return true;
    }
  return false;
}

// The list is a run of three-byte records: position, part number, hull value; one or two spare
// bytes at the end are ignored. The tens of the part number give its class, so part 23 belongs to
// class 2. Sail powers, speed bonus and durability are gathered in locals and stored at the end.
void TDorv_CtrlBoat::SetShipParts(const std::string& List) {
  FSailCount = 0;
  // A part's power effect is signed: a heavy part slows the ship.
  int32_t sails[4] = {}, extra[4] = {}, speedBonus = 0;
  FStationParts.clear();
  uint32_t durability = 0;
  for (size_t at = 0; at + 3 <= List.size(); at += 3) {
    const uint8_t position = uint8_t(List[at]), part = uint8_t(List[at + 1]), hull = uint8_t(List[at + 2]);
    const int32_t c = part / 10;
    if (c == 9) FSupplyTotal = uint16_t(std::min<uint32_t>(FSupplyTotal + GetShipItemValue(part), 0xFFFF));
    if (c == 1 || c == 2 || c == 5) FStationParts.push_back(part);
    durability = std::min<uint32_t>(durability + hull, 0xFFFF);
    const int32_t row = BoatManager ? BoatManager->FindShipItem(part) : -1;
    const int32_t bonus = row >= 0 ? BoatManager->ShipItems[size_t(row)].Power : 0;
    // Sails sit at positions 4 to 6, which become masts 1 to 3. The class 6 parts at positions 1
    // to 3 already carry the mast number, so a sail at 5 and an extra at 2 are summed for mast 2.
    if (c == 1 && position >= 4 && position <= 6) {
      sails[position - 3] = bonus;
      ++FSailCount;
    } else if (c == 6 && position >= 1 && position <= 3) {
      extra[position] = bonus;
    } else if ((c >= 2 && c <= 5) || c == 8 || c == 9) {
      // Clamped after each part, so the narrowing to 16 bits below can't wrap.
      speedBonus = std::clamp(speedBonus + bonus, int32_t(INT16_MIN), int32_t(INT16_MAX));
    }
  }
  // Sorted by part number, and the gun deck list below inherits this order. Gun deck numbers
  // therefore index parts by ascending number, not by their place in the message.
  std::sort(FStationParts.begin(), FStationParts.end());
  // Slot 1 belongs to the captain, whose player id is also the ship's id. The job he had is
  // carried over.
  FCrew[1] = TDorv_Sailor{OwnShipId(), DirectoryName(OwnShipId()), FCrew[1].Job};
  FSpeedBonus = int16_t(speedBonus);
  // The sum is held within 0 to 255: a sail of 200 with an extra of 80 gives 255, and a negative
  // sum gives 0.
  for (int32_t i = 1; i <= 3; ++i) FSailPowers[i] = uint16_t(std::clamp(sails[i] + extra[i], 0, 255));
  // The summed hull becomes both the maximum and the current value, so a new part list leaves the
  // ship at full durability.
  FMaxDurability = FDurability = uint16_t(durability);
  FDurabilityShown = int32_t(durability);
  if (TDorv_Boat* own = OwnShipRecord()) own->Hull = own->MaxHull = int32_t(durability);
  FGunDeckParts.clear();
  for (uint8_t part : FStationParts)
    if (part / 10 == 2) FGunDeckParts.push_back(part);
  // Has to follow the filling of the gun deck list, from which the rebuild takes the gun class.
  if (!IsCaptain()) RebuildStations();
}

// Empties the four station tables and fills them again. The captain's own client places him from
// the FOn and FOwn fields, which must be right before the call; the others are placed from their
// jobs in FCrew. If two sailors share a station, the one in the later slot replaces the earlier.
void TDorv_CtrlBoat::RebuildStations() {
  for (auto* table : {FMasts, FGunDecks, FRepairRooms, FStandby})
    for (int32_t i = 0; i < (table == FMasts ? 5 : Crew + 1); ++i) table[i] = TDorv_Sailor{};
  int32_t standby = 1;
  const int32_t own = OwnPlayerId();
  // The captain is listed on standby even while he also mans a mast, gun deck or repair room.
  if (IsCaptain()) {
    FOnStandby = 1;
    FStandby[standby++] = TDorv_Sailor{own, OwnManName(), 0};
    if (FOnMast && FOwnMast >= 1 && FOwnMast <= 3) FMasts[FOwnMast] = TDorv_Sailor{own, OwnManName(), WindSailFrame(FWindSector)};
    if (FOnGunDeck && FOwnGunDeckJob >= 10 && FOwnGunDeckJob <= 16)
      FGunDecks[FOwnGunDeckJob - 9] = TDorv_Sailor{own, OwnManName(), FOwnGunDeckJob};
    if (FInRepairRoom && FOwnRepairJob >= 20 && FOwnRepairJob <= 26)
      FRepairRooms[FOwnRepairJob - 19] = TDorv_Sailor{own, OwnManName(), FOwnRepairJob};
  } else {
    // On a crew member's client these fields are results, not input: they are cleared here and set
    // again when the loop meets the own id.
    FOnMast = FOnGunDeck = FInRepairRoom = FOnStandby = 0;
    FOwnMast = FOwnRepairJob = FOwnGunDeckJob = 0;
    const Twb_Man* captain = wb_Mans ? wb_Mans->GetMan(wb_Mans->IndexOf(OwnShipId())) : nullptr;
    FStandby[standby++] = TDorv_Sailor{OwnShipId(), captain ? captain->GetName() : std::string(), 0};
  }
  // Starts at 2 because the captain in slot 1 has been placed above.
  for (int32_t i = 2; i <= Crew; ++i) {
    const TDorv_Sailor& s = FCrew[i];
    if (s.Id == 0) continue;
    const bool mine = s.Id == own;
    if (s.Job == 0) {
      if (standby <= Crew) FStandby[standby++] = TDorv_Sailor{s.Id, s.Name, 0};
      if (mine) FOnStandby = 1;
    } else if (s.Job >= 1 && s.Job <= 3) {
      // In the mast table Job holds the sail picture frame, not the job number as in the gun deck
      // and repair tables.
      FMasts[s.Job] = TDorv_Sailor{s.Id, s.Name, WindSailFrame(FWindSector)};
      if (mine) FOnMast = 1, FOwnMast = s.Job;
    } else if (s.Job >= 10 && s.Job <= 16) {
      // Jobs 10 to 16 become gun decks 1 to 7, so job 12 is deck 3. Repair jobs 20 to 26 become
      // rooms 1 to 7 in the same way.
      FGunDecks[s.Job - 9] = TDorv_Sailor{s.Id, s.Name, s.Job};
      if (mine) FOnGunDeck = 1, FOwnGunDeckJob = s.Job;
    } else if (s.Job >= 20 && s.Job <= 26) {
      FRepairRooms[s.Job - 19] = TDorv_Sailor{s.Id, s.Name, s.Job};
      if (mine) FInRepairRoom = 1, FOwnRepairJob = s.Job;
    }
  }
  PlaceCrewOnDeck();
  if (!FOnGunDeck) return;
  // A gun deck past the ship's gun deck parts keeps the class it had.
  const size_t deck = size_t(FOwnGunDeckJob - 9);
  if (deck < 1 || deck > FGunDeckParts.size()) return;
  // Decks count from 1 and the list from 0: with parts 20 and 23, job 11 is deck 2, which takes
  // part 23 and so gun class 1.
  const uint8_t part = FGunDeckParts[deck - 1];
  if (part == 20) FGunClass = 3;
  else if (part == 21 || part == 22) FGunClass = 2;
  else if (part == 23 || part == 24) FGunClass = 1;
}

// Stops at the first match, searching masts, gun decks, repair rooms and then standby. That is
// enough for a sailor with one job, since only the captain can stand in two tables.
void TDorv_CtrlBoat::RemoveFromStations(int32_t PlayerId) {
  for (auto [table, last] : {std::pair{FMasts, 4}, {FGunDecks, Crew}, {FRepairRooms, Crew}, {FStandby, Crew}})
    for (int32_t i = 1; i <= last; ++i)
      if (table[i].Id == PlayerId) {
        table[i] = TDorv_Sailor{};
        return;
      }
}

void TDorv_CtrlBoat::MarkCrewAboard() {
  for (int32_t i = 1; i <= Crew; ++i) SetAboardMark(FCrew[i].Id, OwnShipId());
}

void TDorv_CtrlBoat::MarkCrewAshore() {
  for (int32_t i = 1; i <= Crew; ++i) SetAboardMark(FCrew[i].Id, 0);
}

// Without a record of the own ship the earlier anchor position stays.
void TDorv_CtrlBoat::NoteAnchorPosition() {
  if (const TDorv_Boat* own = OwnShipRecord()) {
    FAnchorX = own->X;
    FAnchorY = own->Y;
  }
}

// Derives the counters from FSupplies, so new supplies must be stored first. Kind 1 is food, kind
// 2 sailors, and kinds 3 to 8 are added up as shells. FFourth goes back to 0.
void TDorv_CtrlBoat::ResetSupplyCounters() {
  FFood = FSupplies[1];
  FSailors = FSupplies[2];
  FShells = 0;
  for (int32_t k = 3; k <= 8; ++k) FShells += FSupplies[k];
  FFourth = 0;
  FirstAmmunitionKind();
}

// The own role and man are cleared separately, as the crew loop reaches just the men listed in
// FCrew. After this call the panel may already be destroyed, so a caller must not touch its
// members.
void TDorv_CtrlBoat::ClosePanel() {
  MarkCrewAshore();
  if (OwnRole) OwnRole->FBoatId = 0;
  if (Twb_Man* own = OwnMan()) own->FBoatId = 0;
  if (ControlForm) ControlForm->SetVisible(true);
  if (CtrlBoat.get() != this) return;
  // The panel may be closing from inside one of its own messages: it goes
  // at the next flush.
  if (MenuHandler)
    MenuHandler->DisposeForm(CtrlBoat.release());
  else
    CtrlBoat.reset();
}

// The first byte selects the message and the reader starts behind it. Fields must be read in the
// order they arrive, and unknown numbers are ignored.
void TDorv_CtrlBoat::ShipMessage(const std::string& Body) {
  if (Body.empty()) return;
  const uint8_t sub = uint8_t(Body[0]);
  RecordReader r(Body, 1);
  const int32_t own = OwnPlayerId();
  const bool captain = IsCaptain();
  switch (sub) {
    case 16: {
      const int32_t id = r.I32();
      const uint8_t answer = r.U8();
      const std::string name = DirectoryName(id);
      if (answer == 1) {
        if (InvitManGetOnShip) InvitManGetOnShip->AddName(name);
        CrewNotice(name + GB("愿意跟你一起遨游大海"));
      } else {
        CrewNotice(name + GB("不愿意上你的船"));
      }
      return;
    }
    case 18: {
      const int32_t id = r.I32();
      // Boarding counts only before the voyage, and the own player is not announced to himself.
      if ((BoatManager && BoatManager->AtSea) || id == own) return;
      if (!TakeCrewSlot(id)) return;
      SetAboardMark(id, OwnShipId());
      const std::string name = DirectoryName(id);
      if (captain && InvitManGetOnShip) InvitManGetOnShip->AddName(name);
      CrewNotice(name + GB("已经登上船"));
      RebuildStations();
      return;
    }
    case 19: {
      const int32_t id = r.I32();
      SetAboardMark(id, 0);
      if (id == own) {
        // Comes before the ships are cleared and ends the case: the own player leaves the whole
        // ship, so the crew tables need no update.
        MoveToPort();
        if (BoatManager) {
          BoatManager->LeaveShip();
          BoatManager->ClearShips();
        }
        CrewNotice(GB("船长请你下船"));
        return;
      }
      const int32_t slot = CrewSlotOf(id);
      if (slot == 0) return;
      // Copied before the slot is emptied, because the notice below still needs it.
      const std::string name = FCrew[slot].Name;
      if (InvitManGetOnShip) InvitManGetOnShip->RemoveName(name);
      RemoveFromStations(id);
      FCrew[slot] = TDorv_Sailor{};
      CrewNotice(name + GB("已经离开船"));
      RebuildStations();
      ComputeSailPower();
      return;
    }
    case 20: {
      if (r.U8() != 1) return CrewNotice(GB("分配工作失败"));
      // Saved before the standby flag is cleared, as the loop below asks where the own man stood
      // before the new jobs.
      const bool wasStandby = FOnStandby != 0;
      // The message carries the full assignment: whoever it doesn't list falls back to job 0 and
      // so to standby.
      for (int32_t i = 1; i <= Crew; ++i) FCrew[i].Job = 0;
      FOnMast = FOnGunDeck = FInRepairRoom = FOnStandby = 0;
      FOwnMast = FOwnRepairJob = FOwnGunDeckJob = 0;
      uint8_t captainMast = 0;
      while (r.Remaining() >= 5) {
        const int32_t id = r.I32();
        const uint8_t job = r.U8();
        const int32_t slot = CrewSlotOf(id);
        if (slot == 0) continue;
        FCrew[slot].Job = job;
        // Set here for the captain because RebuildStations reads these fields on his client; for a
        // crew member it works them out itself.
        if (captain && id == own) {
          if (job >= 1 && job <= 3) FOnMast = 1, FOwnMast = job;
          if (job >= 10 && job <= 16) FOnGunDeck = 1, FOwnGunDeckJob = job;
          if (job >= 20 && job <= 26) FInRepairRoom = 1, FOwnRepairJob = job;
        }
        if (slot == 1 && job >= 1 && job <= 3) captainMast = job;
        if (wasStandby && id == own && job != 0 && BoatManager && BoatManager->OnDeck && StageCtrl)
          StageCtrl->ToggleInsideView();
      }
      // Slot 1 keeps just a mast job. A gun deck or repair job of the captain is stored as 0 here
      // and lives on in his own fields.
      FCrew[1].Job = captainMast;
      RebuildStations();
      ComputeSailPower();
      return;
    }
    case 23: {
      const uint16_t angle = r.U16(), x = r.U16(), y = r.U16();
      const uint8_t direction = r.U8();
      TDorv_Boat* ship = OwnShipRecord();
      if (!ship) return;
      ship->Heading = int16_t(angle);
      // Keeps the direction within the eight values 0 to 7, so 9 would become 1.
      ship->Direction = direction & 7;
      // The captain's client takes over the heading but not the target point; the crew's clients
      // steer towards it.
      if (!captain) ship->SteerTo(x, y);
      return;
    }
    case 24: {
      const uint8_t mast = r.U8();
      const uint16_t angle = r.U16();
      if (mast < 1 || mast > 4) return;
      FSails[mast].Angle = angle;
      // Replaces the sail frame in the mast table. The next rebuild of the stations puts the
      // wind's frame back on manned masts.
      FMasts[mast].Job = HeadingIndexOfAngle(angle);
      return;
    }
    // State 1 starts the voyage, and any other value ends it.
    case 25: {
      const uint8_t state = r.U8();
      if (state == 1) {
        SendDefaultJobs();
        if (BoatManager) BoatManager->AtSea = BoatManager->FOwnShip = 1;
        MarkCrewAboard();
        if (OwnRole) OwnRole->FBoatId = OwnShipId();
        if (Twb_Man* m = OwnMan()) m->FBoatId = OwnShipId();
        if (captain) {
          SetVisible(true);
          if (ControlForm) ControlForm->SetVisible(false);
        }
        if (TDorv_Boat* ship = OwnShipRecord()) ship->State = 1;
        NoteAnchorPosition();
        if (BoatManager) BoatManager->SeaAreaName = SeaZoneName();
        if (MouseCursor) MouseCursor->SetShape(11);
        if (DZ) DZ->LoadMonsterPictures();
        // Fishing that the sailing interrupted goes on from the deck.
        const auto& resume = StageCtrl ? &StageCtrl->FResume : nullptr;
        if (resume && resume->Kind == 4 && resume->Flags != 0) {
          if (BoatManager) BoatManager->GoOnDeck();
          if (OwnRole) OwnRole->FAutoWorkMode = 2;
          const bool net = resume->Tool == 45002 || resume->Tool == 45405 || resume->Tool == 45425;
          if (MouseCursor) MouseCursor->LoadDataCursor(22, net ? "cursor\\cur14_02.ani" : "cursor\\cur43_01.ani");
        }
        return;
      }
      // Runs before the ships are cleared, and takes a crew member ashore if his saved scene mode
      // is the town.
      if (!captain && SceneCtrl && SceneCtrl->FSavedMode == TSceneMode::Town) MoveToPort();
      if (BoatManager) {
        BoatManager->LeaveShip();
        BoatManager->ClearShips();
      }
      return;
    }
    case 26:
      if (BoatManager) BoatManager->LeaveShip();
      return;
    case 31:
      while (r.Remaining() >= 4) TakeCrewSlot(r.I32());
      RebuildStations();
      return;
    // Here the job comes before the id, the reverse of message 20. Ids without a crew slot are
    // skipped, so message 31 has to fill the slots first. Sailors not listed keep their job.
    case 32:
      while (r.Remaining() >= 5) {
        const uint8_t job = r.U8();
        const int32_t id = r.I32();
        if (const int32_t slot = CrewSlotOf(id)) {
          FCrew[slot].Name = DirectoryName(id);
          FCrew[slot].Job = job;
        }
      }
      RebuildStations();
      ComputeSailPower();
      return;
    case 33: {
      // The supply window gets the raw entries, since it opens before they are read into FSupplies
      // below.
      const std::string payload = Body.substr(1);
      if (captain && SceneCtrl) {
        const uint16_t map = SceneCtrl->FMapNo;
        if (SceneCtrl->FSceneMode == TSceneMode::Town || (map >= 9853 && map <= 9856)) {
          OpenSeaSupply(1, payload);
        } else if (SceneCtrl->FSceneMode == TSceneMode::OpenMap) {
          // Ship kind 1 skips the invitation and goes straight to the question about setting sail.
          if (!InvitManGetOnShip && FShipKind != 1) OpenInvitation();
          if (FShipKind == 1) AskSetSail();
        }
      }
      ReadSupplies(*this, r);
      ResetSupplyCounters();
      return;
    }
    case 41: {
      const int32_t money = r.I32();
      if (OwnRole) OwnRole->UpdateAttribute(60, money);
      ReadSupplies(*this, r);
      ResetSupplyCounters();
      return;
    }
    case 43: {
      const int32_t repairer = r.I32();
      const uint16_t value = r.U16();
      FDurabilityShown = FDurability = value;
      if (TDorv_Boat* ship = OwnShipRecord()) {
        ship->Hull = value;
        if (BoatManager) BoatManager->UpdateBoatPicture(*ship, value, ship->MaxHull);
      }
      CrewNotice(DirectoryName(repairer) + GB("辛苦修复船只，耐久度为 ") + std::to_string(value));
      return;
    }
    case 50: {
      const uint8_t deck = r.U8(), code = r.U8();
      // Codes 1 to 5 are the seconds themselves, 6 means 3 seconds, and 0 or anything above 6
      // means 5.
      const int16_t seconds = code == 6 ? 3 : code == 0 || code > 6 ? 5 : code;
      // The bar is for the own gun deck alone: deck 3 matches job 12.
      if (!FOnGunDeck || deck + 9 != FOwnGunDeckJob) return;
      FReloadBar = std::make_unique<TDorv_TimeBar>();
      FReloadBar->Setup(4, TRect{74, 138, 143, 145}, TRect{19, 142, 88, 149}, 2113, 0xF800, seconds);
      FLoading = 1;
      return;
    }
    case 61:
      FWindDirection = r.U16();
      SetWindSector();
      return;
    case 70:
      // The hint names what the button will do next: with 1 it offers to moor, otherwise to weigh
      // anchor, and the place where the ship lies is noted.
      if (r.U8() == 1) {
        FButtonHints[2] = GB("停泊");
      } else {
        FButtonHints[2] = GB("起锚");
        NoteAnchorPosition();
      }
      return;
    case 71:
      // The flag is inverted: 1 means the sails are set, anything else that they are furled.
      FSailsFurled = r.U8() != 1;
      return;
    case 72:
      FRowing = r.U8() == 1;
      return;
    case 73:
      OpenSeaSupply(3, Body.substr(1));
      return;
    case 74: {
      const uint16_t food = r.U16(), sailors = r.U16();
      const uint8_t fourth = r.U8();
      const uint16_t durability = r.U16();
      FSupplies[1] = food;
      FSupplies[2] = sailors;
      // The counters are written one by one because ResetSupplyCounters would set this value back
      // to 0.
      FFourth = fourth;
      FDurability = durability;
      if (TDorv_Boat* ship = OwnShipRecord()) {
        ship->Hull = durability;
        // A ship in state 3 takes the new hull value but keeps its picture.
        if (ship->State != 3 && BoatManager) BoatManager->UpdateBoatPicture(*ship, durability, ship->MaxHull);
      }
      FFood = food;
      FSailors = sailors;
      FDurabilityShown = durability;
      return;
    }
    case 76: {
      uint16_t counts[6];
      for (uint16_t& c : counts) c = r.U16();
      FShells = 0;
      for (int32_t k = 0; k < 6; ++k) {
        // The six counts belong to kinds 3 to 8, so the first goes to kind 3. Food and sailors
        // stay as they are.
        FSupplies[k + 3] = counts[k];
        FShells += counts[k];
      }
      FirstAmmunitionKind();
      return;
    }
    case 81: {
      const int32_t id = r.I32();
      const uint16_t x = r.U16(), y = r.U16();
      // Movements of others matter only while the own man is on standby, and his own echo is
      // ignored.
      if (!FOnStandby || id == own || !wb_Mans) return;
      Twb_Man* man = wb_Mans->GetMan(wb_Mans->IndexOf(id));
      if (!man) return;
      if (BoatManager && BoatManager->OnDeck) {
        man->WalkTo(x, y);
      } else {
        // With the deck not shown the man doesn't walk; just his destination is remembered.
        man->FLastDestX = x;
        man->FLastDestY = y;
      }
      if (man->FHasChild && ChildManager) ChildManager->SetBoatPosition(id, x, y);
      return;
    }
    default:
      return;
  }
}
