/*
 * Keeps one player's view of a four-seat mahjong table and turns his clicks into server commands.
 * Server seats are rotated so that the own player is view seat 1, with his tiles in FHands[1].
 * FState is 1 while the dice are awaited, 0 in play and 2 at the result. CheckClaims opens claims
 * in FClaims; MouseDown notes the chosen one in FPressed, sends its command and clears the claims.
 * The searches compare neighbouring tiles, so the hand has to be sorted. MouseDown uses the
 * position stored by the last MouseMove, not its own arguments.
 */
#include "games/tables/ZOV_Mj.h"

#include <algorithm>
#include <cstdio>

#include "chat/wb_noteform.h"
#include "chat/wb_noteform_type.h"
#include "engine/wb_graph.h"
#include "games/tables/b_TheGameOfGo.h"
#include "net/wb_msgsender.h"
#include "platform/frame_changes.h"
#include "platform/gb_text.h"
#include "platform/rect.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "role/wb_role_type.h"
#include "scene/wb_scene.h"
#include "world/wb_player.h"

namespace {

int32_t MjOwnId() { return OwnRole ? OwnRole->FId : 0; }

// The id of a server seat 1-4 in the table settings; 0 for any other seat,
// which belongs to nobody.
int32_t ServerSeatId(int32_t Seat) { return Seat >= 1 && Seat <= 4 ? TGoTableFrame::SeatId(Seat - 1) : 0; }

bool IsFlower(int32_t Code) { return Code > 40 && Code < 50; }

void MjNotice(const char* Text) {
  if (NoteForm) NoteForm->AddNotice(GB(Text), 2);
}

}  // namespace

std::string MjTile(int32_t Code) {
  char text[16];
  // At least two digits are written: 5 becomes "05", which MjCode reads back as 5. A code of 100
  // or more gives three characters, and MjCode answers 0 for that.
  std::snprintf(text, sizeof text, "%.2d", Code);
  return text;
}

int32_t MjCode(const std::string& Tile) {
  if (Tile.size() != 2 || Tile[0] < '0' || Tile[0] > '9' || Tile[1] < '0' || Tile[1] > '9') return 0;
  return (Tile[0] - '0') * 10 + (Tile[1] - '0');
}

TZOV_Mj::TZOV_Mj() {
  LoadPictures();
  FShout = ShoutNone;
  ResetTable();
}

TZOV_Mj::~TZOV_Mj() = default;

void TZOV_Mj::ResetTable() {
  ResetHand();
  FState = 1;
  FDealerId = 0;
  FRoundWind = 0;
  FContinueSent = 0;
  // StartFrame does nothing without this timer, so a new table needs a fresh one for the dice
  // phase to run.
  FStartTimer = std::make_unique<ZOVTime>();
}

void TZOV_Mj::ResetHand() {
  FClaims.fill(0);
  FPressed.fill(0);
  FAddKongReady = 0;
  for (MjPlayers& seat : FSeats) {
    seat.FAnimTime = TickClock;
    seat.FAnimFrame = 0;
  }
  for (int32_t v = 1; v <= 4; ++v) {
    FHands[size_t(v)].clear();
    FExposed[size_t(v)].clear();
    FConcealedKongs[size_t(v)].clear();
  }
  FChowPick.clear();
  FChowMarks.fill(0);
  FPatterns.clear();
  FSortBuf.fill(0);
  FCountdown = 0;
  FLatestDiscard = 0;
  MapSeats();
  if (SceneCtrl) {
    FTableNo = SceneCtrl->FGameTable.FTableNo;
    FTurnSeconds = uint8_t(SceneCtrl->FGameTable.FTableMoveTime);
    FSecondsLeft = FTurnSeconds;
  }
  FWallLeft = 70;
  FDiceRolling = 1;
  FPool.fill(TMjPoolSlot{});
  FMeldCount = 0;
  FMeldKinds.fill(0);
  FMeldTiles.fill(0);
  FOfferedTile = 0;
  FWinTai = 0;
  FDrawCount = 0;
  FPongCount = 0;
  FDrawnTile = 0;
  FOnDiscard = 0;
  FDiceRequested = 0;
}

