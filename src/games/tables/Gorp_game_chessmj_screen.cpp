// The chess-mahjong table's screen: layout, the drawing pass, the hover
// lift and the mouse.
#include <algorithm>

#include "engine/wb_graph.h"
#include "games/tables/Gorp_game.h"
#include "games/tables/table_games.h"
#include "platform/tick_clock.h"
#include "ui/b_sgame.h"
#include "ui/wb_menu_type.h"

namespace {

// Lays out the four hands, the wall and the discard pile, draws them as FState asks, and turns
// mouse moves and presses into lifts and discards. LayoutHands fills the slot rectangles that
// DrawHands, MouseMove and MouseDown read, so it has to run before them. The hover lift changes
// those same rectangles, which keeps the drawn piece and the area that takes the press together.
// Paint advances the table with Tick first and asks Alive again after the steps whose handlers may
// end the game.
constexpr int32_t PieceW = 45, PieceH = 47, LiftPx = 10;

// Slot J (1-4; 5 the fifth piece) of a seat, table coordinates.
TPoint ChessSlotPlace(int32_t Seat, int32_t J) {
  const TPoint s = TFourSeatTable::SeatPos[size_t(Seat)];
  // Seat 1 runs to the right, 2 upwards, 3 to the left and 4 downwards, in steps of the piece's
  // own size. The fifth piece stands 18 pixels apart from the rest: seat 1 has slot 4 at 80 + 135
  // = 215 and the fifth at 278, not 260.
  switch (Seat) {
    case 1: return J == 5 ? TPoint{s.X + 278, s.Y + 3} : TPoint{s.X + 80 + 45 * (J - 1), s.Y + 3};
    case 2: return J == 5 ? TPoint{s.X, s.Y - 262} : TPoint{s.X, s.Y - 56 - 47 * (J - 1)};
    case 3: return J == 5 ? TPoint{s.X - 269, s.Y + 27} : TPoint{s.X - 71 - 45 * (J - 1), s.Y + 27};
    default: return J == 5 ? TPoint{s.X + 28, s.Y + 314} : TPoint{s.X + 28, s.Y + 108 + 47 * (J - 1)};
  }
}

// Seven kinds to a row, the second row 46 high: kind 10 is column 2, row 1, so (86, 47) to (129,
// 93). Kind has to be 1-14; a 0 would give column -1, which DrawPiece keeps out.
TRect SmallPiece(uint8_t Kind) {
  const int32_t c = (Kind - 1) % 7, r = (Kind - 1) / 7;
  return MakeRect(43 * c, r == 0 ? 0 : 47, 43 * (c + 1), r == 0 ? 47 : 93);
}

TRect LargePiece(uint8_t Kind) {
  const int32_t c = (Kind - 1) % 7, r = (Kind - 1) / 7;
  return MakeRect(86 * c, r == 0 ? 0 : 94, 86 * (c + 1), r == 0 ? 94 : 187);
}

}  // namespace

void TGorp_ChessMJ::LayoutHands() {
  for (int32_t seat = 1; seat <= 4; ++seat) {
    TGorp_ChessMjMan& s = FSeats[size_t(seat)];
    const TPoint p = SeatPos[size_t(seat)];
    s.HeadRect = MakeRect(FX + p.X + 5, FY + p.Y + 26, FX + p.X + 65, FY + p.Y + 86);
    s.InfoRect = MakeRect(FX + p.X, FY + p.Y, FX + p.X + 40, FY + p.Y + 25);
    for (int32_t j = 1; j <= 4; ++j) {
      const TPoint q = ChessSlotPlace(seat, j);
      // Writing the whole slot also clears its piece, so laying out empties the hands.
      s.Slots[size_t(j)] = {0, MakeRect(FX + q.X, FY + q.Y, FX + q.X + PieceW, FY + q.Y + PieceH)};
    }
    const TPoint q = ChessSlotPlace(seat, 5);
    s.DrawnRect = MakeRect(FX + q.X, FY + q.Y, FX + q.X + PieceW, FY + q.Y + PieceH);
    s.Drawn = 0;
  }
  // The rectangles are back at their unlifted height; a lift still marked here would make a later
  // MouseMove lower one of them by 10 too many.
  FLifted = FLiftedSlot = 0;
}

