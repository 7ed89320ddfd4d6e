/*
 * Checks the creation window step by step without a server: choosing the kind and weapon, the
 * self-challenge, listing and accepting reference arts, naming, the hand-over to the light builder
 * and the joint technique's partner exchange. The tests call the window's handlers directly, then
 * compare the notices shown, the request bytes sent and the fields left behind. State passes
 * between steps through the globals MainWugon, CommandForm, OwnRole and BuildLight, so a test that
 * starts at a later step first sets by hand what the earlier steps would have left there. Requests
 * and notices pile up until taken, which is why some tests take and discard them before the next
 * check.
 */
#include "skills/created/MainWugon.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/wb_commandform.h"
#include "platform/app.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "scene/game_input.h"
#include "scene/wb_scene.h"
#include "skills/created/BuildLight.h"
#include "skills/kungfu/TVW_KF_Unit.h"
#include "testkit/created_art_fixture.h"
#include "testkit/own_man.h"
#include "testkit/wire_frames.h"
#include "ui/wb_cursor.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_type.h"
#include "world/wb_man.h"
#include "world/wb_party.h"

namespace {

using Texts = std::vector<std::string>;

// Weapon-skill index 2 (the sword) is category 3.
constexpr uint8_t Sword = 3;

// Supplies an art table in which the sword arts differ by one trait or another that matters to the
// reference list: a second category, high power, a list flag, kind 4 or a fixed id. Art 1206
// belongs to category 5 and so stays out of the sword's list. Only 1201, 1202 and 1206 get names,
// which the tests use for list rows, prompts and the name-in-use check.
class CreationWindow : public CreatedArtFixture {
protected:
  CreationWindow() {
    TKFAttrRecord strong = Art(1203, 3, {Sword});
    strong.PowerA = 1, strong.PowerB = 0, strong.PowerC = 49;  // 50 at level 100
    TKFAttrRecord flagged = Art(1204, 3, {Sword});
    flagged.ListFlag = 1;
    KFManager->SetAttrTable({Art(1201, 3, {1, Sword}), Art(1202, 3, {Sword}), strong, flagged,
                             Art(1205, 4, {Sword}), Art(1206, 3, {5}), Art(3858, 3, {Sword})});
    std::vector<TKFNameRecord> names;
    for (const auto& [id, name] : std::vector<std::pair<int32_t, const char*>>{
             {1201, "青锋剑法"}, {1202, "柔云剑法"}, {1206, "掌法"}}) {
      TKFNameRecord n;
      n.Id = id;
      n.Name.Assign(GB(name));
      names.push_back(n);
    }
    KFManager->SetNameTable(names);
  }
  // Step 2 with the row of Label chosen.
  void ChooseWeapon(const char* Label) {
    // Opens step 2 for a general art only when no window exists, so repeated calls within a test
    // act on the same window, and a call after a refusal that closed it starts a fresh one.
    if (!MainWugon) OpenMainWugon(2, 1);
    // Searching by label keeps the tests independent of the row order. The labels are UTF-8, so
    // they are compared without GB().
    for (int32_t row = 0; row < CreatedWeaponKindCount; ++row)
      if (std::string(CreatedWeaponKinds[row].Label) == Label) MainWugon->ChooseEntry(row);
  }
};

// Meets one more condition before each new try, which pins the order of the checks: readied art,
// then weapon, then level. Each refusal gives exactly one notice, so the first failed check ends
// the choice. With art set 2 the basic skill must reach 80, hence the tries at 79 and 80.
TEST_F(CreationWindow, TheWeaponStepChecksReadiedArtWeaponAndLevel) {
  CommandForm->FArtSetNo = 2;
  OwnRole->FBasicSkills[2].Level = 79;
  ChooseWeapon("剑");
  EXPECT_EQ(TakeNotices(), Texts{GB("此类武功尚未装备")});
  OwnRole->FReadiedArts[2] = 1201;
  ChooseWeapon("剑");
  EXPECT_EQ(TakeNotices(), Texts{GB("自创武功必须搭配相对应的武器")});
  Wield(12001, 2);
  ChooseWeapon("剑");
  EXPECT_EQ(TakeNotices(), Texts{GB("基本剑法") + GB("等级必须") + "80" + GB("级")});
  EXPECT_TRUE(MainWugon->FChosenText.empty());
  OwnRole->FBasicSkills[2].Level = 80;
  ChooseWeapon("剑");
  EXPECT_TRUE(TakeNotices().empty());
  EXPECT_EQ(MainWugon->FChosenText, GB("剑"));
  // The chosen value is the basic-skill index from CreatedWeaponKinds, not the row that was
  // clicked.
  EXPECT_EQ(MainWugon->FChosenValue, 2);
  EXPECT_EQ(CommandForm->FArtSkillLevel, 80);
}

TEST_F(CreationWindow, ThePalmTakesAnEmptyHandOrAPalmWeapon) {
  // Under art set 1 a basic skill of 60 is enough, so the last refusal here can only come from the
  // weapon.
  CommandForm->FArtSetNo = 1;
  OwnRole->FReadiedArts[11] = 1206;
  OwnRole->FBasicSkills[11].Level = 60;
  ChooseWeapon("掌");
  EXPECT_TRUE(TakeNotices().empty());
  EXPECT_EQ(MainWugon->FChosenValue, 11);
  Wield(18005, 0);
  ChooseWeapon("掌");
  EXPECT_TRUE(TakeNotices().empty());
  Wield(11001, 1);
  ChooseWeapon("掌");
  EXPECT_EQ(TakeNotices(), Texts{GB("自创武功必须搭配相对应的武器")});
}

TEST_F(CreationWindow, FromTheKindToTheSelfChallenge) {
  OpenMainWugon(1, -1);
  MainWugon->ConfirmClick();  // nothing chosen
  EXPECT_EQ(MainWugon->FStep, 1);
  MainWugon->ChooseEntry(0);
  MainWugon->ConfirmClick();
  ASSERT_TRUE(MainWugon);
  EXPECT_EQ(MainWugon->FStep, 2);
  EXPECT_EQ(MainWugon->FKind, 1);
  EXPECT_EQ(MainWugon->FPop->FRows.size(), 6u);
  Flush();
  // A sword art below 60 is no reference: refused, and the window closes.
  OwnRole->FReadiedArts[2] = 1201;
  OwnRole->FBasicSkills[2].Level = 60;
  Wield(12001, 2);
  // Level 59 passes the weapon choice, which looks at the readied art and the basic skill; the
  // reference art's level is tested only on confirming.
  Learn(1201, 59);
  ChooseWeapon("剑");
  MainWugon->ConfirmClick();
  EXPECT_EQ(TakeNotices(), Texts{GB("身上没有符合此种类的武功或等级不足60级")});
  EXPECT_FALSE(MainWugon);
  Flush();
  Learn(1201, 60);
  ChooseWeapon("剑");
  MainWugon->ConfirmClick();
  // The window is hidden rather than closed while the prompt is up, because ChallengeWon still
  // needs it to go on to step 3.
  EXPECT_FALSE(MainWugon->FVisible);
  EXPECT_EQ(ConfirmPrompt(), GB("自创武功前，必须自我挑战成功，你现在是否愿意接受跟自己战斗？"));
  AnswerConfirm(true);
  const Texts sent = TakeRequests();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0], Hex("96 0D 02"));
  // The first byte is the message code, 0x30 = 48, followed by a four-byte zero and six fixed
  // bytes, 11 in all. The rest of the message is left out of the comparison.
  EXPECT_EQ(sent[1].substr(0, 11), Hex("30 00 00 00 00 01 01 00 09 01 03"));
  EXPECT_EQ(CommandForm->FArtWeaponClass, 12);
  EXPECT_EQ(SceneCtrl->FBattleRequested, 1);
  // Won: step 3 with the reference list of the sword.
  MainWugon->ChallengeWon();
  Flush();
  ASSERT_TRUE(MainWugon);
  EXPECT_EQ(MainWugon->FStep, 3);
  EXPECT_EQ(MainWugon->FPop->FRows, Texts{GB("青锋剑法")});
  // Refusing the prompt instead cancels and closes.
  MainWugon->Close();
  Flush();
  // Closing step 3 sends its own cancel; it is discarded here so that the next check sees only the
  // one from the refused prompt.
  TakeRequests();
  CommandForm->OnSelfChallengeAnswer(false, 2);
  EXPECT_EQ(TakeRequests(), Texts{Hex("96 0A")});
}