void TZOV_Mj::MapSeats() {
  // When the own id is not at the table, FOwnSeat keeps its earlier value; Seated compares the ids
  // and then answers no.
  const int32_t own = MjOwnId();
  for (int32_t i = 0; i < 4; ++i)
    if (own != 0 && TGoTableFrame::SeatId(i) == own) {
      FOwnSeat = uint8_t(i + 1);
      break;
    }
  for (int32_t k = 1; k <= 4; ++k) {
    // View k is the server seat k - 1 places after the own one: with FOwnSeat 3, views 1 to 4 are
    // server seats 3, 4, 1 and 2. The added 4 keeps the result in 1 to 4 even if FOwnSeat is 0.
    const int32_t s = ((FOwnSeat - 1 + k - 1) % 4 + 4) % 4 + 1;
    const int32_t id = ServerSeatId(s);
    const Twb_Player* player = PlayerManager && id != 0 ? PlayerManager->GetPlayer(PlayerManager->IndexOf(id)) : nullptr;
    if (!player) continue;
    MjPlayers& seat = FSeats[size_t(k)];
    seat.FId = id;
    seat.FScore = FSeatScores[size_t(s - 1)];
    seat.FGain = FSeatGains[size_t(s - 1)];
    seat.FAvatar = FigureToAvatar(player->FFigure);
    seat.FName = player->GetName();
  }
}

uint8_t TZOV_Mj::ToViewSeat(int32_t ServerSeat) const {
  if (FOwnSeat < 1 || FOwnSeat > 4) return 1;
  // Undoes the rotation of MapSeats: with FOwnSeat 3, server seat 1 gives (-2 + 4) % 4 + 1 = view
  // 3.
  return uint8_t(((ServerSeat - FOwnSeat) % 4 + 4) % 4 + 1);
}

uint8_t TZOV_Mj::FigureToAvatar(uint8_t Figure) {
  switch (Figure) {
    case 2: case 3: case 12: return 3;
    case 4: return 4;
    case 128: case 138: return 5;
    case 129: case 139: return 6;
    case 130: return 7;
    case 131: return 8;
    case 132: return 9;
    default: return 1;
  }
}

bool TZOV_Mj::OwnTurn() const {
  const int32_t own = MjOwnId();
  // ServerSeatId gives 0 for a seat outside 1 to 4, so an own id of 0 is refused first; otherwise
  // a player without a role would be on turn whenever nobody is.
  return own != 0 && ServerSeatId(FTurnSeat) == own;
}

bool TZOV_Mj::Seated() const {
  const int32_t own = MjOwnId();
  return own != 0 && ServerSeatId(FOwnSeat) == own;
}

bool TZOV_Mj::OwnIsHost() const {
  const int32_t own = MjOwnId();
  return own != 0 && ServerSeatId(1) == own;
}

int32_t TZOV_Mj::HandTile(int32_t View, int32_t Position) const {
  const TMjTiles& hand = FHands[size_t(View)];
  // A position outside the hand reads as 0, no tile. View is not checked and has to be a valid
  // index.
  return Position >= 0 && size_t(Position) < hand.size() ? MjCode(hand[size_t(Position)]) : 0;
}

bool TZOV_Mj::RemoveFromHand(int32_t Tile) {
  TMjTiles& hand = FHands[1];
  const auto it = std::find(hand.begin(), hand.end(), MjTile(Tile));
  if (it == hand.end()) return false;
  hand.erase(it);
  return true;
}

void TZOV_Mj::Expose(int32_t View, std::initializer_list<int32_t> Tiles) {
  TMjTiles& list = FExposed[size_t(View)];
  // A meld goes in whole or not at all; a part of one would upset the room that MeldRoom counts.
  if (list.size() + Tiles.size() > MostExposed) return;
  for (const int32_t t : Tiles) list.push_back(MjTile(t));
}

void TZOV_Mj::AddMeld(uint8_t Kind, uint8_t Tile) {
  if (FMeldCount >= FMeldKinds.size()) return;
  FMeldKinds[FMeldCount] = Kind;
  FMeldTiles[FMeldCount] = Tile;
  ++FMeldCount;
}

int32_t TZOV_Mj::HandShift() const {
  const size_t kongs = FConcealedKongs[1].size();
  // No concealed kong leaves the hand in place, one moves it by 73, two by 136. The click areas of
  // the hand and of the drawn tile add this shift, so it has to match what is painted.
  return kongs == 0 ? 0 : 63 * int32_t(kongs) + 10;
}

