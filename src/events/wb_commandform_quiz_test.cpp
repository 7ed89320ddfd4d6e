// The command menu's quiz points cell.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "events/quiz_points.h"
#include "frame/wb_commandform.h"
#include "frame/wb_commandform_fixture.h"
#include "frame/wb_controlform.h"
#include "net/wb_commute.h"
#include "testkit/wire_frames.h"

namespace {

// The quiz points' cell: nothing on the match server; elsewhere the window
// opens modally and asks for the points, and a second run while it is open
// neither asks again nor takes the focus back from another window.
TEST_F(CommandMenu, TheQuizPointsOpenOnceAndNeverOnTheMatchServer) {
  Commute->FUseMatchSocket = true;
  PressCommandCell(6, 8021);
  EXPECT_FALSE(Inquire_QA);
  EXPECT_TRUE(TakeRequests().empty());
  Commute->FUseMatchSocket = false;
  PressCommandCell(6, 8021);
  ASSERT_TRUE(Inquire_QA);
  EXPECT_EQ(MenuHandler->FModalForm, Inquire_QA.get());
  EXPECT_EQ(TakeRequests(), std::vector<std::string>{Hex("31 0A")});
  MenuHandler->SetModal(false, nullptr);
  MenuHandler->FocusControl(ControlForm->FChatInput);
  Run(8019);  // the item use's way to the same command
  EXPECT_EQ(MenuHandler->FFocused, ControlForm->FChatInput);
  EXPECT_FALSE(MenuHandler->FModal);
  Inquire_QA->Close();
  Flush();
}

}  // namespace
