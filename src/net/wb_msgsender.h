#pragma once
// The request builder: one operation per request kind, each turning its
// arguments into one request (code byte, then the fields in order,
// little-endian) and queueing it on the connection at once. The operations
// of the request catalogue are added per topic; this holds the object, its
// small state and the helpers every operation shares.
#include <cstdint>
#include <memory>
#include <string>

class Twb_Commute;

class Twb_MsgSender {
public:
  // Requests go to Connection, which outlives the builder.
  explicit Twb_MsgSender(Twb_Commute& Connection);

  // The next position report goes out even for the cell last reported.
  void ResetLastPosition();

  static std::string WordToLEBytes2(int32_t Value);
  static std::string IntToLEBytes4(int32_t Value);
  // A 32-bit field that must not be negative; a negative value is a range
  // error, so the request is not built.
  static std::string NonNegative4(int32_t Value);
  // True when Left <= X <= Right and Top <= Y <= Bottom.
  static bool InRect(int32_t Left, int32_t Top, int32_t Right, int32_t Bottom, int32_t X,
                     int32_t Y);

  // One code byte followed by a payload built by the caller.
  void SendCodeAndPayload(uint8_t Code, const std::string& Payload);

  // --- Game-master requests (wb_msgsender_gm.cpp) ---------------------------

  // 's', the target id and the command. (The game-master window's text,
  // appended when not empty, comes with that window.)
  void SendGmCommand(int32_t Target, uint8_t Command);

  // --- Login, chat and movement requests (wb_msgsender_login.cpp) ---------

  // '*' (0x2A) and the pairs (channel number, 1 on or 2 off).
  void SendChannelSwitches(const std::string& Pairs);
  // '$' (0x24) and the pairs (option number, 1 on or 2 off).
  void SendOptionSwitches(const std::string& Pairs);
  // 0x01 0x00, then account, password and program file version, each a
  // WordLenString without blanks and in lower case; the account is first
  // normalised with the account prefix of the command line.
  void SendLogin(const std::string& Account, const std::string& Password,
                 const std::string& Version);
  // 0x06, from X:2, from Y:2, to X:2, to Y:2, distance:2 (from the last walk's
  // start to the own man), and every fourth request one more byte, 2. Not
  // sent to the destination of the last walk or position report.
  void SendWalk(int32_t FromX, int32_t FromY, int32_t ToX, int32_t ToY);

  // --- State ---------------------------------------------------------------

  int32_t FLastPosX = 0;
  int32_t FLastPosY = 0;
  int32_t FWalkFromX = 0;
  int32_t FWalkFromY = 0;
  int32_t FWalkCount = 0;
  uint32_t FSceneMarkTick;

protected:
  // Queues a finished request on the connection.
  void Queue(const std::string& Request);

  Twb_Commute& FConnection;
};

// The one request builder, created when the login stage begins.
extern std::unique_ptr<Twb_MsgSender> MsgSender;
