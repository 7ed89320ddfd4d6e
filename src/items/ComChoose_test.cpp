// The composition window: the recipe text, the requirement checks, the
// single step, the Compose and Auto buttons, paging and the choice window.
#include "items/ComChoose.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "chat/work_skill_line.h"
#include "engine/wb_file.h"
#include "frame/dorv_form.h"
#include "frame/wb_controlform.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "scene/Mirt_Effect.h"
#include "scene/wb_scene.h"
#include "shell/game_seams.h"
#include "shell/receive_handlers.h"
#include "shell/receive_table.h"
#include "shell/tables/item_table.h"
#include "shell/wb_stage.h"
#include "skills/advanced/HighLevelSkill.h"
#include "testkit/data_folder.h"
#include "testkit/item_windows_fixture.h"
#include "testkit/recipe_writer.h"
#include "testkit/wire_frames.h"
#include "ui/wb_cursor.h"
#include "ui/wb_dialogs.h"
#include "items/wb_itemform.h"
#include "world/wb_man.h"
#include "world/wb_org.h"
#include "world/wb_player.h"

namespace {

// Drives the composition windows through their buttons and through ComposeStep, then compares the
// bytes sent and the notices shown. Each test writes its own recipe file, opens the window over it
// and sets the role's items, skills and rank directly. Requests and Notices hand over what has
// gathered since the last call, so each expectation covers only the steps just before it. Recipe
// numbers count from 1 in file order, which is why many files carry filler recipes. Much of the
// state is global, so the fixture's destructor has to undo it.
std::string Word(uint16_t V) { return std::string{char(V & 0xFF), char(V >> 8)}; }
// The expected craft request, 8 bytes: the command, three little-endian words and a charge byte.
// Craft(2) is 1B 02 00 followed by five zero bytes. In the upgrade tests the second and third
// words carry the base piece's code and durability.
std::string Craft(uint16_t N, uint16_t Code = 0, uint16_t Key = 0, uint8_t Charges = 0) {
  return Hex("1B") + Word(N) + Word(Code) + Word(Key) + char(Charges);
}

class Composing : public ItemWindowsFixture {
protected:
  ScopedDataFolder Folder;
  // Starts from a role with full shen and a fixed clock, so the shen check passes and time moves
  // only where a test or PressButton moves it.
  Composing() {
    TickClock = 100000;
    OwnRole->FShen = OwnRole->FMaxShen = 100;
    MirtWork = std::make_unique<TMirt_Work>();
    Dorv_Form = std::make_unique<TDorv_Form>();
    MenuHandler->AddForm(Dorv_Form.get());
    OrgManager = std::make_unique<Twb_OrgManager>();
    Item(44151, 30, "木头");
    Item(28063, 30, "木盒");
  }
  // The own character (1001) in organisation 5 at a place of Rank; -1: in
  // the organisation at no place.
  static void SetOwnRank(int32_t Rank) {
    // Player and organisation are looked up before being added, so repeated calls in one test
    // reuse the same entries.
    int32_t player = PlayerManager->IndexOf(1001);
    if (player < 0) player = PlayerManager->Add(1001);
    PlayerManager->GetPlayer(player)->FOrgId = 5;
    int32_t slot = OrgManager->IndexOf(5);
    if (slot < 0) slot = OrgManager->Add(5);
    Twb_Organization& org = *OrgManager->GetOrg(slot);
    // Every place is emptied first; otherwise a rank from an earlier call would survive a call
    // with -1.
    for (Twb_Organization::TMember& member : org.FMembers) member = {};
    if (Rank >= 0) org.FMembers[0] = {1001, Rank};
  }
  ~Composing() override {
    // The handler holds raw pointers, so each form is removed from it before being destroyed.
    // Either composition window may already be gone, because many tests close it.
    if (ComChooseForm1) MenuHandler->RemoveForm(ComChooseForm1.get());
    if (ComChooseForm2) MenuHandler->RemoveForm(ComChooseForm2.get());
    ComChooseForm1.reset();
    ComChooseForm2.reset();
    MenuHandler->FlushQueues();
    ComPos.reset();
    OrgManager.reset();
    MenuHandler->RemoveForm(Dorv_Form.get());
    Dorv_Form.reset();
    MirtWork.reset();
    // A global flag that a practice step leaves set; the next test must not inherit it.
    ComposePractising = false;
  }
  // The window opened on Category over these recipes.
  TMirt_ComChooseForm2& Open(const std::vector<TComPosRecipe>& Recipes, int32_t Category = 45017) {
    WriteRecipeFile(Recipes);
    // Dropping the loaded table makes the opening read the file just written instead of keeping
    // the previous recipes.
    ComPos.reset();
    OpenComposition(int16_t(Category));
    // Discards whatever the opening itself sent, so tests count only their own requests.
    Requests();
    return *ComChooseForm2;
  }
  // The window on a product without its list.
  TMirt_ComChooseForm2& Shown(const std::vector<TComPosRecipe>& Recipes, uint16_t Product) {
    TMirt_ComChooseForm2& w = Open(Recipes, 50000);
    w.ShowRecipe(Product);
    return w;
  }
  void Carry(uint16_t Code, int Count) {
    // The position is read afresh for each piece rather than once before the loop.
    for (int i = 0; i < Count; ++i) Put(3, OwnRole->FBagTop[2], Code);
  }
  std::vector<std::string> Lines() const { return ComChooseForm2->FRecipeText->FLines; }
  // A press on a button of the windows. A button still showing an earlier
  // press takes none: the test clock moves past that look and a frame ends
  // it first, as between two presses of a player.
  static void PressButton(Twb_Button& Button) {
    Button.Paint();
    if (Button.FState == 1) {
      TickClock += 251;
      Button.Paint();
    }
    Button.MouseDown(0, 0, 0);
  }
};

// --- The recipe text --------------------------------------------------------------------------

TEST_F(Composing, TheRecipeTextNamesMaterialsSkillsAndRank) {
  // The item table calls 36001 by another name than the headquarters list does, so the two recipes
  // show which source each name came from.
  Item(36001, 30, "钱");
  // Both skills have index 3 and so the same name; only the second, in the range from 210000, gets
  // a tier mark in place of the space.
  TComPosRecipe box = MakeRecipe(28063, {{44151, 2}, {36001, 5}}, {{190035, 12}, {210035, 5}});
  box.Level = 7;
  box.OrgRank = 3;  // without a restriction no rank line
  // 250095 gives index 25009 - 25000 = 9, a life skill. 200125 gives 20012 - 20000 = 12, past the
  // last one, so its line holds only the indent, a space and the level.
  TComPosRecipe hq = MakeRecipe(49001, {{36001, 100}, {44151, 2}}, {{250095, 1}, {200125, 2}});
  hq.Restriction = 25001;
  hq.OrgRank = 3;
  // Both ids lie below 190000 and take their names from the fixed skill list. With no materials
  // the text goes straight from the level to the skills.
  TComPosRecipe art = MakeRecipe(28064, {}, {{1905, 4}, {100081, 9}});
  TMirt_ComChooseForm2& w = Shown({box, hq, art}, 28063);
  const std::string ten(10, ' ');
  EXPECT_EQ(w.FProductCode, 28063);
  EXPECT_EQ(Lines(), (std::vector<std::string>{
                         "7" + GB(" 级"), GB("需要原料: 木头x2"), ten + GB("钱x5"),
                         GB("需要技能: 裁缝 12"), ten + GB("裁缝(日)5")}));
  // The headquarters products name the five materials their own way; an
  // index past the life skills names nothing.
  w.ShowRecipe(49001);
  EXPECT_EQ(Lines(), (std::vector<std::string>{
                         "0" + GB(" 级"), GB("需要原料: 银两x100"), ten + GB("木头x2"),
                         GB("需要技能: 捕鱼 1"), ten + " 2", GB("组织位阶: 3")}));
  w.ShowRecipe(28064);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"0" + GB(" 级"), GB("需要技能: 门派医术 4"),
                                               ten + GB("基本毒术 9")}));
  // A product without a recipe shows an empty record.
  w.ShowRecipe(12345);
  EXPECT_EQ(Lines(), std::vector<std::string>{"0" + GB(" 级")});
}

