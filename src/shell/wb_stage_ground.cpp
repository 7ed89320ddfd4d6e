// Ground items and relics: the server's tables of items and relics on the
// map, and the settling of the own character's drops and placements.
#include <cstdint>
#include <unordered_map>

#include "chat/notice.h"
#include "platform/gb_text.h"
#include "platform/record_bytes.h"
#include "role/wb_role.h"
#include "scene/ground_items.h"
#include "scene/gush_items.h"
#include "shell/message_body.h"
#include "shell/wb_stage.h"
#include "skills/advanced/HighLevelSkill.h"
#include "world/wb_player.h"

namespace {

struct TGroundRecord {
  uint16_t Code, Value;
  uint8_t Kind;
  uint16_t X, Y;
};

TGroundRecord ReadGround(RecordReader& r) {
  TGroundRecord g;
  g.Code = r.U16();
  g.Value = r.U16();
  g.Kind = r.U8();
  g.X = r.U16();
  g.Y = r.U16();
  return g;
}

// Relic records of 12 bytes: owner (non-negative), key A (0: skipped),
// key B, X, Y.
void AddRelics(const std::string& Body) {
  const size_t n = BodyRecords(Body, 0, 12);
  for (size_t i = 0; i < n; ++i) {
    const int32_t owner = BodyId(Body, 12 * i);
    RecordReader r(Body, 12 * i + 4);
    const uint16_t keyA = r.U16(), keyB = r.U16(), x = r.U16(), y = r.U16();
    if (keyA != 0 && BodyManager) BodyManager->AddRelic(owner, keyA, keyB, x, y);
  }
}

// A light item's bonus moves by Step when the own count passes the limit.
void AdjustLightBonus(uint16_t Item, bool Below, int32_t Step) {
  const int slot = Tpelk_HighLevelSkill::LightBonusSlot(Item);
  if (slot >= 0 && Below && HighLevelSkill) HighLevelSkill->FLightBonus[slot] += Step;
}

// The identity of a ground record as the ground items hold it.
int32_t FindGround(const TGroundRecord& g, uint8_t State) {
  return GdItemManager->FindItem(g.Code, g.Value, g.X, g.Y, g.Kind, State);
}

uint64_t PlaceKey(uint16_t Code, uint16_t Value, uint16_t X, uint16_t Y) {
  return uint64_t(Code) | uint64_t(Value) << 16 | uint64_t(X) << 32 | uint64_t(Y) << 48;
}

// The pieces on the ground that a gone record can take (placeholders, lying
// and asked-for pieces) and the relics (unclaimed and claimed), counted by
// code, value and place when a message names many: each record then
// searches the tables, up to 10,000 pieces three times over, only where a
// piece of its code, value and place lies. A count is lowered by what a
// record really removed, so it never falls below what is there.
class TGoneIndex {
public:
  explicit TGoneIndex(size_t Records) : FUsed(Records >= MinRecords) {
    if (!FUsed) return;
    if (GdItemManager)
      for (int32_t i = 0; i < GdItemManager->FHighWater; ++i)
        if (const Twb_GroundItem* item = GdItemManager->FItems[size_t(i)].get();
            item && (item->FState == Twb_GroundItem::Lying || item->FState == Twb_GroundItem::PickRequested ||
                     item->FState == Twb_GroundItem::Placeholder))
          ++FPieces[PlaceKey(item->FItemId, item->FDurability, item->FX, item->FY)];
    if (BodyManager)
      for (int32_t i = 0; i < BodyManager->FHighWater; ++i)
        if (const Twb_Body* relic = BodyManager->FRelics[size_t(i)].get(); relic && relic->FState <= 1)
          ++FRelics[PlaceKey(relic->FRelicId, relic->FValue, relic->FX, relic->FY)];
  }
  // Whether a piece (a relic) of the record's code, value and place may lie.
  bool MayHold(bool Relic, const TGroundRecord& g) const {
    if (!FUsed) return true;
    const auto& counts = Relic ? FRelics : FPieces;
    const auto it = counts.find(PlaceKey(g.Code, g.Value, g.X, g.Y));
    return it != counts.end() && it->second > 0;
  }
  void Removed(bool Relic, const TGroundRecord& g, int32_t Count) {
    if (FUsed && Count > 0) (Relic ? FRelics : FPieces)[PlaceKey(g.Code, g.Value, g.X, g.Y)] -= Count;
  }

private:
  // Below this many records the searches cost less than counting.
  static constexpr size_t MinRecords = 8;
  bool FUsed;
  std::unordered_map<uint64_t, int32_t> FPieces, FRelics;
};

}  // namespace

void Twb_StageCtrl::OnGroundItems(const std::string& Body) {
  if (GdItemManager) GdItemManager->ClearAll();
  const size_t n = BodyRecords(Body, 0, 9);
  for (size_t i = 0; i < n; ++i) {
    RecordReader r(Body, 9 * i);
    const TGroundRecord g = ReadGround(r);
    if (g.Code != 0 && GdItemManager) GdItemManager->AddItem(g.Code, g.Value, g.X, g.Y, g.Kind);
  }
}

void Twb_StageCtrl::OnRelics(const std::string& Body) {
  if (BodyManager) BodyManager->ClearAll();
  AddRelics(Body);
}

void Twb_StageCtrl::OnRelicsAdded(const std::string& Body) { AddRelics(Body); }

void Twb_StageCtrl::OnRelicRefused(const std::string& Body) {
  const uint16_t relicId = BodyWord(Body, 0), value = BodyWord(Body, 2);
  if (BodyManager) BodyManager->RefuseClaim(relicId, value);
}

