/*
 * Drives the alchemy stove from the choice of an option to the server's results and checks the
 * requests, notices, cursor and remaining count. The fixture sets up the globals the stove works
 * on, with a small recipe table and a bag of materials, and opens the window. Tests then call
 * SelectRecipe and AnswerCount directly, feed server messages in as hex through a short-lived
 * stage, and move TickClock by hand instead of waiting. Requests pile up in Sent() until
 * ClearSent, so a test clears them before it checks the next step.
 */
#include <gtest/gtest.h>

#include "shell/receive_handlers.h"
#include "shell/receive_table.h"
#include "net/wb_commute.h"
#include "net/wb_msgsender.h"
#include "frame/dorv_form.h"
#include "items/ComPos.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "shell/wb_stage.h"
#include "role/wb_role.h"
#include "shell/tables/item_table.h"
#include "shell/wb_game.h"
#include "skills/advanced/GoldStoveForm.h"
#include "skills/advanced/HighLevelSkill.h"
#include "testkit/menu_pictures.h"
#include "testkit/msg50_bodies.h"
#include "testkit/own_role_fixture.h"
#include "testkit/recipe_writer.h"
#include "testkit/wire_frames.h"
#include "ui/wb_cursor.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_pictures.h"

namespace {

constexpr uint16_t Ore = 100, Coal = 101;  // the materials, bag 3

// Recipes 1-6 make the tools 61538-61543 from two ore and one coal; 7-12
// the pills 61532-61537 from one ore.
class AlchemyStove : public OwnRoleFixture {
protected:
  void SetUp() override {
    OwnRoleFixture::SetUp();
    MenuHandler = std::make_unique<Twb_MenuHandler>();
    TextInputForm = std::make_unique<Twb_TextInputForm>();
    MenuHandler->AddForm(TextInputForm.get());
    MouseCursor = std::make_unique<Twb_Cursor>();
    HighLevelSkill = std::make_unique<Tpelk_HighLevelSkill>();
    std::vector<TComPosRecipe> recipes;
    // Tools go in first, so 61539 is recipe 2, the number the requests below carry.
    for (uint16_t p = 61538; p <= 61543; ++p) recipes.push_back(MakeRecipe(p, {{Ore, 2}, {Coal, 1}}));
    for (uint16_t p = 61532; p <= 61537; ++p) recipes.push_back(MakeRecipe(p, {{Ore, 1}}));
    const std::string bytes = RecipeFileBytes(recipes);
    ComPos = std::make_unique<TMirt_ComPos>();
    ComPos->LoadFromBytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    Item(Ore, 18);
    Item(Coal, 18);
    Item(61539, 18).Name.Assign("Stone");
    // Six ore and ten coal: three runs of a tool, with ore as the scarcer material.
    for (int i = 0; i < 6; ++i) Put(3, i, Ore);
    for (int i = 6; i < 16; ++i) Put(3, i, Coal);
    R().FStrength = 50;  // room to carry
    R().FAlchemyKind = 1;
    R().FAlchemyLevel = 30;
    // Opened last, because the constructor reads the alchemy kind for its title and OpenGoldStove
    // registers the window with the menu handler.
    Stove = &OpenGoldStove();
  }
  void TearDown() override {
    // Closing only queues the window; the flush below frees it and has to run while the menu
    // handler still exists. The text input is taken out of the handler before its owner lets it
    // go.
    if (GoldStoveForm) GoldStoveForm->CloseForm();
    MenuHandler->RemoveForm(TextInputForm.get());
    MenuHandler->FlushQueues();
    TextInputForm.reset();
    MenuHandler.reset();
    MouseCursor.reset();
    ComPos.reset();
    HighLevelSkill.reset();
    Form1.reset();
    OwnRoleFixture::TearDown();
  }
  // Message 189 as the stage hands it over; a stage makes a connection and
  // request builder of its own, so the test's are kept aside meanwhile.
  void Message(const std::string& Hex189) {
    auto keptConnection = std::move(Commute);
    auto keptSender = std::move(MsgSender);
    auto stage = std::make_unique<Twb_StageCtrl>();
    // Put back after the stage has made its own, so that requests sent by the handlers land where
    // Sent() reads them. It is taken out again before the stage is destroyed.
    MsgSender = std::move(keptSender);
    ReceiveTable table;
    RegisterAllHandlers(table);
    table.Dispatch(*stage, 189, Hex(Hex189.c_str()));
    keptSender = std::move(MsgSender);
    stage.reset();
    Commute = std::move(keptConnection);
    MsgSender = std::move(keptSender);
  }
  // Message 50 to a stage whose player has been online for OnlineTime ke.
  void Message50(const std::string& Body, int32_t OnlineTime) {
    // Unlike Message, this keeps the test's sender aside during the dispatch too, so a request
    // sent by the handler itself would not show in Sent().
    auto keptConnection = std::move(Commute);
    auto keptSender = std::move(MsgSender);
    auto stage = std::make_unique<Twb_StageCtrl>();
    stage->FOnlineTime = OnlineTime;
    ReceiveTable table;
    RegisterAllHandlers(table);
    table.Dispatch(*stage, 50, Body);
    stage.reset();
    Commute = std::move(keptConnection);
    MsgSender = std::move(keptSender);
  }
  std::string Prompt() const { return TextInputForm->FPrompt; }
  // Goes stale once the window is closed; tests that close or reopen it use GoldStoveForm instead.
  Tpelk_GoldStoveForm* Stove = nullptr;
};

}  // namespace