// --- sort buffer ---------------------------------------------------------------------------------

void TZOV_Mj::PutInSortBuffer(int32_t Tile) {
  // 0 marks a free entry; a tile that finds none is dropped.
  for (int32_t& entry : FSortBuf)
    if (entry == 0) {
      entry = Tile;
      return;
    }
}

void TZOV_Mj::HandToSortBuffer() {
  const TMjTiles& hand = FHands[1];
  for (size_t i = 0; i < hand.size() && i < 15; ++i) PutInSortBuffer(MjCode(hand[i]));
}

void TZOV_Mj::SortBufferToSeatHand(int32_t View) {
  // Free entries sort to the front, where the loop skips them: 12, 3, 0 becomes "03", "12". The
  // buffer is cleared at the end because PutInSortBuffer fills free entries only, and old tiles
  // would turn up in the next hand.
  std::sort(FSortBuf.begin(), FSortBuf.end());
  TMjTiles& hand = FHands[size_t(View)];
  hand.clear();
  for (const int32_t t : FSortBuf)
    if (t != 0) hand.push_back(MjTile(t));
  FSortBuf.fill(0);
}

// --- claims --------------------------------------------------------------------------------------

void TZOV_Mj::ClearTurnClaims() {
  // Of the claims that MouseDown answers, the win in index 1 is left out, so a win on offer
  // outlasts this call.
  for (const size_t i : {2, 3, 4, 5, 8}) FClaims[i] = FPressed[i] = 0;
  FAddKongReady = 0;
}

void TZOV_Mj::ClearAllClaims() {
  FClaims.fill(0);
  FPressed.fill(0);
  FAddKongReady = 0;
}

void TZOV_Mj::ClearChow() {
  FChowPick.clear();
  FChowMarks.fill(0);
}

int32_t TZOV_Mj::LatestDiscard() const {
  // The highest slot in use counts as the newest discard. IsValidChow takes the slot before the
  // first empty one instead, and the two agree only while the pool has no gap.
  for (int32_t i = PoolSlots - 1; i >= 0; --i)
    if (FPool[size_t(i)].Number != 0) return FPool[size_t(i)].Code();
  return 0;
}

int32_t TZOV_Mj::FirstEmptySlot() const {
  for (int32_t i = 0; i < PoolSlots; ++i)
    if (FPool[size_t(i)].Number == 0) return i;
  // A full pool gives one past the last slot. IsValidChow accepts that value, since it looks at
  // the slot before it.
  return PoolSlots;
}

namespace {

// Exposed entries that take hand room (melds, kong markers; no flowers),
// and three per concealed kong.
int32_t MeldRoom(const TMjTiles& Exposed) {
  int32_t n = 0;
  // Codes 41 to 49 are flowers and are left out: "11", "12", "13", "42" counts 3.
  for (const std::string& t : Exposed)
    if (const int32_t c = MjCode(t); c <= 40 || c >= 50) ++n;
  return n;
}

}  // namespace

