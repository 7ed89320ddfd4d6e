// The scene controller's life and the world objects it makes when the game
// world begins and frees when it ends.
#include <exception>

#include "engine/wb_util.h"
#include "scene/Mirt_EventObj.h"
#include "housing/KDraw.h"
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
#include "skills/advanced/HighLevelSkill.h"
#include "social/family/children.h"
#include "travel/carts.h"
#include "travel/ship_windows.h"
#include "travel/ships.h"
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
  HomeLayout.reset();
  AirLightManager.reset();
}

namespace {

template <class T>
void MakeObject(std::unique_ptr<T>& Slot, const char* Name, const Twb_SceneCtrl& Scene) {
  // A world made again over a world never freed: the old object goes first,
  // so that what its destructor releases (the scene's shared picture
  // archives) is not what the new one has just opened.
  Slot.reset();
  Slot = std::make_unique<T>();
  if (Scene.FWorldTrace) Scene.FWorldTrace(std::string("+") + Name);
}

template <class T>
void FreeObject(std::unique_ptr<T>& Slot, const char* Name, const Twb_SceneCtrl& Scene) {
  if (!Slot) return;
  Slot.reset();
  if (Scene.FWorldTrace) Scene.FWorldTrace(std::string("-") + Name);
}

template <class Finder>
void MakeFinder(std::unique_ptr<Finder>& Slot, const char* Name, int32_t Cols, int32_t Rows,
                int32_t Length, const Twb_SceneCtrl& Scene) {
  MakeObject(Slot, Name, Scene);
  Slot->SetMapSize(Cols, Rows);
  Slot->SetMaxPathLength(Length);
}

}  // namespace

void Twb_SceneCtrl::SetupWorld() {
  FWorldFailure.clear();
  // All or nothing: a world object that cannot be made takes the ones made
  // before it along, so that no half world is ever ticked or drawn; what
  // went wrong is kept for the world entry to tell the player.
  try {
    MakeWorldObjects();
  } catch (const std::exception& e) {
    FWorldFailure = e.what();
    if (FWorldFailure.empty()) FWorldFailure = "the world could not be made";
    FreeWorld();
    // Kept by FreeWorld for the program's end, but made here: they go too.
    FreeObject(FlashPicManager, "TFlashPicManager", *this);
    FreeObject(HomeLayout, "TZOV_KDraw", *this);
    FreeObject(AirLightManager, "Ttul_AirLightManager", *this);
    throw;
  }
}

bool Twb_SceneCtrl::WorldMade() const { return wb_Mans && OwnRole && MirtDraw && SceneHandle; }

