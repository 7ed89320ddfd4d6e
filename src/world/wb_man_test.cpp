#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/mmxutil.h"
#include "engine/wb_file.h"
#include "engine/wb_graph.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "testkit/data_folder.h"
#include "testkit/picture_cache_fixtures.h"
#include "testkit/picture_writer.h"
#include "scene/wb_scene.h"
#include "ui/wb_menu_type.h"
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
  SceneCtrl = std::make_unique<Twb_SceneCtrl>();
  SceneCtrl->FSceneMode = TSceneMode::OpenMap;
  if (!BackBuffer) {
    BackBuffer = std::make_unique<Twb_PlainPic>();
    BackBuffer->SetSize(800, 600);
  }
  FillRows800(BackBuffer->Bits, 0, 600);
  Twb_Man man(5);
  man.FPosX = 1300;
  man.FPosY = 1250;
  MenuHandler->FMouseX = 300;
  MenuHandler->FMouseY = 150;  // above the marker
  man.Draw(1000, 1000);
  EXPECT_EQ(man.FScreenX, 300);
  EXPECT_EQ(man.FScreenY, 250);
  EXPECT_TRUE(MenuHandler->FHovered.Empty());
  const uint16_t* row = reinterpret_cast<const uint16_t*>(BackBuffer->Bits) + 240 * 800;
  EXPECT_NE(row[300], 0);       // drawn just above the foot point
  EXPECT_EQ(row[300 + 20], 0);  // and not beside it
  MenuHandler->FMouseY = 230;
  man.Draw(1000, 1000);
  EXPECT_EQ(MenuHandler->FHovered.MapObject(), &man);
  // Drawn near the frame's edge, it is clipped.
  man.Draw(1000 + 290, 1000 + 240);
  MenuHandler.reset();
  SceneCtrl.reset();
}

// A tiny 8-bit picture entry of W x H pixels of palette colour 1.
static std::string SharedPicture(int32_t W, int32_t H) {
  Pic8EntryFields f;
  f.Width = W;
  f.Height = H;
  f.Palette = {0, 0x1234};
  f.Packed = PackPic8Rows(std::vector<uint8_t>(size_t(W * H), 1), W, H);
  return BuildPic8Entry(f);
}

TEST(ManManager, SharedPicturesComeFromTheirArchivesAndMissingOnesStayEmpty) {
  ScopedDataFolder data;
  WriteDataArchive("pic\\king.mrg", {{"kings", SharedPicture(4, 2)}});
  WriteDataArchive("pic\\Tenth.mrg", {{"3", SharedPicture(3, 3)}});
  WriteDataArchive("pic\\FlashPic01.mrg", {{"610", SharedPicture(2, 2)}});
  WriteDataArchive("pic\\FlashPic02.mrg", {{"610", SharedPicture(9, 9)}, {"615", SharedPicture(5, 1)}});
  WriteDataArchive("pic\\KongFu3.mrg", {{"184", SharedPicture(6, 6)}, {"238", SharedPicture(7, 1)}});
  WriteDataArchive("pic\\GorpFlash01.mrg", {{"Flash01", SharedPicture(8, 8)}, {"Flash07", SharedPicture(8, 8)}});
  Twb_ManManager m;
  EXPECT_EQ(m.KingPic->Width, 0);
  EXPECT_EQ(m.KingsPic->Width, 4);
  EXPECT_EQ(m.TenthPic[2]->Width, 3);
  EXPECT_EQ(m.TenthPic[0]->Width, 0);
  // Effects 1-14: the first archive, else the second, else none; keyed.
  EXPECT_EQ(m.EffectPic[0]->Width, 2);
  ASSERT_TRUE(m.EffectPic[5]);
  EXPECT_EQ(m.EffectPic[5]->Width, 5);
  EXPECT_TRUE(m.EffectPic[5]->ColorKeyed);
  EXPECT_EQ(m.EffectPic[1], nullptr);
  ASSERT_TRUE(m.EffectPic[16]);  // 15-17 made empty
  EXPECT_EQ(m.EffectPic[22]->Width, 6);  // "184" is also the champion's aura
  EXPECT_EQ(m.ChampionAuraPic->Width, 6);
  EXPECT_EQ(m.AuraPic[1]->Width, 7);
  EXPECT_EQ(m.AuraPic[0]->Width, 0);
  EXPECT_FALSE(m.KingsPic->ColorKeyed);
  EXPECT_TRUE(m.GodPic[0]->ColorKeyed);
  // Flash effects: the values of their entries; a missing entry keeps 0s.
  EXPECT_EQ(m.FlashTable[0].FrameCount, 24);
  EXPECT_EQ(m.FlashTable[0].Width, 320);
  EXPECT_EQ(m.FlashTable[0].PlayMode, 1);
  EXPECT_EQ(m.FlashTable[6].FrameCount, 13);
  EXPECT_EQ(m.FlashTable[6].Height, 150);
  EXPECT_EQ(m.FlashTable[6].PlayMode, 2);
  EXPECT_EQ(m.FlashTable[6].Interval, 100);
  EXPECT_EQ(m.FlashTable[3].FrameCount, 0);
  EXPECT_EQ(m.FlashTable[3].Interval, 0);
  EXPECT_TRUE(m.FlashTable[6].Picture->ColorKeyed);
  EXPECT_EQ(m.JumpRangeCellPic->ScanLine(15)[15], 520);
  // Archives the folder lacks are not made.
  EXPECT_FALSE(Files::FileExists(DataFolder + "pic\\EP15.mrg"));
}
