/*
 * Walks the point window from the use of an item to the request that leaves, checking what the
 * player is told and what the server is sent. A test teaches the own role some arts, opens the
 * window by item code, feeds it a cap reply, presses a row, answers the number input and presses
 * OK. The input form, the confirmation form, the role and the scene are globals shared with the
 * window. Requests and notices pile up until taken, so a check also depends on what was taken
 * before it.
 */
#include "skills/windows/ZovDrillWugon.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/DZ_Fight_Unit.h"
#include "platform/errors.h"
#include "platform/gb_text.h"
#include "platform/surface.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "shell/receive_handlers.h"
#include "shell/receive_table.h"
#include "shell/wb_stage.h"
#include "testkit/menu_pictures.h"
#include "testkit/skill_window_fixture.h"
#include "testkit/tab_strips.h"
#include "testkit/wire_frames.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_type.h"

namespace {

// One cap record of the reply: art id, cap level, threshold.
std::string Cap(uint16_t Id, uint16_t Level, uint32_t Threshold) {
  // Low byte first, eight bytes in all: 1001 is 0x03E9 and goes out as E9 03.
  std::string r;
  for (int i = 0; i < 2; ++i) r += char((Id >> (8 * i)) & 0xFF);
  for (int i = 0; i < 2; ++i) r += char((Level >> (8 * i)) & 0xFF);
  for (int i = 0; i < 4; ++i) r += char((Threshold >> (8 * i)) & 0xFF);
  return r;
}

class PointWindow : public SkillWindowFixture {
protected:
  PointWindow() : SkillWindowFixture({{1001, "太极拳"}, {1040, "百家拳"}, {1201, "猴拳"}}) {
    BackSurface = &Frame;
  }
  // The OK button's picture, so that a press finds it where it is drawn.
  ScopedMenuPictures Pictures{{}, SolidButtonStrips({"log011", "log011s"}, 48, 20)};
  Surface Frame{800, 600};
  ~PointWindow() override {
    // The window goes first, while the surface and the base fixture still exist; BackSurface is
    // cleared because Frame ends with this object.
    ZovDrillWugon.reset();
    BackSurface = nullptr;
  }
  void Open(uint16_t Item) {
    OpenPointAllocation(Item);
    ASSERT_TRUE(ZovDrillWugon);
  }
  void Caps(const std::string& Records) { ZovDrillWugon->StoreCaps(Records); }
  void PressRow(int32_t Row) {
    // Rows are 21 pixels high and begin 80 below the window's top; 5 more lands inside the row, so
    // row 1 is pressed at 106.
    ZovDrillWugon->MouseDown(0, ZovDrillWugon->FLeft + 50, ZovDrillWugon->FTop + 80 + 21 * Row + 5);
  }
  // Types Text into the number input and presses OK.
  void Enter(const std::string& Text) {
    TextInputForm->FEditor->FText = Text;
    TextInputForm->OKClick();
  }
};

}  // namespace