void TZOV_Mj::CheckClaims(uint8_t Mode) {
  FAddKongReady = 0;
  FLatestDiscard = LatestDiscard();
  for (const size_t i : {1, 2, 3, 4, 8}) FClaims[i] = FPressed[i] = 0;
  // A concealed kong counts as three places, so that a player waiting for a tile still adds up to
  // 13: one such kong and 10 tiles in the hand.
  const int32_t E = MeldRoom(FExposed[1]), K = 3 * int32_t(FConcealedKongs[1].size());
  const int32_t H = int32_t(FHands[1].size()), L = FLatestDiscard;
  const bool ownTurn = OwnTurn();
  for (int32_t i = 0; i + 1 < H; ++i) {
    // With L = 5 a chow is offered for the neighbours 6 and 7, 4 and 6, or 3 and 4. Codes from 30
    // up form no runs. A pong needs two neighbours equal to L.
    const int32_t b = HandTile(1, i), c = HandTile(1, i + 1);
    if (ownTurn && E + K + H <= 13 && b < 30 && Mode == 2 &&
        ((b == L + 1 && c == L + 2) || (b == L - 1 && c == L + 1) || (b == L - 2 && c == L - 1)))
      FClaims[4] = 1;
    if (Mode == 2 && b == L && c == L) FClaims[3] = 1;
  }
  const auto threeOf = [&](int32_t Tile) {
    for (int32_t i = 0; i + 2 < H; ++i)
      if (HandTile(1, i) == Tile && HandTile(1, i + 1) == Tile && HandTile(1, i + 2) == Tile) return true;
    return false;
  };
  const auto fourAlike = [&] {
    for (int32_t i = 0; i + 3 < H; ++i)
      if (HandTile(1, i) == HandTile(1, i + 1) && HandTile(1, i) == HandTile(1, i + 2) &&
          HandTile(1, i) == HandTile(1, i + 3))
        return true;
    return false;
  };
  if (Mode == 2 && L != 0 && threeOf(L)) FClaims[8] = 1;
  // Outside mode 2 the kong comes from the player's own tiles: three that match the drawn tile,
  // which is kept apart from the hand, or four alike in the hand.
  if (Mode != 2 && ((FDrawnTile != 0 && threeOf(FDrawnTile)) || fourAlike())) FClaims[2] = 1;
  const TMjTiles& exposed = FExposed[1];
  // An exposed triple can take its fourth tile from the hand or from the draw. It shares claim 8
  // with the discard kong, so FAddKongReady tells MouseDown which of the two commands to send.
  if (Mode == 3 && exposed.size() > 2 && ownTurn)
    for (size_t i = 0; i + 2 < exposed.size(); ++i) {
      if (exposed[i] != exposed[i + 1] || exposed[i] != exposed[i + 2]) continue;
      const int32_t t = MjCode(exposed[i]);
      const TMjTiles& hand = FHands[1];
      if (std::find(hand.begin(), hand.end(), exposed[i]) != hand.end() || (t != 0 && t == FDrawnTile)) {
        FClaims[8] = 1;
        FAddKongReady = 1;
        FAddKongTile = uint8_t(t);
        break;
      }
    }
  if (FLastDiscarder == 1) FClaims[1] = FClaims[8] = 0;
  MarkFrameChanged();
}

int32_t TZOV_Mj::FindKongs(std::array<std::pair<int32_t, int32_t>, 4>& Ranges) const {
  int32_t count = 0;
  const int32_t H = int32_t(FHands[1].size());
  const auto add = [&](int32_t First, int32_t Last) {
    if (count < 4) Ranges[size_t(count++)] = {First, Last};
  };
  // Without a drawn tile a kong is four neighbours alike; with one, three neighbours equal to it
  // are enough. A hand of 5 5 5 8 and a drawn 5 give the range 0 to 2.
  if (FDrawnTile == 0 && H > 3) {
    for (int32_t i = 3; i < H; ++i)
      if (HandTile(1, i - 3) == HandTile(1, i) && HandTile(1, i - 2) == HandTile(1, i) &&
          HandTile(1, i - 1) == HandTile(1, i))
        add(i - 3, i);
  } else if (FDrawnTile != 0 && H > 2) {
    for (int32_t i = 2; i < H; ++i) {
      const int32_t t = HandTile(1, i);
      if (HandTile(1, i - 2) != t || HandTile(1, i - 1) != t) continue;
      if (t == FDrawnTile) add(i - 2, i);
      else if (i >= 3 && HandTile(1, i - 3) == t) add(i - 3, i);
    }
  }
  return count;
}

bool TZOV_Mj::IsValidChow(int32_t FreeSlot) const {
  // The discard before the first free slot; none on an empty pool.
  if (FreeSlot < 1 || FreeSlot > PoolSlots || FChowPick.size() != 2) return false;
  const TMjPoolSlot& slot = FPool[size_t(FreeSlot - 1)];
  if (slot.Number == 0) return false;
  const int32_t d = slot.Code(), p = MjCode(FChowPick[0]), q = MjCode(FChowPick[1]);
  // The picks may come in either order, and the discard may lie below, between or above them. With
  // d = 5, the picks 7 and 6 pass as 5 6 7, and 4 and 6 pass as 4 5 6.
  return (p - q == 1 && (q == d + 1 || d == p + 1)) || (p + 1 == q && (p == d + 1 || d == q + 1)) ||
         (d == p + 1 && q == d + 1) || (d == q + 1 && p == d + 1);
}

