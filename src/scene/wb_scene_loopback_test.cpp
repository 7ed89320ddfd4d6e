// The scene controller end to end: the headless stage on the test clock
// against the local test gateway over a loopback socket. The world entry
// sets the clock and the scene; a game master's jump that the server leaves
// unanswered is sent again after 20 s with its log line; the server's map
// change ends it, and an arrival that never comes is the client's own after
// 20 s, the world standing still meanwhile; a jump to another group of maps
// goes again through the relayed request. In the town (the sample scene
// 1201) an entry on the house's walls is moved to the free spot once, a
// change to 1299 loads its record and a move within 1201 rereads nothing;
// frames show the own man in front of the house, hidden behind it and over
// the ground layer, written as pictures to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "scene/Mirt_EventClass.h"
#include "engine/groleuse.h"
#include "engine/mmxutil.h"
#include "engine/wb_file.h"
#include "engine/wb_graph.h"
#include "engine/wb_jil.h"
#include "scene/talk_form.h"
#include "frame/wb_commandform.h"
#include "net/wb_commute.h"
#include "platform/client_socket.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/surface.h"
#include "platform/tick_clock.h"
#include "scene/Scene_Ground_Unit.h"
#include "scene/TVW_Scene.h"
#include "scene/wb_mapctrl.h"
#include "scene/wb_scene.h"
#include "shell/wb_game.h"
#include "shell/wb_stage.h"
#include "testkit/event_archive_writer.h"
#include "testkit/chat_window.h"
#include "testkit/gateway_process.h"
#include "testkit/main_role.h"
#include "testkit/picture_fill.h"
#include "testkit/world_loopback.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_type.h"
#include "world/wb_man.h"
#include "world/wb_npc.h"
#include "testkit/test_paths.h"

namespace {

class SceneLoopback : public WorldLoopback {
protected:
  std::string GeneralLogText() const {
    std::string text;
    for (const auto& entry : std::filesystem::directory_iterator(Logs.Native() + "/log"))
      if (entry.path().filename().string().rfind("Log_", 0) == 0) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        text += s.str();
      }
    return text;
  }
};

// After the world entry, the requests of the map scripts (the own man stops
// before each change request and reports where he stands when he moved): an exit within the
// map group answered by the move, an exit on the spot, an effect report, the
// confirmation of the family item after the notice of code 139, an exit
// beyond the group.
const std::string ScriptScenario = WorldEntryOn1201() + R"(
  {"expect": {"code": 36, "body": "05 02"}},
  {"expect": {"code": 7}, "optional": true},
  {"expect": {"code": 93, "body": "13 05 46 00 5a 00 02"}},
  {"send": [{"code": 8, "fields": [["u16", 1299], ["u16", 70], ["u16", 90], ["u8", 2]]}, {"code": 49, "body": ""}]},
  {"expect": {"code": 36, "body": "05 01"}},
  {"expect": {"code": 114, "body": ""}, "optional": true},
  {"expect": {"code": 18, "body": "03"}},
  {"expect": {"code": 7, "body": "01 6e 00 6e 00 04"}},
  {"expect": {"code": 111}},
  {"send": [{"code": 139, "fields": [["i32", 500]]}]},
  {"expect": {"code": 163, "body": "0f 01 05"}},
  {"expect": {"code": 87}},
  {"expect": {"code": 36, "body": "05 02"}},
  {"expect": {"code": 7}, "optional": true},
  {"expect": {"code": 8, "body": "15 05 46 00 5a 00 02"}},
  {"expect_close": {}}
]})";