TEST_F(PointWindow, EachItemKindAsksForCapsAndSendsItsSubCodeAndWidths) {
  struct Case {
    uint16_t Item;
    // Digits is the count of decimal digits in Points, which the input takes as its length limit:
    // 6500 gives 4.
    int32_t Points, Digits;
    std::string Request;  // 1001 given 7 points
    const char* Notice;
  };
  // Item 58495 sends its points in two bytes, the others here in four. Item 37849 is left to the
  // next test, since it does not list art 1001.
  const Case cases[] = {
      {58495, 10000, 5, Hex("31 0E E9 03 07 00"), "使用「武技天书(满)」"},
      {63554, 2500000, 7, Hex("31 5C E9 03 07 00 00 00"), "使用「武学全书(满)」"},
      {63576, 400000, 6, Hex("31 5E E9 03 07 00 00 00"), "使用「武学秘本(满)」"},
      {28285, 50000, 5, Hex("31 9E E9 03 07 00 00 00"), "使用「武曲周天丹(小)」"},
      {28286, 500000, 6, Hex("31 9F E9 03 07 00 00 00"), "使用「武曲周天丹(中)」"},
      {28287, 2000000, 7, Hex("31 A0 E9 03 07 00 00 00"), "使用「武曲周天丹(大)」"},
      {28288, 5000000, 7, Hex("31 A1 E9 03 07 00 00 00"), "使用「武曲周天丹(特大)」"},
      {28309, 500000, 6, Hex("31 A7 E9 03 07 00 00 00"), "使用「究极周天丹」"},
      {28344, 6500, 4, Hex("31 C4 E9 03 07 00 00 00"), "使用「独尊周天丹」"},
      {28348, 5000000, 7, Hex("31 C7 E9 03 07 00 00 00"), "使用「旷世内功丹」"},
  };
  Learn(1001, 10);
  for (const Case& c : cases) {
    Open(c.Item);
    EXPECT_EQ(ZovDrillWugon->RemainingPoints, c.Points) << c.Item;
    EXPECT_EQ(TakeRequests(), std::vector<std::string>{Hex("31 10")}) << c.Item;
    Caps(Cap(1001, 200, 0));
    PressRow(0);
    EXPECT_EQ(TextInputForm->FEditor->FMaxLength, c.Digits) << c.Item;
    Enter("7");
    // The input form is shared, so its length limit must be back at 16 after the answer, or the
    // next question would inherit this one's.
    EXPECT_EQ(TextInputForm->FEditor->FMaxLength, 16) << c.Item;
    ZovDrillWugon->RemainingPoints = 0;  // all handed out: sent at once
    PressMiddleOf(*ZovDrillWugon->OkButton);

    EXPECT_EQ(TakeRequests(), std::vector<std::string>{c.Request}) << c.Item;
    EXPECT_EQ(TakeNotices(), std::vector<std::string>{GB(c.Notice)}) << c.Item;
    EXPECT_FALSE(ZovDrillWugon) << c.Item;
    Flush();
  }
  // Any other item opens nothing.
  OpenPointAllocation(12345);
  EXPECT_FALSE(ZovDrillWugon);
}

TEST_F(PointWindow, KindsNineAndTenListOnlyTheirArts) {
  Learn(1001, 10);
  Learn(1040, 10);
  Learn(1201, 10);
  struct Case {
    uint16_t Item;
    std::vector<uint16_t> Listed;
  };
  // The learned arts are the same for each item, so the lists differ by item alone; 28285 shows
  // the full list for comparison.
  const Case cases[] = {{37849, {1040}}, {28348, {1001, 1201}}, {28285, {1001, 1040, 1201}}};
  for (const Case& c : cases) {
    Open(c.Item);
    EXPECT_EQ(ZovDrillWugon->ArtIds, c.Listed) << c.Item;
    ZovDrillWugon->Close();
    Flush();
  }
}

TEST_F(PointWindow, TheLastStepOfAHighArtLimitsTheInput) {
  Learn(1001, 195, 990000);
  Open(28285);  // kind 3, 50,000 proficiency
  Caps(Cap(1001, 196, 1000000));
  PressRow(0);
  // The art is one level under its cap, so the missing proficiency sets the limit: 1000000 -
  // 990000 = 10000, plus one, which is below the item's 50000.
  EXPECT_EQ(ZovDrillWugon->MaxInput, 10001);
  ZovDrillWugon->Close();
  Flush();

  Open(58495);  // kind 0, 10,000 skill value: a hundredth of the missing proficiency
  // Drops the cap requests of both openings, so that the empty list expected below speaks of the
  // allotment alone.
  TakeRequests();
  Caps(Cap(1001, 196, 1000000));
  PressRow(0);
  // The same gap of 10000 divided by 100 is 100, plus one is 101.
  EXPECT_EQ(ZovDrillWugon->MaxInput, 101);
  // Kind 0's points fit its 16-bit field.
  Enter("101");
  PressMiddleOf(*ZovDrillWugon->OkButton);
  // Points are left: the player is asked first.
  EXPECT_TRUE(TakeRequests().empty());
  // The key is the request without its leading 31: sub-code 0E, art 1001, then 101 as 65 00.
  EXPECT_EQ(OKCancelForm->FAnswerKey, Hex("0E E9 03 65 00"));
  OKCancelForm->OKClick();
  EXPECT_EQ(TakeRequests(), std::vector<std::string>{Hex("31 0E E9 03 65 00")});
}

