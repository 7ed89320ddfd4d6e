/*
 * Drives the general attribute window and its merchant variant against an own role whose fields
 * the tests set directly. Refresh turns the role, the player record and the two directories into
 * captions, colours and a page range, so a changed field is expected in the labels only after
 * another Refresh. Page changes go through NextPage and PrevPage, and the point button of page 3
 * is placed by Paint instead. The fixture builds the own figure, its record, the directories and
 * both windows anew for each test.
 */
#include "role/wb_infoform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "world/pets.h"
#include "platform/date_time.h"
#include "platform/gb_text.h"
#include "frame/dorv_form.h"
#include "role/wb_infoform2.h"
#include "role/wb_role.h"
#include "testkit/own_man.h"
#include "testkit/skill_window_fixture.h"
#include "testkit/wire_frames.h"
#include "ui/wb_dialogs.h"
#include "shell/wb_newrole.h"
#include "shell/wb_stage.h"
#include "world/wb_man.h"
#include "world/wb_org.h"
#include "world/wb_faction.h"
#include "world/wb_party.h"
#include "world/wb_player.h"

namespace {

constexpr int32_t kOwnId = 1001;

// The status-name table's row for Number (GB), by number: what the window
// shows for a status must be the row of its own number.
std::string StatusNameRow(int32_t Number) {
  // Each entry of the table becomes one case of this switch, so two rows with the same number
  // would not compile.
  switch (Number) {
#define STATUS_NAME(N, Name) \
  case N: return GB(Name);
#include "role/status_names.def"
#undef STATUS_NAME
  }
  // A number without a row gives an empty text.
  return std::string();
}

// Holds both windows and the directories they read. Own() dereferences the own figure and its
// record without a check, which holds because the constructor links the two before a test body
// runs.
class AttributeWindow : public SkillWindowFixture {
protected:
  AttributeWindow() {
    FactionManager = std::make_unique<Twb_FactionManager>();
    OrgManager = std::make_unique<Twb_OrgManager>();
    Twb_Man& man = PutOwnMan(100, 0, 0, kOwnId);
    // The figure and the role are separate objects: sect, organisation, names and figure number
    // are set on this record, the remaining values on OwnRole.
    man.FPlayer = &PlayerRecord(kOwnId);
    man.FPlayer->SetName(GB("张三"));
    OwnRole->FGender = 1;
    InfoForm = std::make_unique<Twb_InfoForm>();
    InfoForm2 = std::make_unique<Twb_InfoForm2>();
  }
  ~AttributeWindow() override {
    // The windows go first, while the figures and directories they read still exist.
    InfoForm.reset();
    InfoForm2.reset();
    wb_Mans.reset();
    OrgManager.reset();
    FactionManager.reset();
  }
  Twb_Player& Own() { return *wb_Mans->MyRole->FPlayer; }
  const std::string& Value(int32_t Page, int32_t Row) { return InfoForm->FValues[Page][Row]->FCaption; }
  std::vector<std::string> StatusLines() {
    std::vector<std::string> lines;
    for (Twb_FixedLabel* line : InfoForm->FStatusLines) lines.push_back(line->FCaption);
    return lines;
  }
};

}  // namespace

// Pages 6 and 7 hold the high skills and are left out while they have nothing to show, in both
// directions. One skill opens page 6 alone, twelve open both.
TEST_F(AttributeWindow, TheArrowsSkipTheHighSkillPagesThatAreEmpty) {
  struct Case {
    int32_t HighSkills;
    std::vector<int32_t> Forward, Back;  // the pages visited from 5 and back from 8
  };
  const Case cases[] = {
      {0, {5, 8}, {8, 5}},
      {1, {5, 6, 8}, {8, 6, 5}},
      {12, {5, 6, 7, 8}, {8, 7, 6, 5}},
  };
  for (const Case& c : cases) {
    // The first c.HighSkills of the 16 places are filled and the others cleared, so no skill is
    // left over from the case before.
    for (int32_t i = 0; i < 16; ++i) OwnRole->FHighSkills[i].Id = i < c.HighSkills ? 1 : 0;
    InfoForm->Refresh();
    // The page is set directly, after Refresh has taken in the new skills, so that the walk starts
    // at 5.
    InfoForm->FPage = 5;
    std::vector<int32_t> visited{5};
    // The loop ends only by reaching page 8, so a NextPage that stopped short of it would hang the
    // test instead of failing it.
    while (InfoForm->FPage < 8) {
      InfoForm->NextPage();
      visited.push_back(InfoForm->FPage);
    }
    EXPECT_EQ(visited, c.Forward) << c.HighSkills;
    visited = {8};
    while (InfoForm->FPage > 5) {
      InfoForm->PrevPage();
      visited.push_back(InfoForm->FPage);
    }
    EXPECT_EQ(visited, c.Back) << c.HighSkills;
  }
}

