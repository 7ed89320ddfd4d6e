// The sub-codes of messages 181 and 184.
#include <gtest/gtest.h>

#include "frame/wb_commandform.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "scene/B_Weather.h"
#include "scene/wb_scene.h"
#include "shell/game_seams.h"
#include "shell/receive_handlers.h"
#include "shell/receive_table.h"
#include "shell/tables/item_table.h"
#include "shell/wb_stage.h"
#include "shell/tables/npc_table.h"
#include "testkit/activity_bodies.h"
#include "testkit/chat_window.h"
#include "testkit/request_builder_fixture.h"
#include "testkit/wire_frames.h"
#include "ui/wb_cursor.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_type.h"
#include "world/wb_man.h"
#include "world/wb_npc.h"
#include "world/wb_player.h"

// 181/35 replaces the tournament champion; the union statue (number 37)
// shows him by his state, and an empty record gives the empty statue back.
TEST(Message181, TheChampionRecordRefreshesTheUnionStatue) {
  ReceiveTable table;
  RegisterAllHandlers(table);
  Twb_StageCtrl stage;
  RankUnion = std::make_unique<Twb_RankUnion>();
  NPCManager = std::make_unique<Twb_NPCManager>();
  Twb_NPC& statue = *NPCManager->GetNpc(NPCManager->AddNpc(37, 41288, "statue"));
  statue.SetPictureId(41378);
  const std::string champion("\x23\x07\x00\x00\x00\x00\x00\x00\x00\x02\x03" "Bob", 14);
  table.Dispatch(stage, 181, champion);
  EXPECT_EQ(RankUnion->FPlayerId, 7);
  EXPECT_EQ(RankUnion->FName, "Bob");
  EXPECT_EQ(statue.PictureId(), 41390);
  table.Dispatch(stage, 181, std::string("\x23\x00\x00\x00\x00", 5));
  EXPECT_EQ(RankUnion->FState, 0);
  EXPECT_EQ(statue.PictureId(), 41378);
  NPCManager.reset();
  RankUnion.reset();
}

TEST(Message184, TheSeasonSwitchOnMakesTheManagerAndTellsItTheMap) {
  ReceiveTable table;
  RegisterAllHandlers(table);
  Twb_StageCtrl stage;
  SceneCtrl = std::make_unique<Twb_SceneCtrl>();
  for (const auto& [map, has] : {std::pair{2000, 1}, {25, 0}}) {
    SceneCtrl->FMapNo = uint16_t(map);
    SceneCtrl->FWeatherSeason = 0;
    table.Dispatch(stage, 184, std::string(1, char(164)));
    EXPECT_EQ(SceneCtrl->FWeatherSeason, 1);
    ASSERT_TRUE(WeatherManager);
    EXPECT_EQ(WeatherManager->FMapHasWeather, has) << map;
    EXPECT_EQ(WeatherManager->FKind, 0);  // the snow starts with the frame
  }
  WeatherManager.reset();
  SceneCtrl.reset();
}

TEST(Message184, WaistBagAndMedicineChestReplies) {
  ReceiveTable table;
  RegisterAllHandlers(table);
  Twb_StageCtrl stage;
  OwnRole = std::make_unique<Twb_Role>();
  ItemCodeMap[31] = 100;
  ItemTable[100].Kind = 20;  // bag 3
  // 17: the listing fills places 0 and 1; a record cut short is not read.
  table.Dispatch(stage, 184, std::string("\x11\x1F\x00\x02\x00\x05\x20\x00\x00\x00\x01\x07", 12));
  EXPECT_EQ(OwnRole->FWaistBag[0].ItemId, 31);
  EXPECT_EQ(OwnRole->FWaistBag[1].ItemId, 32);
  EXPECT_EQ(OwnRole->FWaistBag[1].Charges, 1);
  // 151 puts 5 of item 31 into the chest; 153 takes 2 out into the bags.
  table.Dispatch(stage, 184, std::string("\x97\x1F\x00\x05\x00", 5));
  table.Dispatch(stage, 184, std::string("\x99\x1F\x00\x02\x00", 5));
  EXPECT_EQ(OwnRole->GetChestCount(31), 3);
  EXPECT_EQ(OwnRole->CountItem(31), 2);
  table.Dispatch(stage, 184, std::string("\x9A\x1F\x00\x09\x00", 5));
  EXPECT_EQ(OwnRole->GetChestCount(31), -1);
  EXPECT_EQ(OwnRole->CountItem(31), 2);
  ItemTable[100] = TItemRecord{};
  ItemCodeMap[31] = 0;
  OwnRole.reset();
}

