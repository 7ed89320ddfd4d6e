// The sub-codes of messages 181 and 184 and the handlers of 116, 125 and
// 177.
#include <gtest/gtest.h>

#include <tuple>

#include "battle/DZ_Unit.h"
#include "scene/Mirt_EventClass.h"
#include "events/map_shows.h"
#include "scene/talk_form.h"
#include "scene/ground_items.h"
#include "scene/wb_mapctrl.h"
#include "scene/wb_particles.h"
#include "social/services/bounty_hunter.h"

#include "frame/wb_commandform.h"
#include "platform/errors.h"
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
#include "social/family/children.h"
#include "testkit/activity_bodies.h"
#include "testkit/chat_window.h"
#include "testkit/effect_fixture.h"
#include "testkit/request_builder_fixture.h"
#include "testkit/wire_frames.h"
#include "travel/carts.h"
#include "ui/wb_cursor.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_type.h"
#include "world/wb_man.h"
#include "world/wb_npc.h"
#include "world/AirLight.h"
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

// 18 and 19 release for every record, not only seven: an eighth record
// still frees its waist-bag place (a held place may carry the top bit) and
// its locked bag piece.
TEST(Message184, WaistBagReleasesReadEveryRecord) {
  ReceiveTable table;
  RegisterAllHandlers(table);
  Twb_StageCtrl stage;
  OwnRole = std::make_unique<Twb_Role>();
  ItemCodeMap[31] = 100;
  ItemTable[100].Kind = 20;  // bag 3
  const auto records = [](uint16_t Last) {
    std::string body;
    for (int i = 0; i < 7; ++i) body += std::string("\x28\x00\x02\x00\x00", 5);  // no such piece
    return body + char(Last & 0xFF) + char(Last >> 8) + std::string("\x02\x00\x00", 3);
  };
  OwnRole->FWaistBag[6] = TWaistBagSlot{31, 2, 0, 0x80 | 22, 3};
  table.Dispatch(stage, 184, "\x12" + records(31));
  EXPECT_EQ(OwnRole->FWaistBag[6].State, 0);
  OwnRole->AddItem(31, 2, 0, 5);
  table.Dispatch(stage, 184, "\x13" + records(31));
  EXPECT_EQ(OwnRole->CountFreeItemsLike(31, 2, 0), 1);
  ItemTable[100] = TItemRecord{};
  ItemCodeMap[31] = 0;
  OwnRole.reset();
}

