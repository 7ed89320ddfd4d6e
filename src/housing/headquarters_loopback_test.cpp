// The headquarters end to end: the headless stage plays the gateway
// scenario "headquarters" after the world entry on territory map 9603, as
// the leader of organisation 5, which holds headquarters 2. The own man
// walks across headquarters 2's keeper, the booking window comes and slot 1
// is booked; the guard's
// question is answered with the defence; the bids for headquarters 3 and the
// war news come; the territory's guardian, pressed where the map draws
// it, opens its menu, whose third entry asks for the beast upgrade and
// whose second opens the necklace upgrade, where the zone's necklace and
// stone are composed. The gateway checks every request byte for byte; a
// frame of each window is written as a picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "battle/DZ_Unit.h"
#include "engine/groleuse.h"
#include "engine/mmxutil.h"
#include "engine/wb_graph.h"
#include "scene/Mirt_EventObj.h"
#include "housing/KDraw.h"
#include "platform/client_socket.h"
#include "platform/files.h"
#include "platform/gb_text.h"
#include "scene/wb_mapctrl.h"
#include "scene/wb_scene.h"
#include "shell/wb_gameset.h"
#include "shell/wb_stage.h"
#include "social/org/headquarters_news.h"
#include "social/org/npc_talk.h"
#include "social/org/siege_windows.h"
#include "social/org/territory_menu.h"
#include "testkit/gateway_process.h"
#include "testkit/main_role.h"
#include "testkit/picture_fill.h"
#include "testkit/test_paths.h"
#include "testkit/window_loopback.h"
#include "ui/dorv_grid.h"
#include "ui/map_object.h"
#include "ui/wb_menu_controls.h"
#include "ui/wb_menu_type.h"
#include "world/wb_man.h"
#include "world/wb_org.h"

