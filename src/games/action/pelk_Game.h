#pragma once
// The two-player Chinese chess of the board-game hall (mini-game kind 37):
// the board and the move rules the client holds the player's own moves to
// (pelk_Game_chess_rules.cpp), and the table play around it: the player's
// drag of a piece, the two clocks, the draw offer, conceding, the prompt
// for another game, the result notices, the server's messages and leaving
// the table (pelk_Game.cpp). The server decides how every game ends; the
// client only refuses illegal own moves and announces check.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "games/game_calls.h"
#include "platform/rect.h"

class Twb_Mem8bit;
class Twb_PlainPic;

// A cell of the board in the own view: 1-90, row by row from the top.
struct TChessCell {
  uint8_t Number = 0;
  int32_t X = 0, Y = 0;  // where a piece standing on it is drawn
  TRect Hit{};           // where a dragged piece is dropped onto it
  uint8_t Side = 0;      // 0 empty, else the side of the piece on it
  uint8_t General = 0;   // 1 on a general's cell
};

struct TChessPiece {
  uint8_t Number = 0;
  uint8_t Captured = 0, Picked = 0, Marked = 0;
  uint8_t Cell = 0;  // in the own view, 0 once captured
  int32_t X = 0, Y = 0;
  TRect Rect{};  // where a press picks it up; empty once captured
};

class Tpelk_ChessMan {
public:
  static constexpr int32_t Cells = 90, Pieces = 32;
  static constexpr uint32_t LeaveAfterMs = 5000, RefuseShownMs = 5000, HintRestMs = 400, BlinkMs = 500;
  // The eight result texts: the own ones of reasons 1-4, then the opponent's.
  static const char* const ResultTexts[8];

  // The own side and turn from the table's first seat, the table's number
  // and minutes, the board in the start layout, the pictures.
  Tpelk_ChessMan();
  ~Tpelk_ChessMan();
  Tpelk_ChessMan(const Tpelk_ChessMan&) = delete;
  Tpelk_ChessMan& operator=(const Tpelk_ChessMan&) = delete;

  void Paint();
  void MouseDown(int32_t Button, uint8_t Shift, int32_t X, int32_t Y);
  void MouseUp(int32_t Button, uint8_t Shift, int32_t X, int32_t Y);
  void MouseMove(uint8_t Shift, int32_t X, int32_t Y);

  // The server's messages; cells in the first side's view. Out-of-range
  // numbers are refused before they reach the board (false).
  bool ApplyOpponentMove(uint8_t Piece, uint8_t From, uint8_t To, uint8_t Captured);
  void ShowLostNotice() { FLostNotice = 1; }
  void ShowDrawOffer() { FDrawPanel = 1; }
  void ShowDrawAnswer(uint8_t Answer);
  void SetGameOver(int32_t Subject, uint8_t Reason);
  void SyncClocks(uint16_t Side1Used, uint8_t Side1Moves, uint16_t Side2Used, uint8_t Side2Moves);
  void StartGame(int32_t FirstMover, int32_t SeatOneChips, int32_t SeatTwoChips);
  void ShowContinuePrompt() { FContinuePanel = 1; }
  void ShowCheck() { FCheckNotice = 1; }
  // A player left the table or lacked chips: noted with or without a game;
  // with one the table is left.
  static void PlayerLeft(int32_t Subject, uint8_t Reason);

  // The move rules, cells in the own view: a legal move is applied (board
  // and capture) and answers true; with Test nothing changes.
  bool TryGeneralMove(uint8_t From, uint8_t To);
  bool TryAdvisorMove(uint8_t From, uint8_t To);
  bool TryElephantMove(uint8_t From, uint8_t To);
  bool TryChariotMove(uint8_t From, uint8_t To, bool Test);
  bool TryHorseMove(uint8_t From, uint8_t To, bool Test);
  bool TryCannonMove(uint8_t From, uint8_t To, bool Test);
  bool TrySoldierMove(uint8_t From, uint8_t To, bool Test);
  // The rule of a piece by its number.
  bool TryPieceMove(uint8_t Piece, uint8_t From, uint8_t To);
  bool GeneralsFace() const;
  uint8_t FindSide1GeneralCell() const;
  uint8_t FindSide2GeneralCell() const;
  static uint8_t MirrorCell(uint8_t Cell) { return uint8_t(91 - Cell); }
  // The check test after an own drop: the first own chariot, horse, cannon
  // or soldier that could take the enemy general gives its cell and the
  // general's; false when none can or the general is gone.
  bool FindCheck(uint8_t& From, uint8_t& Target);
  // The start layout for the own side.
  void SetUpBoard();

  // Clock texts: minutes "分" seconds "秒" of what remains.
  std::string RunningClockText(uint32_t Start);
  std::string RemainingClockText(uint32_t UsedMs) const;
  void SendTimeOut();
  void LoadStatusPictures();
  void DrawNameHint(const TRect& Area, const std::string& Name);
  void DrawChipsHint(const TRect& Area, int32_t Chips);

