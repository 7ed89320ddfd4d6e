// Login, chat and movement requests.
#include <cmath>

#include "engine/CommonUtils.h"
#include "net/wb_msgsender.h"
#include "net/wb_netcommon.h"
#include "shell/wb_game.h"
#include "world/wb_man.h"

void Twb_MsgSender::SendChannelSwitches(const std::string& Pairs) { Queue("*" + Pairs); }

void Twb_MsgSender::SendOptionSwitches(const std::string& Pairs) { Queue("$" + Pairs); }

void Twb_MsgSender::SendLogin(const std::string& Account, const std::string& Password,
                              const std::string& Version) {
  std::string account;
  NormalizeAccountName(Account, AccountPrefix, account);
  TNetCommon_Write writer;
  writer.WriteCode(0x01);
  writer.WriteByte(0x00);
  writer.WriteString(RemoveBlanksLower(account));
  writer.WriteString(RemoveBlanksLower(Password));
  writer.WriteString(RemoveBlanksLower(Version));
  Queue(writer.GetData());
}

void Twb_MsgSender::SendWalk(int32_t FromX, int32_t FromY, int32_t ToX, int32_t ToY) {
  if (ToX == FLastPosX && ToY == FLastPosY) return;
  int32_t ownX = 0, ownY = 0;
  if (wb_Mans && wb_Mans->MyRole) {
    ownX = wb_Mans->MyRole->GetX();
    ownY = wb_Mans->MyRole->GetY();
  }
  int32_t distance = 0;
  if (FLastPosX != -1) {
    const double dx = static_cast<double>(FWalkFromX) - ownX;
    const double dy = static_cast<double>(FWalkFromY) - ownY;
    const double root = std::sqrt(dx * dx + dy * dy);
    distance = root <= 65535.0 ? static_cast<int32_t>(root) : 20000;
  }
  FWalkFromX = ownX;
  FWalkFromY = ownY;
  FLastPosX = ToX;
  FLastPosY = ToY;
  std::string request(1, '\x06');
  request += WordToLEBytes2(FromX) + WordToLEBytes2(FromY) + WordToLEBytes2(ToX) +
             WordToLEBytes2(ToY) + WordToLEBytes2(distance);
  if (++FWalkCount >= 4) {
    FWalkCount = 0;
    request += '\x02';
  }
  Queue(request);
}
