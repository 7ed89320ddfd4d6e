// The chess board and the rules the client holds the player's own moves to.
// Cells are in the own view: rows 1-10 from the top, columns 1-9 from the
// left, cell (row - 1) x 9 + column; the own pieces start at the bottom.
#include <cstdlib>

#include "games/action/pelk_Game.h"

namespace {

// The piece positions of a cell's column and row.
constexpr int32_t ChessCellX[9] = {269, 316, 363, 411, 460, 507, 553, 603, 650};
// The steps between rows and columns are uneven, 45 to 50 pixels, so places are looked up and not
// computed. The values within a table must differ, as PiecesBetween tells rows and columns apart
// by them.
constexpr int32_t ChessCellY[10] = {6, 51, 96, 145, 194, 244, 290, 337, 387, 434};
// The start cell of each piece in the first side's view.
constexpr uint8_t StartCells[33] = {0,  86, 85, 87, 84, 88, 82, 90, 83, 89, 65, 71, 55, 57, 59, 61, 63,
                                    5,  4,  6,  3,  7,  1,  9,  2,  8,  20, 26, 28, 30, 32, 34, 36};

// The sixteen elephant moves with their eye cells.
struct TElephantMove {
  // The eye is the middle of the move: (84 + 64) / 2 = 74. No cell in the table is below 46, which
  // is what keeps elephants on their own side of the river.
  uint8_t From, To, Eye;
};
constexpr TElephantMove ElephantMoves[16] = {
    {84, 64, 74}, {84, 68, 76}, {88, 68, 78}, {88, 72, 80}, {64, 84, 74}, {64, 48, 56}, {72, 88, 80}, {68, 48, 58},
    {72, 52, 62}, {48, 64, 56}, {48, 68, 58}, {52, 72, 62}, {52, 68, 60}, {68, 84, 76}, {68, 88, 78}, {68, 52, 60}};

// The horse's eight jumps: the target's offset, its column change and the
// leg cell's offset.
struct THorseJump {
  // The column change catches jumps over the board's edge: from cell 18 in column 9, -7 gives cell
  // 11 in column 2, a change of -7 and not +2, so it is refused.
  int32_t To, Columns, Leg;
};
constexpr THorseJump HorseJumps[8] = {{-19, -1, -9}, {-17, 1, -9}, {-11, -2, -1}, {-7, 2, 1},
                                      {7, -2, -1},   {11, 2, 1},   {17, -1, 9},   {19, 1, 9}};

// Counting from 1 needs the shift by one: cell 45 gives 44 % 9 + 1 = column 9 and 44 / 9 + 1 = row
// 5.
int32_t ChessColumnOf(int32_t Cell) { return (Cell - 1) % 9 + 1; }
int32_t ChessRowOf(int32_t Cell) { return (Cell - 1) / 9 + 1; }
bool OnChessBoard(int32_t Cell) { return Cell >= 1 && Cell <= Tpelk_ChessMan::Cells; }

TRect ChessPieceRect(int32_t X, int32_t Y) { return MakeRect(X, Y, X + 43, Y + 47); }

}  // namespace

// Cells are filled before pieces because each piece copies its place from its cell. FOwnSide must
// be set beforehand, as it decides which way round the board is laid.
void Tpelk_ChessMan::SetUpBoard() {
  for (uint8_t c = 1; c <= Cells; ++c) {
    TChessCell& cell = FCells[c];
    cell = TChessCell();
    cell.X = ChessCellX[(c - 1) % 9];
    cell.Y = ChessCellY[(c - 1) / 9];
    cell.Hit = MakeRect(cell.X + 7, cell.Y + 8, cell.X + 36, cell.Y + 39);
  }
  for (uint8_t n = 1; n <= Pieces; ++n) {
    // The second seat sees the board turned round, so its general, piece 17, starts at cell 86 and
    // not at 5.
    const uint8_t c = FOwnSide == 1 ? StartCells[n] : MirrorCell(StartCells[n]);
    TChessPiece& piece = FPieces[n];
    piece = TChessPiece();
    piece.Cell = c;
    piece.X = FCells[c].X;
    piece.Y = FCells[c].Y;
    piece.Rect = ChessPieceRect(piece.X, piece.Y);
    FCells[c].Side = n <= 16 ? 1 : 2;
    FCells[c].General = n == 1 || n == 17 ? 1 : 0;
  }
}

