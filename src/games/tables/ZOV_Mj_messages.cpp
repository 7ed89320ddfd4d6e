// What the server tells the mahjong table: sub-codes 51-65 of message 184.
// Each message is applied on its own; some answer at once with a request
// (a flower reveal, a pass when nothing can be claimed).
#include <string>

#include "chat/wb_noteform.h"
#include "chat/wb_noteform_type.h"
#include "games/tables/ZOV_Mj.h"
#include "games/tables/b_TheGameOfGo.h"
#include "games/tables/table_games.h"
#include "platform/errors.h"
#include "platform/frame_changes.h"
#include "platform/gb_text.h"
#include "platform/record_bytes.h"
#include "role/wb_role.h"
#include "role/wb_role_type.h"
#include "scene/wb_scene.h"
#include "world/wb_man.h"
#include "world/wb_man_type.h"

namespace {

// Scores travel with 60000 added.
constexpr int32_t ScoreBias = 60000;

bool IsFlowerTile(int32_t Code) { return Code > 40 && Code < 50; }

void MjNote(const std::string& Text) {
  if (NoteForm) NoteForm->AddNotice(Text, 2);
}

}  // namespace

// A view outside 1-4 leaves the shout where it was; row 0 of the table is only padding, so that
// the view seat can index it directly.
void TZOV_Mj::SetShoutPosition(int32_t View) {
  static constexpr int32_t Places[5][2] = {{0, 0}, {567, 295}, {620, 130}, {466, 105}, {410, 96}};
  if (View < 1 || View > 4) return;
  FShoutX = Places[View][0];
  FShoutY = Places[View][1];
}

// The tile is split so that Code() can put it together again: 25 is stored as Number 5 and Suit 2,
// and 7 as Number 7 and Suit 0. Number must not end up 0, because that marks a free slot.
void TZOV_Mj::AddDiscard(int32_t Tile) {
  const int32_t slot = FirstEmptySlot();
  // A full pool has no room: the discard is not shown.
  if (slot >= PoolSlots) return;
  TMjPoolSlot& s = FPool[size_t(slot)];
  if (Tile > 10) {
    s.Number = Tile % 10;
    s.Suit = Tile / 10;
  } else {
    s.Number = Tile;
    s.Suit = 0;
  }
}

// The search runs from the end of the pool, so of several equal tiles the one in the highest slot
// goes. FLatestDiscard then takes the code of the slot before it, or 0 for slot 0. If the tile is
// not in the pool, nothing changes.
void TZOV_Mj::RemoveClaimedDiscard(int32_t Tile) {
  for (int32_t i = PoolSlots - 1; i >= 0; --i) {
    TMjPoolSlot& s = FPool[size_t(i)];
    if (s.Number == 0 || s.Code() != Tile) continue;
    s = TMjPoolSlot{};
    FLatestDiscard = i > 0 ? FPool[size_t(i - 1)].Code() : 0;
    return;
  }
}

void TZOV_Mj::OnDeal(const std::string& Body) {
  RecordReader r(Body);
  // A deal that answers a sent continue request starts a new hand, so the reset has to come before
  // anything is read into the table's fields.
  if (FContinueSent) {
    FContinueSent = 0;
    ResetHand();
    FState = 0;
    FTurnTimer = std::make_unique<ZOVTime>();
  }
  const int32_t dealer = r.I32();
  if (dealer < 0) throw ERangeError("negative dealer id");
  FDealerId = dealer;
  // 5 is no seat. It stays when the dealer's id is at none of the four places, and FDealerSeat is
  // then not written here.
  FTurnSeat = 5;
  for (int32_t s = 1; s <= 4; ++s)
    if (TGoTableFrame::SeatId(s - 1) == dealer) {
      FTurnSeat = uint8_t(s);
      FDealerSeat = uint8_t(s);
      break;
    }
  FRoundWind = r.U8();
  if (r.I32() < 0) throw ERangeError("negative reserved value");
  // The subtraction is done unsigned because an extreme value would otherwise overflow a signed
  // integer. 60250 on the wire becomes 250, and 59900 becomes -100.
  for (int32_t& score : FSeatScores) score = int32_t(uint32_t(r.I32()) - uint32_t(ScoreBias));
  MapSeats();
  // Adding tiles to a hand takes the same steps throughout: empty the buffer, put the new tiles
  // in, add the present hand, write the buffer back as the hand. Without the fill, tiles left from
  // an earlier use, perhaps another seat's, would end up in this hand.
  FSortBuf.fill(0);
  while (r.Remaining() > 0) PutInSortBuffer(r.U8());
  // The dealt tiles join what the hand holds (nothing at a table's first
  // deal or after a reset).
  HandToSortBuffer();
  SortBufferToHand();
  FOnDiscard = 0;
  FOfferedTile = 0;
  FDrawCount = 0;
  FPongCount = 0;
  if (FDealerId != 0 && OwnRole && FDealerId == OwnRole->FId) CheckClaims(1);
  CheckWin();
}

