/*
 * Flies the items of a gush message from one burst point to their landing points, where they
 * become ground items. AddFromMessage fills slots and starts the flights, StepAll moves the active
 * items by TickClock and passes landed ones to GdItemManager, and CollectDrawList offers those in
 * view to MapCtrl. A slot is taken while its item's FActive is set; releasing it clears the flag
 * but keeps the object, so pointers in a draw list stay valid. A StepAll that finds no active item
 * ends the show, and FreeEndedShow can then free the manager.
 */
#include "scene/gush_items.h"

#include <cmath>

#include "battle/DZ_Fight_Unit_type.h"
#include "engine/wb_db.h"
#include "platform/random.h"
#include "platform/record_bytes.h"
#include "platform/tick_clock.h"
#include "scene/game_input.h"
#include "scene/ground_items.h"
#include "scene/wb_mapctrl.h"
#include "scene/wb_scene.h"
#include "ui/wb_menu_type.h"
#include "world/wb_npc.h"

std::unique_ptr<TGorp_GushItemMrg> GushItemMrg;

namespace {

constexpr double Pi = 3.14159265358979323846;

bool BattleExists() { return DZ_Fight != nullptr; }

// The gush character on the map, or nullptr.
Twb_NPC* FindGushNpc() {
  if (!NPCManager) return nullptr;
  return NPCManager->GetNpc(NPCManager->FindById(TGorp_GushItemMrg::GushNpc, -1));
}

}  // namespace

// --- One flying item -----------------------------------------------------------

void TGorp_GushItem::StartFlight() {
  FHeight = 0;
  FStartX = FX;
  FStartY = FY;
  const double dx = double(FToX) - FX, dy = double(FToY) - FY;
  FDistance = int32_t(std::sqrt(dx * dx + dy * dy));
  // Returning here also keeps a zero FDistance or FArcFactor out of the divisions in Step. The
  // item stays active so that StepAll still hands it to the ground items.
  if (FDistance < ShortestFlight) {
    FLanded = 1;
    FActive = 1;
    return;
  }
  FSpeed = 50 + Random(FDistance);
  FHalfDistance = int32_t(std::nearbyint(FDistance / 2.0));
  FApex = -50 - Random(100);
  // Makes the height zero at both ends and FApex halfway. With a half distance of 100 and an apex
  // of -50 the factor is 200, so 50 pixels into the flight the height is 2500 / 200 - 50, cut to
  // -37.
  FArcFactor = -double(FHalfDistance) * FHalfDistance / FApex;
  FSignX = FToX >= FStartX ? 1 : -1;
  FSignY = FToY <= FStartY ? 1 : -1;
  if (FToX == FStartX) {
    FSlope = 0;
    FHeading = Pi / 2;
  } else {
    FSlope = double(FStartY - FToY) / std::abs(FToX - FStartX);
    FHeading = std::atan(double(FStartY - FToY) / double(FToX - FStartX));
  }
  FCosHeading = std::cos(FHeading);
  FStartTime = FLastStep = TickClock;
  FActive = 1;
}

void TGorp_GushItem::Step() {
  const uint32_t now = TickClock;
  if (now - FLastStep < StepInterval) return;
  FLastStep = now;
  if (FLanded) return;
  if (FX == FToX && FY == FToY) {
    FLanded = 1;
    return;
  }
  // The distance counts from the start of the flight, not from the last step, so uneven frames add
  // up no error.
  int64_t d = int64_t(FSpeed) * int64_t(now - FStartTime) / 1000;
  // After a long pause between frames the distance flown would carry the
  // arithmetic past its range; past twice the distance every step lands.
  if (d > 2 * int64_t(FDistance)) d = 2 * int64_t(FDistance);
  const double c = FCosHeading;
  const int32_t dx = int32_t(std::nearbyint(FSignX * double(d) * c));
  int32_t dy;
  // A steep flight spends the whole distance on Y. Otherwise the cosine bends the path, from about
  // 0.92 of the straight line's Y at the ends to all of it halfway.
  if (std::nearbyint(c) == 0)  // steeper than 60 degrees, or vertical
    dy = int32_t(std::nearbyint(FSignY * double(d)));
  else
    dy = int32_t(std::nearbyint(c * double(d) * FSlope *
                                std::cos((2.0 * double(d) / FDistance - 1) * Pi / 8)));
  const double fromTop = double(d - FHalfDistance);
  FHeight = int32_t(std::trunc(fromTop * fromTop / FArcFactor + FApex));
  FX = FStartX + dx;
  FY = FStartY - dy;
  // Passing the target on either axis lands the item, since the rounded and bent path may not meet
  // the point on both at once.
  if (FSignX * (FToX - FX) < 0 || FSignY * (FY - FToY) < 0) {
    FX = FToX;
    FY = FToY;
    FHeight = 0;
    FLanded = 1;
  }
}

void TGorp_GushItem::Draw(int32_t A, int32_t B) {
  if (!FActive || FLanded || !ItemPicDB) return;
  if (BattleExists()) {
    // The shadow stays at the ground point; only the item itself is raised by FHeight.
    ItemPicDB->DrawGroundItemShadow(0, 0, FX + A, FY + B, FCode, FItemCount, 1);
    ItemPicDB->DrawGroundItem(-1, -1, FX + A, FY + FHeight + B, FCode, FItemCount, FKind);
    return;
  }
  const int32_t mx = MenuHandler ? MenuHandler->FMouseX : -1;
  const int32_t my = MenuHandler ? MenuHandler->FMouseY : -1;
  ItemPicDB->DrawGroundItemShadow(mx, my, FX - 18 - A, FY - 18 - B, FCode, FItemCount, 1);
  ItemPicDB->DrawGroundItem(mx, my, FX - 18 - A, FY + FHeight - 18 - B, FCode, FItemCount, FKind);
}