void TZOV_Mj::Send(uint8_t Action, const std::string& Payload) const {
  if (MsgSender) MsgSender->SendMahjongCommand(Action, FTableNo, Payload);
}

void TZOV_Mj::SendContinue() {
  FContinueSent = 1;
  Send(51, std::string{char(FOwnSeat), char(1)});
}

// --- mouse ---------------------------------------------------------------------------------------

void TZOV_Mj::MouseMove(uint8_t, int32_t X, int32_t Y) {
  FMouseX = X;
  FMouseY = Y;
  MarkFrameChanged();
}

void TZOV_Mj::MouseUp(int32_t, uint8_t, int32_t, int32_t) {
  FScrollUp = FScrollDown = 0;
  MarkFrameChanged();
}

int32_t TZOV_Mj::HandPositionAt(int32_t X, int32_t Y) const {
  const int32_t H = std::min<int32_t>(int32_t(FHands[1].size()), MarkedPositions), D = HandShift();
  // Tiles are 21 wide: without a shift, index 3 spans x = 447 to 468. The limit on H keeps the
  // result usable as an index into FChowMarks.
  for (int32_t i = 0; i < H; ++i)
    if (TRect{384 + 21 * i + D, 407, 405 + 21 * i + D, 439}.Contains(X, Y)) return i;
  return -1;
}

bool TZOV_Mj::PressChow(int32_t H) {
  const int32_t L = FLatestDiscard;
  // Counts the neighbouring pairs that make a run with the discard. With L = 5, a hand of 3 4 9
  // has one, which is sent without asking; 3 4 6 7 has three, (3,4), (4,6) and (6,7), so the
  // player has to pick.
  int32_t ways = 0, firstX = -1;
  for (int32_t i = 0; i + 1 < H; ++i) {
    const int32_t x = HandTile(1, i), y = HandTile(1, i + 1);
    if ((x + 2 == L && L == y + 1) || (x + 1 == L && L == y - 1) || (L + 1 == x && L + 2 == y)) {
      if (ways++ == 0) firstX = i;
    }
  }
  if (ways == 1) {
    const int32_t x = HandTile(1, firstX), y = HandTile(1, firstX + 1);
    FChowPick = {MjTile(x), MjTile(y)};
    if (firstX + 1 < MarkedPositions) FChowMarks[size_t(firstX)] = FChowMarks[size_t(firstX + 1)] = 1;
    Send(50, std::string{char(L), char(x), char(y)});
    ClearAllClaims();
    FPressed[4] = 0;
    return true;
  }
  if (FChowPick.size() != 2) MjNotice("请先按\"吃牌钮\" ,再选出2张牌");
  const int32_t i = HandPositionAt(FMouseX, FMouseY);
  if (i >= 0) {
    const std::string tile = FHands[1][size_t(i)];
    // FPressed[4] stays set between clicks, so the picks build up over several calls. A tile equal
    // to the first pick takes that pick back.
    if (FChowPick.empty()) {
      FChowPick.push_back(tile);
      FChowMarks[size_t(i)] = 1;
    } else if (FChowPick.front() == tile) {
      FChowPick.erase(FChowPick.begin());
      FChowMarks[size_t(i)] = 0;
    } else {
      FChowPick.push_back(tile);
      FChowMarks[size_t(i)] = 1;
    }
    if (FChowPick.size() > 2) ClearChow();
  }
  if (FChowPick.size() != 2) return false;
  const int32_t free = FirstEmptySlot();
  if (IsValidChow(free)) {
    Send(50, std::string{char(FPool[size_t(free - 1)].Code()), char(MjCode(FChowPick[0])), char(MjCode(FChowPick[1]))});
    ClearAllClaims();
    FPressed[4] = 0;
    return true;
  }
  MjNotice("吃牌方式不合理");
  ClearChow();
  return false;
}