// Covers both sides of each limit: level 5 against 6 for option 2, and 339 against 340 money for a
// servant's first pills. The option is expected in the controller even when it is refused.
TEST_F(AlchemyStove, OptionsNeedTheirLevelAndTheServantHisMoney) {
  struct Case {
    const char* Name;
    uint8_t Kind, Level;
    bool Servant;
    uint32_t Money;
    int32_t Option;
    const char* Notice;  // null: the count prompt comes
  };
  // Order matters: the checks after the loop read the prompt and product left by the last case, a
  // servant making pills.
  const Case cases[] = {
      {"level 5, option 2", 1, 5, false, 0, 2, "等级不足"},
      {"level 6, option 2", 1, 6, false, 0, 2, nullptr},
      {"option 7", 1, 100, false, 0, 7, "等级不足"},
      {"servant, option 5", 1, 100, true, 9999, 5, "请先取消雇用仆人才能练制5级以上虚拟宝物"},
      {"servant, pills option 1, 339", 2, 100, true, 339, 1, "雇用仆人状态下 金钱不足"},
      {"servant, pills option 1, 340", 2, 100, true, 340, 1, nullptr},
  };
  for (const Case& c : cases) {
    R().FAlchemyKind = c.Kind;
    R().FAlchemyLevel = c.Level;
    R().FMoney = c.Money;
    HighLevelSkill->FServantHired = c.Servant;
    // Cleared for each case, so a prompt left by an earlier one cannot pass for a new one.
    TextInputForm->FPrompt.clear();
    Stove->SelectRecipe(c.Option);
    EXPECT_EQ(HighLevelSkill->FStoveOption, c.Option) << c.Name;
    if (c.Notice) {
      EXPECT_EQ(LastNotice(), GB(c.Notice)) << c.Name;
      EXPECT_EQ(Prompt(), "") << c.Name;
    } else {
      EXPECT_NE(Prompt(), "") << c.Name;
    }
  }
  // The servant is not asked a count.
  EXPECT_EQ(Prompt(), GB("你要系统自动帮你合成吗？"));
  // Pills start from 61531, so option 1 gives 61532.
  EXPECT_EQ(GoldStoveForm->FProduct, 61532);
  // The controller keeps the product beyond the window.
  EXPECT_EQ(HighLevelSkill->FStoveProduct, 61532);
  GoldStoveForm->CloseForm();
  EXPECT_EQ(HighLevelSkill->FStoveProduct, 61532);
}

TEST_F(AlchemyStove, TypedCountsAgainstTheMaterials) {
  Stove->SelectRecipe(2);  // 61539: six ore make 3, ten coal 10
  EXPECT_EQ(Stove->FMaxCount, 3);
  EXPECT_EQ(Prompt(), GB("目前身上有3份原料可以合成「") + "Stone" + GB("」，你要系统自动帮你合成吗？"));
  struct Case {
    bool OK;
    const char* Text;
    const char* Notice;
  };
  // None of these may send a request. The twenty nines are read as the largest int32 and so are
  // too many rather than wrapped, and "3a" brings its notice even when the dialog was cancelled.
  const Case refused[] = {{true, "4", "超过可合成数量数量"},
                          {true, "99999999999999999999", "超过可合成数量数量"},
                          {true, "3a", "请输入正确数字"},
                          {false, "3a", "请输入正确数字"},
                          {false, "3", nullptr},
                          {false, "", nullptr},
                          {true, "0", nullptr},
                          {true, "", nullptr}};
  for (const Case& c : refused) {
    // Where no notice is due, an unchanged number of notices proves the silence; the last text
    // alone could be an older one.
    const size_t before = Notices().size();
    Stove->AnswerCount(c.OK, c.Text);
    EXPECT_TRUE(Sent().empty()) << c.Text;
    if (c.Notice) {
      EXPECT_EQ(LastNotice(), GB(c.Notice)) << c.Text;
    }
    else
      EXPECT_EQ(Notices().size(), before) << c.Text;
  }
  Stove->AnswerCount(true, "3");
  // The body after A0 1D is the recipe number, low byte first: 02 00 is recipe 2.
  EXPECT_EQ(Sent(), (std::vector<std::string>{Hex("A0 1D 02 00")}));
  EXPECT_EQ(MouseCursor->FShape, 89);
  EXPECT_TRUE(MouseCursor->FLocked);
}

