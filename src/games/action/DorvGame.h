#pragma once
// The game-area games: the drinking duel (kinds 1 and 62, DorvGame_drink.cpp),
// the number board and the frame strips several games draw
// (DorvGame.cpp); the acupoint trials, dodging, light-foot jumping and
// grab the birds, the jigsaw, poison, eagle, healer and paper-cutting games,
// each in a file of its own.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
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
  static constexpr uint16_t PlayerBrim = 0;  // a player cup top above it overflows
  static constexpr int16_t OpponentGaugeFull = 7, PlayerGaugeFull = 7;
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

// --- Jigsaw, poison, eagle flight, healer and paper cutting ---------------------------
// (DorvGame_jigsaw.cpp, DorvGame_poison.cpp, DorvGame_eagle.cpp,
// DorvGame_healer.cpp, DorvGame_paper.cpp)

// One grid place of the jigsaw: a piece in the piece array, or what a board
// cell holds. Source is the piece's rectangle in the 320 x 480 picture.
struct TJigsawPiece {
  uint8_t Number = 0, Present = 0;
  TRect Source{};
};

// The jigsaw (kinds 24, 33-35 and 50): pieces dragged from the tray on the
// right into the board on the left, board pieces swapped by dragging; variant
// 0 plays three ever finer grids, the others one.
class TDorv_Jigsaw {
public:
  static constexpr int32_t MostPieces = 100;
  static constexpr int32_t BoardLeft = 34, TrayLeft = 354, GridTop = 4;
  explicit TDorv_Jigsaw(uint8_t Variant);
  ~TDorv_Jigsaw();
  // Sets the stage's grid and extends the tray order; run once after making
  // the game and again at each new stage.
  void SetupGrid();
  void Step();
  // The dragged piece follows the mouse point (screen coordinates).
  void Paint(int32_t MouseX, int32_t MouseY);
  void MouseDown(int32_t X, int32_t Y);
  void MouseUp(int32_t X, int32_t Y);
  // The grid lines over the frame on the display surface.
  void DrawGrid(Surface& Target) const;
  bool IsComplete() const;

  uint8_t FVariant = 0, FStage = 1;
  std::string FNames[4], FPreviewNames[4];  // by stage 1-3
  std::unique_ptr<Twb_PlainPic> FPicture;
  std::unique_ptr<Twb_Mem8bit> FPreview;
  std::vector<uint8_t> FDecodeBuffer;
  uint8_t FPieceCount = 0, FPieceWidth = 0, FPieceHeight = 0, FColumns = 0, FRows = 0;
  TJigsawPiece FPieces[MostPieces], FBoard[MostPieces];
  std::vector<uint8_t> FTrayOrder;  // tray position p shows piece FTrayOrder[p]
  uint8_t FPickedTray = 255, FPickedCell = 255;
  int16_t FSeconds = 0;
  bool FLost = false, FWon = false, FEndDue = false;
  uint32_t FLastCountdown = 0;

private:
  void LoadStagePictures();
  int32_t PlaceAt(int32_t X, int32_t Y, int32_t Left) const;
  void DrawPiece(const TRect& Source, int32_t X, int32_t Y) const;
  bool FEndAsked = false;
};

// One of the poison game's five creatures (positions in game-area
// coordinates, top-left).
struct TPoisonCreature {
  int32_t X = 0, Y = 0, DrawnY = 0;  // DrawnY: the toad's hop
  int32_t StartX = 0, StartY = 0;
  uint32_t MoveStart = 0;
  int32_t TargetX = 0, TargetY = 0;
  int32_t Place = 1, TargetPlace = 1;
  bool FacingRight = false;
  // Paused: creatures 1 and 2 once they paused on this trip (until the next
  // wave); the toad while it rests after a landing.
  bool Out = false, Boxed = false, Grabbed = false, Paused = false;
  uint32_t PauseTime = 0;
  bool Rising = true, Falling = false;
};

// Catch the poisonous creatures (kinds 7 and 49): grab a running creature
// and drop the wanted one into the box within 60 seconds.
class TPoison {
public:
  TPoison();
  ~TPoison();
  // The mouse point in game-area coordinates.
  void Step(int32_t MouseX, int32_t MouseY);
  void Paint(int32_t MouseX, int32_t MouseY);
  // Screen coordinates of the left press and release.
  void MouseDown(int32_t X, int32_t Y);
  void MouseUp(int32_t X, int32_t Y);
  // The next wanted creature, never the current one.
  void PickWanted();