// 7 confirms a practice item's cursor: the third item's (shape 65) works as
// the arrow, the others keep their own picture.
TEST(Message184, TheConfirmedPkCursorOfShape65WorksAsTheArrow) {
  ReceiveTable table;
  RegisterAllHandlers(table);
  Twb_StageCtrl stage;
  for (const auto& [shape, kind] : {std::pair{65, 2}, {47, 0}, {67, 0}}) {
    MouseCursor = std::make_unique<Twb_Cursor>();
    MouseCursor->SetShape(shape);
    table.Dispatch(stage, 184, std::string(1, '\x07'));
    EXPECT_EQ(MouseCursor->FActionKind, kind) << shape;
    EXPECT_EQ(MouseCursor->FShape, shape);
    EXPECT_EQ(MouseCursor->FLocked, 1);
  }
  MouseCursor.reset();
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
  table.Dispatch(stage, 184, std::string("\xD2\x01", 2));
  EXPECT_EQ(MouseCursor->FTimedDuration, 0);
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
// the practice is up and its end is sent with the partner accepted.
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
  PlayerManager->GetPlayer(PlayerManager->Add(0x0A0B0C))->SetName("Mei");
  table.Dispatch(stage, 181, Hex("01 0C 0B 0A 00"));
  OKCancelForm->OKClick();
  EXPECT_EQ(requests.Queued().back(), Hex("94 02 0C 0B 0A 00 01"));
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
  EXPECT_EQ(requests.Queued(), std::vector<std::string>{Hex("94 03 0C 0B 0A 00")});
  EXPECT_EQ(MouseCursor->FLocked, 0);
  EXPECT_EQ(MouseCursor->FShape, 0);
  EXPECT_EQ(CommandForm->FTargetId, 0);  // taken with the end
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

// 184/1: the wish light of a player riding a cart rises where his cart is
// now, on his map, under his directory name; a light of someone the
// directory does not hold keeps the message's place and name.
TEST_F(ActivityMessages, AWishLightOfARiderRisesAtHisCart) {
  PlayerManager = std::make_unique<Twb_PlayerManager>();
  PlayerManager->GetPlayer(PlayerManager->Add(2002))->SetName("Lin");
  CartManager = std::make_unique<TDorv_CartManager>();
  TDorv_Cart& cart = *CartManager->GetCart(CartManager->AddCart(101));
  cart.FX = 1350, cart.FY = 820;
  Other().FCartId = 101;
  Other().SetMapId(1201);
  // [kind:2][map:2][id:4][x:4][y:4][text:8][name]: lantern 40497 on map
  // 1000 at (500, 600), "wish", " Jo ".
  const std::string place = " F4 01 00 00 58 02 00 00 77 69 73 68 00 00 00 00 20 4A 6F 20";
  Send(Hex(("01 31 9E E8 03 D2 07 00 00" + place).c_str()));  // 2002
  Send(Hex(("01 31 9E E8 03 BB 0B 00 00" + place).c_str()));  // 3003
  ASSERT_TRUE(AirLightManager);
  const Ttul_AirLight& rider = *AirLightManager->FLights[0];
  EXPECT_EQ(std::make_tuple(rider.FX, rider.FY, rider.FMapId, rider.FName),
            std::make_tuple(1350, 820, uint16_t(1201), std::string("Lin")));
  const Ttul_AirLight& stranger = *AirLightManager->FLights[1];
  EXPECT_EQ(std::make_tuple(stranger.FX, stranger.FY, stranger.FMapId, stranger.FName),
            std::make_tuple(500, 600, uint16_t(1000), std::string("Jo")));
  AirLightManager.reset();
  CartManager.reset();
  PlayerManager.reset();
}

// A body of only the sub-code: 5 notes the empty list, 2, 6 and 180 stop at
// the missing byte, 10, 16, 164, 170 and 171 run in full; the results of 2 and
// 6 count only 1 as success.
TEST_F(ActivityMessages, BodiesOfOnlyTheSubCode) {
  Send(Hex("05"));
  ASSERT_FALSE(QueuedNotices().empty());
  EXPECT_EQ(QueuedNotices().back().Text, GB("目前没有任何武功记录"));
  const size_t notes = QueuedNotices().size();
  OwnRole->FSackNotEmpty = 1;
  for (const char* body : {"02", "06", "B4"}) EXPECT_ANY_THROW(Send(Hex(body))) << body;
  EXPECT_EQ(QueuedNotices().size(), notes);
  EXPECT_EQ(OwnRole->FSackNotEmpty, 1) << "180 without its flag";
  Send(Hex("B4 00"));
  EXPECT_EQ(OwnRole->FSackNotEmpty, 0);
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

// 181 gives a child its owner's shape: the child is drawn in that figure
// until a shape 0 gives it its own body back.
TEST_F(ActivityMessages, AChildTakesItsShapeAndIsDrawnInIt) {
  ChildManager = std::make_unique<TDorv_ChildManager>();
  TDorv_ChildMan& child =
      *ChildManager->GetChild(ChildManager->AddChild(TDorv_ChildMan::ChildIdOf(2002)));
  child.Body = 3;
  child.PlaceAt(300, 300, 0);
  Send(ShapeBody(181, {{2002, 8}}));
  TChildFigureCall call = child.PlanFigure(0, 0);
  EXPECT_EQ(call.Kind, TChildFigureCall::Role);
  EXPECT_EQ(call.Picture, 128);
  Send(ShapeBody(181, {{2002, 0}}));
  call = child.PlanFigure(0, 0);
  EXPECT_EQ(call.Picture, 3);
  ChildManager.reset();
}

// 172 without a pill in use shows an empty box (the pills' texts come
// after their use from the bag, in the item tests); negative points are
// refused.
TEST_F(ActivityMessages, PillPointsWithoutAPillShowAnEmptyBox) {
  Send(Hex("AC F4 01 00 00"));
  MenuHandler->FlushQueues();
  EXPECT_TRUE(MessageForm->FVisible);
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

namespace {

// The texts of the notices queued since Mark.
std::vector<std::string> NotesSince(size_t Mark) {
  std::vector<std::string> out;
  for (size_t i = Mark; i < QueuedNotices().size(); ++i) out.push_back(QueuedNotices()[i].Text);
  return out;
}

// Item 31 goes to bag 3; the licence 40147 to the same bag with five full
// charges.
class EventMessages : public ActivityMessages {
protected:
  void SetUp() override {
    ActivityMessages::SetUp();
    ItemCodeMap[31] = 100;
    ItemTable[100].Kind = 20;
    ItemCodeMap[40147] = 101;
    ItemTable[101].Kind = 20;
    ItemTable[101].FullCharges = 5;
  }
  void TearDown() override {
    ItemTable[100] = ItemTable[101] = TItemRecord{};
    ItemCodeMap[31] = ItemCodeMap[40147] = 0;
    ActivityMessages::TearDown();
  }
  void Send181(const std::string& Body) { FTable.Dispatch(FStage, 181, Body); }
};

}  // namespace

// 30 announces a grilled food once when it comes twice in a row, yet adds
// both pieces; 31 notes a refused placing and ignores other kinds; the quiz
// verdicts by sub-code; 99 names only a planted item in use (the grilled
// food names nothing).
TEST_F(EventMessages, GrillFoodPlacingAndQuizVerdicts) {
  size_t mark = QueuedNotices().size();
  Send(Hex("1E 1F 00 00 00 03"));
  Send(Hex("1E 1F 00 00 00 03"));
  EXPECT_EQ(NotesSince(mark), std::vector<std::string>{GB("香喷喷，热腾腾的") + ItemName(31) +
                                                       GB("，好烫哦！趁热吃吧！")});
  EXPECT_EQ(OwnRole->CountItem(31), 2);
  EXPECT_EQ(uint16_t(CommandForm->FUseItemCode), 31);
  mark = QueuedNotices().size();
  for (const char* body : {"1F 03 00", "1F 01 00", "1F 02 05", "1F 01 01"}) Send(Hex(body));
  EXPECT_EQ(NotesSince(mark), (std::vector<std::string>{GB("造营火数量客满，请稍待..."), GB("放置烤肉架失败")}));
  for (const auto& [body, note] : std::vector<std::pair<const char*, const char*>>{
           {"61 01", "答对了"}, {"61 05", "答错了"}, {"AF 03", "有默契喔"}, {"AF 04", "默契有待加强"},
           {"AF 05", nullptr}, {"B7 02", "答错了"}, {"B9 03", nullptr}, {"63 01", nullptr},
           {"63 00", "比赛未开始"}, {"62 07 00 00 00", "目前组织沙堡总数量：7个"}}) {
    mark = QueuedNotices().size();
    Send(Hex(body));
    EXPECT_EQ(NotesSince(mark), note ? std::vector<std::string>{GB(note)} : std::vector<std::string>{}) << body;
  }
}

// A chest count may not pass 65535: the record that would ends the message,
// and the records after it are not applied.
TEST_F(EventMessages, AChestSumBeyondSixteenBitsEndsTheMessage) {
  // A listing (151) cut by the overflow does not count as loaded.
  Send(Hex("98 1F 00 E8 FD"));  // 65000
  Send(Hex("97 1F 00 E8 03"));
  EXPECT_EQ(OwnRole->FMedicineBoxLoaded, 0);
  EXPECT_EQ(OwnRole->GetChestCount(31), 65000);
  Send(Hex("97 1F 00 00 00"));
  EXPECT_EQ(OwnRole->FMedicineBoxLoaded, 1);
  Send(Hex("9A 1F 00 FF FF"));  // 154 empties the entry
  Send(Hex("97 1F 00 E8 FD"));  // 65000
  Send(Hex("98 1F 00 E8 03 20 00 05 00"));
  EXPECT_EQ(OwnRole->GetChestCount(31), 65000);
  EXPECT_EQ(OwnRole->GetChestCount(32), -1);
  Send(Hex("98 1F 00 17 02 20 00 05 00"));  // exactly 65535
  EXPECT_EQ(OwnRole->GetChestCount(31), 65535);
  EXPECT_EQ(OwnRole->GetChestCount(32), 5);
}

// The practice's result, an attack breaking it off, the activity value, the
// battle's rising gain and the settled random draw; the scattered coins run
// one spectacle at a time.
TEST_F(EventMessages, PracticeValueGainRandomDrawAndCoins) {
  Send(Hex("09 05 00 03 00 78 00 00 00"));
  EXPECT_EQ(QueuedNotices().back().Text, GB("修练「」，等级：3，熟练度：120"));
  EXPECT_ANY_THROW(Send(Hex("09 05 00 03 00 FF FF FF FF")));
  MouseCursor->SetShape(47);
  MouseCursor->SetLocked(true);
  SceneCtrl->FTimedAction = 1;
  Send(Hex("08"));
  EXPECT_EQ(QueuedNotices().back().Text, GB("修练武学秘笈时，被PK走火入魔"));
  EXPECT_EQ(MouseCursor->FLocked, 0);
  EXPECT_EQ(SceneCtrl->FTimedAction, 0);
  Send(Hex("2B 70 11 01 00"));  // 70000
  EXPECT_EQ(OwnRole->FActivityValue, 10000);
  DZ = std::make_unique<TDZ>();
  TickClock = 777;
  Send(Hex("AD 09 00 00 00 2C 01"));
  EXPECT_EQ(DZ->FGainFighterId, 9);
  EXPECT_EQ(DZ->FGainText, "300");
  EXPECT_EQ(DZ->FGainOn, 1);
  EXPECT_EQ(DZ->FGainStart, 777u);
  DZ.reset();
  EventPack = std::make_unique<TMirt_EventPack>();
  EventPack->FWaitRandom = 1;
  Send(Hex("B0 02"));
  EXPECT_EQ(EventPack->FWaitRandom, 1);
  Send(Hex("B0 01"));
  EXPECT_EQ(EventPack->FWaitRandom, 0);
  EventPack.reset();
  Send(Hex("04 01 41 9C F4 01 BC 02"));
  ASSERT_TRUE(LetCashGift);
  EXPECT_EQ(LetCashGift->FCount, 1);
  // A second scattering while the first falls: it starts, and the first
  // one's piece lands where it was going.
  GdItemManager = std::make_unique<Twb_GdItemManager>();
  Send(Hex("04 01 42 9C 2C 01 BC 02 43 9C 2C 01 BC 02"));
  EXPECT_EQ(LetCashGift->FCount, 2);
  EXPECT_GE(GdItemManager->FindItem(40001, 0, 500, 700, 200, 0), 0);
  EXPECT_EQ(GdItemManager->FindItem(40002, 0, 300, 700, 200, 0), -1) << "still falling";
  LetCashGift.reset();
  GdItemManager.reset();
}

// 181/6: a rest's values; the bite and the chill are each noted after the
// rest note, both when both came.
TEST_F(EventMessages, RestResultsNoteBiteAndChill) {
  struct Case {
    uint16_t Poison, Chill;
    int16_t State5, State9;
    std::vector<const char*> Extra;
  };
  for (const Case& c : std::vector<Case>{{20000, 0, 0, 0, {}},
                                         {20003, 0, 3, 0, {"因为被小毒虫咬到以致中毒"}},
                                         {19998, 0, -2, 0, {"因为被小毒虫咬到以致中毒"}},
                                         {20000, 7, 0, 7, {"刚刚睡觉时受到风寒现在昏迷中"}},
                                         {20001, 2, 1, 2, {"因为被小毒虫咬到以致中毒", "刚刚睡觉时受到风寒现在昏迷中"}}}) {
    OwnRole->FStates[5] = OwnRole->FStates[9] = 0;
    const size_t mark = QueuedNotices().size();
    Send181(Hex("06 0A 00 14 00 00 00 1E 00") + std::string{char(c.Poison & 0xFF), char(c.Poison >> 8)} +
            std::string{char(c.Chill & 0xFF), char(c.Chill >> 8)});
    std::vector<std::string> want{GB("休息结束，目前的精：10  气：20  神：30")};
    for (const char* extra : c.Extra) want.push_back(GB(extra));
    EXPECT_EQ(NotesSince(mark), want) << c.Poison << " " << c.Chill;
    EXPECT_EQ(OwnRole->FStates[5], c.State5);
    EXPECT_EQ(OwnRole->FStates[9], c.State9);
    EXPECT_EQ(OwnRole->FQi, 20);
  }
  EXPECT_ANY_THROW(Send181(Hex("06 0A 00 FF FF FF FF 1E 00 20 4E 00 00")));
  // A rest begins under its cursor; a night's rest ends with full values.
  Send181(Hex("05 01"));
  EXPECT_EQ(MouseCursor->FShape, 66);
  EXPECT_EQ(MouseCursor->FLocked, 1);
  EXPECT_EQ(QueuedNotices().back().Text, GB("休息中..."));
  OwnRole->FMaxJing = 50;
  OwnRole->FMaxNeili = 90;
  Send181(Hex("08 01"));
  EXPECT_EQ(OwnRole->FJing, 50);
  EXPECT_EQ(OwnRole->FNeili, 90);
  EXPECT_EQ(OwnRole->FSatiety, 100);
  Send181(Hex("07 02"));
  EXPECT_EQ(QueuedNotices().back().Text, GB("休息失败"));
}

// 181/16 ends only the festival quiz game: a table game of the scene goes
// on, with the verdict kept and no note for a failure.
TEST_F(EventMessages, TheQuizVerdictEndsOnlyTheQuizGame) {
  SceneCtrl->FSceneMode = TSceneMode::MiniGame;
  SceneCtrl->FMiniGameKind = 36;
  MiniGameWon = 5;
  const size_t mark = QueuedNotices().size();
  Send181(Hex("10 00"));
  EXPECT_EQ(MiniGameWon, 0);
  EXPECT_TRUE(NotesSince(mark).empty());
  EXPECT_EQ(SceneCtrl->FSceneMode, TSceneMode::MiniGame);
  EXPECT_EQ(SceneCtrl->FMiniGameKind, 36u);
  Send181(Hex("10 01"));
  EXPECT_EQ(MiniGameWon, 1);
  EXPECT_EQ(QueuedNotices().back().Text, GB("成功"));
}

// 181/24's right answer runs the short show from step 70; a wrong one is
// noted; 18 takes the lanterns away.
TEST_F(EventMessages, TheRiddleAnswerStartsTheShortShow) {
  MapCtrl = std::make_unique<Twb_MapCtrl>();
  Send181(Hex("18 01"));  // no lanterns yet: nothing
  EXPECT_EQ(MapCtrl->FShowOn, 0);
  Send181(Hex("11"));
  ASSERT_TRUE(GuessLightHandler);
  Send181(Hex("18 01"));
  EXPECT_EQ(MapCtrl->FShowOn, 1);
  EXPECT_EQ(MapCtrl->FShowStep, 70);
  Send181(Hex("18 00"));
  EXPECT_EQ(QueuedNotices().back().Text, GB("你猜错了！"));
  Send181(Hex("14 02 05"));
  EXPECT_EQ(GuessLightHandler->Lantern(2)->FOpen, 0);
  EXPECT_EQ(GuessLightHandler->Lantern(5)->FOpen, 0);
  EXPECT_EQ(GuessLightHandler->Lantern(3)->FOpen, 1);
  Send181(Hex("12"));
  EXPECT_FALSE(GuessLightHandler);
  MapCtrl.reset();
}

// 181/29: the name is taken; the new name is asked with no way to cancel,
// and the answer goes out as 94 12 + name.
TEST_F(EventMessages, ATakenNameIsAskedAgainWithoutCancel) {
  ScopedRequestBuilder requests;
  TextInputForm = std::make_unique<Twb_TextInputForm>();
  Send181(Hex("1D"));
  EXPECT_EQ(QueuedNotices().back().Text, GB("此名字已有人使用"));
  EXPECT_EQ(TextInputForm->FPrompt, GB("您的姓名跟其他的玩家重复，必须更名"));
  EXPECT_FALSE(TextInputForm->FCancelButton->FVisible);
  TextInputForm->FEditor->SetText("Newman");
  TextInputForm->OKClick();
  EXPECT_EQ(requests.Queued(), std::vector<std::string>{Hex("94 12") + "Newman"});
  TextInputForm.reset();
}

// 116: the licence with its full charges; any result frees the hunter's
// handler, an unknown one without a note.
TEST_F(EventMessages, TheHunterLicenceAndItsHandler) {
  VW_PrizeHunterHandle = std::make_unique<TVW_PrizeHunterHandle>();
  const size_t mark = QueuedNotices().size();
  FTable.Dispatch(FStage, 116, Hex("04"));
  EXPECT_TRUE(NotesSince(mark).empty());
  EXPECT_FALSE(VW_PrizeHunterHandle);
  VW_PrizeHunterHandle = std::make_unique<TVW_PrizeHunterHandle>();
  EXPECT_ANY_THROW(FTable.Dispatch(FStage, 116, ""));
  EXPECT_TRUE(VW_PrizeHunterHandle);  // an empty body frees nothing
  FTable.Dispatch(FStage, 116, Hex("01"));
  EXPECT_EQ(QueuedNotices().back().Text, GB("您已成功领取赏金猎人执照"));
  EXPECT_EQ(OwnRole->CountItem(40147), 1);
  int charges = -1;
  for (int b = 1; b <= Twb_Role::BagCount; ++b)
    for (int i = 0; i < Twb_Role::BagPlaces; ++i)
      if (uint16_t(OwnRole->GetBag(b)[i].ItemId) == 40147) charges = OwnRole->GetBag(b)[i].Charges;
  EXPECT_EQ(charges, 5);
}

// 177: one burst at a map point, none off the map; the written fireworks'
// bursts grow with the text; with all ten slots taken nothing starts; the
// shows' styles.
TEST_F(EventMessages, MapSpectacles) {
  MapCtrl = std::make_unique<Twb_MapCtrl>();
  ParticleSystem = std::make_unique<TParticleSystem>();
  MapCtrl->SetMapSize(2000, 1500);
  MapCtrl->FViewLeft = 100;
  MapCtrl->FViewTop = 50;
  // Points off the map, near 2^31 among them, start nothing.
  for (const char* point : {"F0 FF FF 7F 2C 01 00 00", "F4 01 00 00 FF FF FF 7F", "D0 07 00 00 2C 01 00 00",
                            "F4 01 00 00 DC 05 00 00"}) {
    EXPECT_THROW(FTable.Dispatch(FStage, 177, Hex("01") + Hex(point) + Hex("02 03")), ERangeError) << point;
    EXPECT_THROW(FTable.Dispatch(FStage, 177, Hex("02") + Hex(point) + Hex("02 03") + "AB"), ERangeError) << point;
  }
  EXPECT_EQ(MapCtrl->FShowOn, 0);
  EXPECT_EQ(MapCtrl->FFireSlots[0].Kind, 0);
  EXPECT_FALSE(CharFireworks.FLaunchers[1]);
  FTable.Dispatch(FStage, 177, Hex("01 CF 07 00 00 DB 05 00 00 02 03"));  // the last point of the map
  ASSERT_FALSE(MapCtrl->FFireSlots[0].Fires.empty());
  EXPECT_GE(MapCtrl->FFireSlots[0].Fires.front()->FX0, 1999);  // the shell starts up to a pixel right of it
  EXPECT_LE(MapCtrl->FFireSlots[0].Fires.front()->FX0, 2000);
  MapCtrl->FFireSlots[0] = {};
  FTable.Dispatch(FStage, 177, Hex("01 F4 01 00 00 2C 01 00 00 02 03"));
  EXPECT_EQ(MapCtrl->FShowStep, 1000);
  EXPECT_EQ(MapCtrl->FShowOn, 1);
  EXPECT_EQ(MapCtrl->FFireSlots[0].Kind, 2);
  EXPECT_ANY_THROW(FTable.Dispatch(FStage, 177, Hex("02 FF FF FF FF 2C 01 00 00 02 03")));
  for (const auto& [length, sparks] : std::vector<std::pair<size_t, int32_t>>{{40, 16}, {100, 32}, {8, 8}}) {
    ParticleSystem->Clear();
    FTable.Dispatch(FStage, 177, Hex("03") + std::string(length, 'A'));
    EXPECT_EQ(ParticleSystem->FCount, sparks) << length;
  }
  for (int slot = 1; slot <= TDorv_CharFireSlots::Slots; ++slot)
    if (!CharFireworks.FLaunchers[slot]) StartCharFirework(1, 0, 0, 1, "AB");
  ParticleSystem->Clear();
  FTable.Dispatch(FStage, 177, Hex("02 F4 01 00 00 2C 01 00 00 02 03") + "AB");
  EXPECT_EQ(ParticleSystem->FCount, 0);
  FTable.Dispatch(FStage, 177, Hex("05 00 00 00 00 00 00 00 00 01 03"));
  EXPECT_EQ(MapCtrl->FShowStep, 0);
  EXPECT_EQ(MapCtrl->FShowStyle, 3);
  FTable.Dispatch(FStage, 177, Hex("09"));
  EXPECT_EQ(MapCtrl->FShowStyle, 0);
  for (auto& slot : CharFireworks.FLaunchers) slot.reset();
  CharFireworks.FActive = 0;
  ParticleSystem.reset();
  MapCtrl.reset();
}

// 125: a value above 65535 only ends the wait; a value (or an empty body)
// with no effect numbers lets the pending events go on and, when none waits
// again, the available switch goes out twice; a negative value or one cut
// short ends the wait as a refusal does, without trying further events.
TEST_F(EventMessages, TheEventPackReply) {
  ScopedRequestBuilder requests;
  EventPack = std::make_unique<TMirt_EventPack>();
  EventPack->FWaitCheck = EventPack->FInputHold = 1;
  FTable.Dispatch(FStage, 125, Hex("70 11 01 00"));
  EXPECT_EQ(EventPack->FWaitCheck, 0);
  EXPECT_EQ(EventPack->FInputHold, 1);
  EXPECT_TRUE(requests.Queued().empty());
  FTable.Dispatch(FStage, 125, Hex("05 00 00 00"));
  EXPECT_EQ(EventPack->FWaitCheck, 0);
  EXPECT_EQ(EventPack->FInputHold, 0);
  EXPECT_EQ(requests.Queued(), (std::vector<std::string>{Hex("24 05 01"), Hex("24 05 01")}));

  for (const char* notAValue : {"FF FF FF FF", "05 00"}) {
    EventPack->FWaitCheck = EventPack->FInputHold = 1;
    const size_t sent = requests.Queued().size();
    FTable.Dispatch(FStage, 125, Hex(notAValue));
    EXPECT_EQ(EventPack->FWaitCheck, 0) << notAValue;
    EXPECT_EQ(EventPack->FInputHold, 0) << notAValue;
    ASSERT_EQ(requests.Queued().size(), sent + 1) << notAValue;
    EXPECT_EQ(requests.Queued().back(), Hex("24 05 01"));
  }
  // An empty body is the value 0 without effect numbers.
  EventPack->FWaitCheck = EventPack->FInputHold = 1;
  FTable.Dispatch(FStage, 125, "");
  EXPECT_EQ(EventPack->FWaitCheck, 0);
  EXPECT_EQ(EventPack->FInputHold, 1) << "only a value clears the second flag";
  EXPECT_EQ(requests.Queued().size(), 6u);
  EXPECT_EQ(requests.Queued().back(), Hex("24 05 01"));
  EventPack.reset();
}

namespace {

class CollectedChoice : public EffectFixture {};

// The map event collects its answers (types 32 and 34); the server's
// 184/10 opens them, and the answer the player clicks fires its event.
TEST_F(CollectedChoice, TheAnswerClickedInTheServersChoiceFiresItsEvent) {
  ReceiveTable table;
  RegisterAllHandlers(table);
  SetText(30, "选哪个?");
  SetText(31, "这个");
  SetText(32, "那个");
  SetText(60, "选了那个");
  TMirt_Effect collect = Row(32);
  collect.NumB = 30;
  collect.Numbers2 = {40, 41};
  AddRow(1, collect);
  for (const auto& [event, text, next] : {std::tuple{40, 31, 50}, std::tuple{41, 32, 51}}) {
    TMirt_Effect answer = Row(34);
    answer.NumB = text;
    answer.NumA = next;
    AddRow(event, answer);
  }
  TMirt_Effect notice = Row(14);
  notice.NumB = 60;
  AddRow(51, notice);
  Fire(1, Npc(300, 39000, "掌柜"));
  Tick();
  // Each effect of the chain waits for the server's choice window; the
  // answers gather one by one behind the collecting effect.
  for (int shown = 0; shown < 3; ++shown) {
    table.Dispatch(*StageCtrl, 184, std::string("\x0A", 1));
    ASSERT_TRUE(TalkForm->FVisible);
    if (TalkForm->AnswerCount == 2) break;
    TalkForm->Close();
    Tick();
  }
  ASSERT_EQ(TalkForm->AnswerCount, 2);
  EXPECT_EQ(TalkForm->Answers[1], GB("那个"));
  TalkForm->MouseDown(0, TalkForm->AnswerRects[1].Left, TalkForm->AnswerRects[1].Top);
  EXPECT_FALSE(TalkForm->FVisible);
  for (int i = 0; i < 4; ++i) Tick();
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("选了那个")});
}

}  // namespace
