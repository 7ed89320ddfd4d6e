/*
 * Base of the request builder: helpers encode and check fields, finished requests pass through
 * Queue to the connection, and the keep-alive goes there directly.
 */
#include "net/wb_msgsender.h"

#include "net/request_codes.h"
#include "net/wb_commute.h"
#include "net/wb_netcommon.h"
#include "platform/tick_clock.h"

std::unique_ptr<Twb_MsgSender> MsgSender;
TMsgSenderGame* MsgSenderGame = nullptr;

Twb_MsgSender::Twb_MsgSender(Twb_Commute& Connection)
    : FSceneMarkTick(TickClock), FConnection(Connection) {}

void Twb_MsgSender::ResetLastPosition() {
  // Not the initial 0, which could itself be a cell coordinate and suppress a report.
  FLastPosX = -1;
  FLastPosY = -1;
}

// The leading :: reaches the free function; without it this member would call itself endlessly.
std::string Twb_MsgSender::WordToLEBytes2(int32_t Value) { return ::WordToLEBytes2(Value); }

std::string Twb_MsgSender::IntToLEBytes4(int32_t Value) { return ::IntToLEBytes4(Value); }

// An empty list passes.
bool Twb_MsgSender::NonNegative(std::initializer_list<int32_t> Values) {
  for (const int32_t value : Values)
    if (value < 0) return false;
  return true;
}

bool Twb_MsgSender::InRect(int32_t Left, int32_t Top, int32_t Right, int32_t Bottom, int32_t X,
                           int32_t Y) {
  return Left <= X && X <= Right && Top <= Y && Y <= Bottom;
}

void Twb_MsgSender::SendCodeAndPayload(uint8_t Code, const std::string& Payload) {
  // The cast selects the char overload of +, so code 0x97 becomes exactly one leading byte.
  Queue(static_cast<char>(Code) + Payload);
}

void Twb_MsgSender::SendKeepAlive(Twb_Commute& Connection) {
  Connection.QueueMessage(Request::KeepAlive.Head());
}

void Twb_MsgSender::Queue(const std::string& Request) { FConnection.QueueMessage(Request); }
