// The own character's windows end to end: the headless stage against the
// local test gateway after the world entry. The server's messages give the
// character three learned arts (1001 and 1201 of category 1, 1002 of
// category 5, readied), 5 points in resistance 1 and the inner-power ratio
// 70. The attribute window is paged through (each page written as a
// picture), resistance 1 is given back; in the martial-arts window an entry
// is readied and un-readied; the inner-power window sets three tenths. The
// gateway checks every request.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/wb_file.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "role/wb_infoform.h"
#include "role/wb_inpower.h"
#include "role/wb_role.h"
#include "role/wb_wugonform.h"
#include "shell/wb_newrole.h"
#include "shell/world_state.h"
#include "skills/kungfu/TVW_KF_Unit.h"
#include "testkit/gateway_process.h"
#include "testkit/table_writers.h"
#include "testkit/window_loopback.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_type.h"

namespace {

TKFAttrRecord Art(int32_t Id, uint8_t First, uint8_t Second) {
  TKFAttrRecord a;
  a.Id = Id;
  a.Category1 = First;
  a.Category2 = Second;
  return a;
}

TKFNameRecord Name(int32_t Id, const char* Text) {
  TKFNameRecord n;
  n.Id = Id;
  n.Name.Assign(GB(Text));
  return n;
}

// The screen rectangle of a child of a window.
TRect ScreenRect(const Twb_GrBasic& Window, const Twb_GrBasic& Control) {
  const TPoint origin = Window.GetClientOrigin();  // the window's own children
  return TRect{origin.X + Control.FLeft, origin.Y + Control.FTop,
               origin.X + Control.FLeft + Control.FWidth, origin.Y + Control.FTop + Control.FHeight};
}

class OwnWindowsLoopback : public WindowLoopback {
protected:
  void TearDown() override {
    WindowLoopback::TearDown();
    KFManager.reset();
  }
  void PrepareArtTables() {
    WriteFixtureFile(DataFolder + "dat\\KFAtr.dat", KFAttrFileBytes({}));
    WriteFixtureFile(DataFolder + "dat\\KFName.dat",
                     KFNameFileBytes({Name(1001, "太祖长拳"), Name(1002, "易筋经"),
                                      Name(1201, "降龙十八掌")}));
    WriteFixtureFile(DataFolder + "dat\\KFLearn.dat", KFLearnFileBytes({}));
    KFManager = std::make_unique<TVW_KFManager>();
    KFManager->SetAttrTable({Art(1001, 1, 0), Art(1002, 5, 0), Art(1201, 1, 5)});
  }
};

TEST_F(OwnWindowsLoopback, AttributesMartialArtsAndInnerPower) {
  GatewayProcess gateway(GatewayScenario("own_windows"));
  ASSERT_TRUE(EnteredWorld(gateway, 1201));
  ASSERT_TRUE(RunUntil([] {
    return OwnRole->FArtCount == 3 && OwnRole->FNeiliRatio == 70 && OwnRole->FResistPoints[0] == 5 &&
           OwnRole->FReadiedArts[4] == 1002;
  })) << gateway.Output();
  PrepareArtTables();
  // The world stage's windows again, now that the sample pictures are there.
  FreeWorldState();
  CreateWorldState();

  // The attribute button; every page the arrows offer, as pictures.
  OpenAttributeWindow();
  ASSERT_TRUE(InfoForm->FVisible);
  std::vector<int32_t> pages{InfoForm->FPage};
  WriteFrame("own_windows_page0.png");
  while (InfoForm->FNextButton->FVisible) {
    TickClock += 300;  // the arrow's pressed time runs out
    Press(ScreenRect(*InfoForm, *InfoForm->FNextButton));
    ASSERT_NE(InfoForm->FPage, pages.back());
    pages.push_back(InfoForm->FPage);
    WriteFrame("own_windows_page" + std::to_string(InfoForm->FPage) + ".png");
    if (InfoForm->FPage == 4) {
      // Resistance 1 gives its points back after the question.
      Press(ScreenRect(*InfoForm, *InfoForm->FResistButtons[0]));
      ASSERT_EQ(OKCancelForm->FPrompt, GB("确定扣除「抗流血」属性的点数"));
      PressMiddle(*OKCancelForm->FOKButton);
      MenuHandler->SetFormVisible(OKCancelForm.get(), false);
      ASSERT_TRUE(RunUntil(Flushed)) << gateway.Output();
    }
  }
  EXPECT_EQ(pages, (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 8, 9}));
  MenuHandler->SetFormVisible(InfoForm.get(), false);

  // The martial-arts window: list 0 (刀法) holds 1001 and 1201; a click on
  // 1001 readies it, a second un-readies it.
  TickClock += 300;
  OpenWugonWindow();
  ASSERT_TRUE(WugonForm->FVisible);
  EXPECT_EQ(WugonForm->CurrentList(), 0);
  WriteFrame("own_windows_arts.png");
  const TRect entry = ScreenRect(*WugonForm, *WugonForm->FEntryLabels[0]);
  Press(entry);
  EXPECT_TRUE(WugonForm->FEntryLabels[0]->FHighlight);
  Press(entry);
  EXPECT_FALSE(WugonForm->FEntryLabels[0]->FHighlight);
  ASSERT_TRUE(RunUntil(Flushed)) << gateway.Output();
  MenuHandler->SetFormVisible(WugonForm.get(), false);

  // The inner-power window on 70; three tenths and OK; OK again sends
  // nothing.
  OpenInpowerWindow();
  ASSERT_TRUE(RunUntil([] { return InpowerForm->FVisible != 0; }));
  EXPECT_EQ(InpowerForm->FRatio, 70);
  WriteFrame("own_windows_inpower.png");
  Press(InpowerForm->FLeft + 20 + 48, InpowerForm->FTop + 65 + 8);  // 三成功力
  EXPECT_EQ(InpowerForm->FRatio, 30);
  Press(ScreenRect(*InpowerForm, *InpowerForm->FOKButton));
  EXPECT_EQ(OwnRole->FNeiliRatio, 30);
  EXPECT_TRUE(Noticed("设定内力为三成功力"));
  ASSERT_TRUE(RunUntil(Flushed)) << gateway.Output();
  InpowerForm->Apply();
  ASSERT_TRUE(RunUntil(Flushed)) << gateway.Output();
  EXPECT_EQ(ClosedByTheClient(gateway), 0) << gateway.Output();
}

}  // namespace
