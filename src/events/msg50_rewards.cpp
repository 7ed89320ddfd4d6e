// The attribute weapons' records and the results among message 50's rows:
// exchange gifts, prize claims, mall purchases, exchanges, and the lists
// of the shared list window they open.
#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "chat/notice.h"
#include "events/msg50_rows.h"
#include "items/item_list_popup.h"
#include "platform/errors.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "shell/tables/item_table.h"
#include "shell/wb_stage.h"

namespace {

constexpr size_t MaxGiftItems = 6;
constexpr int WieldedSlot = 6;

// One of the two stores of attribute records: slots of Size bytes, the
// first OwnSlots the own character's, and where the fields lie.
template <size_t Count, size_t Size>
struct TAttrStore {
  uint8_t (&Slots)[Count][Size];
  size_t OwnSlots;
  size_t StateAt, CurrentAt, SecondAt;

  static uint16_t Key(const uint8_t* Record) { return uint16_t(Record[0] | Record[1] << 8); }
  static void PutWord(uint8_t* Record, size_t At, uint16_t Value) {
    Record[At] = uint8_t(Value);
    Record[At + 1] = uint8_t(Value >> 8);
  }
  // The first slot of [From, To) with the key, or nullptr.
  uint8_t* WithKey(uint16_t Key, size_t From = 0, size_t To = Count) {
    for (size_t i = From; i < To; ++i)
      if (TAttrStore::Key(Slots[i]) == Key) return Slots[i];
    return nullptr;
  }

  // The record in the first free slot of the own range; none free: nothing.
  void StoreOwn(std::string Record) {
    Record.resize(Size, '\0');
    if (uint8_t* slot = WithKey(0, 0, OwnSlots)) std::memcpy(slot, Record.data(), Size);
  }
  // Each record in its owner's range: over the slot of its key, else in the
  // first free one; a full range drops it.
  void StorePlayers(TMsg50Body& Body, int32_t OwnId) {
    Body.Word();  // not used
    while (!Body.AtEnd()) {
      const std::string record = Body.Bytes(Size);
      const uint8_t* bytes = reinterpret_cast<const uint8_t*>(record.data());
      const int32_t owner = int32_t(uint32_t(bytes[2]) | uint32_t(bytes[3]) << 8 | uint32_t(bytes[4]) << 16 |
                                    uint32_t(bytes[5]) << 24);
      const size_t from = owner == OwnId ? 0 : OwnSlots, to = owner == OwnId ? OwnSlots : Count;
      uint8_t* slot = WithKey(Key(bytes), from, to);
      if (!slot) slot = WithKey(0, from, to);
      if (slot) std::memcpy(slot, bytes, Size);
    }
  }
  // The values of the wielded weapon's record, when it has one.
  void SetWielded(TMsg50Body& Body) {
    const uint16_t second = Body.Word(), current = Body.Word();
    const uint8_t state = Body.Byte();
    const uint16_t key = OwnRole ? OwnRole->FEquipment[WieldedSlot].Durability : 0;
    // Key 0 marks a free slot, never a record.
    uint8_t* slot = key != 0 ? WithKey(key) : nullptr;
    if (!slot) return;
    PutWord(slot, SecondAt, second);
    PutWord(slot, CurrentAt, current);
    slot[StateAt] = state;
  }
  void Remove(TMsg50Body& Body) {
    const uint16_t key = Body.Word();
    if (uint8_t* slot = key != 0 ? WithKey(key) : nullptr) std::memset(slot, 0, Size);
  }
};

// The first store (four 24-byte slots, 1-2 own) and the second (forty
// 25-byte slots, 1-20 own).
TAttrStore<Twb_StageCtrl::OwnAttrWeaponCount, 24> WeaponStore(Twb_StageCtrl& Stage) {
  return {Stage.FOwnAttrWeapons, 2, 13, 14, 18};
}
TAttrStore<Twb_StageCtrl::AttrWeaponCount, 25> EquipmentStore(Twb_StageCtrl& Stage) {
  return {Stage.FAttrWeapons, 20, 14, 15, 19};
}

void ResultNotice(uint8_t Result, std::initializer_list<const char*> Texts, uint8_t First = 1) {
  if (Result < First || size_t(Result - First) >= Texts.size()) return;
  Notice(Texts.begin()[Result - First]);
}

}  // namespace

