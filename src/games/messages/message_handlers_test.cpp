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
#include "testkit/chat_window.h"
#include "testkit/request_builder_fixture.h"
#include "testkit/wire_frames.h"
#include "ui/wb_cursor.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_type.h"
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