// --- The checks ---------------------------------------------------------------------------------

TEST_F(Composing, ShenThresholdFollowsInsightAndFortune) {
  // The rows sit on both sides of the limit. Insight 8 and fortune 8 give 16 / 8 = 2, so the
  // minimum drops from 30 to 28: 28 passes and 27 fails.
  struct Case {
    uint8_t Insight, Fortune;
    uint16_t Shen;
    bool Passes;
  } cases[] = {{0, 0, 30, true},    {0, 0, 29, false},   {0, 0, 100, true}, {125, 125, 0, true},
               {125, 125, 68, true}, {125, 125, 69, true}, {8, 8, 28, true},  {8, 8, 27, false}};
  for (const Case& c : cases) {
    OwnRole->FInsight = c.Insight;
    OwnRole->FFortune = c.Fortune;
    OwnRole->FShen = c.Shen;
    EXPECT_EQ(CheckComposeShen(), c.Passes) << int(c.Shen);
  }
}

TEST_F(Composing, OrganisationRank) {
  // Own is the character's rank, -1 for a member without a place. The rows pair each limit with
  // its neighbour: without a rank 5 passes and 4 does not, and against a needed 3 a rank of 3
  // passes and 4 does not.
  struct Case {
    int32_t Own;
    uint16_t Needed;
    bool Passes;
  } cases[] = {{-1, 5, true}, {-1, 4, false}, {3, 3, true}, {4, 3, false}, {-1, 0, true}};
  for (const Case& c : cases) {
    SetOwnRank(c.Own);
    TComPosRecipe r = MakeRecipe(28063);
    r.OrgRank = c.Needed;
    TMirt_ComChooseForm2& w = Shown({r}, 28063);
    w.ComposeStep();
    // The recipe asks for nothing but the rank, so a single request means that check passed and
    // none means it refused.
    EXPECT_EQ(Requests().size(), c.Passes ? 1u : 0u) << c.Own << " " << c.Needed;
    EXPECT_EQ(Notices(), c.Passes ? std::vector<std::string>{} : std::vector<std::string>{GB("组织位阶不够")});
  }
}

