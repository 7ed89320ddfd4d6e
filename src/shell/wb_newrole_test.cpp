#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/groleuse.h"
#include "engine/wb_db.h"
#include "net/wb_commute.h"
#include "platform/gb_text.h"
#include "platform/surface.h"
#include "platform/tick_clock.h"
#include "shell/wb_game.h"
#include "shell/wb_newrole.h"
#include "shell/wb_stage.h"
#include "testkit/picture_cache_fixtures.h"
#include "testkit/sprite_writer.h"
#include "testkit/stage_fixture.h"
#include "testkit/wire_frames.h"
#include "text/_DGL_DirtyWord.h"
#include "ui/wb_datepop.h"
#include "ui/wb_menu_type.h"

namespace {

class Creation : public StageFixture {
protected:
  void SetUp() override {
    StageFixture::SetUp();
    for (int i = 0; i < 7; ++i) Stage->FBaseAttributes[i] = static_cast<uint8_t>(20 + i);
    Stage->LeaveStage();  // the login stage makes the request builder
    Stage->LeaveStage();
  }
  void TearDown() override {
    DirtyWordFilter.reset();
    StageFixture::TearDown();
  }
  Twb_NewRoleForm& Form() { return *Stage->FNewRoleForm; }
  void SubmitTexts(const std::string& Name, const std::string& Nickname) {
    Form().FNameEdit->FText = Name;
    Form().FNicknameEdit->FText = Nickname;
    Form().Submit();
  }
  std::vector<std::string> Queued() {
    std::vector<std::string> all(Commute->FThrottledQueue.begin(), Commute->FThrottledQueue.end());
    Commute->FThrottledQueue.clear();
    return all;
  }
};

}  // namespace

TEST_F(Creation, StartPlaceFromTheFirstClick) {
  struct Case {
    int32_t X, Y;
    int16_t Place;
  } cases[] = {
      {400, 300, 1305},       // far from every point
      {125 + 30, 121, 1305},  // the first point itself
      {120, 522 - 30, 3304},  // the edge of the second's 30 pixels
      {120, 522 - 31, 1305},
      {742 - 50, 87, 2802},   // the third and fourth take 50 pixels
      {747 + 30, 457 + 40, 8105},
  };
  for (const Case& c : cases) {
    Twb_NewRoleForm form;
    EXPECT_EQ(form.FChoosingPlace, 1);
    form.ChoosePlace(c.X, c.Y);
    EXPECT_EQ(form.FChoosingPlace, 0);
    EXPECT_EQ(form.FStartPlace, c.Place) << c.X << "," << c.Y;
  }
}

TEST_F(Creation, StyleChoosers) {
  Twb_NewRoleForm& f = Form();
  // The body chooser skips 5 and 131 both ways and stops at its ends.
  f.FBody = 4;
  f.BodyStep(1);
  EXPECT_EQ(f.FBody, 6);
  f.BodyStep(-1);
  EXPECT_EQ(f.FBody, 4);
  f.FBody = 130;
  f.BodyStep(1);
  EXPECT_EQ(f.FBody, 132);
  f.FBody = 8;
  EXPECT_FALSE(f.CanStepBody(1));
  f.BodyStep(1);
  EXPECT_EQ(f.FBody, 8);
  f.FBody = 128;
  EXPECT_FALSE(f.CanStepBody(-1));
  EXPECT_TRUE(f.CanStepBody(1));
  // The head chooser runs 1..4 and 128..132.
  f.FHead = 4;
  EXPECT_FALSE(f.CanStepHead(1));
  f.FHead = 129;
  f.HeadStep(-1);
  EXPECT_EQ(f.FHead, 128);
  // Sliders: ends of the track are the ends of the range; 5 snaps to 4.
  f.FBody = 1;
  f.BodySlide(551);
  EXPECT_EQ(f.FBody, 8);
  f.BodySlide(499);
  EXPECT_EQ(f.FBody, 1);
  f.BodySlide(499 + 30);  // 1 + 30 x 7 / 52 = 5.04: 5, snapped to 4
  EXPECT_EQ(f.FBody, 4);
  EXPECT_EQ(f.BodySliderX(), 499 + 22);
  f.FHead = 1;
  f.HeadSlide(390);
  EXPECT_EQ(f.FHead, 4);
  EXPECT_EQ(f.HeadSliderX(), 390);
}

TEST_F(Creation, SexButtonsSwapTheStylesOfTheOtherSex) {
  Twb_NewRoleForm& f = Form();
  f.FHead = 3;
  f.FBody = 2;
  f.ChooseSex(1);  // already the first sex's styles: nothing
  EXPECT_EQ(f.FHead, 3);
  f.ChooseSex(0);
  EXPECT_EQ(f.FHead, 128);
  EXPECT_EQ(f.FBody, 128);
  EXPECT_EQ(f.FHeadOther, 3);
  EXPECT_EQ(f.FBodyOther, 2);
  f.ChooseSex(0);
  EXPECT_EQ(f.FHead, 128);
  f.ChooseSex(1);
  EXPECT_EQ(f.FHead, 3);
  EXPECT_EQ(f.FBody, 2);
}