void Twb_StageCtrl::OnItemsDropped(const std::string& Body) {
  const size_t n = BodyRecords(Body, 0, 13);
  for (size_t i = 0; i < n; ++i) {
    const int32_t owner = BodyId(Body, 13 * i);
    RecordReader r(Body, 13 * i + 4);
    const TGroundRecord g = ReadGround(r);
    if (g.Code == 0) continue;
    if (g.Value == 1) {
      if (BodyManager) BodyManager->AddRelic(owner, g.Code, 1, g.X, g.Y);
      continue;
    }
    if (GdItemManager) GdItemManager->AddDroppedItem(owner, g.Code, g.Value, g.X, g.Y, g.Kind);
    if (owner == FOwnId && OwnRole) {
      OwnRole->SettlePendingPlace(g.Code, g.Value, g.Kind, true);
      AdjustLightBonus(g.Code, !OwnRole->CompareItemCount(g.Code, 0, 1), -100);
    }
  }
}

void Twb_StageCtrl::OnItemsGone(const std::string& Body) {
  const size_t n = BodyRecords(Body, 0, 9);
  TGoneIndex index(n);
  for (size_t i = 0; i < n; ++i) {
    RecordReader r(Body, 9 * i);
    const TGroundRecord g = ReadGround(r);
    if (g.Code == 0) continue;
    if (g.Value % 2 == 1) {
      if (!BodyManager || !index.MayHold(true, g)) continue;
      const int32_t before = BodyManager->FCount;
      BodyManager->RemoveRelic(g.Code, g.Value, g.X, g.Y);
      index.Removed(true, g, before - BodyManager->FCount);
    } else if (GdItemManager) {
      if (!index.MayHold(false, g)) {
        // No such piece on the ground: only one still in the air can go.
        if (GushItemMrg) GushItemMrg->ReleaseMatching(g.Code, g.Value, g.X, g.Y, g.Kind);
        continue;
      }
      const int32_t before = GdItemManager->FCount;
      // Only the own drop's placeholder there: the drop went through before
      // its answer came, so the locked piece goes with it rather than stay
      // locked for ever.
      const int32_t placeholder = FindGround(g, Twb_GroundItem::Placeholder);
      if (placeholder >= 0 && FindGround(g, Twb_GroundItem::Lying) < 0 &&
          FindGround(g, Twb_GroundItem::PickRequested) < 0) {
        GdItemManager->RemoveAt(placeholder);
        if (OwnRole) OwnRole->SettlePendingPlace(g.Code, g.Value, g.Kind, true);
      } else {
        GdItemManager->RemoveGroundItem(g.Code, g.Value, g.X, g.Y, g.Kind);
      }
      index.Removed(false, g, before - GdItemManager->FCount);
    }
  }
}

// Code 16 answers the own pick-up (kept) when an item waits for it, else the
// own drop (refused: the placeholder goes, the locked piece comes back).
void Twb_StageCtrl::OnDropRefused(const std::string& Body) {
  RecordReader r(Body);
  const TGroundRecord g = ReadGround(r);
  if (GdItemManager && FindGround(g, Twb_GroundItem::PickRequested) >= 0) {
    GdItemManager->ConfirmPickUp(g.Code, g.Value, g.X, g.Y, g.Kind);
    if (OwnRole) OwnRole->SettlePendingPickUp(g.Code, g.Value, g.Kind, true);
    return;
  }
  if (GdItemManager) GdItemManager->RemovePlaceholder(g.Code, g.Value, g.Kind);
  if (!OwnRole) return;
  OwnRole->SettlePendingPlace(g.Code, g.Value, g.Kind, false);
  AdjustLightBonus(g.Code, !OwnRole->CompareItemCount(g.Code, 0, 2), 100);
}

// Code 168 refuses the own pick-up when an item waits for it (the item lies
// again, the pending copy goes), else finishes the own drop.
void Twb_StageCtrl::OnDropDone(const std::string& Body) {
  RecordReader r(Body);
  const TGroundRecord g = ReadGround(r);
  if (GdItemManager && FindGround(g, Twb_GroundItem::PickRequested) >= 0) {
    GdItemManager->RefusePickUp(g.Code, g.Value, g.X, g.Y, g.Kind);
    if (OwnRole) OwnRole->SettlePendingPickUp(g.Code, g.Value, g.Kind, false);
    return;
  }
  if (GdItemManager)
    if (Twb_GroundItem* item = GdItemManager->GetItem(FindGround(g, Twb_GroundItem::Placeholder)))
      item->FState = Twb_GroundItem::Lying;
  if (OwnRole) OwnRole->SettlePendingPlace(g.Code, g.Value, g.Kind, true);
}

void Twb_StageCtrl::OnOwnedItemGone(const std::string& Body) {
  const int32_t owner = BodyInt32(Body, 0);
  RecordReader r(Body, 4);
  const TGroundRecord g = ReadGround(r);
  if (g.Value == 1) {
    if (BodyManager) BodyManager->RemoveRelic(g.Code, 1, g.X, g.Y);
    return;
  }
  if (GdItemManager) GdItemManager->RemoveTakenItem(owner, g.Code, g.Value, g.X, g.Y, g.Kind);
}
void Twb_StageCtrl::OnRelicPermission(const std::string& Body) {
  const int32_t id = BodyInt32(Body, 0);
  const uint8_t how = BodyByte(Body, 4);
  const int index = PlayerManager ? PlayerManager->IndexOf(id) : -1;
  if (index < 0) return;
  const std::string& name = PlayerManager->GetPlayer(index)->GetName();
  if (how == 1) Notice(name + GB("授权你捡取他遗物上的物品"));
  if (how == 2) Notice(name + GB("取消授权你捡取他遗物上的物品"));
}
