// Message 50's rows of the character's values: the training art lists, the
// learned arts, counters, partners, flags, event states, game points, the
// deletion date and the light effects.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "battle/DZ_Fight_Unit.h"
#include "chat/wb_noteform.h"
#include "frame/dorv_form.h"
#include "events/service_windows.h"
#include "frame/wb_commandform.h"
#include "frame/wb_controlform.h"
#include "platform/errors.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "scene/FlashPic.h"
#include "shell/wb_stage.h"
#include "skills/windows/ZovDrillWugon.h"
#include "testkit/battle_fixture.h"
#include "testkit/msg50_bodies.h"
#include "testkit/own_man.h"
#include "world/wb_man.h"
#include "world/wb_player.h"

namespace {

using Values = Msg50Fixture;

std::string ArtRecords(int Count) {
  Msg50Body body(23);
  for (int i = 1; i <= Count; ++i) body.Word(uint16_t(100 + i)).Word(uint16_t(i)).Int32(1000 * i);
  return body;
}

}  // namespace

TEST_F(Values, ArtListsGoToTheOpenTrainingWindow) {
  EXPECT_NO_THROW(Receive(ArtRecords(3)));  // neither window open
  Gorp_LogoutStudy = std::make_unique<TGorp_LogoutStudy>();
  Receive(ArtRecords(2));
  EXPECT_EQ(Gorp_LogoutStudy->FArtBlock[1].Id, 102);
  EXPECT_EQ(Gorp_LogoutStudy->FArtBlock[1].Level, 2);
  EXPECT_EQ(Gorp_LogoutStudy->FArtBlock[1].Exp, 2000);
  EXPECT_THROW(Receive(ArtRecords(51)), ERangeError);
  EXPECT_EQ(Gorp_LogoutStudy->FArtBlock[49].Id, 150);
  // The point window, when open, takes them first.
  ZovDrillWugon = std::make_unique<Tzov_DrillWugon>();
  Receive(ArtRecords(1).substr(0, 1) + Msg50Body(0).Word(7).Word(8).Int32(9).Str().substr(1));
  EXPECT_EQ(ZovDrillWugon->CapTable[0].ArtId, 7);
  EXPECT_EQ(Gorp_LogoutStudy->FArtBlock[0].Id, 101);
  ZovDrillWugon.reset();
  Gorp_LogoutStudy.reset();
}

TEST_F(Values, LearnedArtsAndSingleValues) {
  OwnRole->FArts[1].Id = 55;
  Receive(Msg50Body(24).Bytes(std::string(9, '\0')).Byte(2).Word(30).Int32(70000).Word(606));
  EXPECT_EQ(OwnRole->FArts[1].Flag, 2);
  EXPECT_EQ(OwnRole->FArts[1].Level, 30);
  EXPECT_EQ(OwnRole->FArts[1].Exp, 70000);
  EXPECT_EQ(OwnRole->FArts[1].Id, 606);
  Receive(Msg50Body(24).Byte(1));  // the rest reads 0
  EXPECT_EQ(OwnRole->FArts[0].Flag, 1);
  EXPECT_EQ(OwnRole->FArts[1].Id, 0);

  Receive(Msg50Body(25).Word(12000));
  Receive(Msg50Body(39).Word(300));
  Receive(Msg50Body(44).Word(7));
  Receive(Msg50Body(70).Word(20));
  Receive(Msg50Body(42));
  EXPECT_EQ(OwnRole->FBattleTally, 12000);
  EXPECT_EQ(OwnRole->FSpoils, 300);
  EXPECT_EQ(OwnRole->FFreeResistPoints, 7);
  EXPECT_EQ(ControlForm->FEventCount, 20);
  EXPECT_EQ(OwnRole->FContestFlag, 1);
  ControlForm->FCompanionTable[9] = {7, 7};
  Receive(Msg50Body(93).Bytes("\x05\x06"));
  EXPECT_EQ(ControlForm->FCompanionTable[0].OwnerId, 0x0605);
  EXPECT_EQ(ControlForm->FCompanionTable[0].Life, 0);
  EXPECT_EQ(ControlForm->FCompanionTable[9].OwnerId, 0) << "missing bytes are zeros";
  EXPECT_THROW(Receive(Msg50Body(25).Byte(1)), ERangeError);
  EXPECT_EQ(OwnRole->FBattleTally, 12000);
}

TEST_F(Values, PartnersKeepEightSlots) {
  PutOwnMan(1201, 100, 100, 1001);
  Msg50Body eight(38);
  for (int32_t id = 2001; id <= 2008; ++id) eight.Int32(id).Word(uint16_t(id - 2000));
  Receive(eight);
  EXPECT_EQ(OwnRole->FPartners[7].Id, 2008);
  Receive(Msg50Body(38).Int32(2009).Word(9).Int32(2003).Word(33));
  for (const auto& slot : OwnRole->FPartners) EXPECT_NE(slot.Id, 2009);
  EXPECT_EQ(OwnRole->FPartners[2].Value, 33);
}

