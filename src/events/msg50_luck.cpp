// The luck games among message 50's rows: the slot machine, the poke
// board, the online slot machine, the treasure box and its ranking.
#include <string>

#include "chat/notice.h"
#include "engine/SarnSound.h"
#include "events/msg50_body.h"
#include "events/msg50_rows.h"
#include "games/luck/ZOV_HappyPoke.h"
#include "games/luck/slot_machine.h"
#include "platform/errors.h"
#include "platform/gb_text.h"
#include "platform/random.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "shell/tables/item_table.h"
#include "shell/wb_stage.h"
#include "skills/rules/skill_helpers.h"
#include "ui/form_slot.h"

namespace {

using TLuckCell = Twb_Role::TLuckCell;

constexpr size_t LuckCellSize = 4;
// DealCells sizes its work array by OnlineLabaCells, so a Count passed to it must not exceed 22.
constexpr int32_t OnlineLabaCells = 22, BoxCells = 18;
constexpr uint16_t CardBoardBox = 37509;

// The light runs to Cell from now.
template <typename Window>
void StartLight(Window& W, int32_t Cell) {
  // Cell is 1-based and at most 22 here, so it fits the byte. Start and tick take the same clock
  // value, so the run begins with no time elapsed.
  W.FSpinState = 1;
  W.FSpinStart = W.FSpinTick = TickClock;
  W.FTargetCell = uint8_t(Cell);
  PlaySoundEffect("labarun", true);
}

// The casts to uint8_t matter where char is signed: the bytes E8 03 must give 1000, and without
// them E8 would widen to a negative number.
TLuckCell ReadCell(TMsg50Body& Body) {
  const std::string r = Body.Bytes(LuckCellSize);
  return {uint8_t(r[0]), uint16_t(uint8_t(r[1]) | uint8_t(r[2]) << 8), uint8_t(r[3])};
}

// Up to Count records of the body, dealt into Cells in a random order: cell
// k gets the record whose number stands k-th in a permutation of 1..Count;
// cells beyond the records stay empty; records beyond Count are ignored.
void DealCells(TMsg50Body& Body, TLuckCell* Cells, int32_t Count) {
  // Cleared first, so a cell keeps no record of an earlier deal even when the body or the
  // permutation text ends early.
  for (int32_t k = 0; k < Count; ++k) Cells[k] = TLuckCell{};
  TLuckCell work[OnlineLabaCells] = {};
  for (int32_t i = 0; i < Count && !Body.AtEnd(); ++i) work[i] = ReadCell(Body);
  std::string order;
  RandomPermutationText(uint8_t(Count), 1, order);
  // Each number takes two digits of the text, so "05" deals work[4]. With 5 records for 22 cells,
  // the numbers 06 to 22 deal empty cells. The size test stops before an incomplete pair.
  for (int32_t k = 0; k < Count && size_t(2 * k + 2) <= order.size(); ++k)
    Cells[k] = work[std::stoi(order.substr(size_t(2 * k), 2)) - 1];
}

// The first cell (1-based) holding the item with both tags, 0 none.
int32_t FindCell(const TLuckCell* Cells, int32_t Count, const TLuckCell& Wanted) {
  // Cell numbers start at 1, which leaves 0 free for "none". With duplicates the lowest cell wins.
  for (int32_t k = 0; k < Count; ++k)
    if (Cells[k].Item == Wanted.Item && Cells[k].TagA == Wanted.TagA && Cells[k].TagB == Wanted.TagB) return k + 1;
  return 0;
}

// Counts the spin of a ring; 255 spins stop the message.
void CountSpin(TLuckRing& Ring) {
  // Tested before the increment, and callers count before StartLight, so a refused spin leaves
  // both the count and the light as they were.
  if (Ring.FSpinCount == 255) throw ERangeError("luck ring spun too often");
  ++Ring.FSpinCount;
}

std::string KnownItemName(uint16_t Item) {
  if (GetItemRow(Item) == 0) throw ERangeError("prize not in the item table");
  return ItemName(Item);
}

// The prize the card board box shows for the count of its pieces; other
// counts keep the item the server named.
uint16_t CardBoardPrize(uint8_t Count, uint16_t Item) {
  // Counts 1, 2 and 5 draw at random, so a second call could name another prize. The caller
  // therefore calls once and keeps the result for both the text and the cell search.
  static constexpr uint16_t One[3] = {37269, 37271, 37511};
  switch (Count) {
    case 1: return One[Random(3)];
    case 2: return Random(2) == 0 ? 37272 : 37273;
    case 5: return Random(2) == 0 ? 37274 : 37275;
    case 10: return 37276;
    case 26: return 37510;
    case 66: return 37270;
    default: return Item;
  }
}

void ReadHoleAt(TMsg50Body& Body, int32_t& Row, int32_t& Column) {
  Row = Body.Byte();
  Column = Body.Byte();
}

void MarkHole(TZov_HappyPoke& Board, int32_t Row, int32_t Column) {
  // Rows and columns count from 1 to 10 in the message and from 0 in FHoles: row 10, column 10 is
  // FHoles[9][9]. A row of 0 throws, so a caller for which 0 means "no hole" must test it first.
  if (Row < 1 || Row > 10 || Column < 1 || Column > 10) throw ERangeError("poke hole off the board");
  Board.FHoles[Row - 1][Column - 1] = 1;
}

void NoticeLuckResult(uint8_t Result) {
  static const char* const Texts[4] = {"点数不足", "资格不符", "物品种类不对", nullptr};
  // Result 2 takes Texts[0] and result 4 takes Texts[2]. Result 1 shows nothing here; success is
  // left to the caller.
  if (Result >= 2 && Result <= 4) Notice(GB(Texts[Result - 2]));
}

void RefreshKeys(TWJD_Laba& Box) {
  if (!OwnRole) return;
  Box.FGoldKeys = OwnRole->CountFreeItem(37199);
  Box.FSilverKeys = OwnRole->CountFreeItem(37198);
}

}  // namespace

