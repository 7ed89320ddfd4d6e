// The chess-mahjong table: state, rules, messages 186-198 and the requests.
#include <algorithm>
#include <bit>

#include "engine/wb_file.h"
#include "engine/wb_graph.h"
#include "games/tables/Gorp_game.h"
#include "games/tables/table_games.h"
#include "platform/errors.h"
#include "platform/frame_changes.h"
#include "platform/gb_text.h"
#include "platform/record_bytes.h"
#include "platform/tick_clock.h"
#include "scene/wb_scene.h"
#include "text/ChineseCharactersConvert.h"
#include "ui/b_sgame.h"

namespace {

// Keeps one chess-mahjong table in step with the server and answers for the player in seat 1.
// HandleChessMjMessage passes each sub-code to a handler, and the handlers and Tick move FState
// from 0 (reset) through 1 (wash), 2 (wall counting down) and 3 (play) to 4 (hands revealed). In
// an own turn the player takes the last discard or draws, HandlePiece stores the fifth piece and
// claims a win or restarts the countdown, and Discard sends the choice. The hand itself changes
// only when HandleDiscard gets the server's word.
int32_t ChessId(RecordReader& R) {
  const int32_t id = R.I32();
  if (id < 0) throw ERangeError("field with the top bit set");
  return id;
}

// A name the archive lacks gives null instead of a load attempt, so the picture members may be
// empty and drawing has to allow for it.
std::unique_ptr<Twb_Mem8bit> ChessPicture(Twb_MrgFile& Archive, const std::string& Name) {
  return Archive.IndexOf(Name) < 0 ? nullptr : LoadKeyedPicture(&Archive, Name);
}

}  // namespace

TGorp_ChessMJ::TGorp_ChessMJ() : TFourSeatTable("F_back2", 4, "A_fu") {
  Twb_MrgFile& a = *FArchive;
  const bool simplified = IsSimplifiedChinese(false);
  FBankerPic = ChessPicture(a, simplified ? "F_masters" : "F_master");
  FPiecePic = ChessPicture(a, "F_Chess");
  FBigPiecePic = ChessPicture(a, "F_ChessB");
  FBackPiecePic = ChessPicture(a, "F_ChessC");
  FRightBackPic = ChessPicture(a, "F_ChessR");
  FUpBackPic = ChessPicture(a, "F_ChessU");
  FLeftBackPic = ChessPicture(a, "F_ChessL");
  const auto button = [&](const char* Simplified, const char* Other, int32_t X, void (TGorp_ChessMJ::*Click)()) {
    auto b = std::make_unique<TB_SGameBtn>(&a, simplified ? Simplified : Other);
    b->SetBounds(FX + X, FY + 438, 70, 34);
    b->FKind = 2;
    // Click is captured by value because the callback outlives this lambda and the constructor's
    // locals.
    b->OnClick = [this, Click](int32_t, int32_t) { (this->*Click)(); };
    return b;
  };
  FEatBtn = button("Btn_Eats", "Btn_Eat", 162, &TGorp_ChessMJ::EatClick);
  FGetBtn = button("Btn_Gets", "Btn_Get", 247, &TGorp_ChessMJ::GetClick);
  FLeaveBtn = button("Btn_Leaves", "Btn_Leave", 332, &TGorp_ChessMJ::LeaveClick);
  FWashAni = std::make_unique<TGorp_Ani>(a, "A_wash", 6, 1);
  FWashAni->FEndMode = 2;
  FWashAni->OnEnd = [this] { WashDone(); };
  FLoseAni = std::make_unique<TGorp_Ani>(a, "A_Gun", 4, 1);
  FCountdown->FOnEnd = [this] { CountdownEnd(); };
  // The callbacks go through the global instead of capturing this, so a press after the scene let
  // go of the table does nothing.
  MakeConfirmPanel([] { if (ChessMJ) ChessMJ->ConfirmLeave(); }, [] { if (ChessMJ) ChessMJ->CancelLeave(); });
  if (!GorpScoreForm) {
    auto panel = std::make_unique<TGorp_ScoreForm>(a);
    panel->SetBounds(FX + 82, FY + 108, 370, 270);
    panel->CreateButtons(a);
    // The raw pointer is taken before the move empties panel. It stays null when the panel already
    // existed, which tells the base class that this table does not own it.
    FMadeResult = panel.get();
    GorpScoreForm = std::move(panel);
  }
  MakeFeeling([](uint8_t Emote) { if (ChessMJ) ChessMJ->SendEmote(Emote); });
  FBanker = 0;
  FTurnSeat = 0;
  Reset();
}

