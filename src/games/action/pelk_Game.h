#pragma once
// The two-player Chinese chess of the board-game hall (mini-game kind 37):
// the board, pieces, clocks, banners and end texts that the server's
// messages write, the new game, and leaving the table. The scene makes it
// when the hall starts a chess table and frees it at the game's end; the
// player's own moves, drawing and requests come with the chess table's own
// work, and until then the operations the scene calls are noted.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "games/game_calls.h"
#include "platform/rect.h"

struct TChessPoint {
  uint8_t Number = 0;
  int32_t X = 0, Y = 0;
  TRect Hit{};
  uint8_t Piece = 0;   // 0 empty
  uint8_t Second = 0;  // kept with the piece: the general's mark
};

struct TChessPiece {
  uint8_t Number = 0;
  uint8_t Captured = 0;
  uint8_t Second = 0;
  uint8_t Moved = 0;  // the mark of the last move
  uint8_t Point = 0;  // 1-90 in the own view, 0 once captured
  int32_t X = 0, Y = 0;
  TRect Hit{};
};

class Tpelk_ChessMan : public TGameCalls {
public:
  static constexpr int32_t Points = 90, Pieces = 32;
  static constexpr uint32_t LeaveAfterMs = 5000;

  // Own side and turn from the table's first seat, the minutes from the
  // table, the start layout.
  Tpelk_ChessMan();

  void Paint();
  void MouseDown(int32_t B, uint8_t S, int32_t X, int32_t Y) { Note("MouseDown", {B, S, X, Y}); }
  void MouseUp(int32_t B, uint8_t S, int32_t X, int32_t Y) { Note("MouseUp", {B, S, X, Y}); }
  void MouseMove(uint8_t S, int32_t X, int32_t Y) { Note("MouseMove", {S, X, Y}); }

  // The server's messages (payloads after the sub-code byte).
  void ApplyOpponentMove(const std::string& Payload);
  void ShowLostNotice() { FLostBanner = 1; }
  void ShowDrawOffer() { FDrawOffered = 1; }
  void ShowDrawAnswer(uint8_t Answer);
  void SetGameOver(int32_t Id, uint8_t Kind);
  void SyncClocks(const std::string& Payload);
  void StartGame(int32_t FirstMoverId, int32_t ValueA, int32_t ValueB);
  void ShowContinuePrompt() { FAskContinue = 1; }
  void ShowCheck() { FCheck = 1; }
  // A player left the table (the payload with its selector byte): noted
  // with or without a game; with one the table is left.
  static void PlayerLeft(const std::string& Payload);

  void NewGame(int32_t FirstMoverId, int32_t Chips1, int32_t Chips2);
  // max(0, limit - used) as minutes "分" seconds "秒".
  std::string RemainingClockText(uint32_t UsedMs) const;
  static uint8_t MirrorCell(uint8_t Cell) { return uint8_t(91 - Cell); }

  uint8_t FIsRed = 0;
  uint8_t FMyTurn = 0;
  std::array<TChessPoint, Points + 1> FBoard{};   // 1..90
  std::array<TChessPiece, Pieces + 1> FPieces{};  // 1..32
  uint8_t FLastMoved = 1;
  uint32_t FOwnClockStart = 0, FOpponentClockStart = 0;
  uint8_t FOwnMoves = 0, FOpponentMoves = 0;
  uint8_t FTimeLimit = 0;
  std::string FFrozenClockText;
  uint8_t FLostBanner = 0;
  uint8_t FDrawAccepted = 0, FDrawRefused = 0;
  uint32_t FDrawAnswerTime = 0;
  uint8_t FDrawOffered = 0;
  uint8_t FAskContinue = 0;
  uint8_t FCheck = 0;
  uint8_t FGameOver = 0;
  uint32_t FGameOverTime = 0;
  int32_t FLoserId = 0;
  uint8_t FEndKind = 0;
  std::array<uint8_t, 8> FEndTexts{};
  int32_t FChips1 = 0, FChips2 = 0;
  uint8_t FTableNumber = 0;
  std::string FOwnName, FOpponentName;

private:
  void PlaceStartLayout();
};
extern std::unique_ptr<Tpelk_ChessMan> ChessMan;

// Leaving a board-game table: the table's leave requests (the table number
// with 3, then the hall's 05 00), then the scene ends the game and frees it.
// Chess and the small games started from a table all leave this way.
void LeaveGameTable();

// The small table games of the scene at their least (kinds 21, 23, 29, 30
// and 61, 31): each draws and takes presses (Button, Shift, X, Y), notes the
// calls and gives up at its first paint (TStandInGame), so that the scene
// ends it as a lost game.
class TPressGame : public TStandInGame {
public:
  void Paint() { Played("Paint"); }
  void MouseDown(int32_t B, uint8_t S, int32_t X, int32_t Y) { Note("MouseDown", {B, S, X, Y}); }
};
class Tpelk_OddEvenGame : public TPressGame {};
class Tpelk_FindDirtDollGame : public TPressGame {};
class Tpelk_InterForce : public TPressGame {};
class Tpelk_KillAssassin : public TPressGame {};
class Tpelk_PassRiver : public TPressGame {};
extern std::unique_ptr<Tpelk_OddEvenGame> OddEvenGame;
extern std::unique_ptr<Tpelk_FindDirtDollGame> FindDirtDollGame;
extern std::unique_ptr<Tpelk_InterForce> InterForce;
extern std::unique_ptr<Tpelk_KillAssassin> KillAssassin;
extern std::unique_ptr<Tpelk_PassRiver> PassRiver;

// The end text an end-text flag selects (index 0-7).
const char* ChessEndText(size_t Index);
