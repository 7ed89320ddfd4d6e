// Ground items and relics: the server's tables of items and relics on the
// map, and the settling of the own character's drops and placements.
#include "chat/wb_noteform.h"
#include "platform/gb_text.h"
#include "platform/record_bytes.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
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
    if (keyA != 0 && BodyManager) BodyManager->Add(owner, keyA, keyB, x, y);
  }
}

// A light item's bonus moves by Step when the own count passes the limit.
void AdjustLightBonus(uint16_t Item, bool Below, int32_t Step) {
  const int slot = Tpelk_HighLevelSkill::LightBonusSlot(Item);
  if (slot >= 0 && Below && HighLevelSkill) HighLevelSkill->FLightBonus[slot] += Step;
}

// An item gone from the ground: when only the own placeholder matched, the
// locked piece is settled as dropped; when nothing matched, the flowing
// items are asked.
void RemoveGroundItem(const TGroundRecord& g) {
  if (!GdItemManager) return;
  switch (GdItemManager->RemoveItem(g.Code, g.Value, g.Kind, g.X, g.Y)) {
    case Twb_GdItemManager::Match::Pending:
      if (OwnRole) OwnRole->SettlePendingDrop(false);
      break;
    case Twb_GdItemManager::Match::None:
      if (GushItemMrg) GushItemMrg->RemoveItem(g.Code, g.Value, g.Kind, g.X, g.Y);
      break;
    default: break;
  }
}

}  // namespace

void Twb_StageCtrl::OnGroundItems(const std::string& Body) {
  if (GdItemManager) GdItemManager->Clear();
  const size_t n = BodyRecords(Body, 0, 9);
  for (size_t i = 0; i < n; ++i) {
    RecordReader r(Body, 9 * i);
    const TGroundRecord g = ReadGround(r);
    if (g.Code != 0 && GdItemManager) GdItemManager->AddItem(g.Code, g.Value, g.Kind, g.X, g.Y);
  }
}

void Twb_StageCtrl::OnRelics(const std::string& Body) {
  if (BodyManager) BodyManager->Clear();
  AddRelics(Body);
}

void Twb_StageCtrl::OnRelicsAdded(const std::string& Body) { AddRelics(Body); }

void Twb_StageCtrl::OnRelicRefused(const std::string& Body) {
  const uint16_t keyA = BodyWord(Body, 0), keyB = BodyWord(Body, 2);
  const int32_t owner = BodyManager ? BodyManager->RefuseSearch(keyA, keyB) : -1;
  if (!NoteForm) return;
  NoteForm->AddNotice(owner == FOwnId ? GB("负重不足无法捡取") : GB("你无权捡取此遗物"), 0);
}

void Twb_StageCtrl::OnItemsDropped(const std::string& Body) {
  const size_t n = BodyRecords(Body, 0, 13);
  for (size_t i = 0; i < n; ++i) {
    const int32_t owner = BodyId(Body, 13 * i);
    RecordReader r(Body, 13 * i + 4);
    const TGroundRecord g = ReadGround(r);
    if (g.Code == 0) continue;
    if (g.Value == 1) {
      if (BodyManager) BodyManager->Add(owner, g.Code, 1, g.X, g.Y);
      continue;
    }
    if (GdItemManager) GdItemManager->AddOwnedItem(owner, g.Code, g.Value, g.Kind, g.X, g.Y);
    if (owner == FOwnId && OwnRole) {
      OwnRole->SettlePendingPlace();
      AdjustLightBonus(g.Code, !OwnRole->CompareItemCount(g.Code, 1), -100);
    }
  }
}

void Twb_StageCtrl::OnItemsGone(const std::string& Body) {
  const size_t n = BodyRecords(Body, 0, 9);
  for (size_t i = 0; i < n; ++i) {
    RecordReader r(Body, 9 * i);
    const TGroundRecord g = ReadGround(r);
    if (g.Code == 0) continue;
    if (g.Value % 2 == 1) {
      if (BodyManager) BodyManager->Remove(g.Code, g.Value, g.X, g.Y);
    } else {
      RemoveGroundItem(g);
    }
  }
}

void Twb_StageCtrl::OnDropRefused(const std::string& Body) {
  RecordReader r(Body);
  const TGroundRecord g = ReadGround(r);
  if (GdItemManager) GdItemManager->RemovePending();
  if (!OwnRole) return;
  OwnRole->SettlePendingDrop(true);
  AdjustLightBonus(g.Code, !OwnRole->CompareItemCount(g.Code, 2), 100);
}

void Twb_StageCtrl::OnDropDone(const std::string& Body) {
  RecordReader r(Body);
  ReadGround(r);
  if (GdItemManager) GdItemManager->ClearPendingMark();
  if (OwnRole) OwnRole->SettlePendingDrop(false);
}

void Twb_StageCtrl::OnOwnedItemGone(const std::string& Body) {
  BodyInt32(Body, 0);  // the owner
  RecordReader r(Body, 4);
  const TGroundRecord g = ReadGround(r);
  if (g.Value == 1) {
    if (BodyManager) BodyManager->Remove(g.Code, 1, g.X, g.Y);
    return;
  }
  RemoveGroundItem(g);
}

void Twb_StageCtrl::OnRelicPermission(const std::string& Body) {
  const int32_t id = BodyInt32(Body, 0);
  const uint8_t how = BodyByte(Body, 4);
  const int index = PlayerManager ? PlayerManager->IndexOf(id) : -1;
  if (index < 0 || !NoteForm) return;
  const std::string& name = PlayerManager->GetPlayer(index)->GetName();
  if (how == 1) NoteForm->AddNotice(name + GB("授权你捡取他遗物上的物品"), 0);
  if (how == 2) NoteForm->AddNotice(name + GB("取消授权你捡取他遗物上的物品"), 0);
}
