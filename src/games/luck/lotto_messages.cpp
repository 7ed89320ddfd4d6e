// The lotto's messages. Each layout is checked whole before anything is
// applied: a body cut short is dropped, and of repeated records only whole
// ones are used.
#include "games/luck/lotto_messages.h"

#include <string>

#include "chat/notice.h"
#include "frame/wb_controlform.h"
#include "games/luck/lotteries.h"
#include "games/luck/lotto_draw.h"
#include "games/luck/lotto_window.h"
#include "games/luck/prize_choice.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "role/role_helpers.h"
#include "role/wb_role.h"
#include "shell/message_body.h"
#include "shell/wb_gameset.h"
#include "ui/b_listbox.h"

namespace {

constexpr size_t GroupBytes = 6, DrawResultBytes = 7, PrizeCountsBytes = LottoPrizeCountsBytes,
                 PrizePoolBytes = LottoPrizePoolBytes;
// A claim record is the ticket kind followed by its prize counts.
constexpr size_t ClaimRecordBytes = 1 + PrizeCountsBytes;
constexpr uint8_t MoneyAttribute = 60, LottoChatKind = 12;
// The bought groups the preview lists from the server's messages: the
// counts held are 16-bit, so a longer list only repeats what cannot be held.
constexpr int64_t MaxListedPurchases = 65536;

// Handlers reach the window through here so that it exists before its fields are written. They
// rely on Open keeping an existing window's state: DrawTookPlace compares FCurrentDraw right after
// this call.
TB_SelectNumForm& NumberWindow() {
  TB_SelectNumForm::Open();
  return *B_SelectNumForm;
}

// The amount is the new total, not a difference. The cast keeps amounts above 2147483647 positive.
// Callers have checked that four bytes follow Offset.
void ApplyMoney(const std::string& Body, size_t Offset) {
  if (OwnRole) OwnRole->UpdateAttribute(MoneyAttribute, uint32_t(BodyInt32(Body, Offset)));
}

TLottoGroup GroupAt(const std::string& Body, size_t Offset) {
  TLottoGroup group{};
  for (size_t i = 0; i < GroupBytes; ++i) group[i] = BodyByte(Body, Offset + i);
  return group;
}

// Only the opening of a sentence, "第10" for draw 10; callers append the rest, beginning with "期".
std::string DrawText(uint16_t Draw) { return GB("第") + std::to_string(Draw); }

// The draw took place: sales of the current draw close, and the result is
// animated or written into the chat.
void DrawTookPlace(const std::string& Body) {
  // 11 bytes: the message number, the kind, the draw in bytes 2-3, then the six numbers and the
  // special number in bytes 4-10.
  if (Body.size() < 4 + DrawResultBytes) return;
  const uint16_t draw = BodyWord(Body, 2);
  TLottoDrawResult result{};
  for (size_t i = 0; i < result.size(); ++i) result[i] = BodyByte(Body, 4 + i);
  TB_SelectNumForm& window = NumberWindow();
  // A result for another draw leaves the current sales and windows alone, but is still shown
  // below.
  if (draw == window.FCurrentDraw) {
    window.FSalesClosed = 1;
    if (B_Num_Gift_Form) B_Num_Gift_Form->Close();
    window.Hide();
  }
  // In battle the animation would end itself at its next frame, so the result goes straight to the
  // chat.
  if (GameSet && GameSet->FAnimatedEffects && !InBattle()) {
    TB_LotteryAnim::Open();
    // Shown before the message is sent: TicketList passes lists to the window beside the animation
    // only while the animation is visible. The result may follow, since no ball lands before the
    // machine's preparing run is over.
    B_LotteryAnim->Show();
    if (MsgSender) MsgSender->SendLotto1B(draw);
    B_LotteryAnim->SetResult(draw, result);
    return;
  }
  WriteLottoResult(draw, result);
}

void DrawState(const std::string& Body) {
  const uint8_t kind = BodyByte(Body, 1);
  switch (kind) {
    case 1:
      if (Body.size() >= 4) NumberWindow().FCurrentDraw = BodyWord(Body, 2);
      return;
    case 2:
      if (Body.size() >= 4) ChatLine(GB("乐透讯息:") + DrawText(BodyWord(Body, 2)) + GB("期乐透彩即将开奖"), LottoChatKind);
      return;
    case 4: return DrawTookPlace(Body);
    case 5: {
      if (Body.size() < 3) return;
      const uint8_t flag = BodyByte(Body, 2);
      // 1 closes the sales and 0 opens them again; other values change nothing.
      if (flag <= 1) NumberWindow().FSalesClosed = flag;
      return;
    }
    default: return;  // 0 nothing; 3 one drawn number announced
  }
}

void TicketList(const std::string& Body) {
  if (Body.size() < 6) return;
  const uint8_t listKind = BodyByte(Body, 3);
  const uint16_t count = BodyWord(Body, 4);
  const std::string payload = BodyRest(Body, 6);
  // While the draw plays, lists belong beside it; at other times they open the prize window. The
  // animation's visibility decides, because once its hold has ended it is hidden but still exists.
  if (B_LotteryAnim && B_LotteryAnim->FVisible) {
    if (B_DataForm) B_DataForm->AddTicketList(listKind, count, payload);
    return;
  }
  TB_Num_Gift_Form::Open();
  B_Num_Gift_Form->AddTicketList(listKind, count, payload);
}

void ClaimsPaid(const std::string& Body) {
  static const char* const Paid[5] = {"自选号码兑奖成功", "电脑号码兑奖成功", "连碰包牌兑奖成功",
                                      "聪明包牌兑奖成功", "组合包牌兑奖成功"};
  // Records start at byte 7. The condition asks for a whole record, so a cut tail is skipped and a
  // body with nothing after the header gives no notice.
  for (size_t at = 7; at + ClaimRecordBytes <= Body.size(); at += ClaimRecordBytes) {
    const uint8_t kind = BodyByte(Body, at);
    // Only the five ticket kinds have a text.
    if (kind >= 1 && kind <= 5) Notice(Paid[kind - 1]);
  }
}

void PrizeMultipliers(const std::string& Body) {
  // The message number and four 32-bit values, at bytes 1, 5, 9 and 13.
  if (Body.size() < 17) return;
  for (size_t i = 0; i < 4; ++i) {
    const int32_t value = BodyInt32(Body, 1 + 4 * i);
    if (value < 0) return;
    if (ControlForm) ControlForm->FLottoPrizeCounts[i] = value;
  }
  TZov_Lotto2::Open();
}

}  // namespace