// The body holds the seat, a count n, n tiles drawn as replacements and then n tiles to lay open.
// The reader only moves forward, so the first run must be read to its end even for another seat,
// whose tiles are not put in the buffer.
void TZOV_Mj::OnReplacement(const std::string& Body) {
  RecordReader r(Body);
  const uint8_t seat = r.U8(), n = r.U8();
  const uint8_t k = ToViewSeat(seat);
  std::string flowers;
  if (n > 0) {
    FSortBuf.fill(0);
    for (int32_t i = 0; i < n; ++i) {
      const uint8_t tile = r.U8();
      if (k == 1) PutInSortBuffer(tile);
      if (IsFlowerTile(tile)) flowers += char(tile);
    }
    if (k == 1) {
      HandToSortBuffer();
      SortBufferToHand();
    }
    for (int32_t i = 0; i < n; ++i) Expose(k, {r.U8()});
  }
  // The request carries the seat followed by each flower found among the replacements: seat 2 with
  // 41 and 45 sends the bytes 2, 41, 45.
  if (!flowers.empty()) Send(43, std::string{char(seat)} + flowers);
  FOnDiscard = 0;
  FOfferedTile = 0;
  CheckClaims(3);
  CheckWin();
}

void TZOV_Mj::OnHandResult(const std::string& Body) {
  RecordReader r(Body);
  FPatterns.clear();
  ClearTurnClaims();
  FShout = ShoutResult;
  SetShoutPosition(1);
  const uint8_t winner = r.U8();
  // Winner 0 is a drawn hand: pattern 37 stands alone, and neither a total nor revealed hands are
  // read from the body.
  if (winner == 0) {
    FPatterns = {MjTile(37)};
    MjNote(GB("流  局"));
    FState = 2;
    return;
  }
  const uint8_t total = r.U8(), n = r.U8();
  for (int32_t i = 0; i < n; ++i) {
    const uint8_t code = r.U8();
    // A code the pattern table does not hold has nothing to show.
    if (MjPatternText(code).empty() || FPatterns.size() >= MostPatterns) continue;
    FPatterns.push_back(MjTile(code));
  }
  // For each server seat come m codes that stand for three equal tiles each, then q single tiles.
  // With m = 1 (5) and q = 2 (11, 11) the buffer gets 5, 5, 5, 11, 11. The present hand is not
  // added, so the revealed tiles replace it.
  for (int32_t seat = 1; seat <= 4; ++seat) {
    FSortBuf.fill(0);
    const uint8_t m = r.U8();
    for (int32_t i = 0; i < m; ++i) {
      const uint8_t tile = r.U8();
      for (int32_t c = 0; c < 3; ++c) PutInSortBuffer(tile);
    }
    const uint8_t q = r.U8();
    for (int32_t i = 0; i < q; ++i) PutInSortBuffer(r.U8());
    SortBufferToSeatHand(ToViewSeat(seat));
  }
  // A winner outside the four seats has no name to tell.
  const int32_t winnerId = winner <= 4 ? TGoTableFrame::SeatId(winner - 1) : 0;
  const Twb_Man* man = wb_Mans && winnerId != 0 ? wb_Mans->GetMan(wb_Mans->IndexOf(winnerId)) : nullptr;
  if (man) MjNote(man->GetName() + GB("胡牌,合计台数") + std::to_string(total) + GB("台"));
  FState = 2;
}

void TZOV_Mj::OnKong(uint8_t Seat, uint8_t Tile, uint8_t Replacement) {
  FShout = 2;
  const uint8_t k = ToViewSeat(Seat);
  SetShoutPosition(k);
  if (k == 1) {
    ClearTurnClaims();
    AddMeld(4, Tile);
    // Three entries stand for the four tiles, the middle one being the face-down code 50 + view
    // seat. A kong of 25 by view seat 3 is listed as 25, 53, 25.
    Expose(1, {Tile, 51, Tile});
    // Only three tiles leave the hand, since the fourth is the discard that RemoveClaimedDiscard
    // takes out of the pool below.
    for (int32_t i = 0; i < 3; ++i) RemoveFromHand(Tile);
    FSortBuf.fill(0);
    PutInSortBuffer(Replacement);
    HandToSortBuffer();
    SortBufferToHand();
  } else {
    Expose(k, {Tile, 50 + k, Tile});
  }
  RemoveClaimedDiscard(Tile);
  ClearTurnClaims();
  ClearChow();
}

