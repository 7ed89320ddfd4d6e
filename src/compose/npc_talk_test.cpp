// The answers of the numbered NPC dialogue that start battles: the
// headquarters guard (kind 2) and the scripted battle of map 6111 (kind 3);
// and the travelling merchant's shop (kind 5).
#include "social/org/npc_talk.h"

#include "contests/WCGForm.h"
#include "platform/tick_clock.h"
#include "social/org/siege_windows.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "battle/DZ_Unit.h"
#include "engine/groleuse.h"
#include "engine/wb_file.h"
#include "frame/wb_commandform.h"
#include "net/wb_commute.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "social/org/headquarters_news.h"
#include "shell/receive_handlers.h"
#include "shell/receive_table.h"
#include "shell/wb_stage.h"
#include "platform/files.h"
#include "shell/tables/npc_table.h"
#include "testkit/battle_files.h"
#include "testkit/chat_window.h"
#include "testkit/main_role.h"
#include "testkit/menu_pictures.h"
#include "testkit/own_man.h"
#include "testkit/own_role_fixture.h"
#include "testkit/picture_cache_fixtures.h"
#include "testkit/request_builder_fixture.h"
#include "testkit/test_paths.h"
#include "testkit/toolkit_harness.h"
#include "trade/shop.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_controls.h"
#include "ui/wb_menu_type.h"
#include "world/wb_man.h"
#include "world/wb_org.h"
#include "world/wb_party.h"
#include "world/wb_player.h"

namespace {

constexpr int32_t OwnManId = 1001;

struct NpcTalkAnswers : OwnRoleFixture {
  void SetUp() override {
    OwnRoleFixture::SetUp();
    MenuHandler = std::make_unique<Twb_MenuHandler>();
    // The stage controller makes a connection of its own: the request
    // builder is put on it.
    StageCtrl = std::make_unique<Twb_StageCtrl>();
    MsgSender = std::make_unique<Twb_MsgSender>(*Commute);
    SceneCtrl = std::make_unique<Twb_SceneCtrl>();
    OrgManager = std::make_unique<Twb_OrgManager>();
    PutOwnMan(1);
    Team = &PutTeam(OwnManId);
  }
  void TearDown() override {
    Dorv_NpcTalk.reset();
    GroupManager.reset();
    OrgManager.reset();
    SceneCtrl.reset();
    StageCtrl.reset();
    MenuHandler.reset();
    OwnRoleFixture::TearDown();
  }
  // Opens a dialogue of the kind and presses answer line Answer (1-based;
  // 0 presses beside the lines).
  void Answer(uint8_t Kind, int32_t Answer) {
    Dorv_NpcTalk = std::make_unique<TDorv_NpcTalk>(Kind);
    MenuHandler->AddForm(Dorv_NpcTalk.get());
    Dorv_NpcTalk->Open();
    Dorv_NpcTalk->FLeft = 100;
    Dorv_NpcTalk->FTop = 50;
    const int32_t y = Answer == 0 ? 10 : 230 + 18 * (Answer - 1) + 8;
    Dorv_NpcTalk->MouseDown(0, 100 + 300, 50 + y);
    MenuHandler->FlushQueues();
  }
  Twb_Group* Team = nullptr;
  // The start request's mode byte, -1 when none was sent.
  int StartMode() {
    int mode = -1;
    for (const std::string& r : Sent())
      if (!r.empty() && r[0] == '0' && r.size() > 10) mode = uint8_t(r[10]);
    ClearSent();
    return mode;
  }
};

}  // namespace