bool Tpelk_ChessMan::OwnPiece(uint8_t Piece) const {
  return FOwnSide == 1 ? Piece >= 1 && Piece <= 16 : Piece >= 17 && Piece <= 32;
}

// Changes the piece list and leaves FCells to the caller. An empty cell matches no piece, so
// nothing happens and FLastCaptured keeps its value.
void Tpelk_ChessMan::TakePiece(uint8_t Cell, bool Own) {
  for (uint8_t n = 1; n <= Pieces; ++n) {
    TChessPiece& piece = FPieces[n];
    if (piece.Cell != Cell) continue;
    piece.Captured = 1;
    piece.Rect = TRect();
    piece.Picked = piece.Marked = 0;
    // Cell 0 means off the board; the searches for generals' cells and the checking piece rely on
    // it.
    piece.Cell = 0;
    piece.X = piece.Y = -100;
    if (Own) FLastCaptured = n;
    return;
  }
}

// Steps 3-6 shared by every rule once the shape and the path are right.
bool Tpelk_ChessMan::FinishMove(uint8_t From, uint8_t To, bool GeneralMove) {
  const uint8_t fromSide = FCells[From].Side, toSide = FCells[To].Side;
  const bool toGeneral = FCells[To].General != 0;
  // The move is made on the cells first because GeneralsFace reads them; a refusal below puts both
  // sides back.
  FCells[To].Side = fromSide;
  FCells[From].Side = 0;
  // A general's move skips GeneralsFace, which would still read the old cell from FPieces;
  // TryGeneralMove has already tested the new one. The General flag travels with the piece.
  if (GeneralMove) {
    FCells[To].General = FCells[From].General;
    FCells[From].General = 0;
  } else if (!toGeneral && GeneralsFace()) {
    FCells[From].Side = fromSide;
    FCells[To].Side = toSide;
    return false;
  }
  // The moving piece must still be listed at From here. If its Cell were already To, the search
  // could take the mover itself. The caller updates it afterwards.
  TakePiece(To, true);
  return true;
}

bool Tpelk_ChessMan::TryGeneralMove(uint8_t From, uint8_t To) {
  if (!OnChessBoard(From) || !OnChessBoard(To) || FCells[To].Side == FCells[From].Side) return false;
  static constexpr uint8_t Palace[9] = {67, 68, 69, 76, 77, 78, 85, 86, 87};
  bool inPalace = false;
  for (const uint8_t c : Palace) inPalace = inPalace || c == To;
  if (!inPalace) return false;
  const int32_t column = ChessColumnOf(To);
  if (!FCells[To].General && column >= 4 && column <= 6) {
    // Refuses a step into an open column opposite the enemy general: from 86 to 85 with the enemy
    // at 4, cells 13 to 76 are looked through, and one piece there makes the step legal. Taking
    // the enemy general itself skips this test.
    const uint8_t enemy = FPieces[FOwnSide == 1 ? 17 : 1].Cell;
    if (enemy != 0 && ChessColumnOf(enemy) == column && ChessRowOf(enemy) <= 3) {
      bool blocked = false;
      for (int32_t c = enemy + 9; c < To; c += 9) blocked = blocked || FCells[size_t(c)].Side != 0;
      if (!blocked) return false;
    }
  }
  // A step of 1 cannot run over the row's edge, since To is already known to lie in columns 4 to
  // 6.
  const int32_t step = int32_t(To) - int32_t(From);
  if (step != 1 && step != -1 && step != 9 && step != -9) return false;
  return FinishMove(From, To, true);
}