void TZOV_Mj::MouseDown(int32_t Button, uint8_t, int32_t, int32_t) {
  if (Button != 0 && Button != 1) return;
  MarkFrameChanged();
  const int32_t X = FMouseX, Y = FMouseY;
  if (FState == 1 && OwnIsHost() && TRect{502, 260, 560, 288}.Contains(X, Y) && FDiceRequested == 0) {
    Send(41);
    // Leaves the countdown where StartFrame would have ended it; FDiceRequested then keeps
    // StartFrame from asking for the dice a second time.
    FCountdown = 5;
    ClearAllClaims();
    FDiceRequested = 1;
  }
  if (FState == 2 && Seated()) {
    if (TRect{655, 172, 670, 187}.Contains(X, Y)) {
      FScrollUp = 1;
      FScrollDown = 0;
      if (FResultPage > 0) --FResultPage;
    }
    if (TRect{655, 292, 670, 307}.Contains(X, Y)) {
      FScrollDown = 1;
      FScrollUp = 0;
      if (FResultPage < 2) ++FResultPage;
    }
    if (TRect{645, 332, 695, 362}.Contains(X, Y)) {
      SendContinue();
      ClearAllClaims();
      return;
    }
    if (TRect{580, 332, 630, 362}.Contains(X, Y)) {
      Send(51, std::string{char(FOwnSeat), char(2)});
      ClearAllClaims();
      return;
    }
    if (TRect{720, 451, 770, 481}.Contains(X, Y)) {
      Send(51, std::string{char(FOwnSeat), char(3)});
      ClearAllClaims();
      return;
    }
  }
  // A win or a pong is settled within one click, so its press does not carry over. The presses of
  // chow and kong (4, 2 and 8) stay, because a later click may have to choose the tiles.
  FPressed[1] = FPressed[3] = 0;
  FLatestDiscard = LatestDiscard();
  const int32_t E = MeldRoom(FExposed[1]), K = 3 * int32_t(FConcealedKongs[1].size());
  const int32_t H = int32_t(FHands[1].size()), L = FLatestDiscard, D = HandShift();
  if (FState != 0 || !Seated()) return;
  // The claim buttons: the kong button also answers the discard kong.
  for (int32_t j = 1; j <= 4; ++j) {
    const bool enabled = FClaims[size_t(j)] || (j == 2 && FClaims[8]);
    if (!enabled || !TRect{400 + 50 * j, 450, 450 + 50 * j, 480}.Contains(X, Y)) continue;
    // One button serves two claims. Index 8 is answered first, and claim 2, if open as well, is
    // left for another click.
    if (j == 2 && FClaims[8]) {
      FClaims[8] = 0;
      FPressed[8] = 1;
    } else {
      FPressed[size_t(j)] = 1;
      // The chow claim stays open while the player is still picking; sending the chow clears it.
      if (j != 4) FClaims[size_t(j)] = 0;
    }
  }
  if (FPressed[1] && FWinReady) {
    FWinReady = 0;
    // The payload is FWinTai, the tile count, the tiles, the number of concealed kongs, their
    // tiles and the patterns. A hand of 13 and a winning tile give a count of 14; without a
    // separate winning tile the count is H.
    std::string payload{char(FWinTai)};
    // The winning tile goes with the hand, a claimed discard as well as a
    // drawn tile: without it the server could not check the win.
    const int32_t extra = WinTile();
    payload += char(H + (extra != 0 ? 1 : 0));
    for (int32_t i = 0; i < H; ++i) payload += char(HandTile(1, i));
    if (extra != 0) payload += char(extra);
    const TMjTiles& kongs = FConcealedKongs[1];
    payload += char(kongs.size());
    for (const std::string& t : kongs) payload += char(MjCode(t));
    for (const std::string& code : FPatterns) payload += char(MjCode(code));
    Send(44, payload);
    FClaims[1] = 0;
    return;
  }
  if (FPressed[4] && PressChow(H)) return;
  if (FPressed[3] && H > 1) {
    for (int32_t i = 0; i + 1 < H; ++i)
      if (HandTile(1, i) == L && HandTile(1, i + 1) == L) {
        Send(47, std::string{char(L)});
        ClearAllClaims();
        return;
      }
  }
  // While FDrawCount is 0 only the dealer may answer a kong. The press has to be dropped here,
  // ahead of the kong branches below.
  if (FDealerId != MjOwnId() && FDrawCount == 0) FPressed[2] = FPressed[8] = 0;
  if (FPressed[8] && FAddKongReady) {
    Send(53, std::string{char(FOwnSeat), char(FAddKongTile)});
    ClearAllClaims();
    return;
  }
  if (FPressed[8]) {
    Send(45, std::string{char(L)});
    ClearAllClaims();
    return;
  }
  const bool ownTurn = OwnTurn();
  if (ownTurn && FPressed[2]) {
    std::array<std::pair<int32_t, int32_t>, 4> ranges{};
    // With several kongs the click on the button lies below the hand and picks no tile.
    // FPressed[2] stays set, and the next click on a tile within one of the ranges decides.
    const int32_t count = FindKongs(ranges);
    if (count == 1) {
      Send(46, std::string{char(HandTile(1, ranges[0].first))});
      ClearAllClaims();
      return;
    }
    const int32_t i = HandPositionAt(X, Y);
    for (int32_t r = 0; r < count && i >= 0; ++r)
      if (i >= ranges[size_t(r)].first && i <= ranges[size_t(r)].second) {
        Send(46, std::string{char(HandTile(1, i))});
        ClearAllClaims();
        return;
      }
  }
  // The drawn tile lies just right of the hand and is 31 wide: after 13 tiles without a shift it
  // spans x = 657 to 688.
  if (ownTurn && FDrawnTile != 0 && H > 0 && TRect{384 + 21 * H + D, 407, 384 + 21 * H + D + 31, 439}.Contains(X, Y)) {
    Send(49, std::string{char(FDrawnTile)});
    ClearAllClaims();
    ClearTurnClaims();
    return;
  }
  // A discard needs one tile more than a waiting hand: 14 places, as after a claim, or 13 and a
  // separate drawn tile. One concealed kong and 10 hand tiles make 3 + 10 = 13, so they need the
  // drawn tile.
  if (ownTurn && (E + K + H == 14 || (E + K + H == 13 && FDrawnTile != 0))) {
    const int32_t i = HandPositionAt(X, Y);
    if (i >= 0) {
      Send(49, std::string{char(HandTile(1, i))});
      ClearAllClaims();
      ClearTurnClaims();
      return;
    }
  }
  if (TRect{720, 451, 770, 481}.Contains(X, Y)) {
    Send(51, std::string{char(FOwnSeat), char(3)});
    ClearAllClaims();
  }
}

