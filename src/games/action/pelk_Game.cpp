#include "games/action/pelk_Game.h"

#include "chat/wb_noteform.h"
#include "games/tables/b_TheGameOfGo.h"
#include "platform/errors.h"
#include "platform/gb_text.h"
#include "platform/record_bytes.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"

std::unique_ptr<Tpelk_ChessMan> ChessMan;
std::unique_ptr<Tpelk_OddEvenGame> OddEvenGame;

namespace {

// The piece positions of a cell's column and row.
constexpr int32_t CellX[9] = {269, 316, 363, 411, 460, 507, 553, 603, 650};
constexpr int32_t CellY[10] = {6, 51, 96, 145, 194, 244, 290, 337, 387, 434};
// The start cell of each piece in the first side's view.
constexpr uint8_t StartCells[33] = {0,  86, 85, 87, 84, 88, 82, 90, 83, 89, 65, 71, 55, 57, 59, 61, 63,
                                    5,  4,  6,  3,  7,  1,  9,  2,  8,  20, 26, 28, 30, 32, 34, 36};

constexpr const char* EndTexts[8] = {
    "你不合法移动将被认定输了这盘棋", "你不愿意继续 即将离开游戏", "你已认输 被认定输了这盘棋",
    "你时间到未完成出手数 被认定输了这盘棋", "对方不合法移动将被认定输了这盘棋", "对方不愿意继续 即将离开游戏",
    "对方已认输 这盘棋你赢了喔!", "对方时间到未完成出手数 这盘棋你赢了喔!"};

int32_t ChessOwnId() { return OwnRole ? OwnRole->FId : 0; }

TRect PieceRect(int32_t X, int32_t Y) { return MakeRect(X, Y, X + 43, Y + 47); }

uint8_t CheckedPoint(uint8_t Point) {
  if (Point < 1 || Point > Tpelk_ChessMan::Points) throw ERangeError("chess point out of range");
  return Point;
}

uint8_t CheckedPiece(uint8_t Piece) {
  if (Piece < 1 || Piece > Tpelk_ChessMan::Pieces) throw ERangeError("chess piece out of range");
  return Piece;
}

}  // namespace

const char* ChessEndText(size_t Index) { return Index < 8 ? EndTexts[Index] : ""; }

Tpelk_ChessMan::Tpelk_ChessMan() {
  const std::vector<int32_t> none;
  const std::vector<int32_t>& ids = SceneCtrl ? SceneCtrl->FGameTable.FTablePlayerIds : none;
  const bool first = !ids.empty() && ids[0] == ChessOwnId();
  FIsRed = FMyTurn = first ? 1 : 0;
  if (SceneCtrl) {
    FTableNumber = SceneCtrl->FGameTable.FTableNo;
    FTimeLimit = uint8_t(SceneCtrl->FGameTable.FTableMoveTime);
  }
  FOwnName = DirectoryPlayerName(ChessOwnId());
  for (const int32_t id : ids)
    if (id != ChessOwnId()) FOpponentName = DirectoryPlayerName(id);
  FOwnClockStart = FOpponentClockStart = TickClock;
  PlaceStartLayout();
}

void Tpelk_ChessMan::PlaceStartLayout() {
  for (uint8_t p = 1; p <= Points; ++p) {
    TChessPoint& point = FBoard[p];
    point = TChessPoint();
    point.Number = p;
    point.X = CellX[(p - 1) % 9];
    point.Y = CellY[(p - 1) / 9];
    point.Hit = MakeRect(point.X + 7, point.Y + 8, point.X + 36, point.Y + 39);
  }
  for (uint8_t n = 1; n <= Pieces; ++n) {
    const uint8_t cell = FIsRed ? StartCells[n] : MirrorCell(StartCells[n]);
    TChessPiece& piece = FPieces[n];
    piece = TChessPiece();
    piece.Number = n;
    piece.Point = cell;
    piece.X = FBoard[cell].X;
    piece.Y = FBoard[cell].Y;
    piece.Hit = PieceRect(piece.X, piece.Y);
    FBoard[cell].Piece = n;
    FBoard[cell].Second = n == 1 || n == 17 ? 1 : 0;
  }
}

void Tpelk_ChessMan::Paint() {
  Note("Paint");
  // A player who would not go on leaves by himself a while after the end.
  if (FGameOver && FEndKind == 2 && TickClock - FGameOverTime > LeaveAfterMs) {
    FEndKind = 0;
    TGoTableFrame::SendLeavePair();
    AskMiniGameEnd();
  }
}

