#include <gtest/gtest.h>

#include "engine/mmxutil.h"
#include "engine/wb_graph.h"
#include "platform/errors.h"
#include "ui/wb_menu.h"
#include "world/wb_man.h"

TEST(ManManager, SlotsAreReusedLowestFirstAndTheUsedCountTrimmed) {
  Twb_ManManager m;
  for (int32_t id : {1, 2, 3}) m.AddMan(id);
  m.RemoveMan(2);
  EXPECT_EQ(m.UsedCount, 3);
  EXPECT_EQ(m.AddMan(4), 1);  // into the slot 2 had
  EXPECT_EQ(m.AddMan(3), 2);  // already held: nothing made
  EXPECT_EQ(m.ManCount, 3);
  EXPECT_EQ(m.GetMan(m.UsedCount), nullptr);
  EXPECT_EQ(m.GetMan(-1), nullptr);
  // The highest slot goes: the count drops past the empty ones below it.
  m.RemoveMan(1);
  m.RemoveMan(4);
  EXPECT_EQ(m.UsedCount, 3);
  m.RemoveMan(3);
  EXPECT_EQ(m.UsedCount, 0);
  EXPECT_EQ(m.ManCount, 0);
  m.RemoveMan(99);
  // An id held behind an empty slot is found, not made again.
  for (int32_t id : {5, 6}) m.AddMan(id);
  m.RemoveMan(5);
  EXPECT_EQ(m.AddMan(6), 1);
  EXPECT_EQ(m.GetMan(0), nullptr);
}

TEST(ManManager, TheOwnManGoesWithHisSlot) {
  Twb_ManManager m;
  m.MyRole = m.GetMan(m.AddMan(5));
  m.RemoveMan(5);
  EXPECT_EQ(m.MyRole, nullptr);
}

TEST(ManManager, AFullTableAddsNoMore) {
  Twb_ManManager m;
  for (int id = 1; id <= Twb_ManManager::kCapacity; ++id) m.AddMan(id);
  EXPECT_EQ(m.AddMan(0), -1);
  EXPECT_EQ(m.AddMan(Twb_ManManager::kCapacity), Twb_ManManager::kCapacity - 1);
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
