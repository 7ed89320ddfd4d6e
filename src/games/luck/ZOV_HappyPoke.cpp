/*
 * Shows one poke board at a time as a modal window and turns a click on a covered cell into a
 * question, a request and finally a marked cell. MouseDown finds the cell and asks, ConfirmPoke
 * sends the request and lowers FReady, and PokeOutcome raises it again, so two pokes never
 * overlap. The static message handlers work on the shared HappyPoke pointer, which is null while
 * no board is open. CellAt and Paint share one cell geometry, so a click lands on the cell that is
 * drawn there.
 */
#include "games/luck/ZOV_HappyPoke.h"

#include <string>

#include "chat/notice.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "shell/tables/item_table.h"
#include "text/ChineseCharactersConvert.h"
#include "ui/form_slot.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_pictures.h"

std::unique_ptr<TZov_HappyPoke> HappyPoke;

namespace {

// The outcome texts of results 2, 3 and 4.
constexpr const char* PokeOutcomeTexts[3] = {"铭谢惠顾..", "安慰奖..", "头奖.."};

// Cell (column i, row j) on the screen: a 54 x 38 cell on a 65 x 40 grid.
TRect PokeCellRect(int32_t Column, int32_t Row) {
  // Fixed screen coordinates, not offsets from the window: cell (1, 1) spans x 140 to 194 and y 96
  // to 134. Neighbours are 11 pixels apart sideways and 2 downwards.
  return TRect{65 * Column + 75, 40 * Row + 56, 65 * Column + 129, 40 * Row + 94};
}

}  // namespace

TZov_HappyPoke::TZov_HappyPoke() {
  SetBounds(Left, Top, Width, Height);
  SetBorderWidth(8);
  FBackPicture = MenuPictureNumber("HaPoke1");
  const bool simplified = IsSimplifiedChinese(false);
  FHeaderPicture = MenuPictureNumber(simplified ? "HaPoke2s" : "HaPoke2");
  FMarkPicture = MenuPictureNumber(simplified ? "HaPoke6s" : "HaPoke6");
  FCloseButton = new Twb_CloseButton(this);
  FCloseButton->FPicture = MenuPictureNumber("cls002");
  FCloseButton->SetBounds(640, 12, 16, 16);
  FCloseButton->OnClick = [this](int32_t) { Close(); };
}

void TZov_HappyPoke::Open() {
  SetVisible(true);
  if (!MenuHandler) return;
  MenuHandler->FocusControl(this);
  MenuHandler->SetModal(true, this);
}

// The close button, the server's close and an outcome for another board all end here, so each of
// them sends the leave request. The board is gone afterwards, and callers must not touch it again.
void TZov_HappyPoke::Close() {
  if (MsgSender) MsgSender->SendPokeBoardLeave();
  DisposeFormSlot(HappyPoke, this);
}

// Right and bottom edges are outside, and a point in a gap finds no cell and leaves Column and Row
// as they were. The point (275, 140) gives column 3 (270 to 324) and row 2 (136 to 174).
bool TZov_HappyPoke::CellAt(int32_t X, int32_t Y, int32_t& Column, int32_t& Row) {
  for (int32_t i = 1; i <= 10; ++i)
    for (int32_t j = 1; j <= 10; ++j) {
      const TRect r = PokeCellRect(i, j);
      if (X >= r.Left && X < r.Right && Y >= r.Top && Y < r.Bottom) {
        Column = i;
        Row = j;
        return true;
      }
    }
  return false;
}

void TZov_HappyPoke::MouseDown(uint8_t, int32_t X, int32_t Y) {
  int32_t column = 0, row = 0;
  // CellAt has to come first: until it succeeds, column and row are 0 and would index before the
  // array. Any non-zero cell is refused, not just a poked one.
  if (!CellAt(X, Y, column, row) || FBoard[column - 1][row - 1] != 0 || FReady != 1) return;
  // The answer arrives in a later call, so the pick is kept in the object until then.
  FPickColumn = uint8_t(column);
  FPickRow = uint8_t(row);
  // A visible board takes the modal state at every paint and would pull it away from the dialog; a
  // hidden one is not painted.
  SetVisible(false);
  if (OKCancelForm)
    OKCancelForm->ShowConfirmKey(std::string(), GB("「戳戳乐」确定使用,游戏点数消费这一格？"),
                                 [this](bool OK, const std::string&) { ConfirmPoke(OK); }, TDialogOwner(*this));
}

