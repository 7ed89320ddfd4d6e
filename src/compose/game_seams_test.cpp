/*
 * Installs the game's seams and checks that the hooks the core calls reach the game's own objects.
 * A test makes the globals it needs, such as OwnRole, DZ_Fight or Dorv_Form, calls a hook, a
 * sender or a window, then reads back the answer, the queued request bytes or the notices. The
 * fixture frees globals its tests share, while the two tests that do without it clean up for
 * themselves. The seams go in after the harness, where there is one, and before the hooks are
 * used.
 */
#include "shell/game_seams.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/DZ_Fight_Unit.h"
#include "chat/chat_lists.h"
#include "engine/item_rows.h"
#include "engine/wb_db.h"
#include "events/Gorp_PassForm.h"
#include "frame/dorv_form.h"
#include "housing/home_handle.h"
#include "net/wb_commute.h"
#include "net/wb_msgsender.h"
#include "platform/display.h"
#include "platform/errors.h"
#include "platform/gb_text.h"
#include "platform/surface.h"
#include "role/wb_role.h"
#include "scene/Mirt_EventObj.h"
#include "scene/wb_scene.h"
#include "shell/tables/item_table.h"
#include "shell/wb_stage.h"
#include "skills/skill_windows.h"
#include "testkit/chat_window.h"
#include "testkit/picture_cache_fixtures.h"
#include "testkit/request_builder_fixture.h"
#include "testkit/toolkit_harness.h"
#include "testkit/wire_frames.h"
#include "tools/account/qrenc.h"
#include "items/wb_iteminfo.h"
#include "ui/gorp_unit.h"
#include "ui/item_grid_game.h"
#include "ui/toolkit_game.h"
#include "ui/tul_textinput.h"
#include "ui/wb_deleterole.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_corewindows.h"
#include "world/wb_man.h"

namespace {

// The game's seams installed over the toolkit harness, with a connection
// that keeps what is sent.
class GameSeamsTest : public ::testing::Test {
protected:
  // The members are built before this body runs, so the seams are laid over a finished request
  // builder and harness.
  GameSeamsTest() { InstallGameSeams(); }
  // This body runs before the members are destroyed, so the windows go while the harness still
  // stands. Without the resets a battle or a role would stay in its global and change the next
  // test's answers.
  ~GameSeamsTest() override {
    DZ_Fight.reset();
    wb_Mans.reset();
    OwnRole.reset();
    SceneCtrl.reset();
    VW_DelSKillForm.reset();
    Dorv_Form.reset();
    DeleteRoleForm.reset();
    QRcodeManager.reset();
    GorpPassForm.reset();
  }
  std::vector<std::string> Sent() const { return Requests.Queued(); }
  // Each call makes a new manager, so a man pointer taken from an earlier one is dead afterwards.
  void OwnManAt(int32_t X, int32_t Y, uint16_t Map) {
    wb_Mans = std::make_unique<Twb_ManManager>();
    wb_Mans->MyRole = wb_Mans->GetMan(wb_Mans->AddMan(77));
    wb_Mans->MyRole->FPosX = X;
    wb_Mans->MyRole->FPosY = Y;
    wb_Mans->MyRole->NowMap = Map;
  }
  std::vector<std::string> Notices() const {
    std::vector<std::string> texts;
    for (const auto& n : QueuedNotices()) texts.push_back(n.Text);
    return texts;
  }
  ScopedRequestBuilder Requests;
  ToolkitHarness H;
};

}  // namespace

// Either reason is enough alone: the battle is freed before the boat is tried, and then a nonzero
// FBoatId lifts the limit.
TEST_F(GameSeamsTest, TheQueueGoesWholeWhileABattleRunsOrTheOwnManIsAboard) {
  ASSERT_TRUE(SendsUnlimited);
  EXPECT_FALSE(SendsUnlimited());
  DZ_Fight = std::make_unique<TDZ_Fight>();
  EXPECT_TRUE(SendsUnlimited());
  DZ_Fight.reset();
  OwnManAt(1, 1, 1);
  EXPECT_FALSE(SendsUnlimited());
  wb_Mans->MyRole->FBoatId = 1;
  EXPECT_TRUE(SendsUnlimited());
}