TEST_F(NpcTalkAnswers, GuardAndScriptedBattleAnswers) {
  struct Case {
    const char* Name;
    uint8_t Kind;
    int32_t Answer;
    uint8_t Hq;
    bool OwnHolds, InTeam;
    int32_t OwnId;
    int32_t Map;       // the selected map after the answer
    int Mode;          // the start request's mode, -1 none
    const char* Note;  // the notice shown, "" none
    bool Closed;
  } cases[] = {
      {"attack", 2, 1, 3, false, false, 7, 9608, 5, "", true},
      {"attack on the own headquarters", 2, 1, 3, true, false, 7, 0, -1, "守方不能加入攻方", true},
      {"attack in a team", 2, 1, 3, false, true, 7, 0, -1, "组队不能进入", true},
      {"defence", 2, 2, 8, true, false, 7, 9613, 5, "", true},
      {"defence in a team", 2, 2, 8, false, true, 7, 0, -1, "组队不能进入", true},
      {"watching in a team", 2, 3, 1, false, true, 7, 9606, 6, "", true},
      {"a reserved id may not join", 2, 2, 1, false, false, 100, 0, -1, "", true},
      {"a reserved id may watch", 2, 3, 1, false, false, 100, 9606, 6, "", true},
      {"no headquarters: no battle", 2, 3, 0, false, false, 7, 0, -1, "", true},
      {"cancel", 2, 4, 1, false, false, 7, 0, -1, "", true},
      {"beside the answers", 2, 0, 1, false, false, 7, 0, -1, "", false},
      {"scripted join", 3, 1, 0, false, false, 7, 0, 8, "", true},
      {"scripted join in a team", 3, 1, 0, false, true, 7, 0, -1, "组队不能进入", true},
      {"scripted watch in a team", 3, 2, 0, false, true, 7, 0, 6, "", true},
      {"scripted cancel", 3, 3, 0, false, false, 7, 0, -1, "", true},
  };
  PlayerManager = std::make_unique<Twb_PlayerManager>();
  PlayerRecord(7).FOrgId = 40;
  for (const Case& c : cases) {
    MenuHandler->FSelectedMap = 0;
    OrgManager->FBidHq = c.Hq;
    OrgManager->FHqOrgIds[2] = OrgManager->FHqOrgIds[7] = c.OwnHolds ? 40 : 41;
    R().SetId(c.OwnId);
    wb_Mans->MyRole->FGroup = c.InTeam ? Team : nullptr;
    QueuedNotices().clear();
    Answer(c.Kind, c.Answer);
    EXPECT_EQ(MenuHandler->FSelectedMap, c.Map) << c.Name;
    EXPECT_EQ(StartMode(), c.Mode) << c.Name;
    EXPECT_EQ(LastNotice(), *c.Note ? GB(c.Note) : std::string()) << c.Name;
    EXPECT_EQ(Dorv_NpcTalk == nullptr, c.Closed) << c.Name;
    EXPECT_EQ(MenuHandler->FForms.Count(), c.Closed ? 0 : 1) << c.Name;
    if (Dorv_NpcTalk) MenuHandler->RemoveForm(Dorv_NpcTalk.get());
    Dorv_NpcTalk.reset();
  }
  wb_Mans->MyRole->FGroup = nullptr;
}

TEST_F(NpcTalkAnswers, TheGuardsMessageOpensItsDialogue) {
  ReceiveTable table;
  RegisterAllHandlers(table);
  OrgManager->FBidHq = 2;
  table.Dispatch(*StageCtrl, 181, std::string(1, char(10)));
  ASSERT_TRUE(Dorv_NpcTalk);
  EXPECT_EQ(Dorv_NpcTalk->FKind, 2);
  EXPECT_EQ(Dorv_NpcTalk->FQuestion, HeadquartersName(2) + GB("总坛攻防战时间已到，欲加入何方？"));
  EXPECT_EQ(Dorv_NpcTalk->FLines.size(), 4u);
  EXPECT_EQ(MenuHandler->FModalForm, Dorv_NpcTalk.get());
  // A second call while the dialogue is open leaves it alone.
  const TDorv_NpcTalk* open = Dorv_NpcTalk.get();
  table.Dispatch(*StageCtrl, 181, std::string(1, char(10)));
  EXPECT_EQ(Dorv_NpcTalk.get(), open);
  MenuHandler->RemoveForm(Dorv_NpcTalk.get());
  Dorv_NpcTalk.reset();
  // Without a headquarters the guard asks nothing and nothing goes modal.
  OrgManager->FBidHq = 0;
  table.Dispatch(*StageCtrl, 181, std::string(1, char(10)));
  ASSERT_TRUE(Dorv_NpcTalk);
  EXPECT_TRUE(Dorv_NpcTalk->FQuestion.empty());
  EXPECT_NE(MenuHandler->FModalForm, Dorv_NpcTalk.get());
  MenuHandler->RemoveForm(Dorv_NpcTalk.get());
}

