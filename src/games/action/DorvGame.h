#pragma once
// The game-area games: the drinking duel (kinds 1 and 62, DorvGame_drink.cpp),
// the number board and the frame strips several games draw
// (DorvGame_number.cpp); the acupoint trials, dodging, light-foot jumping and
// grab the birds (their own files); the jigsaw, poison, eagle, healer and
// paper-cutting games at their least: they note the operations the scene calls, keep the fields it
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

// --- Acupoint trials, dodging, light-foot jumping, grab the birds -------------------
// (DorvGame_acupoints.cpp, DorvGame_dodge.cpp, DorvGame_jump.cpp, DorvGame_birds.cpp)

// Acupoint trials (kinds 2, 18, 46): a sequence of acupoints lights up one by
// one and is clicked back in order; each stage won adds two points up to the
// final one.
class THitLight {
public:
  // Mode 1: stages of 3 to 7 points; otherwise Points 0: stages of 3 to 11,
  // any other Points: one stage of that many.
  THitLight(int32_t Points, uint8_t Mode);
  ~THitLight();
  void Step();
  void Paint();
  // Judges the click point against the expected point and the others.
  void CheckClick();
  // The cell of sequence number N (from 1) in "Hit02"; Marked picks the
  // lower row.
  static TRect NumberRect(int32_t N, bool Marked);

  struct TAcupoint {
    int32_t X = 0, Y = 0;  // game-area top-left of the 22 x 22 light
    uint32_t Time = 0;
    uint16_t Frame = 0;
  };
  static constexpr int32_t PointCount = 20;

  std::unique_ptr<Twb_PlainPic> Background;
  std::vector<uint8_t> DecodeBuffer;
  uint32_t ShowTime = 0, StageTime = 0, MarkTime = 0, EndTime = 0;
  std::unique_ptr<Twb_Mem8bit> Lights, Numbers;
  uint16_t StagePoints = 3, NextIndex = 0, DonePoints = 0, MarkFrame = 0, FailX = 0, FailY = 0;
  std::vector<uint8_t> Sequence, Clicked;  // at most PointCount each
  TAcupoint Points[PointCount];
  bool Input = false, StageClosed = false, Failed = false, Finished = false;
  uint8_t SingleStage = 0, FinalPoints = 0;
  uint16_t Revealed = 0;
  // The last left press in game-area coordinates; (0, 0) is none.
  int32_t ClickX = 0, ClickY = 0;

private:
  void DrawSequence();
  bool HitsPoint(int32_t Point) const;
  void DrawLight(int32_t Point, int32_t Row, uint16_t Frame);
};

// Dodging (kind 3): seven throwers walk about and throw missiles down and to
// the right; the hero follows the mouse and must not be hit for 60 seconds.
struct TThrower {
  int32_t TargetX = 0, TargetY = 0;
  int32_t DirX = 0, DirY = 0;
  int32_t X = 0, Y = 0;  // game-area top-left of its 108 x 108 sprite
  int32_t StartX = 0, StartY = 0;
  uint8_t ThrowFrame = 0;
  uint32_t WalkStart = 0, ShotStart = 0, ThrowTime = 0;
  uint16_t ThrowCount = 0;
  bool Throwing = false;
  int32_t ShotX = 0, ShotY = 0;  // its missile's top-left
  int32_t LaunchX = 0, LaunchY = 0;
  bool ShotWaiting = false;
};

// The seven missiles, one for each thrower.
class TArrow {
public:
  TArrow();
  ~TArrow();
  void Step();
  void Paint();
  bool Started = false;
  uint32_t CreateTime = 0;
  uint16_t Speed = 40;
  std::unique_ptr<Twb_Mem8bit> Sprites;

private:
  static void Launch(TThrower& T);
};

// The throwers, the counter and the courtyard.
class TEnemyFight {
public:
  TEnemyFight();
  ~TEnemyFight();
  void Step();
  void Paint();
  uint32_t WalkTime = 0, CountTime = 0;
  int32_t Counter = 62;
  uint16_t Speed = 20;
  int32_t WalkFrame = 1;
  // Thrower numbers in drawing order after a hit (made on the first paint
  // after it; empty before).
  std::vector<int32_t> DrawOrder;
  std::unique_ptr<TArrow> Shots;
  std::unique_ptr<Twb_PlainPic> Background;
  std::vector<uint8_t> DecodeBuffer;
  std::unique_ptr<Twb_Mem8bit> Sprites;

private:
  void DrawThrower(const TThrower& T, const TRect& Source);
};

// The hero of the dodging game.
class TPlayer {
public:
  TPlayer();
  ~TPlayer();
  // The mouse point in game-area coordinates.
  void Step(int32_t X, int32_t Y);
  void Paint();
  int32_t X = 0, Y = 0, PrevX = 0, PrevY = 0;
  int32_t HalfW = 54, HalfH = 72;
  int32_t DX = 0, DY = 0;
  int32_t Speed = 50;
  uint32_t PaintTime = 0, WalkTime = 0, FallTime = 0, EndTime = 0;
  uint16_t WalkFrame = 1, FallFrame = 0;
  bool Hit = false, Pending = true;
  std::unique_ptr<Twb_Mem8bit> Sprites;
};