TEST_F(Composing, TheMedicineBoxStandsInOnlyForItsRecipesWhileCarried) {
  Item(58099, 30, "药箱");
  // Filler for product 1 pads the file so that vector index 1063 becomes recipe number 1064, the
  // first one the medicine box covers. Index 1179 becomes 1180, which lies in the gap between the
  // two covered ranges.
  std::vector<TComPosRecipe> recipes(1195, MakeRecipe(1));
  recipes[1063] = MakeRecipe(28063, {{44151, 3}});  // recipe 1064
  recipes[1179] = MakeRecipe(28064, {{44151, 3}});  // recipe 1180
  // One piece in the bags is too few for the three needed, while the chest alone holds enough.
  // Success can therefore come only from the medicine box.
  Carry(44151, 1);
  OwnRole->FMedicineChest[0] = {int16_t(44151), 3};
  TMirt_ComChooseForm2& w = Shown(recipes, 28063);
  w.ComposeStep();
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("原料不够")});  // the box is not carried
  Carry(58099, 1);
  w.ComposeStep();
  EXPECT_EQ(Requests(), std::vector<std::string>{Craft(1064)});
  // Setting the code is enough to change recipe, since the step looks it up again. The box is
  // still carried, so the refusal comes from the recipe number alone.
  w.FProductCode = 28064;
  w.ComposeStep();
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("原料不够")});
  EXPECT_TRUE(Requests().empty());
}

TEST_F(Composing, SkillRequirements) {
  // One recipe for each kind of requirement: a life skill, a tier skill and a martial art. None
  // needs materials, so the skill check decides.
  TMirt_ComChooseForm2& w =
      Shown({MakeRecipe(28063, {}, {{190035, 12}}), MakeRecipe(28064, {}, {{210035, 1}}),
             MakeRecipe(28065, {}, {{1201, 30}})},
            28063);
  w.ComposeStep();
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("技能不足")});
  // 190035 has index 3, which is this entry of the life skills. Level 12 is exactly what the
  // recipe asks, so equality passes.
  OwnRole->FLifeSkills[3].Level = 12;  // attribute key 196
  w.ComposeStep();
  EXPECT_EQ(Requests(), std::vector<std::string>{Craft(1)});
  // A tier requirement is not met by the life skill of the same index, however high its level.
  OwnRole->FLifeSkills[3].Level = 250;
  w.FProductCode = 28064;
  w.ComposeStep();
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("技能不足")});
  // A martial art that fails ends silently; learned at the level it passes.
  w.FProductCode = 28065;
  // Set so the test can tell a silent refusal that ends the loop from a step that did nothing.
  w.FAutoOn = true;
  w.ComposeStep();
  EXPECT_TRUE(Notices().empty());
  EXPECT_FALSE(w.FAutoOn);
  OwnRole->SetArt(1201, 30, 0);
  w.ComposeStep();
  EXPECT_EQ(Requests(), std::vector<std::string>{Craft(3)});
}

TEST_F(Composing, HeadquartersProductsGoToTheHeadquartersRequest) {
  // 49000 is the lowest code sent as a headquarters command. The filler makes its recipe number 2,
  // which appears as the last two bytes, 02 00, of the expected request.
  TMirt_ComChooseForm2& w = Shown({MakeRecipe(1), MakeRecipe(49000, {{44151, 1}})}, 49000);
  Carry(44151, 1);
  w.ComposeStep();
  EXPECT_EQ(Requests(), std::vector<std::string>{Hex("93 03 02 00")});
  // The sent request also starts the busy cursor; the lock lasts until the action's time is up.
  EXPECT_EQ(MouseCursor->FShape, 48);
  EXPECT_TRUE(MouseCursor->FLocked);
}

