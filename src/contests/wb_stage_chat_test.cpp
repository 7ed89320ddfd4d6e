// Chat lines and notices through the receive dispatcher.
#include <gtest/gtest.h>

#include <functional>

#include "battle/DZ_Fight_Unit.h"
#include "chat/wb_noteform.h"
#include "contests/WCGForm.h"
#include "battle/war_tables.h"
#include "frame/wb_controlform.h"
#include "role/wb_role.h"
#include "role/wb_role_records.h"
#include "testkit/battle_fixture.h"
#include "testkit/own_man.h"
#include "net/wb_commute.h"
#include "platform/gb_text.h"
#include "shell/tables/staff_ids.h"
#include "shell/wb_gameset.h"
#include "shell/wb_stage.h"
#include "testkit/stage_fixture.h"
#include "testkit/wire_frames.h"
#include "testkit/world_bodies.h"
#include "world/wb_man.h"
#include "world/wb_player.h"

namespace {

class ChatLines : public StageFixture {
protected:
  void SetUp() override {
    StageFixture::SetUp();
    GameSet = std::make_unique<Twb_GameSet>();  // the fixture's tear-down frees it
    Stage->FOwnId = 1001;  // the own character id of the login reply
    EnterWorld();
    Stage->Dispatch(30, EnterWorldBody(0, 1001, "Me", 1, 10, 10));
    AddPlayer(1001, "Me");
    AddPlayer(2002, "Ann");
    AddPlayer(3003, "Bob");
    Commute->FThrottledQueue.clear();
    Commute->FPriorityQueue.clear();
  }
  void AddPlayer(int32_t Id, const std::string& Name) {
    PlayerRecord(Id).FName = Name;
  }
  // The last chat line, empty when none was added since the last call.
  std::string TakeLine() {
    if (size_t(NoteForm->StoredLineCount()) == FSeen) return "";
    FSeen = size_t(NoteForm->StoredLineCount());
    return NoteForm->LastStoredLine();
  }
  size_t FSeen = 0;
};

TEST_F(ChatLines, ChannelsFiltersAndSenders) {
  const int32_t gm = GameMasterIdRange.First;
  struct Case {
    uint8_t Channel;
    int32_t Sender;
    std::string Text, Shown;
  } cases[] = {
      {1, 2002, "hi", GB("<全>") + "Ann: hi"},
      {2, 4444, "hi", GB("<仙>") + ": hi"},    // unknown sender shown nameless
      {1, 4444, "hi", ""},                      // elsewhere dropped
      {9, 2002, "psst", GB("<谣>") + "Ann: psst"},  // below id 1100 rumours show their speaker
      {12, 2002, "yo", ""},                     // channel 12 switched off
      {1, gm, "hi", GB("<全>") + "GM" + std::to_string(gm) + ": hi"},
      {11, 2002, BodyBuilder().I32(3003).Bytes("  ").Text(),
       GB("<情>") + "Ann" + GB("送花给") + "Bob"},
      {11, 2002, BodyBuilder().I32(1001).Bytes("love").Text(), GB("<情>") + "Ann: Me, love"},
      {13, 2002, BodyBuilder().I32(3003).Text(),
       GB("<愿>") + "Ann" + GB("默然不语地送了一个天灯给") + "Bob"},
      {13, 2002, BodyBuilder().I32(1001).Text(),  // to the own character, without a wish
       GB("<愿>") + "Ann" + GB("默然不语地送了一个天灯给") + GB("你")},
      {13, 2002, BodyBuilder().I32(1001).Bytes("luck").Text(), GB("<愿>") + "Ann: Me,luck"},
      {11, 2002, BodyBuilder().I32(5555).Bytes("x").Text(), ""},  // unknown recipient
  };
  GameSet->FChannelSwitches[12 - 1] = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.Channel));
    Stage->Dispatch(4, ChatLineBody(c.Channel, c.Sender, c.Text));
    EXPECT_EQ(TakeLine(), c.Shown);
  }
  GameSet->FChannelSwitches[12 - 1] = 1;
  Stage->Dispatch(4, ChatLineBody(12, 2002, "yo"));
  EXPECT_EQ(NoteForm->Row(NoteForm->RowCount() - 1).Info.Kind, 13);
  EXPECT_EQ(TakeLine(), GB("<友>") + "Ann: yo");
  // A blocked sender shows nothing; in the game-master range the block list
  // is not consulted.
  GameSet->FBlockIds = {"2002", std::to_string(gm)};
  Stage->Dispatch(4, ChatLineBody(1, 2002, "hi"));
  EXPECT_EQ(TakeLine(), "");
  Stage->Dispatch(4, ChatLineBody(1, gm, "hi"));
  EXPECT_NE(TakeLine(), "");
  // A negative sender or a body shorter than 5 bytes ends the handler.
  EXPECT_THROW(Stage->Dispatch(4, ChatLineBody(1, -5, "hi")), std::exception);
  EXPECT_THROW(Stage->Dispatch(4, Hex("01 02 03")), std::exception);
  EXPECT_EQ(TakeLine(), "");
}

