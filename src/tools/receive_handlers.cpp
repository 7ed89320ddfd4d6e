// Receive handlers of the game-master tools: the answers to the game
// masters' commands and the mute notices (140, 141, 156, and sub-code 1 of
// message 172, whose other rows are the horse and shark messages of pets/);
// and the compound's answers of message 26, which the assistant counts or
// stops its automatic compounding at.
#include "chat/notice.h"
#include "items/ComChoose.h"
#include "platform/gb_text.h"
#include "shell/receive_handlers.h"
#include "shell/receive_table.h"
#include "tools/assistant/plug_in.h"
#include "tools/gm/TVW_GM_Unit.h"

namespace {

void StopAutoCompound() {
  if (Form3) Form3->StopAutoCompound();
}

// 41 the compound failed, 68 the organisation's money is short, 104 a
// compound succeeded (the text follows), 105 and 106 it ended (the text
// follows). The notice comes after the state the answer changes.
void OnCompoundResult(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const uint8_t sub = uint8_t(Body[0]);
  const std::string rest = Body.substr(1);
  switch (sub) {
    case 41:
      if (ComChooseForm2) ComChooseForm2->FAutoOn = false;
      StopAutoCompound();
      return Notice(GB("等级或原料不够,无法合成"), 0);
    case 68:
      StopAutoCompound();
      return Notice(GB("组织钱不够"), 0);
    case 104:
      if (Form3) Form3->CountCompoundSuccess();
      break;
    default:  // 105, 106
      StopAutoCompound();
      break;
  }
  if (!rest.empty()) Notice(rest, 0);
}

}  // namespace

void Tools::RegisterHandlers(ReceiveTable& Table) {
  Table.Register(140, "HandleGmNotice",
                 [](Twb_StageCtrl&, uint8_t, const std::string& Body) { GmAnswers::HandleGmNotice(Body); });
  Table.Register(141, "HandlePlayerAddress",
                 [](Twb_StageCtrl&, uint8_t, const std::string& Body) { GmAnswers::HandlePlayerAddress(Body); });
  Table.Register(156, "HandleLockedList",
                 [](Twb_StageCtrl&, uint8_t, const std::string& Body) { GmAnswers::HandleLockedList(Body); });
  // Pets splits 172 (it registers first); the tools' own row goes in.
  Table.Subcodes(172).Register(1, 1, "HandlePlayerDump",
                               [](Twb_StageCtrl&, uint8_t, const std::string& Body) { GmAnswers::HandlePlayerDump(Body); });
  // The compound's rows of 26 (the shell splits it).
  SubcodeTable& results = Table.Subcodes(26);
  results.Register(41, 41, "OnCompoundResult", OnCompoundResult);
  results.Register(68, 68, "OnCompoundResult", OnCompoundResult);
  results.Register(104, 106, "OnCompoundResult", OnCompoundResult);
}