void Twb_SceneCtrl::MakeWorldObjects() {
  const Twb_SceneCtrl& s = *this;
  MakeFinder(ManPathFinder, "FindPath1", 51, 39, 360, s);
  MakeFinder(ChildPathFinder, "FindPath2", 51, 39, 360, s);
  MakeFinder(ManPathFinderSmall, "FindPath3", 41, 31, 288, s);
  MakeFinder(ChildPathFinderSmall, "FindPath4", 41, 31, 288, s);
  MakeFinder(ManDiamondPathFinder, "FindPath5", 28, 28, 224, s);
  MakeFinder(ChildDiamondPathFinder, "FindPath6", 28, 28, 224, s);
  MakeFinder(HunterPathFinder, "FindPath7", 51, 39, 360, s);
  MakeFinder(HunterPathFinderSmall, "FindPath8", 41, 31, 288, s);
  MakeObject(MirtDraw, "TMirt_Draw", s);
  MakeObject(FlashPicManager, "TFlashPicManager", s);
  FlashPicManager->LoadDefinitions();
  MirtDraw->SetPictureBudget(GroundPictureBudget);
  MakeObject(SceneHandle, "TVW_SceneHandle", s);
  MakeObject(HomeLayout, "TZOV_KDraw", s);
  MakeObject(HqLayout, "TMirt_KDraw", s);
  MakeObject(PlayerManager, "Twb_PlayerManager", s);
  MakeObject(KidManager, "TDorv_KidManager", s);
  MakeObject(FactionManager, "Twb_FactionManager", s);
  MakeObject(OrgManager, "Twb_OrgManager", s);
  MakeObject(PartyManager, "Twb_PartyManager", s);
  const int32_t ownId = StageCtrl ? StageCtrl->FOwnId : 0;
  MakeObject(wb_Mans, "Twb_ManManager", s);
  wb_Mans->AddMan(ownId);
  wb_Mans->MyRole = wb_Mans->GetMan(0);
  MakeObject(ChildManager, "TDorv_ChildManager", s);
  MakeObject(ChildRoute, "TChild_Route", s);
  MakeObject(OwnRole, "Twb_Role", s);
  OwnRole->SetId(ownId);
  MakeObject(NPCManager, "Twb_NPCManager", s);
  MakeObject(HunterManager, "Twb_HunterManager", s);
  MakeObject(GroupManager, "Twb_GroupManager", s);
  MakeObject(CartManager, "TDorv_CartManager", s);
  MakeObject(MapCtrl, "Twb_MapCtrl", s);
  MakeObject(MirtObjArray, "TMirt_objArray", s);
  MakeObject(GdItemManager, "Twb_GdItemManager", s);
  MakeObject(BodyManager, "Twb_BodyManager", s);
  MakeObject(AirLightManager, "Ttul_AirLightManager", s);
  MakeObject(HomeHandle, "Tpelk_homeHandle", s);
  MakeObject(HighLevelSkill, "Tpelk_HighLevelSkill", s);
}

void Twb_SceneCtrl::FreeWorld() {
  const Twb_SceneCtrl& s = *this;
  FreeObject(SceneHandle, "TVW_SceneHandle", s);
  FreeObject(ManPathFinder, "FindPath1", s);
  FreeObject(ManPathFinderSmall, "FindPath3", s);
  FreeObject(ManDiamondPathFinder, "FindPath5", s);
  FreeObject(ChildPathFinder, "FindPath2", s);
  FreeObject(ChildPathFinderSmall, "FindPath4", s);
  FreeObject(ChildDiamondPathFinder, "FindPath6", s);
  FreeObject(HunterPathFinder, "FindPath7", s);
  FreeObject(HunterPathFinderSmall, "FindPath8", s);
  FreeObject(MirtDraw, "TMirt_Draw", s);
  FreeObject(HqLayout, "TMirt_KDraw", s);
  FreeObject(BodyManager, "Twb_BodyManager", s);
  FreeObject(GdItemManager, "Twb_GdItemManager", s);
  FreeObject(OwnRole, "Twb_Role", s);
  FreeObject(GroupManager, "Twb_GroupManager", s);
  FreeObject(PartyManager, "Twb_PartyManager", s);
  FreeObject(wb_Mans, "Twb_ManManager", s);
  FreeObject(OrgManager, "Twb_OrgManager", s);
  FreeObject(FactionManager, "Twb_FactionManager", s);
  FreeObject(PlayerManager, "Twb_PlayerManager", s);
  FreeObject(NPCManager, "Twb_NPCManager", s);
  FreeObject(HunterManager, "Twb_HunterManager", s);
  FreeObject(CartManager, "TDorv_CartManager", s);
  FreeObject(MapCtrl, "Twb_MapCtrl", s);
  FreeObject(MirtObjArray, "TMirt_objArray", s);
  FreeObject(BoatManager, "TDorv_BoatManager", s);
  FreeObject(AmmuManager, "TDorv_AmmuManager", s);
  FreeObject(CtrlBoat, "TDorv_CtrlBoat", s);
  FreeObject(HomeHandle, "Tpelk_homeHandle", s);
  FreeObject(HighLevelSkill, "Tpelk_HighLevelSkill", s);
  FreeObject(ChildManager, "TDorv_ChildManager", s);
  FreeObject(KidManager, "TDorv_KidManager", s);
  FreeObject(ChildRoute, "TChild_Route", s);
}
