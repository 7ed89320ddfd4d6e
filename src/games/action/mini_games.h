/*
 * Gives the mini-games their classes and the global slots they are reached through. Tick and Draw
 * hand their name and arguments to Played, mouse and key calls to Note, both inherited from
 * TStandInGame. Apart from the eagle's press, no method here changes a field, so results and aim
 * points hold their starting values until code outside the class writes them. Argument lists
 * differ between games, so a caller has to match the class it calls.
 */
#pragma once
// The action games of the scene's mini-game mode, at their least: each game
// object lives in its global while its game runs (the scene's mini-game mode
// makes and frees them) and notes the operations the scene calls; the
// fields the scene writes and reads are kept. Their play, pictures and
// scores come with their own work.
#include <cstdint>
#include <memory>
#include <vector>

#include "games/game_calls.h"

class TMirt_DrinkWine : public TStandInGame {
public:
  explicit TMirt_DrinkWine(int32_t Value) : FValue(Value) {}
  void Tick() { Played("Tick"); }
  void Draw() { Played("Draw"); }
  int32_t FValue;
  uint8_t FHolding = 0, FReleased = 0;
};
class THitLight : public TStandInGame {
public:
  THitLight(int32_t A, int32_t B) : FA(A), FB(B) {}
  void Tick() { Played("Tick"); }
  void Draw() { Played("Draw"); }
  int32_t FA, FB;
  // The aim is written from outside, since Tick and Draw take no position.
  int32_t FAimX = 0, FAimY = 0;
};
// Tick is given a position here, while the opponent that shares kind 3 is stepped without one.
class TPlayer : public TStandInGame {
public:
  void Tick(int32_t X, int32_t Y) { Played("Tick", {X, Y}); }
  void Draw() { Played("Draw"); }
};
class TEnemyFight : public TStandInGame {
public:
  void Tick() { Played("Tick"); }
  void Draw() { Played("Draw"); }
};
class TFlyStone : public TStandInGame {
public:
  void Tick() { Played("Tick"); }
  void Draw() { Played("Draw"); }
};
// The constructor only stores Flocks; the entries of BirdList are not made here.
class TBird : public TStandInGame {
public:
  explicit TBird(int32_t Flocks) : FFlocks(Flocks) {}
  void Tick(int32_t X, int32_t Y) { Played("Tick", {X, Y}); }
  void Draw() { Played("Draw"); }
  int32_t FFlocks;
  // Press and release points are kept apart, so both ends of one mouse stroke can be read after
  // it.
  int32_t FPressX = 0, FPressY = 0, FReleaseX = 0, FReleaseY = 0;
};
class TDorv_Paper : public TStandInGame {
public:
  explicit TDorv_Paper(int32_t Value) : FValue(Value) {}
  void Tick() { Played("Tick"); }
  void Draw() { Played("Draw"); }
  int32_t FValue;
  uint8_t FPressEnabled = 0, FPressed = 0;
  uint32_t FPressTime = 0;
};
class TPoison : public TStandInGame {
public:
  void Tick(int32_t X, int32_t Y) { Played("Tick", {X, Y}); }
  // Unlike the other games, this one is also painted with a position, so the caller needs the
  // point at both the step and the paint.
  void Draw(int32_t X, int32_t Y) { Played("Draw", {X, Y}); }
  int32_t FPressX = 0, FPressY = 0, FReleaseX = 0, FReleaseY = 0;
  uint8_t FPressed = 0;
};
// FState starts at 0, one of the two states that refuse a dive, so a new eagle ignores presses
// until its state is changed from outside.
class TBigEagle : public TStandInGame {
public:
  void Tick() { Played("Tick"); }
  void Draw() { Played("Draw"); }
  // The press: a dive is asked for while the game runs, is not diving,
  // stands in a state other than 0 and 4 and is not blocked; an asked dive
  // starts at Now.
  void Press(uint32_t Now) {
    if (!FFinished && !FDive && FState != 0 && FState != 4 && !FBlocked) FDiveRequest = 1;
    // Tested on its own, not as part of the check above, so a request already set from outside
    // starts a dive even where a press would be refused. In state 1, Press(5000) sets the request,
    // stores 5000, marks the dive and clears the request. Press(5200) then finds FDive set and
    // leaves the time at 5000. Nothing in this class clears FDive; whoever ends the dive must do
    // so before another press can count.
    if (FDiveRequest) {
      FDiveTime = Now;
      FDive = 1;
      FDiveRequest = 0;
    }
  }
  uint8_t FFinished = 0, FDive = 0, FState = 0, FBlocked = 0, FDiveRequest = 0;
  uint32_t FDiveTime = 0;
};
// A new game has five lives and an end state of 0, which does not read as won.
class Ttul_CarveBee : public TStandInGame {
public:
  void Tick() { Played("Tick"); }
  void Draw() { Played("Draw"); }
  int32_t FAimX = 0, FAimY = 0, FAimOffsetX = 0, FAimOffsetY = 0;
  uint8_t FNeedleHeld = 0, FRepeat = 0;
  uint8_t FLives = 5;
  uint8_t FEndState = 0;  // 88 when won
  // The needle's rectangle on the screen (right and bottom exclusive).
  int32_t FNeedleLeft = 0, FNeedleTop = 0, FNeedleRight = 0, FNeedleBottom = 0;
};
class TVW_CatchFishHandle : public TStandInGame {
public:
  void Tick() { Played("Tick"); }
  void Draw() { Played("Draw"); }
  void MouseDown(int32_t B, uint8_t S, int32_t X, int32_t Y) { Note("MouseDown", {B, S, X, Y}); }
  void MouseUp(int32_t B, uint8_t S, int32_t X, int32_t Y) { Note("MouseUp", {B, S, X, Y}); }
  // The mouse methods do not count anything; both values stay 0 until they are written from
  // outside.
  int32_t FScore = 0, FCatchCount = 0;
};
class CFruit : public TStandInGame {
public:
  void Tick() { Played("Tick"); }
  void Draw() { Played("Draw"); }
  void MouseDown(int32_t X, int32_t Y) { Note("MouseDown", {X, Y}); }
  int32_t FCount = 0;
};
class CBee : public TStandInGame {
public:
  void Tick() { Played("Tick"); }
  void Draw() { Played("Draw"); }
  void MouseDown(int32_t X, int32_t Y) { Note("MouseDown", {X, Y}); }
  void MouseUp(int32_t X, int32_t Y) { Note("MouseUp", {X, Y}); }
};
class TVW_CatchManHandle : public TStandInGame {
public:
  // The variant is fixed when the object is made and is not passed to any later call.
  explicit TVW_CatchManHandle(int32_t Variant) : FVariant(Variant) {}
  void Tick() { Played("Tick"); }
  void Draw() { Played("Draw"); }
  void MouseDown(int32_t B, uint8_t S, int32_t X, int32_t Y) { Note("MouseDown", {B, S, X, Y}); }
  void MouseUp(int32_t B, uint8_t S, int32_t X, int32_t Y) { Note("MouseUp", {B, S, X, Y}); }
  void KeyDown(uint16_t Key) { Note("KeyDown", {Key}); }
  int32_t FVariant;
};
// There is no Tick, so Draw is the one call here that needs no input to cause it.
class TVW_FireToadHandle : public TStandInGame {
public:
  void Draw() { Played("Draw"); }
  void MouseDown(int32_t B, uint8_t S, int32_t X, int32_t Y) { Note("MouseDown", {B, S, X, Y}); }
  void MouseUp(int32_t B, uint8_t S, int32_t X, int32_t Y) { Note("MouseUp", {B, S, X, Y}); }
  void MouseMove(uint8_t S, int32_t X, int32_t Y) { Note("MouseMove", {S, X, Y}); }
  void KeyDown(uint16_t Key, uint8_t S) { Note("KeyDown", {Key, S}); }
  void KeyUp(uint16_t Key, uint8_t S) { Note("KeyUp", {Key, S}); }
};
class TMirt_Hos : public TStandInGame {
public:
  void Tick() { Played("Tick"); }
  void Draw() { Played("Draw"); }
  // The button comes last here, whereas the games that also take a shift state put it first.
  // Swapped arguments would still compile, as all three are int32_t.
  void MouseDown(int32_t X, int32_t Y, int32_t B) { Note("MouseDown", {X, Y, B}); }
};
class Ttul_MagicBall : public TStandInGame {
public:
  explicit Ttul_MagicBall(int32_t Value) : FValue(Value) {}
  void Tick() { Played("Tick"); }
  void Draw() { Played("Draw"); }
  void KeyDown(uint16_t Key, uint8_t S) { Note("KeyDown", {Key, S}); }
  // -1 while undecided, else 0 (won) or 1.
  int32_t GetOutcome() const { return FOutcome; }
  int32_t FValue;
  uint8_t FActive = 0;
  int32_t FOutcome = -1;
};
// The games that only draw and take presses (Button, Shift, X, Y).
class TPressGame : public TStandInGame {
public:
  void Draw() { Played("Draw"); }
  void MouseDown(int32_t B, uint8_t S, int32_t X, int32_t Y) { Note("MouseDown", {B, S, X, Y}); }
};
class Tpelk_OddEvenGame : public TPressGame {};
class Tpelk_FindDirtDollGame : public TPressGame {};
class Tpelk_InterForce : public TPressGame {};
class Tpelk_KillAssassin : public TPressGame {};
class Tpelk_PassRiver : public TPressGame {};
class Tkiv_FlapFly : public TStandInGame {
public:
  void Tick() { Played("Tick"); }
  void Draw() { Played("Draw"); }
  void KeyDown(uint16_t Key, uint8_t S) { Note("KeyDown", {Key, S}); }
  void KeyUp(uint16_t Key, uint8_t S) { Note("KeyUp", {Key, S}); }
};
// Takes the key without a shift state, unlike the fly game above.
class TFim_FastBlade : public TStandInGame {
public:
  void Tick() { Played("Tick"); }
  void Draw() { Played("Draw"); }
  void KeyDown(uint16_t Key) { Note("KeyDown", {Key}); }
};
class TMorel_FindError : public TStandInGame {
public:
  void Tick() { Played("Tick"); }
  void Draw() { Played("Draw"); }
  void MouseDown(int32_t X, int32_t Y) { Note("MouseDown", {X, Y}); }
};

