#pragma once
// The battle state. It exists only during a battle: the battle controller
// creates it when a battle starts and frees it when the battle ends, and
// code outside the battle asks whether a battle is on by testing DZ_Fight.
//
// The state is one flat object of about 39 MB, almost all of it the cell
// grid, allocated whole and zeroed by the allocation (a fresh battle starts
// from zero everywhere, beyond what Reset clears); nothing in it is
// allocated per fighter or per cell except the stopwatches. Its records are
// plain bytes (texts are fixed-length), so the merged fighter list is a copy.
//
// Implementation: DZ_Fight_Unit_state.cpp (life cycle, music, start view),
// DZ_Fight_Unit_timers.cpp (stopwatches), DZ_Fight_Unit_grid.cpp
// (occupancy, marks, target flags), DZ_Fight_Unit_entry.cpp (the entry
// set-up), DZ_Fight_Unit_placement.cpp (cell layout, start cells,
// obstacles, placement), DZ_Fight_Unit_buttons.cpp (command buttons and
// their position files), DZ_Fight_Unit_talk.cpp (scripted talk and the
// small fighter operations), DZ_Fight_Unit_paths.cpp (ranges and paths),
// DZ_Fight_Unit_tick.cpp (the frame update and the battle step),
// DZ_Fight_Unit_walk.cpp (walking and the player fighters),
// DZ_Fight_Unit_view.cpp (the view), DZ_Fight_Unit_readiness.cpp (the
// animation, the readiness gauges and the position refresh) and
// DZ_Fight_Unit_items.cpp (the record pictures).
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "battle/DZ_Fight_Unit_type.h"

// --- Stopwatches --------------------------------------------------------
// No timer fires by itself: users poll them from the frame tick. They
// measure on the monotonic clock, so a wall clock set back keeps no gate
// shut.

// A restartable stopwatch with a frame counter.
class TGTime {
public:
  TGTime();  // constructs and starts
  void Start();
  // Milliseconds since the last start or step; 1000000 when the clock
  // reads earlier than the start.
  uint32_t ElapsedMs() const;
  // Restarts and advances FFrame by FStep, wrapping at 3000.
  void Step();

  int32_t FFrame = 0;
  int32_t FStep = 1;
  uint64_t FStart = 0;  // monotonic milliseconds
  std::string FText;    // a text its user keeps with it (GB)
};

// A wait gate: MarkStart records when a wait begins, IsDue tells when the
// given milliseconds have passed and reopens the gate.
class KTime {
public:
  KTime();
  int32_t ElapsedMs() const;  // since creation
  void MarkStart();           // keeps the first mark while a wait runs
  bool IsDue(int32_t Ms);

  uint64_t FStart = 0;  // monotonic milliseconds at creation
  int32_t FMark = 0;
  uint8_t FIdle = 1;
  double FStamp = 0;    // a date-time users set and read themselves
  int32_t FSeconds = 0; // a duration users set and read themselves
  // Two bytes for users: whether a timed period runs (with FStamp as its
  // start and FSeconds as its length), and an animation frame the painter keeps.
  uint8_t FPeriodOn = 0;
  uint8_t FFrame = 0;
};

// The one-second announcement of the remaining time of a simulated contest.
class TJumpTimeText {
public:
  TJumpTimeText();
  void Clear();
  void Start(uint8_t Kind, int32_t Seconds);
  // True during the second after Start; after that it clears itself.
  bool IsShown();
  std::string GetText() const;  // GB

  uint8_t FActive = 0;
  uint8_t FKind = 0;
  int32_t FSeconds = 0;
  std::unique_ptr<TGTime> FTime;
};

// --- Records --------------------------------------------------------------

// A fixed-length text: a length byte and up to N bytes (GB).
template <int N>
struct TShortText {
  uint8_t Len;
  char Data[N];
  void Set(const std::string& Text) {
    Len = uint8_t(Text.size() < size_t(N) ? Text.size() : size_t(N));
    std::memcpy(Data, Text.data(), Len);
  }
  std::string Str() const { return std::string(Data, Len > N ? N : Len); }
};

class Twb_Mem8bit;

// A small picture of a battle record: the entry of that name from the first
// of the seven martial-art picture archives that holds it, and 16 bytes of
// position and frame data for its user. The object owns its picture.
class TKImage {
public:
  explicit TKImage(const std::string& Name);
  ~TKImage();
  TKImage(const TKImage&) = delete;
  TKImage& operator=(const TKImage&) = delete;
  uint8_t FData[16] = {};
  std::unique_ptr<Twb_Mem8bit> FPic;  // nil when no archive holds the name
};

