// The pet, follower and household commands: the book boy's money, the
// servant's release, the house maps and the pet trade's refusals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/DZ_Fight_Unit.h"
#include "frame/wb_commandform.h"
#include "frame/wb_commandform_fixture.h"
#include "world/pets.h"
#include "platform/gb_text.h"
#include "skills/advanced/HighLevelSkill.h"
#include "social/services/mercenary_form.h"
#include "testkit/wire_frames.h"
#include "ui/wb_dialogs.h"

namespace {

using Strings = std::vector<std::string>;

// The servant is hired and released through the advanced-skill controller.
class HouseholdCommands : public CommandMenu {
protected:
  HouseholdCommands() { HighLevelSkill = std::make_unique<Tpelk_HighLevelSkill>(); }
  ~HouseholdCommands() override { HighLevelSkill.reset(); }
};

TEST_F(HouseholdCommands, ABookBoyCostsAtLeastAThousand) {
  OwnRole->FMoney = 999;
  RunCommandNo(2036);
  EXPECT_EQ(TakeNotices(), Strings{GB("金钱不足 无法雇用书僮")});
  EXPECT_TRUE(TakeRequests().empty());
  OwnRole->FMoney = 1000;
  RunCommandNo(2036);
  RunCommandNo(2036);
  EXPECT_EQ(TakeNotices(), Strings{GB("已经有雇用书僮了")});
  RunCommandNo(2037);
  RunCommandNo(2037);  // no longer hired: nothing
  EXPECT_EQ(TakeRequests(), (Strings{Hex("9E 37 01"), Hex("9E 37 02")}));
}

TEST_F(HouseholdCommands, ReleasingAServantNoneWasHiredSendsWithoutANotice) {
  Own->SetLook(12);  // a merchant
  RunCommandNo(2034);
  EXPECT_EQ(TakeRequests(), Strings{Hex("9E 35")});
  EXPECT_TRUE(TakeNotices().empty());
  RunCommandNo(2033);
  RunCommandNo(2034);
  EXPECT_EQ(TakeRequests(), (Strings{Hex("9E 34"), Hex("9E 35")}));
  EXPECT_EQ(TakeNotices(), (Strings{GB("已经成功雇用仆人了"), GB("脚夫功能已取消")}));
}

TEST_F(HouseholdCommands, TheHouseStatusOnlyInsideAHouseMap) {
  Own->SetMapId(23947);
  RunCommandNo(2022);
  EXPECT_EQ(TakeNotices(), Strings{GB("目前你不在家里面或没有任何房子 无法使用此指令")});
  Own->SetMapId(23946);
  RunCommandNo(2022);
  EXPECT_EQ(TakeNotices(), Strings{GB("你不是屋主 无法使用此指令")});
}

TEST_F(HouseholdCommands, ThePetTradeIsRefusedWhileThePetHoldsMoney) {
  Own->FPet = std::make_unique<Ttul_Pet>();
  GameSet->FOptions[74] = 1;
  OwnRole->FCurPet = 1;
  OwnRole->SetPetMoney(5);
  RunCommandNo(2018);
  EXPECT_EQ(TakeNotices(), Strings{GB("目前Q宝还有金钱或物品,无法进行Q宝交易")});
  OwnRole->SetPetMoney(0);
  RunCommandNo(2018);
  EXPECT_TRUE(TakeNotices().empty());
  EXPECT_EQ(MouseCursor->FShape, 6);
}

TEST_F(HouseholdCommands, TheMercenaryCommandOpensThePageOrDuringABattleTheModeList) {
  RunCommandNo(2019);
  EXPECT_EQ(TakeNotices(), Strings{GB("目前无佣兵跟随,无法使用此指令")});
  EXPECT_FALSE(MercenaryForm);
  OwnRole->FCurMercenary = 1;
  OwnRole->FMercenaries[1] = {GB("秦玉"), 43001, 2, 48, 200, 200, 3, 1};
  RunCommandNo(2019);
  ASSERT_TRUE(MercenaryForm);
  ASSERT_EQ(MercenaryForm->FEntries.size(), 1u);
  EXPECT_EQ(MercenaryForm->FEntries[0].Kind, 43001);
  EXPECT_TRUE(MercenaryForm->FVisible);
  EXPECT_EQ(MercenaryForm->FPage, 0);
  EXPECT_FALSE(MercenaryForm->FModeList->FVisible);
  // While a battle state exists only the action-mode list, with the
  // mercenary's mode. The page shows modal: it is closed as its cancel
  // button closes it.
  MercenaryForm->Dismiss();
  MenuHandler->FlushQueues();
  DZ_Fight = std::make_unique<TDZ_Fight>();
  RunCommandNo(2019);
  DZ_Fight.reset();
  EXPECT_FALSE(MercenaryForm->FVisible);
  EXPECT_TRUE(MercenaryForm->FModeList->FVisible);
  EXPECT_EQ(MercenaryForm->FModeList->FCurrentMode, 3);
  EXPECT_EQ(TakeRequests(), (Strings{Hex("97 1A"), Hex("97 1A")}));
  MercenaryForm.reset();
}

}  // namespace