void TZov_HappyPoke::ConfirmPoke(bool OK) {
  SetVisible(true);
  if (!OK) return;
  if (MsgSender) MsgSender->SendPokeCell(FBoardTag, FBoardId, FPickColumn, FPickRow);
  FReady = 0;
}

void TZov_HappyPoke::MarkPoked(uint8_t Column, uint8_t Row) {
  if (Column >= 1 && Column <= 10 && Row >= 1 && Row <= 10) FBoard[Column - 1][Row - 1] = 1;
}

void TZov_HappyPoke::Paint() {
  DrawMenuPicture(FBackPicture, FLeft, FTop, false);
  DrawMenuPictureRect(FHeaderPicture, FLeft + 14, FTop + 24, TRect{200, 0, 400, 50}, true);
  DrawMenuPictureRect(FHeaderPicture, FLeft + 344, FTop + 24, TRect{400, 0, 560, 50}, true);
  DrawControlText(2, FLeft + 200, FTop + 39, 0, 0xFFFF, 0, 100, 12, std::to_string(FCounter2), true);
  DrawControlText(2, FLeft + 510, FTop + 39, 0, 0xF800, 0, 100, 12, std::to_string(FCounter1), true);
  // Only the value 1 gets the mark, although MouseDown refuses every other non-zero value too.
  for (int32_t i = 1; i <= 10; ++i)
    for (int32_t j = 1; j <= 10; ++j)
      if (FBoard[i - 1][j - 1] == 1) {
        const TRect r = PokeCellRect(i, j);
        DrawMenuPicture(FMarkPicture, r.Left, r.Top, true);
      }
  if (MenuHandler && MenuHandler->FModalForm != this) MenuHandler->SetModal(true, this);
}

void TZov_HappyPoke::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Paint();
  if (MouseInside(Handler)) Handler.FHovered = this;
  PaintChildren(Handler);
}

void TZov_HappyPoke::BoardArrived(uint16_t Tag, int32_t BoardId, const std::string& Cells) {
  TZov_HappyPoke& board = MadeAndRegistered(HappyPoke);
  // Byte k belongs to column k / 10 and row k % 10, so byte 21 is FBoard[2][1], column 3, row 2.
  // All 100 cells are written, so a refresh leaves nothing of the old board, and surplus bytes are
  // ignored.
  for (size_t k = 0; k < 100; ++k) board.FBoard[k / 10][k % 10] = k < Cells.size() ? uint8_t(Cells[k]) : 0;
  board.FBoardTag = Tag;
  board.FBoardId = BoardId;
  board.Open();
}

void TZov_HappyPoke::CellPoked(int32_t BoardId, uint8_t Column, uint8_t Row, const uint8_t (&Counters)[3]) {
  if (!HappyPoke || BoardId != HappyPoke->FBoardId) return;
  // A zero column or row marks no cell, but the counters below are still taken over.
  if (Column != 0 && Row != 0) HappyPoke->MarkPoked(Column, Row);
  HappyPoke->FCounter3 = Counters[0];
  HappyPoke->FCounter2 = Counters[1];
  HappyPoke->FCounter1 = Counters[2];
}

void TZov_HappyPoke::PokeOutcome(int32_t BoardId, uint8_t Column, uint8_t Row, uint8_t Result, uint16_t Item,
                                 uint8_t Count) {
  if (!HappyPoke) return;
  if (BoardId != HappyPoke->FBoardId) {
    HappyPoke->Close();
    return;
  }
  // Results 2 to 4 map to texts 0 to 2; outside this range the index would leave the array.
  if (Result >= 2 && Result <= 4) {
    HappyPoke->MarkPoked(Column, Row);
    Notice(GB(PokeOutcomeTexts[Result - 2]));
  }
  if (Result == 5) Notice(GB("点数不足"));
  // Raised for every result, even an unknown one or too few points, or the board would refuse
  // further pokes.
  HappyPoke->FReady = 1;
  if (Item > 0) Notice(GB("获得 ") + ItemName(Item) + "*" + std::to_string(Count));
}

void TZov_HappyPoke::BoardClosed() {
  if (HappyPoke) HappyPoke->Close();
}
