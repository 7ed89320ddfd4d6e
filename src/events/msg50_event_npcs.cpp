// The event NPCs' rows of message 50: the wandering NPCs at the event
// places, the six switched NPCs of the main maps, the numbered training
// NPCs of map 2885, where an NPC stands, and the roaming NPC 60375. The
// visibility rule of the NPCs reads the same tables when the own man
// arrives on a map.
#include <string>

#include "chat/notice.h"
#include "events/msg50_rows.h"
#include "frame/wb_controlform.h"
#include "platform/errors.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "shell/tables/npc_table.h"
#include "world/event_npc_places.h"
#include "world/wb_man.h"
#include "world/wb_npc.h"
#include "world/wb_player.h"

namespace {

// One row as stored: map, x and y are each XORed with their own mask and then raised by the row's
// offset. With offset 5 and mask 3, a value of 6 is stored as (6 ^ 3) + 5 = 10. EventPlace turns
// this back, so other code should read places through it.
struct TMaskedPlace {
  uint32_t Offset, MapMask, XMask, YMask, Map, X, Y;
};
constexpr TMaskedPlace EventPlaces[EventPlaceCount] = {
#define EVENT_PLACE(Offset, MapMask, XMask, YMask, Map, X, Y) {Offset, MapMask, XMask, YMask, Map, X, Y},
#include "events/event_places.def"
#undef EVENT_PLACE
};

// The order is fixed by MainMapName: 0-8 for the maps from 1000 to 9000, 9 for map 9151, 10-12 for
// 9350-9352.
const char* const MainMapNames[13] = {
#define MAIN_MAP_NAME(Name) Name,
#include "events/main_map_names.def"
#undef MAIN_MAP_NAME
};

// The maps of the switched NPCs 59005-59010.
constexpr int32_t SwitchedNpcMaps[6] = {4000, 5000, 6000, 7000, 8000, 9151};
constexpr uint16_t FirstSwitchedNpc = 59005, LastSwitchedNpc = 59010;

// Gives -1 without an own man, so that comparisons with a real map number fail and callers need no
// test of their own.
int32_t OwnMap() { return wb_Mans && wb_Mans->MyRole ? wb_Mans->MyRole->NowMap : -1; }

// The first NPC of the id in the manager's slot order, or nullptr.
Twb_NPC* NpcWithId(int32_t Id) {
  if (!NPCManager) return nullptr;
  for (int32_t i = 0; i < NPCManager->FUsedCount; ++i) {
    Twb_NPC* npc = NPCManager->GetNpc(i);
    // A slot below the used count can still be empty, hence the test of the pointer.
    if (npc && npc->FNpcId == Id) return npc;
  }
  return nullptr;
}

void PlaceNpc(Twb_NPC& Npc, int32_t X, int32_t Y) {
  Npc.FPosX = Npc.FHomeX = X;
  Npc.FPosY = Npc.FHomeY = Y;
}

// The directory's slot of a wandering event NPC, -1 for an id without one.
int32_t EventNpcSlot(int32_t Id) {
  // Ids 59000-59004 take slots 0-4 and 59011-59024 take slots 5-18. The gap between them belongs
  // to the switched NPCs, which have flags instead of slots.
  if (Id >= 59000 && Id <= 59004) return Id - 59000;
  if (Id >= 59011 && Id <= 59024) return Id - 59006;
  return -1;
}

// The first event place at (X, Y), 0 for none.
int32_t EventPlaceRow(int32_t X, int32_t Y) {
  // Rows count from 1 so that 0 can mean none. Only the coordinates are compared, so if two maps
  // had a place at the same point, the lower row would win.
  for (int32_t row = 1; row <= EventPlaceCount; ++row) {
    const TEventPlace place = EventPlace(row);
    if (place.X == X && place.Y == Y) return row;
  }
  return 0;
}

// The main-map place name of a map, empty for other maps.
std::string MainMapName(int32_t Map) {
  int32_t index = -1;
  // The division covers whole thousands: map 2500 gives index 1, the same as 2000, and 9000 gives
  // 8. Maps from 9001 on have names only where the next two lines give them one.
  if (Map >= 1000 && Map <= 9000) index = Map / 1000 - 1;
  if (Map == 9151) index = 9;
  if (Map >= 9350 && Map <= 9352) index = Map - 9340;
  return index < 0 ? std::string() : GB(MainMapNames[index]);
}

void SwitchNpcs(TMsg50Body& Body, uint8_t Shown) {
  while (!Body.AtEnd()) {
    const int32_t id = Body.Int32();
    // The id has already been read, so skipping a foreign one leaves the reader at the next
    // record.
    if (id < FirstSwitchedNpc || id > LastSwitchedNpc) continue;
    // The flag is stored whatever map the own man is on, because the visibility rule reads it on a
    // later arrival. Flags start at 1: 59005 has flag 1 and 59010 flag 6.
    if (PlayerManager) PlayerManager->FSceneNpcFlags[id - FirstSwitchedNpc + 1] = Shown;
    if (OwnMap() != SwitchedNpcMaps[id - FirstSwitchedNpc]) continue;
    if (Twb_NPC* npc = NpcWithId(id)) npc->SetVisible(Shown);
  }
}

}  // namespace