// One fighter. Records are plain bytes; the stopwatch and picture pointers
// belong to the camp records alone: the merged copies in FAllFighters hold
// none (a copy would outlive the object when a state message renews it), so
// whoever draws a merged entry reaches them through CampRecord.
struct Human {
  uint8_t FReady;
  uint8_t FPresent;
  int32_t FCharId;
  int32_t FId;
  int32_t FLife, FMaxLife;
  int32_t FLinkId;
  int32_t FOwnerIndex;
  TShortText<20> FName;
  uint8_t FCamp;
  uint8_t FSavedCamp;
  uint8_t FMineHit;  // stepped on a poison mine
  // The event marks 1-4 (at [0..3]) that the server sets and clears, the
  // values marks 3 and 4 carry, the fall of the amount when it drops, the
  // pair flag and value, and the event byte.
  uint8_t FEventMarks[4];
  uint16_t FMarkValue1;
  int32_t FMarkAmount;
  uint16_t FMarkValue2;
  uint8_t FDropFlag;
  int32_t FDrop;
  uint8_t FPairFlag;
  int32_t FPairValue;
  uint8_t FEventByte;
  uint16_t FRoleMark;  // the player's event mark in a role battle (kind 13)
  uint16_t FOrgId;
  int32_t FCompanionIndex;
  int32_t FMercenarySlot;
  TShortText<6> FMissText;
  int32_t FMissX, FMissY;
  uint8_t FLifeChanged, FHurt, FHealed;
  uint8_t FArtNameStep;
  uint8_t FMissShown;
  TShortText<30> FArtLabel;
  int32_t FArtLabelX, FArtLabelY;
  uint8_t FArtLabelShown;
  TShortText<8> FTwoHandText;
  int32_t FTwoHandX, FTwoHandY;
  TShortText<30> FSpecialArtText;
  int32_t FSpecialArtX, FSpecialArtY;
  uint8_t FTwoHandShown, FSpecialArtShown;
  TShortText<30> FArtLabel2;
  int32_t FArtLabel2X, FArtLabel2Y;
  uint8_t FArtLabel2Shown;
  uint8_t FDead;
  int32_t FLifeDelta;
  int32_t FLifeTrail[31];
  TShortText<30> FArtNameText;
  int32_t FArtNameCode, FArtNameX, FArtNameY;
  // The event slots of message 239. A and B are also the special-ability
  // code and the second one of the ability banner, E its inner-art code:
  // the banner shows what the event set and clears them when it ends.
  uint8_t FEffectA, FEffectB, FEffectC, FHitMark;
  // F and G are also the frames of the fighter's two aura pictures.
  uint8_t FEffectF, FEffectG, FEffectE, FEffectH;
  int32_t FAbsorbOn[4], FAbsorbAmount[4];
  int32_t FSavedState;
  uint8_t FAction;
  uint8_t FActionDone;
  int32_t FFormationArt;
  int32_t FReadiedFormation;
  uint8_t FFormationComplete, FFormationCount;
  uint16_t FSlotArts[12];
  uint16_t FEventObjNo;
  int32_t FHomeX, FHomeY;
  uint8_t FDrawFrame;
  uint8_t FFacing;
  uint8_t FTargetY, FTargetX;
  uint8_t FAimY, FAimX, FThirdY, FThirdX;
  int32_t FManIndex;
  uint8_t FJoinOrder, FPlaced;
  uint8_t FCellY, FCellX;
  int32_t FScreenX, FScreenY;
  uint8_t FDestY, FDestX;
  int32_t FMoveFromX, FMoveFromY;
  uint8_t FPrevCellX, FPrevCellY;
  uint8_t FMoveStyle;
  int32_t FJumpHeight, FMoveDistance, FMoveLeft;
  uint8_t FArrived;
  uint8_t FReadiness;
  uint8_t FUnderCursor, FTargetable;
  int32_t FActionFrame;
  int32_t FTargetIndex;
  uint8_t FTargetMode;
  uint8_t FMoveRange;
  uint8_t FJumpRange;
  uint8_t FActionArg;
  int32_t FArtCode;
  uint16_t FArtLevel;
  uint16_t FLevel;
  uint8_t FArtSlot;
  uint8_t FBehaviourMode;
  uint8_t FBehaviour[32];
  // The reload timer of a gun in hand: FStamp its start, FSeconds the
  // reload time, FIdle 0 while a shot is armed.
  KTime* FGunTimer;
  // Hiding: 0 shown, 1 hidden, 2 only the shadow shows; while it is set
  // the next action start sets FActionSeen.
  uint8_t FWatchAction, FActionSeen;
  uint8_t FMoveFacing;
  // Not on the grid and never drawn: 1 a watcher (cell (0, 0)), 2 a joined
  // player not yet placed.
  uint8_t FOffGrid;
  // The byte a battle kind 19 watch last cleared on this fighter.
  uint8_t FLastCleared;
  uint16_t FWeaponId;
  int32_t FShownArt;
  TShortText<30> FShownArtName;
  uint8_t FShownArtA, FShownArtB;
  uint8_t FSectPoints;
  // The sect-skill charge of a player fighter: its period (start date-time
  // in FStamp, length in FSeconds, running in FPeriodOn, frame 0-12 in
  // FFrame; message 50 starts and stops it) and its picture "014" of 13
  // frames of 150 x 150 in one column; both owned by the camp record, made
  // by the state message, nil before it.
  KTime* FChargeTimer;
  uint8_t FCharging;
  TKImage* FChargePic;
  TGTime* FTimer;
  uint8_t FArtUse, FArtClass;
  int32_t FActionKind;
  uint8_t FRangeLevel, FAreaLevel;
  int32_t FNeili;
  int16_t FStatus[28];
  uint8_t FScripted1, FScripted3, FScripted2;
  int32_t FStateLimit, FState, FStateTicks;
  uint16_t FRoleValue;
  int32_t FActionCount;
  uint8_t FHitMarkPhase;
  uint8_t FFacesOwn;
  uint16_t FNumberKind;
  int32_t FNumberBase;
  uint8_t FNumberStep;
  int32_t FNumber;
  uint8_t FNumber2Step;
  int32_t FNumber2;
  uint8_t FSpecialRole;
  int32_t FPlacedCode;
  uint8_t FFormation, FFormationB, FFormationFormed;
  uint8_t FPlacedCells[5][6];
  uint8_t FLastFormationKind;
  uint8_t FLoopKind;
  int32_t FLoopFrame;
  int32_t FMoneySeen;
  uint8_t FFootprint, FNpcSize, FNpcSizeRest;
  uint8_t FFootWidth, FFootHeight;
  uint8_t FFleeing, FFled;
  int32_t FFleeX, FFleeY;
  uint16_t FLook, FFigure;
  uint16_t FUsedItem;
  // The item used with the pending own action: its id, item-table kind and
  // row, durability, value and count.
  uint16_t FActionItem;
  uint8_t FActionItemB;
  uint16_t FActionItemC, FActionItemValue;
  uint8_t FActionItemFlag, FActionItemD;
  uint8_t FPath[8][3];
  uint8_t FPathCount, FPathIndex;
  int32_t FWaypointX, FWaypointY;
  uint8_t FTallyHolder, FMarked28;
  int32_t FExtraValue;
  uint8_t FPose, FManual;
  uint8_t FPlayOnceA, FPlayOnceB;  // own fighter: play-once pictures of the step
  // The command bar and the status texts: the bar hidden (not 0), the
  // internal-force orders 1 and 3-6 dimmed (not 0), the command shortcuts
  // refused with a notice (not 0); the zodiac value (div 100: the animal)
  // and count shown for the own fighter.
  uint16_t FCommandBlock, FOrdersDimmed, FHotkeyLock;
  int32_t FZodiacValue;
  uint8_t FZodiacCount;
  uint8_t FRoleNo;
  // What the martial-art rules store for the battle: the special state
  // (0, 1, 2), the timed-state block of message 189/20 (bytes 1-13 at
  // [0..12], amounts and applied copies 1-4 at [0..3]).
  uint8_t FSpecialState;
  uint8_t FTimedBytes[13];
  int32_t FTimedAmounts[4];
  int32_t FTimedApplied[4];
  // The art call-out of a camp-1 fighter: the art whose call-out effect is
  // pending (0 none), its name drawn above the fighter until the effect
  // starts, and two bytes kept with it.
  int32_t FCallOutArt;
  TShortText<30> FCallOutText;
  uint8_t FCallOutArg1, FCallOutArg2;
  // Merged list only: the index within its camp and the camp list (1, 2).
  int32_t FListIndex;
  uint8_t FListCamp;
  // Own fighter: the target frames of the grid are off (kept only while a
  // gun 14901-14910 is in hand).
  uint8_t FTargetMarkOff;
  // What the fighter drawing reads and keeps: the hold state (8 held), the
  // red tints, the second hiding flag, the blink counter 0-4, the war status
  // flags of kind 19 (1-74),
  // the aura shown, seeing hidden fighters (own fighter), the costume
  // number of kinds 11 and 13, the two slot
  // effects with their clock, and the joint art with its one-shot light.
  uint8_t FHoldState, FRedTintA, FRedTintB;
  uint8_t FHidden2, FBlinkCount;
  uint8_t FWarFlags[75];
  uint8_t FAura, FSeeHidden, FTeamLook;
  uint8_t FFxOnA, FFxFrameA, FFxOnB, FFxFrameB1, FFxFrameB2;
  uint32_t FFxTime;
  uint8_t FJointArt, FJointLightStart;
  // The overlays: gauges hidden from others (and the own fighter's sight of
  // them), the counter's rise and value; the pet beside the fighter (NPC
  // id, 65535 a copy of the figure) with its life and its damage number's
  // rise; the shield picture 1-7 and its lift; the kills left (kind 13),
  // the score (kinds 6, 10, 18, 32); the two further rise numbers beside
  // FNumber and FNumber2, and 20 in FNumberSplit draws each life-trail
  // entry as two halves.
  uint8_t FHidesGauges, FSeesHiddenGauges;
  uint8_t FCounterRise;
  int32_t FCounterValue;
  uint16_t FPetNpc;
  uint8_t FPetShown, FPetIsFigure;
  int32_t FPetLife;
  uint8_t FPetHitRise;
  int32_t FPetHitValue;
  uint8_t FShieldKind;
  int32_t FShieldLift;
  uint16_t FKillsLeft;
  int32_t FScore;
  uint8_t FRiseC, FRiseD;
  int32_t FRiseValueC, FRiseValueD;
  uint8_t FNumberSplit;
  // The fighter step: the joint art's light shown and the own fighter's
  // highest inner force seen in the battle.
  uint8_t FJointLight;
  int32_t FNeiliPeak;
  uint8_t FHeroSlot;  // kind 19: the hero slot 1-14 of the war mode, 0 none
  // A dying large sea monster's blend level (camp-2 record), lowered as it
  // fades.
  uint8_t FFadeAlpha;
  // Battle kind 19, where the server orders the turns: the turn counter and
  // its key (the counter plus a random fraction below 0.1, so equal counters
  // still sort) with the copies taken with them and the value cleared with
  // them; the speed key (the speed, FMoveRange, plus a fraction); the hero's
  // random byte 0-249; the move key (the move step, FMoveLeft, plus a
  // fraction); the effect of an action waiting to start (its code is
  // FArtCode); and the reaction flag with its counter 1-5.
  int32_t FTurnCounter, FTurnCounterCopy, FTurnCleared;
  double FTurnKey, FTurnKeyCopy;
  double FSpeedKey;
  uint8_t FRandomByte;
  double FMoveKey;
  uint8_t FEffectPending;
  uint8_t FReactionFlag, FReactionCounter;
  // What the special battles' server messages set besides: the two poison
  // values (item poison and poison level, 200 while poisoned), the timed
  // state's start flag and counter, its end flag and two values, and the
  // flag that a computer fighter's behaviour was set up anew.
  int32_t FPoisonValue;
  uint16_t FPoisonLevel;
  uint8_t FStateStart;
  uint16_t FStateCounter;
  uint8_t FStateEnd;
  uint16_t FStateValues[2];
  uint8_t FAiReset;
};