// All arts are learnt at 70, so level plays no part in what is left out. Art 1203 is missing from
// the list although IsReferenceCandidate accepts it: the list applies a further test that this
// function does not make.
TEST_F(CreationWindow, ReferenceArtsAreTheCandidatesOfTheWeaponSkill) {
  for (uint16_t id : {1201, 1202, 1203, 1204, 1205, 1206, 3858}) Learn(id, 70);
  Learn(23456, 90);  // a created art is never a reference
  OpenMainWugon(3, 2);
  EXPECT_EQ(MainWugon->FArtIds, (std::vector<int32_t>{1201, 1202}));
  EXPECT_TRUE(MainWugon->FindReferenceArts(1, 2));
  EXPECT_TRUE(MainWugon->FindReferenceArts(1, 0));  // 1201 serves the blade too
  EXPECT_FALSE(MainWugon->FindReferenceArts(1, 3));
  EXPECT_FALSE(IsReferenceCandidate(3858));
  // 10001 is the lowest id above the limit of 10000 for self-created arts.
  EXPECT_FALSE(IsReferenceCandidate(10001));
  EXPECT_FALSE(IsReferenceCandidate(1205));
  EXPECT_FALSE(IsReferenceCandidate(1204));
  EXPECT_TRUE(IsReferenceCandidate(1203));
}

