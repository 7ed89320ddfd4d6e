// The storage box end to end against the local test gateway on the scenario
// "storage_box": the treasure list's fourth row confirmed; the box the
// server lists opens in the shared list window,
// sorted by item; a click takes one piece, a right click and a number take
// five; the pieces received fill the bags and lower the record, those given
// back leave them. Then a reward list kind is stored without a list. The gateway checks
// the requests byte for byte; a frame of the box list with a row hovered is
// written as a picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>

#include "frame/dorv_form.h"
#include "platform/app.h"
#include "platform/gb_text.h"
#include "platform/surface.h"
#include "role/wb_role.h"
#include "shell/wb_stage.h"
#include "testkit/gateway_process.h"
#include "testkit/window_loopback.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_controls.h"
#include "ui/wb_menu_type.h"

namespace {

class StorageBoxLoopback : public WindowLoopback {
protected:
  void SetUp() override {
    WindowLoopback::SetUp();
    UseSampleItems();
  }
  void RightPress(int32_t X, int32_t Y) {
    MenuHandler->MouseMove(0, X, Y);
    Frame();
    MenuHandler->MouseDown(mbRight, 0, X, Y);
    MenuHandler->MouseUp(mbRight, 0, X, Y);
  }
  TPoint RowMiddle(int32_t Row) const {
    const TPoint p = Dorv_Form->RowPoint(Row - Dorv_Form->TopRow(), Row);
    return {p.X + 20, p.Y + 5};
  }
  static int32_t Carried(uint16_t Code) { return OwnRole->CountItem(Code); }
  static bool BoxListShown() { return Dorv_Form && Dorv_Form->FVisible && Dorv_Form->Title == GB("按右键可输入数量"); }
};

std::string Row(const char* Name, int Count) { return StoredItemLine(GB(Name), uint16_t(Count)); }

int Luma(uint16_t C) { return (299 * ((C >> 11) << 3) + 587 * (((C >> 5) & 63) << 2) + 114 * ((C & 31) << 3)) / 1000; }

// The band of Width x Height at (X, Y) shows Written, and its ground (the
// band's commonest colour) lies far enough from it in lightness to read it.
::testing::AssertionResult Readable(const Surface& Frame, int32_t X, int32_t Y, int32_t Width, int32_t Height,
                                    uint16_t Written) {
  std::map<uint16_t, int> counts;
  for (int32_t y = Y; y < Y + Height; ++y)
    for (int32_t x = X; x < X + Width; ++x) ++counts[Frame.Pixel(x, y)];
  if (!counts.count(Written)) return ::testing::AssertionFailure() << "nothing written in the band";
  const auto ground = std::max_element(counts.begin(), counts.end(),
                                       [](const auto& A, const auto& B) { return A.second < B.second; });
  if (std::abs(Luma(ground->first) - Luma(Written)) < 100)
    return ::testing::AssertionFailure() << "text of lightness " << Luma(Written) << " on a ground of "
                                         << Luma(ground->first);
  return ::testing::AssertionSuccess();
}

TEST_F(StorageBoxLoopback, TakesPiecesOutOfTheBox) {
  GatewayProcess gateway(GatewayScenario("storage_box"));
  ASSERT_TRUE(EnteredWorld(gateway, 1201));
  // The world entry gives the character strength 30: a load of 150.
  ASSERT_EQ(OwnRole->GetMaxLoad(), 150);

  // The treasure list: the used-up third row chooses nothing; the fourth
  // asks, and OK sends its number.
  ASSERT_TRUE(RunUntil([] {
    return Dorv_Form && Dorv_Form->FVisible && Dorv_Form->Title == GB("宝藏      剩余次数/总数");
  })) << gateway.Output();
  ASSERT_EQ(Dorv_Form->Rows.size(), 6u);
  const TPoint used = RowMiddle(2);
  Press(used.X, used.Y);
  EXPECT_TRUE(Dorv_Form->FVisible) << "a used-up treasure is locked";
  Later(300);
  const TPoint fourth = RowMiddle(3);
  Press(fourth.X, fourth.Y);
  Frame();
  EXPECT_FALSE(Dorv_Form->FVisible);
  ASSERT_TRUE(OKCancelForm && OKCancelForm->FVisible);
  EXPECT_EQ(OKCancelForm->FPrompt, GB("确定选择「气血涌现」"));
  WriteFrame("storage_box_treasure.png");
  Later(300);
  PressMiddle(*OKCancelForm->FOKButton);
  ASSERT_TRUE(RunUntil(Flushed)) << gateway.Output();

  ASSERT_TRUE(RunUntil(BoxListShown)) << gateway.Output();
  EXPECT_EQ(Dorv_Form->Header, GB("大型置物箱"));
  EXPECT_EQ(Dorv_Form->Header2, GB("目前已存放4种物品"));
  ASSERT_EQ(Dorv_Form->Rows.size(), 4u);
  EXPECT_EQ(Dorv_Form->Rows[0], Row("麻绳", 10));
  EXPECT_EQ(Dorv_Form->Rows[1], Row("竹篓", 2));
  EXPECT_EQ(Dorv_Form->Rows[2], Row("陶罐", 3)) << "equal codes keep their order";
  EXPECT_EQ(Dorv_Form->Rows[3], Row("陶罐", 4));
  const TPoint second = RowMiddle(1);
  MenuHandler->MouseMove(0, second.X, second.Y);
  WriteFrame("storage_box_list.png");
  // The rows are written white, on a panel dark enough to read them.
  EXPECT_EQ(Dorv_Form->RowColor, 0xFFFF);
  const TPoint firstRow = Dorv_Form->RowPoint(0, 0);
  EXPECT_TRUE(Readable(FFrame, firstRow.X, firstRow.Y, 200, 16, Dorv_Form->RowColor));

  // One piece of the first row, then five asked for by a right click.
  const TPoint first = RowMiddle(0);
  Press(first.X, first.Y);
  EXPECT_TRUE(Dorv_Form->FVisible) << "the box stays open";
  ASSERT_TRUE(RunUntil(Flushed)) << gateway.Output();
  RightPress(first.X, first.Y);
  ASSERT_TRUE(TextInputForm && TextInputForm->FVisible);
  EXPECT_EQ(TextInputForm->FPrompt, GB("您将提领麻绳  请输入数量 1..10"));
  TextInputForm->FEditor->SetText("5");
  PressMiddle(*TextInputForm->FOKButton);
  ASSERT_TRUE(RunUntil(Flushed)) << gateway.Output();

  // The five arrive and two leave the bags again; the record keeps five.
  ASSERT_TRUE(RunUntil([] { return Carried(10) == 3; })) << gateway.Output();
  EXPECT_EQ(StageCtrl->FStoredItems[0].Count, 5);
  EXPECT_TRUE(Noticed("已成功提领出:麻绳x 5"));

  // A reward list kind stores the third boost count and opens nothing.
  ASSERT_TRUE(RunUntil([] { return OwnRole->FBoostUseCounts[2] == 0x0102; })) << gateway.Output();
  EXPECT_TRUE(BoxListShown());
  EXPECT_EQ(ClosedByTheClient(gateway), 0) << gateway.Output();
}

}  // namespace