// One choice of a command button: its name, art or item id and level.
struct WugonRd {
  TShortText<30> FName;
  int32_t FArtId;
  uint16_t FLevel;
};

// A command button with its choices; the battle state's FCmd uses the same
// record as the command state of the own fighter.
struct TableStructure {
  union {
    uint8_t FShown;     // a button: shown and usable
    uint8_t FMenuOpen;  // FCmd: a command menu is in use
  };
  uint8_t FMenuLevel;  // FCmd: 1 button bar, 2 choice list
  int32_t FLeft, FTop;
  TShortText<20> FCaption;
  TGTime* FTime;  // press feedback (500 ms)
  int32_t FListLeftOffset, FListTopOffset;
  uint8_t FHoverButton, FHoverChoice;
  uint8_t FCommand, FSubChoice;
  uint8_t FPressed;
  uint8_t FRepeatSaved[3];
  uint8_t FRepeatDue, FNoRepeat;
  uint8_t FChoiceCount;
  WugonRd FChoices[17];
};

// A battle object on the grid.
struct ObjectRd {
  uint8_t ObjPresent;
  int32_t ObjId;
  uint16_t ObjNpcKind;
  int32_t ObjNpcRow;
  int32_t ObjKind;
  int32_t ObjFootX, ObjFootY;
  int32_t ObjX, ObjY;
  int32_t ObjSizeY, ObjSizeX;
  uint8_t ObjState;
  int32_t ObjLife;
  uint8_t ObjHovered, ObjInRange, ObjInArea;
  uint8_t ObjMark;
};

// A building of a headquarters battle.
struct BuildingRd {
  uint8_t Present;
  uint16_t Kind;
  int32_t NpcRow;
  int32_t Id;
  uint16_t Serial;
  uint16_t X, Y;
  uint8_t SightDepth;
  uint8_t RuinVariant;
  uint8_t State;
  int32_t Hp;
  int32_t Width, Height;
  uint8_t Hovered, SeeThrough, CoreArea, InAttackRange, InEffectArea;
  uint8_t Camp;
  uint8_t ShotState;
  uint8_t TargetX, TargetY;
  uint8_t TrapValue;
  // What the map layers read besides: the sub-kind (no gauge for 42 and
  // 105-154 on maps 9606-9613), the building picture's frame and the hit
  // animation's frame. SightDepth is also the height level of the life
  // gauge and of a launched effect; ShotState 2 marks a struck building
  // whose hit plays.
  uint16_t FSubKind;
  uint8_t FFrame;
  uint8_t FHitCounter;
};

// One entry of the per-frame depth list: screen x, depth (screen y of the
// foot) and what it draws: below 1000 an all-fighters slot, 1000 + n map
// object n, -1 nothing.
struct TBattleDrawEntry {
  int32_t FX, FDepth, FRef;
};

// A cell object on the depth list: its screen position and two bytes
// (kinds 4 and 9: picture column and object type; zodiac marks: column
// and row).
struct TCellObject {
  int32_t FX, FY;
  uint8_t FA, FB;
};

// An event object of battle kind 8 (state 2: gone).
struct TEventObject {
  uint8_t FState, FHover, FActive;
};

// A cell of the item list of battle kinds 5 and 7.
struct TItemCell {
  uint8_t FCol, FRow;
};

// One of the ten items of battle kind 13 on its cell.
struct TKindItem {
  uint8_t FRow, FCol;
  uint16_t FItemId;
};

// One cell of the battle grid.
struct TCellRd {
  // The range flags and the object of the cell share the record's first
  // cache line: the see-through pass of the buildings reads them together.
  uint8_t InMoveRange, InAttackRange, InEffectArea;
  uint8_t InFormation;
  uint16_t ObjectKind, ObjectSide;
  uint8_t ObjectCharges;
  // The cell's own row and column (low bytes) where a battle marker lies.
  uint8_t ObjectY, ObjectX;
  int32_t FormationArt;
  uint8_t FormationCamp, FormationSize;
  uint16_t FormationFamily;
  uint8_t WeaponClassA, WeaponClassB;
  uint16_t FOccupancy[255];  // by camp number
  uint16_t FCrowd, FEnemyCrowd;
  uint16_t FStepDist, FRangeDist;
  int32_t FPixelX, FPixelY;
  uint8_t FOnScreen;
  int32_t FCursorX, FCursorY;
  // The obstacle on the cell: its picture variant 0..3 (the picture's
  // column) and its type (0 none, 1 rough ground, 2..7 and 9 blocking);
  // kinds 4 and 9 draw types 1, 3 and 9 flat and type 2 on the depth list.
  uint8_t FObstacleVariant, FObstacle;
  uint16_t FNpcCode;
  uint8_t FNpcCamp;
  int32_t ArtMarks[4];
  int32_t FPiece;  // the id of the battle piece the set-up put here, 0 none
  uint8_t FEffectMark;  // the cell shows the effect frame
  uint16_t FMineCode, FMineCamp;  // a poison mine laid here, 0 none
};
// A cell's counter of Camp; camp 255 has no layer and counts 0.
inline uint16_t OccupancyOf(const TCellRd& Cell, int32_t Camp) {
  return Camp >= 0 && Camp < 255 ? Cell.FOccupancy[Camp] : 0;
}

// A tally of the special battle mode for the NPC kinds 60720-60723: seven
// (id, score) entries and the id of the leader, which those kinds'
// fighters go for; filled by the tally messages of code 169
// (contests/battle_marks.cpp).
struct TKindScoreList {
  int32_t Ids[7] = {};
  int32_t Scores[7] = {};
  int32_t LeadingId = 0;
};

// One mark of a cell-mark list.
struct TCellMark {
  uint8_t FUsed;
  int32_t FValue;  // a 16-bit value
  int32_t FMarkX, FMarkY;
};

// The kind number and name of the last enemy fighter killed.
struct AddNpcRd {
  int32_t FKind;
  TShortText<20> FName;
};

// A group record of the battle set-up: an NPC kind and its members.
struct TNpcGroupRd {
  uint16_t FNpcCode;
  uint16_t FEventObjNo;
  TShortText<20> FCustomNames;  // name override, empty = none
  uint8_t FByte;
  uint8_t FMemberCount;
};

// A placed fighter of a scripted map (rol\Rol.mrg): its cell, template
// number and side.
struct TMapRole {
  uint8_t FRow, FCol;
  uint16_t FTemplate;
  uint8_t FSide;
};

class TNpcCtrl;

class TDZ_Fight {
public:
  static constexpr int kCampSlots = 250;
  static constexpr int kGridMax = 250;  // highest cell coordinate
  static constexpr int kMarks = 100;

  // The whole state comes zeroed from the allocation.
  static void* operator new(size_t Size);
  static void operator delete(void* Memory, size_t Size);

  TDZ_Fight();   // creation: timers, battle music, Reset
  ~TDZ_Fight();  // destruction: the six steps of leaving a battle
  TDZ_Fight(const TDZ_Fight&) = delete;
  TDZ_Fight& operator=(const TDZ_Fight&) = delete;

  void Reset();
  // Mode 2 enters the battle music, mode 1 restores the piece of the map.
  void PlayBattleMusic(int32_t Mode);
  // Start values of the view and the head stopwatches.
  void StartView();