bool Tpelk_ChessMan::TryAdvisorMove(uint8_t From, uint8_t To) {
  if (!OnChessBoard(From) || !OnChessBoard(To) || FCells[To].Side == FCells[From].Side) return false;
  const bool corner = From == 67 || From == 69 || From == 85 || From == 87;
  const bool toCorner = To == 67 || To == 69 || To == 85 || To == 87;
  // The palace diagonals all meet in the centre, 77, so a legal step has it at one end and a
  // corner at the other.
  if (!(corner && To == 77) && !(From == 77 && toCorner)) return false;
  return FinishMove(From, To, false);
}

bool Tpelk_ChessMan::TryElephantMove(uint8_t From, uint8_t To) {
  if (!OnChessBoard(From) || !OnChessBoard(To) || FCells[To].Side == FCells[From].Side) return false;
  for (const TElephantMove& m : ElephantMoves)
    if (m.From == From && m.To == To) return FCells[m.Eye].Side == 0 && FinishMove(From, To, false);
  return false;
}

namespace {

// The number of pieces strictly between two cells of one column or row; -1
// when they share neither.
int32_t PiecesBetween(const std::array<TChessCell, Tpelk_ChessMan::Cells + 1>& Cells, uint8_t From, uint8_t To) {
  int32_t step = 0;
  // Equal X means one column, walked in steps of 9; equal Y means one row, walked in steps of 1.
  if (Cells[From].X == Cells[To].X) step = 9;
  else if (Cells[From].Y == Cells[To].Y) step = 1;
  else return -1;
  const int32_t low = From < To ? From : To, high = From < To ? To : From;
  int32_t count = 0;
  for (int32_t c = low + step; c < high; c += step) count += Cells[size_t(c)].Side != 0 ? 1 : 0;
  return count;
}

}  // namespace

bool Tpelk_ChessMan::TryChariotMove(uint8_t From, uint8_t To, bool Test) {
  if (!OnChessBoard(From) || !OnChessBoard(To) || FCells[To].Side == FCells[From].Side) return false;
  // The -1 for cells that share no line fails this test as well, so slanted moves need no check of
  // their own.
  if (PiecesBetween(FCells, From, To) != 0) return false;
  // With Test set the answer comes before FinishMove, so the board stays untouched and facing
  // generals are not considered. FindCheck depends on that.
  return Test || FinishMove(From, To, false);
}

bool Tpelk_ChessMan::TryHorseMove(uint8_t From, uint8_t To, bool Test) {
  if (!OnChessBoard(From) || !OnChessBoard(To) || FCells[To].Side == FCells[From].Side) return false;
  for (const THorseJump& j : HorseJumps) {
    if (int32_t(To) - int32_t(From) != j.To || ChessColumnOf(To) - ChessColumnOf(From) != j.Columns) continue;
    const int32_t leg = From + j.Leg;
    if (!OnChessBoard(leg) || FCells[size_t(leg)].Side != 0) return false;
    return Test || FinishMove(From, To, false);
  }
  return false;
}

bool Tpelk_ChessMan::TryCannonMove(uint8_t From, uint8_t To, bool Test) {
  if (!OnChessBoard(From) || !OnChessBoard(To) || FCells[To].Side == FCells[From].Side) return false;
  const int32_t between = PiecesBetween(FCells, From, To);
  // A slide needs an empty path and an empty target, a capture exactly one piece between. From 73
  // to 37 the cells 64, 55 and 46 count: a piece on 64 alone allows the capture, another on 55
  // forbids it.
  const bool legal = (between == 0 && FCells[To].Side == 0) || (between == 1 && FCells[To].Side != 0);
  if (!legal) return false;
  return Test || FinishMove(From, To, false);
}

