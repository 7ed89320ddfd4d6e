// The martial-art and inner-force commands: the neili practice's pause,
// qi and ratio tests (a maximum of 0 never passes), and the talismans'
// neili and their making on the scene's time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/wb_commandform.h"
#include "frame/wb_commandform_fixture.h"
#include "platform/gb_text.h"
#include "testkit/wire_frames.h"

namespace {

using Strings = std::vector<std::string>;

class ArtCommands : public CommandMenu {
protected:
  ArtCommands() {
    OwnRole->FReadiedArts[5] = 1001;
    OwnRole->FQi = 100;
    OwnRole->FJing = OwnRole->FMaxJing = 100;
    OwnRole->FShen = OwnRole->FMaxShen = 100;
    OwnRole->FBasicSkills[5].Level = 1;
    TickClock = 100000;
    MouseCursor->FLastInnerForceTick = 0;
  }
  // Command 3000 at the tick clock as it stands.
  Strings Practise() {
    M().RunCommand(3000);
    return TakeRequests();
  }
};

TEST_F(ArtCommands, NeiliPracticeWaitsFiveSeconds) {
  EXPECT_EQ(Practise(), Strings{Hex("62 01")});
  TickClock += 4999;
  EXPECT_TRUE(Practise().empty());
  TickClock += 1;
  EXPECT_EQ(Practise(), Strings{Hex("62 01")});
}

TEST_F(ArtCommands, NeiliPracticeTestsQiAndTheRatios) {
  const struct {
    int32_t Qi;
    uint16_t Jing, MaxJing, Shen, MaxShen;
    const char* Notice;  // nullptr: sent
  } cases[] = {
      {12, 100, 100, 100, 100, nullptr},
      {11, 100, 100, 100, 100, "气不足"},
      {12, 50, 100, 100, 100, nullptr},  // exactly half
      {12, 49, 100, 100, 100, "精或神比例不足"},
      {12, 100, 100, 33, 67, "精或神比例不足"},
      {12, 5, 0, 100, 100, "精或神比例不足"},  // no maximum: never a ratio
      {12, 100, 100, 5, 0, "精或神比例不足"},
  };
  for (const auto& c : cases) {
    OwnRole->FQi = c.Qi;
    OwnRole->FJing = c.Jing;
    OwnRole->FMaxJing = c.MaxJing;
    OwnRole->FShen = c.Shen;
    OwnRole->FMaxShen = c.MaxShen;
    TickClock += 10000;
    const Strings sent = Practise();
    if (c.Notice) {
      EXPECT_TRUE(sent.empty()) << c.Notice;
      EXPECT_EQ(TakeNotices(), Strings{GB(c.Notice)});
    } else {
      EXPECT_EQ(sent.size(), 1u);
      EXPECT_TRUE(TakeNotices().empty());
    }
  }
}

TEST_F(ArtCommands, ATalismanIsMadeWithThirtyNeiliAndRemovedWithForty) {
  Learn(3607, 60);
  OwnRole->FNeili = 29;
  M().RunCommand(3007);
  EXPECT_EQ(TakeNotices(), Strings{GB("内力不足")});
  OwnRole->FNeili = 30;
  M().RunCommand(3007);
  EXPECT_EQ(MouseCursor->FShape, 40);
  MouseCursor->SetLocked(false);
  TickClock += 2000;
  M().RunCommand(3008);
  EXPECT_EQ(TakeNotices(), Strings{GB("内力不足")});
  OwnRole->FNeili = 40;
  M().RunCommand(3008);
  EXPECT_EQ(MouseCursor->FShape, 6);
}

// The making runs on the scene's time: the scene tick sends it when the
// shape's time is up and frees the cursor, so walking and clicks work again.
TEST_F(ArtCommands, TheSceneTickSendsTheTalismanMadeAndFreesTheCursor) {
  const struct {
    int32_t Command, Art;
    int32_t Shape;
    const char* Request;
  } kinds[] = {{3007, 3616, 40, "94 0B"}, {3009, 1337, 41, "94 16"}};
  for (const auto& k : kinds) {
    Learn(uint16_t(k.Art), 60);
    OwnRole->FNeili = 30;
    M().RunCommand(k.Command);
    EXPECT_EQ(MouseCursor->FShape, k.Shape);
    EXPECT_EQ(MouseCursor->FLocked, 1);
    // The practice commands keep quiet while it runs.
    M().RunCommand(3000);
    TickClock += 5000;
    SceneCtrl->Tick();
    EXPECT_TRUE(TakeRequests().empty()) << k.Command;
    TickClock += 1;
    SceneCtrl->Tick();
    EXPECT_EQ(TakeRequests(), Strings{Hex(k.Request)}) << k.Command;
    EXPECT_EQ(MouseCursor->FLocked, 0);
    EXPECT_EQ(MouseCursor->FShape, 0);
    EXPECT_EQ(SceneCtrl->FTimedAction, 0);
    SceneCtrl->Tick();
    EXPECT_TRUE(TakeRequests().empty()) << "sent once";
  }
}

// A timed cursor action that has already given its shape back still keeps
// the practice commands quiet until the scene ends it.
TEST_F(ArtCommands, NeiliPracticeWaitsForARunningTimedAction) {
  SceneCtrl->FTimedAction = 1;
  EXPECT_TRUE(Practise().empty());
  SceneCtrl->FTimedAction = 0;
  EXPECT_EQ(Practise(), Strings{Hex("62 01")});
}

}  // namespace
