// The marriage, intimacy and rapport commands: the intimacy's place and
// spouse tests, the gift's distance, the divorce answers and rapport.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/wb_commandform.h"
#include "frame/wb_commandform_fixture.h"
#include "platform/gb_text.h"
#include "scene/wb_mapctrl.h"
#include "testkit/wire_frames.h"
#include "ui/wb_dialogs.h"

namespace {

using Strings = std::vector<std::string>;

// Sets up a man on a 2000 by 2000 map who passes the earlier refusals of command 2027, so that
// position alone decides there. Spouse and PickSpouse then build the partner and run the pick.
class MarriageCommands : public CommandMenu {
protected:
  MarriageCommands() {
    MapCtrl = std::make_unique<Twb_MapCtrl>();
    MapCtrl->FMapWidth = 2000;
    MapCtrl->FMapHeight = 2000;
    OwnRole->FGender = 1;
    // Gender 1 needs at least 50 here; a lower value would end the command before the edge test.
    OwnRole->FJing = 100;
    Own->SetLook(1);
  }
  // The map controller is a global, so it is released here rather than left to the next test.
  ~MarriageCommands() override { MapCtrl.reset(); }
  // The spouse (a woman) at an offset from the own man.
  Twb_Man& Spouse(int32_t DX, int32_t DY) {
    // The offset is subtracted, so DX and DY equal the dx and dy that AffectionTargetPicked
    // computes.
    Twb_Man& spouse = PutMan(2002, Own->GetX() - DX, Own->GetY() - DY);
    spouse.SetLook(129);
    OwnRole->FSpouseId = 2002;
    return spouse;
  }
  // The server allowed the intimacy: the command window arms the pick.
  void PickSpouse(Twb_Man& Man) {
    M().StartTargetPick();
    PickOn(&Man);
  }
};

// The pairs sit on both sides of the limit: 150 passes and 149 fails, and on the far side 2000 -
// 1850 = 150 passes while 2000 - 1851 = 149 fails.
TEST_F(MarriageCommands, TheIntimacyNeedsMoreThan149PixelsToEveryEdge) {
  const struct {
    int32_t X, Y;
    bool Fine;
  } cases[] = {{150, 500, true}, {149, 500, false}, {1850, 500, true}, {1851, 500, false},
               {500, 150, true}, {500, 149, false}, {500, 1851, false}};
  for (const auto& c : cases) {
    Own->SetX(c.X);
    Own->SetY(c.Y);
    RunCommandNo(2027);
    if (c.Fine) {
      EXPECT_EQ(TakeRequests(), Strings{Hex("A3 0D")}) << c.X << "," << c.Y;
      EXPECT_TRUE(TakeNotices().empty());
    } else {
      EXPECT_TRUE(TakeRequests().empty()) << c.X << "," << c.Y;
      EXPECT_EQ(TakeNotices(), Strings{GB("此位置不行")});
    }
  }
}

TEST_F(MarriageCommands, TheLoveMessageNeedsAManAndAWomanInsideTheCircle) {
  // The farthest corner of the box that is still accepted.
  Twb_Man& spouse = Spouse(85, 40);
  PickSpouse(spouse);
  EXPECT_EQ(TakeRequests(), Strings{Hex("A3 09 D2 07 00 00")});
  EXPECT_EQ(TakeNotices(), Strings{GB("爱的讯息已送出，请耐心等候")});
  // One pixel too far down the box: 7225 + 1681 = 8906 still passes the distance test, so the
  // circle's notice is the one expected.
  spouse.SetY(Own->GetY() - 41);
  // Without this mark the later check that the refusal clears FEffectFlags would prove nothing.
  wb_Mans->StartFlight(wb_Mans->IndexOf(Own->FId));  // the server's mark on the own man
  ASSERT_NE(Own->FEffectFlags, 0);
  PickSpouse(spouse);
  EXPECT_EQ(TakeNotices(), Strings{GB("对方要站在圈圈内")});
  EXPECT_EQ(TakeRequests(), Strings{Hex("A3 0B")});  // the intimacy ends
  EXPECT_EQ(Own->FEffectFlags, 0);                   // and its mark goes
  EXPECT_EQ(M().FPickingTarget, 0);
  EXPECT_EQ(MouseCursor->FShape, 0);
  spouse.SetY(Own->GetY() - 10);
  spouse.SetLook(1);  // two men
  PickSpouse(spouse);
  Own->SetLook(130);
  spouse.SetLook(129);  // two women
  PickSpouse(spouse);
  EXPECT_EQ(TakeNotices(), (Strings{GB("请选择适当人选"), GB("请选择适当人选")}));
}

TEST_F(MarriageCommands, AGiftTooFarAwayIsRefusedAndOneInReachAsked) {
  Twb_Man& other = PutMan(2002, Own->GetX() + 110, Own->GetY());  // 12100 > 12099
  const auto gift = [&] {
    // Set anew for each pick, because GiftTargetPicked ends the cursor mode on either outcome.
    MouseCursor->FItemCode = 23045;
    MouseCursor->BeginTargetPick([] { CommandForm->GiftTargetPicked(); });
    PickOn(&other);
  };
  gift();
  EXPECT_EQ(TakeNotices(), Strings{GB("距离太远")});
  // 109 squared is 11881, back under the limit.
  other.SetX(Own->GetX() + 109);
  gift();
  EXPECT_EQ(TakeRequests(), Strings{Hex("9B 33 D2 07 00 00 05 5A")});
}

TEST_F(MarriageCommands, DivorceAnswersAndRapport) {
  M().DivorceRequestAnswered(true, 2002);
  M().DivorceRequestAnswered(false, 2002);
  M().PaidDivorceConfirmed(true, 0);
  M().PaidDivorceConfirmed(false, 0);
  RunCommandNo(3006);
  // Five calls give four requests, as the declined paid divorce sends nothing.
  EXPECT_EQ(TakeRequests(), (Strings{Hex("8A 0C D2 07 00 00 01"), Hex("8A 0C D2 07 00 00 02"),
                                     Hex("8A 12"), Hex("90 03")}));
  OwnRole->FSpouseId = 2002;
  OwnRole->FSpouseName = "Wife";
  M().DivorceConfirmed(true, 0);  // she is not online
  EXPECT_EQ(TakeNotices(), Strings{GB("此人目前不在线上")});
  // Online presence is found by the spouse's name, so this record turns the refusal above into a
  // request.
  PlayerRecord(2002).SetName("Wife");
  M().DivorceConfirmed(true, 0);
  EXPECT_EQ(TakeRequests(), Strings{Hex("8A 0B D2 07 00 00")});
}

}  // namespace