// Pieces 1-16 form the upper row and 17-32 the lower, two to a stack, the even one 10 pixels
// higher. Piece 20 is in stack (20 - 17) / 2 = 1, at Left + 137, Top + 263.
TPoint TGorp_ChessMJ::WallPlace(int32_t I) {
  const int32_t stack = I <= 16 ? (I - 1) / 2 : (I - 17) / 2;
  return {Left + 94 + 43 * stack, Top + (I % 2 == 1 ? 162 : 152) + (I > 16 ? 111 : 0)};
}

TPoint TGorp_ChessMJ::PilePlace(int32_t I) { return {Left + 94 + 43 * (I % 8), Top + (I < 8 ? 220 : 286)}; }

int32_t TGorp_ChessMJ::DealtTo(int32_t Seat) const {
  // With 26 of 32 left, 6 are dealt: seat 1 has 4, seat 2 has 2, and seat 3's -2 is clamped to 0.
  const int32_t dealt = WallFull - FWallCount;
  return std::clamp(dealt - 4 * (Seat - 1), 0, 4);
}

void TGorp_ChessMJ::DrawPiece(uint8_t Piece, int32_t X, int32_t Y) {
  if (Piece >= 1 && Piece <= 14) DrawGorpPicture(FPiecePic.get(), X, Y, SmallPiece(Piece));
}

const Twb_Mem8bit* TGorp_ChessMJ::BackOf(int32_t Seat) const {
  return Seat == 1 ? FBackPiecePic.get() : Seat == 2 ? FRightBackPic.get() : Seat == 3 ? FUpBackPic.get() : FLeftBackPic.get();
}

void TGorp_ChessMJ::DrawWall() {
  if (!FBackPiecePic) return;
  // Drawn in rising order so that the even piece of a stack covers the odd one beneath it.
  for (int32_t i = 1; i <= std::min<int32_t>(FWallCount, WallFull); ++i) {
    const TPoint p = WallPlace(i);
    DrawGorpPicture(FBackPiecePic.get(), p.X, p.Y, FBackPiecePic->Bounds());
  }
}

void TGorp_ChessMJ::DrawDiscards() {
  // The newest discard stays out of the pile while it is shown large. FDiscards counts from 1, the
  // pile places from 0.
  const int32_t shown = FDiscardCount - (FShowDiscard ? 1 : 0);
  for (int32_t i = 0; i < shown && i < PileSize; ++i) {
    const int32_t piece = FDiscards[size_t(i + 1)];
    if (piece == 0) continue;
    const TPoint p = PilePlace(i);
    DrawPiece(uint8_t(piece), p.X, p.Y);
  }
}

void TGorp_ChessMJ::DrawHands() {
  for (int32_t seat = 1; seat <= 4; ++seat) {
    const TGorp_ChessMjMan& s = FSeats[size_t(seat)];
    const bool faceUp = seat == 1 || FState == 4;
    const Twb_Mem8bit* back = BackOf(seat);
    for (int32_t j = 1; j <= 4; ++j) {
      const TGorp_ChessMjSlot& slot = s.Slots[size_t(j)];
      // An empty slot of the own hand shows a back, while one of another seat's revealed hand
      // stays blank.
      if (faceUp && slot.Piece != 0) DrawPiece(slot.Piece, slot.Rect.Left, slot.Rect.Top);
      else if (back && (!faceUp || seat == 1)) DrawGorpPicture(back, slot.Rect.Left, slot.Rect.Top, back->Bounds());
    }
    if (s.Drawn == 0) continue;
    if (faceUp) DrawPiece(s.Drawn, s.DrawnRect.Left, s.DrawnRect.Top);
    else if (back) DrawGorpPicture(back, s.DrawnRect.Left, s.DrawnRect.Top, back->Bounds());
  }
}

void TGorp_ChessMJ::DrawDealing() {
  DrawWall();
  for (int32_t seat = 1; seat <= 4; ++seat) {
    const Twb_Mem8bit* back = BackOf(seat);
    if (!back) continue;
    for (int32_t j = 1; j <= DealtTo(seat); ++j) {
      const TRect& r = FSeats[size_t(seat)].Slots[size_t(j)].Rect;
      DrawGorpPicture(back, r.Left, r.Top, back->Bounds());
    }
  }
}

