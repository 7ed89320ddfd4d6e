// The stage controller's services in the game world: the movement throttle,
// the play-time reminders and leaving a vehicle's view.
#include "chat/notice.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "role/wb_wugonform.h"
#include "scene/B_Weather.h"
#include "shell/wb_stage.h"
#include "world/vehicle_state.h"
#include "world/wb_man.h"

namespace {

// At most one walk request goes in this many milliseconds.
constexpr uint32_t MoveInterval = 600;

// The own man's map position; (0, 0) while there is none.
void OwnPosition(int32_t& X, int32_t& Y) {
  X = Y = 0;
  if (wb_Mans && wb_Mans->MyRole) {
    X = wb_Mans->MyRole->GetX();
    Y = wb_Mans->MyRole->GetY();
  }
}

}  // namespace

void Twb_StageCtrl::SendWalkFrom(int32_t FromX, int32_t FromY, int32_t ToX, int32_t ToY) {
  // Positions and targets travel as 16-bit values.
  if (MsgSender)
    MsgSender->SendWalk(FromX & 0xFFFF, FromY & 0xFFFF, ToX & 0xFFFF, ToY & 0xFFFF);
}

void Twb_StageCtrl::RequestMove(int32_t X, int32_t Y) {
  int32_t ownX, ownY;
  OwnPosition(ownX, ownY);
  if (TickClock - FLastMoveSent <= MoveInterval) {
    if (FPendingX == -1) {
      FPendingX = X;
      FPendingY = Y;
    }
    FLastTargetX = X;
    FLastTargetY = Y;
    FMovePending = 1;
    return;
  }
  if (FPendingX != -1)
    SendWalkFrom(FPendingX, FPendingY, X, Y);
  else
    SendWalkFrom(ownX, ownY, X, Y);
  FMovePending = 0;
  FPendingX = -1;
  FLastMoveSent = TickClock;
}

void Twb_StageCtrl::MovePump() {
  if (!FMovePending || TickClock - FLastMoveSent <= MoveInterval) return;
  int32_t ownX, ownY;
  OwnPosition(ownX, ownY);
  SendWalkFrom(ownX, ownY, FLastTargetX, FLastTargetY);
  FMovePending = 0;
  FPendingX = -1;
  FLastMoveSent = TickClock;
}

void Twb_StageCtrl::CancelPendingMove() {
  FMovePending = 0;
  FPendingX = -1;
}

void Twb_StageCtrl::ShowPlayTimeReminder() {
  static const char* const Texts[] = {
      "系统讯息: 坐在电脑前已一个小时了，该起来活动活动吧！",
      "系统讯息: 你已经玩了两个钟头的游戏罗！记得让眼睛休息个十分钟吧",
      "系统讯息: 已经玩了三个小时，肚子有点饿，好想吃东西喔.....",
      "系统讯息: 暂停一下，不跟你玩了，盯著电脑已四个小时了",
      "系统讯息: 厉害厉害，已经玩五个小时没休息了，玩游戏不用这么拼吧",
      "系统讯息: 明天再继续玩吧，我好想睡觉喔.....",
  };
  // First at 50 minutes of play, then every hour.
  const uint32_t elapsed = TickClock.Peek() - FGameStart;
  const int32_t n = FRemindersShown;
  if (static_cast<int64_t>(elapsed) <= static_cast<int64_t>(n) * 3600000 + 3000000) return;
  MarkFrameChanged();
  ++FRemindersShown;
  ChatLine(GB(Texts[n < 5 ? n : 5]), 12, -1, true);
}

void Twb_StageCtrl::ToggleInsideView() {
  // The carriage's inside view, else the ship's deck.
  VehicleState().LeaveVehicleView();
  if (CartSwitchButton) CartSwitchButton->SetVisible(false);
  if (CartLeaveButton) CartLeaveButton->SetVisible(false);
  const uint16_t map = wb_Mans && wb_Mans->MyRole ? uint16_t(wb_Mans->MyRole->NowMap) : 0;
  UpdateMapWeather(map);
  if (WeatherManager) WeatherManager->FMapHasWeather = MapHasWeather(map);
}

void Twb_StageCtrl::LeaveCart() { VehicleState().AskOwnCartAlight(); }