// Walks three runs through start, finish request and result. The finish request must go out once
// per run, and each result but the last must bring the next start request at once.
TEST_F(AlchemyStove, AChainRunsItsCountAndFinishesEachRunOnce) {
  Stove->SelectRecipe(2);
  Stove->AnswerCount(true, "3");
  ClearSent();
  for (int run = 1; run <= 3; ++run) {
    Message("23");  // the run began
    const uint32_t start = TickClock;
    EXPECT_EQ(Stove->FRunStart, start);
    TickClock = start + 1499;
    EXPECT_EQ(Tpelk_GoldStoveForm::ProgressWidth(TickClock - start), 0);
    // One millisecond short of the run time, so this Tick must send nothing.
    TickClock = start + 299999;
    Stove->Tick();
    EXPECT_TRUE(Sent().empty());
    TickClock = start + 300000;
    EXPECT_EQ(Tpelk_GoldStoveForm::ProgressWidth(TickClock - start), 220);
    Stove->Tick();
    // Another full run time without a result: the second Tick must not ask again, as FMayFinish is
    // still down.
    TickClock += 300000;
    Stove->Tick();
    EXPECT_EQ(Sent(), (std::vector<std::string>{Hex("A0 1E")})) << run;
    ClearSent();
    // After 24 come the item code, low byte first (63 F0 is 0xF063, 61539), the key 5, one charge
    // and a count of one.
    Message("24 63 F0 05 00 01 01");  // one 61539
    EXPECT_EQ(LastNotice(), GB("得到") + "Stone");
    EXPECT_EQ(Stove->FMayFinish, 1);
    if (run < 3) {
      EXPECT_EQ(Sent(), (std::vector<std::string>{Hex("A0 1D 02 00")})) << run;
      ClearSent();
    }
  }
  // The third result ends the chain.
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(HighLevelSkill->FStoveRemaining, 0);
  EXPECT_EQ(Stove->FRunStart, 0u);
  EXPECT_EQ(MouseCursor->FShape, 0);
  EXPECT_EQ(R().CountItem(61539), 3);
  // Item code 0 is a failed run: the failure notice comes and no item is added.
  Message("24 00 00 00 00 00 01");
  EXPECT_EQ(LastNotice(), GB("合成失败"));
}

// The merchant item in use (58641, or the server's effect message after a
// long time online) lets the stove run its whole count unasked, as the worn
// item does.
TEST_F(AlchemyStove, TheMerchantItemInUseRunsUnasked) {
  // The message has to come before the choice, since SelectRecipe reads the effect only at that
  // moment.
  Message50(Msg50Body(82).Byte(1), 1200);
  Stove->SelectRecipe(2);
  EXPECT_EQ(Prompt(), "");
  EXPECT_EQ(HighLevelSkill->FStoveRemaining, 144);
  EXPECT_EQ(Sent(), (std::vector<std::string>{Hex("A0 1D 02 00")}));
}

TEST_F(AlchemyStove, TheWornItemRunsUnaskedAndAFullLoadStops) {
  // The materials allow only three runs, yet the worn item makes the chain 144 long without a
  // prompt.
  R().FEquipment[4].ItemId = 23062;
  Stove->SelectRecipe(2);
  EXPECT_EQ(Prompt(), "");
  EXPECT_EQ(HighLevelSkill->FStoveRemaining, 144);
  EXPECT_EQ(Sent(), (std::vector<std::string>{Hex("A0 1D 02 00")}));
  // A game master's runs take a second.
  R().FGameMaster = 1;
  Message("23");
  TickClock += 1000;
  Stove->Tick();
  EXPECT_EQ(Sent().back(), Hex("A0 1E"));
  // No room left: the chain ends before its request.
  R().FStrength = 0;
  // With strength and constitution at 0 the maximum load is no longer above the load, so
  // StartCompose takes its overload branch.
  R().FConstitution = 0;
  ClearSent();
  Stove->StartCompose();
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(LastNotice(), GB("负重超载,无法合成"));
  EXPECT_EQ(HighLevelSkill->FStoveRemaining, 0);
  EXPECT_EQ(MouseCursor->FShape, 0);
  EXPECT_FALSE(MouseCursor->FLocked);
}