  // --- Grid occupancy and queries -----------------------------------------
  void OccupyCells(int32_t Mode, int32_t X, int32_t Footprint, int32_t Camp, int32_t Y);
  void ReleaseCells(int32_t Mode, int32_t X, int32_t Footprint, int32_t Camp, int32_t Y);
  // |x1 - x2| + |y1 - y2|, the second pair given y before x.
  static int32_t CellDistance(int32_t X1, int32_t Y1, int32_t Y2, int32_t X2);
  bool IsHeadquartersBattle() const;
  bool IsEscortRobber() const;
  // The battle's shared draw: the diagonal byte (k, k) of the controller's
  // random table, k = (Index + FSeed) mod 256, taken mod N.
  int32_t RandomDraw(int32_t Index, int32_t N) const;
  void RaiseMaxCamp(int32_t Camp);
  bool TestCellOnScreen(int32_t X, int32_t Y);
  static bool IsPointInView(int32_t Px, int32_t Py);
  int32_t FindCellMark(int32_t List, int32_t X, int32_t Y) const;
  void UpdateCellMark(int32_t X, int32_t Y, int32_t List, int32_t Value, int32_t Remove);
  bool IsFriendlyCommand() const;
  void UpdateTargetFlags();
  // Copies both camps into FAllFighters, camp 1 first, with each entry's
  // index and camp, without the camp records' stopwatches and pictures.
  void MergeActorLists();
  // The camp record entry AllIndex of FAllFighters was copied from (where its
  // stopwatches and pictures are); nil for an index or list out of range.
  Human* CampRecord(int32_t AllIndex);
  // The camp census of camp 1: FCamp1Players, FCamp2Players, FCamp3Players
  // (camps 1, 2 and above); nothing in headquarters-group kinds 5, 11, 13, 15.
  void CountCampMembers();

  // --- Move range and paths ---------------------------------------------------
  // FStepDist around (X, Y): 99 unreachable, else the cheapest cost over the
  // neighbours one ring closer plus the cell's terrain cost and the crowd of
  // other camps. Radius 13, the own FJumpRange with Jump, Radius in kind 19.
  void CalcMoveRange(int32_t X, int32_t Y, int32_t Camp, bool Jump, int32_t Radius);
  // FCrowd, FEnemyCrowd of the cell for Camp, the latter added to FStepDist
  // (sums capped at 65535); camps outside 0..254 change nothing.
  void UpdateCellCrowd(int32_t X, int32_t Y, int32_t Camp);
  // FRangeDist around (X, Y) in plain steps.
  void CalcPlainRange(int32_t X, int32_t Y, int32_t Radius);
  // One step of a walking fighter (camp 1 or 2) toward its next waypoint.
  void FollowPath(int32_t Camp, int32_t Index);
  // A spot of least FStepDist whose eight neighbours are reachable, around
  // camp-2 fighter Index; (0, 0) when none.
  void FindRoomNear(int32_t Index, int32_t& X, int32_t& Y) const;
  // Moves (X, Y) one cell in direction 0..7; off the map the opposite way.
  void StepCell(int32_t Direction, int32_t& X, int32_t& Y) const;
  // On the grid (0..FGridMax) and marked on the map.
  bool IsCellOnMap(int32_t X, int32_t Y) const;
  // FRangeDist around (X, Y) with terrain costs, diagonal shortcuts and, in
  // the headquarters kinds, the walls of Camp's buildings around the centre.
  // The radius doubles in Mode 3; sums are capped at 65535.
  void CalcCostRange(int32_t X, int32_t Y, int32_t Camp, int32_t Mode, int32_t Radius);

  // A cell coordinate a message names: on the grid (0..kGridMax) it is the
  // coordinate, beyond it (the bytes 251-255 too) a range error ends the
  // message before anything is placed.
  static uint8_t GridCoordinate(int32_t V);
  // The cell (x, y) of FCells; -1 addresses the border row and column.
  TCellRd& Cell(int32_t X, int32_t Y) { return FCells[X + 1][Y + 1]; }
  const TCellRd& Cell(int32_t X, int32_t Y) const { return FCells[X + 1][Y + 1]; }
  TCellMark* MarkList(int32_t List);
  const TCellMark* MarkList(int32_t List) const;

  // 1. View and input.
  int32_t FViewX, FViewY;
  int32_t FViewLeft, FViewTop;
  int32_t FMapWidth, FMapHeight;
  TGTime* FTimer0;
  TGTime* FTimer1;
  int32_t FMouseX, FMouseY;
  TGTime* FTimer2;
  TGTime* FTimer3;
  TGTime* FTimer4;
  TGTime* FTimer5;
  TGTime* FExtraTimers[4];
  TJumpTimeText* FJumpText;
  std::string FSavedControlText;
  KTime* FKTime;
  uint8_t FPaused;
  uint16_t FEscapeCheck;
  uint8_t FCheckNow;
  uint16_t FResultCode;
  uint8_t FLastResultCode;
  uint8_t FDecisionDue;
  // 2. Camp 1; record 0 is the fighter the player commands.
  Human FFighters1[kCampSlots];
  // 3.
  int32_t FPendingItemId;
  int32_t FPendingValue;
  uint8_t FItemTextSent;
  uint8_t FEntryDone;
  // 4. Camp 2.
  Human FFighters2[kCampSlots];
  // 5.
  ObjectRd FObjects[256];
  uint8_t FGateDown;
  uint8_t FTallyCaptured;
  // 6. Both camps merged, camp 1 first.
  Human FAllFighters[2 * kCampSlots];
  // 7.
  BuildingRd FBuildings[1501];
  uint8_t FBuildingTarget;
  // 8. Input and view bytes.
  uint8_t FPressButton, FLeaveRequested;
  uint8_t FScrollUp, FScrollDown, FScrollRight, FScrollLeft;
  uint8_t FHoverCellY, FHoverCellX;
  uint8_t FMoveSent;
  uint8_t FGridMax;
  uint8_t FOwnTurn, FMouseDown, FItemUse, FDraggingButton, FDraggedButton;
  // 9.
  int32_t FBuildingCount, FObjectCount;
  AddNpcRd FAddNpc;
  uint8_t FCamp1Players, FCamp2Players, FCamp3Players;
  // FSceneRefresh: a drawn fighter's weapon changed or the choice lists
  // were rebuilt; the frame update consumes it.
  uint8_t FCamp1Moved, FSceneRefresh, FCamp2Moved;
  uint8_t FViewStage, FWatchCentred;
  uint8_t FSlotCount, FSlotCount1, FSlotCount2;
  int32_t FPlacedOpponents;
  // 10. Command buttons by command number 1..34.
  TableStructure FButtons[35];
  // 11.
  uint8_t FHostFlag;
  uint8_t FTalkLine;
  uint8_t FTalk[65][8];
  TMapRole FMapRoles[501];
  uint8_t FBehaviourBlocks[kCampSlots][32];
  // The two end rules (26 bytes each): rule 0 ends the battle lost, rule 1
  // won. The scene's set-up fills them from the start message; byte 16 of
  // rule 0 is the end mode.
  uint8_t FEndRules[2][26];
  // 12. Terrain: on-map, side/zone, flag (1 escape), movement cost.
  uint8_t FTerrain[kGridMax + 1][kGridMax + 1][4];
  // 13. Cells -1..250 in both coordinates; use Cell(x, y).
  TCellRd FCells[kGridMax + 2][kGridMax + 2];
  // The cells where poison mines were laid, in order (a removed one is
  // zeroed); a full list takes no more. The changed flag tells the drawing
  // to look again; the own camp is the camp of the mines the player lays.
  struct TMinedCell {
    uint8_t X, Y;
  };
  static constexpr int kMinedCells = 1024;
  TMinedCell FMinedCells[kMinedCells];
  int32_t FMinedCount;
  uint8_t FMinesChanged;
  uint8_t FOwnCamp;
  // 14. Cell-mark lists 1..3.
  TCellMark FMarks1[kMarks], FMarks2[kMarks], FMarks3[kMarks];
  int32_t FMarkCounts[3];
  // 15.
  uint8_t FSpecialBusy[4];
  uint8_t FTickCounters[40 + 4 + 336 + 48 + 48];
  uint8_t FKillCountShown;
  // 16.
  int32_t FTransformItem;
  int32_t FTransformArt, FTransformLevel;
  uint8_t FTransformRange[16];
  int32_t FFollowDX, FFollowDY, FCentreDX, FCentreDY;
  // 17. The continuous action.
  uint8_t FRepeatArmed, FRepeatLevel, FRepeating;
  // Battle kind 19: the war display keeps the own command armed by itself
  // frame after frame (its attack or skill is on).
  uint8_t FAutoCommand;
  uint8_t FRepeatCellX, FRepeatCellY;
  uint8_t FRepeatChoices[5];
  // 18.
  uint8_t FProxyActive;
  uint8_t FListsDirty, FCampsDirty;
  int32_t FWatchedId;
  uint8_t FBattleKind;
  int32_t FMapId;
  // The start message's battle number and event row (0 for a battle on
  // the map ground), the two ground bytes of an event battle, and whether
  // more than one battle piece stands on the grid.
  int32_t FBattleId;
  uint16_t FEventBattleNo;
  uint8_t FGround1, FGround2;
  uint8_t FManyPieces;
  // The scene of the ground: the negated top-left corner of its grid area,
  // its number (of a scripted map), and the script flag of a scripted map.
  int32_t FSceneOffsetX, FSceneOffsetY;
  // The own side of the start message. The battle clock counts the
  // battle's time steps.
  uint8_t FOwnSide;
  int32_t FBattleClock;
  int32_t FGroundStyle;  // kinds 4 and 9: the last two digits of the map
  int32_t FSceneNo;
  uint8_t FScriptFlag;
  // FSpreadMode is the start message's map flag: besides the entry's use,
  // 2 draws escape cells at random and below 2 makes the start cells of
  // kinds 4 and 9 escape cells.
  uint8_t FLineAxis, FLineMode, FSpreadMode;
  uint8_t FSubKind;  // 6 = the player only watches
  uint8_t FGroupCount;
  int32_t FSpawnCount;
  TNpcGroupRd FGroups[256];
  // 19.
  uint8_t FStartMark;
  int32_t FSeed;
  // The watch of battle kind 19 while the own hero is down: the hero the
  // view follows (0-199, from the seed and the own id), its wait, its clear
  // byte and its own stopwatch (the result stopwatch FTimer2 is not it).
  int16_t FWatchSlot = 0;
  uint8_t FWatchWait = 0, FWatchClear = 0;
  TGTime FWatchTimer;
  uint8_t FTalkIndex;
  uint8_t FRelayoutStep;
  uint8_t FCtrlHeld;
  uint8_t FGmView;
  uint8_t FFormationBlocked, FFormationsChanged;
  int32_t FLastHoverX, FLastHoverY, FHoverMarkX, FHoverMarkY;
  uint8_t FPeakLevel;
  int32_t FTalkDelay;
  uint8_t FRangeNoticePending, FZoneNoticePending, FSeeThroughRanges;
  uint8_t FEndCountdown;
  uint8_t FBuildingDestroyed;
  int32_t FLinkedBuildingNo;
  uint16_t FLinkedKind;
  int32_t FTowerTarget, FTowerCount;
  uint8_t FObjectiveCellY, FObjectiveCellX;
  uint8_t FGoalCell1Y, FGoalCell1X;
  int32_t FGoalHolder2;
  uint8_t FGoalCell2Y, FGoalCell2X;
  int32_t FGoalHolder1;
  uint8_t FEndBanner;
  uint8_t FFallen[31][4];
  uint8_t FFallenNext;
  uint16_t FStartLearnPoints;
  int64_t FStartBattleExp;
  uint16_t FOwnRoleValue;
  uint8_t FEscortBattle;
  uint8_t FLeaveAnim, FGuardSummoned;
  uint8_t FEscaped, FLifeUpdated, FCellItemsChanged;
  uint8_t FMaxCamp;
  // 20.
  uint8_t FShake;
  TNpcCtrl* FNpcCtrl;
  int32_t FLastEffectArt;
  uint8_t FSnakeBoss;  // the sign effect of the snake boss runs
  uint8_t FSpecialAttackDue, FUniqueSkillDue;
  // The sea monsters' wood animation runs; the last frame and screen point
  // of the kind-8 monster in camp-2 slot 0.
  uint8_t FWoodActive, FKind8BossFrame;
  int32_t FKind8BossX, FKind8BossY;
  // 21. The command state of the own fighter.
  TableStructure FCmd;