void ExchangeGifts(Twb_StageCtrl&, TMsg50Body& Body) {
  std::vector<std::pair<uint16_t, int32_t>> gifts;  // at most six
  while (!Body.AtEnd()) {
    const uint16_t item = Body.Word();
    Body.Word();  // not used
    Body.Byte();  // not used
    const uint8_t count = Body.Byte();
    if (item == 0) continue;
    auto it = std::find_if(gifts.begin(), gifts.end(), [item](const auto& g) { return g.first == item; });
    if (it != gifts.end())
      it->second += count;
    else if (gifts.size() < MaxGiftItems)
      gifts.emplace_back(item, count);
  }
  for (const auto& [item, count] : gifts) {
    if (GetItemRow(item) == 0) throw ERangeError("exchange gift not in the item table");
    Notice((GB("恭喜你兑换到『") + ItemName(item)).substr(0, 78) + " X" + std::to_string(count) + GB("』！"));
  }
}

void PrizeClaimReply(Twb_StageCtrl&, TMsg50Body& Body) {
  const uint8_t result = Body.Byte();
  if (result == 1) return OpenItemListPopup(0, 26, std::string());
  ResultNotice(result, {"资格不符", "已领过奖品.."}, 2);
}

void AttrWeaponStored(Twb_StageCtrl& Stage, TMsg50Body& Body) {
  WeaponStore(Stage).StoreOwn(Body.UpTo(24));
  Notice("获得属性武器");
}

void AttrWeaponsOfPlayers(Twb_StageCtrl& Stage, TMsg50Body& Body) {
  WeaponStore(Stage).StorePlayers(Body, Stage.FOwnId);
}

void WieldedAttrWeapon(Twb_StageCtrl& Stage, TMsg50Body& Body) { WeaponStore(Stage).SetWielded(Body); }

void AttrWeaponRemoved(Twb_StageCtrl& Stage, TMsg50Body& Body) { WeaponStore(Stage).Remove(Body); }

void AttrEquipmentStored(Twb_StageCtrl& Stage, TMsg50Body& Body) {
  EquipmentStore(Stage).StoreOwn(Body.UpTo(25));
  Notice("获得属性武器");
}

void AttrEquipmentOfPlayers(Twb_StageCtrl& Stage, TMsg50Body& Body) {
  EquipmentStore(Stage).StorePlayers(Body, Stage.FOwnId);
}

void WieldedAttrEquipment(Twb_StageCtrl& Stage, TMsg50Body& Body) { EquipmentStore(Stage).SetWielded(Body); }

void AttrEquipmentRemoved(Twb_StageCtrl& Stage, TMsg50Body& Body) { EquipmentStore(Stage).Remove(Body); }

void AttrSettingResult(Twb_StageCtrl&, TMsg50Body& Body) {
  ResultNotice(Body.Byte(), {"设定成功", "属性点数已满", "属性种类已满", "属性点数不足", "属性点数相斥", "合成失败"});
}

void VirtualItemList(Twb_StageCtrl&, TMsg50Body& Body) { OpenItemListPopup(0, 13, Body.Rest()); }

void PokeBoardPrizeList(Twb_StageCtrl&, TMsg50Body& Body) { OpenItemListPopup(0, 16, Body.Rest()); }

void OfferingList(Twb_StageCtrl&, TMsg50Body&) { OpenItemListPopup(0, 30, std::string()); }

void MallPurchaseResult(Twb_StageCtrl&, TMsg50Body& Body) {
  ResultNotice(Body.Byte(), {"购买成功", "剩余点数不足,或商品已售完", "该物品已超过单日购买上限", "尚未开放",
                             "商城购买人数太拥挤了，请等待", "点数不足", "购买失败", "物品信息有误"});
}

void ExchangeResult(Twb_StageCtrl&, TMsg50Body& Body) {
  ResultNotice(Body.Byte(), {"兑换成功！", "兑换点数不足", "物品信息有误"}, 0);
}