// After the world entry, the requests of the jumps, their repeats, the own arrival.
const std::string JumpScenario = WorldEntryOn1201() + R"(
  {"expect": {"code": 155, "body": "39 13 05 64 00 78 00"}},
  {"expect": {"code": 36, "body": "05 02"}},
  {"expect": {"code": 7}, "optional": true},
  {"expect": {"code": 93, "body": "13 05 64 00 78 00 04"}},
  {"send": [{"code": 8, "fields": [["u16", 1299], ["u16", 100], ["u16", 120], ["u8", 4]]}]},
  {"expect": {"code": 36, "body": "05 01"}},
  {"expect": {"code": 114, "body": ""}},
  {"expect": {"code": 155, "body": "39 15 05 0a 00 0a 00"}},
  {"expect": {"code": 36, "body": "05 02"}},
  {"expect": {"code": 7}, "optional": true},
  {"expect": {"code": 8, "body": "15 05 0a 00 0a 00 04"}},
  {"expect_close": {}}
]})";

TEST_F(SceneLoopback, JumpsRepeatedAfterSilenceAndTheOwnArrival) {
  GatewayProcess gateway(JumpScenario);
  ASSERT_TRUE(EnteredWorld(gateway, 1201));
  EXPECT_EQ(SceneCtrl->FSceneMode, TSceneMode::Town);
  EXPECT_EQ(SceneCtrl->FDay, 1);
  EXPECT_EQ(SceneCtrl->FDoubleHour, 0);
  EXPECT_EQ(SceneCtrl->FKe, 5);

  // The game master's jump; the gateway stays silent.
  SceneCtrl->OnJumpInput(true, "1299-100-120");
  ASSERT_TRUE(RunUntil(Flushed));
  const uint32_t sent = SceneCtrl->FPendingTime;
  TickClock = sent + 20000;
  Stage->Tick();
  EXPECT_EQ(SceneCtrl->FPendingTime, sent) << "not before 20,000 ms";
  Later(1);
  EXPECT_NE(GeneralLogText().find("Twb_SceneCtrl.RechangeScene(ChangeScene)! map=1299, account=hero02"),
            std::string::npos)
      << GeneralLogText();
  // The server's map change ends it; its arrival never comes.
  ASSERT_TRUE(RunUntil([] { return SceneCtrl->FMapNo == 1299 && Flushed(); })) << gateway.Output();
  EXPECT_EQ(SceneCtrl->FSceneChangePending, 0);
  EXPECT_EQ(SceneCtrl->FAwaitArrival, 1);
  const int32_t manTicks = wb_Mans->FTicks;
  Twb_NPC& npc = *NPCManager->GetNpc(NPCManager->AddNpc(1, 1, ""));
  npc.FVisible = 1;  // a standing NPC steps its frame when ticked
  const uint8_t ke = SceneCtrl->FKe;
  const uint32_t entered = SceneCtrl->FEnterTime;
  for (int i = 0; i < 10; ++i) Later(2000);
  EXPECT_EQ(wb_Mans->FTicks, manTicks);
  EXPECT_EQ(npc.FFrame, 0);
  EXPECT_EQ(SceneCtrl->FKe, ke);
  EXPECT_EQ(SceneCtrl->FAwaitArrival, 1);
  TickClock = entered + 20001;
  Stage->Tick();
  EXPECT_EQ(SceneCtrl->FAwaitArrival, 0);
  EXPECT_EQ(wb_Mans->FTicks, manTicks + 1);

  // A jump to another group is repeated through the relayed request.
  ASSERT_TRUE(RunUntil(Flushed));
  SceneCtrl->OnJumpInput(true, "1301-10-10");
  ASSERT_TRUE(RunUntil(Flushed));
  Later(20001);
  ASSERT_TRUE(RunUntil(Flushed));
  EXPECT_NE(GeneralLogText().find("Twb_SceneCtrl.RechangeScene(Sd_ChangeScene)! map=1301, account=hero02"),
            std::string::npos);
  EXPECT_EQ(ClosedByTheClient(gateway), 0) << gateway.Output();
}

TMirt_Effect ScriptRow(uint8_t Type) {
  TMirt_Effect row;
  row.FType = Type;
  return row;
}