void SlotMachineOpened(Twb_StageCtrl&, TMsg50Body& Body) {
  const uint8_t result = Body.Byte();
  if (result == 1) MadeAndRegistered(ZovLaba).Open();
  NoticeLuckResult(result);
}

void SlotMachineSpin(Twb_StageCtrl&, TMsg50Body& Body) {
  // Read and judged before the window is looked for, so the notice for item 0 appears even with no
  // slot machine open.
  const uint16_t item = Body.Word();
  if (item == 0) {
    Notice(GB("点数不足"));
    return;
  }
  if (!ZovLaba || !OwnRole) return;
  // Cell k stands for FGameValues[k - 1], compared as 16 bits. The first match takes the light;
  // with no match it stays as it is.
  for (int32_t k = 1; k <= OnlineLabaCells; ++k)
    if (uint16_t(OwnRole->FGameValues[k - 1]) == item) {
      StartLight(*ZovLaba, k);
      return;
    }
}

void SlotMachineDouble(Twb_StageCtrl&, TMsg50Body& Body) {
  Body.Word();  // not used
  const uint8_t result = Body.Byte();
  if (!ZovLaba) return;
  ZovLaba->FResultByte = result;
  ZovLaba->FSpinStart = ZovLaba->FSpinTick = TickClock;
  ZovLaba->FSpinState = 3;
}

void SlotMachineNotice(Twb_StageCtrl&, TMsg50Body& Body) {
  const uint8_t result = Body.Byte();
  if (result == 1) Notice(GB("购买成功"));
  NoticeLuckResult(result);
}

void PokeBoardOpened(Twb_StageCtrl&, TMsg50Body& Body) {
  const uint16_t stake = Body.Word();
  const int32_t board = Body.Int32();
  // The whole body is read before the window is made or changed, so a failed read leaves the
  // present board alone. Byte 24 is row 3, column 5.
  const std::string holes = Body.Bytes(100);
  TZov_HappyPoke& poke = MadeAndRegistered(HappyPoke);
  for (int r = 0; r < 10; ++r)
    for (int c = 0; c < 10; ++c) poke.FHoles[r][c] = uint8_t(holes[size_t(10 * r + c)]);
  poke.FStake = stake;
  poke.FBoardId = board;
  poke.Open();
}

void PokeBoardHole(Twb_StageCtrl&, TMsg50Body& Body) {
  Body.Word();
  const int32_t board = Body.Int32();
  // A message for another board is only ignored here, whereas PokeResult closes the window.
  if (!HappyPoke || board != HappyPoke->FBoardId) return;
  int32_t row = 0, column = 0;
  ReadHoleAt(Body, row, column);
  // Row 0 marks no hole, but the column has been read all the same, so the prize counts start at
  // the right byte.
  if (row != 0) MarkHole(*HappyPoke, row, column);
  for (uint8_t& count : HappyPoke->FPrizeCounts) count = Body.Byte();
}

void PokeResult(Twb_StageCtrl&, TMsg50Body& Body) {
  Body.Word();
  const int32_t board = Body.Int32();
  if (!HappyPoke) return;
  if (board != HappyPoke->FBoardId) {
    HappyPoke->Close();
    return;
  }
  int32_t row = 0, column = 0;
  ReadHoleAt(Body, row, column);
  const uint8_t result = Body.Byte();
  const uint16_t item = Body.Word();
  const uint8_t count = Body.Byte();
  static const char* const Texts[3] = {"铭谢惠顾..", "安慰奖..", "头奖.."};
  // Only results 2 to 4 mark the hole. One off the board throws before FReady is set and before
  // the prize is announced.
  if (result >= 2 && result <= 4) {
    MarkHole(*HappyPoke, row, column);
    Notice(GB(Texts[result - 2]));
  }
  if (result == 5) Notice(GB("点数不足"));
  HappyPoke->FReady = 1;
  // The text is cut to 65 bytes before the count is added, so a long item name cannot cut off the
  // count.
  if (item >= 1) Notice((GB("获得 ") + KnownItemName(item) + "*").substr(0, 65) + std::to_string(count));
}