  // 22. The map layers of the battle scene. The depth list and its cell
  // objects hold kDrawEntries entries; FDrawObjectCount map objects stand
  // before the fighters on it.
  static constexpr int kDrawEntries = 2751;
  TBattleDrawEntry FDrawList[kDrawEntries];
  TCellObject FCellObjects[kDrawEntries];
  int32_t FDrawObjectCount;
  uint8_t FDrawListFull;  // the list overflowed once (logged once a battle)
  // Per cell: effect kind, active, frame counter (an effect shows 101 frames).
  uint8_t FCellEffects[kGridMax + 1][kGridMax + 1][3];
  TEventObject FEventObjects[256];
  uint8_t FEventFlag;      // 1 hides the event objects of types 8 and 9
  // The own fighter's event marks 1-4 (at [0..3]; the command buttons
  // depend on them) and the battle's event state.
  uint8_t FOwnMarks[4];
  uint8_t FEventState;
  uint8_t FDropCol, FDropRow;
  static constexpr int kItemCells = 256;
  TItemCell FItemCells[kItemCells];
  int32_t FItemCellCount;
  TKindItem FKindItems[11];  // 1-10
  uint8_t FShowGroundItems;  // the item layer of the other kinds is on
  // The grid marks: the own command of the turn is submitted (no range
  // frames until the engine clears it); not 0: the cursor cell, when it is
  // the own fighter's, shows frame 4 + FCursorMark and nothing else; the
  // item whose picture lies on target cells while an item command is
  // pending; the event marks of kind 26 (records 1-8: row, column, ...).
  uint8_t FCommandSubmitted;
  // The cells whose range marks were set (x * 251 + y), each listed once
  // (its bit in FMarkListed), so that clearing the marks of a pending
  // command visits those cells, not the whole grid of 684-byte records; a
  // list that cannot take a cell falls back to the walk of every cell.
  static constexpr int32_t kMarkListMax = (kGridMax + 1) * (kGridMax + 1);
  uint16_t FMarkedCells[kMarkListMax];
  int32_t FMarkedCount;
  uint8_t FMarkListFull;
  uint64_t FMarkListed[(kMarkListMax + 63) / 64];
  // Notes that a range mark of cell (X, Y) was set; called by every writer
  // that sets one.
  void NoteMarkedCell(int32_t X, int32_t Y);
  // Clears the three range marks of the cells 0..Last in both coordinates,
  // the listed ones only (or every one after the list filled); a listed
  // cell outside keeps its marks and its place in the list.
  void ClearListedMarks(int32_t Last);
  uint8_t FCursorMark;
  int32_t FTargetItemCode;
  uint8_t FEventMarksA[9][6], FEventMarksB[9][6];
  // The own fighter's effect of kind 15 (1-3) with its step.
  // The creatures: the effect state of templates 60720-60723 (by template
  // - 60720), and 1 when the sleeping creatures show their sleep text.
  uint8_t FTemplateEffect[4];
  uint8_t FSleepText;
  uint8_t FKind15Effect, FKind15EffectOn, FKind15EffectStep;
  // The overlays: the fighter id an observer typed (below 2: every
  // fighter), drawing held back, and the win and lose marks shown (by
  // FResultCode).
  int32_t FTargetIdInput;
  uint8_t FSuspendDrawing;
  uint8_t FResultShown;
  // Command input locked by the battle: the bar and the list are hidden.
  uint8_t FCommandLocked;
  // Kind 5: the template of the tally (44003-44007, 41391-41393) that
  // chooses the tally picture over side 1.
  uint16_t FTallyKind;
  // The one-shot flash over the own fighter: frame 1-8, 0 none.
  uint8_t FOwnFlashFrame;

