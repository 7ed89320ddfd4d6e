/*
 * Carries out the steps of the ball-card messages: the first byte picks the step, and the rest is
 * read at fixed offsets. BallCardTradeMode links the steps: it is set when a partner agrees to
 * trade, and a count list that follows then fills the trade window instead of the gift window.
 * Later steps put the partner's cards, money and confirmations into that window until a result
 * closes it. Unknown sub-codes and an empty body do nothing.
 */
#include "events/word_cards.h"

#include "chat/notice.h"
#include "events/lottery_words.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "shell/message_body.h"
#include "ui/wb_dialogs.h"
#include "world/wb_man.h"

namespace {

Twb_Man* CardPartnerOnMap(int32_t Id) { return wb_Mans ? wb_Mans->FindMan(Id) : nullptr; }

}  // namespace

void HandleWordCardMessage(const std::string& Body) {
  if (Body.empty()) return;
  switch (uint8_t(Body[0])) {
    case 11:
      if (BallCardTradeMode == 0) {
        TB_ChangeGiftForm::EnsureCreated();
        ChangeGiftForm->FillCounts(BodyRest(Body, 1));
        ChangeGiftForm->Show();
      } else {
        TB_ChangeWordForm::EnsureCreated();
        ChangeWordForm->FillOwnCounts(BodyRest(Body, 1));
        ChangeWordForm->Show();
      }
      return;
    case 12: {
      const uint8_t result = BodyByte(Body, 1);
      if (result == 2) return Notice(GB("彩球卡储值失败"));
      if (result != 1) return;
      TB_ChangeGiftForm::EnsureCreated();
      const uint8_t character = BodyByte(Body, 2);
      // Characters count from 1 in the message and from 0 in the window, so 3 adds to entry 2; 18
      // opens the free choice instead.
      if (character >= 1 && character <= 17) ChangeGiftForm->AddStoredCharacter(character - 1);
      if (character == 18) TB_ChooseWordForm::Open();
      return;
    }
    case 14: {
      const uint8_t result = BodyByte(Body, 1);
      if (result == 1) Notice(GB("兑奖成功"));
      if (result == 2) Notice(GB("兑奖失败"));
      return;
    }
    case 15: {
      const int32_t id = BodyId(Body, 1);
      const Twb_Man* man = CardPartnerOnMap(id);
      if (!man || !OKCancelForm) return;
      OKCancelForm->ShowConfirm(id, man->GetName() + GB("想与你换彩球卡，是否同意？"), [](bool OK, int32_t Id) {
        // The own role is looked up when the prompt is answered, since it may be gone by then.
        if (OwnRole) OwnRole->AnswerBallCardTrade(OK ? 1 : 0, Id);
      });
      return;
    }
    case 16: {
      const int32_t id = BodyId(Body, 1);
      const uint8_t answer = BodyByte(Body, 5);
      if (!CardPartnerOnMap(id)) return;
      if (answer == 2) return Notice(GB("拒绝与你换彩球卡"));
      if (answer != 1) return;
      // Set before the cards are asked for, because sub-code 11 chooses its window by this switch.
      BallCardTradeMode = 1;
      TB_ChangeWordForm::EnsureCreated();
      ChangeWordForm->SetPartnerName(id);
      if (MsgSender) MsgSender->RequestBallCards();
      return;
    }
    case 17: {
      const bool made = !ChangeWordForm;
      TB_ChangeWordForm::EnsureCreated();
      if (made) ChangeWordForm->Show();
      ChangeWordForm->ClearList(1);
      // Entries of three bytes, the character and its count low byte first: 02 04 00 sets row 1 to
      // 4. A 0 ends the list, a character above LotteryRows is passed over and a cut-off entry is
      // ignored.
      for (size_t at = 1; at + 3 <= Body.size(); at += 3) {
        const uint8_t character = BodyByte(Body, at);
        if (character == 0) break;
        if (character > LotteryRows) continue;
        ChangeWordForm->SetPartnerCount(character - 1, BodyWord(Body, at + 1));
      }
      return;
    }
    case 18:
      if (!ChangeWordForm) return;
      Notice(GB("对方已经再度确认了"));
      ChangeWordForm->MarkTraded(1);
      return;
    case 19: {
      const uint8_t result = BodyByte(Body, 1);
      TB_ChangeWordForm::Close();
      if (result == 1) Notice(GB("交易成功"));
      if (result == 0 || result == 2) Notice(GB("交易取消"));
      return;
    }
    case 20: {
      const int32_t id = BodyId(Body, 1);
      // The confirming player (the own character or the partner) must be
      // on the map.
      if (!ChangeWordForm || !CardPartnerOnMap(id)) return;
      // Side 0 is the own role, side 1 the partner.
      ChangeWordForm->MarkConfirmed(OwnRole && id == OwnRole->FId ? 0 : 1);
      Notice(GB("对方已经确认了"));
      return;
    }
    case 22: {
      const int32_t amount = BodyInt32(Body, 1);
      const bool made = !ChangeWordForm;
      TB_ChangeWordForm::EnsureCreated();
      if (made) ChangeWordForm->Show();
      ChangeWordForm->SetMoney(1, amount);
      return;
    }
    default: return;
  }
}