// --- The show ------------------------------------------------------------------

TGorp_GushItemMrg::TGorp_GushItemMrg() { FInView.reserve(MaxSlots); }

TGorp_GushItemMrg::~TGorp_GushItemMrg() { ClearAll(); }

void TGorp_GushItemMrg::AddFromMessage(const std::string& Body) {
  if (Body.size() < 5) return;
  // Keeps a manager whose show has just ended from being freed with the new items in it.
  FEnded = 0;
  FMode = uint8_t(Body[0]);
  RecordReader head(Body, 1);
  const uint16_t startX = head.U16(), startY = head.U16();
  if (FMode == 1)
    if (Twb_NPC* npc = FindGushNpc()) {
      npc->SetVisible(true);
      npc->FPosX = startX;
      npc->FPosY = startY;
    }
  if (BattleExists()) return;
  for (size_t at = 5; at + RecordSize <= Body.size(); at += RecordSize) {
    // Slots below FCount hold an object, so the first free one is reused before a new one is made.
    // With all 1999 taken, the remaining records are dropped.
    int32_t slot = 0;
    while (slot < FCount && FItems[size_t(slot)]->FActive) ++slot;
    if (slot == FCount) {
      if (FCount >= MaxSlots) return;
      FItems[size_t(FCount++)] = std::make_unique<TGorp_GushItem>();
    }
    TGorp_GushItem& item = *FItems[size_t(slot)];
    item.FActive = 1;
    RecordReader record(Body, at);
    item.FCode = record.U16();
    item.FItemCount = record.U16();
    item.FKind = record.U8();
    item.FToX = record.U16();
    item.FToY = record.U16();
    item.FX = startX;
    item.FY = startY;
    // A reused slot still has this set from its last flight, and StartFlight only ever sets it.
    item.FLanded = 0;
    item.StartFlight();
  }
}

void TGorp_GushItemMrg::StepAll() {
  if (FEnded) return;
  bool allFree = true;
  for (int32_t i = 0; i < FCount; ++i) {
    TGorp_GushItem* item = FItems[size_t(i)].get();
    if (!item || !item->FActive) continue;
    // Set even when the item lands in this very step, so the show ends one StepAll after the last
    // landing.
    allFree = false;
    item->Step();
    if (!item->FLanded) continue;
    if (!BattleExists() && GdItemManager)
      GdItemManager->AddItem(item->FCode, item->FItemCount, uint16_t(item->FToX),
                             uint16_t(item->FToY), item->FKind);
    Release(i);
  }
  if (!allFree) return;
  if (FMode == 1)
    if (Twb_NPC* npc = FindGushNpc()) npc->SetVisible(false);
  FEnded = 1;
}

void TGorp_GushItemMrg::CollectDrawList(int32_t ViewLeft, int32_t ViewTop) {
  if (!MapCtrl) return;
  const TSceneMode mode = SceneMode();
  TRect r;
  if (mode == TSceneMode::OpenMap)
    r = TRect{ViewLeft - 14, ViewTop - 14, ViewLeft + 814, ViewTop + 554};
  else if (mode == TSceneMode::Town || mode == TSceneMode::HqMap ||
           mode == TSceneMode::HomeGrounds)
    r = TRect{ViewLeft - 18, ViewTop - 18, ViewLeft + 818, ViewTop + 558};
  else
    return;
  // Clearing keeps the room reserved for MaxSlots entries, so filling the list never reallocates.
  FInView.clear();
  for (int32_t i = 0; i < FCount; ++i) {
    TGorp_GushItem* item = FItems[size_t(i)].get();
    if (item && item->FActive && r.Contains(item->FX, item->FY))
      FInView.push_back(TDrawEntry{item->FX, item->FY, item, 0});
  }
  MapCtrl->AddAllToDrawList(FInView.data(), int32_t(FInView.size()));
}

// X and Y are the landing point, not where the item is now. The first match wins; -1 means none.
int32_t TGorp_GushItemMrg::FindItem(uint16_t Code, uint16_t Count, uint16_t X, uint16_t Y,
                                    uint8_t Kind) const {
  for (int32_t i = 0; i < FCount; ++i) {
    const TGorp_GushItem* item = FItems[size_t(i)].get();
    if (item && item->FActive && item->FCode == Code && item->FItemCount == Count &&
        item->FKind == Kind && item->FToX == X && item->FToY == Y)
      return i;
  }
  return -1;
}

void TGorp_GushItemMrg::ReleaseMatching(uint16_t Code, uint16_t Count, uint16_t X, uint16_t Y,
                                        uint8_t Kind) {
  // Frees one slot at most, so an identical second item flies on.
  const int32_t i = FindItem(Code, Count, X, Y, Kind);
  if (i >= 0) Release(i);
}

void TGorp_GushItemMrg::Release(int32_t Index) {
  if (Index >= 0 && Index < FCount && FItems[size_t(Index)]) FItems[size_t(Index)]->FActive = 0;
}

void TGorp_GushItemMrg::ClearAll() {
  // Destroys the items themselves, so no draw list that holds them may be used afterwards.
  for (auto& item : FItems) item.reset();
  FCount = 0;
}

void TGorp_GushItemMrg::FreeManager() { GushItemMrg.reset(); }

void TGorp_GushItemMrg::FreeEndedShow() {
  if (GushItemMrg && GushItemMrg->FEnded) FreeManager();
}