// The list of step 3 also shows arts below 60; the level is checked when a row is chosen. Step 4
// has no such limit and takes the same art at 59.
TEST_F(CreationWindow, StepThreeRefusesLowReferencesAndStepFourTakesThem) {
  Learn(1201, 59);
  Learn(1202, 60);
  OpenMainWugon(3, 2);
  MainWugon->ChooseEntry(0);
  EXPECT_EQ(TakeNotices(), Texts{GB("参考武学等级必须60级以上")});
  EXPECT_TRUE(MainWugon->FChosenText.empty());
  MainWugon->ChooseEntry(1);
  EXPECT_EQ(MainWugon->FRefArt, 1202);
  EXPECT_EQ(MainWugon->FRefLevel, 60);
  EXPECT_EQ(MenuHandler->FFocused, MainWugon->FEditor);
  MainWugon->Close();
  Flush();
  TakeRequests();
  // The parameter of step 4 is the role, so the weapon skill must be in CommandForm before the
  // window opens and fills its list.
  CommandForm->FArtWeaponSkill = 2;
  // The data holds the inviter's id, then the partner's, each four bytes with the lowest first: E9
  // 03 00 00 is 0x3E9 = 1001, D2 07 00 00 is 0x7D2 = 2002.
  OpenMainWugon(4, 1, Hex("E9 03 00 00 D2 07 00 00"));
  MainWugon->ChooseEntry(0);
  EXPECT_TRUE(TakeNotices().empty());
  EXPECT_EQ(MainWugon->FRefArt, 1201);
}

TEST_F(CreationWindow, ArtNames) {
  struct Case {
    std::string Name;
    bool Bad;
  };
  // The explicit length 3 keeps the NUL and the B behind it in the string. The last literal is
  // split because a hex escape takes in every hex digit that follows, so the A would otherwise
  // become part of \x3E.
  const Case cases[] = {{GB("青锋"), false},          {"AB", false},
                        {GB("青锋") + "\xC7", true},  {"A B", true},
                        {std::string("A\0B", 3), true}, {"\xA1\x40", true},
                        {"\xFC\x61", true},           {"\xC7\x3E" "A", true}};
  for (const Case& c : cases) EXPECT_EQ(TDorv_MainWugon::IsBadArtName(c.Name), c.Bad) << c.Name;
}

