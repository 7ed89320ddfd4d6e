/*
 * Each handler checks its input and the global objects it needs, shows a notice through NoteForm
 * when it refuses, and only then opens a window or sends a message. The two answer handlers read
 * details of the item in use from CommandForm at the moment the player answers, so those fields
 * must still describe that item by then.
 */
#include "events/command_choices.h"

#include <memory>

#include "chat/wb_noteform.h"
#include "frame/wb_commandform.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "role/disguise.h"
#include "role/wb_role.h"
#include "ui/wb_menu.h"
#include "world/wb_player.h"

void ShowCastrateInfo() {
  if (!OwnRole) return;
  if (OwnRole->FGender != 1) {
    if (NoteForm) NoteForm->AddNotice(GB("女生无法使用此功能"), 0);
    return;
  }
  if (OwnRole->FCastrated == 1) {
    if (NoteForm) NoteForm->AddNotice(GB("你已自宫过了"), 0);
    return;
  }
  if (!CastrateInfo) {
    CastrateInfo = std::make_unique<Tpelk_CastrateInfo>();
    if (MenuHandler) MenuHandler->AddForm(CastrateInfo.get());
  }
  CastrateInfo->Open();
}

void BeastFeedAmount(bool OK, int32_t Amount) {
  if (!OK || !OwnRole || !CommandForm) return;
  const uint16_t code = uint16_t(CommandForm->FUseItemCode);
  const int32_t held = OwnRole->CountFreeItemsLike(code, uint16_t(CommandForm->FUseItemDurability),
                                                   CommandForm->FUseItemCharges);
  // Both limits apply: with 300 pieces held, 251 is refused, and with 40 held, 41 is refused.
  if (Amount < 0 || Amount > 250 || Amount > held) {
    if (NoteForm) NoteForm->AddNotice(GB("请输入正确数字"), 0);
    return;
  }
  if (MsgSender)
    MsgSender->SendTournamentCommand(0x40, Twb_MsgSender::WordToLEBytes2(code) +
                                               Twb_MsgSender::WordToLEBytes2(uint16_t(Amount)));
}

void SeekPlayerAnswer(bool OK, const std::string& Name) {
  if (!OK || !OwnRole || !PlayerManager) return;
  const Twb_Player* player = PlayerManager->GetPlayer(PlayerManager->IndexOfName(Name));
  if (!player) {
    if (NoteForm) NoteForm->AddNotice(GB("此人目前不在线上"), 0);
    return;
  }
  // Without a command window the charges go out as 0 and the search is still sent.
  const uint8_t charges = CommandForm ? CommandForm->FUseItemCharges : 0;
  if (MsgSender)
    MsgSender->SendFamilyA3(14, Twb_MsgSender::IntToLEBytes4(player->FId) + char(charges));
  OwnRole->RemoveItemsInState(48021, 0, 1);
}
