#include "scene/MovingPic.h"

#include <gtest/gtest.h>

#include "battle/DZ_Fight_Unit.h"
#include "engine/wb_graph.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "platform/tick_clock.h"
#include "scene/wb_mapctrl.h"
#include "testkit/data_folder.h"
#include "testkit/ground_writer.h"
#include "testkit/mrg_writer.h"
#include "world/wb_npc.h"

namespace {

constexpr uint16_t TrapColour[4] = {0x1111, 0x2222, 0x3333, 0x4444};

class MovingPictures : public ::testing::Test {
protected:
  MovingPictures() {
    // A 38-pixel trap strip of four 46-pixel frames, one colour each.
    std::vector<uint16_t> strip;
    for (int32_t f = 0; f < 4; ++f) strip.insert(strip.end(), size_t(38 * 46), TrapColour[f]);
    MrgWriter archive;
    archive.Add("jiguan33", BuildPic8FromPixels(38, 4 * 46, strip));
    archive.Add("FlyEr", BuildPic8FromPixels(2, 2, std::vector<uint16_t>(4, 0x5555)));
    archive.Write(Data.Path() + "pic\\ItemNpc5.mrg");
    MapCtrl = std::make_unique<Twb_MapCtrl>();
    NPCManager = std::make_unique<Twb_NPCManager>();
    BackBuffer = std::make_unique<Twb_PlainPic>();
    BackBuffer->SetSize(800, 600);
    TickClock = 100000;
    RandSeed = 5;
  }
  ~MovingPictures() override {
    MovingPic.reset();
    MovingArrow.reset();
    MovinGjiguan.reset();
    DZ_Fight.reset();
    BackBuffer.reset();
    NPCManager.reset();
    MapCtrl.reset();
    TickClock = 0;
  }
  // One frame of 20 ms on both clocks, the scene's drawing of the volley
  // and the trap.
  void Frame() {
    Clock->Advance(20);
    TickClock += 20;
    PaintMovingPictures();
  }
  uint16_t Pixel(int32_t X, int32_t Y) const { return static_cast<uint16_t*>(BackBuffer->Bits)[Y * 800 + X]; }
  ScopedTestClock Clock;
  ScopedDataFolder Data;
};

TEST_F(MovingPictures, FogDriftsAndReappearsBelowAndRightOfTheView) {
  DZ_Fight = std::make_unique<TDZ_Fight>();
  DZ_Fight->FViewX = 30;
  DZ_Fight->FViewY = 40;
  MovingPic = std::make_unique<Tpelk_MovingPic>();
  for (const TMovingSlot& s : MovingPic->FSlots) {
    EXPECT_TRUE(s.X >= -170 && s.X < 1030) << s.X;  // Random(1200) + 30 - 200
    EXPECT_TRUE(s.Y >= -160 && s.Y < 640) << s.Y;
  }
  for (TMovingSlot& s : MovingPic->FSlots) s.X = s.Y = 0;
  MovingPic->Paint();  // arms the timer
  Clock->Advance(99);
  MovingPic->Paint();
  EXPECT_EQ(MovingPic->FSlots[0].X, 0);
  Clock->Advance(1);
  MovingPic->Paint();  // 100 ms: one step
  EXPECT_EQ(MovingPic->FSlots[0].X, -5);
  EXPECT_EQ(MovingPic->FSlots[3].Y, -2);
  // Banks past x -400 or y -300 come back inside x 700-1499, y 350-749.
  for (int32_t round = 0; round < 200; ++round) {
    MovingPic->FSlots[0].X = -401;
    MovingPic->FSlots[0].Y = 0;
    MovingPic->FSlots[1].X = 0;
    MovingPic->FSlots[1].Y = -301;
    MovingPic->FSlots[2].X = -400;
    MovingPic->FSlots[2].Y = -300;
    MovingPic->Paint();
    for (size_t k = 0; k < 2; ++k) {
      const TMovingSlot& s = MovingPic->FSlots[k];
      ASSERT_TRUE(s.X >= 700 && s.X < 1500) << s.X;
      ASSERT_TRUE(s.Y >= 350 && s.Y < 750) << s.Y;
    }
    ASSERT_EQ(MovingPic->FSlots[2].X, -400);  // not past the edge
  }
}

TEST_F(MovingPictures, AVolleyFliesFromTheViewsEdgesAndEndsPastTheMapsTopOrLeft) {
  struct Case {
    int32_t ViewLeft, ViewTop, Steps;
  } cases[] = {
      {0, 0, 11},        // arrow 7 from (800, 400) climbs 46 a step past y -80
      {5000, 3000, 76},  // the same arrow from (5800, 3400): 3480 / 46 steps
  };
  for (const Case& c : cases) {
    MapCtrl->FViewLeft = c.ViewLeft;
    MapCtrl->FViewTop = c.ViewTop;
    StartArrowVolley();
    ASSERT_TRUE(MovingArrow);
    EXPECT_EQ(MovingArrow->FSlots[3].X, c.ViewLeft + 800);
    EXPECT_EQ(MovingArrow->FSlots[3].Y, c.ViewTop + 600);
    const Tpelk_MovingArrow* volley = MovingArrow.get();
    StartArrowVolley();  // a second volley while one flies does nothing
    EXPECT_EQ(MovingArrow.get(), volley);
    int32_t frames = 0;
    while (MovingArrow && frames < 1000) {
      Frame();
      ++frames;
    }
    // A step every other frame: the timer arms in one and fires in the next.
    EXPECT_EQ(frames, 2 * c.Steps) << c.ViewLeft;
  }
}

TEST_F(MovingPictures, TrapFramesAndTheirHeights) {
  for (uint8_t kind = 1; kind <= 10; ++kind)
    EXPECT_EQ(Tpelk_MovinGjiguan::FrameHeightOf(kind), kind == 5 || kind == 6 ? 46 : 50) << int(kind);
  Twb_NPC& npc = *NPCManager->GetNpc(NPCManager->AddNpc(77, 0, ""));
  npc.FVisible = 1;
  npc.FPosX = 300;  // where it stands
  npc.FPosY = 200;
  npc.FHomeX = 500;  // the point it wanders around
  npc.FHomeY = 400;
  StartMechanismTrap(5, npc);
  ASSERT_TRUE(MovinGjiguan);
  EXPECT_EQ(npc.FVisible, 0);
  Tpelk_MovinGjiguan* trap = MovinGjiguan.get();
  StartMechanismTrap(6, npc);  // a second trap does nothing
  EXPECT_EQ(MovinGjiguan.get(), trap);
  // The first paint already shows frame 1; each frame lasts about 560 ms.
  std::vector<int32_t> changes;
  uint8_t last = 0;
  int32_t frames = 0;
  while (MovinGjiguan && frames < 1000) {
    Frame();
    ++frames;
    if (MovinGjiguan && MovinGjiguan->FFrame != last) {
      last = MovinGjiguan->FFrame;
      changes.push_back(frames);
      EXPECT_EQ(MovinGjiguan->FSourceRect.Top, 46 * last);
      EXPECT_EQ(MovinGjiguan->FSourceRect.Bottom, 46 * (last + 1));
      EXPECT_EQ(Pixel(300, 200), TrapColour[last]);
    }
  }
  EXPECT_EQ(changes, (std::vector<int32_t>{1, 30, 59}));  // 580 ms at 20 ms frames
  EXPECT_EQ(frames, 88);
  EXPECT_EQ(npc.FVisible, 1);  // the trap character is back
}

TEST_F(MovingPictures, ATrapShowsOnlyItsOwnCharacterAgainAndOnlyKindsOneToTen) {
  Twb_NPC& npc = *NPCManager->GetNpc(NPCManager->AddNpc(77, 0, ""));
  npc.FVisible = 1;
  for (int32_t kind : {0, 11, -1}) {
    StartMechanismTrap(kind, npc);
    EXPECT_FALSE(MovinGjiguan) << kind;
    EXPECT_EQ(npc.FVisible, 1);
  }
  StartMechanismTrap(1, npc);
  ASSERT_TRUE(MovinGjiguan);
  const int32_t otherSlot = NPCManager->AddNpc(78, 0, "");
  NPCManager->GetNpc(otherSlot)->SetVisible(false);  // hidden by something else
  NPCManager->RemoveAt(0);  // the trap character left the map; 78 moves into slot 0
  Twb_NPC& other = *NPCManager->GetNpc(0);
  while (MovinGjiguan) Frame();
  EXPECT_EQ(other.FVisible, 0);
}

}  // namespace