  uint8_t FOwnSide = 1;
  uint8_t FOwnTurn = 0;
  uint8_t FLastCaptured = 0;
  std::array<TChessCell, Cells + 1> FCells{};     // 1..90
  std::array<TChessPiece, Pieces + 1> FPieces{};  // 1..32
  uint8_t FTableNumber = 0, FMinutes = 0;
  std::string FOwnName, FOpponentName;
  int32_t FOwnChips = 0, FOpponentChips = 0;
  uint32_t FOwnClockStart = 0, FOpponentClockStart = 0;
  uint8_t FOwnMoves = 0, FOpponentMoves = 0;
  std::string FFrozenClockText;
  uint8_t FTimeUp = 0;
  uint8_t FSelected = 0;
  uint8_t FLastOpponentPiece = 1;
  uint8_t FDrawPanel = 0, FContinuePanel = 0;
  uint8_t FCheckNotice = 0, FLostNotice = 0;
  uint8_t FAcceptNotice = 0, FRefuseNotice = 0;
  uint32_t FNoticeTime = 0;
  uint8_t FGameOver = 0;
  uint32_t FGameOverTime = 0;
  int32_t FResultSubject = 0;
  uint8_t FResultReason = 0;
  std::array<uint8_t, 8> FResultNotices{};
  uint8_t FDrawPressed = 0, FDrawHovered = 0, FConcedePressed = 0, FConcedeHovered = 0;
  // Own avatar, opponent avatar, own chips strip, opponent chips strip.
  std::array<uint8_t, 4> FHintHovered{};

private:
  void ResetPlay();
  void ReadNames();
  void TakePiece(uint8_t Cell, bool Own);
  bool FinishMove(uint8_t From, uint8_t To, bool GeneralMove);
  bool OwnPiece(uint8_t Piece) const;

  std::unique_ptr<Twb_Mem8bit> FBackground, FMark, FSimplifiedSign, FDrawButton, FConcedeButton;
  std::array<std::unique_ptr<Twb_Mem8bit>, 15> FPiecePictures;  // by picture number 1-14
  std::unique_ptr<Twb_Mem8bit> FStatus, FOwnAvatar, FOpponentAvatar;
  // The turn notice blinks: shown for 500 ms, then off for a frame.
  uint32_t FBlinkStart = 0;
  uint8_t FBlinkRunning = 0;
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
class Tpelk_FindDirtDollGame : public TPressGame {};
class Tpelk_InterForce : public TPressGame {};
class Tpelk_KillAssassin : public TPressGame {};
class Tpelk_PassRiver : public TPressGame {};
extern std::unique_ptr<Tpelk_FindDirtDollGame> FindDirtDollGame;
extern std::unique_ptr<Tpelk_InterForce> InterForce;
extern std::unique_ptr<Tpelk_KillAssassin> KillAssassin;
extern std::unique_ptr<Tpelk_PassRiver> PassRiver;

// The odd-or-even dice (kind 21): the player picks odd or even and throws;
// two dice after a short animation, the result for 3 s, then the table is
// left. MiniGameResult: 1 won, 0 lost.
class Tpelk_OddEvenGame {
public:
  static constexpr uint32_t StepMs = 200, ResultShownMs = 3000;
  static constexpr int32_t LastFrame = 12, ResultStep = 13;

  Tpelk_OddEvenGame();
  ~Tpelk_OddEvenGame();
  Tpelk_OddEvenGame(const Tpelk_OddEvenGame&) = delete;
  Tpelk_OddEvenGame& operator=(const Tpelk_OddEvenGame&) = delete;

  void Paint();
  void MouseDown(int32_t Button, uint8_t Shift, int32_t X, int32_t Y);
  bool SumIsEven() const { return (FDie1 + FDie2) % 2 == 0; }

  uint8_t FChoice = 0, FChosen = 0;  // 0 odd, 1 even
  uint8_t FOddPressed = 0, FEvenPressed = 0;
  uint8_t FThrowRequested = 0, FThrowPressed = 0;
  uint8_t FLeavePressed = 0, FLeaving = 0;
  uint8_t FAnimating = 0;
  int32_t FFrame = 0;
  int32_t FSteps = 0;
  int32_t FDie1 = 0, FDie2 = 0;  // 0-5: faces 1-6
  uint8_t FResultShown = 0;
  uint32_t FResultTime = 0;
  // The animation's 200-ms steps on the tick clock.
  uint32_t FStepTime = 0;
  uint8_t FStepping = 0;

private:
  std::unique_ptr<Twb_PlainPic> FBackground;
  std::array<std::unique_ptr<Twb_Mem8bit>, 2> FThrowPictures, FLeavePictures;
  std::array<std::unique_ptr<Twb_Mem8bit>, 13> FFrames;  // 1-12
  std::array<std::unique_ptr<Twb_Mem8bit>, 7> FFaces;    // 1-6
  std::array<int32_t, 4> FChoicePictures{};               // odd, odd selected, even, even selected
};
extern std::unique_ptr<Tpelk_OddEvenGame> OddEvenGame;