// 210 is the server's verdict on a special cursor action: a practice book
// refused in the golden-fight hours ends the practice and frees the cursor.
TEST(Message184, TheVerdictOnASpecialCursorActionEndsIt) {
  ReceiveTable table;
  RegisterAllHandlers(table);
  Twb_StageCtrl stage;
  MouseCursor = std::make_unique<Twb_Cursor>();
  MouseCursor->SetShape(47);
  MouseCursor->SetLocked(true);
  MouseCursor->FTimedDuration = 30;
  MouseCursor->FPracticeFlag = 1;
  table.Dispatch(stage, 184, std::string("\xD2\x01", 2));
  EXPECT_EQ(MouseCursor->FTimedDuration, 0);
  EXPECT_EQ(MouseCursor->FPracticeFlag, 0);
  EXPECT_EQ(MouseCursor->FLocked, 0);
  // Without its result byte the message is refused (the drain drops it):
  // the cursor stays as it is.
  MouseCursor->SetLocked(true);
  EXPECT_ANY_THROW(table.Dispatch(stage, 184, std::string("\xD2", 1)));
  EXPECT_EQ(MouseCursor->FLocked, 1);
  MouseCursor.reset();
}

// Message 181: a known player's invitation to the paired practice is asked
// and answered through the command menu (1 agree, 2 refuse); his refusal is
// told; the practice's start locks its cursor until the scene's time of
// the practice is up and its end is sent.
TEST(Message181, ThePairedPracticeIsAskedAnsweredAndStarted) {
  ReceiveTable table;
  RegisterAllHandlers(table);
  Twb_StageCtrl stage;
  ScopedRequestBuilder requests;
  MakeChatWindow();
  MenuHandler = std::make_unique<Twb_MenuHandler>();
  OKCancelForm = std::make_unique<Twb_OKCancelForm>();
  CommandForm = std::make_unique<Twb_CommandForm>();
  PlayerManager = std::make_unique<Twb_PlayerManager>();
  PlayerManager->GetPlayer(PlayerManager->Add(7))->SetName("Lin");
  table.Dispatch(stage, 181, Hex("01 09 00 00 00"));  // not in the directory
  EXPECT_EQ(OKCancelForm->FPrompt, "");
  table.Dispatch(stage, 181, Hex("01 07 00 00 00"));
  EXPECT_EQ(OKCancelForm->FPrompt, "Lin" + GB("想与你一起修练合体武功，你愿意吗？"));
  EXPECT_EQ(CommandForm->FTargetId, 7);
  OKCancelForm->CancelClick();
  EXPECT_EQ(requests.Queued(), std::vector<std::string>{Hex("94 02 07 00 00 00 02")});
  table.Dispatch(stage, 181, Hex("03 07 00 00 00"));
  ASSERT_FALSE(QueuedNotices().empty());
  EXPECT_EQ(QueuedNotices().back().Text, "Lin" + GB("不愿意与你一起修练合体武功"));
  InstallGameSeams();  // the cursor's game side, as the client installs it
  MouseCursor = std::make_unique<Twb_Cursor>();
  SceneCtrl = std::make_unique<Twb_SceneCtrl>();
  requests.Clear();
  TickClock = 50000;
  table.Dispatch(stage, 181, Hex("02"));
  EXPECT_EQ(MouseCursor->FShape, 78);
  EXPECT_EQ(MouseCursor->FLocked, 1);
  // Eight seconds on the scene's time, then the end goes to the server and
  // the cursor is free again.
  TickClock += 8000;
  SceneCtrl->Tick();
  EXPECT_TRUE(requests.Queued().empty());
  TickClock += 1;
  SceneCtrl->Tick();
  EXPECT_EQ(requests.Queued(), std::vector<std::string>{Hex("94 03 00 00 00 00")});
  EXPECT_EQ(MouseCursor->FLocked, 0);
  EXPECT_EQ(MouseCursor->FShape, 0);
  SceneCtrl.reset();
  MouseCursor.reset();
  PlayerManager.reset();
  CommandForm.reset();
  OKCancelForm.reset();
  MenuHandler.reset();
  FreeChatWindow();
}

