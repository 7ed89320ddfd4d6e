// Receive code 179: invitations to become combined-technique partners (合体
// 对象), their results and the current teamwork (配合度) and rapport (默契值).
#include "social/services/receive_handlers.h"

#include "social/services/mail_notices.h"
#include "social/services/result_messages.h"

#include <string>

#include "chat/notice.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "role/wb_role_type.h"
#include "shell/message_body.h"
#include "shell/receive_table.h"
#include "shell/wb_gameset.h"
#include "shell/wb_stage.h"
#include "ui/wb_dialogs.h"
#include "world/wb_man.h"
#include "world/wb_man_type.h"

namespace {

constexpr uint8_t PartnerAnswerSubCode = 2, PartnerAgree = 1, PartnerRefuse = 2;

// The name of the character on the map, empty when he is not there.
std::string MapName(int32_t Id) {
  // Without a character list, or for an id it doesn't hold, the name is empty. The messages below
  // are still shown, only with no name in them.
  const Twb_Man* man = wb_Mans ? wb_Mans->GetMan(wb_Mans->IndexOf(Id)) : nullptr;
  return man ? man->GetName() : std::string();
}

void RecvPartnerMessage(Twb_StageCtrl& Stage, uint8_t, const std::string& Body) {
  if (Body.empty()) return;
  const uint8_t subCode = uint8_t(Body[0]);
  switch (subCode) {
    case 1: {
      const int32_t id = BodyInt32(Body, 1);
      // With the invite option at 0 the invitation is dropped: no question, no refusal sent, and
      // the stored inviter stays as it was.
      if (!GameSet || GameSet->PartnerInviteOption() == 0) return;
      // Stored before the question opens, because the callback passes on only OK or cancel;
      // OnPartnerInviteAnswer reads the inviter from here, and a later invitation replaces it.
      Stage.FPartnerInviterId = id;
      if (OKCancelForm)
        OKCancelForm->ShowConfirm(0, MapName(id) + GB("想要邀你成为合体对象"),
                                  [](bool OK, int32_t) { Social::OnPartnerInviteAnswer(OK); });
      return;
    }
    case 2: return Notice(MapName(BodyInt32(Body, 1)) + GB("对你使用感情培养指令"));
    case 3: return Notice(MapName(BodyInt32(Body, 1)) + GB("与你取消合体关系"));
    case 4: return Notice("使用感情培养指令成功");
    case 5: return Notice("合体对象不在线上");
    case 6: return Notice("配合度不足");
    case 7: return Notice("您没有合体对象");
    case 8: return Notice(MapName(BodyInt32(Body, 1)) + GB("已有其他合体对象"));
    case 9: {
      const int32_t id = BodyInt32(Body, 1);
      if (OwnRole) OwnRole->FPartnerId = id;
      return Notice(MapName(id) + GB("与您成为合体对象"));
    }
    case 10: return Notice(GB("指定") + MapName(BodyInt32(Body, 1)) + GB("成为合体对象失败"));
    case 11: {
      const int32_t id = BodyInt32(Body, 1);
      // The id fills offsets 1-4, so teamwork is byte 5 and rapport byte 6. With 30 and 10 there
      // the notice ends in "30", the rapport label and "10".
      const uint8_t teamwork = BodyByte(Body, 5), rapport = BodyByte(Body, 6);
      if (OwnRole) OwnRole->FPartnerId = id;
      Notice(GB("目前的配合度:") + std::to_string(teamwork) + " " + GB("目前默契值:") +
             std::to_string(rapport));
      // The notice needs no role, so it is shown first; only storing the two values does.
      if (!OwnRole) return;
      OwnRole->FTeamwork = teamwork;
      OwnRole->FRapport = rapport;
      return;
    }
    case 12: {
      // Here no id precedes the value: teamwork is at offset 1, and the stored partner and rapport
      // stay unchanged.
      const uint8_t teamwork = BodyByte(Body, 1);
      Notice(GB("目前的配合度:") + std::to_string(teamwork));
      if (OwnRole) OwnRole->FTeamwork = teamwork;
      return;
    }
    default: return;
  }
}

}  // namespace

void Social::OnPartnerInviteAnswer(bool OK) {
  // Sends nothing unless both the sender and the stage exist, as the inviter's id is kept in the
  // stage.
  if (MsgSender && StageCtrl)
    MsgSender->SendFamily90B(PartnerAnswerSubCode, StageCtrl->FPartnerInviterId,
                             OK ? PartnerAgree : PartnerRefuse);
}

void Social::RegisterServiceHandlers(ReceiveTable& Table) {
  Table.Register(179, "RecvPartnerMessage", RecvPartnerMessage);
  Table.Register(62, "RecvMailList", RecvMailList);
  Table.Register(63, "RecvMailNotice", RecvMailNotice);
  Table.Register(70, "RecvMailLetter", RecvMailLetter);
  Table.Subcodes(151).Register(1, 10, "RecvShortMessage", RecvShortMessage);
  // The jobs', the shop's, the compound's and the lottery's rows of 26 are
  // their owners' (trade, tools, games/luck).
  SubcodeTable& results = Table.Subcodes(26);
  // Both ends of a range belong to it. The ranges leave out 11, 12, 14-22, 39, 41, 58, 68 and
  // 104-106, and FixedResultTexts has no text for these either; a text added there would not be
  // reached through these rows.
  results.Register(0, 10, "RecvResult", RecvResult);
  results.Register(13, 13, "RecvResult", RecvResult);
  results.Register(23, 38, "RecvResult", RecvResult);
  results.Register(40, 40, "RecvResult", RecvResult);
  results.Register(42, 57, "RecvResult", RecvResult);
  results.Register(59, 67, "RecvResult", RecvResult);
  results.Register(69, 103, "RecvResult", RecvResult);
  // These lie past the end of the text table and match no case in RecvResult, so they are accepted
  // without any effect.
  results.Register(107, 255, "RecvResult", RecvResult);
}