  // What the shell's handlers and the game-master overlay read and change.
  uint8_t FCurrentActor;
  uint8_t FSecondActor;
  uint8_t FThinking;
  uint8_t FSideByte;
  uint8_t FAutoCharge;
  int32_t FMultiplier;
  long double FFactor1, FFactor2;
  // The own walking range (halved while the halving piece is worn) with a
  // random fraction below 0.1 added.
  long double FActionValue;
  uint8_t FNeedsRefresh;  // the battle state is marked for refresh
  // The launches of the battle scene step: the own fighter's next launch
  // only advances its action (set by the receiver), the date-time and art
  // of the last camp-1 launch, and the own launch reported with 242 in
  // kinds 11 and 15.
  uint8_t FSkipOwnLaunch;
  double FLastLaunchTime;
  int32_t FLastLaunchArt;
  uint8_t FLaunchReported;
  // The four elemental-weapon effects of the battle and the clay-doll
  // effect value; while any runs the equipment stays as it is.
  uint8_t FElementalEffects[4];
  int32_t FClayDollEffect;
  // What the special battles' server messages keep: event values A and B,
  // the slot table of ten (a, b and a value, 0 free) and the event state's
  // mode, active and sub-state bytes.
  int32_t FEventValueA, FEventValueB;
  struct TEventSlot {
    uint8_t A, B;
    uint16_t V;
  };
  TEventSlot FEventSlots[10];
  // The tallies of kinds 60720-60723 (by kind - 60720), for this battle only.
  TKindScoreList FKindScoreLists[4];
  uint8_t FEventMode, FEventActive, FEventSubState;
  // --- Choice lists (DZ_Fight_Unit_lists.cpp) --------------------------------
  // Fills the choice lists of the commands from the readied arts, then runs
  // a special attack or unique skill that a hot key left pending.
  void BuildSkillCommandLists();
  void RunPendingSpecialAttack();
  void RunPendingUniqueSkill();

  // --- Battle entry ----------------------------------------------------------
  // The whole set-up, once per battle, before the first battle step.
  void PrepareEntry();
  void FillOwnFighter();
  void BuildOpponentRoster();
  // FSlotCount1, FSlotCount2 and FSlotCount from the present records.
  void RecountActorSlots();
  void EndCommandState(bool Flag);

  // --- Command checks (DZ_Fight_Unit_checks.cpp) -----------------------------
  // Whether FCmd.FCommand may be carried out now; a refusal shows its notice.
  bool CheckCommand();
  // The ammunition of a hidden-weapon art among the carried items: 0 found
  // (item, count, value, durability), 1 of the wrong kind, 2 none.
  int32_t FindAmmo(int32_t Art, uint16_t& Item, int32_t& Count, uint8_t& Value, uint16_t& Durability);
  // FindAmmo into the own FActionItem; a failure's notice unless the art is
  // 8000 or above, 3941 or 3942.
  bool PrepareAmmo(int32_t Art);
  bool HasSpecialArt() const;
  static bool IsArenaScene();
  // The ultimate art in slot 0-49 of the ultimate-art row of the martial-art
  // shortcuts when it suits the weapon in hand, 0 for an empty slot, -1
  // when the weapon does not suit it.
  static int32_t GetUltimateArt(int32_t Slot);
  // The camp-2 record of the own mercenary while it is present, -1 none.
  int32_t OwnMercenaryIndex() const;
  // Bit Entry - 1 of an internal-force order mask, for entries 1-8.
  static bool IsInternalForceOrderAllowed(int32_t Entry, int32_t Mask);
  // The order mask of the inner art in command 17's list: its battle-use
  // bits of the martial-art attribute table; 0 (no order) for an art the
  // table does not hold. The menu shows and the choice runs by this one.
  int32_t InnerArtOrderMask() const;
  // The sect-skill commands 22-25 are never usable.
  static bool SectSkillUsable() { return false; }
  // Special command N (1-4: commands 30-33) of the weapon in hand.
  bool IsSpecialCommandUsable(int32_t N) const;
  static bool IsSpecialRangeWeapon(int32_t Item);
  // 11-15 from the item table's weapon kind 1-5 (items 101-105 as item 0).
  static int32_t WeaponClass(int32_t Item);
  // The class of the weapon in hand, the special weapons 15901-15906 mapped.
  static int32_t OwnWeaponClass();
  static int32_t PlainAttackArt(bool UseIndex, int32_t Value);
  // The art id of a unique art 5500-5532 that suits the weapon in hand, 0
  // when it does not.
  static int32_t ArtFitsWeapon(int32_t ArtId);
  // Whether the weapon in hand suits a form-change item 58603-58635: the
  // weaponless groups want a class outside 11-15, the others one class;
  // false for other codes.
  static bool FormFitsWeapon(int32_t Item);

  // --- Action shapes (DZ_Fight_Unit_shapes.cpp) ------------------------------
  // FActionKind, FRangeLevel and FAreaLevel of the own fighter's art (Mode 0)
  // or of camp-2 fighter Index (Mode 1).
  void SelectActionShape(int32_t Mode, int32_t Index);
  // The range level of an art level: Mode 0 the own fighter's steps, else a
  // camp-2 fighter's.
  static int32_t RangeLevelOfArt(int32_t Level, int32_t Mode);

  // --- Command buttons ---------------------------------------------------------
  void SetupCommandButtons();
  // Reads the per-character file, else "FightDat\Button.dat", then
  // "FightDat\BtDefine.dat" when the first gave no own record 0.
  void LoadButtonPositions();
  // Whether the mouse (FMouseX, FMouseY) is on button N (0..34): inside the
  // circle of radius 24 of a 48 x 48 button, strictly inside button 26's
  // 302 x 26 bar.
  bool HitButton(int32_t N) const;
  // The first shown button under the mouse, 0 none.
  int32_t FindButtonAt() const;
  // The row 1..16 of the open choice list of FCmd.FCommand under the mouse,
  // 0 none.
  int32_t FindChoiceAt() const;
  // Where the painter opens that list: 150 to the left of a button less
  // than 170 from the right edge, 200 up for one less than 220 above 480.
  void PlaceChoiceList();
  // A right press on the menu picks up the button under the mouse.
  void StartButtonDrag(int32_t X, int32_t Y);
  // Every mouse move over the battle screen: the hovered button, the hover
  // cell's marks, the dragged button (kept above y 500).
  void MouseMove(int32_t X, int32_t Y);
  // A release: ends a drag (the positions are saved) and asks for the
  // decision step outside battle kinds 5, 7, 11, 13 and 15.
  void MouseUp();
  // A mouse press at screen (X, Y), Button 0 left, 1 right: the left works
  // the menu (a list row, a button) or the hover cell while the own fighter
  // is ready; the right cancels the continuous action, the automatic mode,
  // reserved ammunition and the gun's aim.
  void ClickMap(int32_t X, int32_t Y, int32_t Button);
  // Acts on the hover cell: commits the pending aimed command there (request
  // 215) or starts the move; the continuous action calls it with FRepeating.
  void ActOnCell();
  // The top bar: leaving while only watching (result 33), and after a result.
  void LeaveClick(int32_t X, int32_t Y);
  bool IsNextToOwnCell(int32_t X, int32_t Y) const;
  // The first building whose footprint holds the cell: the own target cell
  // becomes its anchor.
  bool FindBuildingAt(int32_t X, int32_t Y);
  // The player's own fighter holds a gun whose timer has not fired.
  bool OwnGunUnfired() const;
  // InAttackRange and InEffectArea of every cell cleared.
  void ClearAimMarks();
  uint8_t FGunReady;  // the gun's aim beside the own cell is marked

  // --- Start placement ------------------------------------------------------------
  // View values and the screen anchors of every cell from the map size.
  void LayoutCells();
  void PlaceFightersAtStart();
  // The fixed start cells of the own fighter; the two points (camp 2
  // first) serve its facing.
  void PlaceOwnFighterFallback(int32_t Camp2X, int32_t Camp2Y, int32_t Camp1X, int32_t Camp1Y);

  // --- The battle tick ------------------------------------------------------------
  // Once per frame: the battle step, then the display work; FPaused when set
  // (nothing happens then), else 0.
  uint8_t FrameUpdate();
  void Step();
  // The display counters, in the order the step runs them.
  void StepLifeTrails();
  void StepEffectB();
  void StepEffectF();
  void StepEffectG();
  void StepRisingNumbers();
  void StepEffectH();
  void StepArtNames();
  void StepMissTexts();
  void StepArtLabels();