// --- The step ------------------------------------------------------------------------------------

TEST_F(Composing, StepRefusalsInOrderAndWhichEndTheLoop) {
  Item(49501, 30, "重物");
  // Each row breaks one requirement, listed in the order the step tests them. KeepsLoop is the
  // expected FAutoOn afterwards; only a product without a recipe leaves it on.
  struct Case {
    const char* Name;
    std::function<void()> Set;
    std::vector<std::string> Notices;
    bool KeepsLoop;
  } cases[] = {
      {"weapons", [] { for (int i = 0; i < 20; ++i) StageCtrl->FAttrWeapons[i][6] = 1; },
       {GB("「超过数量上限」")}, false},
      {"shen", [] { OwnRole->FShen = 29; }, {GB("(神不足)脑中一片混乱...")}, false},
      {"load", [] { ItemTable[ItemCodeMap[44151]].Weight = 60; }, {GB("负重超载,无法合成")}, false},
      {"no recipe", [] { ComChooseForm2->FProductCode = 49502; }, {}, true},
      {"rank", [] { SetOwnRank(9); }, {GB("组织位阶不够")}, false},
      {"materials", [] { OwnRole->ClearAllItems(); }, {GB("原料不够")}, false},
      {"skill", [] { OwnRole->FLifeSkills[0].Level = 0; }, {GB("技能不足")}, false},
  };
  // The product lies in the heavy range and the recipe asks for a material, a skill and a rank, so
  // every check in the table has something to test.
  TComPosRecipe heavy = MakeRecipe(49501, {{44151, 1}}, {{190005, 1}});
  heavy.OrgRank = 4;
  for (const Case& c : cases) {
    TMirt_ComChooseForm2& w = Shown({heavy}, 49501);
    // From here to the cleared weapon records the state is rebuilt so that all checks would pass.
    // Without this the damage done by one row would carry over to the next and hide which check
    // refused.
    OwnRole->ClearAllItems();
    Carry(44151, 1);
    OwnRole->FLifeSkills[0].Level = 1;
    OwnRole->FShen = 100;
    OwnRole->FStrength = 10;  // capacity 50
    // Weightless by default. The load row raises the weight to 60 against a capacity of 50, so the
    // one piece carried is enough to overload the role.
    ItemTable[ItemCodeMap[44151]].Weight = 0;
    SetOwnRank(1);
    for (auto& record : StageCtrl->FAttrWeapons) record[6] = 0;
    // Runs after the baseline and after the window is shown, so it can also change the window's
    // product.
    c.Set();
    w.FAutoOn = true;
    w.ComposeStep();
    EXPECT_EQ(Notices(), c.Notices) << c.Name;
    EXPECT_EQ(w.FAutoOn, c.KeepsLoop) << c.Name;
    EXPECT_TRUE(Requests().empty()) << c.Name;
  }
}

TEST_F(Composing, PracticeProductsStopAtLevelHundredAndShowTheSkill) {
  // Level 99 is the last one that may still practise. The entry's position matters too: slot 2 is
  // what later shows up as work code 102.
  OwnRole->FHighSkills[2] = {1, 8, 99, 0};  // kind 1, id 8: products 61262-61291
  TMirt_ComChooseForm2& w = Shown({MakeRecipe(61300), MakeRecipe(61270), MakeRecipe(61560)}, 61270);
  w.ComposeStep();
  EXPECT_EQ(Requests(), std::vector<std::string>{Craft(2)});
  EXPECT_TRUE(ComposePractising);
  EXPECT_EQ(OwnRole->FWorkSkillCode, 102);
  // 61300 trains (kind 2, id 8), 61560 (kind 1, id 7); both at 100.
  OwnRole->FHighSkills[3] = {2, 8, 100, 0};
  OwnRole->FHighSkills[4] = {1, 7, 100, 0};
  // The work code drops back to 0 because the step clears it before it tests the level, so the 102
  // from the earlier practice does not stay.
  for (const uint16_t p : {61300, 61560}) {
    w.FProductCode = p;
    w.FAutoOn = true;
    w.ComposeStep();
    EXPECT_EQ(Notices(), std::vector<std::string>{GB("技能等级已是最高级，无需再练习")}) << p;
    EXPECT_FALSE(w.FAutoOn);
    EXPECT_EQ(OwnRole->FWorkSkillCode, 0);
  }
  // The button tests the limit for 61262-61531 only.
  for (const uint16_t p : {61300, 61560}) {
    // Both skills stand at 100, yet only 61300 brings a notice, since 61560 lies outside the range
    // the button tests.
    w.FProductCode = p;
    PressButton(*w.FComposeButton);
    EXPECT_EQ(Notices().size(), p == 61300 ? 1u : 0u) << p;
  }
}