TEST_F(Creation, AttributePointsStopAtTheMaximum) {
  Stage->FBaseAttributes[0] = 27;
  Form().ResetAttributes();
  Twb_NewRoleForm& f = Form();
  EXPECT_EQ(f.FFreePoints, 5);
  EXPECT_EQ(f.FAttr[0], 27);
  EXPECT_FALSE(f.FMinus[0]->FEnabled);
  for (int i = 0; i < 5; ++i) f.AttrPlus(0);
  EXPECT_EQ(f.FAttr[0], 30) << "it stops at 30";
  EXPECT_EQ(f.FFreePoints, 2);
  EXPECT_FALSE(f.FPlus[0]->FEnabled);
  for (int j = 1; j < 7; ++j) EXPECT_TRUE(f.FPlus[j]->FEnabled) << "points are left";
  f.AttrPlus(1);
  f.AttrPlus(1);
  EXPECT_EQ(f.FFreePoints, 0);
  for (int j = 0; j < 7; ++j) EXPECT_FALSE(f.FPlus[j]->FEnabled);
  f.AttrMinus(1);
  EXPECT_EQ(f.FAttr[1], 22);
  EXPECT_EQ(f.FFreePoints, 1);
  EXPECT_FALSE(f.FPlus[0]->FEnabled) << "still at the maximum";
  for (int j = 1; j < 7; ++j) EXPECT_TRUE(f.FPlus[j]->FEnabled);
  f.AttrMinus(1);
  EXPECT_FALSE(f.FMinus[1]->FEnabled) << "back at its base";
  f.AttrMinus(1);
  EXPECT_EQ(f.FAttr[1], 21);
}

TEST_F(Creation, FreePointsFollowTheServerVariant) {
  struct Case {
    uint8_t K1, K2, K3, K4;
    int32_t Points;
  } cases[] = {{0, 0, 0, 0, 5}, {1, 0, 0, 0, 12}, {0, 1, 0, 0, 12},
               {0, 0, 1, 0, 32}, {0, 0, 0, 1, 15}, {0, 1, 1, 0, 32}, {1, 0, 1, 1, 15}};
  for (const Case& c : cases) {
    Form1->FServerKind1 = c.K1;
    Form1->FServerKind2 = c.K2;
    Form1->FServerKind3 = c.K3;
    Form1->FServerKind4 = c.K4;
    Form().ResetAttributes();
    EXPECT_EQ(Form().FFreePoints, c.Points);
  }
}

// The battle-side value 11 marks the server as variant A: a creation window
// made after it gives its twelve free points.
TEST_F(Creation, BattleSideValueElevenGivesVariantAsPoints) {
  EXPECT_EQ(Form().FFreePoints, 5);
  Stage->Dispatch(50, Hex("0B"));
  Stage->EnterNewRole();
  EXPECT_EQ(Form().FFreePoints, 12);
}

TEST_F(Creation, RerollAsksOnceUntilTheAnswer) {
  Form().Reroll();
  Form().Reroll();
  EXPECT_EQ(Queued(), std::vector<std::string>{"v\x03"});
  // The answer, message 90 sub-code 3, brings new base values.
  Stage->Dispatch(90, Hex("03 0F 10 11 12 13 14 15"));
  EXPECT_EQ(Form().FAttr[0], 15);
  EXPECT_EQ(Form().FAttr[6], 21);
  EXPECT_EQ(Form().FRerollAsked, 0);
  Form().Reroll();
  EXPECT_EQ(Queued().size(), 1u);
  // Other sub-codes leave the window alone.
  Stage->Dispatch(90, Hex("01 00 00 00 00 00 00 00"));
  EXPECT_EQ(Form().FAttr[0], 15);
}