// Page 10 exists only while a third-tier skill is present; otherwise 9 is the last page, where the
// next button hides and NextPage does nothing.
TEST_F(AttributeWindow, TheLastPageAndTheStatusLinesFollowTheThirdTierSkills) {
  InfoForm->Refresh();
  EXPECT_EQ(InfoForm->FLastPage, 9);
  // Without a status the first line says 无 and the other three are blank.
  EXPECT_EQ(StatusLines(), (std::vector<std::string>{GB("无"), "", "", ""}));
  InfoForm->FPage = 8;
  InfoForm->NextPage();
  EXPECT_EQ(InfoForm->FPage, 9);
  EXPECT_FALSE(InfoForm->FNextButton->FVisible);
  InfoForm->NextPage();
  EXPECT_EQ(InfoForm->FPage, 9);

  // State 2 is enough to remove the 无 text, although all four lines are then expected to be blank.
  OwnRole->FStates[2] = 1;
  // The place in the array decides the row: place 3 fills row 3 with name, level 7 and experience
  // 900, while row 0 stays blank because its own place is empty.
  OwnRole->FTierThreeSkills[3] = {7, 900};
  InfoForm->Refresh();
  EXPECT_EQ(InfoForm->FLastPage, 10);
  EXPECT_EQ(StatusLines(), (std::vector<std::string>{"", "", "", ""}));
  EXPECT_EQ(InfoForm->FGrid[10][3][0]->FCaption, GB("裁缝"));
  EXPECT_EQ(InfoForm->FGrid[10][3][1]->FCaption, "7");
  EXPECT_EQ(InfoForm->FGrid[10][3][2]->FCaption, "900");
  EXPECT_EQ(InfoForm->FGrid[10][0][0]->FCaption, "");

  // Gone again: the last page falls back to 9, the page stays where it was.
  OwnRole->FTierThreeSkills[3] = {};
  InfoForm->FPage = 10;
  InfoForm->Refresh();
  EXPECT_EQ(InfoForm->FLastPage, 9);
  EXPECT_EQ(InfoForm->FPage, 10);
}

// The list can be longer than the four lines of the window, which show its first entries.
TEST_F(AttributeWindow, StatusLinesComeInListOrderWithPoisonAndPregnancyTexts) {
  OwnRole->FStates[13] = 40;
  OwnRole->FStates[14] = 3;
  OwnRole->FStates[20] = 1;
  OwnRole->FPregnantSince = EncodeDateTime(LocalTime{2024, 3, 5, 8, 7});
  InfoForm->FPoisonResist = GB("抗一般毒");
  InfoForm->Refresh();
  // Six entries result: the numbered states 20, 14 and 13, then 101, 103 and 104. Only the first
  // four reach the lines, so the pregnancy text of 104 is checked through StatusText below.
  EXPECT_EQ(InfoForm->FStatusList, (std::vector<int32_t>{20, 14, 13, 101, 103, 104}));
  EXPECT_EQ(StatusLines(), (std::vector<std::string>{StatusNameRow(20), GB("中了物品毒 3 单"),
                                                     GB("中毒程度 40"), GB("抗一般毒")}));
  // Hour and minute are padded to two digits, month and day are not: 8:07 on 5 March reads
  // 2024/3/5,08:07.
  EXPECT_EQ(InfoWindow::StatusText(104, "", ""), GB("(2024/3/5,08:07,开始怀孕)"));
  OwnRole->FFertileFrom = EncodeDateTime(LocalTime{2025, 11, 20, 23, 59});
  EXPECT_EQ(InfoWindow::StatusText(105, "", ""), GB("(可怀孕时间:2025/11/20,23:59)"));
}

// In each entry the first number selects the grade in brackets, the second the name, the third is
// the level and the fourth the progress that is shown as a percentage.
TEST_F(AttributeWindow, HighSkillsShowGradeNameLevelAndProgress) {
  OwnRole->FHighSkills[0] = {1, 1, 1, 125};
  // With 0 as the first number the name appears without a grade, and level and progress stay
  // blank.
  OwnRole->FHighSkills[1] = {0, 11, 0, 0};
  // The percentage is not capped at 100: 5000 at level 6 shows 500 %.
  OwnRole->FHighSkills[2] = {3, 2, 6, 5000};
  InfoForm->Refresh();
  const auto row = [](int32_t r) {
    return std::vector<std::string>{InfoForm->FGrid[6][r][0]->FCaption,
                                    InfoForm->FGrid[6][r][1]->FCaption,
                                    InfoForm->FGrid[6][r][2]->FCaption};
  };
  EXPECT_EQ(row(0), (std::vector<std::string>{GB("(日)伐木"), "1", "50 %"}));
  EXPECT_EQ(row(1), (std::vector<std::string>{GB("厨师"), "", ""}));
  EXPECT_EQ(row(2), (std::vector<std::string>{GB("(星)工匠"), "6", "500 %"}));  // 500000 div 1000
}