// A practice composition answered by the server with nothing made reports
// the skill's rise and stores it; an ordinary one reports the failure.
TEST_F(Composing, APracticeCompositionsResultRaisesTheSkill) {
  ReceiveTable table;
  RegisterAllHandlers(table);
  const std::string result = Hex("13 00 00 00 00 00 01 08 16 C8 00 00 00");  // grade 1, skill 8: 22, 200
  // The notices report differences from these stored values: 22 - 20 gives a rise of 2 levels and
  // 200 - 100 a gain of 100. The new values then replace the old ones.
  OwnRole->FHighSkills[2] = {1, 8, 20, 100};
  TMirt_ComChooseForm2& w = Shown({MakeRecipe(61270)}, 61270);
  w.FComposeButton->MouseDown(0, 0, 0);
  ASSERT_EQ(Requests(), std::vector<std::string>{Craft(1)});
  // This first answer finds the practising flag set by the button's step and uses it up.
  table.Dispatch(*StageCtrl, 189, result);
  EXPECT_EQ(Notices(), (std::vector<std::string>{GB("等级上升") + "2", GB("经验值上升") + "100"}));
  EXPECT_EQ(OwnRole->FHighSkills[2].Level, 22);
  EXPECT_EQ(OwnRole->FHighSkills[2].Value, 200);
  // The flag is spent: the next such answer is a failed composition.
  table.Dispatch(*StageCtrl, 189, result);
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("合成失败")});
}

// --- Compose --------------------------------------------------------------------------------------

TEST_F(Composing, ComposeSendsTheRecipeNumberAndCloses) {
  Carry(44151, 2);
  TMirt_ComChooseForm2& w = Open({MakeRecipe(1), MakeRecipe(28063, {{44151, 2}})});
  w.SelectRecipe(0);
  PressButton(*w.FComposeButton);
  EXPECT_EQ(Requests(), std::vector<std::string>{Craft(2)});
  // The window is destroyed by its own button, so the reference w is dead from here on and the
  // test goes through ComChooseForm2 after reopening.
  EXPECT_FALSE(ComChooseForm2);
  EXPECT_FALSE(ComPos);
  // The time of the composition is kept on the cursor, not in the window, so the waiting time
  // still counts after closing and reopening.
  EXPECT_EQ(MouseCursor->FStudyTick, TickClock);
  MenuHandler->FlushQueues();
  // The next opening reads the file again; a press within 1500 ms of the
  // last composition does nothing.
  WriteRecipeFile({MakeRecipe(28063, {{44151, 2}})});
  OpenComposition(int16_t(45017));
  ASSERT_TRUE(ComPos);
  EXPECT_EQ(ComPos->IndexOf(28063), 1);
  ComChooseForm2->SelectRecipe(0);
  // One millisecond short of the limit, so the press is swallowed without a request or a notice.
  TickClock += 1499;
  PressButton(*ComChooseForm2->FComposeButton);
  EXPECT_TRUE(Requests().empty());
  EXPECT_TRUE(Notices().empty());
  TickClock += 1;
  PressButton(*ComChooseForm2->FComposeButton);
  EXPECT_EQ(Requests(), std::vector<std::string>{Craft(1)});
}

TEST_F(Composing, ComposeRefusesMerchantsAndDragonBeasts) {
  Item(49060, 30);
  TMirt_ComChooseForm2& w = Shown({MakeRecipe(49060)}, 49060);
  // This look marks a merchant. Each obstacle below is removed before the next is tried, so the
  // notices also show the order: merchant, number of beasts, then beast level.
  wb_Mans->MyRole->FPlayer->FLook = 12;
  PressButton(*w.FComposeButton);
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("商人,不能使用此指令")});
  wb_Mans->MyRole->FPlayer->FLook = 1;
  // 49060: beast kind 3, entries 9-12; level at least 2.
  for (int i = 9; i <= 12; ++i) ControlForm->FBeastSlots[i] = 1;
  PressButton(*w.FComposeButton);
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("「超过数量上限」")});
  ControlForm->FBeastSlots[12] = 0;
  StageCtrl->FSeaBeastLevel = 1;
  PressButton(*w.FComposeButton);
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("蛟龙圣兽等级不足")});
  StageCtrl->FSeaBeastLevel = 2;
  PressButton(*w.FComposeButton);
  // With the last obstacle gone the request goes out in the headquarters form, with recipe number
  // 1, because the product lies in 49000-49499.
  EXPECT_EQ(Requests(), std::vector<std::string>{Hex("93 03 01 00")});
}