  // --- Walking, the player fighters and the view ----------------------------------
  // One walk step of the drawing position toward the waypoint (list 1 or 2).
  void WalkStep(int32_t List, int32_t Index);
  // The jump arc's height while FMoveStyle is set.
  void JumpStep(int32_t List, int32_t Index);
  // The local part of the own move to cell (X, Y); only while standing.
  void StartOwnMove(uint8_t X, uint8_t Y);
  void PlayerFightersStep();
  // The second list's pass: walks and arrivals, fleeing horses leaving, and
  // the decisions of the standing fighters that pass the step's gates.
  void ComputerFightersStep();
  // --- Computer-controlled fighters (DZ_Fight_Unit_npc.cpp) ------------------------
  // Moves camp-2 fighter Index toward cell (TargetX, TargetY) within its
  // move range, or keeps it on its cell; request 212 (211 for the own proxy).
  void MoveComputerFighter(uint8_t Index, uint8_t TargetX, uint8_t TargetY);
  // Turns camp-2 fighter Index toward the nearest opponent (host only).
  void FaceNearestEnemy(int32_t Index);
  void SyncOwnLife();
  void SyncOwnStates();
  void UpdateView();
  // Asks the next view update to centre the view on a drawing position (the
  // shift in FCentreDX, FCentreDY), with the watch and proxy overrides.
  void CenterCamera(int32_t X, int32_t Y);
  // The hover cell from the mouse and, when it changed, the effect area
  // under it, the target flags and the hovered buildings and objects.
  void UpdateHover();

  // --- Animation, readiness and the position refresh --------------------------------
  void StepActionAnimation(uint8_t Force);
  // Fills the gauges toward 43 (ready); nothing while the connection is down
  // or a talk line holds the battle.
  void StepReadiness();
  void RefreshFighterPositions();
  int32_t FAnimTicks;    // animation ticks since the battle began
  uint8_t FEffectCycle;  // cycling effect counter 1..3, 0 off
  uint8_t FHitReportOff; // the own hit report is off (headquarters kinds)

  // --- The battle result and fighter death (DZ_Fight_Unit_result.cpp) ---------
  // Decides the result code by the end rules after the first 5 s (at once
  // with FCheckNow), shows it 15 s (1 s after a leave request; a leave by
  // item or while watching not at all) and then reports it with 229 (the
  // only player) or 230; a reported code carries 1000 more.
  void CheckBattleResult();
  // The own character is the only player of the battle (its camp's census).
  bool IsSoloPlayer() const;
  // A server cancel: a pending result is dropped unless the camp is the own.
  void ResetCampTimer(int32_t Camp);
  // Marks a fighter of list 1 or 2 dead once its life is 0 or less: its
  // action, cells and marks go and the next step checks the result.
  void CheckFighterDeath(int32_t Index, int32_t List);
  // The end mode (byte 16 of end rule 0): 1 counts a life of 1 or less as
  // fallen.
  uint8_t EndMode() const { return FEndRules[0][16]; }

  // --- The own fighter's commands (DZ_Fight_Unit_commands.cpp) ---------------
  // The command of FCmd.FHoverButton: checked, then its list opens or it
  // runs (aimed commands mark their range, the others send their request).
  void RunCommand(bool FromClick);
  // The list row FCmd.FHoverChoice of the open list.
  void ChooseListEntry();
  // The move range of command 1 or the jump range of command 18, marked.
  void MoveCommand();
  // 0 walk; for the jump or a set move style 2 with art 1005 readied, else 1.
  uint8_t MoveKind() const;
  // FJumpRange from the readied light-body art (slot 7).
  void LightBodyStep();
  // The reach of a light-body art of this class at this level (0 none).
  static int32_t LightBodyReach(int32_t Class, int32_t Level);
  // Sends the own fighter to cell (X, Y) and requests the move.
  void StartOwnMoveTo(uint8_t X, uint8_t Y);
  void StartOwnMoveLocal(uint8_t X, uint8_t Y, uint8_t Kind);
  // Gives back the reserved pieces of a pending healing or poison item.
  void ReturnAmmo();
  // Drops the pending command and clears its marks.
  void CancelCommand();
  // What the inventory's item use reads and sets of the battle, at its
  // least: the four attribute-weapon effect flags, the study puppet in
  // effect (its item code), the safe-zone value, the battle map and the
  // item-block byte; the battle items used (counted).
  uint8_t FAttrWeaponFlags[4] = {};
  bool AnyAttrWeaponEffect() const {
    return FAttrWeaponFlags[0] == 1 || FAttrWeaponFlags[1] == 1 || FAttrWeaponFlags[2] == 1 ||
           FAttrWeaponFlags[3] == 1;
  }
  int32_t FStudyPuppet = 0;
  uint8_t FSafeZone = 0;
  uint8_t FItemBlock = 0;
  // The own fighter's role byte, which the shortcut bar's item use reads
  // (non-zero: no item use from the bar). No battle message sets it, so it
  // stays 0.
  uint8_t FOwnRoleByte = 0;

  // --- Battle items and helpers (DZ_Fight_Unit_items.cpp) ---------------------
  // From the item-use windows while the own fighter is ready: a thrown,
  // poison or healing item becomes an aimed command (FActionItem), which the
  // click on a cell completes; the healing items of the list run at once.
  void UseItemInBattle(uint16_t Item, uint16_t Durability, uint8_t Value);
  // After the use request of item 48007 (leave) or 48005 (bodyguard).
  void NoteItemUsed(uint16_t Item);
  // The leave item's animation has played (frame 8): result 6.
  void CheckLeaveAnim();
  // Index of the present camp-1 fighter with this id among the used slots,
  // -1 when none.
  int32_t FindCamp1Fighter(int32_t Id) const;
  // Whether entry Index of FAllFighters is drawn.
  bool IsFighterShown(int32_t Index) const;
  // Command 34's caption from the command window's mode byte.
  void SetPeaceModeCaption();

  // The least time in milliseconds between two action requests of the own
  // fighter's special art: 0 unless the art is the one whose effect the
  // controller last started for it.
  int32_t ArtActionTime() const;

  // --- Scripted talk and fighter operations ------------------------------------
  void PlayBattleTalk();
  // Camp 0 or 1 (camp-1 or camp-2 record Index); only sub-kind 11 acts.
  void FaceFighterToward(int32_t Camp, int32_t SubKind, int32_t Index, const std::string& Body);
  void HandleHorseCapture(int32_t Code, int32_t Index);
  void SwapControlText();
  void CancelRepeat();
  // Indices into the merged list; -1 when none.
  int32_t FindLivingByCharId(int32_t CharId) const;
  int32_t FindById(int32_t Id) const;
  // Counts capped at 255; kinds 5, 7, 11, 13, 15 leave them unchanged.
  void CountAllFighters(uint8_t& Camp1, uint8_t& Camp2, uint8_t& OwnAbove2,
                        uint8_t& OtherAbove2) const;
  bool IsOwnStateReady() const;
  // Camp 1 or 2; a fighter that is not dead leaves no mark.
  void RecordFallenFighter(int32_t Camp, int32_t Index);
  void SetFootprintExtents(int32_t Index);
  // The first talk line of the set-up (0 at start).
  uint8_t FTalkStartOffset;

  // --- Formations (DZ_Fight_Unit_formations.cpp) -----------------------------
  // 1 when (X, Y) is a cell of camp-1 fighter Index's formation pattern,
  // turned by its facing; 0 otherwise.
  int32_t IsInFormationShape(int32_t X, int32_t Y, int32_t Index) const;
  // Lays out or clears formation cell (X, Y) for camp-1 fighter Index (range
  // marks of kind 4).
  void MarkFormationCell(int32_t X, int32_t Y, int32_t Index);
  // Counts the members of the own side's formations and their completeness;
  // the own formation's completing and breaking are reported (232).
  void RecountFormations();
  // Camp-1 fighter Index gives up its formation; its camp's members lose
  // theirs.
  void ClearFighterFormation(int32_t Index);
  // The own fighter moves: its laid-out formation goes (request 236).
  void LeaveFormation();
  // On a cell of the art's family the formation's own art is used instead.
  void UseFormationArt(int32_t ArtId);
  // Command 16: lays out the chosen formation art, or places (or takes
  // back) one of the special arts 4127-4130.
  void FormationCommand();
  // A pending art attack whose command no longer passes its check ends.
  void CancelInvalidAim();

