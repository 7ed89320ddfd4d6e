// Small routines of the own character that windows, the cursor and receive
// handlers call: the bag sort, counts over its data, the weapon-art prompt
// and the answers of the ball-card trade and teleport place prompts.
#include <cstdint>
#include <string>
#include <utility>

#include "chat/notice.h"
#include "items/item_list_popup.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "shell/wb_stage.h"
#include "world/wb_man.h"

// Set to 1 by an accepted trade answer; a refusal leaves it unchanged.
uint8_t BallCardTradeMode = 0;

namespace {

// Low byte first: 0x34, 0x12 gives 0x1234.
uint16_t RecordWord(const uint8_t* Record, int Offset) {
  return uint16_t(Record[Offset] | Record[Offset + 1] << 8);
}

}  // namespace

// The codes are unsigned, so those from 0x8000 up sort behind the smaller ones instead of turning
// negative.
bool BagSortNeedsSwap(uint16_t First, uint16_t Second, uint8_t FirstState) {
  return First == 0 || FirstState == 17 || (Second != 0 && Second < First);
}

// Works within FBagTop, each bag apart, so no piece changes its bag.
void Twb_Role::SortBags() {
  for (int bag = 1; bag <= 4; ++bag) {
    TBagSlot* slots = GetBag(bag);
    const int n = FBagTop[bag - 1];
    for (int i = 0; i + 1 < n; ++i)
      for (int j = i + 1; j < n; ++j)
        if (BagSortNeedsSwap(uint16_t(slots[i].ItemId), uint16_t(slots[j].ItemId), slots[i].State))
          std::swap(slots[i], slots[j]);
  }
}

// Bit 7 of the state is ignored: 148 (128 + 20) counts like 20. The cast lets a Durability of -1
// match a stored 65535.
int16_t Twb_Role::CountShortcutPieces(int16_t Id, int16_t Durability, uint8_t Charges) const {
  const int bag = BagOfItem(uint16_t(Id));
  if (bag < 1 || bag > 4) return 0;
  const TBagSlot* slots = GetBag(bag);
  int16_t n = 0;
  for (int place = 0; place < FBagTop[bag - 1]; ++place)
    n += slots[place].ItemId == Id && slots[place].Durability == uint16_t(Durability) &&
         slots[place].Charges == Charges && (slots[place].State & 0x7F) == 20;
  return n;
}

uint16_t Twb_Role::SumResistPoints() const {
  uint16_t sum = 0;
  for (const uint8_t points : FResistPoints) sum = uint16_t(sum + points);
  return sum;
}

// The first record matching the weapon's id and durability decides; later ones are not looked at,
// even when it opens no popup.
void Twb_Role::PromptWeaponArt() {
  if (!StageCtrl) return;
  const TEquipSlot& weapon = FEquipment[6];
  for (const auto& record : StageCtrl->FAttrWeapons) {
    if (RecordWord(record, 6) != uint16_t(weapon.ItemId) || RecordWord(record, 0) != weapon.Durability)
      continue;
    if ((record[9] == 11 || record[11] == 11) && RecordWord(record, 23) == 0)
      OpenItemListPopup(0, 23, std::to_string(RecordWord(record, 0)));
    return;
  }
}

void Twb_Role::AnswerBallCardTrade(uint8_t Accepted, int32_t Id) {
  if (!MsgSender) return;
  MsgSender->SendCardChoice(Id, Accepted ? 1 : 0);
  if (!Accepted) return;
  // Set before the cards are requested, so the mode is in place when the reply arrives.
  BallCardTradeMode = 1;
  MsgSender->RequestBallCards();
}

void Twb_Role::AnswerTeleportPlaceMode3(uint8_t OK, const std::string& Name) {
  if (!OK) return;
  // An unknown name stores 0 here, replacing the earlier place.
  FTeleportPlace = FindTeleportPlace(Name);
  if (FTeleportPlace == 0) {
    Notice(GB("您无法传送到此处"), 0);
    return;
  }
  if (wb_Mans && wb_Mans->IndexOf(FId) != -1 && MsgSender) MsgSender->SendTeleportCommand(34, 3);
}

// The payload is seven bytes: Kind, a zero, Value, then the id low byte first, so 0x01020304 goes
// out as 04 03 02 01.
void Twb_Man::SendItemOnMan(uint8_t Kind, uint8_t Value) {
  if (!MsgSender) return;
  std::string payload;
  payload += char(Kind);
  payload += '\0';
  payload += char(Value);
  for (int k = 0; k < 4; ++k) payload += char(uint32_t(FId) >> (8 * k) & 0xFF);
  MsgSender->SendUseActivityItem(payload);
}