TEST_F(Composing, UpgradesAskForTheBasePiece) {
  Item(11525, 5, "旧刀");
  Item(11205, 5, "刀");
  // Two pieces of 11525 differ in durability and charges so that the request shows which one was
  // picked. 11001 lies between them as a piece that must not be offered.
  Put(1, 0, 11525, 300, 4);
  Put(1, 1, 11001);
  Put(1, 2, 11525, 200, 2);
  Put(1, 3, 11205, 50, 1);
  TComPosRecipe tier = MakeRecipe(11555, {}, {{210005, 1}});
  // 11215 stands twice, as recipes 2 and 4, so the number sent shows which record counts.
  TMirt_ComChooseForm2& w = Shown({MakeRecipe(11205), MakeRecipe(11215), tier, MakeRecipe(11215)}, 11205);
  PressButton(*w.FComposeButton);
  ASSERT_EQ(w.FBasePieces.size(), 2u);
  EXPECT_EQ(w.FBasePieces[1].Durability, 200);
  EXPECT_EQ(Dorv_Form->Rows, (std::vector<std::string>{GB("旧刀"), GB("旧刀")}));
  EXPECT_EQ(Dorv_Form->Title, GB("选择装备"));
  // Rows count from 1, so this picks FBasePieces[1], the piece with durability 200 and 2 charges.
  Dorv_Form->OnChoose(2);
  EXPECT_EQ(Requests(), std::vector<std::string>{Craft(1, 11525, 200, 2)});
  // 11215 takes 11205 (the last record of a product is its recipe).
  Dorv_Form->Close();
  Dorv_Form->Rows.clear();
  w.FProductCode = 11215;
  PressButton(*w.FComposeButton);
  ASSERT_EQ(w.FBasePieces.size(), 1u);
  Dorv_Form->OnChoose(1);
  EXPECT_EQ(Requests(), std::vector<std::string>{Craft(4, 11205, 50, 1)});
  // An advanced-tier upgrade of x551-x560 takes product - 260 and sends the
  // upgrade request; Auto refuses upgrades.
  Dorv_Form->Close();
  Dorv_Form->Rows.clear();
  Item(11295, 5, "新刀");
  // 11555 - 260 = 11295, so this is the one piece that can serve as the base.
  Put(1, 4, 11295, 7, 3);
  w.FProductCode = 11555;
  PressButton(*w.FComposeButton);
  ASSERT_EQ(w.FBasePieces.size(), 1u);
  Dorv_Form->OnChoose(1);
  // Unlike a craft request this carries no recipe number, only the piece's code, durability and
  // charges.
  EXPECT_EQ(Requests(), std::vector<std::string>{Hex("96 C9") + Word(11295) + Word(7) + char(3)});
  for (const uint16_t p : {11555, 11205, 11450}) {
    w.FProductCode = p;
    PressButton(*w.FAutoButton);
    EXPECT_EQ(Notices(), std::vector<std::string>{GB("此装备无法自动合成")}) << p;
  }
}

TEST_F(Composing, AnAdvancedTierRecipeKeepsTheWindowAndOffersTheTalisman) {
  Item(58419, 30, "护符");
  // A skill id from 210000 on is what makes this an advanced-tier recipe; the product itself is an
  // ordinary one.
  TComPosRecipe tier = MakeRecipe(28063, {}, {{210005, 1}});
  TMirt_ComChooseForm2& w = Shown({tier}, 28063);
  PressButton(*w.FComposeButton);
  EXPECT_EQ(Requests(), std::vector<std::string>{Craft(1)});
  EXPECT_EQ(ComChooseForm2.get(), &w);
  // With a talisman the question comes first; OK uses it, then closes.
  Carry(58419, 1);
  // Moves well past the 1500 ms between compositions, so the missing request below is due to the
  // question and not to the waiting time.
  TickClock += 2000;
  PressButton(*w.FComposeButton);
  EXPECT_TRUE(Requests().empty());
  // The dialog may still be waiting in the show queue, as no frame has run since the press.
  ASSERT_TRUE(OKCancelForm->FVisible || !MenuHandler->FShowQueue.empty());
  OKCancelForm->OKClick();
  // The talisman message must come before the craft request, so the order of the two is part of
  // the expectation.
  EXPECT_EQ(Requests(), (std::vector<std::string>{Hex("9E 39"), Craft(1)}));
  EXPECT_FALSE(ComChooseForm2);
}

