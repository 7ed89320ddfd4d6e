// Ending the player's activities closes the stall's windows and the
// auction's, in their order, and keeps the stall's sign window.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "frame/wb_commandform.h"
#include "skills/advanced/GoldStoveForm.h"
#include "skills/rules/skill_helpers.h"
#include "skills/windows/DrillWugon.h"
#include "testkit/abort_activities_fixture.h"
#include "testkit/own_man.h"
#include "testkit/wire_frames.h"
#include "trade/auction.h"
#include "trade/stall_windows.h"
#include "ui/wb_cursor.h"

// Puts a player in the middle of several activities at once, makes one call to
// AbortPlayerActivities, and then checks the state it clears, the requests it queues and the forms
// it releases or hides. The expected forms are held as plain addresses taken while they are alive,
// and the queues are compared element by element, so a changed closing order fails as surely as a
// missing form.
TEST_F(AbortActivities, ActsInOrder) {
  MouseCursor = std::make_unique<Twb_Cursor>();
  MouseCursor->FActionKind = 1;
  OwnRole = std::make_unique<Twb_Role>();
  OwnRole->FAutoWorkMode = 3;
  OwnRole->FFightEntry = 1;
  Twb_Man& own = PutOwnMan(100, 10, 50);
  own.FActionState = 5;
  own.FFightAnim = 1;
  own.FAnchorX = 20;
  MenuHandler->SetModal(true, nullptr);  // as the travel message leaves it
  HighLevelSkill = std::make_unique<Tpelk_HighLevelSkill>();
  HighLevelSkill->FPracticeMode = 2;
  HighLevelSkill->FPracticeTime = 99;
  std::vector<const Twb_GrBasic*> closed = {
      Make(DrillWugon),       Make(GoldStoveForm),      Make(B_StallInOutItemForm),
      Make(B_SetItemPriceForm), Make(B_InputPriceForm), Make(B_StallTradeForm),
      Make(VW_SellsMainForm)};
  // The auction's rank pop-up goes before its window.
  closed.insert(closed.end() - 1, VW_SellsMainForm->RankPop.get());
  // Left out of the closed list on purpose: if the abort released this window too, the release
  // queue would no longer match.
  Make(B_SetHawkString);
  std::vector<const Twb_GrBasic*> hidden = {Make(GiveFlowerForm), Make(PureListForm),
                                            Make(FaceOffForm), Make(MercenaryForm),
                                            Make(AirLightForm)};
  AbortPlayerActivities();

  EXPECT_EQ(own.FActionState, 0);
  EXPECT_EQ(own.FFightAnim, 0);
  // The 20 is the value put in FAnchorX above and none of PutOwnMan's arguments, so it shows that
  // the abort moved the figure.
  EXPECT_EQ(own.GetY(), 20);
  EXPECT_EQ(own.FDisplayFlag, 1);
  EXPECT_EQ(MenuHandler->FModal, 0);
  EXPECT_EQ(OwnRole->FFightEntry, 0);
  EXPECT_EQ(OwnRole->FAutoWorkMode, 0);
  EXPECT_EQ(HighLevelSkill->FPracticeTime, 0u);
  EXPECT_EQ(MouseCursor->FActionKind, 0);
  EXPECT_EQ(StageCtrl->FSellsForcedClose, 1);
  // The placement cancel, the stall pack-up, the auction's closing request.
  EXPECT_EQ(Requests.Queued(),
            (std::vector<std::string>{Hex("98 06"), Hex("A0 19"), Hex("24 02")}));
  // These forms must land in the release queue and the next group in the hide queue; swapping the
  // two fails both checks.
  EXPECT_EQ(std::vector<const Twb_GrBasic*>(MenuHandler->FReleaseQueue.begin(),
                                            MenuHandler->FReleaseQueue.end()),
            closed);
  EXPECT_EQ(std::vector<const Twb_GrBasic*>(MenuHandler->FHideQueue.begin(),
                                            MenuHandler->FHideQueue.end()),
            hidden);
  EXPECT_FALSE(DrillWugon || GoldStoveForm || B_StallTradeForm || VW_SellsMainForm);
  EXPECT_TRUE(B_SetHawkString);  // the sign window stays
  MouseCursor.reset();
}