TMirt_Effect ExitRow(int32_t Map, int32_t X, int32_t Y, uint8_t Direction) {
  TMirt_Effect row = ScriptRow(3);
  row.S1 = Map;
  row.S2 = X;
  row.S3 = Y;
  row.S4 = Direction;
  return row;
}

// The map's script as the event pack holds it: event 1 talks and asks, its
// answer (event 2) leaves for 1299 with a notice behind the exit; event 3
// leaves on the spot, event 4 reports, event 5 leaves the map group.
void InstallScript(TMirt_EventPack& Pack) {
  auto add = [&Pack](int32_t Event, TMirt_Effect Row) {
    AddEventEffect(Pack, Event, Row);
  };
  for (int32_t id : {5, 7, 10, 11, 12}) AddEventText(Pack, id, "text " + std::to_string(id));
  TMirt_Effect talk = ScriptRow(1);
  talk.Numbers1 = {5, -1, 7};
  add(1, talk);
  TMirt_Effect choice = ScriptRow(9);
  choice.NumB = 10;
  choice.Pairs = {{11, 2}};
  add(1, choice);
  add(2, ExitRow(1299, 3, 4, 2));
  TMirt_Effect notice = ScriptRow(14);
  notice.NumB = 12;
  add(2, notice);
  add(3, ExitRow(1299, 5, 5, 4));
  add(4, ScriptRow(22));
  add(5, ExitRow(1301, 3, 4, 2));
}

TEST_F(SceneLoopback, MapScriptsTalkAskLeaveAndReport) {
  GatewayProcess gateway(ScriptScenario);
  ASSERT_TRUE(EnteredWorld(gateway, 1201));
  EventPack = std::make_unique<TMirt_EventPack>();
  InstallScript(*EventPack);
  NPCManager->AddNpc(500, 0, "Guide");
  const TEffectSource guide{TEffectSource::Npc, 500};

  // A click on the guide: three pages that hold the queue until closed.
  ASSERT_TRUE(EventPack->TriggerEvent(1, guide));
  ASSERT_TRUE(RunUntil([] { return TalkForm && TalkForm->FVisible; }));
  EXPECT_EQ(std::vector<std::string>(TalkForm->Pages.begin(), TalkForm->Pages.begin() + TalkForm->PageCount),
            (std::vector<std::string>{"text 5", "", "text 7"}));
  EXPECT_EQ(TalkForm->SpeakerName, "Guide");
  for (int i = 0; i < 5; ++i) Stage->Tick();
  EXPECT_EQ(SceneCtrl->FEffectCount, 2);
  TalkForm->Close();
  // The question; its answer chains to the exit.
  ASSERT_TRUE(RunUntil([] { return TalkForm->FVisible; }));
  EXPECT_EQ(TalkForm->FirstPage(), "text 10");
  TalkForm->MouseDown(0, TalkForm->AnswerRects[0].Left, TalkForm->AnswerRects[0].Top);
  ASSERT_TRUE(RunUntil([] { return SceneCtrl->FSceneChangePending && Flushed(); }));
  EXPECT_NE(GeneralLogText().find("Twb_SceneCtrl.RunEffect(ChangeScene)! map=1299, account=hero02"),
            std::string::npos)
      << GeneralLogText();
  EXPECT_EQ(SceneCtrl->FEffectCount, 1) << "the notice waits behind the change";
  // The server's move empties the queue.
  ASSERT_TRUE(RunUntil([] { return Arrived(1299); })) << gateway.Output();
  EXPECT_EQ(SceneCtrl->FEffectCount, 0);
  for (int i = 0; i < 5; ++i) Stage->Tick();
  for (const auto& notice : QueuedNotices()) EXPECT_NE(notice.Text, "text 12");

  // The new map's tables (the sample holds none for 1299): the same script.
  InstallScript(*EventPack);
  // On the spot, then the report.
  ASSERT_TRUE(EventPack->TriggerEvent(3, guide));
  ASSERT_TRUE(EventPack->TriggerEvent(4, guide));
  ASSERT_TRUE(RunUntil([] { return SceneCtrl->FEffectCount == 0 && Flushed(); }));
  // The notice of code 139, answered OK with the family item pending.
  ASSERT_TRUE(RunUntil([] { return OKCancelForm && OKCancelForm->FVisible; })) << gateway.Output();
  CommandForm->FTalkTargetId = 58204;
  CommandForm->FUseItemSlot = 5;
  OKCancelForm->OKClick();
  ASSERT_TRUE(RunUntil(Flushed));
  EXPECT_EQ(CommandForm->FTalkTargetId, 0);
  // Beyond the map group the server relays the change.
  EventPack->TriggerEvent(5, guide);
  ASSERT_TRUE(RunUntil([] { return SceneCtrl->FSceneChangePending && Flushed(); }));
  EXPECT_EQ(ClosedByTheClient(gateway), 0) << gateway.Output();
  EventPack.reset();
  TalkForm.reset();
}