TEST_F(Values, TheEffectFlagWantsTheOnlineTime) {
  const struct {
    uint8_t Kind;
    int32_t OnlineTime;
    uint8_t Before, After;
  } cases[] = {{1, 1199, 0, 0}, {1, 1200, 0, 1}, {2, 5000, 1, 1}, {3, 0, 1, 0}};
  for (const auto& c : cases) {
    StageCtrl->FOnlineTime = c.OnlineTime;
    OwnRole->FEffectInUse = c.Before;
    Receive(Msg50Body(82).Byte(c.Kind));
    EXPECT_EQ(OwnRole->FEffectInUse, c.After) << int(c.Kind) << " " << c.OnlineTime;
  }
}

// The tally the server keeps (25) is what the battle copies at its start:
// a holder of 10000 or more who carries item 58494 reports it as the
// battle ends.
TEST_F(Values, TheBattleTallyReportsTheKeyItemWhenTheBattleEnds) {
  ASSERT_TRUE(OwnRole->AddItem(58494, 0, 0, 0));
  for (const uint16_t tally : {9999, 10000}) {
    Receive(Msg50Body(25).Word(tally));
    TakeRequests();
    { BattleFixture battle; }
    EXPECT_EQ(TakeRequests(), tally >= 10000 ? std::vector<std::string>{"1\x0F"} : std::vector<std::string>{})
        << tally;
  }
}

// The role flag of sub-code 42 lets a character of any sect widen the area
// of the arts 1905, 1906, 1322 and 1314 by their level, as sect 19 does.
TEST_F(Values, SubCode42WidensTheSectArtsAreaInBattle) {
  ASSERT_NE(OwnRole->GetSectId(), 19);
  auto areaOfArt = [] {
    BattleFixture battle;
    Human& own = battle.CampOne(0, 1001, 5, 5);
    own.FArtCode = 190501;
    own.FArtLevel = 50;
    battle.Fight().SelectActionShape(0, 0);
    return own.FAreaLevel;
  };
  EXPECT_EQ(areaOfArt(), 0);  // below level 61 without the flag: no area
  Receive(Msg50Body(42));
  EXPECT_EQ(areaOfArt(), 2);  // levels 40-79 give area 2
}

// 109 and 110 set the state the players' characters show: from 4 to 10 the
// event pictures' frames run with the characters' tick.
TEST_F(Values, EventStatesRunTheCharactersEventFrames) {
  PlayerRecord(2001);
  Twb_Man& other = *wb_Mans->GetMan(wb_Mans->AddMan(2001));
  other.LinkPlayer(2001);
  const auto tick = [&] {
    const uint8_t before = other.FEventFrames[0];
    TickClock += 81;
    wb_Mans->Tick();
    return other.FEventFrames[0] != before;
  };
  EXPECT_FALSE(tick());
  Receive(Msg50Body(109).Int32(2001).Byte(5).Int32(3000).Byte(6));
  EXPECT_EQ(PlayerRecord(2001).FEventState, 5);
  EXPECT_TRUE(tick());
  Receive(Msg50Body(110).Int32(2001).Byte(3));
  EXPECT_FALSE(tick());
  Receive(Msg50Body(110).Int32(2001).Byte(10));
  EXPECT_TRUE(tick());
}

TEST_F(Values, GamePointsAndArtNotices) {

  Receive(Msg50Body(111).Int32(250));
  EXPECT_EQ(OwnRole->FGamePoints, 250u);
  EXPECT_EQ(NoteForm->LastStoredLine(), GB("系统讯息: 剩下点数:250    可玩期限：永久免费"));
  const TNoteRow& row = NoteForm->Row(NoteForm->RowCount() - 1);
  EXPECT_EQ(row.Info.Kind, 12);
  EXPECT_EQ(row.Info.SpeakerId, -1);
  EXPECT_THROW(Receive(Msg50Body(111).Int32(-3)), ERangeError);
  EXPECT_EQ(OwnRole->FGamePoints, 250u);

  // Arts without a name show an empty one.
  Receive(Msg50Body(117).Word(9));
  Receive(Msg50Body(118).Word(9).Int32(40));
  EXPECT_EQ(TakeNotices(), (std::vector<std::string>{GB("获得武功:"), GB("得到:  经验值:40")}));
  EXPECT_THROW(Receive(Msg50Body(118).Word(9).Int32(-40)), ERangeError);
  EXPECT_TRUE(TakeNotices().empty());
}