// The servant's chain must go on while the money lasts and keep its count at 144 throughout. The
// limits are tried at 219 under 220 for tools, and at 370 and 369 around 370 for pills.
TEST_F(AlchemyStove, TheServantStopsWhenTheMoneyRunsLow) {
  HighLevelSkill->FServantHired = 1;
  R().FMoney = 1000;
  Stove->SelectRecipe(1);
  // An empty text starts nothing for a typed count, but a servant's chain accepts it.
  Stove->AnswerCount(true, "");
  EXPECT_EQ(HighLevelSkill->FStoveRemaining, 144);
  ClearSent();
  // 62 F0 is 61538, the product of tool option 1, whose recipe number 1 is then requested again.
  Message("24 62 F0 05 00 01 01");
  EXPECT_EQ(Sent(), (std::vector<std::string>{Hex("A0 1D 01 00")}));
  EXPECT_EQ(HighLevelSkill->FStoveRemaining, 144);
  R().FMoney = 219;
  ClearSent();
  Message("24 62 F0 05 00 01 01");
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(LastNotice(), GB("雇用仆人状态下 金钱不足"));
  // A grade-2 servant refining pills costs 370.
  HighLevelSkill->FStoveOption = 2;
  R().FAlchemyKind = 2;
  R().FMoney = 370;
  // The count is still 144 after the stop above, so a result with enough money carries the chain
  // on. Exactly 370 is enough, and the product's notice shows it.
  Message("24 62 F0 05 00 01 01");
  EXPECT_EQ(LastNotice(), GB("得到") + ItemName(61538));
  R().FMoney = 369;
  Message("24 62 F0 05 00 01 01");
  EXPECT_EQ(LastNotice(), GB("雇用仆人状态下 金钱不足"));
}

TEST_F(AlchemyStove, TheInstructionsOpenTheStoveOnlyForAlchemists) {
  Stove->CloseForm();
  R().FAlchemyKind = 0;
  ExplainForm = std::make_unique<Tpelk_ExplainForm>();
  MenuHandler->AddForm(ExplainForm.get());
  ExplainForm->OpenStove();
  EXPECT_EQ(LastNotice(), GB("无炼金术技能 无法使用此工具"));
  // The global is empty as soon as the window closes, though the object itself waits for the
  // flush.
  EXPECT_FALSE(ExplainForm);
  EXPECT_FALSE(GoldStoveForm);
  R().FAlchemyKind = 2;
  ExplainForm = std::make_unique<Tpelk_ExplainForm>();
  MenuHandler->AddForm(ExplainForm.get());
  ExplainForm->OpenStove();
  ASSERT_TRUE(GoldStoveForm);
  EXPECT_EQ(GoldStoveForm->FTitle, GB("<<炼丹>> "));
  // Holds because the instructions give up their modal state before the stove takes it; the other
  // way round the stove would lose it.
  EXPECT_EQ(MenuHandler->FModalForm, GoldStoveForm.get());
}

// The buttons of the instructions and of the stove follow the player's
// choice of characters, whatever the system locale.
TEST_F(AlchemyStove, ButtonPicturesFollowThePlayersCharacters) {
  const ScopedMenuPictures pictures({"flw002", "flw002s", "gstove4", "gstove4s"});
  const struct {
    int32_t Type;
    uint32_t Locale;
    const char *Instructions, *Start;
  } cases[] = {{0, 1028, "flw002s", "gstove4s"}, {1, 2052, "flw002", "gstove4"}};
  // Each case pairs a choice with a locale that points the other way, so a picture picked by
  // locale would fail.
  for (const auto& c : cases) {
    const ScopedChineseChoice choice(c.Type, c.Locale);
    // The pictures are chosen in the constructors, so the stove left by the previous case has to
    // go before OpenStove can build a new one.
    if (GoldStoveForm) GoldStoveForm->CloseForm();
    MenuHandler->FlushQueues();
    ExplainForm = std::make_unique<Tpelk_ExplainForm>();
    MenuHandler->AddForm(ExplainForm.get());
    EXPECT_EQ(ExplainForm->FButton->FPicture, MenuPictureNumber(c.Instructions)) << c.Type;
    ExplainForm->OpenStove();
    ASSERT_TRUE(GoldStoveForm);
    EXPECT_EQ(GoldStoveForm->FStartButton->FPicture, MenuPictureNumber(c.Start)) << c.Type;
  }
}