// The town: the world entry on 1201 on the walls of its house is moved to
// the free spot above them once; a change to 1299 and back, then a move
// within 1201; the walks around the house last until the client closes.
const std::string TownScenario = WorldEntrySentOnMap(1201, 700, 450) + R"(
  {"expect": {"code": 18, "body": "03"}},
  {"expect": {"code": 7, "body": "01 a8 02 86 01 04"}},
  {"expect": {"code": 36, "body": "05 01"}},
  {"expect": {"code": 114, "body": ""}},
  {"send": [{"code": 8, "fields": [["u16", 1299], ["u16", 70], ["u16", 90], ["u8", 2]]}, {"code": 49, "body": ""}]},
  {"expect": {"code": 36, "body": "05 01"}},
  {"expect": {"code": 114, "body": ""}},
  {"send": [{"code": 8, "fields": [["u16", 1201], ["u16", 100], ["u16", 100], ["u8", 4]]}, {"code": 49, "body": ""}]},
  {"expect": {"code": 36, "body": "05 01"}},
  {"expect": {"code": 114, "body": ""}},
  {"send": [{"code": 8, "fields": [["u16", 1201], ["u16", 720], ["u16", 540], ["u8", 4]]}, {"code": 49, "body": ""}]},
  {"expect": {"code": 36, "body": "05 01"}},
  {"expect": {"code": 114, "body": ""}},
  {"listen": {}, "ms": 600000}
]})";


class TownLoopback : public SceneLoopback {
protected:
  void SetUp() override {
    SceneLoopback::SetUp();
    for (const char* name : {"dat/WSG.dat", "pic/SceneBG.mrg", "pic/Scene2.mrg"}) {
      std::string target = name;
      std::replace(target.begin(), target.end(), '/', '\\');
      ASSERT_TRUE(Files::CopyFile(Files::FromNativePath(TestSampleData() + name), DataFolder + target))
          << name;
    }
    LinkSampleFigures(DataFolder);  // the own man drawn as his figure
    MakeMainRole();
    BackBuffer = std::make_unique<Twb_PlainPic>();
    BackBuffer->SetSize(800, 600);
  }
  void TearDown() override {
    MainRole.reset();
    SceneLoopback::TearDown();
    BackBuffer.reset();
  }
  // The scene's part of a frame: ground, ground layer, the depth-sorted
  // objects with the men, the overlay layers.
  void Frame() {
    MenuHandler->BeginFrame();
    FillRows800(BackBuffer->Bits, 0, 600);
    SceneCtrl->Draw();
  }
  TColor565 OnScreen(int32_t X, int32_t Y) const {
    return BackBuffer->ScanLine(Y - MapCtrl->FViewTop)[X - MapCtrl->FViewLeft];
  }
  void Write(const std::string& Name) const {
    Surface out(800, 600);
    CopyPicture(*BackBuffer, out);
    WriteSurfacePng(out, false, TestBuildDir() + Name);
  }
  // The pixels the own man standing at the map point (X, Y) changes in the
  // box over his body (19 x 40, from 50 to 10 above his foot point): the
  // frame drawn with him against the frame drawn with him hidden. The frame
  // with him is drawn last.
  int32_t OwnManPixels(int32_t X, int32_t Y) {
    Twb_Man& own = *wb_Mans->MyRole;
    std::vector<TColor565> shown, hidden;
    for (std::vector<TColor565>* box : {&hidden, &shown}) {
      own.FHidden = box == &hidden;
      Frame();
      for (int32_t y = Y - 50; y < Y - 10; ++y)
        for (int32_t x = X - 9; x <= X + 9; ++x) box->push_back(OnScreen(x, y));
    }
    int32_t changed = 0;
    for (size_t i = 0; i < shown.size(); ++i) changed += shown[i] != hidden[i];
    return changed;
  }
  // The own man walks to (X, Y), the stage ticking 20 ms at a time.
  bool WalkTo(int32_t X, int32_t Y) {
    wb_Mans->PlanWalkGround(X, Y);
    const Twb_Man& own = *wb_Mans->MyRole;
    for (int i = 0; i < 5000 && (own.FPosX != X || own.FPosY != Y); ++i) {
      PollClientSockets();
      Later(20);
    }
    return own.FPosX == X && own.FPosY == Y;
  }
};