void Tpelk_ChessMan::ApplyOpponentMove(const std::string& Payload) {
  RecordReader r(Payload);
  const uint8_t piece = CheckedPiece(r.U8());
  uint8_t from = CheckedPoint(r.U8()), to = CheckedPoint(r.U8());
  const uint8_t captured = r.Has(1) ? r.U8() : 0;
  if (!FIsRed) {
    from = MirrorCell(from);
    to = MirrorCell(to);
  }
  FBoard[to].Piece = FBoard[from].Piece;
  FBoard[to].Second = FBoard[from].Second;
  FBoard[from].Piece = FBoard[from].Second = 0;
  if (FLastMoved >= 1 && FLastMoved <= Pieces) FPieces[FLastMoved].Moved = 0;
  TChessPiece& moved = FPieces[piece];
  moved.Moved = 1;
  moved.Point = to;
  moved.X = FBoard[to].X;
  moved.Y = FBoard[to].Y;
  moved.Hit = PieceRect(moved.X, moved.Y);
  FLastMoved = piece;
  if (captured != 0) {
    TChessPiece& taken = FPieces[CheckedPiece(captured)];
    taken.Captured = 1;
    taken.Hit = TRect();
    taken.Second = taken.Moved = taken.Point = 0;
    taken.X = taken.Y = -100;
  }
  FMyTurn = 1;
}

void Tpelk_ChessMan::ShowDrawAnswer(uint8_t Answer) {
  if (Answer == 1) FDrawAccepted = 1;
  if (Answer == 2) FDrawRefused = 1;
  FDrawAnswerTime = TickClock;
}

void Tpelk_ChessMan::SetGameOver(int32_t Id, uint8_t Kind) {
  FLoserId = Id;
  FEndKind = Kind;
  FGameOver = 1;
  FGameOverTime = TickClock;
  FEndTexts = {};
  FDrawAccepted = 0;
  const size_t base = Id == ChessOwnId() ? 0 : 4;
  if (Kind == 1 || Kind == 3 || Kind == 4) FEndTexts[base + Kind - 1] = 1;
  if (Kind == 2) {
    FEndTexts[base + 1] = 1;
    FAskContinue = 0;
  }
}

void Tpelk_ChessMan::SyncClocks(const std::string& Payload) {
  RecordReader r(Payload);
  const uint32_t secondsA = r.U16() * 1000u;
  const uint8_t movesA = r.U8();
  const uint32_t secondsB = r.U16() * 1000u;
  const uint8_t movesB = r.U8();
  const uint32_t own = FIsRed ? secondsA : secondsB, other = FIsRed ? secondsB : secondsA;
  FOwnClockStart = TickClock - own;
  FOwnMoves = FIsRed ? movesA : movesB;
  FOpponentClockStart = TickClock - other;
  FOpponentMoves = FIsRed ? movesB : movesA;
  FFrozenClockText = RemainingClockText(FMyTurn ? other : own);
}

void Tpelk_ChessMan::StartGame(int32_t FirstMoverId, int32_t ValueA, int32_t ValueB) {
  const std::vector<int32_t>& ids = SceneCtrl ? SceneCtrl->FGameTable.FTablePlayerIds : std::vector<int32_t>();
  if (!ids.empty() && ids[0] == ChessOwnId()) NewGame(FirstMoverId, ValueB, ValueA);
  else NewGame(FirstMoverId, ValueA, ValueB);
}

void Tpelk_ChessMan::NewGame(int32_t FirstMoverId, int32_t Chips1, int32_t Chips2) {
  FIsRed = FMyTurn = FirstMoverId == ChessOwnId() ? 1 : 0;
  FChips1 = Chips1;
  FChips2 = Chips2;
  FOwnName = DirectoryPlayerName(ChessOwnId());
  if (SceneCtrl)
    for (const int32_t id : SceneCtrl->FGameTable.FTablePlayerIds)
      if (id != ChessOwnId()) FOpponentName = DirectoryPlayerName(id);
  FLostBanner = FDrawAccepted = FDrawRefused = FDrawOffered = FAskContinue = FCheck = FGameOver = 0;
  FEndKind = 0;
  FEndTexts = {};
  FOwnMoves = FOpponentMoves = 0;
  FOwnClockStart = FOpponentClockStart = TickClock;
  FLastMoved = 1;
  PlaceStartLayout();
}

std::string Tpelk_ChessMan::RemainingClockText(uint32_t UsedMs) const {
  const int64_t limit = int64_t(FTimeLimit) * 60000;
  const int64_t remaining = limit > int64_t(UsedMs) ? limit - int64_t(UsedMs) : 0;
  return std::to_string(remaining / 60000) + GB("分") + std::to_string(remaining / 1000 % 60) + GB("秒");
}

void Tpelk_ChessMan::PlayerLeft(const std::string& Payload) {
  RecordReader r(Payload);
  r.U8();  // the selector
  const int32_t id = r.I32();
  if (id < 0) throw ERangeError("negative player id");
  const uint8_t reason = r.U8();
  std::string name;
  if (ChessMan) name = id == ChessOwnId() ? ChessMan->FOwnName : ChessMan->FOpponentName;
  if (name.empty()) name = DirectoryPlayerName(id);
  const char* why = reason == 1 ? "筹码不足，无法进行游戏..." : reason == 2 ? "离开游戏" : "";
  if (NoteForm) NoteForm->AddNotice(name + GB(why), 0);
  if (ChessMan) LeaveGameTable();
}

void LeaveGameTable() {
  TGoTableFrame::SendLeavePair();
  if (SceneCtrl) SceneCtrl->EndMiniGame();
}