// The limits depend on the sect, and each of the three values is coloured independently of the
// others.
TEST_F(AttributeWindow, SectRulesColourTheEvilAuraPkAndGoodEvil) {
  struct Case {
    uint16_t Sect;
    int32_t Aura;
    uint8_t Pk;
    int16_t GoodEvil;
    bool AuraRed, PkRed, GoodEvilRed;
  };
  // Neighbouring values pin the limits. Sect 10 turns red at aura 2000, Pk 3 and good-evil -300,
  // but not at 1999, 2 and -299. Sect 25 needs 2001 and 4. Without a sect even 9999, 99 and -999
  // stay uncoloured, and sect 11 colours good-evil alone.
  const Case cases[] = {
      {10, 1999, 2, -299, false, false, false}, {10, 2000, 3, -300, true, true, true},
      {25, 2000, 3, 0, false, false, false},    {25, 2001, 4, 0, true, true, false},
      {19, 3001, 1, -1, true, false, true},     {0, 9999, 99, -999, false, false, false},
      {11, 9999, 99, -100, false, false, true},
  };
  for (const Case& c : cases) {
    Own().FSectId = c.Sect;
    OwnRole->FEvilAura = c.Aura;
    OwnRole->FPkValue = c.Pk;
    OwnRole->FGoodEvil = c.GoodEvil;
    InfoForm->Refresh();
    // 0xF800 is pure red in 565 format, with all five red bits set and no green or blue.
    const auto red = [](Twb_FixedLabel* label) { return label->FFontColor == 0xF800; };
    EXPECT_EQ(red(InfoForm->FValues[1][13]), c.AuraRed) << c.Sect << " " << c.Aura;
    // Pk is cast for the message because a uint8_t would be streamed as a character.
    EXPECT_EQ(red(InfoForm->FValues[2][10]), c.PkRed) << c.Sect << " " << int(c.Pk);
    EXPECT_EQ(red(InfoForm->FValues[2][12]), c.GoodEvilRed) << c.Sect << " " << c.GoodEvil;
  }
}

// Basic skill 7 stands in row 7 of page 8. The bonus is appended as text, so the caption reads
// 40+3 and not 43.
TEST_F(AttributeWindow, TheLightnessPetAddsThreeInYellow) {
  OwnRole->FBasicSkills[7].Level = 40;
  InfoForm->Refresh();
  EXPECT_EQ(InfoForm->FGrid[8][7][1]->FCaption, "40");
  EXPECT_EQ(InfoForm->FGrid[8][7][1]->FFontColor, 0xFFFF);
  wb_Mans->MyRole->FPet = std::make_unique<Ttul_Pet>();
  // Kind 52008 affects row 7 only; row 6 is expected to remain white (0xFFFF) while row 7 turns
  // yellow (0xFFE0).
  wb_Mans->MyRole->FPet->SetKind(52008);
  InfoForm->Refresh();
  EXPECT_EQ(InfoForm->FGrid[8][7][1]->FCaption, "40+3");
  EXPECT_EQ(InfoForm->FGrid[8][7][1]->FFontColor, 0xFFE0);
  EXPECT_EQ(InfoForm->FGrid[8][6][1]->FFontColor, 0xFFFF);
}