namespace {

class ActivityMessages : public testing::Test {
protected:
  void SetUp() override {
    RegisterAllHandlers(FTable);
    MakeChatWindow();
    MenuHandler = std::make_unique<Twb_MenuHandler>();
    SceneCtrl = std::make_unique<Twb_SceneCtrl>();
    CommandForm = std::make_unique<Twb_CommandForm>();
    OwnRole = std::make_unique<Twb_Role>();
    MouseCursor = std::make_unique<Twb_Cursor>();
    MessageForm = std::make_unique<Twb_MessageForm>();
    MenuHandler->AddForm(MessageForm.get());
    wb_Mans = std::make_unique<Twb_ManManager>();
    wb_Mans->MyRole = wb_Mans->GetMan(wb_Mans->AddMan(1001));
    wb_Mans->AddMan(2002);
  }
  void TearDown() override {
    wb_Mans.reset();
    MenuHandler->RemoveForm(MessageForm.get());
    MessageForm.reset();
    MouseCursor.reset();
    OwnRole.reset();
    CommandForm.reset();
    WeatherManager.reset();
    SceneCtrl.reset();
    MenuHandler.reset();
    FreeChatWindow();
    NpcIdMap[41087] = 0;
  }
  void Send(const std::string& Body) { FTable.Dispatch(FStage, 184, Body); }
  Twb_Man& Other() { return *wb_Mans->FindMan(2002); }

  ReceiveTable FTable;
  Twb_StageCtrl FStage;
};

}  // namespace

// The dispatcher's rows carry the names of their cases; the tables' rows
// and the cases still to come are named.
TEST_F(ActivityMessages, RowsAreNamedByTheirCases) {
  const SubcodeTable* rows = FTable.Below(184);
  ASSERT_TRUE(rows);
  for (const auto& [sub, name] : std::vector<std::pair<int, std::string>>{
           {1, "ShowWishLight"}, {5, "OpenArtRecordList"}, {10, "ShowCollectedChoice"}, {100, "TB_GoGame"},
           {114, "TB_GoBang"}, {150, "ApplyManShapes"}, {172, "ShowPillPoints"}, {181, "ApplyChildShapes"},
           {210, "ActionResult"}, {60, "TZOV_Mj"}, {0, "HandleActivityMessage"}, {255, "HandleActivityMessage"}})
    EXPECT_EQ(rows->Entry(uint8_t(sub)).Name, name) << sub;
  ASSERT_TRUE(rows->Below(198));
  EXPECT_EQ(rows->Below(198)->Entry(1).Name, "TB_GoGame.PlayerLeft");
  EXPECT_EQ(rows->Below(198)->Entry(4).Name, "TB_GoBang.PlayerLeft");
}

