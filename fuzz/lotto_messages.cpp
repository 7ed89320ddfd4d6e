// Message 151's lotto bodies (sub-codes 31-50) fed arbitrary bytes: the
// first byte picks the sub-code, the rest is the body after it. Whatever
// arrives, the number window exists once made, sales are open or closed,
// the bought groups listed stay within their bound, the animation's ticket
// list lives with it, and the results window's lists and winners stay
// within theirs.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "games/luck/lotteries.h"
#include "games/luck/lotto_draw.h"
#include "games/luck/lotto_messages.h"
#include "games/luck/lotto_window.h"
#include "role/wb_role.h"
#include "shell/wb_gameset.h"
#include "shell/wb_stage.h"
#include "ui/b_listbox.h"

namespace {

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  if (Size == 0) return 0;
  static Twb_StageCtrl* stage = [] {
    OwnRole = std::make_unique<Twb_Role>();
    GameSet = std::make_unique<Twb_GameSet>();
    return new Twb_StageCtrl();
  }();
  GameSet->FAnimatedEffects = Data[0] & 0x80 ? 1 : 0;
  std::string body(1, char(31 + Data[0] % 20));
  body.append(reinterpret_cast<const char*>(Data + 1), Size - 1);
  HandleLottoMessage(*stage, 151, body);
  if (B_SelectNumForm) {
    Check(B_SelectNumForm->FSalesClosed <= 1);
    Check(B_SelectNumForm->FPreview->FCount <= 65536);
  }
  Check(!B_LotteryAnim || B_DataForm);  // the ticket list lives with the animation
  if (B_DataForm) Check(B_DataForm->FList->FCount <= MaxLottoListRows);
  if (B_Num_Gift_Form) {
    Check(B_Num_Gift_Form->FList->FCount <= MaxLottoListRows);
    Check(B_Num_Gift_Form->FDrawResults.size() <= 4);
    for (const TLottoWinner& winner : B_Num_Gift_Form->FWinners) Check(winner.Name.size() <= TLottoWinner::MaxName);
  }
  return 0;
}