// The player record carries only the ids; names and ranks are looked up in the sect and
// organisation directories, the rank by finding the own id among the officers or members.
TEST_F(AttributeWindow, SectAndOrganisationRanksComeFromTheirDirectories) {
  Own().FSectId = 12;
  Own().FOrgId = 7;
  // Sect 12 can be fetched without being added first, whereas organisation 7 has to be added
  // below.
  Twb_Faction& sect = *FactionManager->GetFaction(FactionManager->IndexOf(12));
  sect.FName = GB("峨嵋派");
  sect.FOfficerIds[5] = kOwnId;  // slot 6: post 3
  const int org = OrgManager->Add(7);
  OrgManager->GetOrg(org)->FName = GB("青龙会");
  OrgManager->GetOrg(org)->FMembers[4] = {kOwnId, 3};  // place 5: rank 3
  // This flag appends the lifelong disciple text in brackets to the sect name.
  OwnRole->FLifelongDisciple = 1;
  InfoForm->Refresh();
  EXPECT_EQ(Value(2, 2), GB("峨嵋派(终身弟子)"));
  EXPECT_EQ(Value(2, 3), GB("三阶"));
  EXPECT_EQ(Value(2, 4), GB("门派技能2"));
  EXPECT_EQ(Value(2, 7), GB("青龙会"));
  EXPECT_EQ(Value(2, 8), GB("三阶"));
  EXPECT_EQ(Value(2, 9), GB("无"));

  // Unknown ids leave the labels as they were; id 0 shows 无.
  Own().FSectId = 60;  // neither built in nor founded
  Own().FOrgId = 8;
  InfoForm->Refresh();
  EXPECT_EQ(Value(2, 2), GB("峨嵋派(终身弟子)"));
  EXPECT_EQ(Value(2, 7), GB("青龙会"));
  Own().FSectId = 0;
  Own().FOrgId = 0;
  InfoForm->Refresh();
  // Zero differs from an unknown id: it overwrites the sect and organisation rows, ranks included.
  for (int32_t row : {2, 3, 4, 7, 8, 9}) EXPECT_EQ(Value(2, row), GB("无")) << row;
}

// Pools are shown as current/maximum, here 500/600.
TEST_F(AttributeWindow, PageZeroAndThreeShowIdentityPoolsAndPartner) {
  // Elements 4 and 5 are the month and the day.
  OwnRole->FBirthday[4] = 3;
  OwnRole->FBirthday[5] = 15;
  OwnRole->FJing = 500;
  OwnRole->FMaxJing = 600;
  // A partner name made of blanks alone counts as no partner, so the row shows 无.
  OwnRole->FPartnerName = "  ";
  OwnRole->FCastrated = 1;
  Own().SetNickname(GB("小虾"));
  InfoForm->Refresh();
  EXPECT_EQ(InfoForm->FNameLabel->FCaption, GB("张三"));
  EXPECT_EQ(Value(0, 0), GB("男"));
  EXPECT_EQ(Value(0, 1), GB("3月15日"));
  EXPECT_EQ(Value(0, 2), GB("小虾"));
  EXPECT_EQ(Value(0, 3), "500/600");
  EXPECT_EQ(Value(3, 2), GB("无"));
  EXPECT_EQ(Value(3, 3), GB("有"));
  // A gender other than 1 and 2 leaves the text.
  OwnRole->FGender = 0;
  InfoForm->Refresh();
  EXPECT_EQ(Value(0, 0), GB("男"));
}

TEST_F(AttributeWindow, AResistanceWithPointsAsksAndOkSendsItsNumber) {
  // Resistance 2 has no points, so the click asks nothing and the prompt stays empty.
  InfoForm->ResistanceClick(2);
  EXPECT_EQ(OKCancelForm->FPrompt, "");
  // Resistances are numbered from 1 but stored from 0: element 0 holds the points of resistance 1.
  OwnRole->FResistPoints[0] = 5;
  InfoForm->ResistanceClick(1);
  EXPECT_EQ(MenuHandler->FModalForm, OKCancelForm.get());
  EXPECT_EQ(OKCancelForm->FPrompt, GB("确定扣除「抗流血」属性的点数"));
  OKCancelForm->OKClick();
  // The last byte of the request is the resistance number, 1. Taking the requests also empties the
  // list, so the cancelled question below has to leave it empty.
  EXPECT_EQ(TakeRequests(), std::vector<std::string>{Hex("31 1D 01")});
  InfoForm->ResistanceClick(1);
  OKCancelForm->CancelClick();
  EXPECT_TRUE(TakeRequests().empty());
}

