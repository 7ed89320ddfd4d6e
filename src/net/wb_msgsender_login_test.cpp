#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "net/wb_commute.h"
#include "net/wb_msgsender.h"
#include "net/wb_netcommon.h"
#include "platform/errors.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "testkit/wire_frames.h"

namespace {

// The game's side as the request builder sees it: an own man, the own
// character's race state, the notices shown and the held walks dropped.
struct FakeGame : TMsgSenderGame {
  bool HasMan = false, HasRole = false;
  int32_t X = 0, Y = 0, Map = 1;
  int32_t Route = 0, Point = 0, Finish = 0;
  std::vector<std::string> Notices;
  int HeldWalksCancelled = 0;

  bool OwnMan(int32_t& OwnX, int32_t& OwnY, int32_t& OwnMap) override {
    OwnX = X, OwnY = Y, OwnMap = Map;
    return HasMan;
  }
  bool RaceProgress(int32_t& R, int32_t& P, int32_t& F) override {
    R = Route, P = Point, F = Finish;
    return HasRole;
  }
  void SetRacePoint(int32_t P) override { Point = P; }
  void ClearRaceFinish() override { Finish = 0; }
  void Notice(const std::string& Text) override { Notices.push_back(Text); }
  void CancelHeldWalk() override { ++HeldWalksCancelled; }
};

class LoginRequests : public ::testing::Test {
protected:
  void SetUp() override { MsgSenderGame = &Game; }
  void TearDown() override {
    MsgSenderGame = nullptr;
    TickClock = 0;
  }
  // Every queued request, the priority queue first; both queues emptied.
  std::vector<std::string> Take() {
    std::vector<std::string> all(C.FPriorityQueue.begin(), C.FPriorityQueue.end());
    all.insert(all.end(), C.FThrottledQueue.begin(), C.FThrottledQueue.end());
    C.FPriorityQueue.clear();
    C.FThrottledQueue.clear();
    return all;
  }
  // Puts the own man at (X, Y) on Map.
  void OwnManAt(int32_t X, int32_t Y, uint16_t Map = 1) {
    Game.HasMan = true;
    Game.X = X;
    Game.Y = Y;
    Game.Map = Map;
  }

  FakeGame Game;
  Twb_Commute C;
  Twb_MsgSender S{C};
};

}  // namespace