// Defined here because the header only forward-declares TB_SGameBtn, and the unique_ptr members
// need the complete type to delete it.
TGorp_ChessMJ::~TGorp_ChessMJ() = default;

bool TGorp_ChessMJ::Alive() const { return ChessMJ.get() == this; }

// --- rules ---------------------------------------------------------------------------

int32_t TGorp_ChessMJ::CountPieceKinds(uint16_t Set) { return std::popcount(uint16_t(Set & 0x7FFE)); }

// Sorts slots 1-4 ascending, so empty slots (0) come first. Slot indices held from before the call
// may point at another piece afterwards.
void TGorp_ChessMJ::SortHand(int32_t Seat) {
  auto& slots = FSeats[size_t(Seat)].Slots;
  std::array<uint8_t, 4> pieces{};
  for (size_t j = 1; j <= 4; ++j) pieces[j - 1] = slots[j].Piece;
  std::sort(pieces.begin(), pieces.end());
  for (size_t j = 1; j <= 4; ++j) slots[j].Piece = pieces[j - 1];
}

// Tests the four hand pieces plus Piece for a trio and a pair. A trio is one complete family or
// three equal soldiers (7 or 14); a pair is two equal pieces or kinds 1 and 8 together. Drawn is
// not read, so the same test serves an own fifth piece and another seat's discard.
bool TGorp_ChessMJ::IsWinningPiece(uint8_t Piece) const {
  const auto& own = FSeats[1];
  const std::array<uint8_t, 5> five{own.Slots[1].Piece, own.Slots[2].Piece, own.Slots[3].Piece, own.Slots[4].Piece,
                                    Piece};
  // Bit k is set when kind k occurs, so duplicates vanish here and have to be counted from five.
  // The bound keeps the shift inside 16 bits.
  uint16_t set = 0;
  for (const uint8_t p : five)
    if (p <= 15) set = uint16_t(set | 1u << p);
  int32_t family = 0;
  bool full = false;
  for (int32_t f = 1; f <= 4; ++f) {
    const uint16_t common = set & Families[size_t(f - 1)];
    if (common == Families[size_t(f - 1)]) {
      family = f;
      full = true;
      break;
    }
    // Two of a family's three kinds make no trio; family is only remembered, and full stays false.
    if (std::popcount(common) == 2) family = f;
  }
  bool soldierPair = false;
  for (const uint8_t soldier : {uint8_t(7), uint8_t(14)}) {
    const auto n = std::count(five.begin(), five.end(), soldier);
    if (n == 2) {
      if (full) return true;
      // The trio may still turn up in the second pass: with 7, 7, 14, 14, 14 the pair is seen
      // first, the three 14s then set full, and the check after the loop accepts the hand.
      soldierPair = true;
    } else if (n == 3) {
      full = true;
    } else if (n == 4) {
      return false;
    } else if (n == 5) {
      return true;
    }
  }
  if (soldierPair && full) return true;
  if (!full) return false;
  const auto inFamily = [family](uint8_t Kind) {
    return family != 0 && Kind < 16 && (Families[size_t(family - 1)] >> Kind & 1);
  };
  // 0x0102 is bits 1 and 8. 4, 5, 6, 1, 8 wins because family 3 uses neither; 1, 2, 3, 8 and
  // another piece does not, since 1 already belongs to the trio.
  if ((set & 0x0102) == 0x0102) return family == 0 || !(inFamily(1) || inFamily(8));
  // Four kinds among five pieces mean one duplicate, which must lie outside the trio. Hand 4, 5,
  // 6, 9 wins with a second 9 but not with a second 5.
  if (CountPieceKinds(set) == 4) {
    const bool held = std::find(five.begin(), five.begin() + 4, Piece) != five.begin() + 4;
    if (held && family != 0) return !inFamily(Piece);
    // Piece is new to the hand, so the pair must already be held: 4, 5, 9, 9 wins with 6.
    for (size_t i = 0; i < 4; ++i)
      for (size_t j = i + 1; j < 4; ++j)
        if (five[i] == five[j]) return family != 0 && !inFamily(five[i]);
    return false;
  }
  // A soldier trio plus an equal pair leaves exactly two kinds, as in 7, 7, 7, 9, 9.
  return CountPieceKinds(set) == 2;
}