TEST_F(ChatLines, TheProbeOnChannel3IsAnsweredAndNotShown) {
  Stage->Dispatch(4, BodyBuilder().U8(3).I32(2002).Bytes("^@k?brum+!").Text());
  EXPECT_EQ(TakeLine(), "");
  ASSERT_EQ(Commute->FThrottledQueue.size(), 1u);
  EXPECT_EQ(Commute->FThrottledQueue.front(), Hex("61 0F"));
  // A private line remembers its sender as a whisper partner.
  Stage->Dispatch(4, ChatLineBody(3, 2002, "hey"));
  EXPECT_EQ(TakeLine(), GB("<密>") + "Ann: hey");
  ASSERT_EQ(TalkerPop->FCount, 1);
  EXPECT_EQ(TalkerPop->FIds[0], 2002);
  EXPECT_EQ(TalkerPop->FNames[0], "Ann");
}

TEST_F(ChatLines, NoticesByKind) {
  Stage->Dispatch(20, "\x01" + std::string("a"));
  EXPECT_EQ(TakeLine(), GB("每日公告: ") + "a");
  Stage->Dispatch(20, "\x02" + GB("某人将你杀死"));
  Stage->Dispatch(20, "\x02" + GB("你杀死某人"));
  Stage->Dispatch(20, "\x02" + std::string("plain"));
  ASSERT_EQ(GameSet->FDeathList.size(), 1u);
  EXPECT_NE(GameSet->FDeathList[0].find(":" + GB("某人将你杀死")), std::string::npos);
  EXPECT_EQ(GameSet->FKillerList.size(), 1u);
  ASSERT_EQ(NoteForm2->RowCount(), 3);
  EXPECT_EQ(NoteForm2->Row(0).Info.Kind, 21);
  Stage->Dispatch(20, "\x0C" + std::string("e"));
  EXPECT_EQ(NoteForm2->Row(NoteForm2->RowCount() - 1).Info.Kind, 28);
  // The server's time: the date after the 18-byte phrase, when its first
  // "/" follows a four-digit year; any other form keeps the text held.
  Stage->Dispatch(20, "\x03" + GB("目前伺服器的时间为") + "2003/6/1 12:00");
  EXPECT_EQ(Stage->FServerTimeText, "2003/6/1 12:00");
  Stage->Dispatch(20, "\x03" + GB("目前伺服器的时间为") + "03/6/1");
  EXPECT_EQ(Stage->FServerTimeText, "2003/6/1 12:00");
  Stage->Dispatch(120, "cheap");
  EXPECT_EQ(TakeLine(), GB("<卖>: ") + "cheap");
  Stage->Dispatch(199, BodyBuilder().U8(0).I32(0).Bytes("t").Text());
  EXPECT_EQ(TakeLine(), GB("<客>系统: ") + "t");
  // Kind 4: the carried goods age by the second value (the third is 0 when
  // missing); a negative second ends it.
  TBagSlot& food = OwnRole->GetBag(4)[0];
  food = TBagSlot{20331, 100, 5, 1, 0, 0};
  OwnRole->FBagTop[3] = 1;
  OwnRole->FBagItemCount[3] = 1;
  Stage->Dispatch(20, BodyBuilder().U8(4).I32(1).I32(2).Text());
  EXPECT_EQ(OwnRole->GetBag(4)[0].Charges, 3);
  EXPECT_THROW(Stage->Dispatch(20, BodyBuilder().U8(4).I32(1).I32(-2).Text()), std::exception);
}

}  // namespace