namespace {

class HeadquartersLoopback : public WindowLoopback {
protected:
  void SetUp() override {
    WindowLoopback::SetUp();
    // The character's settings, which the world entry sends, and the battle
    // controller, which the main form makes at start, as in the client.
    GameSet = std::make_unique<Twb_GameSet>();
    DZ = std::make_unique<TDZ>();
    FGround = 0x4208;
    // The grounds' scene, the buildings' shapes and the sacred beasts'
    // figures, so that the territory's guardian is drawn and pressed; the
    // map's objects and events, with headquarters 2's keeper.
    Files::ForceDirectories(DataFolder + "dat");
    for (const char* name : {"pic/mirt_Kbjs.pkb", "pic/mirt_Kcbs.pkb", "pic/KComMrg.Mrg", "dat/WSG.dat",
                             "pic/SceneBG.mrg", "pic/NpcMrg3.mrg", "pic/EvtMrg3.mrg"}) {
      std::string target = name;
      std::replace(target.begin(), target.end(), '/', '\\');
      ASSERT_TRUE(Files::CopyFile(Files::FromNativePath(TestSampleData() + name), DataFolder + target)) << name;
    }
    LinkSampleFigures(DataFolder);
    MakeMainRole();
    FPreviousBackBuffer = std::move(BackBuffer);
    BackBuffer = std::make_unique<Twb_PlainPic>();
    BackBuffer->SetSize(800, 600);
  }
  void TearDown() override {
    Dorv_OrgsNews.reset();
    Dorv_OrgCompetePrice.reset();
    WindowLoopback::TearDown();
    DZ.reset();
    BackBuffer = std::move(FPreviousBackBuffer);
    MainRole.reset();
  }
  // The map with the windows over it, as the client draws a frame.
  void SceneFrame() {
    FillRows800(BackBuffer->Bits, 0x2945, 600);
    MenuHandler->BeginFrame();
    SceneCtrl->Draw();
    CopyPicture(*BackBuffer, FFrame);
    BackSurface = &FFrame;
    MenuHandler->Paint();
    SceneCtrl->DrawOverlay(FFrame);
  }
  // The mouse on the building of Kind where it is drawn, the first point
  // near its cell's screen point that the map hands to it, and pressed.
  bool PressBuilding(int32_t Kind, int32_t CellX, int32_t CellY) {
    const TMapObject* module = HqBuildings->Modules[size_t(Kind)].get();
    SceneFrame();
    for (int32_t dy = 0; dy >= -120; dy -= 6)
      for (int32_t dx = -60; dx <= 60; dx += 6) {
        int32_t x, y;
        HqLayout->CellToPixel(CellX, CellY, x, y);
        x += dx - HqLayout->ViewX;
        y += dy - HqLayout->ViewY;
        MenuHandler->MouseMove(0, x, y);
        SceneFrame();
        if (MenuHandler->FHovered.MapObject() != module) continue;
        MenuHandler->MouseDown(0, 0, x, y);
        MenuHandler->MouseUp(0, 0, x, y);
        return true;
      }
    return false;
  }
  // A press on the ground at the map point (X, 966), then 20-ms ticks
  // until the own man stands there.
  bool WalkAlongTheRowTo(int32_t X) {
    SceneFrame();  // the view follows the own man first
    Press(X - MapCtrl->FViewLeft, 966 - MapCtrl->FViewTop);
    for (int i = 0; i < 3000; ++i) {
      PollClientSockets();
      Later(20);
      const Twb_Man& own = *wb_Mans->MyRole;
      if (own.FActionState == Twb_Man::Idle && own.GetX() == X && own.GetY() == 966) return true;
    }
    return false;
  }
  std::unique_ptr<Twb_PlainPic> FPreviousBackBuffer;
  // A button pressed as the window manager presses the hovered one: a
  // button is hit only on its picture's opaque pixels, and the sample
  // pictures do not draw every button.
  static void Click(Twb_GrBasic& Button) {
    const TRect where = Button.ScreenRect();
    Button.MouseDown(0, where.Left + 3, where.Top + 3);
  }
  static bool Showing(const Twb_GrBasic* Window) { return Window && Window->FVisible; }
};

TEST_F(HeadquartersLoopback, BookingGuardBidsNewsAndTheTerritory) {
  GatewayProcess gateway(GatewayScenario("headquarters"));
  UseSampleItems();  // the zone's necklace goes to the second bag, its stone to the fourth
  ASSERT_TRUE(EnteredWorld(gateway, 9603));
  ASSERT_TRUE(RunUntil([] { return OrgManager && OrgManager->GetMyRank() == 1 && OrgManager->FHqOrgIds[1] == 5; }))
      << gateway.Output();

  // Headquarters 2's keeper stands on the map's row of cells at y 966,
  // east of the entry point; the grounds draw no NPC figures, so the player
  // walks along the row across the keeper's point, and the keeper's event
  // names the headquarters and asks for its bookings (94 08).
  ASSERT_TRUE(MirtObjArray);
  const TMirt_Object& keeper = MirtObjArray->Objects[0];
  ASSERT_EQ(keeper.ObjType, 2);
  ASSERT_EQ(keeper.Y * 20, 960);
  ASSERT_EQ(wb_Mans->MyRole->GetY(), 966);
  ASSERT_TRUE(WalkAlongTheRowTo(950)) << gateway.Output();
  ASSERT_TRUE(RunUntil([] { return OrgManager->FBidHq == 2; })) << gateway.Output();

  // The booking window: the own headquarters' booking is slot 3 of the
  // first date; slot 1 chosen in the pop-up and booked (94 0A 01).
  ASSERT_TRUE(RunUntil([] { return Showing(Dorv_SetOrgFightDay.get()); })) << gateway.Output();
  TDorv_SetOrgFightDay& booking = *Dorv_SetOrgFightDay;
  EXPECT_EQ(booking.FFirstDate, "2026/12/16");
  EXPECT_EQ(booking.FCurrentBooking, "2026/12/16  " + GB("18:00°19:30"));
  WriteFrame("headquarters_booking.png");
  Click(*booking.FFirstButton);
  MenuHandler->FlushQueues();
  ASSERT_TRUE(Showing(booking.FPop.get()));
  const TDorv_OrgFightTimePop& pop = *booking.FPop;
  EXPECT_EQ(pop.FTexts[0], "14:00?5:30");
  WriteFrame("headquarters_booking_slots.png");
  Press(pop.FLeft + 20, pop.FTop + 10 + 5);
  Frame();
  EXPECT_EQ(booking.FFirstChoice, "14:00?5:30");
  Click(*booking.FOkButton);
  ASSERT_TRUE(RunUntil(Flushed)) << gateway.Output();
  MenuHandler->FlushQueues();
  EXPECT_FALSE(Dorv_SetOrgFightDay);

  // The guard asks which side to join; the defence moves to a random point
  // of the defenders' band of map 9607 and asks for the battle with a
  // random draw: the gateway accepts any value in those fields, as a
  // player's draws are not the test's.
  ASSERT_TRUE(RunUntil([] { return Showing(Dorv_NpcTalk.get()); })) << gateway.Output();
  TDorv_NpcTalk& guard = *Dorv_NpcTalk;
  EXPECT_EQ(guard.FKind, 2);
  EXPECT_EQ(guard.FQuestion, HeadquartersName(2) + GB("总坛攻防战时间已到，欲加入何方？"));
  ASSERT_EQ(guard.FLines.size(), 4u);
  EXPECT_EQ(guard.FLines[1], GB("2.加入守方"));
  WriteFrame("headquarters_guard.png");
  Press(guard.FLeft + 300, guard.FTop + 230 + 18 + 8);
  MenuHandler->FlushQueues();
  EXPECT_FALSE(Dorv_NpcTalk);
  EXPECT_EQ(MenuHandler->FSelectedMap, 9607);

  // Back on the territory: the bids for headquarters 3 and the war news.
  ASSERT_TRUE(RunUntil([] { return Arrived(9603) && Showing(Dorv_OrgsNews.get()); })) << gateway.Output();
  // The own man keeps his look across the moves: the character's record
  // gives it back on each map.
  EXPECT_EQ(wb_Mans->MyRole->GetFigure(), 1);
  EXPECT_EQ(wb_Mans->MyRole->GetLook(), 2);
  ASSERT_TRUE(Showing(Dorv_OrgCompetePrice.get()));
  EXPECT_EQ(Dorv_OrgCompetePrice->FTitle, GB("「") + HeadquartersName(3) + GB("」竞标情况"));
  EXPECT_EQ(Dorv_OrgCompetePrice->FColumn1, (std::vector<std::string>{"1_Bears", "2_Lions"}));
  EXPECT_EQ(Dorv_OrgCompetePrice->FColumn2, (std::vector<std::string>{"2500", "1500"}));
  const TDorv_OrgsNews& news = *Dorv_OrgsNews;
  ASSERT_GE(news.FColumn1.size(), 3u);
  EXPECT_EQ(news.FColumn1[0], "Bears(" + GB("被宣战") + ")");
  EXPECT_EQ(news.FColumn2[0], GB("本组织向") + "Bears" + GB("宣战，战争结束时间：4月5日巳时2刻"));
  EXPECT_EQ(news.FColumn1[news.FColumn1.size() - 2], "Wolves");
  EXPECT_EQ(news.FColumn1.back(), "Foxes");
  EXPECT_EQ(news.FColumn2.back(), GB("挡幅"));
  WriteFrame("headquarters_news.png");
  Dorv_OrgsNews->Close();
  MenuHandler->FlushQueues();
  WriteFrame("headquarters_bids.png");
  Dorv_OrgCompetePrice->Close();
  MenuHandler->FlushQueues();

  // Back on the territory the man stands on a cell of the grounds' walk
  // area, so that a press on the ground finds a walk.
  int32_t cellX = 0, cellY = 0;
  HqLayout->PixelToCell(wb_Mans->MyRole->GetX(), wb_Mans->MyRole->GetY(), cellX, cellY);
  EXPECT_FALSE(HqLayout->IsCellBlocked(cellX, cellY)) << cellX << ", " << cellY;
  // The territory's guardian (kind 93, standing as the first sacred beast)
  // pressed where the map draws it, in the view that follows the man near
  // it, opens the territory menu; its third
  // entry asks for the beast upgrade (9B 1F 03) and leaves the menu open,
  // its second opens the necklace upgrade.
  ASSERT_TRUE(RunUntil([] { return HqBuildings->KindAt(0) == 93 && HolyBeastZones[0].Figure != 0; }))
      << gateway.Output();
  ASSERT_TRUE(PressBuilding(93, 33, 40));
  ASSERT_TRUE(Showing(ZoneCompoundPop.get()));
  Tzov_ZoneCompound_Pop& menu = *ZoneCompoundPop;
  EXPECT_EQ(menu.FBuildingKind, 93);
  WriteFrame("territory_menu.png");
  Press(menu.FLeft + 30, menu.FTop + 45 + 25 * 2 + 5);
  ASSERT_TRUE(RunUntil(Flushed)) << gateway.Output();
  ASSERT_TRUE(Showing(ZoneCompoundPop.get()));
  Press(menu.FLeft + 30, menu.FTop + 45 + 25 * 1 + 5);
  MenuHandler->FlushQueues();
  EXPECT_FALSE(ZoneCompoundPop);
  ASSERT_TRUE(Showing(ZoneCompound.get()));

  // The upgrade window lists the zone's pieces: the necklace on the second
  // page, the stone on the fourth; both dragged into their slots.
  Tzov_ZoneCompound& upgrade = *ZoneCompound;
  Click(*upgrade.FSource->FTabs[1]);
  ASSERT_EQ(upgrade.FSource->CurrentPage(), 1);
  ASSERT_NE(upgrade.FSource->Entry(1, 0), nullptr);
  EXPECT_EQ(upgrade.FSource->Entry(1, 0)->Code, 24036);
  Drag(*upgrade.FSource->FCells[0][0], *upgrade.FNecklaceSlot->FCells[0][0]);
  Click(*upgrade.FSource->FTabs[3]);
  ASSERT_EQ(upgrade.FSource->CurrentPage(), 3);
  Drag(*upgrade.FSource->FCells[0][0], *upgrade.FStoneSlot->FCells[0][0]);
  EXPECT_EQ(upgrade.FNecklace.Code, 24036);
  EXPECT_EQ(upgrade.FNecklace.Durability, 500);
  EXPECT_EQ(upgrade.FStone.Code, 44039);
  EXPECT_EQ(upgrade.FStone.Charges, 3);
  WriteFrame("territory_upgrade.png");
  Click(*upgrade.FComposeButton);
  ASSERT_TRUE(RunUntil(Flushed)) << gateway.Output();
  MenuHandler->FlushQueues();
  EXPECT_FALSE(ZoneCompound);
  StageCtrl->QuitGame();
  EXPECT_EQ(gateway.Wait(), 0) << gateway.Output();
}

}  // namespace
