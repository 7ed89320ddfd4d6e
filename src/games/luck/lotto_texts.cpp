// The lotto's fixed texts. The tier names are the system's own; the item
// texts of the prize sets are FILLER of this project's wording until the
// game's own names replace this file.
#include "games/luck/lotto_texts.h"

#include "platform/gb_text.h"

const TLottoPrizeTexts& LottoPrizeTexts(bool SetA) {
  // FILLER: our wording of the goods, not the game's.
  static const TLottoPrizeTexts A{GB("金元宝与玉如意"), GB("还魂丹"), GB("大还丹"), GB("金疮药"), GB("人参果")};
  static const TLottoPrizeTexts B{GB("玉如意"), GB("大还丹"), "", "", GB("人参果")};
  return SetA ? A : B;
}

const std::string& LottoTierName(size_t Tier) {
  static const std::string Names[4] = {GB("头奖"), GB("二奖"), GB("三奖"), GB("四奖,普奖")};
  return Names[Tier < 4 ? Tier : 3];
}