// --- frames --------------------------------------------------------------------------------------

void TZOV_Mj::StartFrame() {
  if (!FStartTimer) return;
  FStartTimer->MarkStart();
  if (FDiceRolling == 1 && Seated()) {
    // FCountdown runs upwards. At 5 the host's side asks for the dice if he has not done so
    // himself; the other seats count along without sending.
    if (FCountdown < 5 && FStartTimer->IsDue(1000)) ++FCountdown;
    if (FCountdown >= 5 && FDiceRequested == 0 && OwnIsHost()) {
      Send(41);
      FDiceRequested = 1;
    }
  }
  // The wait of 600 is asked for last, so the timer is consulted only once rolling has ended and
  // all three dice are known.
  if (FDiceRolling == 0 && FDice[1] && FDice[2] && FDice[3] && FStartTimer->IsDue(600)) {
    FDice.fill(0);
    FState = 0;
    // Dropping this timer makes StartFrame return at once from now on; play runs on FTurnTimer.
    FStartTimer.reset();
    FTurnTimer = std::make_unique<ZOVTime>();
  }
}

void TZOV_Mj::PlayFrame() {
  std::string flowers;
  TMjTiles& hand = FHands[1];
  // erase returns the next position, so the loop steps forward only when nothing was removed. A
  // hand with 41 and 44 loses both, and they go out in one command behind the seat number.
  for (auto it = hand.begin(); it != hand.end();)
    if (const int32_t c = MjCode(*it); IsFlower(c)) {
      flowers += char(c);
      it = hand.erase(it);
    } else {
      ++it;
    }
  if (!flowers.empty()) {
    Send(43, std::string{char(FOwnSeat)} + flowers);
    // The open claims were worked out from the hand before the flowers left it, so they no longer
    // hold.
    ClearAllClaims();
  }
  if (!FTurnTimer) FTurnTimer = std::make_unique<ZOVTime>();
  FTurnTimer->MarkStart();
  // The seconds stop at 0; running out of time discards nothing here.
  if (FTurnTimer->IsDue(1000) && FSecondsLeft > 0) --FSecondsLeft;
}
