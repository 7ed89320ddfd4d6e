// The game-master requests (code 's') and the local jail log.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/wb_file.h"
#include "net/gm_staff.h"
#include "net/request_codes.h"
#include "net/wb_commute.h"
#include "net/wb_msgsender.h"
#include "platform/client_socket.h"
#include "platform/clock.h"
#include "platform/date_time_text.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/gb_text.h"

namespace {

// Last byte of the requests that carry a plain value. SendGmRepeat writes the same byte as a
// literal for command 5, so a change here has to be made there too.
constexpr uint8_t ValueMarker = 0x01;
constexpr size_t MostServerLines = 10001;
// The server name ends this many characters before the address on its line.
constexpr size_t NameToAddressGap = 2;

// Hands over the parts of a request rather than its finished bytes. With no game object nothing is
// kept, yet the callers still queue the request.
void Remember(int32_t Target, uint8_t Command, int32_t Value, uint8_t Extra,
              const std::string& Text) {
  if (MsgSenderGame) MsgSenderGame->RememberGmRequest(Target, Command, Value, Extra, Text);
}

bool KeepsJailLog(int32_t Id) {
  return std::find(std::begin(JailLogStaffIds), std::end(JailLogStaffIds), Id) !=
         std::end(JailLogStaffIds);
}

// The name of the server at Address: the start of the first line of
// server.ini that holds the address, up to two characters before it.
std::string ServerNameOf(const std::string& Address) {
  std::vector<std::string> lines;
  try {
    lines = Files::SplitTextLines(Files::ReadAll(ProgramFolder + "server.ini"));
  } catch (const Exception&) {
    // A failed read gives an empty name, so SendGmJail still writes its record instead of losing
    // it to its own catch.
    return std::string();
  }
  if (lines.size() > MostServerLines) lines.resize(MostServerLines);
  if (Address.empty()) return std::string();
  for (const std::string& line : lines) {
    const size_t at = line.find(Address);
    if (at == std::string::npos) continue;
    return line.substr(0, at >= NameToAddressGap ? at - NameToAddressGap : 0);
  }
  return std::string();
}

}  // namespace

void Twb_MsgSender::SendGmCommand(int32_t Target, uint8_t Command) {
  // Read once, so the remembered text and the sent text are the same. Without a game object it is
  // empty and the request ends after the command byte.
  const std::string text = MsgSenderGame ? MsgSenderGame->GmWindowText() : std::string();
  Remember(Target, Command, 0, 0, text);
  Queue(Request::GmCommand.Head() + IntToLEBytes4(Target) + char(Command) + text);
}

void Twb_MsgSender::SendGmCommandText(int32_t Target, uint8_t Command, const std::string& Text) {
  Remember(Target, Command, 0, 0, Text);
  Queue(Request::GmCommand.Head() + IntToLEBytes4(Target) + char(Command) + Text);
}

void Twb_MsgSender::SendGmCommandWithValue(int32_t Target, uint8_t Command, uint16_t Value) {
  Remember(Target, Command, Value, ValueMarker, std::string());
  // The value goes low byte first: 0x0102 becomes 02 01, then the marker 01 follows.
  Queue(Request::GmCommand.Head() + IntToLEBytes4(Target) + char(Command) +
        WordToLEBytes2(Value) + char(ValueMarker));
}

void Twb_MsgSender::SendGmCommandWithValueByte(int32_t Target, uint8_t Command, uint16_t Value,
                                               uint8_t Byte) {
  Remember(Target, Command, Value, Byte, std::string());
  Queue(Request::GmCommand.Head() + IntToLEBytes4(Target) + char(Command) +
        WordToLEBytes2(Value) + char(Byte));
}

void Twb_MsgSender::SendGmJail(int32_t Target, uint8_t Command, uint8_t Days) {
  // The days are remembered in the value field, though they travel as a single byte.
  Remember(Target, Command, Days, 0, std::string());
  Queue(Request::GmCommand.Head() + IntToLEBytes4(Target) + char(Command) + char(Days));
  // Tested after queuing, so it decides only whether a record is written, not whether the request
  // goes out.
  if (!MsgSenderGame || !KeepsJailLog(MsgSenderGame->OwnCharacterId())) return;
  // The request is out; a log that cannot be written is not the player's
  // concern.
  try {
    const std::string address = FConnection.FGameSocket ? FConnection.FGameSocket->Address : "";
    AppendFile log;
    log.Open(ProgramFolder + "ZOV_GM_Prison.txt");
    log.WriteLine(ServerNameOf(address) + "   ID:" + std::to_string(Target) + GB("    被关时间:") +
                  DateTimeToStr(EncodeDateTime(CurrentClock().Now())) + GB("    天数: ") +
                  std::to_string(Days) + GB("天"));
  } catch (const Exception&) {
  }
}

// Builds a request anew from its parts, in the layout each command needs. False means that nothing
// was queued. Extra counts only for command 12 and InnerRange only for 12 and 13.
bool Twb_MsgSender::SendGmRepeat(uint8_t Command, int32_t Target, uint16_t Value,
                                 const std::string& Text, uint8_t Extra, bool InnerRange) {
  const std::string head = Request::GmCommand.Head();
  const char command = static_cast<char>(Command);
  std::string request;
  switch (Command) {
    case 0: case 10: case 17: case 19: return false;
    case 5: request = head + IntToLEBytes4(Target) + command + WordToLEBytes2(Value) + '\x01'; break;
    case 8: request = head + IntToLEBytes4(Target) + command + Text; break;
    // The target field is fixed at 8 here, at 0 for command 14 and at 15 for command 16; the
    // caller's Target is ignored.
    case 9: request = head + IntToLEBytes4(8) + command; break;
    case 12:
      if (!InnerRange) return false;
      request = head + IntToLEBytes4(Target) + command + WordToLEBytes2(Value) + char(Extra);
      break;
    case 13:
      if (!InnerRange) return false;
      request = head + IntToLEBytes4(Target) + command + Text;
      break;
    case 14: request = head + IntToLEBytes4(0) + command + Text; break;
    case 16: request = head + IntToLEBytes4(15) + command; break;
    // Sent under the number one lower: 18 goes out as 17 and 21 as 20, although 17 itself is
    // refused above.
    case 18: case 21: request = head + IntToLEBytes4(Target) + char(Command - 1); break;
    default:
      // Commands 1, 2, 3, 4, 6, 7, 11, 15 and 20 get here and are sent with target and command
      // alone.
      if (Command >= 22) return false;
      request = head + IntToLEBytes4(Target) + command;
  }
  Queue(request);
  return true;
}
