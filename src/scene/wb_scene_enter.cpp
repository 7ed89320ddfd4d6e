// Entering maps: the scene mode and group of a map number, loading a map by
// its mode with a blocked start moved and reported, the return after a
// battle, and the scene-change requests (the repeat after a time-out, the
// game master's jump).
#include <algorithm>
#include <cstdio>

#include "battle/DZ_Fight_Unit.h"
#include "battle/DZ_Unit.h"
#include "chat/wb_noteform.h"
#include "engine/SarnSound.h"
#include "engine/wb_log.h"
#include "engine/mmxutil.h"
#include "engine/wb_graph.h"
#include "scene/Mirt_EventObj.h"
#include "frame/wb_commandform.h"
#include "frame/wb_controlform.h"
#include "scene/building_grid.h"
#include "scene/housing_maps.h"
#include "net/wb_commute.h"
#include "net/wb_msgsender.h"
#include "world/pets.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "scene/B_Weather.h"
#include "scene/Mirt_Draw.h"
#include "scene/TVW_Scene.h"
#include "scene/b_MusicCtrl.h"
#include "scene/wb_particles.h"
#include "scene/wb_mapctrl.h"
#include "scene/wb_scene.h"
#include "shell/wb_stage.h"
#include "shell/world_stage_hooks.h"
#include "ui/wb_cursor.h"
#include "ui/wb_menu_type.h"
#include "world/vehicle_state.h"
#include "world/wb_man.h"
#include "world/wb_hunter.h"
#include "world/wb_npc.h"
#include "world/wb_party.h"

namespace {


bool IsHomeMap(int32_t Map) { return Map >= 21000 && Map <= 22999; }
bool IsLayoutMap(int32_t Map) { return Map >= 23000 && Map <= 24999; }

// A run of map numbers with one group, or (Counting) with one group each
// from Group on.
struct TGroupRange {
  int32_t First, Last, Group;
  bool Counting;
};

// The map groups that differ from the hundreds, sorted by first map.
constexpr TGroupRange GroupRanges[] = {
    {1, 1, 101, false},        {3, 3, 101, false},        {8, 8, 28, false},
    {15, 18, 102, true},       {20, 20, 111, false},      {21, 21, 112, false},
    {22, 22, 113, false},      {23, 23, 114, false},      {24, 24, 115, false},
    {25, 26, 111, false},      {27, 28, 112, false},      {29, 30, 113, false},
    {31, 32, 114, false},      {33, 34, 115, false},      {36, 37, 111, false},
    {38, 39, 112, false},      {40, 41, 113, false},      {42, 43, 114, false},
    {44, 45, 115, false},      {46, 47, 111, false},      {48, 49, 112, false},
    {50, 51, 113, false},      {52, 53, 114, false},      {54, 55, 115, false},
    {64, 64, 108, false},      {1234, 1235, 107, false},  {4311, 4399, 46, false},
    {9001, 9005, 201, false},  {9006, 9010, 202, false},  {9011, 9015, 203, false},
    {9016, 9020, 204, false},  {9101, 9106, 211, true},   {9111, 9113, 251, false},
    {9114, 9114, 252, false},  {9151, 9160, 351, true},   {9201, 9210, 217, false},
    {9211, 9211, 218, false},  {9212, 9219, 219, false},  {9501, 9517, 221, true},
    {9601, 9601, 121, false},  {9602, 9602, 122, false},  {9603, 9603, 123, false},
    {9604, 9604, 124, false},  {9605, 9605, 125, false},  {9606, 9606, 121, false},
    {9607, 9607, 122, false},  {9608, 9608, 123, false},  {9609, 9609, 124, false},
    {9610, 9611, 125, false},  {9612, 9612, 123, false},  {9613, 9613, 124, false},
    {9701, 9701, 121, false},  {9702, 9702, 122, false},  {9703, 9703, 123, false},
    {9704, 9704, 124, false},  {9705, 9705, 125, false},  {9711, 9711, 125, false},
    {9712, 9712, 123, false},  {9713, 9713, 124, false},  {9851, 9860, 451, true}};

// The zone state and the event-object maps (even, odd map number) of a
// building-layout map by the zone byte of the player's house.
struct TZoneRow {
  uint8_t FirstZone, LastZone, State;
  int32_t EvenMap, OddMap;
};
constexpr TZoneRow ZoneRows[] = {{1, 2, 1, 23002, 23001},   {3, 6, 4, 23002, 23004},
                                 {7, 8, 1, 23038, 23037},   {9, 11, 4, 23038, 23006},
                                 {12, 13, 5, 24002, 24001}, {14, 16, 7, 24002, 24003},
                                 {17, 18, 5, 24026, 24025}, {19, 20, 7, 24026, 24007}};

// Reads "a-b-c": three decimal numbers of at most 65535.
bool ParseJump(const std::string& Text, uint16_t (&Values)[3]) {
  size_t at = 0;
  for (int i = 0; i < 3; ++i) {
    if (i > 0) {
      if (at >= Text.size() || Text[at] != '-') return false;
      ++at;
    }
    uint32_t value = 0;
    size_t digits = 0;
    while (at < Text.size() && Text[at] >= '0' && Text[at] <= '9') {
      value = value * 10 + uint32_t(Text[at++] - '0');
      if (value > 65535) return false;
      ++digits;
    }
    if (digits == 0) return false;
    Values[i] = uint16_t(value);
  }
  return at == Text.size();
}

}  // namespace