void TGorp_ChessMJ::Reset() {
  FLifted = FLiftedSlot = 0;
  FChosenSlot = 0;
  FMyTurn = 0;
  FShowDiscard = 0;
  // HandlePiece stops at a sent claim; clearing the flag here lets the next round claim again.
  FClaimSent = 0;
  FState = 0;
  FWinAni->FPlaying = false;
  FLoseAni->FPlaying = false;
  FDiscards = {};
  FDiscardCount = 0;
  FWallCount = WallDealt;
  StopArrow();
  FTurnSeat = 0;
  FLastDiscard = 0;
  LayoutHands();
  for (int32_t seat = 1; seat <= 4; ++seat) FSeats[size_t(seat)].HeadHover = FSeats[size_t(seat)].InfoHover = 0;
  HideConfirm();
}

// --- the player's actions -------------------------------------------------------------

void TGorp_ChessMJ::EatClick() {
  // Taking or drawing is open only until the fifth piece is there. Nothing moves yet: HandleEvents
  // adjusts pile and wall, and HandlePiece brings the piece and may restart the countdown.
  if (!FMyTurn || FSeats[1].Drawn != 0) return;
  Send(0xB8, {TableByte(), 0x01});
  StopCountdown();
}

void TGorp_ChessMJ::GetClick() {
  if (!FMyTurn || FSeats[1].Drawn != 0) return;
  Send(0xB8, {TableByte(), 0x02});
  StopCountdown();
}

void TGorp_ChessMJ::LeaveClick() { ShowConfirm(GB("现在离开会损失一底筹码，选择离开则扣除一底筹码")); }

void TGorp_ChessMJ::ConfirmLeave() {
  // Sent first, because LeaveTable ends the game.
  Send(0xB8, {TableByte(), 0x03});
  LeaveTable();
}

void TGorp_ChessMJ::CancelLeave() { HideConfirm(); }

// Slot is 1-4 for the hand or 5 for the drawn piece. FChosenSlot is kept for HandleDiscard: with 9
// in slot 2 and 4 drawn, Discard(2) sends 9, and the server's answer then moves 4 into slot 2.
void TGorp_ChessMJ::Discard(uint8_t Slot) {
  if (!FMyTurn) return;
  FChosenSlot = Slot;
  const TGorp_ChessMjMan& own = FSeats[1];
  if (own.Drawn == 0) return;
  const uint8_t piece = Slot == 5 ? own.Drawn : own.Slots[Slot].Piece;
  Send(0xB9, {TableByte(), piece});
  // Ends the turn locally at once, so a second click or the countdown cannot send another piece.
  FMyTurn = 0;
  StopCountdown();
}

void TGorp_ChessMJ::SendEmote(uint8_t Emote) {
  Send(0xBB, {TableByte(), Emote});
  if (GorpFeeling) GorpFeeling->ShowEmote(1, Emote);
}

// Acts for an idle player: throws the drawn piece back, or draws from the wall when there is none
// yet.
void TGorp_ChessMJ::CountdownEnd() {
  if (!FMyTurn) return;
  if (FSeats[1].Drawn != 0) Discard(5);
  else GetClick();
}

void TGorp_ChessMJ::WashDone() {
  FState = 2;
  FWallCount = WallFull;
  FStepTime = TickClock;
}

void TGorp_ChessMJ::Tick() {
  switch (FState) {
    case 2:
      if (TickClock - FStepTime > DealStepMs) {
        FStepTime = TickClock;
        // The wall falls from 32 to 16 in sixteen steps, and the request goes out one step later,
        // so the last removal stays visible for a step.
        if (FWallCount == WallDealt) {
          Send(0xB7, {TableByte()});
          FState = 3;
        } else {
          --FWallCount;
        }
        MarkFrameChanged();
      }
      break;
    case 3: FCountdown->Tick(); break;
    case 4:
      // The panel's countdown may end the game, so nothing of the table may be used after this
      // call.
      if (GorpScoreForm) GorpScoreForm->Tick();
      break;
    default: break;
  }
}

// --- messages --------------------------------------------------------------------------

void TGorp_ChessMJ::HandleSeats(const std::string& Body) {
  RecordReader r(Body);
  while (r.Remaining() > 0) {
    std::array<int32_t, 4> ids{};
    for (int32_t& id : ids) id = ChessId(r);
    const int32_t seconds = ChessId(r);
    const uint8_t currency = r.U8();
    const int32_t base = ChessId(r), tai = ChessId(r);
    const uint8_t table = r.U8();
    // Checked before anything is stored: without the own id among the four, stakes, currency and
    // table number keep their values and the directory lookup is skipped.
    if (!SeatIds(ids)) return;
    FCountdownSecs = seconds;
    FCurrency = currency;
    FBaseStake = base;
    FTaiValue = tai;
    FTable = table;
  }
  LookUpSeats();
}

