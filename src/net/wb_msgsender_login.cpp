// Login, chat and movement requests.
#include <cmath>

#include "engine/CommonUtils.h"
#include "net/race_routes.h"
#include "net/request_codes.h"
#include "net/wb_msgsender.h"
#include "net/wb_netcommon.h"
#include "platform/errors.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"

namespace {

// A WordLenString of a text without blanks and in lower case.
std::string LowerField(const std::string& Text) { return WordLenString(RemoveBlanksLower(Text)); }

// Members placed with the team: at most six go into one request.
std::string TeamPlaces(const std::vector<Twb_MsgSender::TTeamPlace>& Members, size_t Most) {
  // Each member takes eight bytes: {1, 10, 20} becomes 01 00 00 00 0A 00 14 00. Most is the
  // caller's limit, and members beyond it are dropped silently. No count is written.
  std::string places;
  for (size_t i = 0; i < Members.size() && i < Most; ++i)
    places += IntToLEBytes4(Members[i].Id) + WordToLEBytes2(Members[i].X) +
              WordToLEBytes2(Members[i].Y);
  return places;
}

// The macros turn each entry of the .def file into one row and are undefined again afterwards. The
// language fills a short row with zeros, and SendWalk reads a Kind of 0 as the finish.
constexpr TRacePoint RaceRouteTable[RaceRoutes][RacePoints] = {
#define RACE_ROUTE(...) {__VA_ARGS__},
#define P(x, y, kind) {x, y, kind}
#include "net/race_routes.def"
#undef P
#undef RACE_ROUTE
};

// The own man's position, (0, 0) while there is none; false then.
bool OwnPosition(int32_t& X, int32_t& Y, int32_t& Map) {
  // The outputs are set before the game is asked, so they are defined even when there is no game.
  X = Y = 0;
  Map = -1;
  if (MsgSenderGame && MsgSenderGame->OwnMan(X, Y, Map)) return true;
  // OwnMan may have written a position and still returned false, so it is wiped again. Map is not,
  // so callers have to test the result before they use it.
  X = Y = 0;
  return false;
}

void NoticeToGame(const char* Text) {
  if (MsgSenderGame) MsgSenderGame->Notice(GB(Text));
}

}  // namespace

// Both numbers count from 1, and null is returned outside the table. The pointer leads into the
// constant table: it stays valid and must not be freed.
const TRacePoint* FindRacePoint(int32_t Route, int32_t Point) {
  if (Route < 1 || Route > RaceRoutes || Point < 1 || Point > RacePoints) return nullptr;
  return &RaceRouteTable[Route - 1][Point - 1];
}

// --- Account and character ---------------------------------------------------

void Twb_MsgSender::SendLogin(const std::string& Account, const std::string& Prefix,
                              const std::string& Password, const std::string& Version) {
  // The prefix goes only before a numeric account: " 12345 " with "abc" becomes abc00012345, while
  // "Test01" becomes test00000001 without it.
  std::string account;
  NormalizeAccountName(Account, Prefix, account);
  TNetCommon_Write writer;
  writer.WriteCode(Request::Login.Code);
  writer.WriteByte(Request::Login.SubCode);
  writer.WriteString(RemoveBlanksLower(account));
  writer.WriteString(RemoveBlanksLower(Password));
  writer.WriteString(RemoveBlanksLower(Version));
  Queue(writer.GetData());
}

// Plain lower-casing works on single bytes, and the second byte of a GBK character can equal a
// capital letter. Hence the variant that keeps such characters whole.
void Twb_MsgSender::SendRealNameRegistration(const std::string& Name,
                                             const std::string& IdentityNumber) {
  TNetCommon_Write writer;
  writer.WriteCode(Request::RealNameRegistration.Code);
  writer.WriteByte(Request::RealNameRegistration.SubCode);
  // The holder's name goes as written: its GB characters keep their bytes.
  writer.WriteString(RemoveBlanksLowerKeepingGbChars(Name));
  // The check letter at the end is still lower-cased: X goes out as x.
  writer.WriteString(RemoveBlanksLowerKeepingGbChars(IdentityNumber));
  Queue(writer.GetData());
}