TSceneMode Twb_SceneCtrl::SceneModeOfMap(int32_t Map) {
  const int32_t hundreds = Map / 100;
  if (hundreds == 96 || hundreds == 97) return TSceneMode::HqMap;
  // The boat scenes load as scenes in the ground map's mode.
  if (Map == 9902 || Map == 9903) return TSceneMode::OpenMap;
  if (Map / 1000 == 23 || Map / 1000 == 24) return TSceneMode::HomeGrounds;
  if (Map == 1000 || Map == 2000 || Map == 3000 || Map == 4000) return TSceneMode::OpenMap;
  if (Map >= 9000 && Map <= 9999 && !(Map >= 9360 && Map <= 9363)) return TSceneMode::OpenMap;
  for (int32_t ground : {5000, 6000, 7000, 8000, 8201, 15046, 6457, 7, 61, 109})
    if (Map == ground) return TSceneMode::OpenMap;
  return TSceneMode::Town;
}

int32_t Twb_SceneCtrl::GetMapGroup(int32_t Map) {
  const TGroupRange* end = std::end(GroupRanges);
  const TGroupRange* at = std::upper_bound(
      std::begin(GroupRanges), end, Map, [](int32_t m, const TGroupRange& r) { return m < r.First; });
  if (at != std::begin(GroupRanges) && Map <= (at - 1)->Last) {
    const TGroupRange& r = *(at - 1);
    return r.Counting ? r.Group + (Map - r.First) : r.Group;
  }
  return Map > 100 ? Map / 100 : 106;
}

bool Twb_SceneCtrl::IsSameMapGroup(int32_t A, int32_t B) { return GetMapGroup(A) == GetMapGroup(B); }