TEST_F(ChatLines, LinksOfTheLineAndGameMasterSpeakers) {
  ItemTable[1].Name.Assign("blade");
  ItemTable[1].Code = 11001;
  ItemCodeMap[11001] = 1;
  const std::string link = ChatLinkData(11001, 5, 3);
  // A game master's whisper: shown although he is blocked and absent.
  GameSet->FBlockIds = {"250"};
  Stage->Dispatch(4, ChatLineBody(3, 250, {link}, "hi" + ChatLinkText(11001, 5, 3)));
  EXPECT_EQ(TakeLine(), GB("<密>") + "GM250: hi" + GB("【") + "blade" + GB("】"));
  // A link the block does not list disappears.
  Stage->Dispatch(4, ChatLineBody(1, 2002, {}, "a" + ChatLinkText(11001, 5, 3) + "b"));
  EXPECT_EQ(TakeLine(), GB("<全>") + "Ann: ab");
  // A link count above 5 ends the message; the next line is shown.
  EXPECT_THROW(Stage->Dispatch(4, ChatLineBody(1, 2002, {link, link, link, link, link, link},
                                                "x", 6)),
               std::exception);
  EXPECT_EQ(NoteForm->FAcceptedLinkCount, 0);
  EXPECT_EQ(TakeLine(), "");
  Stage->Dispatch(4, ChatLineBody(1, 2002, "next"));
  EXPECT_EQ(TakeLine(), GB("<全>") + "Ann: next");
  ItemCodeMap[11001] = 0;
  ItemTable[1] = TItemRecord();
}

TEST_F(ChatLines, ALocalLineSpeaksOverTheSpeakersHeadWithTheLinksTheBlockAccepts) {
  ItemTable[1].Name.Assign("blade");
  ItemTable[1].Code = 11001;
  ItemCodeMap[11001] = 1;
  Twb_Man& ann = *wb_Mans->GetMan(wb_Mans->AddMan(2002));
  // The block lists the blade; the second link (its other values) it does
  // not, and that link simply goes.
  Stage->Dispatch(4, ChatLineBody(7, 2002, {ChatLinkData(11001, 5, 3)},
                                  "a" + ChatLinkText(11001, 5, 3) + "b" + ChatLinkText(11001, 6, 3) + "c"));
  EXPECT_EQ(ann.FSayOn, 1);
  EXPECT_EQ(ann.FSayText, "a" + GB("【") + "blade" + GB("】") + "bc");
  ItemCodeMap[11001] = 0;
  ItemTable[1] = TItemRecord();
}

TEST_F(ChatLines, GameMasterOwnCharactersSeeSpeakerIds) {
  Stage->Dispatch(4, ChatLineBody(1, 2002, "hi"));
  EXPECT_EQ(TakeLine(), GB("<全>") + "Ann: hi");
  Stage->Dispatch(30, GameMasterEnterWorldBody(1001, "Me", 1, 10, 10));
  ASSERT_EQ(OwnRole->FGameMaster, 1);
  Stage->Dispatch(4, ChatLineBody(1, 2002, "hi"));
  EXPECT_EQ(TakeLine(), GB("<全>") + "2002 Ann: hi");
  Stage->FOwnId = 1101;  // above the bound: names only, rumours anonymous
  Stage->Dispatch(4, ChatLineBody(1, 2002, "hi"));
  EXPECT_EQ(TakeLine(), GB("<全>") + "Ann: hi");
  Stage->Dispatch(4, ChatLineBody(9, 2002, "psst"));
  EXPECT_EQ(TakeLine(), GB("<谣>: ") + "psst");
}

TEST_F(ChatLines, ChatRequestsCarryTheLinksOfTheChatInput) {
  using Send = std::function<void(Twb_StageCtrl&)>;
  const struct {
    const char* Name;
    Send Call;
    std::string Bytes;  // "L" stands for the link block
  } cases[] = {
      {"world", [](auto& s) { s.SendWorldChat("a"); }, Hex("02 01") + "L" + "a"},
      {"immortal", [](auto& s) { s.SendImmortalChat("a"); }, Hex("02 02") + "L" + "a"},
      {"sect", [](auto& s) { s.SendSectChat("a"); }, Hex("02 04") + "L" + "a"},
      {"organisation", [](auto& s) { s.SendOrgChat("a"); }, Hex("02 05") + "L" + "a"},
      {"team", [](auto& s) { s.SendTeamChat("a"); }, Hex("02 06") + "L" + "a"},
      {"flower", [](auto& s) { s.SendFlowerMessage("a"); }, Hex("02 0B") + "L" + "a"},
      {"lantern", [](auto& s) { s.SendLanternWish("a"); }, Hex("02 0D") + "L" + "a"},
      {"private", [](auto& s) { s.SendPrivateChat(1001, "hi"); },
       Hex("03 E9 03 00 00") + "L" + "hi"},
      {"local", [](auto& s) { s.SendLocalChat({1001, 1002}, "x"); },
       Hex("04 02 E9 03 00 00 EA 03 00 00") + "L" + "x"},
      {"local, nobody in view", [](auto& s) { s.SendLocalChat({}, "x"); }, Hex("04 00") + "L" + "x"},
      {"service, without links", [](auto& s) { s.SendServiceChat("x"); }, Hex("C7 04") + "x"},
  };
  auto sent = [&] {
    std::string all;
    for (auto* queue : {&Commute->FPriorityQueue, &Commute->FThrottledQueue}) {
      for (const std::string& request : *queue) all += request;
      queue->clear();
    }
    return all;
  };
  auto expand = [](const std::string& Pattern, const std::string& Block) {
    std::string out = Pattern;
    const size_t at = out.find('L');
    if (at != std::string::npos) out.replace(at, 1, Block);
    return out;
  };
  // Without the control panel the block is a lone 0.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    c.Call(*Stage);
    EXPECT_EQ(sent(), expand(c.Bytes, Hex("00")));
  }
  ControlForm = std::make_unique<Twb_ControlForm>();
  Twb_Editor& editor = *ControlForm->FChatInput;
  editor.FLinkCount = 1;
  const uint8_t link[5] = {0xF9, 0x2A, 0x05, 0x00, 0x03};
  std::copy(link, link + 5, editor.FLinks[0].Data);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    c.Call(*Stage);
    EXPECT_EQ(sent(), expand(c.Bytes, Hex("01 F9 2A 05 00 03")));
  }
}

