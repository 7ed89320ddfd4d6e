// The requests the window manager's input routing sends.
#include "chat/wb_noteform.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"

void Twb_MsgSender::SendCancelPorter() {
  SendCodeAndPayload(0x9E, std::string(1, '\x26'));
  if (NoteForm) NoteForm->AddNotice(GB("脚夫功能已取消"), 0);
}

void Twb_MsgSender::SendWork1F() { SendStallCommand(0x1F, std::string()); }

void Twb_MsgSender::SendHorseRide(uint8_t Kind) {
  SendCodeAndPayload(0x9F, std::string{'\x02', char(Kind)});
}