namespace {

// Presses answer line Answer (1-based; 0 beside the lines) of the open
// dialogue.
void PressLine(int32_t Answer) {
  const int32_t y = Answer == 0 ? 10 : 230 + 18 * (Answer - 1) + 8;
  Dorv_NpcTalk->MouseDown(0, Dorv_NpcTalk->FLeft + 300, Dorv_NpcTalk->FTop + y);
  MenuHandler->FlushQueues();
}

}  // namespace

TEST_F(NpcTalkAnswers, TheKeepersQuestionActsOnTheChoiceOneUp) {
  PlayerManager = std::make_unique<Twb_PlayerManager>();
  OrgManager->Add(40);
  OrgManager->GetOrg(OrgManager->IndexOf(40))->FMembers[0] = {7, 1};
  PlayerRecord(7).FOrgId = 40;
  R().SetId(7);
  OrgManager->FBidHq = 2;
  OrgManager->FHqOrgIds[1] = 40;
  // Answer 1 acts as 2: the timetable, or "尚未开放" without the switch.
  OpenNpcTalk(1, std::string(72, '\0'));
  PressLine(1);
  EXPECT_EQ(LastNotice(), GB("尚未开放"));
  EXPECT_FALSE(Dorv_NpcTalk);
  R().FSiegeSwitch = 1;
  OpenNpcTalk(1, std::string(72, '\0'));
  PressLine(1);
  EXPECT_TRUE(Dorv_ViewOrgFightDay);
  Dorv_ViewOrgFightDay.reset();
  // Answer 2 acts as 3 and only closes; two presses beside act as 1, which
  // the holding leader's booking request answers.
  OpenNpcTalk(1);
  PressLine(2);
  EXPECT_FALSE(Dorv_NpcTalk);
  ClearSent();
  OpenNpcTalk(1);
  PressLine(0);
  EXPECT_TRUE(Dorv_NpcTalk);
  EXPECT_TRUE(Sent().empty());
  PressLine(0);
  EXPECT_EQ(Sent(), std::vector<std::string>{std::string("\x94\x09", 2)});
  EXPECT_FALSE(Dorv_NpcTalk);
  // Not the holder: refused.
  OrgManager->FHqOrgIds[1] = 41;
  OpenNpcTalk(1);
  PressLine(0);
  PressLine(0);
  EXPECT_EQ(LastNotice(), GB("你不是此总坛的人"));
  PlayerManager.reset();
}

TEST_F(NpcTalkAnswers, AnEncounterAnswerSendsTheChoiceAndShowsTheOutcomeItWasOpenedWith) {
  OpenNpcTalk(8, std::string(), 4);
  ASSERT_EQ(Dorv_NpcTalk->FLines.size(), 4u);
  EXPECT_EQ(Dorv_NpcTalk->FLines[2], "3." + GB("遭遇3应对3"));
  EXPECT_FALSE(Dorv_NpcTalk->FNextButton->FVisible);
  EXPECT_EQ(Dorv_NpcTalk->FTimerOn, 1);
  ClearSent();
  PressLine(3);
  EXPECT_EQ(Sent(), std::vector<std::string>{std::string("\x9E\x36\x03", 3)});
  EXPECT_EQ(Dorv_NpcTalk->FLines, std::vector<std::string>{GB("遭遇3结果4")});
  EXPECT_TRUE(Dorv_NpcTalk->FNextButton->FVisible);
  EXPECT_EQ(Dorv_NpcTalk->FTimerOn, 0);
  // Once answered a press sends nothing more.
  ClearSent();
  PressLine(1);
  EXPECT_TRUE(Sent().empty());
  Dorv_NpcTalk->Next();
  MenuHandler->FlushQueues();
  EXPECT_FALSE(Dorv_NpcTalk);
  // An outcome outside 1-4 shows no line.
  OpenNpcTalk(8, std::string(), 7);
  PressLine(1);
  EXPECT_TRUE(Dorv_NpcTalk->FLines.empty());
}