// Unlike the general window, this one leaves its status line blank when there is no status.
TEST_F(AttributeWindow, TheMerchantWindowShowsTheLastStatusAndNeverNone) {
  InfoForm2->Refresh();
  EXPECT_EQ(InfoForm2->FStatusLine->FCaption, "");
  OwnRole->FStates[2] = 1;
  // With states 2 and 5 both set, the single line shows the name of state 5.
  OwnRole->FStates[5] = 1;
  OwnRole->FPracticePoints = 321;
  OwnRole->FBusinessLevel = 4;
  OwnRole->FBusinessExp = 77;
  InfoForm2->Refresh();
  EXPECT_EQ(InfoForm2->FStatusLine->FCaption, StatusNameRow(5));
  EXPECT_EQ(InfoForm2->FValues[2][0]->FCaption, "321");
  // Page 3 alternates level and experience for each skill, so labels 2 and 3 belong to the second
  // one.
  EXPECT_EQ(InfoForm2->FValues[3][2]->FCaption, "4");
  EXPECT_EQ(InfoForm2->FValues[3][3]->FCaption, "77");
  std::vector<int32_t> pages;
  // Four steps on four pages: the last finds no further page and stays on 3.
  for (int32_t i = 0; i < 4; ++i) {
    InfoForm2->NextPage();
    pages.push_back(InfoForm2->FPage);
  }
  EXPECT_EQ(pages, (std::vector<int32_t>{1, 2, 3, 3}));
  EXPECT_FALSE(InfoForm2->FNextButton->FVisible);
  for (int32_t i = 0; i < 3; ++i) InfoForm2->PrevPage();
  EXPECT_EQ(InfoForm2->FPage, 0);
  EXPECT_FALSE(InfoForm2->FPrevButton->FVisible);
}

TEST_F(AttributeWindow, TheButtonOpensTheMerchantVariantForMerchantFigures) {
  MenuHandler->AddForm(InfoForm.get());
  MenuHandler->AddForm(InfoForm2.get());
  // Figures 18 and 138 open the merchant window, 1 and 146 the general one.
  for (const uint8_t figure : {1, 18, 138, 146}) {
    // Both windows are hidden before each case, so what is visible afterwards comes from this
    // opening alone.
    MenuHandler->SetFormVisible(InfoForm.get(), false);
    MenuHandler->SetFormVisible(InfoForm2.get(), false);
    Own().FFigure = figure;
    OpenAttributeWindow();
    const bool merchant = figure == 18 || figure == 138;
    EXPECT_EQ(InfoForm2->FVisible != 0, merchant) << int(figure);
    EXPECT_EQ(InfoForm->FVisible != 0, !merchant) << int(figure);
  }
  // The handler was given plain pointers, so the forms are taken out before the fixture destroys
  // them.
  MenuHandler->RemoveForm(InfoForm.get());
  MenuHandler->RemoveForm(InfoForm2.get());
}

// Painting page 3 with an attribute weapon worn: the point button sits 17
// pixels lower without a sect, shows only while the record has points, and
// its press opens the weapon's attribute choice with the record's key.
TEST_F(AttributeWindow, PageThreePlacesTheAttributePointButtonOfTheWornWeapon) {
  StageCtrl = std::make_unique<Twb_StageCtrl>();
  Dorv_Form = std::make_unique<TDorv_Form>();
  OwnRole->FEquipment[6].ItemId = 15903;
  OwnRole->FEquipment[6].Durability = 700;
  uint8_t* record = StageCtrl->FOwnAttrWeapons[2];
  // The record starts with its key, low byte first: 700 is 0x02BC, stored as BC 02. It equals the
  // durability of the worn weapon, which is how the two are matched, and it returns as the
  // button's tag.
  record[0] = 700 & 0xFF, record[1] = 700 >> 8;
  MenuHandler->AddForm(InfoForm.get());
  MenuHandler->SetFormVisible(InfoForm.get(), true);
  Flush();
  InfoForm->Refresh();
  for (int32_t i = 0; i < 3; ++i) InfoForm->NextPage();
  ASSERT_EQ(InfoForm->FPage, 3);
  // Paint decides whether the button shows and where it stands, so each change of record or sect
  // is followed by another Paint, without a Refresh.
  MenuHandler->Paint();
  EXPECT_FALSE(InfoForm->FAttrPointButton->FVisible);  // no points yet
  // Byte 13 of the record holds the points still to be given.
  record[13] = 2;
  Own().FSectId = 11;
  MenuHandler->Paint();
  EXPECT_TRUE(InfoForm->FAttrPointButton->FVisible);
  EXPECT_EQ(InfoForm->FAttrPointButton->FTop, 290);
  Own().FSectId = 0;
  MenuHandler->Paint();
  EXPECT_EQ(InfoForm->FAttrPointButton->FTop, 307);
  EXPECT_EQ(InfoForm->FAttrPointButton->FTag, 700);
  InfoForm->FAttrPointButton->MouseDown(0, 0, 0);
  EXPECT_EQ(Dorv_Form->Title, GB("请设定武器属性"));
  EXPECT_EQ(Dorv_Form->Rows.size(), 11u);
  // Another page hides it again, whatever the record holds.
  InfoForm->NextPage();
  MenuHandler->Paint();
  EXPECT_FALSE(InfoForm->FAttrPointButton->FVisible);
  MenuHandler->RemoveForm(InfoForm.get());
  Dorv_Form.reset();
  StageCtrl.reset();
}