void TGorp_ChessMJ::DrawBigDiscard() {
  static constexpr TPoint BigPlace[] = {{0, 0}, {224, 284}, {366, 196}, {224, 108}, {82, 196}};
  if (FLastDiscard >= 1 && FLastDiscard <= 14 && FDiscarder >= 1 && FDiscarder <= 4)
    Put(FBigPiecePic.get(), BigPlace[FDiscarder].X, BigPlace[FDiscarder].Y, LargePiece(uint8_t(FLastDiscard)));
  // DrawDiscards has already run in this pass, so the piece is still seen large now and joins the
  // pile in the next one.
  if (TickClock - FStepTime > BigDiscardMs) FShowDiscard = 0;
}

void TGorp_ChessMJ::DrawTable(const Twb_MenuHandler& Handler) {
  DrawSeats();
  if (FBanker >= 1 && FBanker <= 4) {
    const TPoint p = SeatPos[size_t(FBanker)];
    Put(FBankerPic.get(), p.X + 42, p.Y - 2);
  }
  switch (FState) {
    case 2: DrawDealing(); break;
    case 3:
      DrawHands();
      DrawWall();
      DrawDiscards();
      if (FShowDiscard) DrawBigDiscard();
      break;
    case 4: case 5:
      DrawHands();
      DrawWall();
      DrawDiscards();
      break;
    default: break;
  }
  DrawTips(Handler);
}

void TGorp_ChessMJ::Paint(Twb_MenuHandler& Handler) {
  Tick();
  if (!Alive()) return;
  DrawTable(Handler);
  FWashAni->Animate();
  for (TB_SGameBtn* button : {FEatBtn.get(), FGetBtn.get(), FLeaveBtn.get()}) {
    button->PaintAndHitTest(Handler);
    // A click handler runs inside PaintAndHitTest and may let go of the table, after which nothing
    // more of it may be painted.
    if (!Alive()) return;
  }
  for (size_t seat = 1; seat <= 4; ++seat) FArrowAnis[seat]->Animate();
  FCountdown->Paint();
  if (GorpScoreForm) GorpScoreForm->PaintAndHitTest(Handler);
  if (!Alive()) return;
  FWinAni->Animate();
  FLoseAni->Animate();
  if (GorpFeeling) GorpFeeling->Paint(Handler);
  if (GorpMsgForm) GorpMsgForm->PaintAndHitTest(Handler);
  if (!Alive()) return;
  HitTestSeats(Handler);
}

TRect& TGorp_ChessMJ::LiftRect(uint8_t Slot) {
  return Slot == 5 ? FSeats[1].DrawnRect : FSeats[1].Slots[Slot].Rect;
}

void TGorp_ChessMJ::MouseMove(uint8_t, int32_t X, int32_t Y) {
  if (FLifted) {
    TRect& lifted = LiftRect(FLiftedSlot);
    if (lifted.Contains(X, Y)) return;
    lifted.Top += LiftPx;
    // Lowering uses up this move, so a neighbouring piece under the pointer rises only on the next
    // one.
    FLifted = FLiftedSlot = 0;
    return;
  }
  for (uint8_t slot = 1; slot <= 5; ++slot) {
    TRect& r = LiftRect(slot);
    if (!r.Contains(X, Y)) continue;
    // Only the top edge moves, making the rectangle 57 high. If the bottom rose too, a pointer in
    // the lowest 10 pixels would fall outside and the piece would bob up and down.
    r.Top -= LiftPx;
    FLifted = 1;
    FLiftedSlot = slot;
    return;
  }
}

void TGorp_ChessMJ::MouseDown(int32_t Button, uint8_t, int32_t X, int32_t Y) {
  if (Button != 0) return;
  PressWidgets({FEatBtn.get(), FGetBtn.get(), FLeaveBtn.get()}, GorpScoreForm.get(), X, Y);
  // The press on a button or on the score panel may have ended the game, so this has to be asked
  // before the hand is read.
  if (!Alive() || !FMyTurn) return;
  for (uint8_t slot = 1; slot <= 4; ++slot)
    if (FSeats[1].Slots[slot].Rect.Contains(X, Y)) return Discard(slot);
  if (FSeats[1].DrawnRect.Contains(X, Y)) Discard(5);
}
