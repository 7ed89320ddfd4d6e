// Message 184 fed arbitrary bodies through the receive table, as the
// drain runs it: every sub-code, with a table game up or not and a few
// frames of the table drawn after each, or the board-game hall open.
// Input: a choice byte, then the body (its first byte the sub-code). The
// choice byte: bit 0 puts up a table game, bits 1-3 choose which (Go,
// five-in-a-row, chess-mahjong, cards, chess, mahjong); without a table
// game bit 2 opens the hall of kind 1 + high nibble mod 6. Whatever the
// body, a table's seats, marks, clocks, hands, piles and lists stay in
// their ranges, and the hall's tables, texts and rows in theirs.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "chat/wb_noteform.h"
#include "frame/wb_commandform.h"
#include "games/tables/table_games.h"
#include "platform/errors.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "shell/receive_handlers.h"
#include "shell/receive_table.h"
#include "shell/wb_stage.h"
#include "ui/b_sgame.h"
#include "ui/wb_cursor.h"
#include "ui/wb_menu_type.h"
#include "world/wb_man.h"

namespace {

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  static ReceiveTable* table = [] {
    static ReceiveTable t;
    RegisterAllHandlers(t);
    StageCtrl = std::make_unique<Twb_StageCtrl>();
    MenuHandler = std::make_unique<Twb_MenuHandler>();
    OwnRole = std::make_unique<Twb_Role>();
    OwnRole->FId = 1001;
    CommandForm = std::make_unique<Twb_CommandForm>();
    MouseCursor = std::make_unique<Twb_Cursor>();
    wb_Mans = std::make_unique<Twb_ManManager>();
    wb_Mans->MyRole = wb_Mans->GetMan(wb_Mans->AddMan(1001));
    return &t;
  }();
  if (Size < 2) return 0;
  TickClock = 100000;
  SceneCtrl = std::make_unique<Twb_SceneCtrl>();
  SceneCtrl->FGameTable.FTablePlayerIds = {1001, 2001};
  SceneCtrl->FGameTable.FTableMoveTime = Data[0] >> 4;
  static constexpr int32_t Kinds[] = {36, 39, 55, 56, 37, 38, 36, 39};
  const int32_t kind = Kinds[(Data[0] >> 1) & 7];
  // The mahjong table with the own man in server seat 2.
  if (kind == 38) SceneCtrl->FGameTable.FTablePlayerIds = {2001, 1001, 3001, 4001};
  if (Data[0] & 1) {
    SceneCtrl->StartMiniGame(kind);
  } else if (Data[0] & 4) {
    CommandForm->FPendingChoice = 1 + (Data[0] >> 4) % 6;
    Dorv_Casino = std::make_unique<TDorv_Casino>();
    MenuHandler->AddForm(Dorv_Casino.get());
    Dorv_Casino->Open();
  }
  const std::string body(reinterpret_cast<const char*>(Data + 1), Size - 1);
  try {
    table->Dispatch(*StageCtrl, 184, body);
  } catch (const Exception&) {
    // The drain drops a message its handler refused.
  }
  for (int frame = 0; frame < 3; ++frame) {
    TickClock += 700;
    if (GoGame) GoGame->Paint(*MenuHandler);
    if (GoBang) GoBang->Paint(*MenuHandler);
    if (Dorv_Casino) Dorv_Casino->PaintAndHitTest(*MenuHandler);
    if (ChessMan) ChessMan->Paint();
    if (ZovMj) ZovMj->Paint();
    if (ChessMJ) ChessMJ->Paint(*MenuHandler);
    if (Poker) Poker->Paint(*MenuHandler);
  }
  if (Dorv_Casino) {
    const TDorv_Casino& hall = *Dorv_Casino;
    Check(hall.FMyTable <= TDorv_Casino::MostTables && hall.FWaitTable <= TDorv_Casino::MostTables);
    Check(hall.FPlayerNames.size() <= TDorv_Casino::MostHallPlayers &&
          hall.FPlayerNames.size() == hall.FPlayerTables.size());
    for (const TCasinoTable& t : hall.FTables)
      Check(t.Description.size() <= TDorv_Casino::MostDescription && t.HostName.size() <= 16 && t.Seats <= 4);
  }
  if (ChessMan) {
    const Tpelk_ChessMan& chess = *ChessMan;
    Check(chess.FLastOpponentPiece >= 1 && chess.FLastOpponentPiece <= Tpelk_ChessMan::Pieces);
    Check(chess.FSelected <= Tpelk_ChessMan::Pieces && (chess.FOwnSide == 1 || chess.FOwnSide == 2));
    for (const TChessPiece& p : chess.FPieces) Check(p.Cell <= Tpelk_ChessMan::Cells);
    for (const TChessCell& c : chess.FCells) Check(c.Side <= 2 && c.General <= 1);
  }
  if (GoGame) {
    Check(GoGame->FOwnSeat < 2 && GoGame->FKoX < 19 && GoGame->FKoY < 19);
    for (int s = 0; s < 2; ++s) Check(GoGame->FMovesLeft[size_t(s)] <= 25 && GoGame->FMarks[size_t(s)] <= 7);
  }
  if (GoBang) {
    Check(GoBang->FOwnSeat < 2 && GoBang->FBlinks.size() <= size_t(TGoTableFrame::Points));
    for (int s = 0; s < 2; ++s) Check(GoBang->FMarks[size_t(s)] <= 4);
  }
  if (ZovMj) {
    const TZOV_Mj& mj = *ZovMj;
    Check(mj.FState <= 2 && mj.FPatterns.size() <= TZOV_Mj::MostPatterns && mj.FChowPick.size() <= 2);
    for (int v = 1; v <= 4; ++v)
      Check(mj.FHands[size_t(v)].size() <= size_t(TZOV_Mj::SortBufSize) &&
            mj.FExposed[size_t(v)].size() <= TZOV_Mj::MostExposed && mj.FConcealedKongs[size_t(v)].size() <= 4);
  }
  if (ChessMJ) {
    Check(ChessMJ->FDiscardCount <= TGorp_ChessMJ::PileSize && ChessMJ->FWallCount <= TGorp_ChessMJ::WallFull);
    Check(ChessMJ->FTurnSeat >= 0 && ChessMJ->FTurnSeat <= 4 && ChessMJ->FChosenSlot <= 5);
  }
  if (Poker) {
    Check(Poker->FDealStart >= 1 && Poker->FDealStart <= 4 && Poker->FDeckCount >= 0 && Poker->FDeckCount <= 52);
    for (int s = 1; s <= 4; ++s)
      Check(Poker->FSeats[size_t(s)].CardCount <= 13 && Poker->FSeats[size_t(s)].ShownCount <= 5);
  }
  SceneCtrl.reset();
  Dorv_CasinoMenu.reset();
  Dorv_Casino.reset();
  ChessMan.reset();
  ZovMj.reset();
  ChessMJ.reset();
  Poker.reset();
  GoGame.reset();
  GoBang.reset();
  SGameMsgForm.reset();
  return 0;
}