// --- Auto and the loop ------------------------------------------------------------------------------

TEST_F(Composing, AutoAsksWithTheCountAndLoopsUntilAStopEvent) {
  // Five pieces at two per composition make two full sets; the odd piece is not counted in the
  // question.
  Carry(44151, 5);
  TMirt_ComChooseForm2& w = Open({MakeRecipe(28063, {{44151, 2}})});
  // Connects the cursor to the game, so that the end of a busy period reaches the composition
  // loop. It is a global pointer and is set back to null at the end of the test.
  CursorGame = &GameCursorSeam();
  w.SelectRecipe(0);
  PressButton(*w.FAutoButton);
  EXPECT_EQ(OKCancelForm->FPrompt,
            GB("目前身上有2份原料可以合成「木盒」，你是否要系统自动帮你逐一合成？"));
  OKCancelForm->OKClick();
  // OK runs the first step at once instead of waiting for a busy period to end.
  EXPECT_EQ(Requests(), std::vector<std::string>{Craft(1)});
  EXPECT_TRUE(w.FAutoOn);
  EXPECT_EQ(MouseCursor->FShape, 48);
  // The busy period's end runs the next step.
  MouseCursor->ActionTimeUp();
  EXPECT_EQ(Requests(), std::vector<std::string>{Craft(1)});
  // The server's refusal ends the loop; the next time-up ends the action,
  // once: of two scene effects waiting only the head one is finished.
  w.FAutoOn = false;
  SceneCtrl->AddEffect(TEffectSource{});
  SceneCtrl->AddEffect(TEffectSource{});
  MouseCursor->ActionTimeUp();
  EXPECT_TRUE(Requests().empty());
  EXPECT_FALSE(MouseCursor->FLocked);
  EXPECT_EQ(SceneCtrl->FEffectCount, 1);
  SceneCtrl->ClearEffects();
  // Started again, a failed check ends it too.
  PressButton(*w.FAutoButton);
  OKCancelForm->OKClick();
  EXPECT_EQ(Requests(), std::vector<std::string>{Craft(1)});
  // The loop is running when the materials vanish, so the next step fails its check, clears
  // FAutoOn and leaves the cursor unlocked.
  OwnRole->ClearAllItems();
  MouseCursor->ActionTimeUp();
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("原料不够")});
  EXPECT_FALSE(w.FAutoOn);
  EXPECT_FALSE(MouseCursor->FLocked);
  // A battle start releases the window.
  ReleaseCompositionForBattle();
  EXPECT_FALSE(ComChooseForm2);
  CursorGame = nullptr;
}

TEST_F(Composing, AutoWithServerMaterialsAsksTheShortQuestion) {
  // Opening on category 99 sets FSkipMaterials. Nothing is carried although the recipe wants nine
  // pieces, so there is no count to put in the question.
  TMirt_ComChooseForm2& w = Open({MakeRecipe(49053, {{44151, 9}})}, 99);
  EXPECT_TRUE(w.FSkipMaterials);
  w.SelectRecipe(0);
  PressButton(*w.FAutoButton);
  EXPECT_EQ(OKCancelForm->FPrompt, GB("你是否要系统自动帮你逐一合成？"));
  OKCancelForm->CancelClick();
  EXPECT_FALSE(w.FAutoOn);
  EXPECT_TRUE(Requests().empty());
  // Without materials the count question is not asked.
  w.FSkipMaterials = false;
  PressButton(*w.FAutoButton);
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("原料不够")});
}

// The Close button, pressed: the table goes, and the chat window's skill
// line shows neither the practised skill nor the advanced skill last raised.
TEST_F(Composing, CloseFreesTheTableAndClearsTheSkillLines) {
  TMirt_ComChooseForm2& w = Open({MakeRecipe(28063)});
  MenuHandler->FlushQueues();
  // Two separate sources of a skill line are filled, the work code and the freshly stamped gain.
  // The count of 2 is asserted first, so the empty result after closing really comes from the
  // button.
  OwnRole->FWorkSkillCode = 105;
  HighLevelSkill->FGainedSkill = 3;
  HighLevelSkill->FGainedStamp = TickClock;
  ASSERT_EQ(WorkSkillLines().size(), 2u);
  PressButton(*w.FCloseButton);
  MenuHandler->FlushQueues();
  EXPECT_FALSE(ComChooseForm2);
  EXPECT_FALSE(ComPos);
  EXPECT_EQ(OwnRole->FWorkSkillCode, 0);
  EXPECT_TRUE(WorkSkillLines().empty());
}