TEST_F(LoginRequests, EachRequestHasItsExactBytes) {
  using Members = std::vector<Twb_MsgSender::TTeamPlace>;
  const Members seven = {{1, 10, 20}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0},
                         {5, 0, 0},   {6, 0, 0}, {7, 9, 9}};
  struct Case {
    const char* Name;
    std::function<void(Twb_MsgSender&)> Send;
    std::string Bytes;
  } cases[] = {
      // Numeric and letter-digit accounts become eight digits; only a
      // numeric one takes the launcher's prefix, and a blank typed after it
      // does not turn it into account 0.
      {"login", [](auto& s) { s.SendLogin("Test01", "abc", "Se cret", "1.0.0.0"); },
       Hex("01 00 0C 00") + "test00000001" + Hex("06 00") + "secret" + Hex("07 00") + "1.0.0.0"},
      {"numeric login", [](auto& s) { s.SendLogin(" 12345 ", "abc", "pw", "1"); },
       Hex("01 00 0B 00") + "abc00012345" + Hex("02 00") + "pw" + Hex("01 00") + "1"},
      {"numeric login without a prefix", [](auto& s) { s.SendLogin("12345", "", "pw", "1"); },
       Hex("01 00 08 00") + "00012345" + Hex("02 00") + "pw" + Hex("01 00") + "1"},
      // The name keeps its GB bytes; the check letter goes out in lower case.
      {"real-name registration",
       [](auto& s) { s.SendRealNameRegistration("\xD5\xC5 \xC8\xFD", "11010519491231002X"); },
       Hex("01 01 04 00 D5 C5 C8 FD 12 00") + "11010519491231002x"},
      {"password setup", [](auto& s) { s.SendPasswordSetup("AbC def1", "XYZ12345"); },
       "X" + Hex("07 00") + "abcdef1" + Hex("08 00") + "xyz12345"},
      {"change password", [](auto& s) { s.SendChangePassword("OLD", "N ew", "2nd"); },
       Hex("14 03 00") + "old" + Hex("03 00") + "new" + Hex("03 00") + "2nd"},
      {"client info", [](auto& s) { s.SendClientInfo(384679); },
       Hex("18 C9 00 00 00 05 00 00 00 A7 DE 05 00")},
      {"role choice of the existing role", [](auto& s) { s.SendRoleChoice(1, ""); },
       Hex("19 01")},
      {"role choice with a creation body", [](auto& s) { s.SendRoleChoice(2, "\x29\x05"); },
       Hex("19 02 29 05")},
      {"new role name", [](auto& s) { s.SendNewRole(1, "Lin"); }, Hex("20 01") + "Lin"},
      {"delete character", [](auto& s) { s.SendDeleteCharacter("pw", "code"); },
       "3" + Hex("01 02") + "pw" + "code"},
      {"leave master", [](auto& s) { s.SendLeaveMaster("pw", "code"); },
       "g" + Hex("02") + "pw" + Hex("04") + "code"},
      {"referrer", [](auto& s) { s.SendReferrer(7, 10); }, "y" + Hex("07 00 00 00 0F 00 00 00")},
      {"logout", [](auto& s) { s.SendLogout(); }, Hex("05")},
      {"map arrived", [](auto& s) { s.SendMapArrived(); }, "r"},
      {"channel chat", [](auto& s) { s.SendChannelChat(4, Hex("00"), "hi"); },
       Hex("02 04 00") + "hi"},
      {"whisper", [](auto& s) { s.SendWhisper(258, Hex("00"), "hi"); },
       Hex("03 02 01 00 00 00") + "hi"},
      {"cart chat: block, recipients, text", [](auto& s) { s.SendCartChat(Hex("00"), Hex("02 05 00 00 00 06 00 00 00"), "yo"); },
       Hex("04 00 02 05 00 00 00 06 00 00 00") + "yo"},
      {"match chat", [](auto& s) { s.SendMatchChat(2, "hi"); }, Hex("31 2E 02") + "hi"},
      {"match whisper", [](auto& s) { s.SendMatchWhisper(258, "hi"); },
       Hex("31 2F 02 01 00 00") + "hi"},
      {"availability", [](auto& s) { s.SendAvailability(1); }, Hex("24 05 01")},
      {"available", [](auto& s) { s.SendAvailable(5); }, Hex("24 05 01")},
      {"unavailable", [](auto& s) { s.SendUnavailable(5); }, Hex("24 05 02")},
      {"command text", [](auto& s) { s.SendCommandText("go"); }, Hex("13") + "go"},
      {"position", [](auto& s) { s.SendPosition(258, 20, 3); }, Hex("07 01 02 01 14 00 03")},
      {"team position keeps six members", [&](auto& s) { s.SendTeamPosition(1, 2, 4, seven); },
       Hex("07 02 01 00 02 00 04 01 00 00 00 0A 00 14 00") + Hex("02 00 00 00 00 00 00 00") +
           Hex("03 00 00 00 00 00 00 00") + Hex("04 00 00 00 00 00 00 00") +
           Hex("05 00 00 00 00 00 00 00") + Hex("06 00 00 00 00 00 00 00")},
      {"team walk", [](auto& s) { s.SendTeamWalk(Members{{9, 1, 2}}); },
       "." + Hex("09 00 00 00 01 00 02 00")},
      {"team scene change", [](auto& s) { s.SendTeamSceneChange(300, 2, Members{{9, 1, 2}}); },
       "/" + Hex("2C 01 02 09 00 00 00 01 00 02 00")},
      {"scene change", [](auto& s) { s.SendSceneChange(300, 1, 2, 5); },
       Hex("08 2C 01 01 00 02 00 05")},
      {"change scene", [](auto& s) { s.ChangeScene(300, 1, 2, 5); },
       "]" + Hex("2C 01 01 00 02 00 05")},
      {"relocate", [](auto& s) { s.SendRelocate(); }, Hex("12 03")},
      {"checksum reply", [](auto& s) { s.SendLoginReply74(2, Hex("01 02")); }, "t" + Hex("02 01 02")},
      {"switch 76", [](auto& s) { s.SendSwitch76(3); }, "v" + Hex("03")},
  };
  for (const Case& c : cases) {
    Twb_MsgSender sender(C);
    c.Send(sender);
    EXPECT_EQ(Take(), std::vector<std::string>{c.Bytes}) << c.Name;
  }
}