TEST_F(PointWindow, RefusalsLeaveTheRowEmpty) {
  Learn(1001, 100);
  Learn(1201, 50);
  Open(28285);
  TakeRequests();
  // No cap yet, then a level at its cap.
  PressRow(0);
  // Row 1 is art 1201, learned at 50 with a cap of 50. Row 0 was refused for want of a record,
  // with the same notice.
  Caps(Cap(1201, 50, 0));
  PressRow(1);
  EXPECT_EQ(TakeNotices(), (std::vector<std::string>{GB("该武功等级已达上限.."),
                                                     GB("该武功等级已达上限..")}));
  // A cancelled input hands nothing out.
  Caps(Cap(1001, 200, 0));
  PressRow(0);
  TextInputForm->CancelClick();
  EXPECT_EQ(TakeNotices(), std::vector<std::string>{GB("请输入正确数量")});
  EXPECT_EQ(ZovDrillWugon->Allotments[0].Points, 0);
  EXPECT_EQ(ZovDrillWugon->RemainingPoints, 50000);
  // A second press on a row returns what it held first.
  PressRow(0);
  Enter("30000");
  EXPECT_EQ(ZovDrillWugon->RemainingPoints, 20000);
  PressRow(0);
  // The 30000 go back before the new limit is taken, hence 50000 and not 20000. The 60000 is over
  // that limit, and its refusal leaves the row empty instead of restoring the 30000.
  EXPECT_EQ(ZovDrillWugon->MaxInput, 50000);
  Enter("60000");
  EXPECT_EQ(TakeNotices(), std::vector<std::string>{GB("请输入正确数量")});
  EXPECT_EQ(ZovDrillWugon->RemainingPoints, 50000);
  // With nothing handed out OK does nothing.
  PressMiddleOf(*ZovDrillWugon->OkButton);
  EXPECT_TRUE(TakeRequests().empty());
  EXPECT_TRUE(ZovDrillWugon);
  // 1001 is barred to a castrated character.
  OwnRole->FCastrated = 1;
  PressRow(0);
  EXPECT_EQ(TakeNotices(), std::vector<std::string>{GB("自宫者不能再自修此武功")});
}

TEST_F(PointWindow, BattleAndUnconsciousRefuseAndABattleStateSendsNothing) {
  Learn(1001, 100);
  Open(28285);
  Caps(Cap(1001, 200, 0));
  SceneCtrl->FSceneMode = TSceneMode::Battle;
  PressRow(0);
  SceneCtrl->FSceneMode = TSceneMode::Town;
  OwnRole->FStates[9] = 31;
  PressRow(0);
  EXPECT_EQ(TakeNotices(), (std::vector<std::string>{GB("战斗中不得执行本指令"), GB("昏迷中......")}));
  OwnRole->FStates[9] = 0;
  PressRow(0);
  // Handing out all 50000 keeps the confirmation out of the way. The scene mode is town again by
  // now, so it is the existing DZ_Fight object that makes OK refuse.
  Enter("50000");
  DZ_Fight = std::make_unique<TDZ_Fight>();
  PressMiddleOf(*ZovDrillWugon->OkButton);
  DZ_Fight.reset();
  EXPECT_EQ(TakeNotices(), std::vector<std::string>{GB("战斗中不能使用")});
  // This is the cap request from the opening, not taken until now; no allotment followed it.
  EXPECT_EQ(TakeRequests(), std::vector<std::string>{Hex("31 10")});
  EXPECT_FALSE(ZovDrillWugon);
}

TEST_F(PointWindow, TheCapReplyFillsTheTableOnlyWhileTheWindowIsOpen) {
  Learn(1001, 10);
  Open(28285);
  // The stage takes the connection over: nothing is sent after it is made.
  ReceiveTable table;
  RegisterAllHandlers(table);
  Twb_StageCtrl stage;
  std::string records;
  // Ids run from 2000 to 2050, so the last that fits is 2049 in slot 49. The two bytes appended
  // below are too short for a record.
  for (int i = 0; i < 51; ++i) records += Cap(uint16_t(2000 + i), 10, 7);
  // A 51st record stops the message once the table holds the first 50.
  EXPECT_THROW(table.Dispatch(stage, 50, "\x17" + records + "\x01\x02"), ERangeError);
  EXPECT_EQ(ZovDrillWugon->CapTable[0].ArtId, 2000);
  EXPECT_EQ(ZovDrillWugon->CapTable[0].CapLevel, 10);
  EXPECT_EQ(ZovDrillWugon->CapTable[0].Threshold, 7);
  EXPECT_EQ(ZovDrillWugon->CapTable[49].ArtId, 2049);
  ZovDrillWugon->Close();
  Flush();
  // A reply that arrives after closing must pass without an error and must not bring a window
  // back.
  table.Dispatch(stage, 50, "\x17" + Cap(1001, 100, 5));
  EXPECT_FALSE(ZovDrillWugon);
}