TEventPlace EventPlace(int32_t Row) {
  if (Row < 1 || Row > EventPlaceCount) return {};
  // Subtracts first and applies the mask second, the reverse of how the values are stored. The
  // arithmetic is unsigned, so a difference below zero wraps without harm.
  const TMaskedPlace& p = EventPlaces[Row - 1];
  return {int32_t((p.Map - p.Offset) ^ p.MapMask), int32_t((p.X - p.Offset) ^ p.XMask),
          int32_t((p.Y - p.Offset) ^ p.YMask)};
}

void EventNpcPlaces(Twb_StageCtrl&, TMsg50Body& Body) {
  while (!Body.AtEnd()) {
    const int32_t id = Body.Int32();
    const uint16_t x = Body.Word(), y = Body.Word();
    const uint8_t action = Body.Byte();
    // A removal frees a slot only if id and both coordinates match, so one for an old place leaves
    // an NPC that has since been placed elsewhere.
    if (action == 2 && PlayerManager)
      for (TSceneNpcPlace& slot : PlayerManager->FSceneNpcPlaces)
        if (slot.Kind == id && slot.X == x && slot.Y == y) {
          slot = TSceneNpcPlace{};
          break;
        }
    const int32_t row = EventPlaceRow(x, y);
    if (row == 0) continue;
    const TEventPlace place = EventPlace(row);
    if (action == 1) {
      const int32_t slot = EventNpcSlot(id);
      // Placing an id without a slot ends its record here, before anything moves. Other actions go
      // on for such ids.
      if (slot < 0) continue;
      if (PlayerManager) PlayerManager->FSceneNpcPlaces[slot] = TSceneNpcPlace{uint16_t(id), place.Map, x, y};
    }
    // The slots are already up to date at this point; only the NPC itself depends on the own man's
    // map.
    if (place.Map != OwnMap()) continue;
    Twb_NPC* npc = NpcWithId(id);
    if (!npc) continue;
    // Every action that gets this far moves the NPC, even a removal, which then hides it at that
    // place.
    PlaceNpc(*npc, x, y);
    if (action == 1) npc->SetVisible(1);
    if (action == 2) npc->SetVisible(0);
  }
}

void SeasonalNpcsHidden(Twb_StageCtrl&, TMsg50Body& Body) { SwitchNpcs(Body, 0); }

void SeasonalNpcsShown(Twb_StageCtrl&, TMsg50Body& Body) { SwitchNpcs(Body, 1); }