// With no man and no role, both queries answer false and need no object to read. Afterwards area
// 2, place 7 and the running flag 1 come back as route, point and finish, and the two setters
// write to the same role fields.
TEST_F(GameSeamsTest, RequestsReadAndAdvanceTheOwnCharactersRace) {
  TMsgSenderGame& game = *MsgSenderGame;
  int32_t x = -1, y = -1, map = -1, route = -1, point = -1, finish = -1;
  EXPECT_FALSE(game.OwnMan(x, y, map));
  EXPECT_FALSE(game.RaceProgress(route, point, finish));
  OwnManAt(460, 500, Twb_MsgSender::RaceMap);
  ASSERT_TRUE(game.OwnMan(x, y, map));
  EXPECT_EQ(std::vector<int32_t>({x, y, map}), std::vector<int32_t>({460, 500, 6457}));

  OwnRole = std::make_unique<Twb_Role>();
  OwnRole->FMarkerArea = 2;
  OwnRole->FMarkerPlace = 7;
  OwnRole->FRaceRunning = 1;
  ASSERT_TRUE(game.RaceProgress(route, point, finish));
  EXPECT_EQ(std::vector<int32_t>({route, point, finish}), std::vector<int32_t>({2, 7, 1}));
  game.SetRacePoint(8);
  game.ClearRaceFinish();
  EXPECT_EQ(OwnRole->FMarkerPlace, 8);
  EXPECT_EQ(OwnRole->FRaceRunning, 0);

  MsgSender->SendCancelPorter();
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("脚夫功能已取消")});
}

TEST_F(GameSeamsTest, APositionReportDropsTheStagesHeldWalk) {
  StageCtrl = std::make_unique<Twb_StageCtrl>();  // with a connection of its own
  MsgSender = std::make_unique<Twb_MsgSender>(*Commute);
  StageCtrl->FMovePending = 1;
  MsgSender->SendPosition(7, 8, 1);
  EXPECT_EQ(StageCtrl->FMovePending, 0);
  // The sender goes before the stage, whose connection it was built on.
  MsgSender.reset();
  StageCtrl.reset();
}

TEST_F(GameSeamsTest, TheCacheShowsThePaymentPicturesAndAgesThePassCodePictures) {
  HeadlessDisplay d(4, 4);
  Twb_CachePicDB& db = *CachePicDB;
  // With no QR code manager the draw leaves the entry marked as not loaded, so the later draw can
  // still pick the picture up.
  db.Draw(db.FQRPicture1, d.Frame(), 0, 0, false);
  EXPECT_EQ(db.FEntries[db.FQRPicture1].Pixels, CachePicNotLoaded);
  QRcodeManager = std::make_unique<TQRcodeManager>();
  const std::vector<uint16_t> px = PatternPixels(2, 2, 8);
  QRcodeManager->Pictures[0].Stream.Bytes = BuildCachePicEntry(2, 2, px);
  db.Draw(db.FQRPicture1, d.Frame(), 1, 1, false);
  // The picture is drawn at 1, 1, so frame pixel 2, 2 is its own pixel 1, 1: in a picture two wide
  // that is index 1 * 2 + 1 = 3.
  EXPECT_EQ(d.Frame().Pixel(2, 2), px[3]);
  EXPECT_EQ(QRcodeManager->Pictures[0].Stream.Position, 0u);

  GorpPassForm = std::make_unique<TGorp_PassForm>();
  GorpPassForm->FPictures[0] = {7, 0, std::make_unique<Surface>(2, 2)};
  GorpPassForm->FPictures[1] = {-1, 3, nullptr};
  GorpPassForm->FPictures[2] = {8, 2, nullptr};
  // One ageing step takes a count of 2 to 1. A count of 0 goes to -1 and its surface is freed,
  // while the entry that starts with -1 keeps its 3.
  db.AgePictures();
  EXPECT_EQ(GorpPassForm->FPictures[0].UseCount, -1);
  EXPECT_EQ(GorpPassForm->FPictures[0].Sur, nullptr);
  EXPECT_EQ(GorpPassForm->FPictures[1].UseCount, 3);
  EXPECT_EQ(GorpPassForm->FPictures[2].UseCount, 1);
}

