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
#include <vector>

#include "games/game_calls.h"
#include "platform/rect.h"

class Twb_Mem8bit;
class Twb_PlainPic;

// A cell of the board in the own view: 1-90, row by row from the top.
struct TChessCell {
  int32_t X = 0, Y = 0;  // where a piece standing on it is drawn
  TRect Hit{};           // where a dragged piece is dropped onto it
  uint8_t Side = 0;      // 0 empty, else the side of the piece on it
  uint8_t General = 0;   // 1 on a general's cell
};

struct TChessPiece {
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
  static constexpr const char* ResultTexts[8] = {
      "你不合法移动将被认定输了这盘棋", "你不愿意继续 即将离开游戏", "你已认输 被认定输了这盘棋",
      "你时间到未完成出手数 被认定输了这盘棋", "对方不合法移动将被认定输了这盘棋", "对方不愿意继续 即将离开游戏",
      "对方已认输 这盘棋你赢了喔!", "对方时间到未完成出手数 这盘棋你赢了喔!"};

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
  // What each clock showed when the game ended; shown until the next game.
  std::string FOwnStoppedClock, FOpponentStoppedClock;
  uint8_t FTimeUp = 0;
  uint8_t FSelected = 0;
  uint8_t FLastOpponentPiece = 1;
  uint8_t FDrawPanel = 0, FContinuePanel = 0;
  uint8_t FCheckNotice = 0, FLostNotice = 0;
  uint8_t FAcceptNotice = 0, FRefuseNotice = 0;
  uint32_t FNoticeTime = 0;
  uint8_t FGameOver = 0;
  uint32_t FGameOverTime = 0;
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


// ---------------------------------------------------------------------------
// The river crossing (kind 31), the assassins (kinds 30 and 61), the mud
// dolls (kind 23) and the inner force circles (kind 29): games of the scene
// that work in screen coordinates, take left presses and paint every frame;
// each ends itself, as a board-game table is left (LeaveGameTable).
// ---------------------------------------------------------------------------

class Twb_Mem8bit;
class Twb_PlainPic;

// An interval gate on the tick clock: Start arms it only while it is idle;
// HasElapsed (N) answers true once N ms have passed since that start and
// leaves it idle, so that the next Start arms it again (until then it still
// measures from the old start). A new gate measures from its making.
class TTickGate {
public:
  TTickGate();
  void Start();
  bool HasElapsed(uint32_t N);

private:
  uint32_t FStart;
  bool FIdle = true;
};

// What the four games draw with, into the back buffer (nothing without it):
// a picture or a part of it, and text of the small or the large font,
// outlined and transparent, 30 pixels a line.
void PelkDraw(const Twb_PlainPic* Picture, int32_t X, int32_t Y, bool Transparent);
void PelkDraw(const Twb_Mem8bit* Picture, int32_t X, int32_t Y);
void PelkDrawRect(const Twb_Mem8bit* Picture, const TRect& Part, int32_t X, int32_t Y);
void PelkText(int32_t X, int32_t Y, const std::string& Gb, int32_t WrapWidth, int32_t FontColour, bool Large);

struct TRiverRole {
  TRect Rect{};  // where a press hits the role
  uint8_t OnLeft = 1, OnRight = 0;
  uint8_t Aboard = 0;
  uint8_t FacingRight = 0;  // drawn with its right-bank picture
  int32_t X = 0, Y = 0;
  uint8_t Seat = 0;  // 1 or 2 while aboard
};

// Eight people and a raft of two seats that only the hero, the master and
// the mistress steer: all across within 120 s without leaving a bank in a
// forbidden grouping.
class Tpelk_PassRiver {
public:
  static constexpr int32_t Roles = 8;
  static constexpr uint32_t TimeLimitMs = 120000, FailShowMs = 3000, SuccessShowMs = 6000, TripStepMs = 30;
  static constexpr TRect GoButton{436, 435, 478, 477};

  Tpelk_PassRiver();
  ~Tpelk_PassRiver();
  Tpelk_PassRiver(const Tpelk_PassRiver&) = delete;
  Tpelk_PassRiver& operator=(const Tpelk_PassRiver&) = delete;

  void Paint();
  void MouseDown(int32_t X, int32_t Y);
  // A seat is taken and a steerer is aboard.
  bool CanSail() const;
  // The groupings that lose (reason 1 robber, 2 master, 3 mistress); a hit
  // decides the failure and sets the result to 0.
  bool CheckFailure();
  // Everyone on the right bank; the result becomes 1.
  bool CheckSuccess();

