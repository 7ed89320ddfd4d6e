// The bounty hunter: the licence request's refusals and the bounty's name
// and amount as they go out.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "social/services/bounty_hunter.h"
#include "testkit/social_service_fixture.h"
#include "testkit/wire_frames.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_controls.h"

namespace {

class BountyHunter : public SocialServiceFixture {
protected:
  void SetUp() override {
    SocialServiceFixture::SetUp();
    TextInputForm = std::make_unique<Twb_TextInputForm>();
    MenuHandler->AddForm(TextInputForm.get());
    Hunter = std::make_unique<TVW_PrizeHunterHandle>();
  }
  void TearDown() override {
    Hunter.reset();
    TextInputForm.reset();
    SocialServiceFixture::TearDown();
  }
  // The name typed into the shared input, then the amount into the
  // handler's own.
  void Post(const std::string& Name, const std::string& Amount) {
    Hunter->PostBounty();
    TextInputForm->FEditor->SetText(Name);
    TextInputForm->OKClick();
    Hunter->FAmountInput->FEditor->SetText(Amount);
    Hunter->FAmountInput->OKClick();
  }
  std::unique_ptr<TVW_PrizeHunterHandle> Hunter;
};

TEST_F(BountyHunter, TheLicence) {
  OwnRole->FPkValue = 1;
  Hunter->RequestLicence();
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("您的PK值需为零")});
  OwnRole->FPkValue = 0;
  Put(3, 2, 40147);
  Hunter->RequestLicence();
  EXPECT_EQ(Notices().back(), GB("您身上已经有赏金猎人执照了"));
  EXPECT_TRUE(Sent().empty());
  OwnRole->FBag3[2].ItemId = 0;
  Hunter->RequestLicence();
  EXPECT_EQ(Sent(), std::vector<std::string>{"e"});
}

TEST_F(BountyHunter, TheBountyGoesOutWhenTheMoneyCoversIt) {
  OwnRole->FMoney = 500;
  Post("Tiger", "500");
  EXPECT_EQ(Hunter->FTargetName, "Tiger");
  EXPECT_EQ(Sent(), std::vector<std::string>{Hex("64 05 54 69 67 65 72 F4 01 00 00")});
  Requests.Clear();
  Post("", "0");
  EXPECT_EQ(Sent(), std::vector<std::string>{Hex("64 00 00 00 00 00")});
  Requests.Clear();
  Post("Tiger", "501");
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("您的钱不够喔")});
  // A cancelled name ends the action: the name stays the last one sent.
  Hunter->PostBounty();
  TextInputForm->FEditor->SetText("Other");
  TextInputForm->CancelClick();
  EXPECT_EQ(Hunter->FTargetName, "Tiger");
}

}  // namespace