void Twb_SceneCtrl::LoadScene(uint16_t Map) {
  const uint32_t now = TickClock;
  // Hover, focus and a modal window belong to the scene being replaced: a
  // control of the old map must not keep the keys or block the new one.
  if (MenuHandler) MenuHandler->ResetInput();
  FHomeMap = IsHomeMap(Map);
  WorldStageHooks().Events.SceneLoading.Run(FHomeMap);
  if (Map != 1300 && Map != 2800 && Map != 3300 && Map != 8100 && OwnRole) OwnRole->FInQuizEvent = 0;
  EnterRaceMap(Map);
  if (ParticleSystem) ParticleSystem->Clear();
  if (StageCtrl) StageCtrl->CancelPendingMove();
  FSceneChangePending = 0;
  if (BackBuffer && BackBuffer->Bits && BackBuffer->Width == 800)
    FillRows800(BackBuffer->Bits, 0, BackBuffer->Height);
  FSceneMode = FMapMode = SceneModeOfMap(Map);
  if (ControlForm) GetPlaceName(Map, ControlForm->FLocationText);
  FAwaitArrival = !(OwnRole && OwnRole->FCartId != 0 && OwnRole->FBoatId != 0);
  FEnterTime = now;
  if (MouseCursor) MouseCursor->SetShape(11);
  if (FMapNo == 9000 && Map == 9135 && NoteForm) NoteForm->AddNotice(GB("咻~你哇的一声跌入洞内"), 0);
  FMapNo = Map;
  if (FSceneMode == TSceneMode::OpenMap) FLastGroundMap = Map;
  LookupWorldOrigin();
  // The player's own piece replaces the map's on every entry.
  const int32_t kind = GetMusicKind();
  if (MusicChoiceSet)
    PlayMusic(MusicChoiceName);
  else if (kind != FMusicKind)
    PlayMusic(SceneMusicPiece(kind));
  FMusicKind = kind;
  if (MirtDraw) MirtDraw->FreeGroundTextures();
  if (LoadByMode(Map, true)) return;
  if (MirtObjArray) {
    if (IsHomeMap(Map)) {
      FLayoutMap = 0;
      MirtObjArray->LoadMap(Map);
    } else if (!IsLayoutMap(Map)) {
      MirtObjArray->LoadMap(Map);
    }
  }
  if (FSceneMode != TSceneMode::HqMap && FSceneMode != TSceneMode::HomeGrounds) {
    if (NPCManager) {
      NPCManager->Clear();
      NPCManager->LoadMapNpcs();
    }
    if (HunterManager) {
      HunterManager->Clear();
      HunterManager->LoadMapHunters();
    }
  }
  RestoreOwnShape();
  ApplyMapWeather(Map, now);
}

void Twb_SceneCtrl::EnterRaceMap(uint16_t Map) {
  if (!OwnRole) return;
  OwnRole->FRaceSprint = 0;
  if (Map == Twb_MsgSender::RaceMap) {
    OwnRole->FRaceMode = 1;
    OwnRole->LoadAspectPictures();
  } else {
    // The figures of a race left behind are not shown on the next race map.
    OwnRole->FRaceMode = 0;
    OwnRole->FRaceRunning = 0;
    OwnRole->FFigureFlag1 = OwnRole->FFigureFlag2 = 0;
  }
}

void Twb_SceneCtrl::RestoreOwnShape() {
  if (!CommandForm || CommandForm->FOwnShape == 0 || !wb_Mans || !OwnRole) return;
  // The own man is found by his player record's id.
  if (Twb_Man* own = wb_Mans->FindMan(OwnRole->FId)) {
    own->FSpecialPic = 1;
    own->FSpecialPicId = CommandForm->FOwnShape;
  }
}

void Twb_SceneCtrl::ApplyMapWeather(uint16_t Map, uint32_t Now) {
  // A forced weather stays; the seasonal snow follows the map; any other
  // weather is the announced one where the map allows it.
  if (FWeatherRestore != 0 || !WeatherManager) return;
  if (WeatherManager->FKind == 1) {
    UpdateMapWeather(Map);
    if (WeatherManager) WeatherManager->FMapHasWeather = MapHasWeather(Map);
  } else if (MapAllowsWeatherKind(AnnouncedWeather.Kind)) {
    WeatherManager->SetWeather(AnnouncedWeather.Kind, AnnouncedWeather.Density);
    if (FThunder) FThunderTime = Now;
  } else {
    WeatherManager->SetWeather(0, 2);
    FThunderTime = 0;
  }
}