// The length is taken after blanks are removed, so "AbC def1" is sent with length 7.
void Twb_MsgSender::SendPasswordSetup(const std::string& Password,
                                      const std::string& SecondPassword) {
  Queue(Request::PasswordSetup.Head() + LowerField(Password) + LowerField(SecondPassword));
}

void Twb_MsgSender::SendChangePassword(const std::string& OldPassword,
                                       const std::string& NewPassword,
                                       const std::string& SecondPassword) {
  Queue(Request::ChangePassword.Head() + LowerField(OldPassword) + LowerField(NewPassword) +
        LowerField(SecondPassword));
}

void Twb_MsgSender::SendClientInfo(int32_t MatchMark) {
  if (!NonNegative({MatchMark})) return;
  Queue(Request::ClientInfo.Head() + IntToLEBytes4(201) + IntToLEBytes4(5) +
        IntToLEBytes4(MatchMark));
}

// Text may be empty: choosing an existing role sends just the slot, as in 19 01.
void Twb_MsgSender::SendRoleChoice(uint8_t Slot, const std::string& Text) {
  Queue(Request::RoleChoice.Head() + static_cast<char>(Slot) + Text);
}

void Twb_MsgSender::SendNewRole(uint8_t Slot, const std::string& Name) {
  Queue(Request::NewRole.Head() + static_cast<char>(Slot) + Name);
}

// Only the password has a length byte; the code runs to the end of the request. A password of 256
// characters does not fit that byte and throws ERangeError before anything is queued.
void Twb_MsgSender::SendDeleteCharacter(const std::string& Password,
                                        const std::string& SecretCode) {
  Queue(Request::DeleteCharacter.Head() + ByteLenString(Password) + SecretCode);
}

// Here both fields carry a length byte, unlike in SendDeleteCharacter.
void Twb_MsgSender::SendLeaveMaster(const std::string& Password, const std::string& SecretCode) {
  Queue(Request::LeaveMaster.Head() + ByteLenString(Password) + ByteLenString(SecretCode));
}

void Twb_MsgSender::SendReferrer(int32_t PlayerId, int32_t Value) {
  // Value + 5 in 32 bits, as the server adds it back.
  const int32_t shifted = static_cast<int32_t>(static_cast<uint32_t>(Value) + 5u);
  // The sum is checked, not Value itself, so -5 passes as 0. The unsigned addition wraps without
  // undefined behaviour: 2147483643 becomes negative and is refused.
  if (!NonNegative({PlayerId, shifted})) return;
  Queue(Request::Referrer.Head() + IntToLEBytes4(PlayerId) + IntToLEBytes4(shifted));
}

void Twb_MsgSender::SendLogout() { Queue(Request::Logout.Head()); }

void Twb_MsgSender::SendMapArrived() { Queue(Request::MapArrived.Head()); }

// --- Chat ----------------------------------------------------------------------

void Twb_MsgSender::SendChannelChat(uint8_t Channel, const std::string& LinkBlock,
                                    const std::string& Text) {
  // LinkBlock is built by the caller and goes unchanged before the text, which has no length and
  // therefore has to stay last.
  Queue(Request::ChannelChat.Head() + static_cast<char>(Channel) + LinkBlock + Text);
}

void Twb_MsgSender::SendWhisper(int32_t Target, const std::string& LinkBlock,
                                const std::string& Text) {
  if (!NonNegative({Target})) return;
  Queue(Request::Whisper.Head() + IntToLEBytes4(Target) + LinkBlock + Text);
}

void Twb_MsgSender::SendCartChat(const std::string& LinkBlock, const std::string& Passengers,
                                 const std::string& Text) {
  Queue(Request::CartChat.Head() + LinkBlock + Passengers + Text);
}

void Twb_MsgSender::SendMatchChat(uint8_t Channel, const std::string& Text) {
  Queue(Request::MatchChat.Head() + static_cast<char>(Channel) + Text);
}