bool Tpelk_ChessMan::TrySoldierMove(uint8_t From, uint8_t To, bool Test) {
  if (!OnChessBoard(From) || !OnChessBoard(To) || FCells[To].Side == FCells[From].Side) return false;
  const bool up = To + 9 == From;
  // Cells up to 45 are the five rows beyond the river. The row test stops 45 to 46, which are
  // neighbours by number but lie at opposite edges.
  const bool aside = From <= 45 && (To + 1 == From || To == From + 1) && ChessRowOf(To) == ChessRowOf(From);
  if (!up && !aside) return false;
  return Test || FinishMove(From, To, false);
}

// Pieces 17-32 repeat the order of 1-16, so 28 becomes type 12, a soldier.
bool Tpelk_ChessMan::TryPieceMove(uint8_t Piece, uint8_t From, uint8_t To) {
  const int32_t type = Piece > 16 ? Piece - 16 : Piece;
  if (type == 1) return TryGeneralMove(From, To);
  if (type <= 3) return TryAdvisorMove(From, To);
  if (type <= 5) return TryElephantMove(From, To);
  if (type <= 7) return TryChariotMove(From, To, false);
  if (type <= 9) return TryHorseMove(From, To, false);
  if (type <= 11) return TryCannonMove(From, To, false);
  return TrySoldierMove(From, To, false);
}

// Takes the generals' cells from FPieces but the pieces between from FCells, so FinishMove can ask
// about a move already made on the cells alone. A captured general, cell 0, faces nobody.
bool Tpelk_ChessMan::GeneralsFace() const {
  const uint8_t own = FPieces[FOwnSide == 1 ? 1 : 17].Cell, enemy = FPieces[FOwnSide == 1 ? 17 : 1].Cell;
  if (own == 0 || enemy == 0) return false;
  const int32_t column = ChessColumnOf(own);
  if (column < 4 || column > 6 || ChessRowOf(own) < 8 || ChessColumnOf(enemy) != column || ChessRowOf(enemy) > 3) return false;
  for (int32_t c = enemy + 9; c < own; c += 9)
    if (FCells[size_t(c)].Side != 0) return false;
  return true;
}

uint8_t Tpelk_ChessMan::FindSide1GeneralCell() const {
  for (uint8_t c = Cells; c >= 1; --c)
    if (FCells[c].General && FCells[c].Side == 1) return c;
  return 0;
}

uint8_t Tpelk_ChessMan::FindSide2GeneralCell() const {
  for (uint8_t c = Cells; c >= 1; --c)
    if (FCells[c].General && FCells[c].Side == 2) return c;
  return 0;
}

// Looks for an own piece that could take the enemy general now, and reports the first one in cell
// order. From and Target are left as they were when there is none. FPieces must already hold the
// last move, because types are found through it.
bool Tpelk_ChessMan::FindCheck(uint8_t& From, uint8_t& Target) {
  const uint8_t target = FOwnSide == 1 ? FindSide2GeneralCell() : FindSide1GeneralCell();
  if (target == 0) return false;
  for (uint8_t c = 1; c <= Cells; ++c) {
    if (FCells[c].Side != FOwnSide) continue;
    uint8_t piece = 0;
    for (uint8_t n = 1; n <= Pieces && piece == 0; ++n)
      if (FPieces[n].Cell == c) piece = n;
    const int32_t type = piece > 16 ? piece - 16 : piece;
    bool could = false;
    // Generals, advisors and elephants are passed over, as their rules hold them to their own
    // half. A cannon on 23 with a piece on 14 checks a general on 5; without that piece it does
    // not.
    if (type == 6 || type == 7) could = TryChariotMove(c, target, true);
    else if (type == 8 || type == 9) could = TryHorseMove(c, target, true);
    else if (type == 10 || type == 11) could = TryCannonMove(c, target, true);
    else if (type >= 12) could = TrySoldierMove(c, target, true);
    if (could) {
      From = c;
      Target = target;
      return true;
    }
  }
  return false;
}
