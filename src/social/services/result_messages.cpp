/*
 * Turns the server's answers to requests into notices and small state changes. RecvResult looks
 * the sub-code up in a table of fixed texts, then its switch may replace that text with one built
 * from the rest of the body, or act on the mail bird, the scene's effect, the player's money or
 * the battle. The notice goes out last, and only when there is text. Fixed texts pass through GB
 * first, while text from the body is joined on as received.
 */
#include "social/services/result_messages.h"

#include <algorithm>
#include <array>

#include "battle/DZ_Fight_Unit.h"
#include "battle/DZ_Fight_Unit_type.h"
#include "chat/mirt_mail.h"
#include "chat/notice.h"
#include "chat/wb_birdbutton.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "shell/message_body.h"
#include "text/ChineseCharactersConvert.h"

namespace {

// Each entry of the list becomes a constant with Utf8 added to its name, which lets the
// compile-time table below use TraderSaleLimitUtf8.
#define SERVICE_TEXT(name, text) constexpr const char* name##Utf8 = text;
#include "social/services/service_texts.def"
#undef SERVICE_TEXT

// The answers that only show a fixed text, by sub-code; null for the others.
constexpr std::array<const char*, 107> FixedResultTexts = [] {
  // Starts with all entries null, which RecvResult reads as "no fixed text".
  std::array<const char*, 107> t{};
  t[5] = "没有新信件";
  t[7] = "钱不够,无法发信";
  t[9] = "Server空间已满,寄件失败";
  t[10] = "已有驿站信件";
  t[23] = "没有举荐值";
  t[24] = "创立组织失败";
  t[25] = "非帮主";
  t[26] = "非帮众";
  t[27] = "组织位阶已满";
  t[28] = "钱不够";
  t[29] = "不在线上";
  t[31] = "订立组规成功";
  t[32] = "订立组规失败";
  t[33] = "本身的组织位阶不够高";
  t[34] = "组织人数满额";
  t[35] = "已经是其他组织的成员";
  t[36] = "组织领导人不能对自己下脱离";
  t[37] = "已经撤销罢免权";
  t[38] = "7日内不能加入任何组织";
  t[40] = "对方未开启参战开关";
  t[42] = "可以学习的特殊武功已经满了";
  t[43] = "无法学习";
  t[44] = "此内功无特殊附属能力";
  t[46] = "对方无PK值";
  t[47] = "没有这个玩家";
  t[48] = "条件不合无法修练内力";
  t[49] = "参战人数已满";
  t[50] = "导师人数满";
  t[51] = "推举导师失败";
  t[52] = "设定成为导师";
  t[53] = "不再当导师";
  t[54] = "此人目前未担任导师";
  t[55] = "组织名称已经有人用过";
  t[56] = "字花张数已达最大值";
  t[57] = "此时刻不可买字花";
  t[59] = "此期字花尚未开奖";
  t[60] = "本字花摊尚在筹备中";
  t[62] = "离商人太远";
  t[63] = "掷骰中,没有办法删人";
  t[64] = "没有这个组织";
  t[65] = "宣战的条件不足";
  t[66] = "求援的条件不足";
  t[67] = "一日游戏时间只能宣战一次";
  t[69] = "被宣战的组织或在战争中才能求援";
  t[70] = "组织战中的宣战者不能求援";
  t[71] = "已经设定求援的对象";
  t[72] = "双方非同盟的组织";
  t[73] = "组织帮主不在线上";
  t[74] = "战争中的组织不能向其他组织要求同盟";
  t[75] = "只能预约一场婚礼";
  t[76] = "已婚者不能预约婚礼";
  t[77] = "没有预约任何婚礼或婚礼已经结束,所以就没有礼品";
  t[78] = "要有二枚结婚戒指才能预约时间";
  // The sum in this text has to agree with WeddingHallFee, which RecvResult deducts.
  t[79] = "进入结婚礼堂缴交礼金200元";
  t[80] = TraderSaleLimitUtf8;
  t[103] = "刊登失败";
  return t;
}();

// The money result 79 takes at the wedding hall's door.
constexpr uint32_t WeddingHallFee = 200;
constexpr uint8_t GameMessageChatKind = 10;

// A robbery of escort goods began: with the goods in bag 5 the battle
// refuses the escape command.
void MarkEscortRobbery() {
  if (DZ_Fight) DZ_Fight->FEscortBattle = 1;
}

}  // namespace

const std::string& RescueKeeperName() { return GB(RescueKeeperNameUtf8); }
const std::string& TraderSaleLimit() { return GB(TraderSaleLimitUtf8); }

void RecvResult(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  if (Body.empty()) return;
  const uint8_t sub = uint8_t(Body[0]);
  // Empty for a body of one byte; the check above matters because substr(1) throws on an empty
  // string.
  const std::string rest = Body.substr(1);
  // The notice comes after the state changes the answer makes.
  std::string notice = sub < FixedResultTexts.size() && FixedResultTexts[sub] ? GB(FixedResultTexts[sub])
                                                                              : std::string();
  switch (sub) {
    case 3: notice = GB("信件已成功寄给：") + rest; break;
    case 4: notice = GB("对方信箱已满,无法寄信给：") + rest; break;
    case 5:
      if (Twb_BirdButton* bird = MailBird()) bird->SetNewMail(false);
      break;
    case 8: notice = GB("寄件失败,查无以下玩家：") + rest; break;
    case 61: notice = GB("玩家救出成功，该玩家将会传送至") + RescueKeeperName() + GB("处"); break;
    case 62:
      if (SceneCtrl) SceneCtrl->EndEffect();
      break;
    case 79:
      // Stops at 0, since the unsigned money would wrap around: 500 becomes 300, 150 becomes 0.
      if (OwnRole) OwnRole->FMoney = OwnRole->FMoney < WeddingHallFee ? 0 : OwnRole->FMoney - WeddingHallFee;
      break;
    case 100: notice = rest; break;
    case 101: MarkEscortRobbery(); break;
    // Goes to the chat instead; notice stays empty, so no notice follows.
    case 102: ChatLine(rest, GameMessageChatKind, -1, false); break;
    default: break;
  }
  if (!notice.empty()) Notice(notice, 0);
}
