#include "games/luck/slot_machine.h"

#include <string>

#include "platform/gb_text.h"
#include "shell/wb_stage.h"
#include "ui/wb_menu_pictures.h"
#include "ui/wb_menu_type.h"

std::unique_ptr<TDorv_Laba> Dorv_Laba;
std::unique_ptr<TQN_Online_Laba> QN_Online_Laba;
std::unique_ptr<TWJD_Laba> WJD_Laba;
std::unique_ptr<TWJD_KeyKing> WJD_KeyKing;
std::unique_ptr<TZov_Laba> ZovLaba;

namespace {

void OpenCentred(Twb_Form& Window, int32_t Width, int32_t Height) {
  Window.SetBounds((800 - Width) / 2, (600 - Height) / 2, Width, Height);
  if (MenuHandler) MenuHandler->FocusControl(&Window);
}

}  // namespace

void TLuckRing::Open() { OpenCentred(*this, 360, 360); }

void TZov_Laba::Open() { OpenCentred(*this, 360, 360); }

void TWJD_KeyKing::Open() { OpenCentred(*this, 360, 400); }

void TWJD_KeyKing::Paint() {
  FillControlRect(TRect{FLeft, FTop, FLeft + FWidth, FTop + FHeight}, 0x2104);
  DrawControlText(0, FLeft + 12, FTop + 8, 0, 0xFFE0, 0, FWidth - 24, 16,
                  GB("宝盒风云榜") + "  " + GB("目前开盒数:") + std::to_string(FHeaderValue), true);
  if (!StageCtrl) return;
  int32_t rank = 0;
  for (const TKeyRankingRow& row : StageCtrl->FKeyRanking) {
    ++rank;
    DrawControlText(0, FLeft + 12, FTop + 16 + 16 * rank, 0, 0xFFFF, 0, FWidth - 24, 16,
                    std::to_string(rank) + " " + row.Server + " " + row.Name + " " + GB("开盒数") +
                        std::to_string(row.Boxes),
                    true);
  }
}