TEST_F(NpcTalkAnswers, AStoryEndsInTheContestPopUpOrItsRequest) {
  TickClock = 1000;
  OpenNpcTalk(17);
  EXPECT_EQ(Dorv_NpcTalk->FLines.size(), 5u);
  TickClock = 31000;
  for (int i = 0; i < 4; ++i) Dorv_NpcTalk->Next();
  EXPECT_FALSE(Pop5);
  Dorv_NpcTalk->Next();
  MenuHandler->FlushQueues();
  ASSERT_TRUE(Pop5);
  EXPECT_EQ(Pop5->FOptionCount, 2);
  EXPECT_EQ(Pop5->FPage, 3);
  EXPECT_EQ(Pop5->FRemaining, 150);
  EXPECT_FALSE(Dorv_NpcTalk);
  // With a pop-up open the last press neither opens one nor closes.
  OpenNpcTalk(17);
  for (int i = 0; i < 5; ++i) Dorv_NpcTalk->Next();
  MenuHandler->FlushQueues();
  EXPECT_TRUE(Dorv_NpcTalk);
  MenuHandler->RemoveForm(Pop5.get());
  Pop5.reset();
  MenuHandler->RemoveForm(Dorv_NpcTalk.get());
  Dorv_NpcTalk.reset();

  ClearSent();
  OpenNpcTalk(27);
  for (int i = 0; i < 3; ++i) Dorv_NpcTalk->Next();
  MenuHandler->FlushQueues();
  EXPECT_EQ(Sent(), std::vector<std::string>{std::string("\x9B\x1C\x02\x05", 4)});
  EXPECT_FALSE(Dorv_NpcTalk);
  EXPECT_FALSE(Pop5);
}

TEST_F(NpcTalkAnswers, AStoryPastItsLimitSendsItsTimeoutExceptKind27) {
  const std::pair<uint8_t, std::string> cases[] = {{18, std::string("\x9B\x1C\x02\x01", 4)}, {27, ""}};
  for (const auto& [kind, request] : cases) {
    TickClock = 5000;
    OpenNpcTalk(kind);
    ClearSent();
    TickClock = 5000 + 180000;
    Dorv_NpcTalk->PaintAndHitTest(*MenuHandler);
    EXPECT_TRUE(Dorv_NpcTalk) << int(kind) << ": the limit passes only after it";
    TickClock = 5000 + 180001;
    Dorv_NpcTalk->PaintAndHitTest(*MenuHandler);
    MenuHandler->FlushQueues();
    EXPECT_FALSE(Dorv_NpcTalk) << int(kind);
    EXPECT_EQ(Sent(), request.empty() ? std::vector<std::string>{} : std::vector<std::string>{request})
        << int(kind);
  }
}

TEST_F(NpcTalkAnswers, TheMerchantOpensShop36AndLeavesTheMarkerItsCloseAnswers) {
  CommandForm = std::make_unique<Twb_CommandForm>();
  CommandForm->FUseItemSlot = 4;
  Dorv_NpcTalk = std::make_unique<TDorv_NpcTalk>(5);
  Dorv_NpcTalk->MerchantAnswer(true);
  EXPECT_EQ(Sent(), (std::vector<std::string>{std::string("\xA3\x0F\x01\x04", 4), std::string("\x09\x24\x00", 3)}));
  EXPECT_TRUE(MirtStore);
  EXPECT_EQ(CommandForm->FTalkTargetId, 58204);
  MirtStore.reset();
  CommandForm.reset();
}

