// The battle joins: the entry points of the headquarters maps, the requests
// of each join, the attack refusals and the mercenary mode.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "battle/DZ_AiUnit.h"
#include "battle/DZ_Fight_Unit.h"
#include "battle/DZ_Unit.h"
#include "battle/battle_joins.h"
#include "contests/WCGForm.h"
#include "net/wb_commute.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "platform/random.h"
#include "platform/system_info.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "shell/receive_handlers.h"
#include "shell/receive_table.h"
#include "shell/wb_stage.h"
#include "testkit/battle_fixture.h"
#include "testkit/own_role_fixture.h"
#include "testkit/random_draws.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_type.h"

namespace {

// The first byte gets no leading space, so byte n starts at character 3n, and the tests below cut
// the text by that rule. Going through uint8_t keeps a negative char at two digits: 0x82 would
// otherwise widen to FFFFFF82 and be cut off by the four-byte buffer.
std::string HexText(const std::string& Bytes) {
  std::string hex;
  for (const char c : Bytes) {
    char byte[4];
    std::snprintf(byte, sizeof byte, hex.empty() ? "%02X" : " %02X", unsigned(uint8_t(c)));
    hex += byte;
  }
  return hex;
}

struct Joins : OwnRoleFixture {
  void SetUp() override {
    OwnRoleFixture::SetUp();
    DZ = std::make_unique<TDZ>();
    MenuHandler = std::make_unique<Twb_MenuHandler>();
    // The stage controller makes a connection of its own: the request
    // builder is put on it.
    StageCtrl = std::make_unique<Twb_StageCtrl>();
    MsgSender = std::make_unique<Twb_MsgSender>(*Commute);
    SceneCtrl = std::make_unique<Twb_SceneCtrl>();
  }
  void TearDown() override {
    SceneCtrl.reset();
    StageCtrl.reset();
    // A join refused by the tokens leaves Pop5 registered with MenuHandler, so the popup is
    // released before the handler.
    Pop5.reset();
    MenuHandler.reset();
    DZ.reset();
    OwnRoleFixture::TearDown();
  }
  // Reading also empties the queue, so a call returns only what was sent since the one before and
  // the cases of a loop don't mix.
  std::vector<std::string> Requests() {
    std::vector<std::string> hex;
    for (const std::string& r : Sent()) hex.push_back(HexText(r));
    ClearSent();
    return hex;
  }
};

}  // namespace

// The spot is snapped by whole division, first by 20 and then times 48: X 150 gives 7 * 48 = 336
// and Y 1185 gives 59 * 48 = 2832. The order matters, since 150 * 48 / 20 would give 360.
TEST(HqSpots, EntryPointsByMapAndKind) {
  MenuHandler = std::make_unique<Twb_MenuHandler>();
  TDZ dz;
  struct Case {
    int32_t Map;
    uint8_t Kind;
    uint16_t X, Y;
  } cases[] = {
      // Attackers of 9602 at randoms 0, 0: (150, 1185) on the 48-pixel steps.
      {9602, 2, 336, 2832},
      {9601, 0, 1680, (0 + 550 / 3 + 1185) / 20 * 48},
      {9606, 1, 2880, (0 + 1050 / 3 + 1185) / 20 * 48},
      // 9610: X 90 gives (90 - 150) div 3 = -20, so Y 2680.
      {9610, 2, 192, 2680 / 20 * 48},
      {9610, 1, 3800 / 20 * 48, 1250 / 20 * 48},
      // Watchers of 9607-9613 stand in the defenders' band.
      {9607, 0, 700 / 20 * 48, 1250 / 20 * 48},
      // Another kind keeps the point (then takes the steps).
      {9610, 5, 100 / 20 * 48, 40 / 20 * 48},
  };
  // RandSeed is global, so it is put back at the end and the draws of later tests don't depend on
  // this one.
  const uint32_t saved = RandSeed;
  for (const Case& c : cases) {
    MenuHandler->FSelectedMap = c.Map;
    RandSeed = SeedForZeroDraws();
    // The point goes in by reference and is overwritten. Where the kind sets no spot of its own,
    // 100 and 40 come out as 5 * 48 = 240 and 2 * 48 = 96.
    uint16_t x = 100, y = 40;
    dz.RandomHqSpot(c.Kind, x, y);
    EXPECT_EQ(x, c.X) << c.Map << " kind " << int(c.Kind);
    EXPECT_EQ(y, c.Y) << c.Map << " kind " << int(c.Kind);
  }
  // Drawn freely, watchers of 9613 keep to the band.
  MenuHandler->FSelectedMap = 9613;
  for (int k = 0; k < 200; ++k) {
    uint16_t x = 0, y = 0;
    dz.RandomHqSpot(0, x, y);
    // In map units the band runs from 62 * 48 = 2976 to 66 * 48 = 3168, both ends allowed.
    EXPECT_GE(y, 1250 / 20 * 48);
    EXPECT_LE(y, 1329 / 20 * 48);
  }
  RandSeed = saved;
  MenuHandler.reset();
}