void Twb_MsgSender::SendMatchWhisper(int32_t Target, const std::string& Text) {
  Queue(Request::MatchWhisper.Head() + IntToLEBytes4(Target) + Text);
}

void Twb_MsgSender::SendChannelSwitches(const std::string& Pairs) { Queue(Request::ChannelSwitches.Head() + Pairs); }

void Twb_MsgSender::SendOptionSwitches(const std::string& Pairs) { Queue(Request::OptionSwitches.Head() + Pairs); }

void Twb_MsgSender::SendAvailability(uint8_t Value) {
  Queue(Request::Availability.Head() + static_cast<char>(Value));
}

// Shares its request code with SendOptionSwitches, but the caller picks the sub-code. The value is
// 1 here and 2 in SendUnavailable.
void Twb_MsgSender::SendAvailable(uint8_t SubCode) {
  Queue(Request::OptionSwitches.Head(SubCode) + '\x01');
}

void Twb_MsgSender::SendUnavailable(uint8_t SubCode) {
  Queue(Request::OptionSwitches.Head(SubCode) + '\x02');
}

void Twb_MsgSender::SendCommandText(const std::string& Text) { Queue(Request::CommandText.Head() + Text); }

// --- Movement and scene --------------------------------------------------------

void Twb_MsgSender::SendWalk(int32_t FromX, int32_t FromY, int32_t ToX, int32_t ToY) {
  // SendPosition sets the same last cell, so a walk to a cell just reported is dropped too. A
  // dropped walk changes no state.
  if (ToX == FLastPosX && ToY == FLastPosY) return;
  int32_t ownX, ownY, ownMap;
  const bool ownMan = OwnPosition(ownX, ownY, ownMap);
  int32_t distance = 0;
  // FLastPosX is -1 after ResetLastPosition. The old walk start means nothing then, and the
  // distance stays 0.
  if (FLastPosX != -1) {
    // Doubles keep the differences and their squares from overflowing 32 bits.
    const double dx = static_cast<double>(FWalkFromX) - ownX;
    const double dy = static_cast<double>(FWalkFromY) - ownY;
    const double root = std::sqrt(dx * dx + dy * dy);
    // The root is cut to a whole number: 3 across and 4 down give 5. Anything above 65535 would
    // not fit the two-byte field and is sent as 20000.
    distance = root <= 65535.0 ? static_cast<int32_t>(root) : 20000;
  }
  // Must follow the distance calculation, which still needs the previous start. Without an own man
  // the start becomes (0, 0).
  FWalkFromX = ownX;
  FWalkFromY = ownY;
  FLastPosX = ToX;
  FLastPosY = ToY;
  const std::string route =
      WordToLEBytes2(FromX) + WordToLEBytes2(FromY) + WordToLEBytes2(ToX) + WordToLEBytes2(ToY);
  std::string request = Request::Walk.Head() + route + WordToLEBytes2(distance);
  // Every fourth walk that passes the duplicate check gets an extra byte 02, making it 12 bytes
  // long instead of 11.
  if (++FWalkCount >= 4) {
    FWalkCount = 0;
    request += '\x02';
  }
  // On the race map the walk request built above is not queued; the race report takes its place.
  // The counter and the last cell have moved on all the same.
  if (!ownMan || ownMap != RaceMap) {
    Queue(request);
    return;
  }

  // The race map: the race report, then the route's next point.
  Queue(Request::RaceReport.Head() + route);
  int32_t r, k, finish;
  // No null check is needed: ownMan is true only if MsgSenderGame is set.
  if (!MsgSenderGame->RaceProgress(r, k, finish)) return;
  // A route or point outside the table ends the work here, with only the first race report sent.
  const TRacePoint* next = FindRacePoint(r, k);
  if (!next) return;
  const TRacePoint& point = *next;
  // The same report again, but starting at the own man's actual position instead of FromX and
  // FromY.
  const std::string fromOwn = Request::RaceReport.Head() + WordToLEBytes2(ownX) + WordToLEBytes2(ownY) +
                              WordToLEBytes2(ToX) + WordToLEBytes2(ToY);
  if (point.Kind == 0) {
    // The finish area reaches further right and down than that of a normal point, 242 and 155
    // against 182 and 128. Its edges count as inside.
    if (InRect(point.X - 80, point.Y - 60, point.X + 242, point.Y + 155, ownX, ownY) &&
        finish) {
      Queue(fromOwn);
      Queue(Request::RaceFinish.Head());
      // Makes the finish count once: the next walk in the area finds the flag cleared and sends
      // only the race report.
      MsgSenderGame->ClearRaceFinish();
      NoticeToGame("已到达终点");
    }
  } else if (point.Kind <= 12) {
    // With the point at (1000, 1000), X from 920 to 1182 and Y from 940 to 1128 count. Kinds above
    // 12 are never checked.
    if (InRect(point.X - 80, point.Y - 60, point.X + 182, point.Y + 128, ownX, ownY)) {
      Queue(fromOwn);
      // Reports the point just reached, k; only afterwards does the game move on to k + 1.
      Queue(Request::RacePoint.Head() + WordToLEBytes2(k));
      NoticeToGame("请前往下一点");
      MsgSenderGame->SetRacePoint(k + 1);
    }
  }
}

