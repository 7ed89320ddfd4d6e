#pragma once
// The four-seat mahjong table of the scene's mini-game mode (kind 38). The
// server deals, keeps the wall and decides every outcome; the table keeps
// its own picture of the hand (tiles, melds, discards, seats, scores), works
// out which claims the player may make, tests and scores the player's own
// winning hand and sends the player's choices as mahjong requests.
//
// Tiles are byte codes (suit x 10 + number: 1-9 characters, 11-19 bamboo,
// 21-29 circles, 31-37 winds and dragons, 41-49 flowers, 51-54 the face-down
// middle of a kong in an exposed list); inside the tile lists they are held
// as two-digit strings ("05"), on the wire and in the sort buffer as bytes.
// Server seats 1-4 are positions in the table's id list; view seats 1-4 are
// screen positions (1 bottom, the player; 2 right; 3 top; 4 left).
// Split over ZOV_Mj.cpp (seats, claims, presses), ZOV_Mj_win.cpp (the win
// test and scoring), ZOV_Mj_messages.cpp (message 184's sub-codes 51-65)
// and ZOV_Mj_screen.cpp (the drawing).
#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/ZOVTime.h"

class Twb_Mem8bit;

// A seat as the player sees it.
struct MjPlayers {
  int32_t FId = 0;
  std::string FName;
  int32_t FScore = 0;      // before this hand
  uint8_t FAvatar = 0;     // 1-9
  uint32_t FAnimTime = 0;  // tick time of the avatar's last frame change
  uint8_t FAnimFrame = 0;  // 0 or 1
  int32_t FGain = 0;       // score change of the finished hand
};

// A pool slot: number 0 is an empty slot.
struct TMjPoolSlot {
  int32_t Number = 0, Suit = 0;
  int32_t Code() const { return Number + Suit * 10; }
};

using TMjTiles = std::vector<std::string>;

// A scored hand's set slot: kind 1 pair, 2 pong, 3 chow (its lowest tile),
// 4 kong made with a discard, 5 concealed kong.
struct TMjSet {
  uint8_t Kind = 0, Tile = 0;
};
using TMjSets = std::array<TMjSet, 5>;

class TZOV_Mj {
public:
  static constexpr int32_t PoolSlots = 70;
  static constexpr int32_t SortBufSize = 30;
  // Hand positions that can be marked or clicked (0-16).
  static constexpr int32_t MarkedPositions = 17;
  // Entries an exposed list keeps: eight flowers and four kongs need 20;
  // a message adding past this is dropped.
  static constexpr size_t MostExposed = 32;
  // Codes a result shows: three pages of 14.
  static constexpr size_t MostPatterns = 42;
  static constexpr uint8_t ShoutNone = 255, ShoutResult = 5;

  TZOV_Mj();
  ~TZOV_Mj();
  TZOV_Mj(const TZOV_Mj&) = delete;
  TZOV_Mj& operator=(const TZOV_Mj&) = delete;

  // --- state --------------------------------------------------------------------------
  uint8_t FState = 1;  // 1 start (dice), 0 play, 2 hand result
  uint8_t FTableNo = 0;
  uint8_t FOwnSeat = 0;
  int32_t FDealerId = 0;
  uint8_t FDealerSeat = 0, FTurnSeat = 0, FRoundWind = 0;
  uint8_t FTurnSeconds = 0, FSecondsLeft = 0, FWallLeft = 70;
  uint8_t FDrawnTile = 0;
  int32_t FOfferedTile = 0;
  uint8_t FOnDiscard = 0, FLastDiscarder = 0;
  int32_t FLatestDiscard = 0, FDrawCount = 0, FPongCount = 0;
  // Claims: [1] win, [2] concealed kong, [3] pong, [4] chow, [8] kong with
  // the discard or adding to an exposed pong.
  std::array<uint8_t, 9> FClaims{}, FPressed{};
  uint8_t FAddKongReady = 0, FAddKongTile = 0, FWinReady = 0, FWinTai = 0;
  std::array<uint8_t, 8> FMeldKinds{}, FMeldTiles{};
  uint8_t FMeldCount = 0;
  std::array<TMjPoolSlot, PoolSlots> FPool{};
  // By view seat, 1-4 (entry 0 unused).
  // Hands stop at SortBufSize, exposed lists at MostExposed, concealed kongs
  // at 4.
  std::array<TMjTiles, 5> FHands, FExposed, FConcealedKongs;
  std::array<MjPlayers, 5> FSeats;
  std::array<int32_t, 4> FSeatScores{}, FSeatGains{};  // by server seat - 1
  std::array<int32_t, SortBufSize> FSortBuf{};         // 0 = free
  TMjTiles FPatterns;  // at most MostPatterns
  TMjTiles FChowPick;  // at most 2
  std::array<uint8_t, MarkedPositions> FChowMarks{};
  std::array<uint8_t, 4> FDice{};  // 1-3
  uint8_t FDiceRolling = 1, FDiceRequested = 0;
  int32_t FCountdown = 0;
  uint8_t FContinueSent = 0;
  std::unique_ptr<ZOVTime> FStartTimer, FTurnTimer;
  int32_t FMouseX = 0, FMouseY = 0;
  uint8_t FResultPage = 0, FScrollUp = 0, FScrollDown = 0;
  uint8_t FShout = ShoutNone;
  int32_t FShoutX = 0, FShoutY = 0;
  uint8_t FArrowFrame = 0;

