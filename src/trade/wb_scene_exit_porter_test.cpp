// The porter hired to carry the player's goods to the bank: a scene change
// to a map where no porter may go dismisses him.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/gb_text.h"
#include "skills/advanced/HighLevelSkill.h"
#include "testkit/map_exit_fixture.h"
#include "testkit/wire_frames.h"
#include "trade/bank.h"

namespace {

TEST_F(MapExit, TheHiredPorterIsDismissedWhereNoPorterMayGo) {
  HighLevelSkill = std::make_unique<Tpelk_HighLevelSkill>();
  HighLevelSkill->FPorterTarget = 1;
  HighLevelSkill->FPorterStart = 40;
  HighLevelSkill->FPorterSlots[0] = {7, 2, 1};
  Exit(9801);
  EXPECT_FALSE(PorterHired());
  EXPECT_EQ(HighLevelSkill->FPorterStart, 0u);
  EXPECT_EQ(HighLevelSkill->FPorterSlots[0].ItemId, 0);
  const std::vector<std::string> sent = TakeRequests();
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent[0], Hex("9E 26"));
  const std::vector<std::string> notices = Notices();
  EXPECT_NE(std::find(notices.begin(), notices.end(), GB("此地不能雇用脚夫 脚夫功能已被取消")),
            notices.end());
  EXPECT_TRUE(Pending()) << "the move goes on";
}

}  // namespace