bool Twb_SceneCtrl::LoadByMode(uint16_t Map, bool WithEntryExtras) {
  Twb_Man* own = OwnMan();
  const int32_t x = own ? own->GetX() : 0, y = own ? own->GetY() : 0;
  int32_t nx = x, ny = y;
  switch (FSceneMode) {
    case TSceneMode::OpenMap:
      if (Map == 9902 || Map == 9903) {
        LoadBoatScene(Map);
        return true;
      }
      if (!MirtDraw) break;
      MirtDraw->LoadMap(std::to_string(Map));
      if (MirtDraw->IsCellBlocked(x / 16, y / 16)) MirtDraw->RelocateInRegion(Map, nx, ny);
      ReportCorrectedPosition(x, y, nx, ny);
      if (MapCtrl) MapCtrl->SetMapSize(MirtDraw->Width() * TileSize, MirtDraw->Height() * TileSize);
      {
        // Back from a battle the view centres on the own man: the ships
        // keep where they were.
        const int32_t shipId = OwnRole && WithEntryExtras ? OwnRole->FBoatId : 0;
        if (shipId != 0) VehicleState().KeepShipsOnSceneLoad();
        // Aboard another player's ship the view follows that ship.
        int32_t cx = x, cy = y;
        if (shipId != 0 && (!own || shipId != own->FId))
          if (const std::optional<TPoint> ship = VehicleState().ShipPosition(shipId)) {
            cx = ship->X;
            cy = ship->Y;
          }
        if (MapCtrl) MapCtrl->CenterOn(cx, cy);
      }
      break;
    case TSceneMode::Town:
      if (!SceneHandle) break;
      SceneHandle->LoadScene(std::to_string(Map));
      if (WithEntryExtras && IsHomeMap(Map) && StageCtrl && !StageCtrl->FPlotElements.empty())
        SceneHandle->ApplyElementStates(StageCtrl->FPlotElements,
                                        int32_t(StageCtrl->FPlotElements.size()) - 1);
      SceneHandle->FindFreeSpot(nx, ny);
      ReportCorrectedPosition(x, y, nx, ny);
      if (MapCtrl) {
        MapCtrl->SetMapSize(SceneHandle->FSceneWidth, SceneHandle->FSceneHeight);
        MapCtrl->CenterOn(x, y);
      }
      break;
    case TSceneMode::HqMap: {
      TLayoutEditor* hq = HousingMaps().EnterHeadquarters(Map);
      if (!hq) break;
      if (hq->IsPixelBlocked(x, y) && MapCtrl) MapCtrl->SnapToFreeGridCell(nx, ny);
      ReportCorrectedPosition(x, y, nx, ny);
      if (MapCtrl) {
        MapCtrl->SetMapSize(hq->MapWidth(), hq->MapHeight());
        MapCtrl->CenterOn(x, y);
      }
      break;
    }
    case TSceneMode::HomeGrounds: {
      uint8_t zoneState = 0;
      if (WithEntryExtras) {
        FLayoutMap = 1;
        int32_t objectMap = 0;
        const uint8_t zone = HousingMaps().LoadHouseStyle();
        for (const TZoneRow& row : ZoneRows)
          if (zone >= row.FirstZone && zone <= row.LastZone) {
            zoneState = row.State;
            objectMap = Map % 2 ? row.OddMap : row.EvenMap;
          }
        // A floor without event objects is shown without them.
        try {
          if (MirtObjArray) MirtObjArray->LoadMap(objectMap);
        } catch (const std::exception&) {
        }
      }
      // The floor's stored furniture again, its room, scene and living grid.
      TLayoutEditor* home = HousingMaps().EnterHomeFloor(Map, WithEntryExtras, zoneState);
      if (!home) return true;
      if (home->IsPixelBlocked(x, y) && MapCtrl) MapCtrl->SnapToFreeGridCell(nx, ny);
      ReportCorrectedPosition(x, y, nx, ny);
      if (MapCtrl) {
        MapCtrl->SetMapSize(home->MapWidth(), home->MapHeight());
        MapCtrl->CenterOn(x, y);
      }
      return true;
    }
    default:
      break;
  }
  return false;
}

void Twb_SceneCtrl::ReportCorrectedPosition(int32_t X, int32_t Y, int32_t NewX, int32_t NewY) {
  Twb_Man* own = OwnMan();
  if (!own || (NewX == X && NewY == Y)) return;
  // The report keeps the facing he had before walking off the spot.
  const uint8_t facing = own->FDirection;
  own->WalkTo(NewX, NewY);
  if (!MsgSender) return;
  MsgSender->SendRelocate();
  MsgSender->SendPosition(NewX, NewY, facing);
}

void Twb_SceneCtrl::LoadBoatScene(uint16_t Map) {
  if (SceneHandle) SceneHandle->LoadScene(std::to_string(Map));
  Twb_Man* own = OwnMan();
  if (!own) return;
  // The deck position is the sea position; off a blocked cell it is put
  // where he may stand, told to nobody (the companions stay, the server has
  // his place).
  int32_t x = own->FLastDestX, y = own->FLastDestY;
  if (SceneHandle) SceneHandle->FindFreeSpot(x, y);
  if (x != own->FLastDestX || y != own->FLastDestY) own->SeaPlace(x, y);
  if (MapCtrl) {
    if (SceneHandle) MapCtrl->SetMapSize(SceneHandle->FSceneWidth, SceneHandle->FSceneHeight);
    MapCtrl->CenterOn(x, y);
  }
}