void PokeBoardClosed(Twb_StageCtrl&, TMsg50Body&) {
  if (HappyPoke) HappyPoke->Close();
}

void OnlineLabaContents(Twb_StageCtrl&, TMsg50Body& Body) {
  if (!OwnRole) return;
  DealCells(Body, OwnRole->FOnlineLabaCells, OnlineLabaCells);
  TQN_Online_Laba& laba = MadeAndRegistered(QN_Online_Laba);
  laba.FOnCellHint = [&laba](int32_t Cell) { laba.ShowCellHint(Cell); };
  laba.Open();
}

void OnlineLabaResult(Twb_StageCtrl&, TMsg50Body& Body) {
  const TLuckCell wanted = ReadCell(Body);
  if (!QN_Online_Laba || !OwnRole) return;
  const int32_t cell = FindCell(OwnRole->FOnlineLabaCells, OnlineLabaCells, wanted);
  if (cell == 0) return;
  CountSpin(*QN_Online_Laba);
  StartLight(*QN_Online_Laba, cell);
}

void TreasureBoxContents(Twb_StageCtrl&, TMsg50Body& Body) {
  if (!OwnRole) return;
  DealCells(Body, OwnRole->FBoxCells, BoxCells);
  TWJD_Laba& box = MadeAndRegistered(WJD_Laba);
  // A light still running from an earlier box must not go on over newly dealt cells.
  box.FSpinState = 0;
  box.FTargetCell = 0;
  box.FOnCellHint = [&box](int32_t Cell) { box.ShowCellHint(Cell); };
  RefreshKeys(box);
  box.FAutoTickets = OwnRole->CountFreeItem(37333);
  box.Open();
}

void TreasureBoxResult(Twb_StageCtrl&, TMsg50Body& Body) {
  TLuckCell wanted = ReadCell(Body);
  // Saved now because TagB is overwritten below, before the cell search.
  const uint8_t count = wanted.TagB;  // the last byte is the count here
  const bool cardBoard = OwnRole && OwnRole->FLastBoxItem == CardBoardBox;
  if (cardBoard) wanted.Item = CardBoardPrize(count, wanted.Item);
  // Built only when called, and only for the card board box. KnownItemName throws for an item
  // without a row, so other boxes can name such an item without stopping the message. It captures
  // by reference and so sees the replaced item.
  const auto prizeText = [&] {
    return GB("恭喜获得") + KnownItemName(wanted.Item) + KnownItemName(37505) + std::to_string(count) + GB("个");
  };
  if (!WJD_Laba) {
    if (cardBoard) Notice(prizeText());
    return;
  }
  if (cardBoard) {
    WJD_Laba->FPrizeText = prizeText();
    WJD_Laba->FPrizeCount = count;
    // The card board's cells are found by tag B 1, not by the count. With count 10 and tag A 3,
    // the search is for 3, 37276, 1.
    wanted.TagB = 1;
  }
  const int32_t cell = OwnRole ? FindCell(OwnRole->FBoxCells, BoxCells, wanted) : 0;
  if (cell == 0) return;
  CountSpin(*WJD_Laba);
  StartLight(*WJD_Laba, cell);
}

void TreasureBoxStakeRaised(Twb_StageCtrl&, TMsg50Body&) {
  if (WJD_Laba) RefreshKeys(*WJD_Laba);
  Notice(GB("加码成功.."));
}

void BoxOpeningRanking(Twb_StageCtrl& Stage, TMsg50Body& Body) {
  const uint16_t header = Body.Word();
  // Emptied before reading, so after a failure the list holds the rows read up to then.
  Stage.FKeyRanking.clear();
  while (!Body.AtEnd()) {
    if (int32_t(Stage.FKeyRanking.size()) == KeyRankingRows) throw ERangeError("box ranking beyond its rows");
    // The temporary string lives until the end of this statement, so its data is still there while
    // Read runs.
    Stage.FKeyRanking.push_back(TKeyRankingRow::Read(Body.Bytes(TKeyRankingRow::WireSize).data()));
  }
  if (!WJD_KeyKing) {
    MadeAndRegistered(WJD_KeyKing).FHeaderValue = header;
  }
  WJD_KeyKing->Open();
}

void BattleExperienceHigh(Twb_StageCtrl& Stage, TMsg50Body& Body) { Stage.FBattleExpHigh = Body.Byte(); }