// The first byte selects the layout, and offsets in the handlers count from it, so the fields
// start at 1. Each case checks the length it needs before reading further.
void HandleLottoMessage(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  if (Body.empty()) return;
  switch (uint8_t(Body[0])) {
    case 31: {
      // 13 bytes: the count in 1-2, the money in 3-6 and the bought group in 7-12.
      if (Body.size() < 7 + GroupBytes) return;
      TB_SelectNumForm& window = NumberWindow();
      const uint16_t count = BodyWord(Body, 1);
      window.FOwnPickCount = count;
      ApplyMoney(Body, 3);
      Notice("购买玩家选号成功");
      Notice(GB("您的玩家选号已有") + std::to_string(count) + GB("组"));
      // At the limit only the preview stops growing; the count and the money above are still taken
      // over.
      if (window.FPreview->FCount < MaxListedPurchases) window.AddGroup(GroupAt(Body, 7));
      return;
    }
    case 32: {
      if (Body.size() < 9) return;
      TB_SelectNumForm& window = NumberWindow();
      const uint16_t count = BodyWord(Body, 1);
      window.FComputerPickCount = count;
      ApplyMoney(Body, 3);
      Notice("购买电脑选号成功");
      Notice(GB("您的电脑选号已有") + std::to_string(count) + GB("组"));
      // Groups start at byte 9, so a body of 22 bytes holds two whole groups and one spare byte,
      // which is ignored.
      const size_t groups = BodyRecords(Body, 9, GroupBytes);
      // The limit is tested before each group, as one message can bring many and reach it midway.
      for (size_t i = 0; i < groups && window.FPreview->FCount < MaxListedPurchases; ++i)
        window.AddGroup(GroupAt(Body, 9 + GroupBytes * i));
      return;
    }
    case 33: case 34: case 35: {
      static const char* const Bought[3] = {"购买连碰包牌成功", "购买聪明包牌成功", "购买组合包牌成功"};
      static const char* const Refused[3] = {"购买连碰包牌失败", "购买聪明包牌失败", "购买组合包牌失败"};
      if (Body.size() < 6) return;
      NumberWindow();
      // 33, 34 and 35 become 0, 1 and 2, the index into both text tables.
      const size_t wheel = size_t(Body[0] - 33);
      const uint8_t result = BodyByte(Body, 1);
      if (result == 1) Notice(Bought[wheel]);
      if (result == 2) Notice(Refused[wheel]);
      // The money is applied whatever the result says, so a refusal also brings the balance up to
      // date.
      ApplyMoney(Body, 2);
      return;
    }
    case 36: {
      if (Body.size() < 5) return;
      const uint16_t n = BodyWord(Body, 3);
      // Each of the n records is a draw result with its prize counts. The product is taken in
      // size_t, and a short body is dropped before the window opens; n = 0 passes and opens it
      // with no draws.
      if (Body.size() < 5 + size_t(n) * (DrawResultBytes + PrizeCountsBytes)) return;
      TB_Num_Gift_Form::Open();
      B_Num_Gift_Form->SetDrawResults(n, BodyRest(Body, 5));
      return;
    }
    case 37:
      if (Body.size() < 2) return;
      // Creates the window, hidden, for whatever kind of state arrives, so FCurrentDraw and
      // FSalesClosed have a place before the player first opens it.
      NumberWindow();
      return DrawState(Body);
    case 38: return TicketList(Body);
    case 39: return ClaimsPaid(Body);
    case 40:
      if (Body.size() >= 3) Notice(DrawText(BodyWord(Body, 1)) + GB("期的奖已经兑过了"));
      return;
    case 41:
      if (Body.size() < 3 + PrizePoolBytes) return;
      TB_Num_Gift_Form::Open();
      // Exactly PrizePoolBytes are handed on, even when the body is longer.
      B_Num_Gift_Form->ShowPrizePool(BodyWord(Body, 1), BodyBytes(Body, 3, PrizePoolBytes));
      return;
    case 42: return PrizeMultipliers(Body);
    default: return;  // 43-50
  }
}
