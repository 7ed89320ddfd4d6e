#include "scene/wb_scene.h"

#include "role/wb_role.h"
#include "scene/game_input.h"
#include "world/wb_man.h"

std::unique_ptr<Twb_SceneCtrl> SceneCtrl;
std::unique_ptr<Twb_GdItemManager> GdItemManager;

std::string SceneMusicPiece(int32_t Kind) {
  static const char* const pieces[5] = {"", "BAK001", "SCENE1", "sea", "SCENE2"};
  return Kind >= 1 && Kind <= 4 ? pieces[Kind] : "";
}

namespace {

// Ground items and bodies stay where they are while the own character is
// unconscious, except in a battle.
bool RefusedWhileUnconscious() {
  if (OwnUnconscious() <= 30 || SceneMode() == TSceneMode::Battle) return false;
  ShowRoutingNotice("昏迷中......");
  return true;
}

}  // namespace

void Twb_GroundItem::MapPress(int32_t, int32_t Y) {
  if (!RefusedWhileUnconscious() && OwnRole) OwnRole->PickUpGroundItem(this, Y);
}

bool Twb_GroundItem::MapDrop(uint8_t Shift, int32_t X, int32_t Y) {
  if (OwnRole) OwnRole->DropCarriedItem(this, Shift, X, Y);
  return true;
}

void Twb_Body::MapPress(int32_t, int32_t Y) {
  if (!RefusedWhileUnconscious()) Press(Y);
}

bool Twb_Body::MapDrop(uint8_t Shift, int32_t X, int32_t Y) {
  Drop(Shift, X, Y);
  return true;
}

#include "platform/errors.h"
#include "battle/DZ_Fight_Unit.h"
#include "battle/DZ_Unit.h"
#include "platform/gb_text.h"
#include "ui/wb_menu.h"
#include "world/wb_player.h"

std::unique_ptr<Twb_BodyManager> BodyManager;
std::unique_ptr<TGorp_GushItemMrg> GushItemMrg;
std::unique_ptr<TB_WeatherManager> WeatherManager;
TAnnouncedWeather AnnouncedWeather;

// At their least the battle starts keep which form began the battle and
// make this client the host of the computer-controlled fighters when the
// start's flag says so.
void Twb_SceneCtrl::StartBattle(int32_t BattleId, uint8_t Flag, uint16_t, int32_t, int32_t, uint8_t,
                                uint8_t, uint8_t, uint8_t, uint8_t) {
  FBattleId = BattleId;
  FBattleForm = 1;
  if (DZ_Fight) DZ_Fight->FHostFlag = Flag;
}

void Twb_SceneCtrl::StartBattleAt(int32_t BattleId, uint8_t, uint8_t, uint8_t, uint8_t, int32_t,
                                  uint8_t Flag, uint8_t, int32_t, uint16_t) {
  FBattleId = BattleId;
  FBattleForm = 2;
  if (DZ_Fight) DZ_Fight->FHostFlag = Flag;
}

void Twb_SceneCtrl::LeaveBattleMode() {
  if (FSceneMode != TSceneMode::Battle) return;
  if (DZ) DZ->EndBattle();
  FSceneMode = FMapMode;
}


int Twb_GdItemManager::Find(uint16_t Code, uint16_t Value, uint8_t Kind, uint16_t X, uint16_t Y,
                            uint8_t Pending) const {
  for (size_t i = 0; i < FItems.size(); ++i) {
    const Item& item = FItems[i];
    if (item.Code == Code && item.Value == Value && item.Kind == Kind && item.X == X &&
        item.Y == Y && item.Pending == Pending)
      return static_cast<int>(i);
  }
  return -1;
}

void Twb_GdItemManager::AddOwnedItem(int32_t Owner, uint16_t Code, uint16_t Value, uint8_t Kind,
                                     uint16_t X, uint16_t Y) {
  if (Count() >= kCapacity) throw ERangeError("ground item table full");
  FItems.push_back(Item{Code, Value, Kind, X, Y, Owner, 0});
}

void Twb_GdItemManager::AddItem(uint16_t Code, uint16_t Value, uint8_t Kind, uint16_t X,
                                uint16_t Y) {
  AddOwnedItem(0, Code, Value, Kind, X, Y);
}

void Twb_GdItemManager::AddPending(uint16_t Code, uint16_t Value, uint8_t Kind, uint16_t X,
                                   uint16_t Y) {
  AddOwnedItem(0, Code, Value, Kind, X, Y);
  FItems.back().Pending = 1;
}

Twb_GdItemManager::Match Twb_GdItemManager::RemoveItem(uint16_t Code, uint16_t Value,
                                                       uint8_t Kind, uint16_t X, uint16_t Y) {
  for (uint8_t pending : {uint8_t(0), uint8_t(1)}) {
    const int index = Find(Code, Value, Kind, X, Y, pending);
    if (index < 0) continue;
    FItems.erase(FItems.begin() + index);
    return pending ? Match::Pending : Match::Normal;
  }
  return Match::None;
}

bool Twb_GdItemManager::RemovePending() {
  for (size_t i = 0; i < FItems.size(); ++i)
    if (FItems[i].Pending) {
      FItems.erase(FItems.begin() + static_cast<std::ptrdiff_t>(i));
      return true;
    }
  return false;
}

void Twb_GdItemManager::ClearPendingMark() {
  for (Item& item : FItems) item.Pending = 0;
}

void Twb_BodyManager::Add(int32_t Owner, uint16_t KeyA, uint16_t KeyB, uint16_t X, uint16_t Y) {
  if (Count() >= kCapacity) throw ERangeError("relic table full");
  FRelics.push_back(Relic{Owner, KeyA, KeyB, X, Y, 0});
}

bool Twb_BodyManager::Remove(uint16_t KeyA, uint16_t KeyB, uint16_t X, uint16_t Y) {
  for (uint8_t pending : {uint8_t(0), uint8_t(1)})
    for (size_t i = 0; i < FRelics.size(); ++i) {
      const Relic& relic = FRelics[i];
      if (relic.KeyA == KeyA && relic.KeyB == KeyB && relic.X == X && relic.Y == Y &&
          relic.Pending == pending) {
        FRelics.erase(FRelics.begin() + static_cast<std::ptrdiff_t>(i));
        return true;
      }
    }
  return false;
}

int32_t Twb_BodyManager::RefuseSearch(uint16_t KeyA, uint16_t KeyB) {
  for (Relic& relic : FRelics)
    if (relic.KeyA == KeyA && relic.KeyB == KeyB) {
      relic.Pending = 0;
      return relic.Owner;
    }
  return -1;
}

std::string Twb_BodyManager::Caption(int32_t Owner) {
  if (Owner == 0) return GB("无名遗物");
  const int index = PlayerManager ? PlayerManager->IndexOf(Owner) : -1;
  if (index < 0) return GB("某人的遗物");
  return PlayerManager->GetPlayer(index)->GetName() + GB("的遗物");
}