// A slot is null while its game is not running, so test it before use.
extern std::unique_ptr<TMirt_DrinkWine> DrinkWine;
// Kinds that share a slot cannot run side by side: assigning a new object destroys the one held
// before.
extern std::unique_ptr<THitLight> HitLight;              // kinds 2, 18, 46
extern std::unique_ptr<TPlayer> FightPlayer;             // kind 3, with
extern std::unique_ptr<TEnemyFight> EnemyFight;
// A plain list beside the two fight objects: resetting those pointers does not empty it, so it has
// to be cleared separately.
extern std::vector<int32_t> ThrownObjects;               // its 7 thrown objects
extern std::unique_ptr<TFlyStone> FlyStone;              // kind 4, with the jump
extern std::vector<int32_t> JumpObjects;                 // game and its list
extern std::unique_ptr<TBird> Bird;                      // kinds 5, 25, 64
// Separate from Bird, so it too outlives a reset of that pointer.
extern std::vector<int32_t> BirdList;                    // one entry a bird
extern std::unique_ptr<TDorv_Paper> Paper;               // kinds 6, 26, 51, 63
extern std::unique_ptr<TPoison> Poison;
extern std::unique_ptr<TBigEagle> BigEagle;
extern std::unique_ptr<Ttul_CarveBee> CarveBee;          // kinds 9, 19
extern std::unique_ptr<TVW_CatchFishHandle> CatchFish;
extern std::unique_ptr<CFruit> Fruit;
extern std::unique_ptr<CBee> Bee;
extern std::unique_ptr<TVW_CatchManHandle> CatchMan;
extern std::unique_ptr<TVW_FireToadHandle> FireToad;
extern std::unique_ptr<TMirt_Hos> Hospital;
extern std::unique_ptr<Ttul_MagicBall> MagicBall;
extern std::unique_ptr<Tpelk_OddEvenGame> OddEvenGame;
extern std::unique_ptr<Tpelk_FindDirtDollGame> FindDirtDollGame;
extern std::unique_ptr<Tkiv_FlapFly> FlapFly;
extern std::unique_ptr<TFim_FastBlade> FastBlade;
extern std::unique_ptr<Tpelk_InterForce> InterForce;
extern std::unique_ptr<Tpelk_KillAssassin> KillAssassin;
extern std::unique_ptr<Tpelk_PassRiver> PassRiver;
// Game classes are complete above this point, so any file including this header can make or reset
// a slot; unique_ptr needs the full type to delete its object.
extern std::unique_ptr<TMorel_FindError> FindError;
