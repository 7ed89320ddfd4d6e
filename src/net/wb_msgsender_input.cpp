// The requests the window manager's input routing sends.
#include "net/request_codes.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"

void Twb_MsgSender::SendCancelPorter() {
  Queue(Request::CancelPorter.Head());
  if (MsgSenderGame) MsgSenderGame->Notice(GB("脚夫功能已取消"));
}

void Twb_MsgSender::SendWork1F() { SendStallCommand(Request::Work1F.SubCode, std::string()); }

void Twb_MsgSender::SendHorseRide(uint8_t Kind) {
  Queue(Request::HorseRide.Head() + char(Kind));
}

void Twb_MsgSender::SendMatchServerNpc() { Queue(Request::MatchServerNpc.Head()); }

void Twb_MsgSender::SendRaceMarkerPress() { Queue(Request::RaceMarkerPress.Head()); }