  TPoisonCreature FCreatures[5];
  int32_t FSeconds = 60;
  uint16_t FScore = 0;
  int32_t FOutCount = 0, FFinished = 0;
  std::vector<int32_t> FWave;
  int32_t FWanted = 0, FHeld = 7;
  uint8_t FHand = 1;  // 1 open, 2 pressing, 3 holding
  int32_t FHandFrame = 0, FFrame = 1, FBoxFrame = 0;
  int32_t FPressX = 0, FPressY = 0, FReleaseX = 0, FReleaseY = 0;
  uint8_t FPressed = 0;  // a fresh press
  bool FHolding = false, FGrabbedThisStep = false;
  uint32_t FToadPauseEnd = 0;
  uint32_t FCountdownStamp = 0, FFrameStamp = 0, FBoxStamp = 0, FHandStamp = 0, FEndStamp = 0;

private:
  void StartWave();
  void ChooseTarget(TPoisonCreature& C);
  void StepCreature(int32_t Index);
  std::unique_ptr<Twb_PlainPic> FBackground;
  std::vector<uint8_t> FDecodeBuffer;
  std::unique_ptr<Twb_Mem8bit> FSheet, FCovers, FBox, FHandPic;
  std::unique_ptr<TDorv_FrameStrips> FStrips;
  bool FEndAsked = false;
};

// One eagle of the eagle flight (game-area coordinates).
struct TEagle {
  int32_t X = 0, Y = 0;
  uint8_t Type = 0;
  uint32_t MoveStart = 0, LastStep = 0;
  int16_t Speed = 0, LeftLimit = -10, RightLimit = 480;
  bool Carrying = false, MovingLeft = false, MovingRight = true;
};

// The eagle flight (kind 8): the man jumps from eagle to eagle up nine
// stages out of the valley.
class TBigEagle {
public:
  static constexpr const char* TypeDigits = "146752689624476924668";
  TBigEagle();
  ~TBigEagle();
  void Step();
  void Paint();
  // The left press: a jump while the man stands on his eagle.
  void MouseDown();
  // Eagles 0-2 take the types of the digits Progress to Progress + 2.
  void SetTypes();

  TEagle FEagles[4];
  uint8_t FProgress = 1, FLives = 10;
  int16_t FSeconds = 121;
  int32_t FManX = 0, FManY = 0;
  uint8_t FPose = 1;
  bool FFacingLeft = false, FFacingRight = true;
  bool FJumping = false, FFalling = false;
  uint32_t FJumpStart = 0;
  bool FTransition = false, FWon = false, FLost = false;
  uint32_t FEndTime = 0;
  int32_t FScrollLine = 480, FScrollOffset = 0;
  uint8_t FCurrentBack = 1;  // 1-3: "m1" to "m3"
  int32_t FWingFrame = 1, FFallFrame = 1;
  uint32_t FWingStamp = 0, FManStamp = 0, FTransitionStamp = 0, FCountdownStamp = 0;
  int32_t FTransitionCount = 0;

private:
  void ApplyType(TEagle& E) const;
  void StepEagle(int32_t Index);
  void AdvanceTransition();
  void RotateEagles();
  void FinalFlight();
  void DrawEagle(int32_t Index, bool RenewMove);
  void DrawMan();
  uint8_t NextBack() const;
  std::unique_ptr<Twb_PlainPic> FBacks[3];
  std::vector<uint8_t> FDecodeBuffer;
  std::unique_ptr<Twb_Mem8bit> FEaglePic, FManPic;
  std::unique_ptr<TDorv_FrameStrips> FStrips;
  bool FEndAsked = false;
};

