// The items' answers of message family 190: the gun loaded or unloaded
// (9, 10), a firework piece used (19), a socketing done (50) and an item
// given (51).
#include <string>

#include "chat/notice.h"
#include "frame/wb_commandform.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "shell/message_body.h"
#include "shell/receive_handlers.h"
#include "shell/receive_table.h"
#include "shell/wb_stage.h"

void Items::RegisterHandlers(ReceiveTable& Table) {
  SubcodeTable& message190 = Table.Subcodes(190);
  message190.Register(9, 10, "OnGunLoad", [](Twb_StageCtrl& Stage, uint8_t, const std::string& Body) {
    Stage.OnGunLoad(uint8_t(Body[0]) == 9, Body.substr(1));
  });
  message190.Register(19, 19, "OnFamily190", [](Twb_StageCtrl&, uint8_t, const std::string&) {
    // A free piece first, else one on the shortcut bar.
    if (OwnRole && CommandForm) {
      const uint8_t charges = CommandForm->FSelectedSlot.Charges;
      if (!OwnRole->RemoveItem(58204, 0, charges, 0)) OwnRole->RemoveItem(58204, 0, charges, 20);
    }
  });
  message190.Register(50, 50, "OnSocketDone", [](Twb_StageCtrl& Stage, uint8_t, const std::string& Body) {
    Stage.OnSocketDone(Body.substr(1));
  });
  message190.Register(51, 51, "OnFamily190", [](Twb_StageCtrl&, uint8_t, const std::string& Body) {
    const std::string data = Body.substr(1);
    const uint16_t item = BodyWord(data, 0), value = BodyWord(data, 2);
    const uint8_t charges = BodyByte(data, 4);
    if (OwnRole) OwnRole->AddItem(item, value, charges, 0);
  });
}

void Twb_StageCtrl::OnGunLoad(bool Loading, const std::string& Data) {
  const uint16_t code = BodyWord(Data, 0), value = BodyWord(Data, 2);
  const uint8_t charges = BodyByte(Data, 4);
  // The gun value holds the shots left in bits 2-7, those loaded in 10-15.
  const int32_t left = (value >> 2) & 0x3F, loaded = (value >> 10) & 0x3F;
  Notice(GB(Loading ? "装弹成功 目前剩余弹发" : "取弹成功 目前剩余弹发") + std::to_string(left) +
         GB(" 已装过弹发") + std::to_string(loaded));
  if (OwnRole) {
    // One ammunition pack goes into the gun, or comes back out of it.
    if (Loading)
      OwnRole->RemoveItem(58214, 0, 200, 0);
    else
      OwnRole->AddItem(58214, 0, 200, 0);
  }
  if (!CommandForm) return;
  Twb_CommandForm::TSlotRecord& slot = CommandForm->FSelectedSlot;
  if (OwnRole) {
    OwnRole->RemoveItem(slot.Item, slot.Value, slot.Charges, 0);
    OwnRole->AddItem(code, value, charges, 0);
  }
  slot.Item = code;
  slot.Value = value;
  slot.Charges = charges;
  slot.ShotsLeft = left;
  if (Loading) slot.Ammunition -= loaded;
}

void Twb_StageCtrl::OnSocketDone(const std::string& Data) {
  const uint16_t item = BodyWord(Data, 0), value = BodyWord(Data, 2);
  const uint8_t charges = BodyByte(Data, 4);
  if (OwnRole) OwnRole->AddItem(item, value, charges, 0);
  Notice(GB("武防镶嵌成功"));
}
