#pragma once
// The game-area games: the drinking duel (kinds 1 and 62, DorvGame_drink.cpp),
// the number board and the frame strips several games draw
// (DorvGame_number.cpp); the acupoint trials, dodging, light-foot jumping,
// grab the birds, jigsaw, poison, eagle, healer and paper-cutting games at
// their least: they note the operations the scene calls, keep the fields it
// writes and give up at their first step or paint (TStandInGame), so that
// the scene ends them as lost games.
#include <cstdint>
#include <memory>
#include <vector>

#include "games/game_calls.h"
#include "platform/rect.h"

class Surface;
class Twb_Mem8bit;
class Twb_PlainPic;

// --- Drinking duel (kinds 1 and 62) -------------------------------------------------

// The player pours wine into his cup by holding the left button and drinks
// it by releasing; the opponent pours and drinks by himself. A drink raises
// the drinker's gauge by a quarter of the cup; the first full gauge wins.
class TMirt_DrinkWine {
public:
  // Both values are the frame's and unused.
  TMirt_DrinkWine(int32_t A, int32_t B);
  ~TMirt_DrinkWine();
  void Step();
  void Paint();

  std::unique_ptr<Twb_PlainPic> Background;
  std::vector<uint8_t> DecodeBuffer;
  uint32_t PhaseStart = 0;
  uint32_t OpponentPourTime = 0, OpponentDrinkTime = 0, PlayerPourTime = 0, PlayerDrinkTime = 0, SpillTime = 0;
  bool OpponentDrinking = false, PlayerDrinking = false;
  bool OpponentPourSound = false, PlayerPourSound = false;
  uint8_t Phase = 0;  // 0 invitation, 1 duel, 2 finished
  // The cups as rectangles of their sheets; the top is the wine level
  // (top = bottom: empty).
  TRect OpponentCup{111, 290, 144, 290};
  TRect PlayerCup{944, 53, 1005, 53};
  uint16_t OpponentThreshold = 0;  // he drinks once his cup top is above it
  uint16_t PlayerBrim = 0;         // a player cup top above it overflows
  int16_t OpponentGaugeFull = 7, PlayerGaugeFull = 7;
  uint16_t OpponentFrame = 0, PlayerFrame = 0, SpillFrame = 0;
  int8_t OpponentStep = 0, PlayerStep = 0;
  int8_t OpponentPours = 0, PlayerPours = 0;
  // The gauges in "WineQty": the top falls from 228 (empty) to 7 (full).
  TRect OpponentGauge{42, 228, 69, 228};
  TRect PlayerGauge{42, 228, 69, 228};
  std::unique_ptr<Twb_Mem8bit> Drink01, Drink02, WineQty;
  // Written by the frame: a left press sets Pressed and clears Released, a
  // left release the other way round.
  bool Released = false, Pressed = false;

private:
  void PaintDrinkers();
  void PaintAtRest();
  bool OpponentFull() const { return OpponentGauge.Top <= OpponentGaugeFull; }
  bool PlayerFull() const { return PlayerGauge.Top <= PlayerGaugeFull; }
  // Set once the duel has asked the scene for its end: nothing more is sent.
  bool FEndAsked = false;
};

// --- Number board and frame strips ---------------------------------------------------

// The count-down and score board: a board picture with one large digit or two
// narrow ones. The game that shows it makes it, places it and frees it.
class TDorv_Number {
public:
  TDorv_Number();
  ~TDorv_Number();
  // Draws Value (a negative one as 0; 100 and more by its first two digits).
  void Draw(int32_t Value);
  int32_t Left = 90;
  int32_t Top = 60;

private:
  std::unique_ptr<Twb_Mem8bit> FNarrow, FLarge, FBoard;
};
// The one board of the running game, if it shows one.
extern std::unique_ptr<TDorv_Number> NumberBoard;

// The strips drawn round the game area as the last step of a game's paint.
class TDorv_FrameStrips {
public:
  TDorv_FrameStrips();
  ~TDorv_FrameStrips();
  void Draw();

private:
  std::unique_ptr<Twb_Mem8bit> FUpDown, FLeftRight;
};

// --- The games still at their least ---------------------------------------------------