void TGorp_ChessMJ::HandleWash() {
  Reset();
  // Must follow Reset, which sets the state to 0. The animation's end calls WashDone, which starts
  // the dealing steps.
  FState = 1;
  if (!FWashAni->FPlaying) FWashAni->Play(FX + 82, FY + 108, 150, 900);
}

void TGorp_ChessMJ::HandleBanker(const std::string& Body) {
  RecordReader r(Body);
  while (r.Remaining() > 0) FBanker = SeatOfId(ChessId(r));
}

void TGorp_ChessMJ::HandleDeal(const std::string& Body) {
  // Accepts at most four pieces; missing ones become 0. A body of 9, 4 ends up as 0, 0, 4, 9 after
  // sorting. The deal also cuts short a wash or wall countdown still running.
  if (Body.size() > 4) return;
  FState = 3;
  FWashAni->FPlaying = false;
  FWallCount = WallDealt;
  for (size_t j = 1; j <= 4; ++j) FSeats[1].Slots[j].Piece = j <= Body.size() ? uint8_t(Body[j - 1]) : 0;
  SortHand(1);
}

void TGorp_ChessMJ::HandleTurn(const std::string& Body) {
  RecordReader r(Body);
  while (r.Remaining() > 0) {
    const int32_t id = ChessId(r);
    // Stopped before the lookup, so an id at no seat leaves no arrow on the previous player.
    StopArrow();
    const int32_t seat = SeatOfId(id);
    if (seat < 0) return;
    FTurnSeat = seat;
    StartArrow(seat);
    FMyTurn = seat == 1;
    if (seat == 1) StartCountdown();
  }
}

void TGorp_ChessMJ::HandleResult(const std::string& Body) {
  RecordReader r(Body);
  int32_t winner = 0, loser = 0;
  uint8_t mask = 0, tai = 0;
  bool any = false;
  // Added to SeatPos by seat, index 0 unused. Seat 1 gives 83 + 155 and 383 - 10, so its animation
  // plays at 503, 373 on the screen once FX is added.
  static constexpr TPoint ResultOffset[] = {{0, 0}, {155, -10}, {-10, -155}, {-155, 10}, {10, 155}};
  while (r.Remaining() > 0) {
    winner = ChessId(r);
    loser = ChessId(r);
    mask = r.U8();
    tai = r.U8();
    any = true;
    for (const auto& [id, ani] : {std::pair{winner, FWinAni.get()}, std::pair{loser, FLoseAni.get()}}) {
      const int32_t seat = SeatOfId(id);
      if (seat < 1) continue;
      const TPoint p = SeatPos[size_t(seat)], d = ResultOffset[seat];
      ani->Play(FX + p.X + d.X, FY + p.Y + d.Y, 200, 2000);
    }
  }
  if (!any) return;
  const int32_t winnerSeat = SeatOfId(winner), loserSeat = SeatOfId(loser);
  if (GorpScoreForm) {
    GorpScoreForm->ClearLines();
    if (winnerSeat > 0) GorpScoreForm->AddLine(FSeats[size_t(winnerSeat)].Name, std::string(), 1);
    if (loserSeat > 0) GorpScoreForm->AddLine(FSeats[size_t(loserSeat)].Name, std::string(), 1);
    // A loser found at a seat selects kind 2, otherwise 1. The message holds mask before tai, but
    // ShowResult takes tai first; both are bytes, so a swap would compile unnoticed.
    GorpScoreForm->ShowResult(loserSeat > 0 ? 2 : 1, tai, mask);
  }
  FMyTurn = 0;
  StopCountdown();
}

void TGorp_ChessMJ::HandleEvents(const std::string& Body) {
  // Cleared for each message, so that only an own wall draw reported in this one makes HandlePiece
  // claim with code 5.
  FFromWall = 0;
  RecordReader r(Body);
  while (r.Remaining() > 0) {
    const int32_t id = ChessId(r);
    const uint8_t event = r.U8();
    if (event == 3) {
      if (GorpScoreForm) GorpScoreForm->ShowResult(3, 0, 0);
      return;
    }
    if (event == 4) {
      // The table goes with the scene's end; nothing of it is touched after.
      if (SceneCtrl) SceneCtrl->EndMiniGame();
      Send(0x16, {0x05, 0x00});
      return;
    }
    if (event != 1 && event != 2) continue;
    const int32_t seat = SeatOfId(id);
    if (seat < 0) return;
    // Event 1 takes the last discard off the pile, event 2 a piece off the wall.
    if (event == 1) {
      FLastDiscard = 0;
      // An empty pile has nothing to give back.
      if (FDiscardCount > 0) FDiscards[FDiscardCount--] = 0;
    } else {
      if (FWallCount > 0) --FWallCount;
      if (seat == 1) FFromWall = 1;
    }
    // The message does not name another seat's piece; 1 only marks that it holds a fifth one,
    // until HandleDiscard clears it or HandleReveal stores the real kind.
    if (seat > 1) FSeats[size_t(seat)].Drawn = 1;
  }
}

