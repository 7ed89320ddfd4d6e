// The sacred beasts' growth and feeding through code 169, and the figure
// rule their growth follows.
#include <gtest/gtest.h>

#include <string>

#include "contests/contest_messages.h"
#include "platform/gb_text.h"
#include "shell/receive_handlers.h"
#include "shell/receive_table.h"
#include "shell/wb_stage.h"
#include "social/org/holy_beast.h"
#include "social/org/territory_menu.h"
#include "testkit/msg50_bodies.h"
#include "world/wb_man.h"

namespace {

// Sends hand-built bodies through the receive table as code 169 and reads the results from
// HolyBeastZones, the global records that the handlers and the figure rule share. The figure rule
// is also called directly, on records filled in by the test.
class SacredBeasts : public Msg50Fixture {
protected:
  SacredBeasts() { Contests::RegisterHandlers(Table); }
  // The records and the contribution are globals, so they are cleared for the next test.
  ~SacredBeasts() override {
    for (THolyBeastRecord& r : HolyBeastZones) r = {};
    HolyBeastContribution = 0;
  }
  void Receive169(const Msg50Body& Body) { Table.Dispatch(*StageCtrl, 169, Body); }
  ReceiveTable Table;
};

TEST_F(SacredBeasts, TheFigureFollowsLevelAndStep) {
  // Beast 2 at level 1, step 3 gives 44015 + 3 + 5 - 5 = 44018. A figure still at 1 shows that the
  // rule left it alone, as with beast 3 at level 60, whose offset 295 exceeds 255.
  const struct {
    int32_t Beast;
    uint8_t Level, Step;
    int32_t Figure;  // before: 1
  } cases[] = {{2, 1, 3, 44018}, {2, 3, 0, 44025}, {1, 0, 4, 41051}, {5, 2, 4, 44069},
               {7, 2, 5, 41398}, {7, 2, 6, 1},     {6, 1, 0, 41391}, {8, 0, 3, 41393},
               {3, 60, 0, 1}};  // beyond the figures of its kind
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Beast * 10000 + c.Level * 100 + c.Step);
    // The level goes into the first field, Branch, and the step into Level.
    HolyBeastZones[c.Beast - 1] = {c.Level, c.Step, 0, 1};
    EXPECT_TRUE(UpdateHolyBeastFigure(c.Beast));
    EXPECT_EQ(HolyBeastZones[c.Beast - 1].Figure, c.Figure);
  }
  EXPECT_FALSE(UpdateHolyBeastFigure(9));
}

TEST_F(SacredBeasts, GrowthRecordsStopAtABeastThatIsNone) {
  // Beast 9 ends the reading, so the valid record for beast 4 behind it is not applied.
  Receive169(Msg50Body(51).Byte(2).Byte(1).Byte(3).Byte(9).Byte(1).Byte(1).Byte(4).Byte(1).Byte(1));
  EXPECT_EQ(HolyBeastZones[1].Figure, 44018);
  EXPECT_EQ(HolyBeastZones[3].Figure, 0);
}

TEST_F(SacredBeasts, FeedingOnAHeadquartersMapGoesToItsBeast) {
  wb_Mans->MyRole->NowMap = 9607;
  HolyBeastZones[1] = {1, 0, 0, 0};
  NewHoly = std::make_unique<Tzov_NewHoly>();
  Receive169(Msg50Body(53).Int32(40).Int32(1234));
  EXPECT_EQ(HolyBeastContribution, 40);
  EXPECT_EQ(HolyBeastZones[1].Experience, 1234);
  // Feeding refreshes the figure too: level 1, step 0 gives offset 0.
  EXPECT_EQ(HolyBeastZones[1].Figure, 44015);
  EXPECT_EQ(NewHoly->FExp, 1234);
  EXPECT_TRUE(TakeNotices().empty());
  NewHoly.reset();
  // Off the beasts' maps only the contribution changes; 54 tells both.
  wb_Mans->MyRole->NowMap = 9614;
  Receive169(Msg50Body(54).Int32(7).Int32(99));
  EXPECT_EQ(HolyBeastContribution, 7);
  EXPECT_EQ(HolyBeastZones[1].Experience, 1234);
  EXPECT_EQ(TakeNotices(), (std::vector<std::string>{GB("此次贡献喂养值:7"), GB("圣兽累计喂养值:99")}));
}

}  // namespace