void Twb_SceneCtrl::EndBattleState() {
  if (DZ)
    DZ->EndBattle();
  else
    DZ_Fight.reset();
}

void Twb_SceneCtrl::ReturnToMap() {
  EndBattleState();
  Twb_Man* own = OwnMan();
  // Idle where he stands, with no walk target: the server has his place.
  if (own) own->PlaceAt(own->GetX(), own->GetY(), own->FDirection);
  // A route walked before the battle does not go on after it.
  if (wb_Mans) wb_Mans->PathState = -1;
  const uint16_t map = own ? own->NowMap : FMapNo;
  FSceneMode = FMapMode = SceneModeOfMap(map);
  LoadByMode(map, false);
  if (own && own->FHorse) own->FHorse->ToggleRide();
  // The event pack names its current object by number, so a script
  // battle's NPC, reloaded with the map, is found again without relinking.
  FAwaitArrival = 0;
  if (MouseCursor && MouseCursor->FShape == 11) MouseCursor->SetShape(0);
}

void Twb_SceneCtrl::ClearPendingActions() {
  if (MouseCursor) {
    if (MouseCursor->FShape == 20 || MouseCursor->FShape == 23) MouseCursor->ActionClick(0, 0, 0, 0);
    MouseCursor->CancelMode();
  }
  ClearEffects();
  if (MenuHandler) {
    Twb_MenuHandler& m = *MenuHandler;
    m.FHovered = nullptr;
    m.FLastHovered = nullptr;
    // A drag in progress ends as a right-button release would end it.
    if (Twb_GrBasic* source = m.FDragSource) {
      source->RightMouseUp(0, m.FMouseX, m.FMouseY);
      m.FDragSource = nullptr;
    }
    m.FDragIcon = 0;
  }
}

void Twb_SceneCtrl::RechangeScene() {
  Twb_Man* own = OwnMan();
  const bool sameGroup = IsSameMapGroup(FPendingMap, own ? own->NowMap : 0);
  const std::string account = StageCtrl ? StageCtrl->FAccount : std::string();
  LogInfo(std::string("Twb_SceneCtrl.RechangeScene(") + (sameGroup ? "ChangeScene" : "Sd_ChangeScene") +
          ")! map=" + std::to_string(FPendingMap) + ", account=" + account);
  if (MsgSender) MsgSender->SendAvailability(2);
  FPendingTime = TickClock;
  if (own) own->StopMove();
  // A leader brings his team along, as the first request did.
  Twb_Group* team = own && GroupManager ? GroupManager->FOwnGroup : nullptr;
  const bool leader = team && team->FLeaderId == own->FId;
  if (sameGroup) {
    if (MsgSender) MsgSender->ChangeScene(FPendingMap, FPendingX, FPendingY, FPendingDir);
    if (leader) team->SendSceneRechange(FPendingMap, FPendingX, FPendingDir, FPendingY);
  } else {
    if (StageCtrl) StageCtrl->Sd_ChangeScene(FPendingMap, FPendingX, FPendingY, FPendingDir);
    if (leader) team->SendSceneChange(FPendingMap, FPendingX, FPendingDir, FPendingY);
  }
}

void Twb_SceneCtrl::OnJumpInput(bool OK, const std::string& Text) {
  uint16_t values[3];
  if (!OK || !ParseJump(Text, values) || FSceneChangePending) return;
  FPendingMap = values[0];
  FPendingX = values[1];
  FPendingY = values[2];
  FPendingDir = 4;
  FPendingTime = TickClock;
  // The game master's jump: 0x9B 0x39, then map, X and Y.
  if (Commute)
    Commute->QueueMessage(std::string("\x9B\x39") + Twb_MsgSender::WordToLEBytes2(values[0]) +
                          Twb_MsgSender::WordToLEBytes2(values[1]) +
                          Twb_MsgSender::WordToLEBytes2(values[2]));
  FSceneChangePending = 1;
}