TEST_F(ChatLines, MaskedMapsAndTheSectWarTagTheirLines) {
  wb_Mans->MyRole->NowMap = 17335;
  PlayerManager->FOwnTag = "red";
  PlayerManager->GetPlayer(PlayerManager->IndexOf(2002))->FTag = "red";
  PlayerManager->GetPlayer(PlayerManager->IndexOf(3003))->FTag = "blue";
  const struct {
    uint8_t Channel;
    int32_t Sender;
    std::string Shown;
  } cases[] = {
      {6, 2002, GB("<伺服器>") + "Ann: hi"},  // the own side's team line
      {6, 3003, ""},                           // the other side's
      {7, 3003, GB("<轻>蒙面人: ") + "hi"},   // local lines are masked
      {1, 3003, GB("<全>") + "Bob: hi"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.Channel));
    Stage->Dispatch(4, ChatLineBody(c.Channel, c.Sender, "hi"));
    EXPECT_EQ(TakeLine(), c.Shown);
  }
  // The sect war's maps name a listed member by his sect.
  wb_Mans->MyRole->NowMap = 17050;
  DotaHeroSlots[1].PlayerId = 2002;
  DotaHeroSlots[1].Status.HeroKind = 3;
  Stage->Dispatch(4, ChatLineBody(1, 2002, "hi"));
  EXPECT_EQ(TakeLine(), GB("<论剑会> ") + GB(DotaHeroNames[3]) + ": hi");
  EXPECT_EQ(NoteForm->Row(NoteForm->RowCount() - 1).Info.Kind, 6);
  Stage->Dispatch(4, ChatLineBody(1, 3003, "hi"));
  EXPECT_EQ(TakeLine(), GB("<全>") + "Bob: hi");
  ClearDotaHeroSlots();
}

TEST_F(ChatLines, OnTheContestMapsTheOwnSidesMembersSpeakWithTheSideTag) {
  wb_Mans->MyRole->NowMap = 17128;
  Warkind19Form = std::make_unique<Tzov_Warkind_19_Form>();
  DotaHeroSlots[1].PlayerId = 2002;
  DotaHeroSlots[2].PlayerId = 3003;
  {
    BattleFixture battle(19);
    // Players all stand in the camp-1 list; their sides differ.
    battle.CampOne(0, 1001, 1, 1, 2);  // the own fighter, side 2
    battle.CampOne(1, 2002, 2, 2, 1);
    battle.CampOne(2, 3003, 3, 3, 2);
    battle.Fight().FSlotCount = 3;
    battle.Fight().FFighters1[2].FName.Set("Bob");
    battle.Fight().FFighters1[1].FName.Set("Ann");
    Stage->Dispatch(4, ChatLineBody(1, 3003, "go"));
    EXPECT_EQ(TakeLine(), GB("<白虎门派> ") + "Bob: go");
    EXPECT_EQ(NoteForm->Row(NoteForm->RowCount() - 1).Info.Kind, 6);
    Stage->Dispatch(4, ChatLineBody(1, 2002, "go"));
    EXPECT_EQ(TakeLine(), GB("<全>") + "Ann: go");
    battle.Fight().FFighters1[0].FCamp = 1;
    Stage->Dispatch(4, ChatLineBody(1, 2002, "go"));
    EXPECT_EQ(TakeLine(), GB("<青龙门派> ") + "Ann: go");
  }
  Warkind19Form.reset();
  ClearDotaHeroSlots();
}