// The healer (kind 16): the needle drives angels away, the potion jar heals;
// one patient alive after 60 seconds wins.
class TMirt_Hos {
public:
  struct TPatient {
    int32_t Kind = 0, Life = 0, Frame = 0;
    uint32_t Stamp = 0;
    int32_t X = 0, Y = 0;
  };
  struct TAngel {
    int32_t X = 0, Y = 0, Frame = 0, State = 2, Target = 0;
  };
  static constexpr int32_t Angels = 20;
  TMirt_Hos();
  ~TMirt_Hos();
  void Step();
  // The tool follows the mouse point (screen coordinates).
  void Paint(int32_t MouseX, int32_t MouseY);
  // Button 0 left, 1 right (screen coordinates).
  void MouseDown(int32_t X, int32_t Y, int32_t Button);

  TPatient FPatients[4];
  TAngel FAngels[Angels];
  uint8_t FTool = 1;  // 0 needle, 1 potion jar
  int32_t FCursorFrame = 0, FDifficulty = 1, FDescending = 0;
  uint32_t FStart = 0, FLastStep = 0;
  bool FStepped = false, FEnded = false, FLost = false;
  uint32_t FEndTime = 0;

private:
  void Finish();
  int32_t PatientWidth(int32_t Kind) const;
  std::unique_ptr<Twb_PlainPic> FBackground;
  std::vector<uint8_t> FDecodeBuffer;
  std::unique_ptr<Twb_Mem8bit> FPatientPics[3], FSkeletons[3], FGhost, FAngel, FJar, FNeedle, FLifeBar;
  std::unique_ptr<TDorv_FrameStrips> FStrips;
  bool FEndAsked = false;
};

// The first used bag-3 slot of the own character holding ItemId, or -1.
int32_t FindBag3Item(uint16_t ItemId);

// Paper cutting (kinds 6, 26, 51 and 63): hold the button to sweep the
// knife, release to cut a sheet off the stack; ten sheets in 60 seconds.
class TDorv_Paper {
public:
  // Levels outside 1-17 are held to them (a higher one has no stack).
  explicit TDorv_Paper(int32_t Level);
  ~TDorv_Paper();
  void Step();
  void Paint();
  void MouseDown();
  void MouseUp();

  int32_t FSheetsLeft = 10;
  int16_t FCountdown = 62;
  uint32_t FCountdownStamp = 0;
  bool FStarted = false, FButtonHeld = false, FLost = false;
  uint32_t FEndStamp = 0;
  uint16_t FStep = 16;
  bool FCutting = false;
  uint16_t FStrokeFrame = 1, FSheetFrame = 1, FWaitFrame = 1;
  uint32_t FStrokeStamp = 0, FSheetStamp = 0, FWaitStamp = 0;
  int32_t FKnifeY = 118, FSweepOriginY = 118;
  uint32_t FSweepStart = 0;
  uint8_t FDirection = 0;  // 0 down, 1 up
  int32_t FArmed = 0;      // 0 while the knife moves; else the last cut line
  TRect FStackSource{};
  int32_t FStackTop = 0, FStackBottom = 0;

private:
  void Report();
  std::unique_ptr<Twb_PlainPic> FBackground;
  std::vector<uint8_t> FDecodeBuffer;
  std::unique_ptr<Twb_Mem8bit> FTable, FKnife, FWait, FStroke, FSheet, FLostPic, FWonPic;
  std::unique_ptr<TDorv_FrameStrips> FStrips;
  bool FEndAsked = false;
};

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
  static constexpr uint16_t Speed = 40;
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
  static constexpr uint16_t Speed = 20;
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
  static constexpr int32_t HalfW = 54, HalfH = 72;
  int32_t DX = 0, DY = 0;
  static constexpr int32_t Speed = 50;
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
  static constexpr const char* TypeTable = "121131411311311141141211141121";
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
  static constexpr int32_t HalfW = 42;
  std::unique_ptr<Twb_Mem8bit> Pictures;
  uint32_t HurtTime = 0;
  int32_t Health = 37;
  uint16_t FallSpeed = 7;
  static constexpr uint16_t WalkSpeed = 45;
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

// The game slots: each holds its game while it runs.
extern std::unique_ptr<TMirt_DrinkWine> DrinkWine;       // kinds 1, 62
extern std::unique_ptr<THitLight> HitLight;              // kinds 2, 18, 46
// The game-area top-left of each acupoint's light (the background's figure
// shows the points there).
extern const std::array<std::array<int32_t, 2>, THitLight::PointCount> AcupointPlace;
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