// The merchant's rest: the rest price's OK then uses up the merchant item in
// the slot its use came from.
TEST_F(NpcTalkAnswers, TheMerchantsRestLeavesTheMarkerTheRestNoticesOKAnswers) {
  CommandForm = std::make_unique<Twb_CommandForm>();
  CommandForm->FUseItemSlot = 6;
  Answer(5, 1);
  EXPECT_FALSE(Dorv_NpcTalk);
  EXPECT_EQ(Sent(), std::vector<std::string>{std::string("\x57\x03", 2)});
  ClearSent();
  OKCancelForm = std::make_unique<Twb_OKCancelForm>();
  ReceiveTable table;
  RegisterAllHandlers(table);
  const std::string price("\xF4\x01\x00\x00", 4);
  const std::string confirm("\x57\x01\x01\x00\x00\x00", 6);
  table.Dispatch(*StageCtrl, 139, price);
  OKCancelForm->OKClick();
  EXPECT_EQ(Sent(), (std::vector<std::string>{std::string("\xA3\x0F\x01\x06", 4), confirm}));
  EXPECT_EQ(CommandForm->FTalkTargetId, 0);
  ClearSent();
  table.Dispatch(*StageCtrl, 139, price);
  OKCancelForm->OKClick();
  const std::vector<std::string> second = Sent();
  ASSERT_EQ(second.size(), 1u) << "the item is used up once";
  EXPECT_EQ(second[0].substr(0, 2), confirm.substr(0, 2));
  OKCancelForm.reset();
  CommandForm.reset();
}

namespace {

// The dialogue drawn and pressed through the window manager: the synthetic
// fonts, the next button's picture, the sample figures, the own man (look 1)
// on map 1000 and the requests kept.
class NpcTalkFrames : public ::testing::Test {
protected:
  static constexpr uint16_t TalkTarget = 41000, PictureColour = 0x39E7;
  static constexpr int32_t TargetRow = 1;
  static std::string Solid(int32_t Width, int32_t Height, uint16_t Colour) {
    return BuildCachePicEntry(Width, Height, std::vector<uint16_t>(size_t(Width * Height), Colour));
  }
  NpcTalkFrames()
      : FPictures({}, {{"arr202", Solid(36, 20, 0xFFE0)},
                       {"arr202s", Solid(36, 20, 0xFFE0)},
                       {"s12", Solid(120, 120, PictureColour)},
                       {"s12s", Solid(120, 120, PictureColour)}}) {
    LinkSampleFigures(DataFolder);
    MakeMainRole();
    OwnRole = std::make_unique<Twb_Role>();
    OwnRole->SetId(7);
    PlayerManager = std::make_unique<Twb_PlayerManager>();
    Twb_Man& own = PutOwnMan(1000, 1200, 1008);
    EXPECT_TRUE(own.FPlayer);
    own.SetLook(1);
    CommandForm = std::make_unique<Twb_CommandForm>();
    CommandForm->FTalkTargetId = TalkTarget;
    FSavedRow = NpcTableA[TargetRow];
    NpcTableA[TargetRow] = TNpcRecord();
    NpcTableA[TargetRow].Id = TalkTarget;
    NpcTableA[TargetRow].Name.Assign(GB("路人"));
    FSavedCount = NpcCountA;
    NpcCountA = 1;
    SceneCtrl = std::make_unique<Twb_SceneCtrl>();
    DZ = std::make_unique<TDZ>();
  }
  ~NpcTalkFrames() override {
    Dorv_NpcTalk.reset();
    DZ.reset();
    SceneCtrl.reset();
    NpcTableA[TargetRow] = FSavedRow;
    NpcCountA = FSavedCount;
    CommandForm.reset();
    wb_Mans.reset();
    PlayerManager.reset();
    OwnRole.reset();
    MainRole.reset();
  }
  void Click(int32_t X, int32_t Y) {
    H.Move(X, Y);
    H.Frame();
    H.Press();
    H.Release();
    H.Tick();
  }
  // Answer Answer (1-based) pressed on its line, then the next button.
  void AnswerAndGoOn(int32_t Answer) {
    ASSERT_TRUE(Dorv_NpcTalk);
    Click(Dorv_NpcTalk->FLeft + 210, Dorv_NpcTalk->FTop + 230 + 18 * (Answer - 1) + 8);
    ASSERT_TRUE(Dorv_NpcTalk);
    ASSERT_TRUE(Dorv_NpcTalk->FNextButton->FVisible);
    const TRect next = Dorv_NpcTalk->FNextButton->ScreenRect();
    Click(next.Left + 5, next.Top + 5);
  }
  // The pixels of the portrait box that the frame's clearing left alone.
  int32_t DrawnInPortraitBox() {
    H.Frame();
    const uint16_t clear = H.Pixel(0, 0);
    int32_t drawn = 0;
    for (int32_t y = 58; y < 178; ++y)
      for (int32_t x = 50; x < 170; ++x)
        drawn += H.Pixel(Dorv_NpcTalk->FLeft + x, Dorv_NpcTalk->FTop + y) != clear;
    return drawn;
  }
  // The battle start requests queued, '0' first.
  std::vector<std::string> StartRequests() const {
    std::vector<std::string> starts;
    for (const std::string& r : FRequests.Queued())
      if (!r.empty() && r[0] == '0') starts.push_back(r);
    return starts;
  }
  ToolkitHarness H;
  ScopedMenuPictures FPictures;
  ScopedRequestBuilder FRequests;
  TNpcRecord FSavedRow;
  uint16_t FSavedCount = 0;
};

}  // namespace