void MarkerSpotValues(Twb_StageCtrl&, TMsg50Body& Body) {
  // All values and training NPCs are cleared before the body is read, so a spot the message leaves
  // out ends at 0 and hidden, and an empty body clears everything.
  if (ControlForm)
    for (uint16_t& value : ControlForm->FSpotValues) value = 0;
  const bool onMap = OwnMap() == MarkerSpotMap;
  if (onMap && NPCManager)
    for (int32_t i = 0; i < NPCManager->FUsedCount; ++i) {
      Twb_NPC* npc = NPCManager->GetNpc(i);
      if (npc && npc->FNpcId >= FirstMarkerNpc && npc->FNpcId <= LastMarkerNpc) npc->SetVisible(0);
    }
  while (!Body.AtEnd()) {
    const uint8_t spot = Body.Byte();
    // The spot is checked before it is used as an index. Spots handled earlier in the same message
    // keep their new values.
    if (spot < 1 || spot > MarkerSpotCount) throw ERangeError("marker spot outside 1-24");
    const uint16_t value = Body.Word();
    if (ControlForm) ControlForm->FSpotValues[spot] = value;
    if (!onMap || !NPCManager) continue;
    for (int32_t i = 0; i < NPCManager->FUsedCount; ++i) {
      Twb_NPC* npc = NPCManager->GetNpc(i);
      // The NPC is found by its position and not by its id, and only the first one there is shown.
      // Positions are indexed from 0, but FSpotValues by the spot number itself.
      if (npc && npc->FPosX == MarkerPositions[spot - 1][0] && npc->FPosY == MarkerPositions[spot - 1][1]) {
        npc->SetVisible(1);
        break;
      }
    }
  }
}

void NpcWhereabouts(Twb_StageCtrl&, TMsg50Body& Body) {
  const uint16_t id = Body.Word(), map = Body.Word();
  int32_t x = Body.Word(), y = Body.Word();
  const bool master = OwnRole && OwnRole->FGameMaster;
  // Built before the shift below, because the game master's line shows the coordinates as
  // received.
  const std::string extra =
      "** " + std::to_string(map) + "-" + std::to_string(x) + "-" + std::to_string(y) + "**";
  const std::string place = MainMapName(map);
  // Map 4000 is shifted on both axes: 100, 50 becomes 12900, 9650.
  if (map == 2000 || map == 4000) x += 12800;
  if (map == 3000 || map == 4000) y += 9600;
  if (map == 5000) x += 25600;
  // For example, x 40000 on map 5000 becomes 65600 and is refused. This check and the next one
  // come before any notice, so a refused message shows nothing.
  if (x > 65535 || y > 65535) throw ERangeError("NPC place past the large map");
  const int row = FindNpcRecord(id);
  if (row == 0) throw ERangeError("NPC not in the NPC table");
  // The name and its space are cut to 21 bytes. The phrase added below has 6 in GB, so it fits
  // within 27 uncut.
  const std::string name = (NpcTableA[row].Name.Text() + " ").substr(0, 21);
  Notice((name + GB("出现在")).substr(0, 27) + place + std::to_string(x) + "," + std::to_string(y));
  if (master) Notice(extra, 1);
}

void RoamingNpcSpot(Twb_StageCtrl&, TMsg50Body& Body) {
  const uint8_t spot = Body.Byte();
  if (spot > 24) throw ERangeError("roaming spot past 24");
  const int32_t own = OwnMap();
  Twb_NPC* npc = NpcWithId(RoamingNpc);
  // Hides the NPC if the own man's map has any spot at all. This must come before the next step,
  // which shows it again if the new spot is on the same map; on other maps it is left as it is.
  for (const TRoamingSpot& s : RoamingSpots)
    if (s.Map == own && npc) npc->SetVisible(0);
  if (spot >= 1 && npc && RoamingSpots[spot - 1].Map == own) {
    PlaceNpc(*npc, RoamingSpots[spot - 1].X, RoamingSpots[spot - 1].Y);
    npc->SetVisible(1);
  }
  // The map is kept even if the own man is elsewhere or the NPC is not loaded; spot 0 stores 0.
  if (ControlForm) ControlForm->FRoamingNpcMap = spot >= 1 ? RoamingSpots[spot - 1].Map : 0;
}
