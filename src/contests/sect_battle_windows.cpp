// The sect battle's windows: the bout choice and the bout window with its
// three camps and countdown.
#include <string>

#include "contests/service_windows.h"
#include "net/wb_msgsender.h"
#include "platform/tick_clock.h"
#include "shell/wb_stage.h"
#include "ui/wb_menu_controls.h"
#include "ui/wb_menu_pictures.h"
#include "ui/form_slot.h"
#include "world/wb_man.h"

std::unique_ptr<Tzov_SelFamousFight_Num> Zov_SelFamousFight_Num;

namespace {

constexpr TColor565 SectGround = 0x2104;
constexpr TColor565 SectText = 0xFFFF;
constexpr int32_t SectRow = 16;

int32_t RecordInt32(const std::string& Bytes, size_t At) {
  uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = value << 8 | uint8_t(Bytes[At + size_t(i)]);
  return int32_t(value);
}

}  // namespace

Tzov_FamousFight::Tzov_FamousFight() {
  SetBounds(200, 120, 400, 360);
  for (int i = 0; i < 3; ++i) {
    FCampButtons[i] = new Twb_Button(this);
    FCampButtons[i]->SetBounds(20 + 125 * i, 300, 110, 24);
  }
  FJoinButton = new Twb_Button(this);
  FJoinButton->SetBounds(150, 330, 100, 24);
}

void Tzov_FamousFight::Show() {
  SetVisible(true);
  if (MenuHandler) MenuHandler->SetModal(true, this);
}

void Tzov_FamousFight::Close() {
  if (Zov_FamousFight.get() != this) return;
  const int32_t own = StageCtrl ? StageCtrl->FOwnId : 0;
  bool joined = false;
  for (const auto& camp : FCamps)
    for (const TSeat& seat : camp) joined = joined || (own != 0 && seat.Id == own);
  if (MsgSender && own != 0 && own == FOpenerId)
    MsgSender->SendSectBattleClose(FBout);
  else if (MsgSender && joined)
    MsgSender->SendSectBattleLeave(FBout);
  SetVisible(false);
  DisposeFormSlot(Zov_FamousFight, this);
}

void Tzov_FamousFight::Paint() {
  FillControlRect(TRect{FLeft, FTop, FLeft + FWidth, FTop + FHeight}, SectGround);
  for (int c = 0; c < 3; ++c)
    for (int s = 0; s < 8; ++s)
      if (FCamps[c][s].Id != 0)
        DrawControlText(0, FLeft + 12 + 125 * c, FTop + 30 + SectRow * s, 0, SectText, 0, 115, SectRow,
                        FCamps[c][s].Name, true);
  if (FCountdown < 60)
    DrawControlText(0, FLeft + 12, FTop + 8, 0, 0xFFE0, 0, 100, SectRow, std::to_string(FCountdown), true);
}

void Tzov_FamousFight::PaintAndHitTest(Twb_MenuHandler& Handler) {
  TSolidForm::PaintAndHitTest(Handler);
  // The countdown steps by a second of game clock at a time.
  if (FCountdown > 0 && TickClock - FCountdownTick > 1000) {
    --FCountdown;
    FCountdownTick = TickClock;
  }
}

Tzov_SelFamousFight_Num::Tzov_SelFamousFight_Num() { SetBounds(250, 150, 300, 220); }

void Tzov_SelFamousFight_Num::LoadBouts(const std::string& Records) {
  for (TBout& bout : FBouts) bout = TBout{};
  for (size_t at = 0; at + 9 <= Records.size(); at += 9) {
    const uint8_t number = uint8_t(Records[at]);
    if (number < 1 || number > 10) return;
    TBout& bout = FBouts[number - 1];
    bout.Opener = RecordInt32(Records, at + 1);
    const Twb_Man* man = wb_Mans && bout.Opener != 0 ? wb_Mans->FindMan(bout.Opener) : nullptr;
    bout.OpenerName = man ? man->GetName() : std::string();
    bout.Players = uint8_t(Records[at + 5]) + uint8_t(Records[at + 6]) + uint8_t(Records[at + 7]);
    bout.State = uint8_t(Records[at + 8]);
  }
}

void Tzov_SelFamousFight_Num::Paint() {
  FillControlRect(TRect{FLeft, FTop, FLeft + FWidth, FTop + FHeight}, SectGround);
  for (int i = 0; i < 10; ++i)
    if (FBouts[i].Opener != 0)
      DrawControlText(0, FLeft + 12, FTop + 12 + SectRow * i, 0, SectText, 0, FWidth - 24, SectRow,
                      std::to_string(i + 1) + " " + FBouts[i].OpenerName + " " + std::to_string(FBouts[i].Players),
                      true);
}