TEST_F(GameSeamsTest, ItemRowsComeFromTheItemTable) {
  // Code 99 is mapped to table row 40, so the name is written at ItemTable[40] but read back by
  // the code 99.
  ScopedItemRow row(99, 40, 12, "gd071");
  ItemTable[40].Name.Assign("Sword");
  EXPECT_EQ(ItemRows->PicNo(99), 12);
  EXPECT_EQ(ItemRows->PicName(99), "gd071");
  EXPECT_EQ(ItemRows->Name(99), "Sword");
  // A row past the table is a range error for the picture store.
  ItemCodeMap[98] = 30001;
  EXPECT_THROW(ItemRows->PicNo(98), ERangeError);
  ItemCodeMap[98] = 0;
}

// A door of a village or town map asks the house handler: with none it hits
// and notes nothing; with one, the house map is noted for the hover label and
// a house map of no house on the map in view misses.
TEST_F(GameSeamsTest, AHomeMapsDoorAsksTheHouseHandler) {
  EXPECT_TRUE(HouseMapQuery(23009));
  HomeHandle = std::make_unique<Tpelk_homeHandle>();
  Rpelk_EmptySpace house;
  house.FloorMap[0] = 23009;
  house.Style = 5;
  HomeHandle->FPlots = {house};
  struct Case {
    int32_t Map;
    bool Hits;
  };
  // 23009 is the plot's floor map and hits; 23011 belongs to no plot and misses. 23100 and 25001
  // belong to none either yet hit, so a missing plot does not refuse every map. The hover label is
  // noted in all four cases, the miss included.
  for (const Case c : {Case{23009, true}, Case{23011, false}, Case{23100, true}, Case{25001, true}}) {
    HomeHandle->FHoverShown = 0;
    EXPECT_EQ(HouseMapQuery(c.Map), c.Hits) << c.Map;
    EXPECT_EQ(HomeHandle->FHoverShown, 1);
    EXPECT_EQ(HomeHandle->FHoverHouseMap, int16_t(c.Map));
  }
  HomeHandle.reset();
}

TEST_F(GameSeamsTest, ConfirmationsRefuseWhileTheSceneRunsAMiniGame) {
  Twb_OKCancelForm confirm;
  MenuHandler->AddForm(&confirm);
  SceneCtrl = std::make_unique<Twb_SceneCtrl>();
  std::vector<bool> answers;
  // The same OK press answers false in a mini game and true in town. A refusal still runs the
  // callback, so the caller gets an answer either way.
  for (TSceneMode mode : {TSceneMode::MiniGame, TSceneMode::Town}) {
    SceneCtrl->FSceneMode = mode;
    confirm.ShowConfirm(5, "x", [&](bool OK, int32_t) { answers.push_back(OK); });
    confirm.OKClick();
  }
  EXPECT_EQ(answers, (std::vector<bool>{false, true}));
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("请先离开小游戏")});
  // The window is a local registered by its address, so it must leave the list before it goes out
  // of scope.
  MenuHandler->RemoveForm(&confirm);
}