TEST_F(CreationWindow, NamingHandsOverToTheLightBuilder) {
  Learn(1202, 80);
  OwnRole->FBasicSkills[5].Level = 100;
  // Step 2 normally stores this level; the test starts at step 3 and must set it before the
  // hand-over, where it enters the new art's level.
  CommandForm->FArtSkillLevel = 100;
  OpenMainWugon(3, 2);
  // No reference chosen: nothing.
  MainWugon->FEditor->SetText(GB("飞 剑"));
  MainWugon->ToLightBuilder();
  EXPECT_TRUE(TakeNotices().empty());
  EXPECT_EQ(MainWugon->FEditor->FText, GB("飞剑"));  // the blank cleaned away
  MainWugon->ChooseEntry(0);
  MainWugon->FEditor->SetText(GB("柔云剑法"));  // a name in use
  MainWugon->ToLightBuilder();
  EXPECT_EQ(TakeNotices(), Texts{GB("武功名称已经有人命名")});
  EXPECT_TRUE(MainWugon->FEditor->FText.empty());
  // A trailing lead byte without its pair makes the name malformed, which gives a different notice
  // from a name in use.
  MainWugon->FEditor->SetText(GB("飞剑") + "\xB0");
  MainWugon->ToLightBuilder();
  EXPECT_EQ(TakeNotices(), Texts{GB("请正确输入武功名称")});
  MainWugon->FEditor->SetText(GB("飞剑"));
  MainWugon->ToLightBuilder();
  EXPECT_FALSE(MainWugon);
  EXPECT_TRUE(TakeRequests().empty());  // the hand-over sends no cancel
  ASSERT_TRUE(BuildLight);
  EXPECT_EQ(BuildLight->FMode, TDorv_BuildLight::GeneralMode);
  EXPECT_EQ(BuildLight->FRefArt, 1202);
  EXPECT_EQ(BuildLight->FArtName, GB("飞剑"));
  EXPECT_EQ(BuildLight->FWeaponSkill, 2);
  // 0.025 x 100 + 0.025 x 100 + 0.45 x 80 = 41
  EXPECT_EQ(BuildLight->FArtLevel, 41);
  EXPECT_EQ(SceneCtrl->FSceneMode, TSceneMode::LightBuilder);
  ASSERT_TRUE(LightForm);
  // Closing step 3 itself cancels.
  Flush();
  OpenMainWugon(3, 2);
  MainWugon->FCloseButton->OnMouseDown();
  EXPECT_EQ(TakeRequests(), Texts{Hex("96 0A")});
  EXPECT_FALSE(MainWugon);
}

// Plays both roles in turn. Each side sends the other its reference art, and the inviter's message
// also carries the name; the builder opens for the inviter only after the partner's choice has
// come in.
TEST_F(CreationWindow, TheJointStepWithBothPartners) {
  Learn(1201, 50);
  CommandForm->FArtWeaponSkill = 2;
  OpenMainWugon(4, 1, Hex("E9 03 00 00 D2 07 00 00"));
  MainWugon->ChooseEntry(0);
  MainWugon->FEditor->SetText(GB("柔云剑法"));  // in use: nothing at all
  MainWugon->ConfirmClick();
  EXPECT_TRUE(ConfirmPrompt().empty());
  EXPECT_TRUE(TakeNotices().empty());
  MainWugon->FEditor->SetText(GB("双剑"));
  MainWugon->ConfirmClick();
  EXPECT_EQ(ConfirmPrompt(), GB("确定选择参考「青锋剑法」武功？"));
  AnswerConfirm(true);
  // After 96 07 come the receiver's id 2002 and the reference art as two bytes, low first: B1 04
  // is 0x04B1 = 1201. The name follows without a length.
  EXPECT_EQ(TakeRequests(), Texts{Hex("96 07 D2 07 00 00 B1 04") + GB("双剑")});
  EXPECT_EQ(MainWugon->FRefConfirmed, 1);
  EXPECT_EQ(MenuHandler->FModalForm, MainWugon.get());
  MainWugon->ToLightBuilder();
  EXPECT_EQ(TakeNotices(), Texts{GB("对方尚未确认")});
  MainWugon->ApplyPartnerChoice(Hex("B2 04"));
  EXPECT_EQ(MainWugon->FPartnerRefName, GB("柔云剑法"));
  MainWugon->ToLightBuilder();
  ASSERT_TRUE(BuildLight);
  EXPECT_EQ(BuildLight->FMode, TDorv_BuildLight::JointMode);
  EXPECT_EQ(BuildLight->FPartnerRefArt, 1202);
  EXPECT_TRUE(TakeRequests().empty());
  // The partner confirms without a name; the inviter's name comes to him.
  CloseLightBuilder();
  Flush();
  OpenMainWugon(4, 2, Hex("E9 03 00 00 D2 07 00 00"));
  EXPECT_FALSE(MainWugon->FEditor);
  MainWugon->ChooseEntry(0);
  MainWugon->ConfirmClick();
  AnswerConfirm(true);
  EXPECT_EQ(TakeRequests(), Texts{Hex("96 07 E9 03 00 00 B1 04")});
  MainWugon->ApplyPartnerChoice(Hex("B2 04") + GB("双剑"));
  EXPECT_EQ(MainWugon->FArtName, GB("双剑"));
  // The partner's window closes without a cancel.
  MainWugon->Close();
  EXPECT_TRUE(TakeRequests().empty());
}