void Twb_MsgSender::SendPosition(int32_t X, int32_t Y, uint8_t Direction) {
  // Comes before the duplicate check, so a held walk is dropped even when no report is sent.
  if (MsgSenderGame) MsgSenderGame->CancelHeldWalk();
  if (X == FLastPosX && Y == FLastPosY) return;
  Queue(Request::Position.Head() + WordToLEBytes2(X) + WordToLEBytes2(Y) + static_cast<char>(Direction));
  // The walk start moves as well, so the next walk measures its distance from this cell.
  FLastPosX = FWalkFromX = X;
  FLastPosY = FWalkFromY = Y;
}

// Members after the sixth are left out, so the request never exceeds 55 bytes.
void Twb_MsgSender::SendTeamPosition(int32_t X, int32_t Y, uint8_t Direction,
                                     const std::vector<TTeamPlace>& Members) {
  Queue(Request::TeamPosition.Head() + WordToLEBytes2(X) + WordToLEBytes2(Y) + static_cast<char>(Direction) +
        TeamPlaces(Members, 6));
}

// Passes the list's own size as the limit, so every member is sent.
void Twb_MsgSender::SendTeamWalk(const std::vector<TTeamPlace>& Members) {
  Queue(Request::TeamWalk.Head() + TeamPlaces(Members, Members.size()));
}

void Twb_MsgSender::SendTeamSceneChange(int32_t Map, uint8_t Direction,
                                        const std::vector<TTeamPlace>& Members) {
  Queue(Request::TeamSceneChange.Head() + WordToLEBytes2(Map) + static_cast<char>(Direction) + TeamPlaces(Members, 6));
}

void Twb_MsgSender::SendSceneChange(int32_t Map, int32_t X, int32_t Y, uint8_t Direction) {
  std::string request = Request::SceneChange.Head() + WordToLEBytes2(Map) + WordToLEBytes2(X) + WordToLEBytes2(Y) +
                        static_cast<char>(Direction);
  // The half-hour marker.
  if (TickClock - FSceneMarkTick > 1800000) {
    // Restarted only when the marker is sent. A change after 31 minutes carries it, one 29 minutes
    // later does not and leaves the clock running.
    FSceneMarkTick = TickClock;
    request += '\x01';
  }
  Queue(request);
}

// Has the same fields as SendSceneChange under another head, but neither carries the half-hour
// marker nor restarts its clock.
void Twb_MsgSender::ChangeScene(int32_t Map, int32_t X, int32_t Y, uint8_t Direction) {
  Queue(Request::ChangeScene.Head() + WordToLEBytes2(Map) + WordToLEBytes2(X) + WordToLEBytes2(Y) +
        static_cast<char>(Direction));
}

void Twb_MsgSender::SendRelocate() { Queue(Request::Relocate.Head()); }
