#include "skills/created/created_art_messages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "battle/DZ_Unit.h"
#include "frame/dorv_form.h"
#include "frame/wb_commandform.h"
#include "platform/app.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "scene/wb_mapctrl.h"
#include "scene/wb_scene.h"
#include "shell/wb_stage.h"
#include "skills/created/BuildLight.h"
#include "skills/created/KFDemo.h"
#include "skills/created/MainWugon.h"
#include "skills/kungfu/TVW_KF_Unit.h"
#include "skills/windows/DrillWugon.h"
#include "testkit/created_art_fixture.h"
#include "testkit/created_art_messages_fixture.h"
#include "testkit/own_man.h"
#include "testkit/wire_frames.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu.h"
#include "ui/wb_menu_type.h"
#include "world/wb_player.h"

namespace {

using Texts = std::vector<std::string>;

// One record of the table in hex: id, weapon skill, a kept byte, four
// lights, the sound and the name field (length byte and 14 bytes).
std::string RecordHex(uint16_t Id, uint8_t Skill, const char* Name) {
  char head[64];
  std::snprintf(head, sizeof head, "%02X %02X %02X 00 01 02 03 04 05 %02X", Id & 0xFF, Id >> 8, Skill,
                unsigned(std::strlen(Name)));
  std::string hex = head;
  for (size_t i = 0; i < 14; ++i) {
    char b[4];
    std::snprintf(b, sizeof b, " %02X", i < std::strlen(Name) ? unsigned(uint8_t(Name[i])) : 0u);
    hex += b;
  }
  return hex;
}

TEST_F(CreatedArtMessages, SetRequirementsFailOnTheFirstMissingOne) {
  MeetSets(1);
  EXPECT_EQ(Twb_CommandForm::CheckArtCreation(1), 0);
  EXPECT_EQ(Twb_CommandForm::CheckArtCreation(2), 1);
  OwnRole->FBattleExpLow = 10000000;
  EXPECT_EQ(Twb_CommandForm::CheckArtCreation(2), 2);
  OwnRole->FBasicSkills[5].Level = 80;
  EXPECT_EQ(Twb_CommandForm::CheckArtCreation(2), 3);
  OwnRole->FFame = 5000;
  EXPECT_EQ(Twb_CommandForm::CheckArtCreation(2), 4);
  OwnRole->FWorldExp = 5000;
  EXPECT_EQ(Twb_CommandForm::CheckArtCreation(2), 5);
  OwnRole->FInsight = 50;
  OwnRole->FLearnPoints = 65199;
  EXPECT_EQ(Twb_CommandForm::CheckArtCreation(2), 6);
  OwnRole->FLearnPoints = 65200;
  EXPECT_EQ(Twb_CommandForm::CheckArtCreation(2), 0);
  EXPECT_ANY_THROW(Twb_CommandForm::CheckArtCreation(4));
}

TEST_F(CreatedArtMessages, OpeningTheCreationBySetsOwned) {
  // Three sets: the limit.
  MeetSets(3);
  Receive("12 03");
  EXPECT_EQ(TakeNotices(), Texts{GB("自创武功套数已满，每个人最多3套")});
  EXPECT_FALSE(MainWugon);
  // One set owned, set 2 failing on fame.
  MeetSets(1);
  OwnRole->FBattleExpLow = 10000000;
  OwnRole->FBasicSkills[5].Level = 80;
  Receive("12 01");
  EXPECT_EQ(TakeNotices(), Texts{GB("名声不足")});
  EXPECT_FALSE(MainWugon);
  EXPECT_EQ(CommandForm->FArtSetNo, 1);
  // None owned, only set 2 failing: step 1 for set 1.
  Receive("12 00");
  EXPECT_TRUE(TakeNotices().empty());
  ASSERT_TRUE(MainWugon);
  EXPECT_EQ(MainWugon->FStep, 1);
  EXPECT_EQ(MainWugon->FTitle, GB("选择自创武功分类"));
  EXPECT_EQ(MenuHandler->FModalForm, MainWugon.get());
  EXPECT_EQ(CommandForm->FArtSetNo, 1);
  // Nothing met at all: the first reason.
  MainWugon->Close();
  MeetSets(0);
  Receive("12 00");
  EXPECT_EQ(TakeNotices(), Texts{GB("实战经验不足")});
}

// The creation's battle experience is the low counter: a high counter
// does not make up for a low one below the first set's figure.
TEST_F(CreatedArtMessages, TheCreationReadsTheLowBattleExperienceCounter) {
  MeetSets(3);
  OwnRole->FBattleExpLow = 4999999;
  StageCtrl->FBattleExpHigh = 1;
  Receive("12 00");
  EXPECT_EQ(TakeNotices(), Texts{GB("实战经验不足")});
  EXPECT_FALSE(MainWugon);
}

TEST_F(CreatedArtMessages, TheTableLoadsInChunksAndGrowsByUpdates) {
  // 49 bytes after the sub-code: two records, the last byte ignored.
  Receive("03 " + RecordHex(23456, 2, "AB") + " " + RecordHex(23457, 11, "CD") + " FF");
  EXPECT_EQ(StageCtrl->FCreatedArtCount, 2);
  EXPECT_EQ(KFManager->GetKFName(23456), "AB");
  EXPECT_EQ(KFManager->GetCreatedArtCategory(2345603), 3);
  // Chunk 1 with ten records: the count is 2710 whatever it was, the
  // records below keep theirs and the gap is empty.
  std::string chunk = "15";
  for (int i = 0; i < 10; ++i) chunk += " " + RecordHex(uint16_t(30000 + i), 0, "X");
  Receive(chunk);
  EXPECT_EQ(StageCtrl->FCreatedArtCount, 2710);
  ASSERT_EQ(KFManager->CreatedArts().size(), 2710u);
  EXPECT_EQ(KFManager->CreatedArts()[1].Id, 23457);
  EXPECT_EQ(KFManager->CreatedArts()[2].Id, 0);
  EXPECT_EQ(KFManager->CreatedArts()[2709].Id, 30009);
  // An update of a known art changes it in place; a new one is appended.
  Receive("10 A0 5B 04 09 0A 0B 0C 0D 0E " "4E 65 77 4E 61 6D 65 4C 6F 6E 67 65 72 54 68 61 6E");
  EXPECT_EQ(StageCtrl->FCreatedArtCount, 2710);
  EXPECT_EQ(KFManager->GetKFName(23456), "NewNameLongerT");  // cut to 14 bytes
  EXPECT_EQ(KFManager->GetCreatedArtCategory(23456), 5);
  Receive("10 10 27 01 00 01 01 01 01 05 4E");
  EXPECT_EQ(StageCtrl->FCreatedArtCount, 2711);
  EXPECT_EQ(KFManager->GetKFName(10000), "N");
  // A smaller reload shrinks the table again.
  Receive("03");
  EXPECT_EQ(StageCtrl->FCreatedArtCount, 0);
  EXPECT_TRUE(KFManager->CreatedArts().empty());
}

// One record as sent: id, weapon skill 0, a kept byte, four lights, the
// sound and the name field (length byte and 14 bytes).
std::string SentArtRecord(uint16_t Id, const std::string& Name) {
  std::string r = {char(Id & 0xFF), char(Id >> 8), 0, 0, 1, 2, 3, 4, 5, char(Name.size())};
  r += Name;
  r.resize(CreatedArtRecordSize, '\0');
  return r;
}

bool TableHolds(uint16_t Id) {
  const std::vector<TCreatedArtRecord>& arts = KFManager->CreatedArts();
  return std::any_of(arts.begin(), arts.end(), [Id](const TCreatedArtRecord& R) { return R.Id == Id; });
}

TEST_F(CreatedArtMessages, TheTableStopsAtItsBoundWhateverTheServerRepeats) {
  // The last chunk with one record more than it holds: the table ends at
  // its bound, without that record.
  std::string chunk(1, char(27));
  for (int32_t i = 0; i <= CreatedArtChunkRecords; ++i) chunk += SentArtRecord(uint16_t(40000 + i), "C");
  HandleMsg182(*StageCtrl, chunk);
  ASSERT_EQ(KFManager->CreatedArts().size(), CreatedArtTableMost);
  EXPECT_EQ(StageCtrl->FCreatedArtCount, int32_t(CreatedArtTableMost));
  EXPECT_EQ(KFManager->CreatedArts().back().Id, 40000 + CreatedArtChunkRecords - 1);
  EXPECT_FALSE(TableHolds(uint16_t(40000 + CreatedArtChunkRecords)));
  // 2,000 new arts with 60,000-byte names find no room; the name of one
  // held is still changed in place, cut to its field.
  const std::string longName(60000, 'N');
  for (int i = 0; i < 2000; ++i)
    HandleMsg182(*StageCtrl, char(16) + SentArtRecord(uint16_t(10000 + i), "").substr(0, 9) + longName);
  EXPECT_EQ(KFManager->CreatedArts().size(), CreatedArtTableMost);
  EXPECT_EQ(StageCtrl->FCreatedArtCount, int32_t(CreatedArtTableMost));
  EXPECT_FALSE(TableHolds(10000));
  EXPECT_FALSE(TableHolds(11999));
  HandleMsg182(*StageCtrl, char(16) + SentArtRecord(40000, "").substr(0, 9) + longName);
  EXPECT_EQ(KFManager->GetKFName(40000), std::string(14, 'N'));
  EXPECT_EQ(KFManager->CreatedArts().size(), CreatedArtTableMost);
}

TEST_F(CreatedArtMessages, ReloadResumesAnInterruptedPracticeAndRehiresTheBookBoy) {
  StageCtrl->FResume.Kind = 1;
  StageCtrl->FResume.Flags = 0x02;
  OwnRole->FMoney = 999;
  Receive("03");
  EXPECT_TRUE(DrillWugon);
  EXPECT_EQ(OwnRole->FBusyMode, 1);
  EXPECT_EQ(TakeNotices(), Texts{GB("金钱不足 无法雇用书僮")});
  EXPECT_EQ(OwnRole->FBookBoyHired, 0);
  DrillWugon->Close();
  Flush();
  // With the money the boy is hired again.
  StageCtrl->FResume.Kind = 1;
  StageCtrl->FResume.Flags = 0x10;
  OwnRole->FMoney = 1000;
  TakeRequests();
  Receive("03");
  EXPECT_EQ(OwnRole->FBookBoyHired, 1);
  const Texts sent = TakeRequests();
  EXPECT_FALSE(sent.empty());
  EXPECT_TRUE(TakeNotices().empty());
  DrillWugon->Close();
}

TEST_F(CreatedArtMessages, AnswersFlagsAndTheBattleArtList) {
  DZ->FInfoAnswers[0] = 9;
  Receive("00 07");
  EXPECT_EQ(DZ->FInfoAnswers[0], 7);
  Receive("02 34 12");
  EXPECT_EQ(DZ->FInfoAnswers[2], 0x1234);
  // A cut body keeps what came before: the slot was cleared.
  EXPECT_THROW(Receive("02 34"), std::exception);
  EXPECT_EQ(DZ->FInfoAnswers[2], 0);
  DZ->FInfoFlags[4] = 1;
  Receive("01 00 08 09 FF 03");
  const uint8_t flags[9] = {1, 0, 0, 1, 0, 0, 0, 0, 1};
  for (int i = 0; i < 9; ++i) EXPECT_EQ(DZ->FInfoFlags[i], flags[i]) << i;
  // The battle art list takes whole entries and stops at 255.
  Receive("13 E9 03 00 00 D2 04 3C 00 EA 03 00");
  ASSERT_EQ(KFManager->ArtValueCount, 1);
  EXPECT_EQ(KFManager->ArtValues[0].PlayerId, 1001);
  EXPECT_EQ(KFManager->ArtValues[0].ArtId, 1234);
  EXPECT_EQ(KFManager->ArtValues[0].Level, 60);
  std::string many = "13";
  for (int i = 0; i < 300; ++i) many += " 01 00 00 00 02 00 03 00";
  Receive(many);
  EXPECT_EQ(KFManager->ArtValueCount, 255);
  EXPECT_EQ(KFManager->ArtValues.size(), 255u);
}

TEST_F(CreatedArtMessages, LearningAndLightChangeResults) {
  OwnRole->FLearnPoints = 9000;
  OwnRole->FJing = OwnRole->FShen = 50;
  OwnRole->FNeili = 50;
  Receive("0D 01");
  EXPECT_EQ(TakeNotices(), Texts{GB("修改光影成功")});
  EXPECT_EQ(OwnRole->FLearnPoints, 0);
  EXPECT_EQ(OwnRole->FJing, 0);
  EXPECT_EQ(OwnRole->FShen, 0);
  EXPECT_EQ(OwnRole->FNeili, 0);
  Receive("0D 00");
  EXPECT_EQ(TakeNotices(), Texts{GB("修改光影失败")});
  OwnRole->FLearnPoints = 65535;
  Receive("0F A0 5B 3C 00");
  EXPECT_EQ(OwnRole->GetSkillLevel(23456), 60);
  EXPECT_EQ(OwnRole->FLearnPoints, 335);
  EXPECT_EQ(OwnRole->FJing, 1);
  EXPECT_EQ(OwnRole->FShen, 1);
  EXPECT_EQ(OwnRole->FNeili, 1);
  Receive("04 01");
  Receive("04 02");
  EXPECT_EQ(TakeNotices(), (Texts{GB("自创一般武学成功"), GB("自创一般武学失败")}));
}

TEST_F(CreatedArtMessages, RefusalsOfAnInvitation) {
  struct Case {
    const char* Body;
    const char* Notice;  // nullptr: none
  };
  const Case cases[] = {{"0E 01", "被邀请人条件不符"}, {"0E 02", nullptr},
                        {"0E 05", "名声不足"},         {"0E 0F", "线上同时创合体技人数过多"},
                        {"0E 10", nullptr},            {"0E 00", nullptr}};
  for (const Case& c : cases) {
    OwnRole->FAwaitingReply = 1;
    Receive(c.Body);
    EXPECT_EQ(TakeNotices(), c.Notice ? Texts{GB(c.Notice)} : Texts{}) << c.Body;
    EXPECT_EQ(OwnRole->FAwaitingReply, 0);
  }
  // Reasons 3-14 with an invitation pending ask for a partner again while
  // the creation window is open.
  OpenMainWugon(2, 2);
  CommandForm->FArtInvitePending = 1;
  Receive("0E 0C");
  EXPECT_EQ(TakeNotices(), Texts{GB("没有此种类的武功")});
  EXPECT_EQ(ConfirmPrompt(), GB("请邀请合体技对象"));
  EXPECT_EQ(CommandForm->FArtInvitePending, 0);
}

TEST_F(CreatedArtMessages, AnInvitationIsRefusedWhileCreatingAndAnsweredOtherwise) {
  PlayerRecord(2002).SetName("Bob");
  OpenMainWugon(1, -1);
  Receive("05 D2 07 00 00 02");
  EXPECT_EQ(TakeRequests(), Texts{Hex("96 06 D2 07 00 00 02")});
  EXPECT_NE(MenuHandler->FModalForm, Dorv_OKCancelForm.get());
  MainWugon->Close();
  Flush();
  // The countdown question; a refusal cancels.
  Receive("05 D2 07 00 00 02");
  EXPECT_EQ(CommandForm->FArtWeaponSkill, 2);
  EXPECT_EQ(MenuHandler->FModalForm, Dorv_OKCancelForm.get());
  EXPECT_EQ(Dorv_OKCancelForm->FPrompt, "Bob" + GB("想要邀你共创合体技武功"));
  EXPECT_EQ(Dorv_OKCancelForm->FRemaining, 30);
  Dorv_OKCancelForm->FCancelButton->MouseDown(0, 0, 0);
  EXPECT_EQ(TakeRequests(), (Texts{Hex("96 06 D2 07 00 00 02"), Hex("96 0A")}));
  EXPECT_EQ(CommandForm->FArtWeaponSkill, 0);
  // Accepting starts the own self-challenge and says yes.
  Receive("05 D2 07 00 00 02");
  ASSERT_EQ(MenuHandler->FModalForm, Dorv_OKCancelForm.get());
  Dorv_OKCancelForm->FOKButton->MouseDown(0, 0, 0);
  const Texts sent = TakeRequests();
  ASSERT_EQ(sent.size(), 2u);
  // The same set-up as the own self-challenge: opponent 11002, then the random number.
  ASSERT_EQ(sent[0].size(), 23u);
  EXPECT_EQ(sent[0].substr(0, 11), Hex("30 00 00 00 00 01 01 00 09 01 03"));
  EXPECT_EQ(sent[0].substr(11, 4), Hex("FA 2A 00 00"));
  EXPECT_EQ(sent[0].substr(19), Hex("00 00 00 00"));
  EXPECT_EQ(sent[1], Hex("96 06 D2 07 00 00 01"));
  EXPECT_EQ(SceneCtrl->FBattleRequested, 1);
  // An inviter who left the directory: nothing shown.
  Receive("05 0A 00 00 00 04");
  EXPECT_NE(MenuHandler->FModalForm, Dorv_OKCancelForm.get());
}

TEST_F(CreatedArtMessages, TheAnswerToTheOwnInvitation) {
  PlayerRecord(2002).SetName("Bob");
  OwnRole->FAwaitingReply = 1;
  CommandForm->FArtWeaponSkill = 2;
  Receive("06 D2 07 00 00 02");
  EXPECT_EQ(OwnRole->FAwaitingReply, 0);
  EXPECT_EQ(CommandForm->FArtWeaponSkill, 0);
  EXPECT_EQ(TakeNotices(), Texts{"Bob" + GB("不答应跟你共创合体技")});
  Receive("06 D2 07 00 00 01");
  EXPECT_EQ(CommandForm->FArtPartnerId, 2002);
  EXPECT_EQ(SceneCtrl->FBattleRequested, 1);
  const Texts sent = TakeRequests();
  ASSERT_EQ(sent.size(), 1u);
  // The joint challenge against the invitee: kind 9, mode 6, opponent 11002,
  // then the random number.
  ASSERT_EQ(sent[0].size(), 23u);
  EXPECT_EQ(sent[0].substr(0, 11), Hex("30 D2 07 00 00 01 00 01 09 02 06"));
  EXPECT_EQ(sent[0].substr(11, 4), Hex("FA 2A 00 00"));
  EXPECT_EQ(sent[0].substr(19), Hex("00 00 00 00"));
}

TEST_F(CreatedArtMessages, SelfChallengeResults) {
  // Lost: the window goes and the creation is cancelled.
  OpenMainWugon(2, 1);
  Receive("07 01 02");
  EXPECT_EQ(TakeNotices(), Texts{GB("自我挑战失败")});
  EXPECT_FALSE(MainWugon);
  EXPECT_EQ(TakeRequests(), Texts{Hex("96 0A")});
  Flush();
  // Won without a window: nothing.
  Receive("07 01 01");
  EXPECT_FALSE(MainWugon);
  // The joint challenge won opens step 4 with the role by the inviter id.
  PlayerRecord(1001).SetName("Me");
  CommandForm->FArtPartnerId = 2002;
  Receive("07 02 01 E9 03 00 00 D2 07 00 00");
  ASSERT_TRUE(MainWugon);
  EXPECT_EQ(MainWugon->FStep, 4);
  EXPECT_EQ(MainWugon->FParam, 1);
  EXPECT_EQ(MainWugon->FInviterId, 1001);
  EXPECT_EQ(MainWugon->FPartnerId, 2002);
  EXPECT_EQ(MainWugon->FInviterName, "Me");
  MainWugon->FHandedOver = 1;  // closes without the cancel request
  MainWugon->Close();
  Flush();
  // Joint challenge lost: for the reported side only a notice.
  Receive("07 02 02 E9 03 00 00");
  EXPECT_EQ(TakeNotices(), Texts{GB("对方自我挑战失败")});
  EXPECT_TRUE(TakeRequests().empty());
  EXPECT_EQ(CommandForm->FArtPartnerId, 0);
  Receive("07 02 02 D2 07 00 00");
  EXPECT_EQ(TakeNotices(), Texts{GB("自我挑战失败")});
  EXPECT_EQ(TakeRequests(), Texts{Hex("96 0A")});
}

TEST_F(CreatedArtMessages, TheInviterGoesOnFromTheHiddenWeaponStepToTheJointStep) {
  PlayerRecord(1001).SetName("Me");
  PlayerRecord(2002).SetName("Bob");
  OpenMainWugon(2, 2);  // a joint technique at its weapon step
  Receive("07 01 01");  // the own challenge won: hidden, a partner is asked for
  ASSERT_TRUE(MainWugon);
  EXPECT_FALSE(MainWugon->FVisible);
  Receive("06 D2 07 00 00 01");  // Bob accepts
  TakeRequests();
  Receive("07 02 01 E9 03 00 00 D2 07 00 00");
  Flush();
  ASSERT_TRUE(MainWugon);
  EXPECT_EQ(MainWugon->FStep, 4);
  EXPECT_EQ(MainWugon->FParam, 1);
  EXPECT_EQ(MainWugon->FPartnerId, 2002);
  EXPECT_TRUE(MainWugon->FVisible);
  EXPECT_EQ(MenuHandler->FModalForm, MainWugon.get());
  // The weapon step gives way without cancelling the creation.
  EXPECT_TRUE(TakeRequests().empty());
  // A repeated message keeps the open joint step.
  TDorv_MainWugon* open = MainWugon.get();
  Receive("07 02 01 E9 03 00 00 D2 07 00 00");
  EXPECT_EQ(MainWugon.get(), open);
}

TEST_F(CreatedArtMessages, TheServersWordEndsTheWaitForAnNpc) {
  SceneCtrl->FNpcAnswerPending = 1;
  Receive("11");
  EXPECT_EQ(SceneCtrl->FNpcAnswerPending, 0);
}

TEST_F(CreatedArtMessages, TheEndOfACreationClosesEveryWindow) {
  OpenMainWugon(3, 2);
  TDorv_BuildLight& builder = OpenLightBuilder();
  builder.FMode = TDorv_BuildLight::GeneralMode;
  SceneCtrl->FSceneMode = TSceneMode::LightBuilder;
  const uint8_t lights[4] = {1, 2, 3, 4};
  OpenLightPreview(1001, 0, lights, "100602A");
  EXPECT_EQ(SceneCtrl->FSceneMode, TSceneMode::ArtPreview);
  OwnRole->FAwaitingReply = 1;
  TakeRequests();
  Receive("0B 02");
  EXPECT_EQ(TakeNotices(), Texts{GB("对方离线，自创武功失败")});
  EXPECT_EQ(OwnRole->FAwaitingReply, 0);
  EXPECT_FALSE(MainWugon);
  EXPECT_FALSE(LightForm);
  EXPECT_FALSE(BuildLight);
  EXPECT_FALSE(EditLight);
  EXPECT_FALSE(KFDemo);
  EXPECT_EQ(SceneCtrl->FSceneMode, TSceneMode::OpenMap);
  // The step-3 window of the clean-up sends its cancel.
  EXPECT_EQ(TakeRequests(), Texts{Hex("96 0A")});
  Flush();
  Receive("0B 01");
  Receive("0B 05");
  Receive("0A 01");
  EXPECT_EQ(TakeNotices(), (Texts{GB("自创者取消，自创武功失败"), GB("自创合体技成功")}));
}

// The server's leave to change a light (182/12) names no art: the own
// created art is it, or the one pressed in the list when there are several.
// Four lights and a sound later, finishing sends 0x96/12 for that art.
TEST_F(CreatedArtMessages, ALightChangeIsForTheOwnCreatedArt) {
  WriteLightTiles(16);
  Receive("0C 00");
  EXPECT_EQ(TakeNotices(), Texts{GB("非创始者")});
  // None of his own: told so, nothing opens.
  Learn(1201, 50);
  Receive("0C 01");
  EXPECT_EQ(TakeNotices(), Texts{GB("非创始者")});
  EXPECT_FALSE(LightForm);
  EXPECT_FALSE(BuildLight);
  EXPECT_FALSE(Dorv_Form && Dorv_Form->FVisible);
  struct Case {
    std::vector<uint16_t> Arts;
    int32_t Row;  // pressed in the list; 0 none shown
    uint16_t Art;
    uint16_t Level;
    std::string Sent;
  };
  const Case cases[] = {
      {{23456}, 0, 23456, 40, Hex("96 0C A0 5B 01 02 03 04 07")},
      {{23456, 23457}, 2, 23457, 35, Hex("96 0C A1 5B 01 02 03 04 07")},
  };
  for (const Case& c : cases) {
    for (size_t i = 0; i < c.Arts.size(); ++i) Learn(c.Arts[i], c.Arts[i] == c.Art ? c.Level : 60);
    Receive("0C 01");
    if (c.Row > 0) {
      EXPECT_FALSE(BuildLight);
      ASSERT_TRUE(Dorv_Form && Dorv_Form->FVisible);
      ASSERT_EQ(Dorv_Form->Rows.size(), c.Arts.size());
      const TPoint p = Dorv_Form->RowPoint(c.Row - 1, c.Row - 1);
      PressAt(p.X + 2, p.Y + 2);
      EXPECT_FALSE(Dorv_Form->FVisible);
    }
    ASSERT_TRUE(BuildLight) << c.Art;
    EXPECT_EQ(CommandForm->FArtToModify, c.Art);
    EXPECT_EQ(BuildLight->FMode, TDorv_BuildLight::ModifyMode);
    EXPECT_EQ(BuildLight->FRefArt, c.Art);
    EXPECT_EQ(BuildLight->FArtLevel, c.Level);
    ASSERT_TRUE(LightForm);
    EXPECT_EQ(SceneCtrl->FSceneMode, TSceneMode::LightBuilder);
    for (int32_t k = 1; k <= 4; ++k) {
      const TPoint from = TDorv_BuildLight::TilePos(k), to = TDorv_BuildLight::SlotPos(k);
      BuildLight->MouseDown(0, 0, from.X + 40, from.Y + 40);
      BuildLight->MouseMove(0, to.X + 10, to.Y + 10);
      BuildLight->MouseUp(0, 0, to.X + 10, to.Y + 10);
    }
    LightForm->FSoundNumbers = {"7"};
    LightForm->FSoundPop->FRows = {"1.x"};
    LightForm->ChooseSound(0);
    LightForm->FinishClick();
    AnswerConfirm(true);
    EXPECT_EQ(TakeRequests(), Texts{c.Sent});
    EXPECT_FALSE(BuildLight);
    Flush();
    for (uint16_t art : c.Arts) OwnRole->RemoveArt(art);
  }
  Dorv_Form.reset();
}

}  // namespace