TEST_F(CreationWindow, ThePartnerPick) {
  OpenMainWugon(2, 2);
  // Set by hand because the test skips the weapon choice; ChallengeWon copies it to CommandForm,
  // where step 4 later looks for it.
  MainWugon->FWeaponSkill = 2;
  MainWugon->ChallengeWon();
  EXPECT_EQ(CommandForm->FArtWeaponSkill, 2);
  EXPECT_EQ(ConfirmPrompt(), GB("请邀请合体技对象"));
  AnswerConfirm(true);
  EXPECT_EQ(MouseCursor->FShape, 50);
  Twb_Man& other = *wb_Mans->GetMan(wb_Mans->AddMan(2002));
  struct Case {
    Twb_Man* Target;
    const char* Notice;
  };
  // Nothing under the mouse, the own man, a man in a team, a man with
  // another weapon: asked again each time.
  PutTeam(3003, {3004});
  Twb_Man& teamed = *wb_Mans->GetMan(wb_Mans->IndexOf(3004));
  const Case refusals[] = {{nullptr, nullptr},
                           {wb_Mans->MyRole, nullptr},
                           {&teamed, "组队状态不能邀请"},
                           {&other, "对方装备武器不符"}};
  for (const Case& c : refusals) {
    MenuHandler->FHovered = c.Target ? THoveredRef(c.Target) : THoveredRef();
    MainWugon->PickPartner();
    EXPECT_EQ(TakeNotices(), c.Notice ? Texts{GB(c.Notice)} : Texts{});
    EXPECT_EQ(ConfirmPrompt(), GB("请邀请合体技对象"));
    EXPECT_TRUE(TakeRequests().empty());
  }
  Wield(12001, 2);
  // The other man's weapon is read from slot 2 of his FEquip; it has to suit the weapon skill of
  // the technique before the invitation goes out.
  other.FEquip[2].ItemId = 12001;
  MenuHandler->FHovered = THoveredRef(&other);
  MainWugon->PickPartner();
  // The invitation names the man, 2002, and the weapon skill, 2.
  EXPECT_EQ(TakeRequests(), Texts{Hex("96 05 D2 07 00 00 02")});
  EXPECT_EQ(TakeNotices(), Texts{GB("讯息已送出，等待对方回应")});
  EXPECT_EQ(CommandForm->FArtInvitePending, 1);
  EXPECT_EQ(OwnRole->FAwaitingReply, 1);
  // Refusing the prompt cancels the creation.
  MainWugon->AnswerInvitePrompt(false);
  EXPECT_EQ(TakeRequests(), Texts{Hex("96 0A")});
  EXPECT_FALSE(MainWugon);
}

// A right press while the partner is picked asks for him again: OK picks
// anew, Cancel gives the creation up at the server.
TEST_F(CreationWindow, ARightPressDuringThePartnerPickAsksAgain) {
  // The mouse events go through MenuHandler here instead of a direct call, so the game's input
  // handling has to be installed for the right press to reach the partner pick.
  InstallGameInput();
  OpenMainWugon(2, 2);
  MainWugon->FWeaponSkill = 2;
  MainWugon->ChallengeWon();
  AnswerConfirm(true);
  ASSERT_EQ(MouseCursor->FShape, 50);
  ASSERT_EQ(MouseCursor->FPicking, 1);
  MenuHandler->FHovered = THoveredRef();
  MenuHandler->MouseDown(mbRight, 0, 300, 300);
  MenuHandler->MouseUp(mbRight, 0, 300, 300);
  EXPECT_EQ(MouseCursor->FPicking, 0);
  EXPECT_EQ(ConfirmPrompt(), GB("请邀请合体技对象"));
  AnswerConfirm(true);
  EXPECT_EQ(MouseCursor->FShape, 50);
  EXPECT_EQ(MouseCursor->FPicking, 1);
  // Asking again is purely local: the server hears nothing until the prompt is refused.
  EXPECT_TRUE(TakeRequests().empty());
  MenuHandler->MouseDown(mbRight, 0, 300, 300);
  MenuHandler->MouseUp(mbRight, 0, 300, 300);
  AnswerConfirm(false);
  EXPECT_EQ(TakeRequests(), Texts{Hex("96 0A")});
  EXPECT_FALSE(MainWugon);
  RemoveGameInput();
}

}  // namespace