TEST_F(TownLoopback, EntryOnTheHouseWallsThenTheManBehindAndInFrontOfTheHouse) {
  GatewayProcess gateway(TownScenario);
  ASSERT_TRUE(EnteredWorld(gateway, 1201));
  EXPECT_EQ(SceneHandle->FSceneName, "1201");
  ASSERT_TRUE(RunUntil([] { return Arrived(1299); })) << gateway.Output();
  EXPECT_EQ(SceneHandle->FSceneName, "1299");
  EXPECT_EQ(SceneHandle->FSceneWidth, 960);
  ASSERT_TRUE(RunUntil([] { return Arrived(1201); })) << gateway.Output();
  EXPECT_EQ(SceneHandle->FSceneName, "1201");
  Frame();
  const TIJL_JpgToBmp& ground = *SceneHandle->FGround->FDecoder;
  const size_t kept = ground.KeptBytes();
  EXPECT_GT(kept, 0u);
  // The move within 1201 reads neither the record nor the ground again: the
  // decoder keeps the picture the frame used.
  // The map change makes the own man anew: he is looked up each time.
  ASSERT_TRUE(RunUntil([] {
    const Twb_Man* own = wb_Mans->MyRole;
    return own && own->FPosX == 720 && own->FPosY == 540 && Arrived(1201);
  })) << gateway.Output();
  EXPECT_EQ(ground.KeptBytes(), kept);

  // In front of the house, his figure over its lower wall.
  EXPECT_GT(OwnManPixels(720, 540), 150);
  Write("scene_town_front.png");
  // Round the house to its back, under the roof: the house hides him.
  ASSERT_TRUE(WalkTo(880, 540));
  ASSERT_TRUE(WalkTo(880, 400));
  ASSERT_TRUE(WalkTo(720, 400));
  EXPECT_EQ(OwnManPixels(720, 400), 0);
  EXPECT_EQ(OnScreen(720, 400 - 30), OnScreen(700, 400 - 30)) << "the roof, not the man";
  Write("scene_town_behind.png");
  // On the flower bed of the ground layer (120 x 60 at (200, 900), its
  // grey border over the ground): the man stands over it.
  ASSERT_TRUE(WalkTo(260, 950));
  EXPECT_GT(OwnManPixels(260, 950), 150);
  const TColor565 border = ((130 >> 3) << 11) | ((120 >> 2) << 5) | (110 >> 3);
  EXPECT_EQ(OnScreen(201, 930), border);
  Write("scene_town_ground_layer.png");
  EXPECT_EQ(ClosedByTheClient(gateway), 0) << gateway.Output();
}

}  // namespace