  // --- pictures (ZOV_Mj_screen.cpp) ---------------------------------------------------------
  std::unique_ptr<Twb_Mem8bit> FTablePic, FArrowPic, FTurnArrowOn, FTurnArrowOff, FDealerMarks[2];
  std::unique_ptr<Twb_Mem8bit> FButtons[7], FTileStrips[5][5], FShouts[5], FAvatars[10], FBacks[10];
  std::unique_ptr<Twb_Mem8bit> FNextHandPic, FHoverFrame, FResultForm, FDiceFrame, FDiceButton, FDiceFaces;

  // --- table (ZOV_Mj.cpp) ----------------------------------------------------------------------
  void ResetTable();
  void ResetHand();
  void MapSeats();
  uint8_t ToViewSeat(int32_t ServerSeat) const;
  static uint8_t FigureToAvatar(uint8_t Figure);
  void CheckClaims(uint8_t Mode);
  void HandToSortBuffer();
  // Puts a tile into the first free entry of the sort buffer; a full
  // buffer drops it.
  void PutInSortBuffer(int32_t Tile);
  void SortBufferToHand() { SortBufferToSeatHand(1); }
  void SortBufferToSeatHand(int32_t View);
  void ClearTurnClaims();
  void ClearAllClaims();
  void ClearChow();
  int32_t FindKongs(std::array<std::pair<int32_t, int32_t>, 4>& Ranges) const;
  bool IsValidChow(int32_t FreeSlot) const;
  int32_t FirstEmptySlot() const;
  int32_t LatestDiscard() const;
  void SendContinue();
  void Send(uint8_t Action, const std::string& Payload = std::string()) const;
  bool OwnTurn() const;
  bool Seated() const;
  bool OwnIsHost() const;
  // The tile in the hand at a position, 0 outside it.
  int32_t HandTile(int32_t View, int32_t Position) const;
  // Removes one tile of that code from the player's hand; false when none.
  bool RemoveFromHand(int32_t Tile);
  // Appends to an exposed list within its bound.
  void Expose(int32_t View, std::initializer_list<int32_t> Tiles);
  void AddMeld(uint8_t Kind, uint8_t Tile);
  // x offset of the player's hand: 0 without concealed kongs, else 63 per
  // kong + 10.
  int32_t HandShift() const;

  // --- the scene's calls ----------------------------------------------------------------------
  void MouseMove(uint8_t Shift, int32_t X, int32_t Y);
  void MouseDown(int32_t Button, uint8_t Shift, int32_t X, int32_t Y);
  void MouseUp(int32_t Button, uint8_t Shift, int32_t X, int32_t Y);
  void Paint();

  // --- win test (ZOV_Mj_win.cpp) ---------------------------------------------------------------
  void CheckWin();
  bool ScoreHand(const std::vector<uint8_t>& Hand, int32_t Len, const uint8_t* Kinds, const uint8_t* Tiles,
                 int32_t& Tai, uint8_t Flags);
  void AddPattern(int32_t Code, int32_t& Tai);
  // The tile the win test appended to the hand: the drawn tile, else the
  // offered discard while the test is about one, else 0.
  int32_t WinTile() const;

  // --- messages (ZOV_Mj_messages.cpp) --------------------------------------------------------
  void OnDeal(const std::string& Body);
  void OnReplacement(const std::string& Body);
  void OnHandResult(const std::string& Body);
  void OnKong(uint8_t Seat, uint8_t Tile, uint8_t Replacement);
  void OnConcealedKong(uint8_t Seat, uint8_t Tile, uint8_t Replacement);
  void OnPong(uint8_t Seat, uint8_t Tile);
  void OnDraw(uint8_t Seat, uint8_t Tile);
  void OnDiscard(uint8_t Seat, uint8_t Tile);
  void OnChow(uint8_t Seat, uint8_t Claimed, uint8_t B, uint8_t C);
  void OnAddedKong(uint8_t Seat, uint8_t Tile, uint8_t Replacement);
  void RemoveClaimedDiscard(int32_t Tile);
  void AddDiscard(int32_t Tile);
  void SetShoutPosition(int32_t View);

private:
  void StartFrame();
  void PlayFrame();
  // The chow button's pick; true when a chow went out.
  bool PressChow(int32_t H);
  int32_t HandPositionAt(int32_t X, int32_t Y) const;
  void PaintTile(int32_t View, int32_t Code, int32_t X, int32_t Y);
  void PaintStart();
  void PaintPlay();
  void PaintPool();
  void PaintResult();
  void PaintRevealedHands();
  void PaintSeats(bool Revealed);
  void PaintPlayers(int32_t Mode);
  void PaintButtons();
  void LoadPictures();
};

// "%.2d" of a tile code.
std::string MjTile(int32_t Code);
// The code of a two-digit tile string; 0 for anything else.
int32_t MjCode(const std::string& Tile);
// The display string of a pattern code 0-38 (GB); empty outside.
std::string MjPatternText(int32_t Code);
// The tai of a pattern code; 0 for the drawn hand and outside 0-38.
int32_t MjPatternTai(int32_t Code);
// Splits a sorted array of Len tiles into sets from slot Slot on: triplets
// first, then runs, then the pair; the first success is kept.
bool SplitHand(const uint8_t* Sorted, int32_t Len, int32_t Slot, TMjSets& Sets);

// Sub-codes 51-65 of message 184 (Body after the sub-code); all dropped
// without a table.
void HandleMahjongMessage(uint8_t SubCode, const std::string& Body);