  // --- Marks of the special arts 4127-4130 ------------------------------------
  // Raises ArtMarks counter Kind (1..4) of the five cells of the art's
  // pattern around camp-1 fighter Index (cells off the grid are skipped) and
  // records them in its FPlacedCells.
  void PlaceArtMarks(int32_t Index, int32_t Kind);
  // Lowers the counters of the recorded cells of camp-1 fighter Index (when
  // positive) and forgets them; FPlacedCode becomes 0. Nothing unless its
  // FPlacedCode is one of the four arts' codes.
  void ClearArtMarks(int32_t Index);
  // Lowers counter Kind (1..4) of the cells F recorded, when positive.
  void LowerArtMarks(Human& F, int32_t Kind);

  // The cost range of the own shape, then its attack and area marks (the
  // war display arms its commands with it).
  void MarkActionRange();

private:
  void ApplyEndRules(bool Mode1, uint8_t C1, uint8_t C2, uint8_t Ct, uint8_t Cw);
  // The pending aimed command on cell (X, Y): the own record, its facing and
  // the request (215, or the item request of items 58027-58030).
  void CommitAction(int32_t X, int32_t Y, bool SiegeTarget);
  // The item leaves the shortcut bar; with RemovePiece one piece leaves the bags.
  void TakeItemOffShortcutBar(uint16_t Item, uint16_t Durability, uint8_t Value, bool RemovePiece);
  void RunPendingCommand(uint8_t Command);
  void SelectCampTwoShape(int32_t Index);
  // The art of choice row Row of the pending command into the own record.
  void TakeChoiceArt(int32_t Row);
  // FAction and FActionDone := Command, then request 222.
  void SendSimpleCommand(uint8_t Command);
  bool RunArtAttack(uint8_t Command, int32_t Entry);
  void EscapeCommand();
  Human* ListFighter(int32_t List, int32_t Index);
  // What every arrival does: standing, the cell's drawing position, traps.
  void SettleArrival(Human& F);
  void PickUpOwnCell();
  // The kind-19 pick-up: the cell's item into a free slot of the own entry
  // of the war mode's hero slots.
  void PickUpIntoHeroSlot(const Human& Own, const TCellRd& Spot);
  void EndItemEffects();
  void OwnFighterStep();
  void OwnStandingStep();
  // Once the menu reopens for a ready own fighter: the remembered command is
  // chosen again, and the continuous action commits on its cell once more.
  void RepeatCommands();
  // Chooses Command (and list row Row when it was chosen from a list at
  // Level 2) as a press on the menu would; true when it waits for a target.
  bool ReissueCommand(uint8_t Level, uint8_t Command, uint8_t Row);
  void ScrollView(int32_t Margin);
  int32_t OwnReadinessDelay();
  int32_t CampTwoReadinessDelay(const Human& F) const;
  void AnimateFighter(Human& F, int32_t Camp, int32_t Index, int32_t Frames);
  void ShowArtName(Human& F, int32_t Camp, int32_t Index);
  void ReportHit(const Human& F, int32_t Camp, int32_t Index);
};

// --- Range marks (DZ_Fight_Unit_marks.cpp) ---------------------------------
// Kind 0 recomputes the hover cell from the mouse; the other kinds recompute
// the marks of the square around camp-1 fighter Fighter (below 250) by their
// rules: 1 move, 2 attack, 3 move, attack and effect, 4 formation, 5 effect,
// 8 jump; the square's half-size is the own fighter's reach of that kind.
void MarkRangeCells(int32_t Kind, int32_t Fighter);
void MarkMoveCell(int32_t X, int32_t Y);
void MarkJumpCell(int32_t X, int32_t Y);
void MarkAttackCell(int32_t X, int32_t Y);
void MarkEffectCell(int32_t X, int32_t Y);
// After a formation is laid out: FFormationBlocked when the own camp's
// formation cells are fewer than the own formation needs.
void CheckFormationFits();
// A formation art's row: its size (members needed), the family its members'
// arts belong to (art id div 100) and its two weapon classes.
struct TFormationRow {
  int32_t Art, Size, Family, ClassA, ClassB;
};
// The index 1..9 of a formation art code, 0 for any other code.
int32_t FormationIndex(int32_t ArtCode);
// The row of a formation art code; any other code gives row 0 (size 0,
// weapon classes 10).
const TFormationRow& FormationRow(int32_t ArtCode);

// The staff character whose inner-art list (command 17) holds 9 rows.
constexpr int32_t InnerArtStaffId = 10001;
// Whether the sect contest (battle kind 10) bars this art to a sect.
bool IsArtBarredInSectContest(int32_t ArtId, int32_t SectId);

// The hidden-weapon values of an item's table row: the least hidden-weapon
// skill, the ammunition value and the area value.
uint16_t HiddenWeaponMinSkill(uint16_t Item);
uint8_t AmmunitionValue(uint16_t Item);
uint8_t AreaValue(uint16_t Item);

// Whether cell (X, Y) may be a start cell in the current battle's kind.
bool IsStartCell(int32_t X, int32_t Y);
// The obstacles between the start lines of battle kind 4.
void PlaceLineObstacles();
// One obstacle; nothing of type 0 or on a zone cell.
void PlaceObstacle(int32_t Type, int32_t Variant, int32_t X, int32_t Y);
// Obstacle types 2 to 7 and 9 block their cell; type 1 is rough ground.
constexpr bool IsBlockingObstacle(int32_t Type) { return (Type >= 2 && Type <= 7) || Type == 9; }
// The facing 0..7 from point 1 to point 2 on screen (y downward); equal
// points give Default. Note the argument order: x1, y1, default, y2, x2.
uint8_t BattleDirection8(int32_t X1, int32_t Y1, uint8_t Default, int32_t Y2, int32_t X2);
// Writes the 35 records of the own character's button position file.
void SaveButtonPositions();
// Bit Kind - 1 of Flags for Kind 1..8; false otherwise.
bool FlagBitSet(int32_t Kind, uint8_t Flags);
// The own character's id: the own man's, else the role's.
int32_t OwnCharacterId();
// The own character's server tag of the match server (empty elsewhere).
std::string OwnServerTag();
// A fighter's name on the match server: the shortened tag, a blank, the name.
std::string MatchModeName(const std::string& Tag, const std::string& Name);
// Reads the 8-byte records of a button position file into Buttons from
// record 0 on. With CheckOwner, a record 0 whose first field is not OwnerId
// ends the reading after it. False when the bytes end inside a record or
// hold a 36th record (what was read before stays).
bool ReadButtonRecords(const std::string& Bytes, TableStructure (&Buttons)[35], bool CheckOwner,
                       int32_t OwnerId);
// The per-character button position file, relative to the data folder.
std::string ButtonFileName(int32_t CharacterId);

// The waypoints of a fighter's move (camp 1 or 2, record Index) from the
// destination (X1, Y1), waypoint 0, down the FStepDist field that the caller
// filled around the fighter's cell (X2, Y2). Mode 0 starts the path; 1..4
// continue it at (X1, Y1) after a step in +y, -y, +x or -x.
void MoveFighterOnGrid(int32_t Mode, int32_t X1, int32_t Y1, int32_t Index, int32_t Camp,
                       int32_t Y2, int32_t X2);
// Walks the screen line between the two cells' anchors in walk-sized steps;
// false at the first probed cell (other than the two) whose FStepDist is
// above 10, with (X, Y) the free cell probed before it ((0, 0) when none).
bool IsStraightPathClear(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, int32_t& X, int32_t& Y);
// The sum of Count 16-bit counters (the occupancy layers of a cell), at most
// 65535; the SSE2 form, or AVX2 where the processor has it.
uint32_t SumCounters(const uint16_t* Counters, int32_t Count);
uint32_t SumCountersSse2(const uint16_t* Counters, int32_t Count);
uint32_t SumCountersAvx2(const uint16_t* Counters, int32_t Count);  // AVX2 processors only