// Light-foot jumping (kind 4): logs and rocks rise and drift on a river; the
// hero stands on them, walks towards the mouse and jumps.
struct TStone {
  int32_t X = 0, Y = 0, OriginX = 0, OriginY = 0;  // game-area top-left
  int32_t MinX = 0, MaxX = 0, TargetX = 0;
  int32_t Type = 1;  // 1-4
  uint16_t Frame = 0;
  uint32_t MoveStart = 0, RiseStart = 0, FrameTime = 0;
};

class TFlyStone {
public:
  TFlyStone();
  ~TFlyStone();
  void Step();
  void Paint();
  static constexpr int32_t StoneCount = 6;
  std::unique_ptr<Twb_PlainPic> Background;
  std::vector<uint8_t> DecodeBuffer;
  uint32_t SpawnTime = 0, CountTime = 0, SinkTime = 0;
  int32_t Counter = 60;
  const char* TypeTable = "121131411311311141141211141121";
  int32_t ActiveStones = 1;
  uint16_t RiseSpeed = 7, SideSpeed = 20;
  int32_t StoneWidth = 168, StoneHeight = 34;
  bool Sinking = false;
  std::unique_ptr<Twb_Mem8bit> Trunk, Rock1, Rock2, Rock3;

  // Sets StoneWidth and StoneHeight from Type and answers its landing offset.
  int32_t MeasureStone(int32_t Type);

private:
  void PlaceStone(TStone& S, int32_t TargetDraw, int32_t TypeDraw);
  void DrawStone(TStone& S);
};

class TPlayerJump {
public:
  TPlayerJump();
  ~TPlayerJump();
  // The mouse x in game-area coordinates.
  void Step(int32_t X);
  void Paint();
  // The health bar, drawn on the display surface over the finished frame.
  void PaintGauge(Surface& Target);
  int32_t X = 0, Y = 0, OriginX = 0, OriginY = 0;
  int32_t DX = 0;
  int32_t HalfW = 42;
  std::unique_ptr<Twb_Mem8bit> Pictures;
  uint32_t HurtTime = 0;
  int32_t Health = 37;
  uint16_t FallSpeed = 7, WalkSpeed = 45;
  uint32_t MoveStart = 0, FrameTime = 0, EndTime = 0;
  uint16_t WalkFrame = 1, IdleFrame = 1;
  bool Airborne = false, Dead = false, Pending = true;
  bool FacingLeft = false, FacingRight = false;
  // Written by the frame on a left and a right press.
  bool JumpLeft = false, JumpRight = false;

private:
  void ResetOrigin();
  bool FEndAsked = false;
};

// Grab the birds (kinds 5, 25, 64): birds fly across the area; each is
// grabbed with the left button and dropped into the lit basket.
struct TBirdEntry {
  int32_t X = 0, Y = 0;  // game-area top-left of the 60 x 58 sprite
  int32_t OriginX = 0, OriginY = 0, TargetX = 0, TargetY = 0, DirX = 0, DirY = 0;
  bool Caught = false, Held = false;
  uint8_t Direction = 3;  // 1 right, 2 left, 3 straight
  uint32_t FlyStart = 0;
};

class TBird {
public:
  // Level 1-5; the bird list has its length already.
  explicit TBird(int32_t Level);
  ~TBird();
  // The mouse point in game-area coordinates.
  void Step(int32_t MouseX, int32_t MouseY);
  void Paint();
  // The grab box of a bird in WingFrame, relative to its top-left.
  static TRect GrabBox(uint8_t WingFrame);
  // The drop box of basket 1-4 (game-area).
  static TRect DropBox(int32_t Basket);

  int32_t Speed = 8;
  std::unique_ptr<Twb_PlainPic> Background;
  std::vector<uint8_t> DecodeBuffer;
  uint32_t WingTime = 0, CountTime = 0, BlinkTime = 0, ResultTime = 0;
  uint8_t WingFrame = 1, Blink = 1;
  int32_t Counter = 63;
  int32_t Remaining = 0, Active = 0;
  uint16_t TargetBasket = 1, ChirpEvery = 7;
  std::unique_ptr<Twb_Mem8bit> Birds, Baskets;
  bool Grabbed = false, Pending = true;
  // Written by the frame in game-area coordinates; cleared after every step.
  int32_t PressX = 0, PressY = 0, ReleaseX = 0, ReleaseY = 0;

private:
  void PlaceBird(size_t Index, bool Reentry);
  void NewFlight(TBirdEntry& B);
  bool FEndAsked = false;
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
extern std::vector<TThrower> ThrownObjects;              // its 7 throwers
extern std::unique_ptr<TFlyStone> FlyStone;              // kind 4, with
extern std::unique_ptr<TPlayerJump> PlayerJump;          // the jumper
extern std::vector<TStone> JumpObjects;                  // and its 6 stones
extern std::unique_ptr<TBird> Bird;                      // kinds 5, 25, 64
extern std::vector<TBirdEntry> BirdList;                 // one entry a bird
extern std::unique_ptr<TDorv_Jigsaw> Jigsaw;             // kinds 24, 33-35, 50
extern std::unique_ptr<TPoison> Poison;                  // kinds 7, 49
extern std::unique_ptr<TBigEagle> BigEagle;              // kind 8
extern std::unique_ptr<TMirt_Hos> Hospital;              // kind 16
extern std::unique_ptr<TDorv_Paper> Paper;               // kinds 6, 26, 51, 63