void TZOV_Mj::OnConcealedKong(uint8_t Seat, uint8_t Tile, uint8_t Replacement) {
  FShout = 2;
  const uint8_t k = ToViewSeat(Seat);
  SetShoutPosition(k);
  TMjTiles& kongs = FConcealedKongs[k];
  if (k == 1) {
    ClearTurnClaims();
    if (kongs.size() < 4) kongs.push_back(MjTile(Tile));
    AddMeld(5, Tile);
    // The drawn tile is kept in FDrawnTile, apart from the hand. With three 17s in the hand and a
    // 17 drawn, the fourth removal fails and clears FDrawnTile instead. If all four were in the
    // hand, a different drawn tile stays where it is.
    for (int32_t i = 0; i < 4; ++i)
      if (!RemoveFromHand(Tile) && FDrawnTile == Tile) FDrawnTile = 0;
    FSortBuf.fill(0);
    PutInSortBuffer(Replacement);
    HandToSortBuffer();
    SortBufferToHand();
  } else if (kongs.size() < 4) {
    kongs.push_back(MjTile(Tile));
  }
  ClearTurnClaims();
  ClearChow();
}

// The pong count goes up for any seat. The player gives up just two tiles from the hand, because
// the third is the claimed discard.
void TZOV_Mj::OnPong(uint8_t Seat, uint8_t Tile) {
  ++FPongCount;
  FShout = 1;
  const uint8_t k = ToViewSeat(Seat);
  SetShoutPosition(k);
  Expose(k, {Tile, Tile, Tile});
  if (k == 1) {
    RemoveFromHand(Tile);
    RemoveFromHand(Tile);
    AddMeld(2, Tile);
    ClearTurnClaims();
  }
  RemoveClaimedDiscard(Tile);
  ClearTurnClaims();
  ClearChow();
}

void TZOV_Mj::OnDraw(uint8_t Seat, uint8_t Tile) {
  ++FDrawCount;
  ClearTurnClaims();
  if (ToViewSeat(Seat) != 1) {
    FDrawnTile = 0;
    FWinReady = 0;
  } else {
    // A drawn flower never joins the hand: it is reported for a replacement.
    if (IsFlowerTile(Tile)) Send(43, std::string{char(Seat), char(Tile)});
    else FDrawnTile = Tile;
    // Cleared before the checks, so that they look at the player's own draw and no longer at an
    // earlier discard on offer.
    FOnDiscard = 0;
    FOfferedTile = 0;
    CheckClaims(3);
    CheckWin();
    MjNote(GB("已摸牌"));
  }
  ClearChow();
}

void TZOV_Mj::OnDiscard(uint8_t Seat, uint8_t Tile) {
  FSecondsLeft = FTurnSeconds;
  FShout = ShoutNone;
  const uint8_t k = ToViewSeat(Seat);
  FLastDiscarder = k;
  if (k == 1) {
    // Throwing the drawn tile leaves the hand untouched. Otherwise the drawn tile is sorted into
    // the hand first and the discard taken out after: with 12 drawn and 35 thrown, 12 joins and 35
    // leaves.
    if (FDrawnTile == Tile) {
      FDrawnTile = 0;
    } else {
      FSortBuf.fill(0);
      if (FDrawnTile != 0) PutInSortBuffer(FDrawnTile);
      HandToSortBuffer();
      SortBufferToHand();
      FDrawnTile = 0;
      RemoveFromHand(Tile);
    }
    ClearChow();
  }
  AddDiscard(Tile);
  FChowPick.clear();
  if (k == 1) ClearTurnClaims();
  // Must be set before the checks below, since the win test takes the offered tile from here when
  // nothing is drawn.
  FOfferedTile = Tile;
  if (k != 1) {
    FOnDiscard = 1;
    CheckClaims(2);
    CheckWin();
    // Runs after both checks, because a pass sent while a claim is open would give that claim
    // away.
    if (!FClaims[1] && !FClaims[2] && !FClaims[3] && !FClaims[4] && !FClaims[8]) Send(52, std::string{char(FOwnSeat)});
  }
}

void TZOV_Mj::OnChow(uint8_t Seat, uint8_t Claimed, uint8_t B, uint8_t C) {
  FShout = 0;
  const uint8_t k = ToViewSeat(Seat);
  SetShoutPosition(k);
  if (k == 1) {
    // A chow meld is recorded by its lowest tile. Claimed 14 with B 13 and C 15 fails the first
    // test and gives 13; claimed 14 with 15 and 16 gives 14.
    const uint8_t m = Claimed < B && Claimed < C ? Claimed : B < C && B < Claimed ? B : C;
    AddMeld(3, m);
    RemoveFromHand(B);
    RemoveFromHand(C);
  }
  Expose(k, {B, Claimed, C});
  RemoveClaimedDiscard(Claimed);
  ClearChow();
  ClearTurnClaims();
}