void TGorp_ChessMJ::HandlePiece(const std::string& Body) {
  RecordReader r(Body);
  const uint8_t piece = r.U8();
  FSeats[1].Drawn = piece;
  if (FClaimSent) return;
  // A win is claimed without asking the player, with 5 for a piece from the wall and 4 for one
  // from the pile. No countdown starts then.
  if (IsWinningPiece(piece)) {
    Send(0xB8, {TableByte(), uint8_t(FFromWall ? 0x05 : 0x04)});
    FClaimSent = 1;
    return;
  }
  StartCountdown();
}

void TGorp_ChessMJ::HandleDiscard(const std::string& Body) {
  RecordReader r(Body);
  while (r.Remaining() > 0) {
    const int32_t id = ChessId(r);
    const uint8_t piece = r.U8();
    FLastDiscard = piece;
    const int32_t seat = SeatOfId(id);
    if (seat < 0) return;
    FDiscarder = uint8_t(seat);
    TGorp_ChessMjMan& own = FSeats[1];
    if (seat == 1) {
      // The drawn piece fills the gap before Drawn is cleared. For slot 5, or with no choice made,
      // the drawn piece itself was thrown and the hand stays.
      if (FChosenSlot >= 1 && FChosenSlot <= 4) own.Slots[FChosenSlot].Piece = own.Drawn;
      own.Drawn = 0;
      SortHand(1);
      StopCountdown();
    }
    FChosenSlot = 0;
    FShowDiscard = 1;
    // Entries 1-16 are used, so a full pile must stop before the increment would index past the
    // array.
    if (FDiscardCount >= PileSize) return;
    FDiscards[++FDiscardCount] = piece;
    FStepTime = TickClock;
    if (seat != 1) {
      FSeats[size_t(seat)].Drawn = 0;
      // Another seat's discard is tried as the fifth piece. A win answers 4; otherwise the discard
      // is acknowledged with 6 below, as the own one is.
      if (IsWinningPiece(piece)) {
        Send(0xB8, {TableByte(), 0x04});
        FClaimSent = 1;
        return;
      }
    }
    Send(0xB8, {TableByte(), 0x06});
  }
}

void TGorp_ChessMJ::HandleReveal(const std::string& Body) {
  RecordReader r(Body);
  while (r.Remaining() > 0) {
    const int32_t id = ChessId(r);
    std::array<uint8_t, 5> pieces{};
    for (uint8_t& p : pieces) p = r.U8();
    const int32_t seat = SeatOfId(id);
    if (seat < 0) return;
    TGorp_ChessMjMan& s = FSeats[size_t(seat)];
    for (size_t j = 1; j <= 4; ++j) s.Slots[j].Piece = pieces[j - 1];
    s.Drawn = pieces[4];
  }
  // From here Tick runs the result panel's countdown instead of the turn's.
  FState = 4;
}

void TGorp_ChessMJ::HandlePlayerNotice(const std::string& Body) {
  RecordReader r(Body);
  r.U8();  // the selector
  const int32_t id = ChessId(r);
  const uint8_t reason = r.U8();
  // The table may be null here: the notice is static and does not depend on a running game.
  NoteFourSeatLeaver(ChessMJ.get(), id, reason);
}

void HandleChessMjMessage(uint8_t SubCode, const std::string& Body) {
  if (!ChessMJ) return;
  TGorp_ChessMJ& table = *ChessMJ;
  switch (SubCode) {
    case 186: table.HandleSeats(Body); break;
    case 187: table.HandleWash(); break;
    case 188: table.HandleBanker(Body); break;
    case 189: table.HandleScores(Body); break;
    case 190: table.HandleDeal(Body); break;
    case 191: table.HandleTurn(Body); break;
    case 192: table.HandleResult(Body); break;
    case 193: table.HandleEvents(Body); break;
    case 194: table.HandlePiece(Body); break;
    case 195: table.HandleDiscard(Body); break;
    case 196: table.HandleReveal(Body); break;
    case 197: table.HandleEmote(Body); break;
    default: break;
  }
  // Runs for unknown sub-codes too, and leaves table alone because an event may just have ended
  // the game.
  MarkFrameChanged();
}