  std::array<TRiverRole, Roles + 1> FRoles{};  // 1..8
  int32_t FRaftX = 135;
  static constexpr int32_t FRaftY = 85;
  uint8_t FSeat1Taken = 0, FSeat2Taken = 0;
  uint8_t FSailing = 0;
  uint8_t FAtRight = 0;  // the raft's direction: 1 once sent to the right bank
  uint8_t FStarted = 0;
  uint32_t FStartTime = 0;
  uint8_t FNoSteerer = 0;
  uint8_t FFailureDecided = 0, FFailed = 0, FFailReason = 0;
  uint32_t FFailTime = 0;
  TTickGate FTripTimer, FSuccessTimer;

private:
  void PlaceRole(TRiverRole& Role, int32_t X, int32_t Y);
  void SeatRoles();
  void PaintFailure();

  std::unique_ptr<Twb_PlainPic> FRiver, FMist;
  std::array<std::unique_ptr<Twb_Mem8bit>, Roles + 1> FLeftPictures, FRightPictures;
  std::array<std::unique_ptr<Twb_Mem8bit>, 4> FHitPictures;  // 1..3
  std::unique_ptr<Twb_Mem8bit> FFight, FBoat, FGoButton;
  int32_t FCachedGoButton = -1;  // the simplified-character button
};

// Assassins of three kinds come at the running hero one after another: ten
// must fall within 60 s. Kinds 0 and 1 are cut down in the 500 ms before
// they strike; kind 2 throws a hidden weapon that only a jump avoids.
class Tpelk_KillAssassin {
public:
  static constexpr uint32_t ApproachMs = 300, KillWindowMs = 500, StrikeEndMs = 1500, NextAssassinMs = 1000,
                            TimeLimitMs = 60000, ResultShowMs = 3000, SwingMs = 500;
  static constexpr int32_t HeroX = 80, HeroY = 217, JumpTop = -2783, KillsToWin = 10;
  static constexpr TRect HeroRect{130, 217, 294, 482};

  Tpelk_KillAssassin();
  ~Tpelk_KillAssassin();
  Tpelk_KillAssassin(const Tpelk_KillAssassin&) = delete;
  Tpelk_KillAssassin& operator=(const Tpelk_KillAssassin&) = delete;

  void Paint();
  void MouseDown(int32_t X, int32_t Y);
  // Where a press cuts down an assassin of Kind (0-2) at its last frame.
  static TRect HitRect(int32_t Kind);

  uint8_t FStarted = 0;
  uint32_t FStartTime = 0;
  uint8_t FPressCount = 0;
  int32_t FKind = 0;
  int32_t FFrame = 0;  // 0 not yet shown, 1-5
  uint8_t FReached = 0;
  uint32_t FReachTime = 0;
  uint8_t FStruck = 0;
  uint8_t FDone = 0;
  uint8_t FDoneTimeSet = 0;
  uint32_t FDoneTime = 0;
  uint8_t FHit = 0;
  uint8_t FSwinging = 0;
  uint32_t FSwingTime = 0;
  uint8_t FJumping = 0, FFalling = 0;
  uint8_t FBleeding = 0;
  uint8_t FWeaponFlying = 0;
  int32_t FWeaponX = 292, FWeaponY = 255;
  uint16_t FKills = 0;
  uint8_t FOver = 0, FLost = 0;
  uint32_t FOverTime = 0;
  int32_t FRoadFrame = 0;
  int32_t FHeroY = HeroY;
  TTickGate FRoadTimer, FRunTimer, FApproachTimer, FHitTimer, FWeaponTimer, FJumpTimer, FBloodTimer;

private:
  void PaintAssassin();
  void PaintHero();
  void Finish();