TEST_F(LoginRequests, ChatGoesFirstAndRangeErrorsSendNothing) {
  S.SendClientInfo(1);
  S.SendChannelChat(1, Hex("00"), "a");
  EXPECT_EQ(C.FPriorityQueue.size(), 1u);
  EXPECT_EQ(C.FThrottledQueue.size(), 1u);
  Take();
  // A negative non-negative field refuses quietly; a field that cannot be
  // encoded is a range error.
  EXPECT_NO_THROW(S.SendClientInfo(-1));
  EXPECT_NO_THROW(S.SendWhisper(-1, Hex("00"), "a"));
  EXPECT_NO_THROW(S.SendReferrer(-5, 1));
  EXPECT_THROW(S.SendDeleteCharacter(std::string(256, 'p'), ""), ERangeError);
  EXPECT_TRUE(Take().empty());
}

TEST_F(LoginRequests, WalkRules) {
  OwnManAt(100, 100);
  S.ResetLastPosition();
  // The first walk after the reset carries distance 0 whatever the old start.
  S.FWalkFromX = 5000;
  S.SendWalk(100, 100, 110, 100);
  // The same destination again: nothing.
  S.SendWalk(100, 100, 110, 100);
  // The own man moved 3 across and 4 down from the last walk's start: 5.
  Game.X = 103;
  Game.Y = 104;
  S.SendWalk(103, 104, 120, 100);
  S.SendWalk(103, 104, 130, 100);
  S.SendWalk(103, 104, 140, 100);  // the fourth
  S.SendWalk(103, 104, 150, 100);
  const auto r = Take();
  ASSERT_EQ(r.size(), 5u);
  EXPECT_EQ(r[0], Hex("06 64 00 64 00 6E 00 64 00 00 00"));
  EXPECT_EQ(r[1], Hex("06 67 00 68 00 78 00 64 00 05 00"));
  EXPECT_EQ(r[2].size(), 11u);
  EXPECT_EQ(r[3], Hex("06 67 00 68 00 8C 00 64 00 00 00 02"));
  EXPECT_EQ(r[4].size(), 11u);

  // A position report sets the last cell: a walk there is not sent, and a
  // report of the same cell neither, until the reset.
  S.SendPosition(7, 8, 1);
  S.SendWalk(1, 1, 7, 8);
  S.SendPosition(7, 8, 1);
  EXPECT_EQ(Take().size(), 1u);
  // Every position report drops the held walk, sent or not.
  EXPECT_EQ(Game.HeldWalksCancelled, 2);
  S.ResetLastPosition();
  S.SendPosition(7, 8, 1);
  EXPECT_EQ(Take(), std::vector<std::string>{Hex("07 01 07 00 08 00 01")});
}

TEST_F(LoginRequests, SceneChangeCarriesTheHalfHourMarker) {
  TickClock = 1000;
  Twb_MsgSender s(C);
  TickClock = 1000 + 31 * 60000;
  s.SendSceneChange(1, 2, 3, 4);
  TickClock += 29 * 60000;
  s.SendSceneChange(1, 2, 3, 4);
  TickClock += 60001 + 29 * 60000 + 60000;
  s.SendSceneChange(1, 2, 3, 4);
  const auto r = Take();
  ASSERT_EQ(r.size(), 3u);
  EXPECT_EQ(r[0].back(), '\x01');
  EXPECT_EQ(r[1].size(), 8u);
  EXPECT_EQ(r[2].size(), 9u);
}

