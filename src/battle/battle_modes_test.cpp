/*
 * Checks the registration table on local instances, so no test sees another's entries or the
 * client's own table. The tests cover the fallback to the plain battle, the refusal of duplicates,
 * and the order and isolation of the start hooks. The hooks leave their names in a vector, which
 * is then compared as a whole.
 */
#include "battle/battle_modes.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "battle/DZ_Fight_Unit.h"
#include "platform/errors.h"

namespace {

// A kind that refuses every target and move and takes every key.
class TRefusingMode final : public TBattleMode {
public:
  bool TargetAllowed(const TDZ_Fight&, int32_t, int32_t) override { return false; }
  bool MoveAllowed(const TDZ_Fight&) override { return false; }
  bool Key(uint16_t) override { return true; }
};

// The refusing mode answers the opposite of each default, so every expectation tells the two
// entries apart. Kinds 18 and 20 border the registered 19, while 0 and 255 are the ends of the
// byte.
TEST(BattleModes, AKindRoutesToItsEntryAndOthersToThePlainBattle) {
  TBattleModes modes;
  modes.Register(19, "war display", std::make_unique<TRefusingMode>());
  auto fight = std::make_unique<TDZ_Fight>();
  TBattleMode& war = modes.For(19);
  EXPECT_FALSE(war.TargetAllowed(*fight, 3, 4));
  EXPECT_FALSE(war.MoveAllowed(*fight));
  EXPECT_TRUE(war.Key('A'));
  for (uint8_t kind : {0, 5, 18, 20, 255}) {
    TBattleMode& plain = modes.For(kind);
    // The cast prints the kind as a number; a uint8_t would be streamed as a character.
    EXPECT_NE(&plain, &war) << int(kind);
    EXPECT_TRUE(plain.TargetAllowed(*fight, 3, 4)) << int(kind);
    EXPECT_TRUE(plain.MoveAllowed(*fight)) << int(kind);
    EXPECT_FALSE(plain.Key('A')) << int(kind);
  }
}

// Each second registration differs in everything but the key under test: the kind number, the
// hook's name or the single refusal place.
TEST(BattleModes, RegisteringAKindAHookOrTheJoinRefusalTwiceIsAnError) {
  TBattleModes modes;
  modes.Register(19, "war display", std::make_unique<TBattleMode>());
  EXPECT_THROW(modes.Register(19, "other", std::make_unique<TBattleMode>()), Exception);
  modes.RegisterStart({"bank", TBattleStartPoint::AfterChat, [] {}, {}});
  EXPECT_THROW(modes.RegisterStart({"bank", TBattleStartPoint::Panels, [] {}, {}}), Exception);
  modes.RegisterJoinRefusal("pop-up", [](int32_t) {});
  EXPECT_THROW(modes.RegisterJoinRefusal("other", [](int32_t) {}), Exception);
}

TEST(BattleModes, StartHooksRunAtTheirPointInRegistrationOrderAndEachOnItsOwn) {
  TBattleModes modes;
  std::vector<std::string> ran;
  // Builds a hook that appends its name when run. It holds ran by reference, so ran has to outlive
  // the calls.
  const auto step = [&ran](const char* Name) { return [&ran, Name] { ran.push_back(Name); }; };
  modes.RegisterStart({"dota store", TBattleStartPoint::AfterComposition, step("dota store"), {}});
  modes.RegisterStart({"tournament", TBattleStartPoint::AfterChat, step("tournament"), {}});
  // Sits between two working hooks of the same point, so "bank" appearing in ran shows that the
  // exception stopped neither the loop nor the test.
  modes.RegisterStart({"failing", TBattleStartPoint::AfterChat, [] { throw std::runtime_error("x"); }, {}});
  modes.RegisterStart({"bank", TBattleStartPoint::AfterChat, step("bank"), {}});
  modes.RegisterStart({"ship panels", TBattleStartPoint::Panels, step("panels start"), step("panels end")});

  modes.RunStart(TBattleStartPoint::AfterChat);
  EXPECT_EQ(ran, (std::vector<std::string>{"tournament", "bank"}));
  ran.clear();
  modes.RunStart(TBattleStartPoint::AfterHolyBeast);
  // No hook was registered for this point, so running it is a plain no-op.
  EXPECT_TRUE(ran.empty());
  modes.RunStart(TBattleStartPoint::AfterComposition);
  modes.RunStart(TBattleStartPoint::Panels);
  modes.RunEnd();
  EXPECT_EQ(ran, (std::vector<std::string>{"dota store", "panels start", "panels end"}));
  // "dota store" was registered first but is listed after the chat hooks, because the table sorts
  // by point before registration order.
  EXPECT_EQ(modes.List(), (std::vector<std::string>{"start after-chat tournament", "start after-chat failing",
                                                    "start after-chat bank", "start after-composition dota store",
                                                    "start panels ship panels +end"}));
}

}  // namespace