TEST_F(GameSeamsTest, TheListAndStudyWindowsCloseThemselves) {
  TDorv_Form list;
  TDorv_StudyWugon study;
  TestWindow plain(0, 0, 10, 10);
  EXPECT_TRUE(ToolkitGame->ClosesItself(list));
  EXPECT_TRUE(ToolkitGame->ClosesItself(study));
  EXPECT_FALSE(ToolkitGame->ClosesItself(plain));
}

TEST_F(GameSeamsTest, SkillDeletionSendsTheSkillAndEveryLevelThenFreesItsWindow) {
  // Both passwords go out in upper case behind a length byte: pw becomes 02 PW.
  const std::string lp = Hex("02") + "PW", lc = Hex("02") + "SC";
  VW_DelSKillForm = std::make_unique<TVW_DelSKillForm>();
  VW_DelSKillForm->Selection = "fishing";
  VW_DelSKillForm->Mode = 12;
  VW_DelSKillForm->HighSkillPicks = {"L1", "L2"};
  // The text goes after 6A and the mode, 12 as 0C. Each picked level then gets an A0 05 request of
  // its own, with both passwords repeated.
  SubmitPasswordConfirm(3, "pw", "sc");
  EXPECT_EQ(Sent(), (std::vector<std::string>{Hex("6A 0C") + lp + lc + "fishing",
                                             Hex("A0 05") + lp + lc + "L1",
                                             Hex("A0 05") + lp + lc + "L2"}));
  EXPECT_FALSE(VW_DelSKillForm);
  H.Tick();

  // Without a skill text only the levels go.
  Requests.Clear();
  VW_DelSKillForm = std::make_unique<TVW_DelSKillForm>();
  VW_DelSKillForm->HighSkillPicks = {"L3"};
  SubmitPasswordConfirm(3, "pw", "sc");
  EXPECT_EQ(Sent(), std::vector<std::string>{Hex("A0 05") + lp + lc + "L3"});
}

// The empty second password still takes its length byte, 00, and the address follows with no
// length of its own. Clearing the kept address means a later confirmation cannot send it again.
TEST_F(GameSeamsTest, AServerMoveSendsTheListsKeptAddressAndClearsIt) {
  Dorv_Form = std::make_unique<TDorv_Form>();
  Dorv_Form->MoveServerAddress = "10.0.0.7:7000";
  SubmitPasswordConfirm(8, "a1", "");
  EXPECT_EQ(Sent(), std::vector<std::string>{"1I" + Hex("02") + "A1" + Hex("00") + "10.0.0.7:7000"});
  EXPECT_EQ(Dorv_Form->MoveServerAddress, "");
}

// No harness is used, so the core windows are the only ones registered and the whole list can be
// compared, order included.
TEST(GameSeams, TheCoreWindowsHoldTheSharedListWindowInItsPlace) {
  InstallGameSeams();
  CreateCoreWindows();
  const std::vector<const Twb_GrBasic*> expected = {
      MessageForm.get(), TextInputForm.get(),     OKCancelForm.get(),
      Dorv_Form.get(),   Dorv_OKCancelForm.get(), Tul_TextInputForm.get(),
      Gorp_SelectForm.get()};
  std::vector<const Twb_GrBasic*> registered;
  for (int32_t i = 0; i < MenuHandler->FForms.Count(); ++i)
    registered.push_back(MenuHandler->FForms.Items(i));
  EXPECT_EQ(registered, expected);
  EXPECT_EQ(FriendListGame, &ChatFriendLists());
  FreeCoreWindows();
  EXPECT_FALSE(Dorv_Form || Dorv_StopListen);
}