class THitLight : public TStandInGame {
public:
  THitLight(int32_t A, int32_t B) : FA(A), FB(B) {}
  void Step() { Played("Step"); }
  void Paint() { Played("Paint"); }
  int32_t FA, FB;
  int32_t FAimX = 0, FAimY = 0;
};
class TPlayer : public TStandInGame {
public:
  void Step(int32_t X, int32_t Y) { Played("Step", {X, Y}); }
  void Paint() { Played("Paint"); }
};
class TEnemyFight : public TStandInGame {
public:
  void Step() { Played("Step"); }
  void Paint() { Played("Paint"); }
};
class TFlyStone : public TStandInGame {
public:
  void Step() { Played("Step"); }
  void Paint() { Played("Paint"); }
};
// The jump game draws its gauge over the finished frame.
class TPlayerJump : public TStandInGame {
public:
  void PaintGauge(Surface& Target) { (void)Target; }
  void Step(int32_t X) { Played("Step", {X}); }
  void Paint() { Played("Paint"); }
  uint8_t FLeftPress = 0, FRightPress = 0;
};
class TBird : public TStandInGame {
public:
  explicit TBird(int32_t Flocks) : FFlocks(Flocks) {}
  void Step(int32_t X, int32_t Y) { Played("Step", {X, Y}); }
  void Paint() { Played("Paint"); }
  int32_t FFlocks;
  int32_t FPressX = 0, FPressY = 0, FReleaseX = 0, FReleaseY = 0;
};
// The jigsaw draws its grid over the finished frame.
class TDorv_Jigsaw : public TStandInGame {
public:
  explicit TDorv_Jigsaw(int32_t Variant = 0) : FVariant(Variant) {}
  void DrawGrid(Surface& Target) { (void)Target; }
  void Start() { Note("Start"); }
  void Step() { Played("Step"); }
  void Paint() { Played("Paint"); }
  void MouseDown(int32_t X, int32_t Y) { Note("MouseDown", {X, Y}); }
  void MouseUp(int32_t X, int32_t Y) { Note("MouseUp", {X, Y}); }
  int32_t FVariant;
};
class TPoison : public TStandInGame {
public:
  void Step(int32_t X, int32_t Y) { Played("Step", {X, Y}); }
  void Paint(int32_t X, int32_t Y) { Played("Paint", {X, Y}); }
  int32_t FPressX = 0, FPressY = 0, FReleaseX = 0, FReleaseY = 0;
  uint8_t FPressed = 0;
};
class TBigEagle : public TStandInGame {
public:
  void Step() { Played("Step"); }
  void Paint() { Played("Paint"); }
  // The press: a dive is asked for while the game runs, is not diving,
  // stands in a state other than 0 and 4 and is not blocked; an asked dive
  // starts at Now.
  void Press(uint32_t Now) {
    if (!FFinished && !FDive && FState != 0 && FState != 4 && !FBlocked) FDiveRequest = 1;
    if (FDiveRequest) {
      FDiveTime = Now;
      FDive = 1;
      FDiveRequest = 0;
    }
  }
  uint8_t FFinished = 0, FDive = 0, FState = 0, FBlocked = 0, FDiveRequest = 0;
  uint32_t FDiveTime = 0;
};
class TMirt_Hos : public TStandInGame {
public:
  void Step() { Played("Step"); }
  void Paint() { Played("Paint"); }
  void MouseDown(int32_t X, int32_t Y, int32_t B) { Note("MouseDown", {X, Y, B}); }
};
class TDorv_Paper : public TStandInGame {
public:
  explicit TDorv_Paper(int32_t Value) : FValue(Value) {}
  void Step() { Played("Step"); }
  void Paint() { Played("Paint"); }
  int32_t FValue;
  uint8_t FPressEnabled = 0, FPressed = 0;
  uint32_t FPressTime = 0;
};

// The game slots: each holds its game while it runs.
extern std::unique_ptr<TMirt_DrinkWine> DrinkWine;       // kinds 1, 62
extern std::unique_ptr<THitLight> HitLight;              // kinds 2, 18, 46
extern std::unique_ptr<TPlayer> FightPlayer;             // kind 3, with
extern std::unique_ptr<TEnemyFight> EnemyFight;
extern std::vector<int32_t> ThrownObjects;               // its 7 throwers
extern std::unique_ptr<TFlyStone> FlyStone;              // kind 4, with
extern std::unique_ptr<TPlayerJump> PlayerJump;          // the jumper
extern std::vector<int32_t> JumpObjects;                 // and its stones
extern std::unique_ptr<TBird> Bird;                      // kinds 5, 25, 64
extern std::vector<int32_t> BirdList;                    // one entry a bird
extern std::unique_ptr<TDorv_Jigsaw> Jigsaw;             // kinds 24, 33-35, 50
extern std::unique_ptr<TPoison> Poison;                  // kinds 7, 49
extern std::unique_ptr<TBigEagle> BigEagle;              // kind 8
extern std::unique_ptr<TMirt_Hos> Hospital;              // kind 16
extern std::unique_ptr<TDorv_Paper> Paper;               // kinds 6, 26, 51, 63
