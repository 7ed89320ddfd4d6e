// The weapon items both item-use dispatchers share.
#include "items/weapon_items.h"

#include <algorithm>
#include <string>

#include "chat/notice.h"
#include "items/command_choices.h"
#include "frame/dorv_form.h"
#include "items/code_ranges.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "shell/wb_stage.h"
#include "skills/rules/skill_helpers.h"

namespace {

// The ancient-weapon records: key at byte 0, item code at byte 6.
constexpr int KeyAt = 0, CodeAt = 6;

}  // namespace

const TEquipSlot* WornWeapon() { return OwnRole ? &OwnRole->FEquipment[6] : nullptr; }

// The worn weapon's durability serves as the record's key here, not as wear. A record with code
// 11180 and key 5 fits a weapon 11180 of durability 5, but not one of durability 6.
bool WearsAncientWeapon() {
  const TEquipSlot* weapon = WornWeapon();
  if (!StageCtrl || !weapon) return false;
  for (int32_t i = 0; i < 20; ++i) {
    const uint8_t* record = StageCtrl->FAttrWeapons[i];
    // An empty record (code 0) describes no weapon, bare hands included.
    if (weapon->ItemId != 0 && WeaponRecordWord(record, CodeAt) == uint16_t(weapon->ItemId) &&
        WeaponRecordWord(record, KeyAt) == uint16_t(weapon->Durability))
      return true;
  }
  return false;
}

bool WearsAttributeWeapon() {
  const TEquipSlot* weapon = WornWeapon();
  if (!StageCtrl || !weapon) return false;
  // Only the key is compared, not the item code. An empty slot with durability 0 gives key 0,
  // which the search refuses.
  return FindAttributeWeaponRecord(uint16_t(weapon->Durability), 2) != 0;
}

int32_t FindAttributeWeaponRecord(uint16_t Key, int32_t Count) {
  // Key 0 is turned away first because an empty record also holds 0 and would match it. The result
  // counts from 1 so that 0 can mean none: a hit in FOwnAttrWeapons[1] returns 2.
  if (!StageCtrl || Key == 0) return 0;
  for (int32_t record = 1; record <= std::min(Count, Twb_StageCtrl::OwnAttrWeaponCount); ++record)
    if (WeaponRecordWord(StageCtrl->FOwnAttrWeapons[record - 1], KeyAt) == Key) return record;
  return 0;
}

bool AttributeWeaponRecordTaken(int32_t Record) {
  // The range tests stand before the read, so a record number outside the array gives false
  // without touching it.
  return StageCtrl && Record >= 1 && Record <= Twb_StageCtrl::OwnAttrWeaponCount &&
         WeaponRecordWord(StageCtrl->FOwnAttrWeapons[Record - 1], KeyAt) != 0;
}

bool IsAncientWeaponCode(uint16_t Code) {
  static constexpr TCodeRange kAncient[] = {{11180, 11184}, {12181, 12185}, {13105, 13109},
                                            {14095, 14099}, {15119, 15123}, {18120, 18124}};
  return InCodeRanges(kAncient, Code);
}

void ShowAncientWeaponAttributes() {
  const TEquipSlot* weapon = WornWeapon();
  const uint16_t code = weapon ? uint16_t(weapon->ItemId) : 0;
  // A weapon of the ancient codes may have no record yet: it counts as no
  // ancient weapon, with no empty list.
  int32_t record = 0;
  // The search goes by code alone, unlike WearsAncientWeapon, so the first record of the code is
  // taken even if its key differs from the worn weapon's durability. The loop ends once record is
  // set, and record counts from 1.
  if (IsAncientWeaponCode(code) && StageCtrl)
    for (int32_t i = 0; i < Twb_StageCtrl::AttrWeaponCount && record == 0; ++i)
      if (WeaponRecordWord(StageCtrl->FAttrWeapons[i], CodeAt) == code) record = i + 1;
  if (record == 0) {
    Notice("尚未装备上古武器");
    return;
  }
  // The list window is shared, so while it is shown its rows and handler are left to whoever
  // opened it.
  if (!Dorv_Form || Dorv_Form->Shown) return;
  TDorv_Form& list = *Dorv_Form;
  list.SetBounds(280, 120, 130, 238);
  list.BackPicture = "add005";
  list.Title = GB("上古武器属性");
  list.TitleColor = 2113;
  list.TitleTop = 30;
  list.RowColor = 31;
  list.ListTag = MenuPictureNumber("add004");
  for (const int32_t attribute : {1, 2}) {
    std::string text;
    GetAttrWeaponText(record, attribute, text);
    list.AddLine(text);
  }
  list.OnChoose = AncientWeaponChoice;
  list.CloseOnChoose = 0;
  list.RowLeft = 25;
  list.ShowList(1);
  list.SetLineHeight(39);
  list.SetTextTop(76);
}