// A body of only the sub-code: 5 notes the empty list, 2 and 6 stop at the
// missing byte, 10, 16, 164, 170 and 171 run in full; the results of 2 and
// 6 count only 1 as success.
TEST_F(ActivityMessages, BodiesOfOnlyTheSubCode) {
  Send(Hex("05"));
  ASSERT_FALSE(QueuedNotices().empty());
  EXPECT_EQ(QueuedNotices().back().Text, GB("目前没有任何武功记录"));
  const size_t notes = QueuedNotices().size();
  for (const char* body : {"02", "06"}) EXPECT_ANY_THROW(Send(Hex(body))) << body;
  EXPECT_EQ(QueuedNotices().size(), notes);
  for (const auto& [body, note] : std::vector<std::pair<const char*, const char*>>{
           {"02 01", "抹施毒成功"}, {"02 00", "抹施毒失败"}, {"02 02", "抹施毒失败"},
           {"06 01", "武功记录成功"}, {"06 02", "武功记录失败"}, {"10", "自宫成功"}}) {
    Send(Hex(body));
    EXPECT_EQ(QueuedNotices().back().Text, GB(note)) << body;
  }
  EXPECT_EQ(OwnRole->FCastrated, 1);
  Send(Hex("0A"));
  Send(Hex("A4"));
  EXPECT_EQ(SceneCtrl->FWeatherSeason, 1);
  Send(Hex("AB"));
  EXPECT_EQ(MouseCursor->FShape, 11);
  EXPECT_EQ(MouseCursor->FLocked, 1);
  Send(Hex("AA"));
  EXPECT_EQ(QueuedNotices().back().Text, GB("你的快速消点状态 已经结束了"));
}

// Shape codes become pictures: the figure table, codes it does not list,
// the merged codes through NPC 41087's row, and a row beyond the table
// ending the message; 0 on map 3345 shows picture 10102.
TEST_F(ActivityMessages, ShapeCodesBecomePictures) {
  NpcIdMap[41087] = 12;
  NpcTableA[12].Figure = 777;
  for (const auto& [code, picture] : std::vector<std::pair<uint16_t, uint16_t>>{
           {5, 6}, {8, 128}, {13, 134}, {14, 14}, {41011, 777}, {40022, 777}}) {
    Send(ShapeBody(150, {{2002, code}}));
    EXPECT_EQ(Other().FSpecialPic, 1) << code;
    EXPECT_EQ(Other().FSpecialPicId, picture) << code;
  }
  SceneCtrl->FMapNo = 3345;
  Send(ShapeBody(150, {{2002, 0}}));
  EXPECT_EQ(Other().FSpecialPicId, 10102);
  SceneCtrl->FMapNo = 3000;
  Send(ShapeBody(150, {{2002, 0}}));
  EXPECT_EQ(Other().FSpecialPic, 0);
  // The own man's shape is kept for the maps that follow.
  Send(ShapeBody(150, {{1001, 7}}));
  EXPECT_EQ(CommandForm->FOwnShape, 8);
  NpcIdMap[41087] = 10001;
  EXPECT_ANY_THROW(Send(ShapeBody(150, {{2002, 4}, {2002, 41011}})));
  EXPECT_EQ(Other().FSpecialPicId, 4);
}

// 172 by the pill in use: 28201's text with the points; another item
// shows an empty box.
TEST_F(ActivityMessages, PillPointsByThePillInUse) {
  CommandForm->FUsedItemCode = 28201;
  Send(Hex("AC F4 01 00 00"));
  MenuHandler->FlushQueues();
  EXPECT_TRUE(MessageForm->FVisible);
  EXPECT_EQ(MessageForm->FPrompt, GB("你的神佑丹消了") + "500" + GB("学点"));
  CommandForm->FUsedItemCode = 100;
  Send(Hex("AC F4 01 00 00"));
  EXPECT_EQ(MessageForm->FPrompt, "");
  EXPECT_ANY_THROW(Send(Hex("AC FF FF FF FF")));
}

// Selectors 3 and 7 of 198 and the tables' unused sub-codes change nothing.
TEST_F(ActivityMessages, IgnoredSelectorsAndSubCodes) {
  const size_t notes = QueuedNotices().size();
  for (const std::string& body : {TableLeftBody(3, 2002, 2), TableLeftBody(7, 2002, 2)}) Send(body);
  for (int sub : {107, 108, 109, 115, 116, 119, 0, 12, 255}) Send(std::string(1, char(sub)) + "xyz");
  EXPECT_EQ(QueuedNotices().size(), notes);
  EXPECT_EQ(OwnRole->FCastrated, 0);
}