TEST_F(Creation, NamesAreChecked) {
  DirtyWordFilter = std::make_unique<DGL_DirtyWord>();
  DirtyWordFilter->Add(GB("坏蛋"));
  struct Case {
    std::string Name, Nickname;
    bool Allowed;
  } cases[] = {
      {GB("林平之"), GB("小林"), true},
      {"Lin", "Nick", true},
      {"", "Nick", false},
      {"Lin", "", false},
      {GB("系统"), "Nick", false},
      {" " + GB("系统") + " ", "Nick", false},
      {"Li n", "Nick", false},
      {"Lin!", "Nick", false},
      {"Lin", "Ni\tck", false},
      {GB("坏蛋王"), "Nick", false},
      {"Lin", GB("大坏蛋"), false},
      {"Lin\xC7\x89", "Nick", false},  // 0xC7 with a second byte above 136
      {"Lin\xC8\x50", "Nick", false},  // 0xC8 with 43..211
      {"Lin\xA1\xA1", "Nick", false},  // lead byte 0xA1
      {"Lin\x81\x40", "Nick", false},  // not BIG5-shaped
      {"Lin\xC1", "Nick", false},      // a lead byte without its second byte
  };
  for (const Case& c : cases)
    EXPECT_EQ(Form().NamesAllowed(c.Name, c.Nickname), c.Allowed) << c.Name << "/" << c.Nickname;
  // On a server of group 3 the word list does not count.
  Stage->FServerNo = 250;
  EXPECT_TRUE(Form().NamesAllowed(GB("坏蛋王"), "Nick"));
  EXPECT_FALSE(Stage->HasDirtyWord(GB("坏蛋")));
  Stage->FServerNo = 5;
  EXPECT_TRUE(Stage->HasDirtyWord(GB("坏蛋")));
}

TEST_F(Creation, CreateButtonSendsOneNameRequest) {
  SubmitTexts(" " + GB("系统"), "Nick");
  EXPECT_EQ(CloseMessageBox(), "请输入正确玩家姓名及外号");
  SubmitTexts("Lin", "Nick");
  EXPECT_EQ(CloseMessageBox(), "创建角色前,需要把属性点全部分配！");
  EXPECT_TRUE(Queued().empty());
  for (int i = 0; i < 5; ++i) Form().AttrPlus(i);
  SubmitTexts("Lin", "Nick");
  SubmitTexts("Lin", "Nick");
  EXPECT_EQ(Queued(), std::vector<std::string>{Hex("20 01") + "Lin"});
  EXPECT_EQ(CloseMessageBox(), "");
  EXPECT_EQ(MenuHandler->FModal, 1) << "nothing takes input until the server answers";
}

TEST_F(Creation, CreationBodyLayout) {
  Twb_NewRoleForm& f = Form();
  f.ChoosePlace(120, 522);
  f.FNicknameEdit->FText = "Nk";
  f.FAcceptedName = "Lin";
  f.FHead = 129;
  f.FBody = 130;
  Stage->FMonthPop->FTag = 12;
  Stage->FDatePop->FTag = 26;
  EXPECT_EQ(f.BuildCreateBody(),
            Hex("E8 0C 03") + "Lin" + Hex("02") + "Nk" +
                Hex("14 15 16 17 18 19 1A 81 82 0C 1A"));
}

// The creation form draws the chosen body, in the animation's state and
// count, facing the viewer, with its feet at (580, 310) of the window.
TEST_F(Creation, PreviewDrawsTheComposedCharacter) {
  SpriteDataFolder data;
  // Figure 2's action 4, direction 4, frame 3: a 2 x 2 frame whose top-left
  // lies 56 above the feet.
  data.AddEntry("role\\boy02.mrg", "role\\m20000.cp4", MarkerCpEntry(5, 2, 2, 0, 0, 0x1000));
  MainRole = data.MakeComposer();
  Surface screen(800, 600);
  Surface* previous = BackSurface;
  BackSurface = &screen;
  Twb_NewRoleForm& f = Form();
  f.FChoosingPlace = 0;
  f.FBody = 2;
  f.FAnimState = 4;
  f.FAnimCount = 3;
  f.FAnimTime = TickClock;  // no step of the animation while painting
  f.Paint();
  const int32_t x = f.FLeft + 580, y = f.FTop + 310 - 56;
  EXPECT_EQ(screen.Pixel(x, y), MarkerColour(0x1000, 4 * 5 + 3));
  EXPECT_EQ(screen.Pixel(x + 1, y + 1), MarkerColour(0x1000, 4 * 5 + 3));
  EXPECT_EQ(screen.Pixel(x + 2, y), 0);
  BackSurface = previous;
  MainRole.reset();
}

TEST_F(Creation, TheHeadPictureIsTheFacePortraitOfTheHeadStyle) {
  WriteDataArchive("pic\\menu.mrg", {{"hbd002", BuildCachePicEntry(1, 1, {1})},
                                     {"hgd003", BuildCachePicEntry(1, 1, {2})}});
  CreateCachePicDB(0, 0);
  Form().FHead = 2;
  EXPECT_EQ(Form().HeadPicture(), CachePicDB->GetPicture("hbd002"));
  Form().FHead = 130;  // the second sex's third head
  EXPECT_EQ(Form().HeadPicture(), CachePicDB->GetPicture("hgd003"));
  EXPECT_GE(Form().HeadPicture(), 0);
  Form().FHead = 1;
  EXPECT_EQ(Form().HeadPicture(), -1) << "no portrait in the archives";
  FreeCachePicDB();
  EXPECT_EQ(Form().HeadPicture(), -1);
}
