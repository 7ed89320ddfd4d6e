// The scene controller's life and the world objects it makes when the game
// world begins and frees when it ends.
#include <exception>

#include "engine/wb_util.h"
#include "scene/Mirt_EventObj.h"
#include "scene/housing_maps.h"
#include "role/wb_role.h"
#include "scene/FlashPic.h"
#include "scene/Mirt_Draw.h"
#include "scene/Mirt_Effect.h"
#include "scene/TVW_Scene.h"
#include "scene/service_table.h"
#include "scene/wb_particles.h"
#include "scene/ground_items.h"
#include "scene/gush_items.h"
#include "scene/wb_mapctrl.h"
#include "net/wb_msgsender.h"
#include "scene/wb_scene.h"
#include "shell/wb_stage.h"
#include "shell/world_stage_hooks.h"
#include "skills/advanced/HighLevelSkill.h"
#include "social/family/children.h"
#include "world/AirLight.h"
#include "world/wb_man.h"
#include "world/wb_hunter.h"
#include "world/wb_npc.h"
#include "world/wb_org.h"
#include "world/wb_faction.h"
#include "world/wb_party.h"
#include "world/wb_player.h"

std::function<void(const std::string&)> Twb_SceneCtrl::FWorldTrace;

std::unique_ptr<Twb_FindPath> ManPathFinder, ChildPathFinder;
std::unique_ptr<Twb_FindPath> ManPathFinderSmall, ChildPathFinderSmall;
std::unique_ptr<Twb_FindDiamondPath> ManDiamondPathFinder, ChildDiamondPathFinder;
std::unique_ptr<Twb_FindPath> HunterPathFinder, HunterPathFinderSmall;

namespace {

// The picture budget of the ground's object pictures in bytes.
constexpr int32_t GroundPictureBudget = 3145728;

}  // namespace

Twb_SceneCtrl::Twb_SceneCtrl() : FServices(std::make_unique<ServiceTables>()) {
  RegisterAllServices(*FServices);
  MirtWork = std::make_unique<TMirt_Work>();
  ParticleSystem = std::make_unique<TParticleSystem>();
  // A ship request ends the map effect that sent it; with no effect running
  // it ends nothing, so a queued effect that has not run yet is never lost.
  if (MsgSender)
    MsgSender->OnShipRequest = [] {
      if (SceneCtrl && SceneCtrl->FEffectBusy) SceneCtrl->EndEffect();
    };
}

Twb_SceneCtrl::~Twb_SceneCtrl() {
  ParticleSystem.reset();
  MirtWork.reset();
  for (auto& effect : FEffects) effect.reset();
  FEffects.clear();
  FEffectSources.clear();
  // These outlive the world objects and go with the controller at the end of
  // the program, so that nothing is left behind.
  FlashPicManager.reset();
  HousingMaps().FreeHomeDrawer();
  AirLightManager.reset();
}

void Twb_SceneCtrl::SetupWorld() {
  FWorldFailure.clear();
  // All or nothing: a world object that cannot be made takes the ones made
  // before it along, so that no half world is ever ticked or drawn; what
  // went wrong is kept for the world entry to tell the player.
  const TWorldObjects& objects = WorldStageHooks().SceneObjects;
  try {
    objects.MakeAll(FWorldTrace);
  } catch (const std::exception& e) {
    FWorldFailure = e.what();
    if (FWorldFailure.empty()) FWorldFailure = "the world could not be made";
    FreeWorld();
    // Kept by FreeWorld for the program's end, but made here: they go too.
    objects.FreeKept(FWorldTrace);
    throw;
  }
}

bool Twb_SceneCtrl::WorldMade() const { return wb_Mans && OwnRole && MirtDraw && SceneHandle; }

void Twb_SceneCtrl::FreeWorld() { WorldStageHooks().SceneObjects.FreeAll(FWorldTrace); }

namespace {

TWorldObject FinderRow(const char* Name, int32_t MakeOrder, int32_t FreeOrder, std::unique_ptr<Twb_FindPath>& Slot,
                       int32_t Cols, int32_t Rows, int32_t Length) {
  return {Name, MakeOrder, FreeOrder,
          [&Slot, Cols, Rows, Length] {
            MakeSlot(Slot)();
            Slot->SetMapSize(Cols, Rows);
            Slot->SetMaxPathLength(Length);
          },
          FreeSlot(Slot)};
}

TWorldObject DiamondFinderRow(const char* Name, int32_t MakeOrder, int32_t FreeOrder,
                              std::unique_ptr<Twb_FindDiamondPath>& Slot, int32_t Cols, int32_t Rows,
                              int32_t Length) {
  return {Name, MakeOrder, FreeOrder,
          [&Slot, Cols, Rows, Length] {
            MakeSlot(Slot)();
            Slot->SetMapSize(Cols, Rows);
            Slot->SetMaxPathLength(Length);
          },
          FreeSlot(Slot)};
}

template <class T>
TWorldObject SlotRow(const char* Name, int32_t MakeOrder, int32_t FreeOrder, std::unique_ptr<T>& Slot) {
  return {Name, MakeOrder, FreeOrder, MakeSlot(Slot), FreeSlot(Slot)};
}

int32_t OwnIdOfStage() { return StageCtrl ? StageCtrl->FOwnId : 0; }

}  // namespace