  std::unique_ptr<Twb_PlainPic> FBackground;
  std::array<std::unique_ptr<Twb_PlainPic>, 3> FRoad;
  std::array<std::array<std::unique_ptr<Twb_Mem8bit>, 5>, 3> FAssassins;  // kind, frame 1-5
  std::array<std::unique_ptr<Twb_Mem8bit>, 5> FHero;                      // "Killer1"-"Killer5"
  std::unique_ptr<Twb_Mem8bit> FWeapon, FBlood;
};

struct TMudDoll {
  TRect Spot{};  // the only place a press finds it; empty once found
  uint8_t Found = 0;
  uint8_t Type = 0;  // 0-2
  int32_t X = 0, Y = 0;
};

// Six stages of 3 to 18 mud dolls hidden on a picture, each opened by a
// 10 s pause and limited in time; a stage whose time runs out loses.
class Tpelk_FindDirtDollGame {
public:
  static constexpr int32_t Stages = 6, MostDolls = 18, Backgrounds = 18;
  static constexpr uint32_t PauseMs = 10000, TimeUpShowMs = 5000, WinShowMs = 5000;
  static int32_t DollsOf(int32_t Stage) { return 3 * Stage; }
  // The stage's limit from its start, the pause included.
  static uint32_t LimitOf(int32_t Stage) { return Stage <= 3 ? 40000 : 10000 * uint32_t(Stage + 1); }

  Tpelk_FindDirtDollGame();
  ~Tpelk_FindDirtDollGame();
  Tpelk_FindDirtDollGame(const Tpelk_FindDirtDollGame&) = delete;
  Tpelk_FindDirtDollGame& operator=(const Tpelk_FindDirtDollGame&) = delete;

  void Paint();
  void MouseDown(int32_t X, int32_t Y);
  // After every press: a stage whose dolls are all found opens the next, or
  // wins after the last.
  void NextStage(int32_t Stage);
  // The highest stage begun (1-6).
  int32_t ActiveStage() const;

  std::array<int32_t, Stages> FStageBackgrounds{};  // 0-17 each
  std::array<uint8_t, Stages> FStageFlags{};
  std::array<TMudDoll, MostDolls> FDolls{};
  uint8_t FPause = 0, FPlaying = 0;
  uint32_t FStageStart = 0;
  uint8_t FFoundInStage = 0;
  uint8_t FWon = 0, FLeavingArmed = 0;
  uint32_t FWinTime = 0;

private:
  void BeginStage(int32_t Stage);
  void DrawStage(int32_t Dolls);

  std::unique_ptr<Twb_PlainPic> FBackground;
  std::vector<uint8_t> FDecodeBuffer;
  std::array<std::unique_ptr<Twb_Mem8bit>, 3> FDollPictures;
};

struct TForcePerson {
  int32_t X = 0, Y = 0;
  TRect Hit{};
  uint8_t Drain = 0;  // 0 a full circle; above 15 the person falls
};

// Six people whose circles of inner force empty at random; a click refills
// one step of a person's circle. Sixty seconds without an empty circle win.
class Tpelk_InterForce {
public:
  static constexpr int32_t People = 6;
  static constexpr uint32_t PlayMs = 60000, ShowMs = 6000, DrainStepMs = 60;
  // The drain level at which a person falls, and where it stays: beyond it
  // the byte would wrap to a small level after a long stall.
  static constexpr uint8_t Fallen = 16;

  Tpelk_InterForce();
  ~Tpelk_InterForce();
  Tpelk_InterForce(const Tpelk_InterForce&) = delete;
  Tpelk_InterForce& operator=(const Tpelk_InterForce&) = delete;

  void Paint();
  void MouseDown(int32_t X, int32_t Y);
  // The steps the circles lost since the last drain, on random people.
  void Drain();

  std::array<TForcePerson, People + 1> FPeople{};  // 1..6
  uint8_t FStarted = 0;
  uint32_t FStartTime = 0, FLastDrain = 0;
  uint8_t FWon = 0, FLost = 0;
  uint32_t FLoseTime = 0;
  int32_t FFallX = 15, FFallY = 10;
  TTickGate FSuccessTimer;

private:
  std::unique_ptr<Twb_PlainPic> FBackground;
  std::array<std::unique_ptr<Twb_Mem8bit>, People + 1> FStanding, FFallen;
  std::unique_ptr<Twb_Mem8bit> FLife, FPlayer, FRound;
};

extern std::unique_ptr<Tpelk_PassRiver> PassRiver;
extern std::unique_ptr<Tpelk_KillAssassin> KillAssassin;
extern std::unique_ptr<Tpelk_FindDirtDollGame> FindDirtDollGame;
extern std::unique_ptr<Tpelk_InterForce> InterForce;

// The odd-or-even dice (kind 21): the player picks odd or even and throws;
// two dice after a short animation, the result for 3 s, then the table is
// left. MiniGameWon: 1 won, 0 lost.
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