namespace {

// The race routes as the request builder reads them, taken from the same
// table so that the test holds whatever points the table carries.
struct TRaceRoutePoint {
  int32_t X, Y;
  uint8_t Kind;
};
const std::vector<std::vector<TRaceRoutePoint>> RaceRoutesTable = {
#define RACE_ROUTE(...) {__VA_ARGS__},
#define P(x, y, kind) {x, y, kind}
#include "net/race_routes.def"
#undef P
#undef RACE_ROUTE
};

// The 1-based number of the first point of Route (1-based) that satisfies
// Wanted; 0 when none does.
int32_t FirstRacePoint(size_t Route, const std::function<bool(uint8_t Kind)>& Wanted) {
  const auto& points = RaceRoutesTable.at(Route - 1);
  for (size_t k = 0; k < points.size(); ++k)
    if (Wanted(points[k].Kind)) return int32_t(k + 1);
  return 0;
}

}  // namespace

TEST_F(LoginRequests, RaceMapSendsRaceReportsAndFollowsTheRoute) {
  ASSERT_EQ(RaceRoutesTable.size(), 4u);
  const auto& route = RaceRoutesTable[0];
  const int32_t step = FirstRacePoint(1, [](uint8_t Kind) { return Kind >= 1 && Kind <= 12; });
  const int32_t finish = FirstRacePoint(1, [](uint8_t Kind) { return Kind == 0; });
  ASSERT_GT(step, 0);
  ASSERT_GT(finish, 0);
  const TRaceRoutePoint& point = route[size_t(step - 1)];

  Game.HasRole = true;
  Game.Route = 1;
  Game.Point = step;
  // The far corner of the point's area counts.
  OwnManAt(point.X + 182, point.Y + 128, Twb_MsgSender::RaceMap);
  S.SendWalk(1, 2, 3, 4);
  auto r = Take();
  ASSERT_EQ(r.size(), 3u);
  EXPECT_EQ(r[0], Hex("9B 2D 01 00 02 00 03 00 04 00"));
  EXPECT_EQ(r[1], "\x9B-" + WordToLEBytes2(point.X + 182) + WordToLEBytes2(point.Y + 128) +
                      WordToLEBytes2(3) + WordToLEBytes2(4));
  EXPECT_EQ(r[2], "\x9B," + WordToLEBytes2(step));
  EXPECT_EQ(Game.Point, step + 1);
  EXPECT_EQ(Game.Notices, std::vector<std::string>{GB("请前往下一点")});

  // One pixel beyond the point's area: the race report alone.
  Game.Point = step;
  Game.X = point.X + 183;
  S.SendWalk(1, 2, 5, 6);
  EXPECT_EQ(Take().size(), 1u);
  EXPECT_EQ(Game.Point, step);

  // The finish counts once, while its flag is set.
  const TRaceRoutePoint& end = route[size_t(finish - 1)];
  Game.Point = finish;
  Game.Finish = 1;
  Game.X = end.X + 242;
  Game.Y = end.Y - 60;
  S.SendWalk(1, 2, 7, 8);
  r = Take();
  ASSERT_EQ(r.size(), 3u);
  EXPECT_EQ(r[2], Hex("9B 2B"));
  EXPECT_EQ(Game.Finish, 0);
  EXPECT_EQ(Game.Notices.back(), GB("已到达终点"));
  S.SendWalk(1, 2, 9, 8);
  EXPECT_EQ(Take().size(), 1u);

  // A route outside 1..4 checks nothing.
  Game.Route = 5;
  Game.Point = step;
  Game.X = point.X;
  Game.Y = point.Y;
  S.SendWalk(1, 2, 11, 8);
  EXPECT_EQ(Take().size(), 1u);
}