// The scene's own world objects; the travel folder's cart, ship and shot
// managers sit between them (make 255, free 225 and 241-243), and so do
// the housing's drawers and plot handler (make 120, 130, 310).
void Scene::RegisterWorldStageHooks(TWorldStageHooks& Hooks) {
  TWorldObjects& objects = Hooks.SceneObjects;
  objects.Add(FinderRow("FindPath1", 10, 20, ManPathFinder, 51, 39, 360));
  objects.Add(FinderRow("FindPath2", 20, 50, ChildPathFinder, 51, 39, 360));
  objects.Add(FinderRow("FindPath3", 30, 30, ManPathFinderSmall, 41, 31, 288));
  objects.Add(FinderRow("FindPath4", 40, 60, ChildPathFinderSmall, 41, 31, 288));
  objects.Add(DiamondFinderRow("FindPath5", 50, 40, ManDiamondPathFinder, 28, 28, 224));
  objects.Add(DiamondFinderRow("FindPath6", 60, 70, ChildDiamondPathFinder, 28, 28, 224));
  objects.Add(FinderRow("FindPath7", 70, 80, HunterPathFinder, 51, 39, 360));
  objects.Add(FinderRow("FindPath8", 80, 90, HunterPathFinderSmall, 41, 31, 288));
  objects.Add({"TMirt_Draw", 90, 100,
               [] {
                 MakeSlot(MirtDraw)();
                 MirtDraw->SetPictureBudget(GroundPictureBudget);
               },
               FreeSlot(MirtDraw)});
  objects.Add({"TFlashPicManager", 100, 300,
               [] {
                 MakeSlot(FlashPicManager)();
                 FlashPicManager->LoadDefinitions();
               },
               FreeSlot(FlashPicManager), true});
  objects.Add(SlotRow("TVW_SceneHandle", 110, 10, SceneHandle));
  objects.Add(SlotRow("Twb_PlayerManager", 140, 200, PlayerManager));
  objects.Add(SlotRow("TDorv_KidManager", 150, 280, KidManager));
  objects.Add(SlotRow("Twb_FactionManager", 160, 190, FactionManager));
  objects.Add(SlotRow("Twb_OrgManager", 170, 180, OrgManager));
  objects.Add(SlotRow("Twb_PartyManager", 180, 160, PartyManager));
  objects.Add({"Twb_ManManager", 190, 170,
               [] {
                 MakeSlot(wb_Mans)();
                 wb_Mans->AddMan(OwnIdOfStage());
                 wb_Mans->MyRole = wb_Mans->GetMan(0);
               },
               FreeSlot(wb_Mans)});
  objects.Add(SlotRow("TDorv_ChildManager", 200, 270, ChildManager));
  objects.Add(SlotRow("TChild_Route", 210, 290, ChildRoute));
  objects.Add({"Twb_Role", 220, 140,
               [] {
                 MakeSlot(OwnRole)();
                 OwnRole->SetId(OwnIdOfStage());
               },
               FreeSlot(OwnRole)});
  objects.Add(SlotRow("Twb_NPCManager", 230, 210, NPCManager));
  objects.Add(SlotRow("Twb_HunterManager", 240, 220, HunterManager));
  objects.Add(SlotRow("Twb_GroupManager", 250, 150, GroupManager));
  objects.Add(SlotRow("Twb_MapCtrl", 260, 230, MapCtrl));
  objects.Add(SlotRow("TMirt_objArray", 270, 240, MirtObjArray));
  objects.Add(SlotRow("Twb_GdItemManager", 280, 130, GdItemManager));
  objects.Add(SlotRow("Twb_BodyManager", 290, 120, BodyManager));
  objects.Add({"Ttul_AirLightManager", 300, 320, MakeSlot(AirLightManager), FreeSlot(AirLightManager), true});
  objects.Add(SlotRow("Tpelk_HighLevelSkill", 320, 260, HighLevelSkill));
}
