#include <gtest/gtest.h>

#include "engine/mmxutil.h"
#include "engine/wb_graph.h"
#include "platform/errors.h"
#include "ui/wb_menu.h"
#include "world/wb_man.h"

TEST(ManManager, SlotsByIdAndTheOwnMan) {
  Twb_ManManager m;
  EXPECT_EQ(m.AddMan(5), 0);
  EXPECT_EQ(m.AddMan(6), 1);
  EXPECT_EQ(m.AddMan(5), 0);  // already held
  EXPECT_EQ(m.IndexOf(6), 1);
  EXPECT_EQ(m.IndexOf(7), -1);
  EXPECT_EQ(m.GetMan(2), nullptr);
  EXPECT_EQ(m.GetMan(-1), nullptr);
  m.MyRole = m.GetMan(0);
  m.RemoveMan(5);
  EXPECT_EQ(m.MyRole, nullptr);  // the own man went with his slot
  EXPECT_EQ(m.GetMan(0), nullptr);
  EXPECT_EQ(m.AddMan(8), 0);     // the first free slot is reused
  m.RemoveMan(99);
}

TEST(ManManager, AFullTableIsARangeError) {
  Twb_ManManager m;
  for (int id = 1; id <= Twb_ManManager::kCapacity; ++id) m.AddMan(id);
  EXPECT_THROW(m.AddMan(0), ERangeError);
  EXPECT_EQ(m.AddMan(Twb_ManManager::kCapacity), Twb_ManManager::kCapacity - 1);
}

TEST(ManManager, TheOwnManWalksStraightToHisTargetFacingHisWay) {
  Twb_ManManager m;
  m.MyRole = m.GetMan(m.AddMan(1));
  Twb_Man& own = *m.MyRole;
  struct Case {
    int32_t ToX, ToY;
    uint8_t Facing;
  } cases[] = {{100, 50, 0},  {50, 50, 1},   {50, 100, 2},  {50, 150, 3},
               {100, 150, 4}, {150, 150, 5}, {150, 100, 6}, {150, 50, 7}};
  for (const Case& c : cases) {
    own.PlaceAt(100, 100, 4);
    own.SetDestination(c.ToX, c.ToY);
    m.Tick();
    EXPECT_EQ(own.FDirection, c.Facing) << c.ToX << "," << c.ToY;
    EXPECT_EQ(own.FState, 1);
    for (int i = 0; i < 30 && own.FState == 1; ++i) m.Tick();
    EXPECT_EQ(own.FPosX, c.ToX);
    EXPECT_EQ(own.FPosY, c.ToY);
    EXPECT_EQ(own.FState, 0);
    EXPECT_EQ(own.FMoveTargetX, -1);  // arrived: no walk pending
  }
  // A step is a few pixels along the way.
  own.PlaceAt(0, 0, 4);
  own.SetDestination(0, 400);
  m.Tick();
  EXPECT_EQ(own.FPosX, 0);
  EXPECT_EQ(own.FPosY, Twb_ManManager::StandInStep);
}

TEST(ManDrawing, AManWithoutAFigureIsAMarkerAtHisFootAndHoveredUnderTheMouse) {
  MenuHandler = std::make_unique<Twb_MenuHandler>();
  if (!BackBuffer) {
    BackBuffer = std::make_unique<Twb_PlainPic>();
    BackBuffer->SetSize(800, 600);
  }
  FillRows800(BackBuffer->Bits, 0, 600);
  Twb_Man man(5);
  man.FPosX = 1300;
  man.FPosY = 1250;
  MenuHandler->MouseX = 300;
  MenuHandler->MouseY = 150;  // above the marker
  man.PaintOnMap(1000, 1000);
  EXPECT_EQ(man.FScreenX, 300);
  EXPECT_EQ(man.FScreenY, 250);
  EXPECT_TRUE(MenuHandler->HoveredObject.Empty());
  const uint16_t* row = reinterpret_cast<const uint16_t*>(BackBuffer->Bits) + 240 * 800;
  EXPECT_NE(row[300], 0);       // drawn just above the foot point
  EXPECT_EQ(row[300 + 20], 0);  // and not beside it
  MenuHandler->MouseY = 230;
  man.PaintOnMap(1000, 1000);
  EXPECT_EQ(MenuHandler->HoveredObject.MapObject(), &man);
  // Drawn near the frame's edge, it is clipped.
  man.PaintOnMap(1000 + 290, 1000 + 240);
  MenuHandler.reset();
}