TEST(GameSeams, ItemGridsReadTheOwnBagsAndShowTheItemPanel) {
  ToolkitHarness h;
  InstallGameSeams();
  OwnRole = std::make_unique<Twb_Role>();
  OwnRole->FBag2[0] = TBagSlot{201, 7, 2, 1, 0};
  OwnRole->FBag2[3] = TBagSlot{202, 1, 0, 1, 20};
  // FBagTop is indexed by bag number less one, so this is the length of bag 2: one past place 3,
  // its last filled place. Bag 5 has no length and reads as 0.
  OwnRole->FBagTop[1] = 4;
  EXPECT_EQ(ItemGridGame->OwnBagLength(2), 4);
  EXPECT_EQ(ItemGridGame->OwnBagLength(1), 0);
  EXPECT_EQ(ItemGridGame->OwnBagLength(5), 0);
  const TGridBagSlot slot = ItemGridGame->OwnBagSlot(2, 3);
  EXPECT_EQ(slot.Code, 202);
  EXPECT_EQ(slot.State, 20);
  EXPECT_EQ(ItemGridGame->OwnBagSlot(2, 515).Code, 0);
  ItemGridGame->ShowItemInfo(201, 7, -1, 100, 50, 2);
  ASSERT_TRUE(ItemInfoForm);
  EXPECT_TRUE(MenuHandler->IsRegistered(ItemInfoForm.get()));
  EXPECT_EQ(MenuHandler->FPopup, ItemInfoForm.get());
  EXPECT_EQ(ItemInfoForm->FCode, 201);
  EXPECT_EQ(ItemInfoForm->FDurability, 7);
  EXPECT_EQ(ItemInfoForm->FCharges, 2);
  MenuHandler->RemoveForm(ItemInfoForm.get());
  ItemInfoForm.reset();
  OwnRole.reset();
}

TEST_F(GameSeamsTest, RequestsReadTheOwnCharactersStaffAndBattleState) {
  OwnRole = std::make_unique<Twb_Role>();
  OwnRole->FId = 5000;
  // Four invitations leave two requests: ids 5000 and 351 send, 350 and 361 do not. The invited id
  // 1000 is 0x3E8, sent as E8 03 00 00.
  MsgSender->SendTradeInvite(1000);
  OwnRole->FId = 350;  // the staff ranges invite no one to trade
  MsgSender->SendTradeInvite(1000);
  OwnRole->FId = 361;
  MsgSender->SendTradeInvite(1000);
  OwnRole->FId = 351;  // the trade's game masters may
  MsgSender->SendTradeInvite(1000);
  MsgSender->SendMiniGameResult(1, 2);
  DZ_Fight = std::make_unique<TDZ_Fight>();
  MsgSender->SendMiniGameResult(1, 2);  // not during a battle
  MsgSender->SendStudyArt(1, 2, 3);     // not without the study window
  EXPECT_EQ(Sent(), (std::vector<std::string>{Hex("1C 01 01 E8 03 00 00"), Hex("1C 01 01 E8 03 00 00"),
                                              Hex("6E 01 02")}));
}

// The stored point 3 goes out although 0 is passed, and sending clears it, so the repeated command
// carries 00.
TEST_F(GameSeamsTest, ATravelByMemoryPointSendsTheChosenPointOnce) {
  OwnRole = std::make_unique<Twb_Role>();
  OwnRole->FMemorySlot = 3;
  MsgSender->SendTeleportCommand(0x21, 0);
  EXPECT_EQ(OwnRole->FMemorySlot, 0);
  MsgSender->SendTeleportCommand(0x21, 0);
  EXPECT_EQ(Sent(), (std::vector<std::string>{Hex("99 21 03"), Hex("99 21 00")}));
}

// The sender's four arguments must reach MenuHandler in the same order: target, command, value,
// then the value byte.
TEST_F(GameSeamsTest, GameMasterRequestsAreRememberedByTheWindowManager) {
  MsgSender->SendGmCommandWithValueByte(1000, 4, 7, 9);
  EXPECT_EQ(MenuHandler->FGmTarget, 1000);
  EXPECT_EQ(MenuHandler->FGmCommand, 4);
  EXPECT_EQ(MenuHandler->FGmValue, 7);
  EXPECT_EQ(MenuHandler->FGmChar, 9);
}