// --- Paging and the windows' state ---------------------------------------------------------------------

TEST_F(Composing, PagingFollowsTheProductCount) {
  // The counts lie around a page size of 14: up to 14 products fit page 0, 28 end on page 1, and
  // one more opens page 2.
  for (const int count : {0, 14, 28, 29}) {
    std::vector<TComPosRecipe> recipes;
    for (int i = 0; i < count; ++i) recipes.push_back(MakeRecipe(uint16_t(28063 + i)));
    TMirt_ComChooseForm2& w = Open(recipes);
    EXPECT_EQ(w.ProductCount(), count);
    // Five presses are more than any of these lists has pages, so the result also shows that
    // paging stops at the last one.
    for (int i = 0; i < 5; ++i) PressButton(*w.FPageDownButton);
    EXPECT_EQ(w.FPage, count == 29 ? 2 : count == 28 ? 1 : 0) << count;
    // Turning a page must drop the selection, even when page 0 is already showing and the page
    // cannot change.
    w.FRecipeList->FItemIndex = 3;
    PressButton(*w.FPageUpButton);
    EXPECT_EQ(w.FRecipeList->FItemIndex, -1);
    w.FPage = 0;
  }
}

TEST_F(Composing, HiddenWhileAToolUseFailed) {
  TMirt_ComChooseForm2& w = Open({MakeRecipe(28063)});
  ItemForm->SetVisible(false);
  MenuHandler->FlushQueues();
  ASSERT_TRUE(w.FVisible);
  const TRect list = w.FRecipeList->ScreenRect();
  // Each flag is raised alone and lowered again, so either one must be enough to hide the window.
  // Both are globals and would otherwise affect later tests.
  for (bool* flag : {&ToolUseFailed, &ComposeWindowsHidden}) {
    *flag = true;
    Frame(list.Left + 20, list.Top + 20);
    EXPECT_EQ(MenuHandler->FHovered.Control(), nullptr);
    *flag = false;
    // The list is found under the pointer again without being reopened, so the flags only suspend
    // the window.
    Frame(list.Left + 20, list.Top + 20);
    EXPECT_EQ(MenuHandler->FHovered.Control(), w.FRecipeList);
  }
}

TEST_F(Composing, TheChoiceWindowPicksAClassAndOpensIt) {
  WriteRecipeFile({MakeRecipe(27001)});
  ComChooseForm1 = std::make_unique<TMirt_ComChooseForm1>();
  MenuHandler->AddForm(ComChooseForm1.get());
  TMirt_ComChooseForm1& c = *ComChooseForm1;
  // Each station code fixes the number of classes, their group and the category of the first
  // class. Two different stations share the first result, so several codes can lead to one group.
  struct Case {
    int32_t Station;
    size_t Lines;
    uint8_t Group, Category;
  } cases[] = {{41002, 6, 0, 11}, {45344, 6, 0, 11}, {45006, 5, 1, 25}, {45300, 2, 2, 23},
               {45435, 5, 3, 107}, {45417, 6, 4, 101}, {45440, 2, 5, 112}};
  for (const Case& k : cases) {
    c.FillClasses(k.Station);
    EXPECT_EQ(c.FListBox->FLines.size(), k.Lines) << k.Station;
    EXPECT_EQ(c.FGroup, k.Group) << k.Station;
    EXPECT_EQ(c.FCategory, k.Category) << k.Station;
    // Filling also selects the first class, so the label and FCategory are valid before the player
    // picks a line.
    EXPECT_EQ(c.FLabel->FCaption, c.FListBox->FLines[0]);
  }
  // Another code empties the list and keeps the rest.
  c.FillClasses(50000);
  EXPECT_TRUE(c.FListBox->FLines.empty());
  EXPECT_EQ(c.FCategory, 112);
  c.FillClasses(45006);
  c.FDropOpen = true;
  // The second class of group 1 has category 27, not 26, so a category is not simply the first one
  // plus the line index.
  c.PickLine(1);
  EXPECT_EQ(c.FCategory, 27);
  EXPECT_EQ(c.FLabel->FCaption, GB("衣"));
  EXPECT_FALSE(c.FDropOpen);
  // OK destroys the choice window, so c must not be used after this press. The picked category
  // passes on to the window it opens.
  PressButton(*c.FOkButton);
  EXPECT_FALSE(ComChooseForm1);
  ASSERT_TRUE(ComChooseForm2);
  EXPECT_EQ(ComChooseForm2->FCategory, 27);
  EXPECT_EQ(ComChooseForm2->ProductCount(), 0);  // no armour tool in hand lists the class's offer
}

}  // namespace
