// The sect battle and cross-server windows end to end: the headless stage
// on the test clock against the local test gateway playing
// "sect_cross_windows" on map 2807. The camp event's role window from a
// press on its NPC (whose event runs the map script), row 10 for camp 2;
// the spoils shop from a press on its merchant, buying stock row 6 with the
// spoils the server gave; the ranking the server sends; then the move to
// the match server, with the main tick's match switch run beside the
// stage's tick, onto its map 15044, where a press on its NPC opens the
// empty game list and its join button's notice. Frames of each are left in
// the build folder.
#include <gtest/gtest.h>

#include <string>

#include "contests/WCGForm.h"
#include "contests/service_windows.h"
#include "net/wb_commute.h"
#include "platform/date_time_text.h"
#include "platform/files.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "scene/Mirt_Effect.h"
#include "scene/wb_scene.h"
#include "shell/tables/item_table.h"
#include "shell/wb_gameset.h"
#include "shell/wb_game.h"
#include "shell/wb_stage.h"
#include "testkit/contest_npcs.h"
#include "testkit/gateway_process.h"
#include "testkit/ground_writer.h"
#include "testkit/mrg_writer.h"
#include "testkit/npc_scene_loopback.h"
#include "testkit/test_paths.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_controls.h"
#include "ui/wb_menu_type.h"

namespace {

constexpr uint16_t SpoilsItem = 28202;

std::string SectCrossScenario() {
  return Files::ReadAll(
      Files::FromNativePath(TestSourceDir() + "devtools/gateway/scenarios/sect_cross_windows.json"));
}

class SectCrossWindowsLoopback : public NpcSceneLoopback {
protected:
  void SetUp() override {
    NpcSceneLoopback::SetUp();
    UseSampleScripts();  // the camp event's herald and the spoils merchant of the sample map 2807
    GameSet = std::make_unique<Twb_GameSet>();
    MrgWriter grounds;
    grounds.ShareEqualData = true;
    for (const char* map : {"2807", "15044"})
      grounds.Add(map, PackGroundEntry(BuildGroundFile(GroundFileFields(60, 40))));
    grounds.Write(DataFolder + "pic\\MapMrg5.mrg");
    UseSampleItems();  // the shop's sixth item among them
  }
  void TearDown() override {
    for (Twb_GrBasic* window : {static_cast<Twb_GrBasic*>(WCGForm.get()),
                                static_cast<Twb_GrBasic*>(WCGHistoryForm.get()),
                                static_cast<Twb_GrBasic*>(EminentFight_SelectNpc.get()),
                                static_cast<Twb_GrBasic*>(Zov_Famous_BuyItem.get())})
      if (window && MenuHandler) MenuHandler->RemoveForm(window);
    WCGForm.reset();
    WCGHistoryForm.reset();
    EminentFight_SelectNpc.reset();
    Zov_Famous_BuyItem.reset();
    NpcSceneLoopback::TearDown();
    GameSet.reset();
  }
  bool ItemOnBar(uint16_t Code) const {
    for (const auto& page : GameSet->FShortcutPages)
      for (const auto& entry : page)
        if (entry.ItemId == int16_t(Code)) return true;
    return false;
  }
};

}  // namespace

