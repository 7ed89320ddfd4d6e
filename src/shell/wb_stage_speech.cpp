// The server's mute message and the chat permissions it sets.
#include "chat/notice.h"
#include "platform/gb_text.h"
#include "shell/message_body.h"
#include "shell/wb_stage.h"

uint8_t SpeechAllowed = 1;
uint8_t PublicSpeechAllowed = 1;

void Twb_StageCtrl::OnCode140(const std::string& Body) {
  switch (BodyByte(Body, 0)) {
    case 1:
      SpeechAllowed = 0;
      Notice(GB("您已经被禁言了"), 0);
      break;
    case 3:
      PublicSpeechAllowed = 0;
      Notice(GB("您已经被禁言了"), 0);
      break;
    case 2:
      SpeechAllowed = PublicSpeechAllowed = 1;
      Notice(GB("您已经被解言了"), 0);
      break;
    default:
      break;
  }
}