// A road encounter's speaker is the player's own character: his figure
// stands in the portrait box when the talk target has no picture, and the
// target's picture is shown when it has one.
TEST_F(NpcTalkFrames, AnEncounterShowsTheTargetsPictureOrTheOwnFigure) {
  OpenNpcTalk(7, std::string(), 1);
  EXPECT_GT(DrawnInPortraitBox(), 200) << "the own figure";
  Dorv_NpcTalk.reset();
  NpcTableA[TargetRow].Portrait = 12;
  OpenNpcTalk(7, std::string(), 1);
  H.Frame();
  EXPECT_EQ(H.Pixel(Dorv_NpcTalk->FLeft + 50, Dorv_NpcTalk->FTop + 58), PictureColour);
  EXPECT_EQ(H.Pixel(Dorv_NpcTalk->FLeft + 169, Dorv_NpcTalk->FTop + 177), PictureColour);
}

// Encounter 1 opened with outcome 2 is a fight: after the answer, the next
// button asks for the battle against group 14015, whose first record's byte
// 16 gives the group bytes. Other outcomes and encounters only close.
TEST_F(NpcTalkFrames, EncounterOnesFightStartsItsBattleFromTheNextButton) {
  std::string first(26, '\0'), second(26, '\0');
  first[16] = 1;
  Files::ForceDirectories(DataFolder + "rol");
  Files::WriteAllAtomic(DataFolder + "rol\\Lim.mrg", LimArchiveBytes({{"14015", first + second}}));
  for (const auto& [kind, value] : {std::pair<uint8_t, uint8_t>{6, 1}, {7, 2}}) {
    OpenNpcTalk(kind, std::string(), value);
    AnswerAndGoOn(2);
    EXPECT_FALSE(Dorv_NpcTalk) << int(kind);
    EXPECT_TRUE(StartRequests().empty()) << int(kind) << " " << int(value);
  }
  OpenNpcTalk(6, std::string(), 2);
  AnswerAndGoOn(3);
  EXPECT_FALSE(Dorv_NpcTalk);
  const std::vector<std::string> starts = StartRequests();
  ASSERT_EQ(starts.size(), 1u);
  const std::string& r = starts[0];
  ASSERT_GE(r.size(), 19u);
  EXPECT_EQ(r.substr(1, 4), std::string(4, '\0')) << "target 0";
  EXPECT_EQ(uint8_t(r[5]), 1);
  EXPECT_EQ(uint8_t(r[6]), 1);
  EXPECT_EQ(uint8_t(r[8]), 3) << "a fixed enemy group";
  EXPECT_EQ(uint8_t(r[9]), 1) << "byte 16 of the first record";
  EXPECT_EQ(uint8_t(r[10]), 3) << "side A 1 gives side B 3";
  EXPECT_EQ(uint8_t(r[11]) | uint8_t(r[12]) << 8, 14015);
}