TEST_F(SectCrossWindowsLoopback, GameListRoleWindowSpoilsShopAndRanking) {
  GatewayProcess gateway(SectCrossScenario());
  ASSERT_TRUE(EnteredWorld(gateway, 2807)) << gateway.Output();
  SceneFrame();
  EXPECT_TRUE(OwnManInView());
  // With the names hidden, as a player first sees the map, the three NPCs
  // stand in sight by their figures.
  for (int32_t id : {CampHerald, SpoilsMerchant, TournamentEnvoy}) EXPECT_TRUE(FigureInSight(id));
  GameSet->FOptions[64] = 1;  // names shown: a press finds an NPC by its name
  ASSERT_TRUE(RunUntil([] { return OwnRole && OwnRole->FSpoils == 300 && Flushed(); })) << gateway.Output();

  // The camp event's role window for camp 2: page 2, its first row.
  ASSERT_TRUE(PressName(Npc(CampHerald)));
  ASSERT_TRUE(RunUntil([] { return EminentFight_SelectNpc && Flushed(); })) << gateway.Output();
  TEminentFight_SelectNpc& roles = *EminentFight_SelectNpc;
  WriteFrame("sect_cross_camp_roles.png");
  Press(650, 390);
  EXPECT_EQ(roles.FPage, 2);
  Press(roles.FLeft + 84, roles.FTop + 80 + 25 + 6);
  EXPECT_EQ(roles.FChosen, 10);
  PressMiddle(*roles.FOKButton);
  ASSERT_TRUE(RunUntil([] { return !EminentFight_SelectNpc && Flushed(); })) << gateway.Output();

  // The spoils shop: stock row 6 is the second of the right column.
  ASSERT_TRUE(PressName(Npc(SpoilsMerchant)));
  ASSERT_TRUE(RunUntil([] { return Zov_Famous_BuyItem && Flushed(); })) << gateway.Output();
  Tzov_Famous_BuyItem& shop = *Zov_Famous_BuyItem;
  EXPECT_EQ(shop.FItemNames[5], GB("名门药"));
  Press(shop.FLeft + 270, shop.FTop + 53 + 35 * 2 + 6);
  ASSERT_EQ(shop.FSelected, 6);
  WriteFrame("sect_cross_spoils_shop.png");
  PressMiddle(*shop.FBuyButton);
  EXPECT_TRUE(ItemOnBar(SpoilsItem)) << "on the bar before the server answers";
  ASSERT_TRUE(RunUntil([] { return !Zov_Famous_BuyItem && Flushed(); })) << gateway.Output();

  // The ranking of 150 rows opens on the board with ranks 1-100.
  ASSERT_TRUE(RunMatchUntil([] { return WCGHistoryForm && Flushed(); })) << gateway.Output();
  EXPECT_EQ(WCGHistoryForm->Page, 0);
  ASSERT_EQ(WCGHistoryForm->Ranks.size(), 100u);
  EXPECT_EQ(WCGHistoryForm->Ranks.back(), 100);
  WriteFrame("sect_cross_ranking.png");

  // The move that came with it: the login there and the arrival on the
  // match server's map 15044, which frees input again.
  ASSERT_TRUE(RunMatchUntil([] { return Commute->FMatchEntered && Arrived(15044); })) << gateway.Output();
  EXPECT_EQ(StageCtrl->FMatchWait, 0);
  // The match server tells its date and time, which the clock's hover shows.
  ASSERT_TRUE(RunMatchUntil([] { return ServerDate != 0; })) << gateway.Output();
  EXPECT_EQ(FormatDateTime(GB("yyyy'年'm'月'd'日'"), ServerDate), GB("2010年3月1日"));
  SceneFrame();
  EXPECT_TRUE(OwnManInView());
  // The ranking window keeps the NPC from opening the game list: it is
  // closed first.
  PressMiddle(*WCGHistoryForm->FCloseButton);
  MenuHandler->FlushQueues();
  ASSERT_FALSE(WCGHistoryForm);

  // A press on the match server's NPC opens the empty game list.
  ASSERT_TRUE(PressName(Npc(MatchGameListNpc)));
  MenuHandler->FlushQueues();
  ASSERT_TRUE(WCGForm);
  ASSERT_EQ(WCGForm->RowCount, 0);
  PressMiddle(*WCGForm->FJoinButton);
  EXPECT_TRUE(Noticed("请创立新游戏..."));
  WriteFrame("sect_cross_game_list.png");
  PressMiddle(*WCGForm->FLeaveButton);
  MenuHandler->FlushQueues();
  EXPECT_FALSE(WCGForm);
  StageCtrl->QuitGame();
  EXPECT_EQ(gateway.Wait(), 0) << gateway.Output();
}
