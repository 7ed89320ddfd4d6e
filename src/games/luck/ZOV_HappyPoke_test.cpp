// The poke board: its cells as message 50 gives them, the poke asked and
// confirmed, the outcomes and the board's close.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "games/luck/ZOV_HappyPoke.h"
#include "platform/gb_text.h"
#include "shell/tables/item_table.h"
#include "testkit/msg50_bodies.h"
#include "testkit/scoped_item_table.h"
#include "ui/wb_dialogs.h"

namespace {

// Adds a real confirm dialog and one named item to the message fixture, so that a poke can be
// followed from the click to the prize notice.
class PokeBoard : public Msg50Fixture {
protected:
  PokeBoard() {
    OKCancelForm = std::make_unique<Twb_OKCancelForm>();
    MenuHandler->AddForm(OKCancelForm.get());
    // Messages name the item by its code 500, which the map leads to record 102. FItems is built
    // before this body runs, so these entries go into the scoped table.
    ItemCodeMap[500] = 102;
    ItemTable[102] = TItemRecord{};
    ItemTable[102].Code = 500;
    ItemTable[102].Name.Assign(GB("人参"));
  }
  ~PokeBoard() override {
    HappyPoke.reset();
    // Unregistered before it is freed, so the handler never holds a dead dialog.
    MenuHandler->RemoveForm(OKCancelForm.get());
    OKCancelForm.reset();
  }
  // Opens board 77 (tag 0x0102) with Cells cell bytes, cell (3, 2) poked.
  void Open(size_t Cells = 100) {
    // Cells must be at least 22, because byte 21 is written below.
    std::string cells(Cells, '\0');
    cells[10 * 2 + 1] = 1;  // column 3, row 2
    Receive(Msg50Body(101).Word(0x0102).Int32(77).Bytes(cells));
    ASSERT_TRUE(HappyPoke);
  }
  static void PressCell(int32_t Column, int32_t Row) {
    // A point 5 pixels right of and 4 below the cell's top left corner: cell (3, 7) is pressed at
    // (275, 340).
    const int32_t x = 65 * Column + 80, y = 40 * Row + 60;
    MenuHandler->MouseMove(0, x, y);
    // A frame is painted between the move and the press because painting is what records the form
    // under the mouse.
    MenuHandler->BeginFrame();
    MenuHandler->Paint();
    MenuHandler->MouseDown(0, 0, x, y);
    MenuHandler->MouseUp(0, 0, x, y);
  }
  // The dialog's answer (its buttons have no pictures here to be pressed
  // on; the scenario presses them).
  static void Answer(bool OK) {
    // The dialog must be modal before its answer is given; the second flush lets the answer's
    // queued work finish before the test goes on.
    MenuHandler->FlushQueues();
    ASSERT_EQ(MenuHandler->FModalForm, OKCancelForm.get());
    if (OK)
      OKCancelForm->OKClick();
    else
      OKCancelForm->CancelClick();
    MenuHandler->FlushQueues();
  }
  ScopedItemTable FItems;
};

TEST_F(PokeBoard, CellsRunColumnByColumnAndAShortBodyLeavesTheRestCovered) {
  Open(50);
  EXPECT_EQ(HappyPoke->FBoard[2][1], 1);
  EXPECT_EQ(HappyPoke->FBoardTag, 0x0102);
  EXPECT_EQ(MenuHandler->FModalForm, HappyPoke.get());
  // Set by hand and absent from the next body, so it shows that a refresh covers the cells it does
  // not name.
  HappyPoke->FBoard[8][8] = 1;
  Receive(Msg50Body(101).Word(1).Int32(77).Bytes(std::string(50, '\x02')));
  // Byte 49, the last of the body, lands in 49 / 10 = 4 and 49 % 10 = 9.
  EXPECT_EQ(HappyPoke->FBoard[4][9], 2) << "column 5 from the body";
  EXPECT_EQ(HappyPoke->FBoard[5][0], 0) << "columns 6-10 covered";
  EXPECT_EQ(HappyPoke->FBoard[8][8], 0);
  EXPECT_EQ(HappyPoke->FReady, 1);
  // Any non-zero cell is not pokable.
  PressCell(5, 1);
  EXPECT_NE(MenuHandler->FModalForm, OKCancelForm.get());
}

TEST_F(PokeBoard, APokeIsAskedConfirmedAndWaitsForItsOutcome) {
  Open();
  PressCell(3, 7);
  EXPECT_FALSE(HappyPoke->FVisible) << "the board hides while the dialog asks";
  EXPECT_EQ(OKCancelForm->FPrompt, GB("「戳戳乐」确定使用,游戏点数消费这一格？"));
  // A refusal brings the board back ready and sends nothing, so the same cell can be asked for
  // again.
  Answer(false);
  EXPECT_TRUE(HappyPoke->FVisible);
  EXPECT_EQ(HappyPoke->FReady, 1);
  EXPECT_TRUE(TakeRequests().empty());
  PressCell(3, 7);
  Answer(true);
  // After "1F" come the tag 0x0102 low byte first, board 77 (4D) in four bytes, then column and
  // row. The length 10 is given because the text would otherwise end at its first zero byte.
  EXPECT_EQ(TakeRequests(), std::vector<std::string>{std::string("1F\x02\x01\x4D\x00\x00\x00\x03\x07", 10)});
  EXPECT_EQ(HappyPoke->FReady, 0);
  // Cell (4, 4) is covered, so only the pending poke can stop the question.
  PressCell(4, 4);
  EXPECT_NE(MenuHandler->FModalForm, OKCancelForm.get()) << "no poke until the outcome";
  // Result 4 for cell (3, 7), with no item.
  Receive(Msg50Body(103).Word(0).Int32(77).Byte(3).Byte(7).Byte(4).Word(0).Byte(0));
  EXPECT_EQ(TakeNotices(), std::vector<std::string>{GB("头奖..")});
  EXPECT_EQ(HappyPoke->FBoard[2][6], 1);
  EXPECT_EQ(HappyPoke->FReady, 1);
}

TEST_F(PokeBoard, UpdatesOutcomesAndCellsOffTheBoard) {
  Open();
  struct Case {
    uint8_t Result;
    uint16_t Item;
    std::vector<const char*> Notes;
  };
  // Result 3 gives two notices, its own text and then the prize. Result 9 is unknown and stays
  // silent.
  for (const Case& c : {Case{2, 0, {"铭谢惠顾.."}}, Case{3, 500, {"安慰奖..", "获得 人参*2"}}, Case{5, 0, {"点数不足"}},
                        Case{9, 0, {}}}) {
    HappyPoke->FReady = 0;
    // The result doubles as the row, so each case has a cell of its own: 2 marks row 2, while 5
    // leaves row 5 covered.
    Receive(Msg50Body(103).Word(0).Int32(77).Byte(1).Byte(c.Result).Byte(c.Result).Word(c.Item).Byte(2));
    std::vector<std::string> notes;
    for (const char* n : c.Notes) notes.push_back(GB(n));
    EXPECT_EQ(TakeNotices(), notes) << int(c.Result);
    EXPECT_EQ(HappyPoke->FBoard[0][c.Result - 1], c.Result <= 4 ? 1 : 0);
    EXPECT_EQ(HappyPoke->FReady, 1);
  }
  // A cell outside the board is ignored; the counters and the ready flag still apply.
  HappyPoke->FReady = 0;
  Receive(Msg50Body(103).Word(0).Int32(77).Byte(11).Byte(1).Byte(2).Word(0).Byte(0));
  EXPECT_EQ(HappyPoke->FReady, 1);
  // The counter bytes arrive as 6, 7, 8 and go to FCounter3, FCounter2 and FCounter1 in that
  // order.
  Receive(Msg50Body(102).Word(0).Int32(77).Byte(0).Byte(4).Byte(6).Byte(7).Byte(8));
  EXPECT_EQ(HappyPoke->FBoard[0][3], 0) << "column 0 marks nothing";
  EXPECT_EQ(HappyPoke->FCounter3, 6);
  EXPECT_EQ(HappyPoke->FCounter2, 7);
  EXPECT_EQ(HappyPoke->FCounter1, 8);
  Receive(Msg50Body(102).Word(0).Int32(77).Byte(12).Byte(12).Byte(1).Byte(2).Byte(3));
  EXPECT_EQ(HappyPoke->FCounter1, 3);
  Receive(Msg50Body(102).Word(0).Int32(76).Byte(9).Byte(9).Byte(0).Byte(0).Byte(0));
  EXPECT_EQ(HappyPoke->FBoard[8][8], 0) << "another board's update is ignored";
  EXPECT_EQ(HappyPoke->FCounter1, 3);
  // Clears earlier requests, so that the check below sees only the leave request.
  TakeRequests();
  Receive(Msg50Body(103).Word(0).Int32(76).Byte(1).Byte(1).Byte(2).Word(0).Byte(0));
  EXPECT_FALSE(HappyPoke) << "another board's outcome closes it";
  EXPECT_EQ(TakeRequests(), std::vector<std::string>{"1G"});
  Open();
  // The leave request is sent even when the server closes the board.
  Receive(Msg50Body(104));
  EXPECT_FALSE(HappyPoke);
  EXPECT_EQ(MenuHandler->FModalForm, nullptr);
  EXPECT_EQ(TakeRequests(), std::vector<std::string>{"1G"});
}

}  // namespace