TEST_F(Values, TheDeletionDateShowsTheListWhoseFourthRowCancels) {
  Receive(Msg50Body(123).Double(0));
  EXPECT_FALSE(Dorv_Form->Shown);

  Receive(Msg50Body(123).Double(45658.5));  // 2025/1/1 noon
  ASSERT_TRUE(Dorv_Form->Shown);
  EXPECT_EQ(Dorv_Form->Title, GB("您的角色将于下列时间被删除"));
  EXPECT_EQ(Dorv_Form->Header, "2025/1/1");
  EXPECT_EQ(Dorv_Form->HeaderLeft, 163 - 32);
  ASSERT_EQ(Dorv_Form->Rows.size(), 6u);
  EXPECT_EQ(Dorv_Form->Rows[3], GB("2.我要取消删角设定"));
  Dorv_Form->OnChoose(3);
  EXPECT_TRUE(TakeRequests().empty());
  Dorv_Form->OnChoose(4);
  EXPECT_EQ(TakeRequests(), std::vector<std::string>{"\x31\xC3"});
}

// A list open when the date comes gives way to the warning: its rows and
// its choice go, the warning's fourth row cancels.
TEST_F(Values, TheDeletionWarningReplacesAnOpenList) {
  Dorv_Form->SetBounds(100, 100, 200, 200);
  Dorv_Form->Title = "Other";
  for (const char* row : {"a", "b", "c", "d", "e"}) Dorv_Form->AddLine(row);
  bool otherChosen = false;
  Dorv_Form->OnChoose = [&otherChosen](int32_t) { otherChosen = true; };
  Dorv_Form->ShowList(2);
  ASSERT_TRUE(Dorv_Form->Shown);

  Receive(Msg50Body(123).Double(45658.5));
  ASSERT_TRUE(Dorv_Form->Shown);
  EXPECT_EQ(Dorv_Form->Title, GB("您的角色将于下列时间被删除"));
  ASSERT_EQ(Dorv_Form->Rows.size(), 6u);
  EXPECT_EQ(Dorv_Form->Rows[3], GB("2.我要取消删角设定"));
  Dorv_Form->OnChoose(4);
  EXPECT_FALSE(otherChosen);
  EXPECT_EQ(TakeRequests(), std::vector<std::string>{"\x31\xC3"});
}

TEST_F(Values, ADeletionDateThatIsNoDateShowsAnEmptyDate) {
  for (const double when : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(), 1e300,
                            -1e20}) {
    Dorv_Form->Close();
    Receive(Msg50Body(123).Double(when));
    ASSERT_TRUE(Dorv_Form->Shown) << when;
    EXPECT_EQ(Dorv_Form->Header, "") << when;
  }
}

namespace {

// Lights 5 ("光环") known to the table and 6 unknown, each bound to the
// first player of a man.
class Lights : public Values {
protected:
  Lights() {
    FlashPicManager = std::make_unique<TFlashPicManager>();
    TFlashPicRecord known;
    known.Id = 5;
    known.DisplayName = GB("光环");
    FlashPicManager->FRecords.push_back(known);
    Known.FRecord = &FlashPicManager->FRecords[0];
    Unknown.FRecord = &UnknownRecord;
    UnknownRecord.Id = 6;
    Other = wb_Mans->GetMan(wb_Mans->AddMan(2002));
  }
  ~Lights() override { FlashPicManager.reset(); }
  void Bind(Twb_Man& Man, TSingleFlashPicMem& Picture) {
    Man.FFlashPics[0].FSlot = &Picture;
    Man.FFlashPics[0].FPlaying = 1;
  }
  TSingleFlashPicMem Known, Unknown;
  TFlashPicRecord UnknownRecord;
  Twb_Man* Other = nullptr;
};

}  // namespace

TEST_F(Lights, OnlyTheOwnManHearsOfHisLights) {
  Twb_Man& own = *wb_Mans->MyRole;
  Bind(own, Known);
  Bind(*Other, Known);
  Receive(LightEffectBody(2, 2002, 5, 60));
  EXPECT_EQ(Other->FFlashPics[0].FRemaining, 60);
  EXPECT_TRUE(TakeNotices().empty());
  Receive(LightEffectBody(2, 1001, 5, 90));
  EXPECT_EQ(own.FFlashPics[0].FRemaining, 90);
  EXPECT_EQ(TakeNotices(), std::vector<std::string>{GB("恭喜你！获得光影[光环]")});
  Receive(Msg50Body(130).Byte(3).Int32(1001).Word(5));
  EXPECT_TRUE(own.FFlashPics[0].IsEmpty());
  EXPECT_EQ(TakeNotices(), std::vector<std::string>{GB("你已删除光影[光环]")});
  // An effect the table does not know has an empty name.
  Bind(own, Unknown);
  Receive(Msg50Body(130).Byte(3).Int32(1001).Word(6));
  EXPECT_EQ(TakeNotices(), std::vector<std::string>{GB("你已删除光影[]")});
  // Kind 0, or a player not on the map: nothing; missing fields read 0.
  Receive(Msg50Body(130).Byte(0).Int32(1001));
  Receive(LightEffectBody(2, 3003, 5, 60));
  Receive(Msg50Body(130).Byte(3).Int32(1001));
  EXPECT_TRUE(TakeNotices().empty());
}