void TZOV_Mj::OnAddedKong(uint8_t Seat, uint8_t Tile, uint8_t Replacement) {
  const uint8_t k = ToViewSeat(Seat);
  if (k == 1) {
    // The added tile comes from the hand or, when the hand has none, is the one just drawn.
    if (!RemoveFromHand(Tile) && FDrawnTile == Tile) FDrawnTile = 0;
    FSortBuf.fill(0);
    PutInSortBuffer(Replacement);
    const bool flower = IsFlowerTile(Replacement);
    HandToSortBuffer();
    SortBufferToHand();
    if (flower) Send(43, std::string{char(Seat), char(Replacement)});
  }
  TMjTiles& exposed = FExposed[k];
  const std::string tile = MjTile(Tile);
  // Finds the exposed pong by two equal neighbours and turns the second face down: the player's
  // 25, 25, 25 becomes 25, 51, 25. Writing the bound as i + 1 keeps an empty list from wrapping
  // below zero.
  for (size_t i = 0; i + 1 < exposed.size(); ++i)
    if (exposed[i] == tile && exposed[i + 1] == tile) {
      exposed[i + 1] = MjTile(50 + k);
      break;
    }
  ClearTurnClaims();
  if (k == 1) CheckClaims(3);
  CheckWin();
}

void HandleMahjongMessage(uint8_t SubCode, const std::string& Body) {
  if (!ZovMj) return;
  TZOV_Mj& mj = *ZovMj;
  MarkFrameChanged();
  // This reader starts at the front of Body. Sub-codes 52-54 get the whole Body and open a reader
  // of their own, so nothing may be consumed before the switch.
  RecordReader r(Body);
  // Messages of play wait while a hand result shows.
  if (mj.FState == 2 && (SubCode == 58 || SubCode == 59 || SubCode == 63 || SubCode == 65)) return;
  switch (SubCode) {
    case 51:
      for (size_t d = 1; d <= 3; ++d) mj.FDice[d] = r.U8();
      mj.FDiceRolling = 0;
      break;
    case 52: mj.OnDeal(Body); break;
    case 53: mj.OnReplacement(Body); break;
    case 54: mj.OnHandResult(Body); break;
    case 55: case 56: {
      if (r.U8() != 1) return;
      // The bytes are read into variables first because declarators are evaluated left to right,
      // whereas the order of function arguments is unspecified and could swap the fields.
      const uint8_t seat = r.U8(), tile = r.U8(), replacement = r.U8();
      if (SubCode == 55) mj.OnKong(seat, tile, replacement);
      else mj.OnConcealedKong(seat, tile, replacement);
      break;
    }
    case 57: case 58: case 59: {
      if (r.U8() != 1) return;
      const uint8_t seat = r.U8(), tile = r.U8();
      if (SubCode == 57) mj.OnPong(seat, tile);
      else if (SubCode == 58) mj.OnDraw(seat, tile);
      else mj.OnDiscard(seat, tile);
      break;
    }
    case 60: {
      if (r.U8() != 1) return;
      const uint8_t seat = r.U8(), claimed = r.U8(), b = r.U8(), c = r.U8();
      mj.OnChow(seat, claimed, b, c);
      break;
    }
    case 61:
      mj.FTurnSeat = r.U8();
      mj.ClearTurnClaims();
      mj.FWallLeft = r.U8();
      break;
    case 62: {
      const uint8_t command = r.U8();
      if (command == 1) mj.SendContinue();
      else if ((command == 2 || command == 3) && SceneCtrl && SceneCtrl->FSceneMode == TSceneMode::MiniGame) {
        MiniGameWon = 0;
        SceneCtrl->EndMiniGame();
      }
      break;
    }
    case 63: {
      const uint8_t seat = r.U8(), tile = r.U8(), replacement = r.U8();
      mj.OnAddedKong(seat, tile, replacement);
      break;
    }
    case 64:
      // Gains carry the same bias as the scores, so 60000 means no change. They are stored before
      // MapSeats is called.
      for (int32_t& gain : mj.FSeatGains) gain = int32_t(uint32_t(r.I32()) - uint32_t(ScoreBias));
      mj.MapSeats();
      break;
    case 65: mj.Send(52, std::string{char(mj.FOwnSeat)}); break;
    default: break;
  }
}
