/*
 * Reads a countdown's kind byte and four-byte seconds from message 93 and starts the battle's jump
 * text with them. A countdown that arrives without a battle or its jump text is dropped.
 */
#include "battle/receive_handlers.h"

#include "battle/DZ_Fight_Unit.h"
#include "chat/notice_message.h"
#include "net/wb_netcommon.h"
#include "shell/receive_handlers.h"
#include "shell/receive_table.h"

void RecvBattleCountdown(const std::string& Rest) {
  NetReader.SetBuffer(Rest, 1);
  const uint8_t kind = NetReader.ReadByte();
  const uint32_t seconds = NetReader.ReadLongWord();
  if (DZ_Fight && DZ_Fight->FJumpText) DZ_Fight->FJumpText->Start(kind, int32_t(seconds));
}

void Battle::RegisterHandlers(ReceiveTable& Table) {
  Table.Subcodes(93).Split(11, "RecvNoticeMessage")
      .Register(1, 1, "RecvBattleCountdown", NoticeHandler(RecvBattleCountdown, 2));
}