// Numbers in the requests have their low byte first: 82 25 is 0x2582, map 9602, and 8B 25 is 9611.
// The scripted joins send map 6111 (DF 17) and 611100 (1C 53 09 00) although the selected map is
// 0, so they don't depend on the selection.
TEST_F(Joins, EachJoinMovesToItsEntryAndAsksForItsBattle) {
  struct Case {
    void (*Join)();
    int32_t Map;
    const char* Scene;  // the scene change's map and then the start request's first bytes
    const char* Start;
  } cases[] = {
      {JoinHqAttack, 9602, "08 82 25", "30 00 00 00 00 01 02 01 05 00 05 82 25 00 00"},
      {JoinHqDefence, 9602, "08 82 25", "30 00 00 00 00 01 01 01 05 00 05 82 25 00 00"},
      {WatchHqBattle, 9611, "08 8B 25", "30 00 00 00 00 01 01 01 05 00 06 8B 25 00 00"},
      {JoinScriptedBattle, 0, "08 DF 17", "30 00 00 00 00 01 01 01 07 00 08 1C 53 09 00"},
      {WatchScriptedBattle, 0, "08 DF 17", "30 00 00 00 00 01 01 01 07 00 06 1C 53 09 00"},
  };
  for (const Case& c : cases) {
    MenuHandler->FSelectedMap = c.Map;
    // Cleared for each case, so that the 1 expected below comes from this join and not from the
    // one before.
    SceneCtrl->FSkipHqCheck = 0;
    c.Join();
    const std::vector<std::string> sent = Requests();
    ASSERT_EQ(sent.size(), 2u) << c.Start;
    EXPECT_EQ(sent[0].substr(0, 8), c.Scene);
    // Direction 7 closes the scene change.
    EXPECT_EQ(sent[0].substr(21, 2), "07") << sent[0];
    EXPECT_EQ(sent[1].substr(0, std::strlen(c.Start)), c.Start);
    // The random value and the two zero words follow.
    EXPECT_EQ(sent[1].size(), std::string(c.Start).size() + 3 * 4 + 3 * 4) << sent[1];
    EXPECT_EQ(SceneCtrl->FSkipHqCheck, 1);
  }
  // A map outside 9601-9613 does nothing.
  for (int32_t map : {9600, 9614, 0}) {
    MenuHandler->FSelectedMap = map;
    JoinHqDefence();
    EXPECT_TRUE(Requests().empty()) << map;
  }
}

TEST_F(Joins, AttackTokensShowThePopupInsteadOfJoining) {
  Item(48038, 18);
  Item(48039, 18);
  const int bag = Twb_Role::BagOfKind(18);
  Put(bag, 0, 48038);
  Put(bag, 1, 48039);
  MenuHandler->FSelectedMap = 9602;
  struct Case {
    // The popup offers one option more than there are tokens, and the page tells which of them are
    // held.
    bool A, B;
    int32_t Count, Page;
  } cases[] = {{true, true, 3, 11}, {true, false, 2, 12}, {false, true, 2, 13}};
  for (const Case& c : cases) {
    // The cast keeps the low 16 bits, so 48038 is stored as -17498. Id 0 takes the token out of
    // the slot for this case.
    R().GetBag(bag)[0].ItemId = int16_t(c.A ? 48038 : 0);
    R().GetBag(bag)[1].ItemId = int16_t(c.B ? 48039 : 0);
    JoinHqAttack();
    EXPECT_TRUE(Requests().empty());
    ASSERT_TRUE(Pop5);
    EXPECT_EQ(Pop5->FOptionCount, c.Count);
    // Pop5 stays from one case to the next, so it is the changed count and page that show the
    // popup was set up anew.
    EXPECT_EQ(Pop5->FPage, c.Page);
    EXPECT_TRUE(MenuHandler->IsRegistered(Pop5.get()));
  }
  // Defending and watching ignore the tokens.
  JoinHqDefence();
  // The last case left 48039 in the bag, so this join goes through with a token that has just
  // stopped an attack.
  EXPECT_EQ(Requests().size(), 2u);
}

