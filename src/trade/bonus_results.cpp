// The results of a prepaid-card top-up (146) and of begging and asking for
// alms (178).
#include <cstdio>
#include <string>

#include "chat/notice.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "shell/message_body.h"
#include "shell/tables/item_table.h"
#include "shell/wb_stage.h"
#include "shell/game_seams.h"
#include "trade/bonus.h"
#include "ui/wb_dialogs.h"

namespace {

// The text of a top-up result; empty for a code without one.
std::string TopUpText(uint8_t Result, const std::string& Card, uint32_t Points) {
  switch (Result) {
    case 0: {
      // The two placeholders are replaced by hand, each cut out as two bytes, so the literal must
      // keep both %s and %d.
      const std::string format = GB("卡片<%s>充值完成！共充值了%d点");
      const size_t at = format.find("%s");
      std::string text = format.substr(0, at) + Card + format.substr(at + 2);
      const size_t d = text.find("%d");
      return text.substr(0, d) + std::to_string(Points) + text.substr(d + 2);
    }
    case 1:
    case 4: return GB("卡片资料错误，请重新输入");
    case 2: return GB("卡号或密码错误");
    case 3: return GB("卡已使用过");
    case 5: return GB("充值失败");
    case 6: return GB("非指定卡号");
    case 7: return GB("卡号类别错误");
    case 8: return GB("操作太快");
    default: return std::string();
  }
}

}  // namespace

// [result][points:4][card number as a WordLenString]
void OnCardTopUpResult(Twb_StageCtrl& Stage, uint8_t, const std::string& Body) {
  // Seven bytes are the fixed head: result 1, points 4 and the card number's length word 2.
  if (Stage.FStage == TStage::Login || Body.size() < 7) return;
  const uint8_t result = BodyByte(Body, 0);
  const uint32_t points = uint32_t(BodyInt32(Body, 1));
  const std::string card = BodyBytes(Body, 7, BodyWord(Body, 5));
  const std::string text = TopUpText(result, card, points);
  // The batch hook may be unset. When it returns true it has taken the result, and no message box
  // follows; it is also given codes that have no text.
  if (BatchTopUpResult && BatchTopUpResult(card, result)) return;
  // A code without a text, such as 9, shows nothing.
  if (!text.empty() && MessageForm) MessageForm->ShowText(text);
}

// [sub-code][jing:2][shen:2] and by sub-code: 1 items of 5 bytes
// [id:2][durability:2][charges]; 3 [amount:2][money:4].
void OnAlmsResult(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  if (Body.empty() || !OwnRole) return;
  const uint8_t sub = BodyByte(Body, 0);
  // Answered before the length check, so a body of this one byte is enough; jing and shen stay as
  // they were.
  if (sub == 5) return Notice("刚刚才化缘过");
  if (Body.size() < 5) return;
  // These are new totals that replace the old values, whatever the sub-code below.
  OwnRole->FJing = BodyWord(Body, 1);
  OwnRole->FShen = BodyWord(Body, 3);
  switch (sub) {
    case 1: {
      std::string names;
      const size_t n = BodyRecords(Body, 5, 5);
      for (size_t i = 0; i < n; ++i) {
        // Records follow the 5-byte head: the second starts at 10, with its durability at 12 and
        // charges at 14.
        const size_t at = 5 + 5 * i;
        const uint16_t id = BodyWord(Body, at);
        OwnRole->AddItem(id, BodyWord(Body, at + 2), BodyByte(Body, at + 4), 0);
        names += (i ? "_" : "") + ItemName(id);
      }
      Notice(GB("乞讨成功，共获得：") + names);
      break;
    }
    case 2: Notice("乞讨失败"); break;
    case 3:
      // Head 5, amount 2 and money 4 make 11; a shorter body has already updated jing and shen.
      if (Body.size() < 11) return;
      // The money is the new total; the amount gained serves only the notice.
      OwnRole->FMoney = uint32_t(BodyInt32(Body, 7));
      Notice(GB("化缘成功，获得银两：") + std::to_string(BodyWord(Body, 5)));
      break;
    case 4: Notice("化缘失败"); break;
    default: break;
  }
}