// Map 9602 is one the headquarters joins accept, so their silence here comes from the memory
// figures. FSkipHqCheck staying 0 shows that a refused join leaves no state behind for the next
// scene change.
TEST_F(Joins, LowMemoryRefusesEveryJoin) {
  FakeSystemInfo memory;
  memory.FreeMemory = 1000;
  memory.FreeVirtual = 1000;
  MenuHandler->FSelectedMap = 9602;
  for (void (*join)() : {JoinHqAttack, JoinHqDefence, WatchHqBattle, JoinScriptedBattle, WatchScriptedBattle}) join();
  EXPECT_TRUE(Requests().empty());
  EXPECT_EQ(SceneCtrl->FSkipHqCheck, 0);
}

TEST(MercenaryMode, OnlyTheFirstPresentMercenaryOfTheOwnFighterInABattle) {
  DZ = std::make_unique<TDZ>();
  DZ->SetMercenaryMode(3);  // no battle: nothing to change, nothing breaks
  {
    BattleFixture battle(1, 500);
    TDZ_Fight& fight = battle.Fight();
    // A mercenary belongs to the own fighter when its FLinkId equals this id. The stranger fails
    // on the link and the absent one on FPresent, and both stand in earlier slots than the first
    // match, so the search has to pass over them.
    fight.FFighters1[0].FId = 7;
    Human& stranger = battle.CampTwo(0, 100000001, 5, 5);
    stranger.FLinkId = 8;
    Human& gone = battle.CampTwo(1, 100000002, 5, 6);
    gone.FLinkId = 7;
    gone.FPresent = 0;
    Human& first = battle.CampTwo(2, 100000003, 5, 7);
    first.FLinkId = 7;
    Human& second = battle.CampTwo(3, 100000004, 5, 8);
    second.FLinkId = 7;
    // 0xEE is a marker: it must be overwritten in the first mercenary and survive in the second,
    // which shows that the search stops at one match.
    first.FBehaviour[0] = second.FBehaviour[0] = 0xEE;
    DZ->SetMercenaryMode(6);
    EXPECT_EQ(first.FBehaviourMode, 6);
    // Mode 6 takes its behaviour from block 2, compared over the full size of the array.
    EXPECT_EQ(std::memcmp(first.FBehaviour, fight.FBehaviourBlocks[2], sizeof first.FBehaviour), 0);
    EXPECT_EQ(second.FBehaviourMode, 0);
    EXPECT_EQ(second.FBehaviour[0], 0xEE);
    EXPECT_EQ(stranger.FBehaviourMode, 0);
    EXPECT_EQ(gone.FBehaviourMode, 0);
  }
  DZ.reset();
}

TEST(MercenaryMode, TheServersAnswerToANewModeReachesTheSlotAndTheRunningBattle) {
  ReceiveTable table;
  Pets::RegisterHandlers(table);
  Twb_StageCtrl stage;
  OwnRole = std::make_unique<Twb_Role>();
  // The answer carries only a mode and a result, so the slot to change is found through
  // FCurMercenary.
  OwnRole->FCurMercenary = 2;
  MessageForm = std::make_unique<Twb_MessageForm>();
  DZ = std::make_unique<TDZ>();
  const auto answer = [&](uint8_t Mode, uint8_t Result) {
    // The braces build a string of exactly three bytes, whatever their values; a zero would not
    // end it early.
    table.Dispatch(stage, 183, std::string{char(6), char(Mode), char(Result)});
  };
  answer(4, 1);  // outside a battle only the slot takes it
  EXPECT_EQ(OwnRole->FMercenaries[2].Mode, 4);
  EXPECT_EQ(MessageForm->FCaption, GB("更改佣兵属性成功"));
  {
    BattleFixture battle(1, 500);
    battle.Fight().FFighters1[0].FId = 7;
    Human& mine = battle.CampTwo(0, 100000001, 5, 5);
    mine.FLinkId = 7;
    // Result 2 is a failure: the slot keeps the 4 from the first answer and the fighter keeps mode
    // 0, while the caption still changes.
    answer(3, 2);
    EXPECT_EQ(OwnRole->FMercenaries[2].Mode, 4);
    EXPECT_EQ(mine.FBehaviourMode, 0);
    EXPECT_EQ(MessageForm->FCaption, GB("更改佣兵属性失败"));
    answer(3, 1);
    EXPECT_EQ(OwnRole->FMercenaries[2].Mode, 3);
    EXPECT_EQ(mine.FBehaviourMode, 3);
    answer(5, 9);  // another result: an empty box, nothing stored
    EXPECT_EQ(MessageForm->FCaption, "");
    EXPECT_EQ(mine.FBehaviourMode, 3);
  }
  // The battle's block has closed by now, so DZ is released only after the fixture that ran on it.
  DZ.reset();
  MessageForm.reset();
  OwnRole.reset();
}
